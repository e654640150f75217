// The two option panels of a turn: the game options (rules, aids, sound, grids, map) and
// the 3D library's rendering switches with the entry of the optimise prompt. Both read
// the library's switches when they become current and commit them, stored for the
// display driver, when they stop being current, only if something changed.
#pragma once

#include "ingame_ui/kit/panel.h"
#include "scene/core/library_interface.h"

#include <cstdint>

struct MenuItem;
struct MenuList;

inline constexpr int PANEL_GAME_OPTIONS = 4;
inline constexpr int PANEL_GRAPHICS_OPTIONS = 5;

class OptionsPanel : public Panel {
public:
    ~OptionsPanel() override;
    void Close() override;
    // The library's switches into workingFlags; the driver's defaults; nothing changed yet.
    void Activate() override;
    // When workingFlags changed: stored for the driver, then handed to the library.
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    GolfFlags workingFlags{};
    GolfFlags driverDefaults{};
    uint8_t flagsChanged = 0;
    const char* title = nullptr;
    MenuItem* items = nullptr;
    MenuList* list = nullptr;  // owned
    uint8_t committed = 0;     // the last Deactivate committed the switches

protected:
    // The shared layout over the panel's items, labels from section 11 at firstLabel.
    void OpenList(MenuItem* table, int firstLabel, int titleEntry);
};

class GameOptionsPanel : public OptionsPanel {
public:
    // Also publishes the list as OptionsMenuList for the hot keys.
    void Open() override;
    void Close() override;
};

class GraphicsOptionsPanel : public OptionsPanel {
public:
    // Also opens the optimise prompt, which it closes in Close.
    void Open() override;
    void Close() override;
};

inline constexpr int GAME_OPTION_ITEM_COUNT = 16;
inline constexpr int GRAPHICS_OPTION_ITEM_COUNT = 20;
extern MenuItem GameOptionItems[GAME_OPTION_ITEM_COUNT];
extern MenuItem GraphicsOptionItems[GRAPHICS_OPTION_ITEM_COUNT];

// The look-ahead entry's label, rebuilt at every draw: "Look Ahead 300 yards".
inline constexpr int LOOK_AHEAD_LABEL_SIZE = 256;
extern char LookAheadLabel[LOOK_AHEAD_LABEL_SIZE];

// The panel objects of slots 4 and 5.
OptionsPanel* GameOptionsPanelObject();
OptionsPanel* GraphicsOptionsPanelObject();

// Every item's checked and disabled marks from the live state and the panel's blocks.
void RefreshOptionItemStates(OptionsPanel* panel);
