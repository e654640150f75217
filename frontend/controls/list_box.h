// The list box: a scrolling column of text rows under a top and above a bottom frame,
// with two scroll arrows that repeat faster the longer they are held. A row whose text
// holds the column mark (byte 0xFE, then 'r') shows the part after the mark right-aligned.
#pragma once

#include "frontend/controls/buttons.h"

struct ListBoxRecord : TextButtonRecord {
    uint16_t topFrame, bottomFrame;
    uint16_t unused;
    uint16_t upNormalFrame, upPressedFrame, upHoverFrame;
    uint16_t downNormalFrame, downPressedFrame, downHoverFrame;
    uint16_t upX, upY, downY, downX;  // arrow positions relative to the box
    uint16_t visibleRows;
    uint16_t textX;                   // row indent
    uint32_t numbered;
    uint16_t numberX;
};

struct ListBox : HotSpot {
    uint32_t showFrame;  // 1 at creation
    Font* rowHoverFont;
    Font* rowFocusedFont;
    Font* rowPressedFont;
    Font* rowNormalFont;
    uint16_t topFrame, bottomFrame;
    uint16_t count;        // rows
    uint16_t shownRows;    // min(visibleRows, count)
    uint16_t visibleRows;
    uint16_t textX;
    uint16_t chosen;       // the row last clicked, 0 at creation
    uint32_t nextStep, nextSpeedUp;  // game times, ms
    uint32_t stepInterval;           // ms
    uint32_t clicked;      // 1 in a frame in which a row was clicked
    int32_t hoveredRow;    // -1 for none
    uint32_t numbered;
    uint16_t numberX;
    int16_t topRow;        // first row shown
    TextButton* rows;      // owned, count rows
    ArrowPair arrows;      // left: the up arrow, right: the down arrow; 36 x 19, held to repeat
};

inline constexpr char LIST_COLUMN_MARK[] = "\xFEr";

// Height 16 x visibleRows + 58, whatever the record says. Rows as ListBoxBuildRows.
[[nodiscard]] ListBox* ListBoxCreate(ListBox* box, const ListBoxRecord* record, const char* const* texts, int count);
// One row per text (cut to 255 characters), each as wide as its text in the normal row
// font; 1, or 0 (no rows) when memory runs out.
[[nodiscard]] int ListBoxBuildRows(ListBox* box, const char* const* texts, int count);
void ListBoxFreeRows(ListBox* box);
[[nodiscard]] int ListBoxRebuild(ListBox* box, const char* const* texts, int count);
void ListBoxUpdate(ListBox* box);
void ListBoxDraw(ListBox* box, const SpriteSet* set);
int ListBoxChosenRow(const ListBox* box);
void ListBoxResetRows(ListBox* box);
// topRow := row, at most count - shownRows.
void ListBoxSetTopRow(ListBox* box, int row);
void ListBoxDestroy(ListBox* box);
