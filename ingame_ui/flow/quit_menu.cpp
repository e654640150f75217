/*
 * Asks whether to stay, leave the game or leave the program, as a modal panel around one menu
 * list. Open labels the shared item table and builds the list, Update feeds it input, and the
 * chosen item reports through QuitChoiceCallback. The callback does not quit by itself: it sets
 * requests on the turn menu, the session and the window for their own loops to act on.
 */
#include "ingame_ui/flow/quit_menu.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/turn_menu.h"
#include "platform/display/cursor.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "session/session_driver.h"

// Open assigns the labels by position, so its label array must keep the order of these rows. The
// ids, not the positions, decide what the callback does.
MenuItem QuitMenuItems[QUIT_MENU_ITEM_COUNT] = {
    {2, 0, 'W', MENU_TEXT, nullptr, 0, QuitChoiceCallback},
    {1, 0, 'G', MENU_TEXT, nullptr, 0, QuitChoiceCallback},
    {0, 0, 'N', MENU_TEXT, nullptr, 0, QuitChoiceCallback},
    {0, 0, -1, MENU_END, nullptr, 0, nullptr},
};

QuitMenuPanel::~QuitMenuPanel()
{
    delete list;
}

void QuitMenuPanel::Open()
{
    PanelInit(this);
    const char* const labels[] = {InGameText(27, 4), InGameText(27, 3), InGameText(27, 5)};
    MenuItemsAssignLabels(QuitMenuItems, labels);
    // Opening again without Close would otherwise leak the earlier list.
    delete list;
    list = new MenuList;
    MenuListInit(list, -1, QuitMenuItems);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
    // The two-bit alignment field is cleared before 2 is written, so no old bit mixes in.
    list->flags = static_cast<uint16_t>((list->flags & ~(3u << MENU_LIST_ITEM_ALIGN_SHIFT)) |
                                        (2u << MENU_LIST_ITEM_ALIGN_SHIFT));
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    SelectGameFont(-1, 0, 0);
    h = UiLayout[LineTwoOffset] + UiLayout[TextMarginY] + MenuListTotalHeight(list);
    const int titleWidth = GetTextWidth(InGameText(27, 2));
    const int listWidth = MenuListMaxWidth(list);
    w = (titleWidth > listWidth ? titleWidth : listWidth) + (2 * UiLayout[TextMarginX]);
    mode = PanelModeMenu;
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagNoUiPump | PanelFlagSlideMenu);
    PanelFitToScreen(this);
    // The list is placed after PanelFitToScreen, as it needs the panel's final position and size.
    MenuListSetRect(list, x + UiLayout[TextMarginX], y + UiLayout[LineTwoOffset], w - (2 * UiLayout[TextMarginX]),
                    h - UiLayout[LineTwoOffset] - UiLayout[TextMarginY]);
    // The menu starts on its last row, the one with id 0, which quits nothing.
    list->selected = list->count - 1;
}

void QuitMenuPanel::Close()
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = nullptr;
    PanelFreeWidgets(this);
}

void QuitMenuPanel::Activate()
{
    ShowMouseCursor(1);
    ClearInput();
}

void QuitMenuPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(27, 2), x + (w / 2), y + UiLayout[TitleOffset]);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

int QuitMenuPanel::Update(const InputState* input)
{
    // Input the list has handled is not passed on to the default update in the same frame.
    if (list && MenuListHandleInput(list, input))
        return 0;
    return PanelUpdateDefault(this, input);
}

void QuitChoiceCallback(MenuItem* item)
{
    if (!item)
        return;
    switch (item->id) {
    case 0:
        if (CurrentTurnMenu)
            TurnMenuSwitchPanel(CurrentTurnMenu, CurrentTurnMenu->defaultPanel);
        break;
    case 1:
    case 2:
        if (CurrentTurnMenu) {
            // Finishing the turn menu with result 0 ends the turn along with the game.
            CurrentTurnMenu->done = 1;
            CurrentTurnMenu->result = 0;
        }
        QuitGameRequested = 1;
        // Both quitting choices end the game; id 2 also asks the window to close.
        if (item->id == 2 && TheAppWindow)
            TheAppWindow->requestFlags |= REQUEST_QUIT;
        break;
    default:
        break;
    }
}

void RunQuitMenu()
{
    QuitMenuPanel menu;
    RunPanel(&menu);
}
