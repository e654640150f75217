/*
 * Lays out, draws and navigates a vertical list of items owned by the caller.
 * MenuListLayoutAndDraw walks the rows from firstVisible and records in lastVisible how far it
 * got; the key steps, strips and hit test all rely on that value, so it is only as fresh as the
 * last layout. Set the fonts before the rectangle, since MenuListSetRect measures the rows to
 * decide whether the list scrolls. Input goes through Navigate first and reaches the hot keys only
 * when nothing was chosen. The drawing font is global, so each measuring or drawing step puts the
 * previous one back.
 */
#include "ingame_ui/kit/menu_list.h"

#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/display/sprite_sets.h"

#include <cstdio>

namespace {

const char CHECK_TEXT[] = {static_cast<char>(MENU_CHECK_MARK), '\0'};
// Used only for measuring: the blank gives the check column a gap between the mark and the text.
const char CHECK_AND_BLANK[] = {static_cast<char>(MENU_CHECK_MARK), ' ', '\0'};

bool TakesLine(uint8_t type)
{
    return type == MENU_TEXT || type == MENU_VALUE || type == MENU_SIGNED_VALUE || type == MENU_MONEY ||
           type == MENU_BLANK;
}

// TakesLine without MENU_BLANK: a blank line has height, but the mouse cannot pick it.
bool Selectable(uint8_t type)
{
    return type == MENU_TEXT || type == MENU_VALUE || type == MENU_SIGNED_VALUE || type == MENU_MONEY;
}

// The text an item shows, formatted into the buffer for the value types; null for none.
const char* ItemText(const MenuItem& item, char* buffer, size_t size)
{
    // Number texts live in the caller's buffer and last only as long as it does. The longest,
    // "$-2147483648", needs 13 bytes with its end, so the 16 the callers pass are enough.
    // MENU_SIGNED_VALUE shows 5 as "+5".
    switch (item.type) {
    case MENU_TEXT:
        return item.label ? item.label : "";
    case MENU_VALUE:
        std::snprintf(buffer, size, "%d", item.value);
        return buffer;
    case MENU_SIGNED_VALUE:
        std::snprintf(buffer, size, "%+d", item.value);
        return buffer;
    case MENU_MONEY:
        std::snprintf(buffer, size, "$%d", item.value);
        return buffer;
    default:
        return nullptr;
    }
}

int LineHeightIn(Font* font)
{
    // Line height is measured in the current font, so the wanted font is switched in and the old
    // one restored.
    Font* const kept = GetFont();
    SetFont(font);
    const int height = GetLineHeight();
    SetFont(kept);
    return height;
}

int WidthIn(Font* font, const char* text)
{
    Font* const kept = GetFont();
    SetFont(font);
    const int width = GetTextWidth(text);
    SetFont(kept);
    return width;
}

// Uses the selected row's own font, as the layout does; otherwise a taller highlight font would
// shift the clickable rows away from the drawn ones.
int RowHeight(const MenuList* list, int i)
{
    const MenuItem& item = list->items[i];
    return TakesLine(item.type) ? LineHeightIn(MenuListFontFor(list, &item, i == list->selected)) : 0;
}

// x of an arrow (or anything of that width) by the arrow alignment.
int ArrowX(const MenuList* list, int width)
{
    // With x 100, w 200 and an arrow 20 wide: 1 gives 280, 2 gives 190, anything else 100.
    switch ((list->flags >> MENU_LIST_ARROW_ALIGN_SHIFT) & 3) {
    case 1:
        return list->x + list->w - width;
    case 2:
        return list->x + ((list->w - width) / 2);
    default:
        return list->x;
    }
}

int ItemAlignment(const MenuList* list)
{
    return (list->flags >> MENU_LIST_ITEM_ALIGN_SHIFT) & 3;
}

// An arrow image is drawn the same whether or not there is more to scroll to; only the plain bar
// shows it, light grey for more and dark grey for the end.
void DrawStrip(const MenuList* list, int top, const SpriteFrame* arrow, bool more)
{
    if (arrow) {
        DrawSpriteKeyed(arrow, ArrowX(list, arrow->width), top);
        return;
    }
    DrawRect strip{list->x, top, list->x + list->w, top + list->arrowStripHeight};
    const int grey = more ? 0xC0 : 0x40;
    FillRectangle(&strip, MakeColour(grey, grey, grey));
}

uint32_t Now()
{
    return GetGameTime();
}

}  // namespace

void MenuListInit(MenuList* list, int count, MenuItem* items)
{
    *list = MenuList{};
    list->arrowStripHeight = 5;
    list->checkWidth = 5;
    // 0x86 is strips (0x02) and highlight (0x04), with 2 in the arrow alignment bits (0x80) for
    // centred; the item alignment bits are 0, left.
    list->flags = 0x86;
    if (count < 0) {
        count = 0;
        // A negative count needs an array closed by MENU_END, since nothing else stops this loop.
        while (items && items[count].type != MENU_END)
            count++;
    }
    list->count = items ? count : 0;
    list->items = items;
    // One past the last row, meaning no layout has run yet. Until one does, MenuListDown and
    // MenuListScrollDown do not move the view.
    list->lastVisible = list->count;
    list->w = TheDisplay ? TheDisplay->width : 0;
    list->h = TheDisplay ? TheDisplay->height : 0;
}

void MenuListDestroy(MenuList* /*list*/)
{
}

void MenuListSetFonts(MenuList* list, Font* normal, Font* highlight, Font* disabled)
{
    // The normal font stands in for whichever of the other two is null. With a null normal font
    // the check column keeps its old width.
    list->normalFont = list->highlightFont = list->disabledFont = normal;
    if (normal)
        list->checkWidth = static_cast<uint8_t>(WidthIn(normal, CHECK_AND_BLANK));
    if (highlight)
        list->highlightFont = highlight;
    if (disabled)
        list->disabledFont = disabled;
}

void MenuListSetArrows(MenuList* list, SpriteFrame* up, SpriteFrame* down)
{
    // Both images are needed; with one missing, both are dropped and the strips become plain bars
    // 5 high. The strip takes the taller image, so heights 12 and 14 give 14.
    if (up && down) {
        list->upArrow = up;
        list->downArrow = down;
        list->arrowStripHeight = static_cast<uint8_t>(up->height > down->height ? up->height : down->height);
        return;
    }
    list->upArrow = list->downArrow = nullptr;
    list->arrowStripHeight = 5;
}

void MenuListSetRect(MenuList* list, int x, int y, int w, int h)
{
    list->x = x;
    list->y = y;
    list->w = w;
    list->h = h;
    // Decided from the items and fonts as they are now. Later changes to either are not measured
    // again here, though a layout that runs out of room also sets the flag.
    if (MenuListTotalHeight(list) > h)
        list->flags |= MENU_LIST_SCROLLING;
    else
        list->flags &= static_cast<uint16_t>(~MENU_LIST_SCROLLING);
}

int MenuListTotalHeight(const MenuList* list)
{
    // Starts at 1, so three rows of 20 give 61 and an empty list gives 1. Rows are measured as
    // unselected.
    int total = 1;
    for (int i = 0; i < list->count; i++)
        if (TakesLine(list->items[i].type))
            total += LineHeightIn(MenuListFontFor(list, &list->items[i], false));
    return total;
}

int MenuListMaxWidth(const MenuList* list)
{
    int widest = 1;
    for (int i = 0; i < list->count; i++) {
        const MenuItem& item = list->items[i];
        char buffer[16];
        const char* text = ItemText(item, buffer, sizeof buffer);
        // Items without text count as 5 wide.
        int width = text ? WidthIn(MenuListFontFor(list, &item, false), text) : 5;
        if (list->flags & MENU_LIST_CHECKS)
            width += list->checkWidth;
        if (width > widest)
            widest = width;
    }
    if (list->upArrow && list->upArrow->width > widest)
        widest = list->upArrow->width;
    return widest;
}

// Later tests win: a checked item takes the highlight font only when there is no check column,
// disabled replaces that, and the selected row's highlight replaces both. Fonts that are null fall
// back to the current one.
Font* MenuListFontFor(const MenuList* list, const MenuItem* item, bool selected)
{
    Font* font = list->normalFont ? list->normalFont : GetFont();
    if ((item->flags & MENU_ITEM_CHECKED) && !(list->flags & MENU_LIST_CHECKS))
        font = list->highlightFont;
    if (item->flags & MENU_ITEM_DISABLED)
        font = list->disabledFont;
    if (selected && (list->flags & MENU_LIST_HIGHLIGHT))
        font = list->highlightFont;
    return font ? font : GetFont();
}

// With draw 0 nothing is painted, but lastVisible, the scrolling flag and a negative firstVisible
// are still updated; MenuListEnd depends on that.
void MenuListLayoutAndDraw(MenuList* list, int draw)
{
    int left = list->x;
    int width = list->w;
    const bool checks = (list->flags & MENU_LIST_CHECKS) != 0;
    if (checks) {
        left += list->checkWidth;
        width -= list->checkWidth;
    }
    const int alignment = ItemAlignment(list);
    // The anchor is the x the text is aligned on. With x 100, w 200 and a check column of 20, left
    // is 120, right 300 and centre 210.
    const int anchor = alignment == 1 ? left + width : alignment == 2 ? left + (width / 2) : left;
    // The list codes right as 1 and centre as 2; the text drawing takes them the other way round.
    const int textAlign = alignment == 1 ? 2 : alignment == 2 ? 1 : 0;

    int rowY = list->y;
    int bottom = list->y + list->h;
    // Read before the rows are walked, so an overflow first found in the loop affects the strips
    // from the next call on.
    const bool strips = (list->flags & MENU_LIST_SCROLLING) && (list->flags & MENU_LIST_STRIPS) && draw;
    if (list->flags & MENU_LIST_SCROLLING) {
        rowY += list->arrowStripHeight;
        bottom -= list->arrowStripHeight;
        if (strips)
            DrawStrip(list, list->y, list->upArrow, list->firstVisible > 0);
    }
    if (list->firstVisible < 0)
        list->firstVisible = 0;
    Font* const kept = GetFont();
    for (int i = list->firstVisible; i < list->count; i++) {
        const MenuItem& item = list->items[i];
        Font* font = MenuListFontFor(list, &item, i == list->selected);
        const int rowHeight = TakesLine(item.type) ? LineHeightIn(font) : 0;
        // Only whole rows are shown. With y 0, h 100, strips of 5 and rows of 20, the fourth row
        // ends at 85 and fits below the limit of 95, while the fifth would end at 105 and stops
        // the loop.
        if (rowY + rowHeight > bottom) {
            list->flags |= MENU_LIST_SCROLLING;
            break;
        }
        if (draw) {
            SetFont(font);
            if (checks && (item.flags & MENU_ITEM_CHECKED)) {
                SetTextAlignment(0);
                SetTextPos(left - list->checkWidth, rowY + rowHeight);
                DrawTextAligned(CHECK_TEXT, list->checkWidth);
            }
            char buffer[16];
            const char* text = ItemText(item, buffer, sizeof buffer);
            if (text) {
                SetTextAlignment(textAlign);
                SetTextPos(anchor, rowY + rowHeight);
                DrawTextAligned(text, width);
            }
        }
        list->lastVisible = i;
        rowY += rowHeight;
    }
    SetFont(kept);
    // Drawn last because its shade depends on the lastVisible just found.
    if (strips)
        DrawStrip(list, list->y + list->h - list->arrowStripHeight, list->downArrow,
                  list->count - 1 > list->lastVisible);
}

void MenuListUp(MenuList* list)
{
    // A title directly above stops the move; it is not skipped.
    if (list->selected > 0 && list->selected - 1 < list->count &&
        list->items[list->selected - 1].type != MENU_TITLE) {
        list->selected--;
        if (list->selected < list->firstVisible)
            list->firstVisible = list->selected;
    }
}

void MenuListDown(MenuList* list)
{
    // A selection of -1, nothing selected, is accepted, so the first Down lands on item 0.
    if (list->selected < list->count - 1 && list->selected >= -1 &&
        list->items[list->selected + 1].type != MENU_TITLE) {
        list->selected++;
        // Moves the view by one row; lastVisible catches up at the next layout.
        if (list->selected > list->lastVisible)
            list->firstVisible++;
    }
}

void MenuListHome(MenuList* list)
{
    list->firstVisible = 0;
    list->selected = 0;
}

void MenuListEnd(MenuList* list)
{
    if (list->count <= 0)
        return;
    list->firstVisible = 0;
    list->selected = list->count - 1;
    // A silent layout from the top counts how many rows fit. With 10 items and rows 0 to 3
    // fitting, the view then starts at 9 - 3 = 6 and shows 6 to 9.
    MenuListLayoutAndDraw(list, 0);
    list->firstVisible = list->count - 1 - (list->lastVisible - list->firstVisible);
    if (list->firstVisible < 0)
        list->firstVisible = 0;
}

void MenuListScrollUp(MenuList* list)
{
    if (list->firstVisible > 0) {
        list->firstVisible--;
        // The bottom row is about to leave the view, so a selection on it moves up too. Rows 2 to
        // 5 with 5 selected become rows 1 to 4 with 4 selected.
        if (list->selected >= list->lastVisible)
            list->selected--;
    }
}

void MenuListScrollDown(MenuList* list)
{
    if (list->count - 1 > list->lastVisible) {
        list->firstVisible++;
        // The mirror case: a selection on the row that left at the top moves down with the view.
        if (list->selected < list->firstVisible)
            list->selected++;
    }
}

int MenuListHitTest(MenuList* list, int px, int py)
{
    if (px < list->x || px > list->x + list->w || py < list->y || py > list->y + list->h)
        return -1;
    int rowY = list->y;
    if (list->flags & MENU_LIST_SCROLLING) {
        if (py < list->y + list->arrowStripHeight) {
            const SpriteFrame* up = list->upArrow;
            const int ax = up ? ArrowX(list, up->width) : 0;
            // With an arrow image only the arrow's own width counts and the rest of the strip is a
            // miss; a plain bar answers over its full width.
            return (!up || (ax <= px && px <= ax + up->width)) ? -2 : -1;
        }
        if (py > list->y + list->h - list->arrowStripHeight) {
            const SpriteFrame* down = list->downArrow;
            const int ax = down ? ArrowX(list, down->width) : 0;
            return (!down || (ax <= px && px <= ax + down->width)) ? -3 : -1;
        }
        rowY += list->arrowStripHeight;
    }
    // Before the first layout lastVisible equals count, so it is clamped to keep the loop inside
    // the items.
    const int last = list->lastVisible < list->count ? list->lastVisible : list->count - 1;
    for (int i = list->firstVisible < 0 ? 0 : list->firstVisible; i <= last; i++) {
        const int height = RowHeight(list, i);
        // The lower edge is excluded, so a point on the border of two rows belongs to the lower
        // one. Rows that cannot be picked still add their height.
        if (Selectable(list->items[i].type) && rowY <= py && py < rowY + height)
            return i;
        rowY += height;
    }
    return -1;
}

uint8_t MenuListPointInside(const MenuList* list, const InputState* input)
{
    if (!input)
        return 0;
    return (list->x <= input->mouseX && input->mouseX <= list->x + list->w && list->y <= input->mouseY &&
            input->mouseY <= list->y + list->h)
               ? 1
               : 0;
}

namespace {

uint8_t Navigate(MenuList* list, const InputState* input)
{
    // Hovering selects without choosing. In a frame where the mouse moved inside the list, the
    // navigation keys are not looked at.
    if ((input->summary & INPUT_MOUSE_MOVED) && MenuListPointInside(list, input)) {
        const int hit = MenuListHitTest(list, input->mouseX, input->mouseY);
        if (hit >= 0)
            list->selected = hit;
    } else {
        struct {
            int key;
            void (*step)(MenuList*);
        } const keys[] = {
            {HOST_KEY_UP, MenuListUp},         {HOST_KEY_DOWN, MenuListDown},
            {HOST_KEY_HOME, MenuListHome},     {HOST_KEY_END, MenuListEnd},
            {HOST_KEY_PAGE_UP, MenuListScrollUp}, {HOST_KEY_PAGE_DOWN, MenuListScrollDown},
        };
        for (const auto& k : keys) {
            if (KeyWentDown(input, k.key)) {
                k.step(list);
                // A navigation key ends the step here, so Enter or a click in the same frame is
                // not handled.
                return 0;
            }
        }
    }
    const uint32_t now = Now();
    if (KeyWentDown(input, HOST_KEY_MOUSE_LEFT))
        list->lastPressTime = now;
    // Fires on release, or while held for more than 500 ms since the last press or repeat. Pressed
    // at 1000 it first repeats at 1501 or later, and storing that time starts the next wait. The
    // unsigned difference stays right when the clock wraps.
    const bool fired = KeyWentUp(input, HOST_KEY_MOUSE_LEFT) ||
                       (KeyIsHeld(input, HOST_KEY_MOUSE_LEFT) && now - list->lastPressTime > MENU_REPEAT_MS);
    const bool enter = KeyWentDown(input, HOST_KEY_RETURN);
    if (!fired && !enter)
        return 0;
    int index = -1;
    if (fired) {
        list->lastPressTime = now;
        index = MenuListHitTest(list, input->mouseX, input->mouseY);
    }
    // Enter replaces whatever the mouse pointed at.
    if (enter)
        index = list->selected;
    if (index >= 0) {
        // Enter can bring in a selection past the end, such as 0 in an empty list.
        if (index >= list->count)
            return 0;
        list->selected = index;
        MenuItem* item = &list->items[index];
        // A disabled item becomes selected, but its callback does not run and nothing counts as
        // chosen.
        if (item->flags & MENU_ITEM_DISABLED)
            return 0;
        if (item->callback)
            item->callback(item);
        return 1;
    }
    if (index == -2)
        MenuListScrollUp(list);
    else if (index == -3)
        MenuListScrollDown(list);
    return 0;
}

}  // namespace

uint8_t MenuListHandleInput(MenuList* list, const InputState* input)
{
    if (!input)
        return 0;
    const uint8_t chosen = Navigate(list, input);
    // Hot keys run only when nothing was chosen, so one call runs at most one callback.
    return chosen ? chosen : MenuListHotKeys(list, input);
}

uint8_t MenuListHotKeys(MenuList* list, const InputState* input)
{
    if (!input)
        return 0;
    // The first match in item order wins, including items scrolled out of view.
    for (int i = 0; i < list->count; i++) {
        MenuItem* item = &list->items[i];
        if (item->hotKey != -1 && item->callback && KeyWentDown(input, item->hotKey)) {
            item->callback(item);
            return 1;
        }
    }
    return 0;
}

int16_t MenuListGetSelected(const MenuList* list)
{
    return static_cast<int16_t>(list->selected);
}

MenuItem* MenuListFindItem(MenuList* list, int id)
{
    // Returns the first match, so a repeated id hides the later items. The pointer leads into the
    // caller's own array.
    for (int i = 0; i < list->count; i++)
        if (list->items[i].id == id)
            return &list->items[i];
    return nullptr;
}

void MenuListClearMarks(MenuList* list)
{
    for (int i = 0; i < list->count; i++)
        list->items[i].flags &= static_cast<uint8_t>(~(MENU_ITEM_CHECKED | MENU_ITEM_DISABLED));
}

void MenuItemsAssignLabels(MenuItem* items, const char* const* labels)
{
    if (!items || !labels)
        return;
    // Only text items use up a label: text, blank, text take labels 0 and 1. The array needs one
    // for every text item, and the strings must outlive the items.
    for (MenuItem* item = items; item->type != MENU_END; ++item)
        if (item->type == MENU_TEXT)
            item->label = *labels++;
}
