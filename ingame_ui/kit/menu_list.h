// The menu list: every in-game list of choices. A vertical list of the caller's items in
// one of three fonts, with a selected row, optional check marks, scroll strips when the
// rows do not fit, hot keys, and key and mouse navigation with a 500 ms auto-repeat on
// the game clock. The list only points at its items; no step reads an item at or past
// count.
#pragma once

#include <cstdint>

struct Font;
struct InputState;
struct SpriteFrame;

enum MenuItemType : uint8_t {
    MENU_TEXT = 0,          // the label
    MENU_EMPTY = 1,         // takes no line; Up and Down may land on it
    MENU_VALUE = 2,         // "%d"
    MENU_SIGNED_VALUE = 3,  // "%+d"
    MENU_MONEY = 4,         // "$%d"
    MENU_TITLE = 5,         // takes no line; Up and Down never move onto it
    MENU_END = 6,           // ends an item array
    MENU_BLANK = 7,         // an empty line
};

// Bits of MenuItem::flags.
constexpr uint8_t MENU_ITEM_CHECKED = 0x1;
constexpr uint8_t MENU_ITEM_DISABLED = 0x2;

struct MenuItem;
using MenuItemCallback = void (*)(MenuItem* item);

// Our own record: never stored or sent, so the label is a plain pointer.
struct MenuItem {
    int8_t id;
    uint8_t flags;        // MENU_ITEM_*
    int16_t hotKey;       // virtual-key code, -1 none
    uint8_t type;         // MenuItemType
    const char* label;    // MENU_TEXT
    int32_t value;        // MENU_VALUE, MENU_SIGNED_VALUE, MENU_MONEY
    MenuItemCallback callback;  // may be null
};

// Bits of MenuList::flags.
constexpr uint16_t MENU_LIST_SCROLLING = 0x01;   // the rows do not fit
constexpr uint16_t MENU_LIST_STRIPS = 0x02;      // draw the scroll strips and arrows
constexpr uint16_t MENU_LIST_HIGHLIGHT = 0x04;   // the selected row in the highlight font
constexpr uint16_t MENU_LIST_CHECKS = 0x08;      // a check-mark column left of the text
constexpr int MENU_LIST_ITEM_ALIGN_SHIFT = 4;    // 0 left, 1 right, 2 centred
constexpr int MENU_LIST_ARROW_ALIGN_SHIFT = 6;   // likewise

constexpr unsigned char MENU_CHECK_MARK = 0xF7;
constexpr uint32_t MENU_REPEAT_MS = 500;

struct MenuList {
    uint32_t lastPressTime;  // game ms of the last left press or auto-repeat
    int32_t selected;
    int32_t count;           // items before the end item
    MenuItem* items;
    SpriteFrame* upArrow;
    SpriteFrame* downArrow;
    Font* normalFont;
    Font* highlightFont;
    Font* disabledFont;
    int32_t firstVisible;
    int32_t lastVisible;     // the last row that fitted at the last layout
    int32_t x, y, w, h;
    uint16_t flags;          // MENU_LIST_*
    uint8_t arrowStripHeight;
    uint8_t checkWidth;
};

// Strips shown, selected row highlighted, arrows centred, items left; count -1 counts
// up to the end item. The whole screen as its rectangle, no fonts, no arrows.
void MenuListInit(MenuList* list, int count, MenuItem* items);
void MenuListDestroy(MenuList* list);
void MenuListSetFonts(MenuList* list, Font* normal, Font* highlight, Font* disabled);
void MenuListSetArrows(MenuList* list, SpriteFrame* up, SpriteFrame* down);
void MenuListSetRect(MenuList* list, int x, int y, int w, int h);
int MenuListTotalHeight(const MenuList* list);
int MenuListMaxWidth(const MenuList* list);
Font* MenuListFontFor(const MenuList* list, const MenuItem* item, bool selected);
void MenuListLayoutAndDraw(MenuList* list, int draw);
// Navigation, then the hot keys; 1 when an item was chosen (its callback has run).
uint8_t MenuListHandleInput(MenuList* list, const InputState* input);
uint8_t MenuListHotKeys(MenuList* list, const InputState* input);
uint8_t MenuListPointInside(const MenuList* list, const InputState* input);
// The item index under the point; -2 on the top strip, -3 on the bottom one, else -1.
int MenuListHitTest(MenuList* list, int px, int py);
int16_t MenuListGetSelected(const MenuList* list);
MenuItem* MenuListFindItem(MenuList* list, int id);
void MenuListClearMarks(MenuList* list);
// Every text item up to the end item takes the next label of the array.
void MenuItemsAssignLabels(MenuItem* items, const char* const* labels);

// The steps of the keys and strips.
void MenuListUp(MenuList* list);
void MenuListDown(MenuList* list);
void MenuListHome(MenuList* list);
void MenuListEnd(MenuList* list);
void MenuListScrollUp(MenuList* list);
void MenuListScrollDown(MenuList* list);
