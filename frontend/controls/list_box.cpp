/*
 * Builds, scrolls, draws and frees a list whose rows are text buttons and whose two arrows come
 * from one arrow pair. Update runs the hot spot first, then the arrows and the rows in view, and
 * turns a held arrow into timed steps of topRow. Draw places each shown row on screen, and with it
 * the rectangle that the next update tests, so input follows the last drawn layout. Both work from
 * topRow, which the scrolling code keeps between 0 and count - shownRows.
 */
#include "frontend/controls/list_box.h"

#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

ListBox* ListBoxCreate(ListBox* box, const ListBoxRecord* record, const char* const* texts, int count)
{
    if (!HotSpotCreate(box, record))
        return nullptr;
    // Rows and arrows get empty values before the arrow pair or the rows can fail, because the
    // failure path hands the half-built box to ListBoxDestroy, which reads both.
    box->rows = nullptr;
    box->count = 0;
    box->arrows = ArrowPair{};
    box->showFrame = 1;
    box->rowHoverFont = record->hoverFont;
    box->rowFocusedFont = record->focusedFont;
    box->rowPressedFont = record->pressedFont;
    box->rowNormalFont = record->normalFont;
    box->topFrame = record->topFrame;
    box->bottomFrame = record->bottomFrame;
    box->visibleRows = record->visibleRows;
    box->textX = record->textX;
    box->chosen = 0;
    box->clicked = 0;
    box->hoveredRow = -1;
    box->numbered = record->numbered;
    box->numberX = record->numberX;
    box->topRow = 0;
    // Replaces the record's height: 5 visible rows give 16 * 5 + 58 = 138, which is 80 pixels of
    // rows between two frames of 29. Draw relies on this when it puts the bottom frame at height -
    // 29.
    box->height = static_cast<uint16_t>((16 * record->visibleRows) + 58);
    ControlMove(box, record->x, record->y);
    const uint32_t now = GetGameTime();
    box->stepInterval = 500;
    box->nextStep = now + 500;
    box->nextSpeedUp = now + 300;

    ArrowPairRecord arrows{};
    // Takes the id and hint from the list's own header; the position and size that come with them
    // are overwritten below.
    static_cast<ControlRecord&>(arrows) = *record;
    arrows.x = static_cast<int16_t>(record->x + record->upX);
    arrows.y = static_cast<int16_t>(record->y + record->upY);
    arrows.width = 36;
    arrows.height = 19;
    arrows.leftHoverFrame = record->upHoverFrame;
    arrows.leftPressedFrame = record->upPressedFrame;
    arrows.leftNormalFrame = record->upNormalFrame;
    // The record has no focused arrow frames, so the normal ones serve in both states.
    arrows.leftFocusedFrame = record->upNormalFrame;
    arrows.rightHoverFrame = record->downHoverFrame;
    arrows.rightPressedFrame = record->downPressedFrame;
    arrows.rightNormalFrame = record->downNormalFrame;
    arrows.rightFocusedFrame = record->downNormalFrame;
    // Arrow positions are absolute and worked out once here, while rows are placed again in every
    // draw.
    arrows.rightX = static_cast<int16_t>(record->x + record->downX);
    arrows.rightY = static_cast<int16_t>(record->y + record->downY);
    if (!ArrowPairCreate(&box->arrows, &arrows) || !ListBoxBuildRows(box, texts, count)) {
        ListBoxDestroy(box);
        return nullptr;
    }
    // With holdTrigger set, a held arrow clicks in every frame; ListBoxUpdate thins these clicks
    // out with nextStep.
    box->arrows.left->holdTrigger = 1;
    box->arrows.right->holdTrigger = 1;
    return box;
}

// Overwrites the row pointer without freeing it, so existing rows must be released first, as
// ListBoxRebuild does. An empty list counts as success. The rows are attached to the box only when
// all of them exist, so a failure leaves it with none.
int ListBoxBuildRows(ListBox* box, const char* const* texts, int count)
{
    if (!box)
        return 0;
    box->rows = nullptr;
    box->count = 0;
    box->shownRows = 0;
    box->topRow = 0;
    if (count <= 0)
        return 1;
    // The count is stored in 16 bits; a larger one would wrap there and no longer match the array.
    if (count > 0xFFFF)
        count = 0xFFFF;
    TextButton* rows = static_cast<TextButton*>(MemNew(static_cast<uint32_t>(sizeof(TextButton) * count)));
    if (!rows)
        return 0;
    // Measuring uses the current font, so the caller's font is saved here and put back on both
    // ways out.
    Font* const font = GetFont();
    for (int i = 0; i < count; i++) {
        TextButtonRecord record{};
        record.hoverFont = box->rowHoverFont;
        record.focusedFont = box->rowFocusedFont;
        record.pressedFont = box->rowPressedFont;
        record.normalFont = box->rowNormalFont;
        CopyControlText(record.text, sizeof record.text, texts ? texts[i] : nullptr);
        // As wide as the text in the widest of the row's fonts, not only the normal one: a
        // row is drawn in each of them, and its box and hot spot hold it in every one.
        int width = 0;
        if (box->rowNormalFont)
            for (Font* rowFont : {box->rowNormalFont, box->rowHoverFont, box->rowFocusedFont, box->rowPressedFont})
                if (rowFont) {
                    SetFont(rowFont);
                    width = std::max(width, GetTextWidth(record.text));
                }
        record.width = static_cast<uint16_t>(width);
        record.height = 12;
        rows[i] = TextButton{};
        if (!TextButtonCreate(&rows[i], &record)) {
            // Only the rows before i are destroyed: a create that fails has already freed its own
            // parts.
            for (int j = 0; j < i; j++)
                TextButtonDestroy(&rows[j]);
            MemFree(rows);
            SetFont(font);
            return 0;
        }
    }
    SetFont(font);
    box->rows = rows;
    box->count = static_cast<uint16_t>(count);
    box->shownRows = box->visibleRows < box->count ? box->visibleRows : box->count;
    return 1;
}

void ListBoxFreeRows(ListBox* box)
{
    if (!box || !box->rows)
        return;
    for (int i = 0; i < box->count; i++)
        TextButtonDestroy(&box->rows[i]);
    MemFree(box->rows);
    box->rows = nullptr;
    box->count = 0;
    box->shownRows = 0;
}

// The old rows go before the new ones are built, so a failed build leaves an empty list, not the
// old one. The list returns to its top, but chosen keeps its value.
int ListBoxRebuild(ListBox* box, const char* const* texts, int count)
{
    if (!box)
        return 0;
    ListBoxFreeRows(box);
    return ListBoxBuildRows(box, texts, count);
}

namespace {

// Game times compare as "past": later than the deadline.
bool Past(uint32_t now, uint32_t deadline)
{
    return now > deadline;
}

// Since shownRows never exceeds count, last is at least 0. With 12 rows and 5 shown it is 7, so a
// step down from 7 gives 8 and comes back to 7, and a step up from 0 gives -1 and comes back to 0.
void ClampTopRow(ListBox* box)
{
    const int last = box->count - box->shownRows;
    if (box->topRow > last)
        box->topRow = static_cast<int16_t>(last);
    if (box->topRow < 0)
        box->topRow = 0;
}

}  // namespace

void ListBoxUpdate(ListBox* box)
{
    if (!box || !box->arrows.left || !box->arrows.right)
        return;
    HotSpotUpdate(box);
    // A focused list shows all its rows focused and returns before the arrow and row updates, so
    // it neither scrolls nor picks a row.
    if (!InNormalFamily(box->state)) {
        for (int i = 0; i < box->count; i++) {
            box->rows[i].state = CONTROL_FOCUSED;
            box->rows[i].currentFont = box->rows[i].focusedFont;
        }
        return;
    }
    ArrowPairUpdate(&box->arrows);
    box->clicked = 0;
    box->hoveredRow = -1;
    // Stops at the last row when fewer remain than fit: topRow 4, 5 visible and 7 rows give 7.
    // Rows out of view are not updated, so their old rectangles cannot catch a click.
    const int end = box->topRow + box->visibleRows < box->count ? box->topRow + box->visibleRows : box->count;
    for (int i = box->topRow; i < end; i++) {
        TextButtonUpdate(&box->rows[i]);
        if (box->rows[i].state == CONTROL_PRESSED) {
            box->clicked = 1;
            box->chosen = static_cast<uint16_t>(i);
        } else if (box->rows[i].state == CONTROL_HOVER) {
            box->hoveredRow = i;
        }
    }
    const bool upPressed = box->arrows.left->state == CONTROL_PRESSED;
    const bool downPressed = box->arrows.right->state == CONTROL_PRESSED;
    const uint32_t now = GetGameTime();
    // A step is due once the interval has run out, or at once when the button goes up.
    const bool due = Past(now, box->nextStep) || ControlInput.leftReleased != 0;
    if (due)
        box->nextStep = now + box->stepInterval;
    if (ControlInput.leftReleased != 0) {
        box->stepInterval = 500;
    } else if (Past(now, box->nextSpeedUp) && (upPressed || downPressed)) {
        // Each further 300 ms of holding takes 50 ms off the interval: 500, 450, 400 and so on to
        // 0, where a step is due whenever the clock has moved on. The test keeps the unsigned
        // value from wrapping below 0.
        box->stepInterval = box->stepInterval >= 50 ? box->stepInterval - 50 : 0;
        box->nextSpeedUp = now + 300;
    }
    if (due) {
        if (upPressed)
            box->topRow = static_cast<int16_t>(box->topRow - 1);
        else if (downPressed)
            box->topRow = static_cast<int16_t>(box->topRow + 1);
    }
    ClampTopRow(box);
}

void ListBoxDraw(ListBox* box, const SpriteSet* set)
{
    if (!box)
        return;
    const int x = box->x, y = box->y;
    // The rows hold the texts; the frames above and below them hold only the arrows.
    const TextOwnerScope owner("list box", x, y + 29, box->width, 16 * box->visibleRows);
    if (box->showFrame == 1) {
        DrawControlFrame(set, box->topFrame, x, y);
        DrawControlFrame(set, box->bottomFrame, x, y + box->height - 29);
    }
    ArrowPairDraw(&box->arrows, set);
    for (int k = 0; k < box->visibleRows; k++) {
        const int i = box->topRow + k;
        // Every visible slot gets its panel, even without a row. A panel is 15 pixels high in a
        // 16-pixel step, which leaves a one-pixel gap.
        if (box->showFrame == 1)
            FillPanel(x, y + 29 + (16 * k), x + box->width, y + 44 + (16 * k));
        if (k >= box->shownRows || i < 0 || i >= box->count)
            continue;
        TextButton* row = &box->rows[i];
        ControlMove(row, x + box->textX, y + 30 + (16 * k));
        const int baseline = y + 42 + (16 * k);
        const char* text = row->text ? row->text : "";
        const char* mark = std::strstr(text, LIST_COLUMN_MARK);
        SetTextAlignment(0);
        if (mark) {
            SetFont(row->currentFont);
            char left[CONTROL_TEXT_SIZE];
            // The size counts the closing zero: a mark at offset 4 gives size 5 and copies 4
            // characters. The right part starts at mark + 2, past both mark bytes.
            CopyControlText(left, static_cast<size_t>(mark - text) + 1, text);
            PrintStringAt(left, x + box->textX, baseline);
            SetTextAlignment(2);
            PrintStringAt(mark + 2, x + box->width - 10, baseline);
            SetTextAlignment(0);
        } else {
            TextButtonDraw(row);
        }
        if (box->numbered == 1) {
            SetFont(row->currentFont);
            char number[16];
            std::snprintf(number, sizeof number, "%d.", i + 1);
            PrintStringAt(number, x + box->numberX, baseline);
        }
    }
}

int ListBoxChosenRow(const ListBox* box)
{
    return box ? box->chosen : 0;
}

void ListBoxResetRows(ListBox* box)
{
    if (!box)
        return;
    box->state = CONTROL_NORMAL;
    for (int i = 0; i < box->count; i++) {
        box->rows[i].state = CONTROL_NORMAL;
        TextButtonUpdate(&box->rows[i]);
    }
}

// Clamps before narrowing to 16 bits: with 12 rows and 5 shown, row 9 becomes 7 and row -2 becomes
// 0.
void ListBoxSetTopRow(ListBox* box, int row)
{
    if (!box)
        return;
    const int last = box->count - box->shownRows;
    box->topRow = static_cast<int16_t>(row > last ? last : row < 0 ? 0 : row);
}

// Also takes a box that ListBoxCreate left half built. The ListBox record itself stays with its
// owner.
void ListBoxDestroy(ListBox* box)
{
    if (!box)
        return;
    ListBoxFreeRows(box);
    ArrowPairDestroy(&box->arrows);
    HotSpotDestroy(box);
}
