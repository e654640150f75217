/*
 * Switches panels so that menu->current is the old panel during its Deactivate and the new one
 * during the HUD tick and Activate.
 */
#include "ingame_ui/turn_menu.h"

#include "ingame_ui/panel.h"
#include "ingame_ui/widgets.h"

TurnMenu* CurrentTurnMenu;

void TurnMenuSwitchPanel(TurnMenu* menu, Panel* panel)
{
    if (menu->current)
        menu->current->Deactivate();
    menu->current = panel != menu->current ? panel : menu->defaultPanel;
    WidgetGroupTickAll(menu->hud);
    if (menu->current)
        menu->current->Activate();
}
