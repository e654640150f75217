// The turn menu: one player's turn in the 3D view with the HUD, the slide-in menu of
// the turn's panels and one current panel (aiming for a player of this machine,
// watching for a player on another one), until a shot is played, the game is left or a
// network event ends the turn. Panels and HUD widgets reach the turn through
// CurrentTurnMenu.
#pragma once

#include "ingame_ui/turn/player_turn.h"

#include <cstdint>

class Panel;
struct InputState;
struct MenuItem;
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


// The panels' name for a turn that ends without a stroke (the game left, the shot aborted).
inline constexpr int TURN_LEFT = TURN_ABORTED;

// The item arrays, rewritten every turn; each holds the longest list with its end item.
inline constexpr int TURN_MENU_ITEMS = 16;
inline constexpr int REMOTE_TURN_MENU_ITEMS = 12;
extern MenuItem TurnMenuItems[TURN_MENU_ITEMS];
extern MenuItem RemoteTurnMenuItems[REMOTE_TURN_MENU_ITEMS];

// The message box of the turn is shown this long (game ms).
inline constexpr uint32_t TURN_MESSAGE_MS = 3000;

// Set by the swing panels after a mouse swing: the next result screen shows the meter.
extern uint8_t ShowMeterAfterShot;

// The game-option list whose hot keys work in the turn's panels; null while the game
// options panel is closed.
extern MenuList* OptionsMenuList;

// Told of every switch of the turn's current panel: after the old one's Deactivate
// (current 0) and after the new one's Activate (current 1). Null for none.
extern void (*TurnPanelObserver)(const Panel* panel, int current);

// The turn of a player of this machine and of one on another machine: each sets
// CurrentTurnMenu, builds its items, opens its panels and ends with TurnMenuFinishBuild.
void TurnMenuConstruct(TurnMenu* menu);
void TurnMenuRemote(TurnMenu* menu);
// Labels, menu list, slide menu, the panels every turn has, the HUD, the first switch.
void TurnMenuFinishBuild(TurnMenu* menu, MenuItem* items);
// Deactivates the current panel, closes every panel the turn opened, frees the rest and
// clears CurrentTurnMenu.
void TurnMenuDestroy(TurnMenu* menu);

// The frame loop; the TurnResult (TURN_ABORTED, TURN_STROKE or a network event).
uint8_t TurnMenuRun(TurnMenu* menu);
// One frame of the turn, inside the 2D bracket (the caller presents).
void TurnMenuDraw(TurnMenu* menu);
// One whole frame of the turn: the 2D bracket round TurnMenuDraw, then presented.
void TurnMenuPresentFrame(TurnMenu* menu);
// One frame of input.
void TurnMenuHandleInput(TurnMenu* menu, const InputState* input);

// Deactivates the current panel and makes the panel current; choosing the current one
// again (or null with none current) makes the default current. Ticks the HUD, then
// activates the new current panel.
void TurnMenuSwitchPanel(TurnMenu* menu, Panel* panel);
// Switches to PanelTable[id] when the turn's list has an item with that id; 1 when it did.
int TurnMenuOpenPanel(TurnMenu* menu, int id);
// The PanelMode of the current panel; 0 without one (or without a menu).
uint8_t TurnMenuPanelMode(const TurnMenu* menu);
// The newest chat line as "name: text" in the message box.
void TurnMenuShowLatestChat(TurnMenu* menu);

// The turn's item callback: CurrentTurnMenu switches to PanelTable[item id].
void OpenPanelCallback(MenuItem* item);

// The roads of a turn with a turn menu: CurrentPlayer of this machine played by a
// human, and a player of another machine watched. Each returns the TurnResult.
uint8_t RunHumanTurn();
uint8_t RunRemoteTurn();
