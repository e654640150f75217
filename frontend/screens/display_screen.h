// The display screen: the game's display driver and mode, the front end's colour depth
// (from the next start), and each driver's rendering switches, all kept in the install
// key. Switches a driver does not offer stay unticked and locked, and keep what is stored.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "scene/core/library_interface.h"

struct CheckBox;
struct OptionSelector;
struct SelectorPanel;
struct SpriteSet;

inline constexpr int DISPLAY_FLAG_BOXES = 12;
// The switch each flag box sets, by box.
extern const int DISPLAY_BOX_ELEMENTS[DISPLAY_FLAG_BOXES];

// The driver record of the index, a driver outside the table counting as driver 0; null
// without drivers.
const DriverEntry* DisplayDriverOrFirst(int driver);

class DisplayOptionsScreen : public FrontEndScreen {
public:
    explicit DisplayOptionsScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~DisplayOptionsScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // The mode selector for the chosen game driver.
    void BuildModeSelector();
    // The working switches from the game driver's stored ones, into the controls.
    void ShowDriverOptions();

    int32_t flagBoxCount = DISPLAY_FLAG_BOXES;
    GolfFlags driverFlags{};
    int32_t enterDriver = 0, enterMode = 0;
    uint8_t videoMemoryTick = 0;  // the tick last passed on to the library
    SpriteSet* selectorSprites = nullptr;  // "multisel"
    SpriteSet* panelSprites = nullptr;     // "namesel"
    OptionSelector* modeSelector = nullptr;
    OptionSelector* lookAheadSelector = nullptr;
    OptionSelector* depthSelector = nullptr;
    SelectorPanel* driverSelector = nullptr;
    CheckBox* flagBoxes[DISPLAY_FLAG_BOXES] = {};
    CheckBox* videoMemoryBox = nullptr;
    CheckBox* fixedCameraBox = nullptr;

private:
    // 1 when the game driver offers the switch.
    bool Offered(int element) const;
    void ApplyBoxDependencies();
};
