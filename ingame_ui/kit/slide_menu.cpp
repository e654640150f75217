/*
 * Runs a menu at the right screen edge through four states: hidden, sliding in, shown and sliding
 * out. Each update places the rectangle from the time since the slide's start stamp, and a
 * finished slide snaps to its exact end position. Size and vertical position are fixed at
 * initialisation from the list and the layout values, so only the horizontal position moves
 * afterwards. Drawing and click tests derive the framed box from that same rectangle.
 */
#include "ingame_ui/kit/slide_menu.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/display/sprite_sets.h"

namespace {

int ScreenWidth()
{
    return TheDisplay ? TheDisplay->width : 0;
}

int ScreenHeight()
{
    return TheDisplay ? TheDisplay->height : 0;
}

// The framed box inside the menu's rectangle.
struct Box {
    int x, y, w, h;
};

Box BoxOf(const SlideMenu* menu)
{
    // Only one horizontal margin comes off the width because the box is inset on the left alone:
    // its right edge is x + w, flush with the screen edge when shown. Vertically it is inset at
    // both ends.
    return Box{menu->x + menu->marginX, menu->y + menu->marginY, menu->w - menu->marginX,
               menu->h - (2 * menu->marginY)};
}

int16_t I16(int value)
{
    return static_cast<int16_t>(value);
}

}  // namespace

void SlideMenuInit(SlideMenu* menu, MenuList* list, SpriteFrame* tab)
{
    *menu = SlideMenu{};
    menu->state = SLIDE_HIDDEN;
    menu->list = list;
    menu->tab = tab;
    menu->marginX = I16(UiLayout[TextMarginX]);
    menu->marginY = I16(UiLayout[TextMarginY]);
    menu->x = I16(ScreenWidth());
    // Raising the rectangle by one margin puts the box's top exactly at SLIDE_TAB_TOP, level with
    // the tab.
    menu->y = I16(SLIDE_TAB_TOP - menu->marginY);
    // The two text margins lie inside the box and marginX outside it; SlideMenuDraw takes all
    // three off again, leaving the list its full maximum width.
    menu->w = I16((2 * UiLayout[TextMarginX]) + MenuListMaxWidth(list) + menu->marginX);
    int h = (2 * menu->marginY) + MenuListTotalHeight(list);
    const int most = ScreenHeight() - (2 * menu->y);
    if (h > most)
        h = most;
    menu->h = I16(h);
}

void SlideMenuDraw(SlideMenu* menu)
{
    if (menu->tab)
        DrawSpriteKeyed(menu->tab, ScreenWidth() - menu->tab->width, SLIDE_TAB_TOP);
    if (menu->state == SLIDE_HIDDEN)
        return;
    const Box box = BoxOf(menu);
    DrawFramedBox(box.x, box.y, box.w, box.h, BOX_FRAME | BOX_CENTRE);
    if (!menu->list)
        return;
    MenuListSetRect(menu->list, box.x + UiLayout[TextMarginX], box.y,
                    menu->w - menu->marginX - (2 * UiLayout[TextMarginX]), box.h);
    MenuListLayoutAndDraw(menu->list, 1);
}

uint8_t SlideMenuUpdate(SlideMenu* menu, const InputState* input, int hotKeysWhileHidden)
{
    const int screenW = ScreenWidth();
    // Unsigned subtraction stays right when the game clock wraps, and the 64-bit result keeps the
    // product with the width from overflowing after a long pause.
    const int64_t elapsed = static_cast<uint32_t>(GetGameTime() - menu->startTime);
    switch (menu->state) {
    case SLIDE_IN:
        // With a screen 800 wide and a menu of 200, 250 ms gives 800 - 100 = 700, half way in. A
        // late frame overshoots the end, and the test below then snaps the menu into place.
        menu->x = I16(screenW - static_cast<int>((menu->w * elapsed) / SLIDE_MS));
        if (menu->x < screenW - menu->w)
            SlideMenuShow(menu);
        return 1;
    case SLIDE_OUT:
        menu->x = I16(screenW - menu->w + static_cast<int>((menu->w * elapsed) / SLIDE_MS));
        if (menu->x >= screenW)
            SlideMenuHide(menu);
        return 1;
    case SLIDE_SHOWN: {
        const Box box = BoxOf(menu);
        // KeyWentDown is false for a null input, so the mouse fields after it are read only when
        // an input exists.
        const bool clickOutside = KeyWentDown(input, HOST_KEY_MOUSE_LEFT) &&
                                  !PointInFramedBox(input->mouseX, input->mouseY, box.x, box.y, box.w, box.h,
                                                    BOX_FRAME | BOX_CENTRE);
        if (clickOutside || KeyWentDown(input, HOST_KEY_ALT) || KeyWentDown(input, HOST_KEY_ESCAPE)) {
            SlideMenuStartOut(menu);
            return 1;
        }
        // A non-zero answer from the list starts the menu sliding out; either way the input counts
        // as taken while the menu is shown.
        if (menu->list && MenuListHandleInput(menu->list, input))
            SlideMenuStartOut(menu);
        return 1;
    }
    default: {
        const bool anyButton = KeyWentDown(input, HOST_KEY_MOUSE_LEFT) || KeyWentDown(input, HOST_KEY_MOUSE_RIGHT);
        // Without a tab the menu opens when the pointer reaches the last pixel column, unless a
        // mouse button goes down in that frame.
        const bool edge = !menu->tab && input && !anyButton && input->mouseX >= screenW - 1;
        const bool tabClick = menu->tab && KeyWentDown(input, HOST_KEY_MOUSE_LEFT) &&
                              SlideMenuTabHit(menu, input->mouseX, input->mouseY);
        if (edge || tabClick || KeyWentDown(input, HOST_KEY_ALT)) {
            SlideMenuStartIn(menu);
            return 1;
        }
        return hotKeysWhileHidden ? SlideMenuHotKeys(menu, input) : 0;
    }
    }
}

uint8_t SlideMenuHotKeys(SlideMenu* menu, const InputState* input)
{
    return menu->list ? MenuListHotKeys(menu->list, input) : 0;
}

void SlideMenuShow(SlideMenu* menu)
{
    menu->state = SLIDE_SHOWN;
    menu->x = I16(ScreenWidth() - menu->w);
}

void SlideMenuHide(SlideMenu* menu)
{
    menu->state = SLIDE_HIDDEN;
    menu->x = I16(ScreenWidth());
}

void SlideMenuStartIn(SlideMenu* menu)
{
    menu->state = SLIDE_IN;
    menu->startTime = GetGameTime();
}

void SlideMenuStartOut(SlideMenu* menu)
{
    menu->state = SLIDE_OUT;
    menu->startTime = GetGameTime();
}

int SlideMenuTabHit(const SlideMenu* menu, int px, int py)
{
    if (!menu->tab)
        return 0;
    const int screenW = ScreenWidth();
    // The vertical span starts two margins above the tab sprite, and points on the border itself
    // do not count.
    return (screenW - menu->tab->width < px && px < screenW && SLIDE_TAB_TOP - (2 * menu->marginY) < py &&
            py < SLIDE_TAB_TOP + menu->tab->height)
               ? 1
               : 0;
}
