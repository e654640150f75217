/*
 * Builds a table out of parallel menu lists and keeps them in step as one scrolling block. The
 * expected order is create, write the rows, make the lists, measure and place the columns, then
 * update and draw until close. The first column is the master: input goes to it alone, and its
 * first visible row and scrolling bit are copied to the others after placing, after input and
 * between its own layout and theirs. Calls that need a list do nothing, or return 0, while the
 * column has none.
 */
#include "ingame_ui/boards/column_board.h"

#include <cstddef>

#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/panel.h"
#include "platform/display/fonts.h"

namespace {

bool Inside(const ColumnBoard* board, int column, int row)
{
    return column >= 0 && column < board->columns && row >= 0 && row < board->rows;
}

// Every column takes the first column's strip space and first visible row.
void FollowFirst(ColumnBoard* board)
{
    const MenuList* first = board->lists[0];
    if (!first)
        return;
    for (int c = 1; c < board->columns; ++c) {
        MenuList* list = board->lists[c];
        if (!list)
            continue;
        list->firstVisible = first->firstVisible;
        // Only the scrolling bit is taken over, so a column keeps its own alignment and strip
        // bits.
        list->flags = static_cast<uint16_t>((list->flags & ~MENU_LIST_SCROLLING) | (first->flags & MENU_LIST_SCROLLING));
    }
}

}  // namespace

void ColumnBoardCreate(ColumnBoard* board, int columns, int rows)
{
    // The old arrays are released while the pointers are still known. The board must therefore be
    // initialised, with null or owned pointers, before the first call.
    ColumnBoardClose(board);
    if (columns > BOARD_MAX_COLUMNS)
        columns = BOARD_MAX_COLUMNS;
    if (columns < 0)
        columns = 0;
    if (rows < 0)
        rows = 0;
    board->columns = columns;
    board->rows = rows;
    for (int c = 0; c < columns; ++c) {
        // The extra item is the terminator: 5 rows allocate 6 items, 0 to 4 blank and 5 the end
        // item. With no rows the end item still exists.
        board->items[c] = new MenuItem[static_cast<size_t>(rows) + 1];
        for (int r = 0; r <= rows; ++r)
            board->items[c][r] = MenuItem{0, 0, -1, r < rows ? MENU_BLANK : MENU_END, nullptr, 0, nullptr};
    }
}

// The end item counts as outside the board, so a caller cannot overwrite the terminator through
// this lookup.
MenuItem* ColumnBoardItem(ColumnBoard* board, int column, int row)
{
    return Inside(board, column, row) ? &board->items[column][row] : nullptr;
}

void ColumnBoardSetText(ColumnBoard* board, int column, int row, const char* text)
{
    if (MenuItem* item = ColumnBoardItem(board, column, row)) {
        item->type = MENU_TEXT;
        // A null text becomes an empty string, so a text item never carries a null label from
        // here.
        item->label = text ? text : "";
    }
}

void ColumnBoardSetNumber(ColumnBoard* board, int column, int row, MenuItemType type, int value)
{
    if (MenuItem* item = ColumnBoardItem(board, column, row)) {
        item->type = type;
        item->value = value;
    }
}

void ColumnBoardHighlightRow(ColumnBoard* board, int row)
{
    for (int c = 0; c < board->columns; ++c)
        if (MenuItem* item = ColumnBoardItem(board, c, row))
            item->flags |= MENU_ITEM_CHECKED;
}

void ColumnBoardMarkRow(ColumnBoard* board, int row)
{
    for (int c = 0; c < board->columns; ++c)
        if (MenuItem* item = ColumnBoardItem(board, c, row))
            item->flags |= MENU_ITEM_DISABLED;
}

void ColumnBoardMakeLists(ColumnBoard* board, bool singleFont)
{
    for (int c = 0; c < board->columns; ++c) {
        // The lists can be built again over the same items; the rows themselves are left
        // untouched.
        delete board->lists[c];
        MenuList* list = new MenuList;
        MenuListInit(list, board->rows, board->items[c]);
        MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
        if (singleFont)
            MenuListSetFonts(list, GameFonts[3], nullptr, nullptr);
        else
            MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
        list->flags &= static_cast<uint16_t>(~MENU_LIST_HIGHLIGHT);
        if (c > 0)
            list->flags &= static_cast<uint16_t>(~MENU_LIST_STRIPS);
        board->lists[c] = list;
    }
}

void ColumnBoardSetAlignment(ColumnBoard* board, int column, int alignment)
{
    if (column < 0 || column >= board->columns || !board->lists[column])
        return;
    MenuList* list = board->lists[column];
    // Both alignment bits are cleared before the new value is put in; OR alone would turn 1
    // followed by 2 into 3. The mask keeps a larger value from spilling into neighbouring flags.
    list->flags = static_cast<uint16_t>((list->flags & ~(3 << MENU_LIST_ITEM_ALIGN_SHIFT)) |
                                        ((alignment & 3) << MENU_LIST_ITEM_ALIGN_SHIFT));
}

int ColumnBoardWidest(ColumnBoard* board, int column)
{
    if (column < 0 || column >= board->columns || !board->lists[column])
        return 0;
    return MenuListMaxWidth(board->lists[column]);
}

int ColumnBoardHeight(ColumnBoard* board, int column)
{
    if (column < 0 || column >= board->columns || !board->lists[column])
        return 0;
    return MenuListTotalHeight(board->lists[column]);
}

void ColumnBoardPlace(ColumnBoard* board, int column, int x, int y, int w, int h)
{
    if (column < 0 || column >= board->columns || !board->lists[column])
        return;
    MenuListSetRect(board->lists[column], x, y, w, h);
    FollowFirst(board);
}

int ColumnBoardUpdate(ColumnBoard* board, Panel* panel, const InputState* input)
{
    // The list's own result is dropped; what the caller gets comes from the panel's default
    // update.
    if (board->columns > 0 && board->lists[0])
        (void)MenuListHandleInput(board->lists[0], input);
    FollowFirst(board);
    return PanelUpdateDefault(panel, input);
}

void ColumnBoardDraw(ColumnBoard* board)
{
    if (board->columns == 0 || !board->lists[0])
        return;
    MenuListLayoutAndDraw(board->lists[0], 1);
    // The first column's layout may have found that it scrolls.
    FollowFirst(board);
    for (int c = 1; c < board->columns; ++c)
        if (board->lists[c])
            MenuListLayoutAndDraw(board->lists[c], 1);
}

// Runs over the full arrays rather than the current column count and nulls each pointer, so
// closing an empty or already closed board does nothing.
void ColumnBoardClose(ColumnBoard* board)
{
    for (int c = 0; c < BOARD_MAX_COLUMNS; ++c) {
        if (board->lists[c]) {
            MenuListDestroy(board->lists[c]);
            delete board->lists[c];
        }
        delete[] board->items[c];
        board->lists[c] = nullptr;
        board->items[c] = nullptr;
    }
    board->columns = 0;
    board->rows = 0;
}

ColumnBoardPanel::~ColumnBoardPanel()
{
    // Covers a panel destroyed without Close; after a Close the board is empty and this finds
    // nothing to free.
    ColumnBoardClose(&board);
}

void ColumnBoardPanel::Close()
{
    ColumnBoardClose(&board);
    Panel::Close();
}

int ColumnBoardPanel::Update(const InputState* input)
{
    return ColumnBoardUpdate(&board, this, input);
}
