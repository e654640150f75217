// The column board: a table shown as one menu list per column side by side, each over
// its own items (one per row, then the end item). A row is highlighted by the checked
// bit of its items (the highlight font) and marked by the disabled bit (the disabled
// font); no selected row is highlighted. Every column keeps the same scroll-strip space,
// so row k lies at one height in all columns; only the first column draws its arrows,
// and the first column's scrolling moves the others.
#pragma once

#include <cstdint>

#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"

struct InputState;

inline constexpr int BOARD_MAX_COLUMNS = 5;

struct ColumnBoard {
    int columns = 0;
    int rows = 0;                                   // items before each end item
    MenuItem* items[BOARD_MAX_COLUMNS] = {};        // owned: rows + 1 each
    MenuList* lists[BOARD_MAX_COLUMNS] = {};        // owned
};

// Makes `columns` columns of `rows` blank rows (a negative count makes none). Frees what
// the board held first.
void ColumnBoardCreate(ColumnBoard* board, int columns, int rows);
// Row writers; a column or row outside the board is ignored. Text is pointed to, not copied.
void ColumnBoardSetText(ColumnBoard* board, int column, int row, const char* text);
void ColumnBoardSetNumber(ColumnBoard* board, int column, int row, MenuItemType type, int value);
// The checked (highlight) or disabled (mark) bit on every item of the row.
void ColumnBoardHighlightRow(ColumnBoard* board, int row);
void ColumnBoardMarkRow(ColumnBoard* board, int row);
MenuItem* ColumnBoardItem(ColumnBoard* board, int column, int row);

// Builds the lists: in-game arrows, fonts normal 3, highlight 5, disabled 4 (font 3 alone
// with singleFont), no selected-row highlight, arrows drawn by the first column only.
void ColumnBoardMakeLists(ColumnBoard* board, bool singleFont = false);
// Items of the column left (0), right (1) or centred (2).
void ColumnBoardSetAlignment(ColumnBoard* board, int column, int alignment);
// The widest item and the total height of a column (1 for none, as the list measures).
int ColumnBoardWidest(ColumnBoard* board, int column);
int ColumnBoardHeight(ColumnBoard* board, int column);
// Places a column; every column then scrolls as the first does.
void ColumnBoardPlace(ColumnBoard* board, int column, int x, int y, int w, int h);

// The first column takes the input, the others follow its first visible row; then the
// panel's default update (its result).
int ColumnBoardUpdate(ColumnBoard* board, Panel* panel, const InputState* input);
void ColumnBoardDraw(ColumnBoard* board);
// Frees every list and item array; the board is empty afterwards.
void ColumnBoardClose(ColumnBoard* board);

// A panel that shows a column board: the board goes with Close and with the panel, and
// Update scrolls it (ColumnBoardUpdate). Open builds it.
class ColumnBoardPanel : public Panel {
public:
    ~ColumnBoardPanel() override;
    void Close() override;
    int Update(const InputState* input) override;

    ColumnBoard board;
};
