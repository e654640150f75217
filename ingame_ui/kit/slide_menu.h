// The slide-in menu: a framed box holding a menu list that slides in from the right
// screen edge over 500 ms and out again, with a tab sprite at the edge showing where it
// is. While it slides, every click and key is swallowed.
#pragma once

#include <cstdint>

struct InputState;
struct MenuList;
struct SpriteFrame;

enum SlideMenuState : uint8_t {
    SLIDE_IN = 0,
    SLIDE_OUT = 1,
    SLIDE_HIDDEN = 2,
    SLIDE_SHOWN = 3,
};

constexpr uint32_t SLIDE_MS = 500;
constexpr int SLIDE_TAB_TOP = 30;

struct SlideMenu {
    uint32_t startTime;  // game ms at which the current slide began
    int16_t x, y;
    int16_t w, h;
    int16_t marginX, marginY;  // insets of the framed box inside the rectangle
    SpriteFrame* tab;          // or null
    MenuList* list;            // not owned
    uint8_t state;             // SlideMenuState
};

// Hidden, sized to the list (its height cut to the screen less 2 x y).
void SlideMenuInit(SlideMenu* menu, MenuList* list, SpriteFrame* tab);
// The tab, then (unless hidden) the box and the list.
void SlideMenuDraw(SlideMenu* menu);
// One frame's animation and input; 1 when the slide menu took the input.
uint8_t SlideMenuUpdate(SlideMenu* menu, const InputState* input, int hotKeysWhileHidden);
uint8_t SlideMenuHotKeys(SlideMenu* menu, const InputState* input);
void SlideMenuShow(SlideMenu* menu);
void SlideMenuHide(SlideMenu* menu);
void SlideMenuStartIn(SlideMenu* menu);
void SlideMenuStartOut(SlideMenu* menu);
// 1 when there is a tab and the point lies strictly inside its span.
int SlideMenuTabHit(const SlideMenu* menu, int px, int py);
