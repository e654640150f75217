/*
 * Puts a yes/no question in a framed panel and, on Yes, runs the optimise search and stores the
 * switches the library then reports for the display driver. Both panels share PromptPanel, which
 * builds a two-entry list over a static item table, sizes itself around it and prints three lines
 * of text above. Update passes input to the list, and the chosen item's callback does the work.
 * The turn prompt then switches back to the graphics options, while the start prompt closes by
 * returning 0 from Update.
 */
#include "ingame_ui/turn/optimise_prompts.h"

#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/turn_panel_calls.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/fonts.h"
#include "platform/display/library_entries.h"

// The id is the answer itself: the callback acts on anything but 0. Labels stay null until
// OpenPrompt fills them in.
MenuItem OptimisePromptItems[PROMPT_ITEM_COUNT] = {
    {1, 0, 'Y', MENU_TEXT, nullptr, 0, OnOptimiseChoice},
    {0, 0, 'N', MENU_TEXT, nullptr, 0, OnOptimiseChoice},
    {-1, 0, -1, MENU_END, nullptr, 0, nullptr},
};

// A table of its own because the callback differs: this one switches to no other panel.
MenuItem StartOptimisePromptItems[PROMPT_ITEM_COUNT] = {
    {1, 0, 'Y', MENU_TEXT, nullptr, 0, OnStartOptimiseChoice},
    {0, 0, 'N', MENU_TEXT, nullptr, 0, OnStartOptimiseChoice},
    {-1, 0, -1, MENU_END, nullptr, 0, nullptr},
};

void StoreLibraryFlags()
{
    if (!LibraryEntries.GetGolfFlags_ || !TheDisplay || !TheLibraryBlock)
        return;
    // Read back from the library rather than kept by the search, so this must run after
    // RunOptimise.
    const GolfFlags flags = LibraryEntries.GetGolfFlags_();
    const int driver = TheDisplay->driverIndex;
    if (driver < TheLibraryBlock->driverCount && driver < LIBRARY_MAX_DRIVERS)
        TheTurnPanelCalls.saveDriverOptions(driver, &flags);
}

void OnOptimiseChoice(MenuItem* item)
{
    if (!item)
        return;
    if (item->id != 0) {
        RunOptimise();
        StoreLibraryFlags();
    }
    // Done for No as well. The options panel reads the library's switches again when it becomes
    // current, so it shows what the search has just set.
    if (CurrentTurnMenu)
        TurnMenuSwitchPanel(CurrentTurnMenu, PanelTable[PANEL_GRAPHICS_OPTIONS]);
}

void OnStartOptimiseChoice(MenuItem* item)
{
    // No changes nothing here; StartOptimisePromptPanel::Update closes the prompt for either
    // answer.
    if (!item || item->id == 0)
        return;
    RunOptimise();
    StoreLibraryFlags();
}

PromptPanel::~PromptPanel()
{
    if (list)
        MenuListDestroy(list);
    delete list;
}

void PromptPanel::OpenPrompt(MenuItem* table, int firstLine)
{
    PanelInit(this);
    // The order must match the table: Yes is the first item, No the second.
    const char* const labels[] = {InGameText(27, 0), InGameText(27, 1)};
    MenuItemsAssignLabels(table, labels);
    // Opening again without a Close would otherwise leak the earlier list.
    if (list)
        MenuListDestroy(list);
    delete list;
    list = new MenuList;
    MenuListInit(list, -1, table);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
    // The two-bit alignment field is cleared before 2 is put in; a plain OR over an old 1 would
    // give 3.
    list->flags = static_cast<uint16_t>((list->flags & ~(3u << MENU_LIST_ITEM_ALIGN_SHIFT)) |
                                        (2u << MENU_LIST_ITEM_ALIGN_SHIFT));
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    // firstLine 0 takes entries 0 to 2, firstLine 3 takes entries 3 to 5.
    for (int i = 0; i < 3; ++i)
        lines[i] = InGameText(35, firstLine + i);
    const int mx = UiLayout[TextMarginX];
    const int my = UiLayout[TextMarginY];
    const int line2 = UiLayout[LineTwoOffset];
    // With line2 40, my 10 and a list 60 high, h is 140; the list's rectangle below gets 140 - 40
    // - 30 = 70, its own height and one margin.
    h = line2 + (4 * my) + MenuListTotalHeight(list);
    int widest = MenuListMaxWidth(list);
    // Each line is measured in the font that Draw prints it with, since GetTextWidth uses the
    // selected font.
    SelectGameFont(-1, 0, 0);
    const int first = GetTextWidth(lines[0]);
    SelectGameFont(-4, 0, 0);
    const int second = GetTextWidth(lines[1]);
    const int third = GetTextWidth(lines[2]);
    for (int width : {first, second, third})
        widest = width > widest ? width : widest;
    w = widest + mx;
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    PanelFitToScreen(this);
    // Built from x and y, so it has to follow PanelFitToScreen.
    MenuListSetRect(list, x + mx, y + line2 + (3 * my), w - (2 * mx), h - line2 - (3 * my));
}

void PromptPanel::Close()
{
    if (list)
        MenuListDestroy(list);
    delete list;
    // Update, Draw and the destructor test this pointer, so it must not outlive the list.
    list = nullptr;
    PanelFreeWidgets(this);
}

void PromptPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SetTextAlignment(1);
    SelectGameFont(-1, 0, 0);
    PrintStringAt(lines[0] ? lines[0] : "", x + (w / 2), y + UiLayout[TitleOffset]);
    SelectGameFont(-4, 0, 0);
    PrintStringAt(lines[1] ? lines[1] : "", x + (w / 2), y + UiLayout[LineTwoOffset]);
    PrintStringAt(lines[2] ? lines[2] : "", x + (w / 2), y + UiLayout[LineTwoOffset] + UiLayout[TextMarginY]);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

void OptimisePromptPanel::Open()
{
    OpenPrompt(OptimisePromptItems, 0);
}

int OptimisePromptPanel::Update(const InputState* input)
{
    // The result can be dropped because OnOptimiseChoice leaves this panel itself.
    if (list)
        (void)MenuListHandleInput(list, input);
    return PanelUpdateDefault(this, input);
}

void StartOptimisePromptPanel::Open()
{
    OpenPrompt(StartOptimisePromptItems, 3);
}

int StartOptimisePromptPanel::Update(const InputState* input)
{
    if (list && MenuListHandleInput(list, input))
        return 0;
    return PanelUpdateDefault(this, input);
}
