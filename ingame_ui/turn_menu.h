// The turn menu of the turn being played: what the panels and HUD widgets reach through
// CurrentTurnMenu.
#pragma once

#include <cstdint>

class Panel;
struct MenuList;
struct SlideMenu;
struct WidgetGroup;

struct TurnMenu {
    char* message;         // owned text of the message box, or null
    uint32_t messageTime;  // game ms when the message was set
    Panel* current;        // the current panel, or null
    WidgetGroup* hud;      // owned HUD widgets
    uint8_t done;          // 1 ends the turn's loop after this frame
    uint8_t result;        // the TurnResult
    uint8_t viewMode;      // DrawGameView mode while the slide menu is hidden
    MenuList* list;        // owned
    SlideMenu* slide;      // owned
    Panel* defaultPanel;
};

// The turn being played; null between turns.
extern TurnMenu* CurrentTurnMenu;

// Deactivates the current panel and makes the panel current; choosing the current one
// again (or null with none current) makes the default current. Ticks the HUD, then
// activates the new current panel.
void TurnMenuSwitchPanel(TurnMenu* menu, Panel* panel);
