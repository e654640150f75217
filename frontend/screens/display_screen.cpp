/*
 * Lets the player choose a display driver and mode and edit that driver's switches in a working
 * copy, driverFlags. Enter loads the stored choices into the controls, and Update carries control
 * changes back to driverFlags and GameOptions. A change of driver saves the working copy under the
 * old driver before loading the new one's, and Leave saves what is current at the end. Video
 * memory and the fixed camera stand apart: both belong to the default driver, and the video memory
 * switch is passed on and saved as soon as it changes.
 */
#include "frontend/screens/display_screen.h"

#include "frontend/controls/selector_panel.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/audio_screen.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/shell/screen_parts.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

// The position in this table is the box number. The places, the hints, the captions (text 21 plus
// the box number) and the box constants below all use the same order, so an entry cannot move
// alone.
const int DISPLAY_BOX_ELEMENTS[DISPLAY_FLAG_BOXES] = {
    GOLF_FLAG_FOGGING,          GOLF_FLAG_GROUND_GOURAUD,   GOLF_FLAG_TREE_SHADOWS,     GOLF_FLAG_WINDY_TREES,
    GOLF_FLAG_TRANSLUCENT_WATER, GOLF_FLAG_HORIZON_RIPPLE,  GOLF_FLAG_TREE_REFLECTIONS, GOLF_FLAG_TREE_RIPPLE,
    GOLF_FLAG_TRANSLUCENT_TREES, GOLF_FLAG_GROUND_FILTER,   GOLF_FLAG_TREE_FILTERING,   GOLF_FLAG_GOLFER_FILTERING,
};

namespace {

// Box numbers for the dependencies, matching the table above: 4 is translucent water, 6 tree
// reflections and 7 tree ripple.
constexpr int WATER_BOX = 4;
constexpr int REFLECTIONS_BOX = 6;
// These boxes need the water box ticked. Box 7 also needs box 6.
constexpr int RIPPLE_BOXES[] = {5, 6, 7};
constexpr int TREE_RIPPLE_BOX = 7;

struct BoxPlace {
    int x, y;
};
// Screen positions by box number.
constexpr BoxPlace BOX_PLACES[DISPLAY_FLAG_BOXES] = {
    {90, 231},  {90, 253},  {90, 275},  {90, 297},  {328, 235}, {340, 254},
    {340, 275}, {352, 296}, {137, 322}, {335, 322}, {137, 345}, {335, 345},
};
// Captions 7.21-7.32; hints 7.34-7.44, then 7.61 for the last box.
constexpr int BOX_HINTS[DISPLAY_FLAG_BOXES] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 61};

constexpr SettingsOption LOOK_AHEAD_OPTIONS[] = {{7, 45, 1}, {7, 46, 2}, {7, 47, 3},
                                                 {7, 48, 4}, {7, 49, 5}, {7, 50, 6}};
// The values are bits per pixel and go straight into the search for a start mode.
constexpr SettingsOption DEPTH_OPTIONS[] = {{7, 52, 8}, {7, 53, 16}};

// Limits the library's count to the size of its table, so that loops and index checks based on it
// stay inside the array. Without a library block there are no drivers.
int DriverCountOrZero()
{
    return TheLibraryBlock ? std::max(0, std::min(TheLibraryBlock->driverCount, LIBRARY_MAX_DRIVERS)) : 0;
}

// Tolerates a box that could not be made, so callers can run through the boxes unchecked.
void SetTick(CheckBox* box, int ticked)
{
    if (box)
        CheckBoxSetChecked(box, ticked);
}

// A missing box reads as unticked.
int Tick(const CheckBox* box)
{
    return box ? CheckBoxIsChecked(box) : 0;
}

// The bits per pixel of the front end's start mode; no usable mode reads as 16.
int StartDepth()
{
    const int mode = GetStartMode(GetStartDriver());
    const DriverEntry* driver = DisplayDriverOrFirst(GetStartDriver());
    if (!driver || mode < 0 || mode >= std::min(driver->modeCount, LIBRARY_MAX_MODES))
        return 16;
    // The selector offers just 8 and 16, so a start mode of 24 or 32 bits shows as 16.
    return driver->modes[mode].bitsPerPixel == 8 ? 8 : 16;
}

}  // namespace

// Returns a pointer into the library's own table, not a copy. With three drivers, index 5 or -1
// gives driver 0.
const DriverEntry* DisplayDriverOrFirst(int driver)
{
    const int count = DriverCountOrZero();
    if (count == 0)
        return nullptr;
    if (driver < 0 || driver >= count)
        driver = 0;
    return &TheLibraryBlock->drivers[driver];
}

DisplayOptionsScreen::~DisplayOptionsScreen()
{
    // Does nothing more if the screen has already been left, thanks to the check at the top of
    // Leave.
    Leave();
}

// A negative default marks a switch the driver lacks, while 0 means it is offered but off by
// default. The answer follows GameOptions.gameDisplayDriver, so that must be up to date before the
// call.
bool DisplayOptionsScreen::Offered(int element) const
{
    const DriverEntry* driver = DisplayDriverOrFirst(GameOptions.gameDisplayDriver);
    return driver && driver->defaultOptions.values[element] >= 0;
}

void DisplayOptionsScreen::BuildModeSelector()
{
    // The old selector lists the modes of the previous driver, so it is replaced as a whole.
    DestroyScreenControl(modeSelector, OptionSelectorDestroy);
    std::vector<std::string> names;
    std::vector<int32_t> values;
    if (const DriverEntry* driver = DisplayDriverOrFirst(GameOptions.gameDisplayDriver)) {
        const int count = std::max(0, std::min(driver->modeCount, LIBRARY_MAX_MODES));
        for (int i = 0; i < count; i++) {
            char text[40];
            std::snprintf(text, sizeof text, "%u,%u  %u", driver->modes[i].width, driver->modes[i].height,
                          driver->modes[i].bitsPerPixel);
            names.emplace_back(text);
            // The option value is the index in the driver's mode table, the same number that is
            // kept as the game display mode.
            values.push_back(i);
        }
    }
    // The pointers are gathered after the last name is added, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    modeSelector = MakeCourseScreenSelector(86, 148, 180, FrontEndText(7, 18), FrontEndText(7, 19), texts.data(),
                                            values.data(), static_cast<int>(texts.size()));
}

void DisplayOptionsScreen::ShowDriverOptions()
{
    // Replaces the whole working copy. Unsaved changes for another driver must be stored before
    // this point.
    driverFlags = GetDriverOptions(GameOptions.gameDisplayDriver);
    OptionSelectorSelectValue(lookAheadSelector, driverFlags.values[GOLF_FLAG_LOOK_AHEAD]);
    for (int i = 0; i < DISPLAY_FLAG_BOXES; i++)
        SetTick(flagBoxes[i], driverFlags.values[DISPLAY_BOX_ELEMENTS[i]] > 0);
    SetTick(fixedCameraBox, GameOptions.softwareFixedCamera != 0);
    SetSelectorActive(lookAheadSelector, Offered(GOLF_FLAG_LOOK_AHEAD));
    for (int i = 0; i < DISPLAY_FLAG_BOXES; i++) {
        const bool offered = Offered(DISPLAY_BOX_ELEMENTS[i]);
        SetCheckBoxActive(flagBoxes[i], offered);
        // Clears the tick on the control but not the value in driverFlags, so the stored setting
        // survives the next save.
        if (!offered)
            SetTick(flagBoxes[i], 0);
    }
    // Read from the default driver's block whichever driver is chosen for the game.
    const GolfFlags defaultBlock = GetDriverOptions(FindDefaultDriver());
    // The remembered tick is set along with the box, so the next Update sees no difference and
    // does not save or call the library.
    videoMemoryTick = defaultBlock.values[GOLF_FLAG_VIDEO_MEMORY] > 0 ? 1 : 0;
    SetTick(videoMemoryBox, videoMemoryTick);
}

void DisplayOptionsScreen::Enter()
{
    flagBoxCount = DISPLAY_FLAG_BOXES;
    LoadScreenBackdrop(this);
    ControlInput.repeatInterval = 0;
    selectorSprites = LoadScreenSprites("multisel");
    panelSprites = LoadScreenSprites("namesel");
    for (int i = 0; i < DISPLAY_FLAG_BOXES; i++)
        flagBoxes[i] = MakeSettingsCheckBox(BOX_PLACES[i].x, BOX_PLACES[i].y, 7, 21 + i, 7, BOX_HINTS[i]);
    videoMemoryBox = MakeSettingsCheckBox(328, 189, 7, 63, 7, 64);
    fixedCameraBox = MakeSettingsCheckBox(328, 211, 7, 65, 7, 66);
    lookAheadSelector = MakeSettingsSelector(86, 189, 180, 7, 20, 7, 33, LOOK_AHEAD_OPTIONS, 6);
    depthSelector = MakeSettingsSelector(328, 148, 180, 7, 51, 7, 54, DEPTH_OPTIONS, 2);

    std::vector<std::string> names;
    std::vector<int32_t> values;
    for (int i = 0; i < DriverCountOrZero(); i++) {
        std::string name = TheLibraryBlock->drivers[i].name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char above 127 can be.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(name);
        values.push_back(i);
    }
    std::vector<const char*> texts;
    for (const std::string& name : names)
        texts.push_back(name.c_str());
    // The driver selector is a panel with its own frames, so its record is filled in here instead
    // of through the settings helper.
    SelectorPanelRecord panel{};
    SetSmallControlFonts(panel.panel);
    panel.panel.leftEndFrame = 13;
    panel.panel.rightEndFrame = 15;
    panel.panel.middleFrame = 14;
    OptionSelectorRecord& s = panel.selector;
    s.x = 86;
    s.y = 84;
    s.width = 350;
    s.height = 40;
    CopyControlText(s.label, sizeof s.label, FrontEndText(7, 57));
    CopyControlText(s.hint, sizeof s.hint, FrontEndText(7, 58));
    s.leftEndFrame = 1;
    s.rightEndFrame = 3;
    s.middleFrame = 4;
    s.leftHoverFrame = 7;
    s.leftPressedFrame = 5;
    s.leftNormalFrame = 16;
    s.leftFocusedFrame = 16;
    s.rightHoverFrame = 8;
    s.rightPressedFrame = 6;
    s.rightNormalFrame = 17;
    s.rightFocusedFrame = 17;
    driverSelector = NewControlPart<SelectorPanel>();
    // A panel that fails to build is freed and left null, which Update checks before it reads a
    // driver from it.
    if (driverSelector &&
        !SelectorPanelCreate(driverSelector, &panel, texts.data(), values.data(), static_cast<int>(texts.size()))) {
        FreeControlPart(driverSelector);
        driverSelector = nullptr;
    }
    // With one driver or none there is nothing to choose.
    SetSelectorActive(driverSelector, DriverCountOrZero() > 1);

    // The driver comes first because the mode list, the stored mode and the switches are all
    // looked up by it. The mode list must then exist before a mode can be selected in it.
    GameOptions.gameDisplayDriver = static_cast<int16_t>(GetGameDriver());
    BuildModeSelector();
    GameOptions.gameDisplayMode = static_cast<int16_t>(GetGameMode(GameOptions.gameDisplayDriver));
    OptionSelectorSelectValue(depthSelector, StartDepth());
    OptionSelectorSelectValue(modeSelector, GameOptions.gameDisplayMode);
    OptionSelectorSelectValue(driverSelector, GameOptions.gameDisplayDriver);
    ShowDriverOptions();
    // Kept for Leave, which compares the final choice with these.
    enterDriver = GameOptions.gameDisplayDriver;
    enterMode = GameOptions.gameDisplayMode;
    // The fixed camera applies to the default driver alone.
    SetCheckBoxActive(fixedCameraBox, GameOptions.gameDisplayDriver == FindDefaultDriver());
}

void DisplayOptionsScreen::ApplyBoxDependencies()
{
    // Only a switch the driver offers may be woken: the others stay unticked and locked.
    const bool water = Tick(flagBoxes[WATER_BOX]) != 0;
    for (int box : RIPPLE_BOXES) {
        const bool offered = Offered(DISPLAY_BOX_ELEMENTS[box]);
        if (!water || !offered)
            SetTick(flagBoxes[box], 0);
        SetCheckBoxActive(flagBoxes[box], water && offered);
    }
    // Runs after the loop because it narrows the loop's result. With water ticked and reflections
    // not, the loop may wake box 7 and this locks it again. With water unticked, the loop has
    // already cleared box 6, so box 7 goes too.
    if (!Tick(flagBoxes[REFLECTIONS_BOX])) {
        SetTick(flagBoxes[TREE_RIPPLE_BOX], 0);
        SetCheckBoxActive(flagBoxes[TREE_RIPPLE_BOX], false);
    }
}

void DisplayOptionsScreen::Update(char* hint, int hintLength)
{
    // Repeat is off while the other controls update, and is turned on further down when the mode
    // selector answers the hint test.
    ControlInput.repeatInterval = 0;
    OptionSelectorUpdate(modeSelector);
    CheckBoxUpdate(fixedCameraBox);
    CheckBoxUpdate(videoMemoryBox);
    PassSelectorHint(modeSelector, hint, hintLength);
    PassControlHint(fixedCameraBox, hint, hintLength);
    PassControlHint(videoMemoryBox, hint, hintLength);

    const int defaultDriver = FindDefaultDriver();
    const uint8_t videoMemory = static_cast<uint8_t>(Tick(videoMemoryBox));
    // Acts on a change of the tick, not on its state, so the library call and the save happen once
    // per click.
    if (videoMemoryBox && videoMemory != videoMemoryTick) {
        videoMemoryTick = videoMemory;
        // The front end's driver is up: its entries are bound.
        if (LibraryEntries.UseVideoMemory_)
            LibraryEntries.UseVideoMemory_(videoMemory);
        // The block is read, changed in one value and written back, which keeps the default
        // driver's other switches.
        GolfFlags defaultBlock = GetDriverOptions(defaultDriver);
        defaultBlock.values[GOLF_FLAG_VIDEO_MEMORY] = videoMemory;
        SaveDriverOptions(defaultDriver, &defaultBlock);
        // driverFlags is a separate copy of the same block in this case. Without this line its
        // later save would put the old video memory value back.
        if (GameOptions.gameDisplayDriver == defaultDriver)
            driverFlags.values[GOLF_FLAG_VIDEO_MEMORY] = videoMemory;
    }

    SelectorPanelUpdate(driverSelector);
    PassSelectorHint(driverSelector, hint, hintLength);
    if (driverSelector) {
        const int previous = GameOptions.gameDisplayDriver;
        GameOptions.gameDisplayDriver = static_cast<int16_t>(OptionSelectorGetValue(driverSelector));
        if (GameOptions.gameDisplayDriver != previous) {
            // driverFlags still holds the previous driver's switches here, and ShowDriverOptions
            // below overwrites them.
            SaveDriverOptions(previous, &driverFlags);
            BuildModeSelector();
            GameOptions.gameDisplayMode = static_cast<int16_t>(GetGameMode(GameOptions.gameDisplayDriver));
            OptionSelectorSelectValue(modeSelector, GameOptions.gameDisplayMode);
            ShowDriverOptions();
        }
    }

    // All boxes step before the dependencies are applied, so unticking water clears the ripple
    // boxes in the same update, ahead of the copy into driverFlags.
    for (CheckBox* box : flagBoxes) {
        CheckBoxUpdate(box);
        PassControlHint(box, hint, hintLength);
    }
    ApplyBoxDependencies();
    OptionSelectorUpdate(lookAheadSelector);
    PassSelectorHint(lookAheadSelector, hint, hintLength);

    // Called without a buffer, purely for its answer.
    if (PassSelectorHint(modeSelector, nullptr, 0)) {
        ControlInput.repeatInterval = SELECTOR_REPEAT_MS;
        GameOptions.gameDisplayMode = static_cast<int16_t>(OptionSelectorGetValue(modeSelector));
        // Saves the display choice while the selector is pressed. Leave saves it once more.
        if (modeSelector->state == CONTROL_PRESSED)
            SaveGameDisplay(GameOptions.gameDisplayDriver, GameOptions.gameDisplayMode);
    }

    OptionSelectorUpdate(depthSelector);
    PassSelectorHint(depthSelector, hint, hintLength);
    if (depthSelector && depthSelector->changed) {
        const int startDriver = GetStartDriver();
        // A depth is stored as a mode of the start driver, so a 640 by 480 mode with that depth
        // must exist. If none is found, the stored start mode stays.
        const int mode = FindMode(startDriver, 640, 480, OptionSelectorGetValue(depthSelector));
        if (mode >= 0)
            SaveStartDisplay(startDriver, mode);
    }

    if (modeSelector)
        GameOptions.gameDisplayMode = static_cast<int16_t>(OptionSelectorGetValue(modeSelector));
    // Skipped when the driver lacks the switch, so the negative or stored value is not replaced by
    // what the locked selector shows.
    if (lookAheadSelector && Offered(GOLF_FLAG_LOOK_AHEAD))
        driverFlags.values[GOLF_FLAG_LOOK_AHEAD] = OptionSelectorGetValue(lookAheadSelector);
    // A switch the driver does not offer keeps its stored value.
    for (int i = 0; i < DISPLAY_FLAG_BOXES; i++)
        if (flagBoxes[i] && Offered(DISPLAY_BOX_ELEMENTS[i]))
            driverFlags.values[DISPLAY_BOX_ELEMENTS[i]] = Tick(flagBoxes[i]);

    // Another driver unticks and locks the box but leaves softwareFixedCamera alone.
    // ShowDriverOptions can so restore the tick when the default driver is chosen again.
    if (GameOptions.gameDisplayDriver != defaultDriver) {
        SetTick(fixedCameraBox, 0);
        SetCheckBoxActive(fixedCameraBox, false);
    } else {
        SetCheckBoxActive(fixedCameraBox, true);
        if (fixedCameraBox)
            GameOptions.softwareFixedCamera = static_cast<int16_t>(Tick(fixedCameraBox));
    }
}

void DisplayOptionsScreen::Draw()
{
    OptionSelectorDraw(modeSelector, selectorSprites);
    for (CheckBox* box : flagBoxes)
        CheckBoxDrawFilled(box, selectorSprites);
    OptionSelectorDraw(lookAheadSelector, selectorSprites);
    OptionSelectorDraw(depthSelector, selectorSprites);
    // The panel draws from two sprite sets, one for its selector and one for its frame.
    SelectorPanelDraw(driverSelector, selectorSprites, panelSprites);
    CheckBoxDrawFilled(videoMemoryBox, selectorSprites);
    CheckBoxDrawFilled(fixedCameraBox, selectorSprites);
}

void DisplayOptionsScreen::Leave()
{
    // Without this check a second call, from the destructor, would save the settings again.
    if (!modeSelector && !driverSelector)
        return;
    FreeScreenSprites(selectorSprites);
    FreeScreenSprites(panelSprites);
    DestroyScreenControl(modeSelector, OptionSelectorDestroy);
    DestroyScreenControl(lookAheadSelector, OptionSelectorDestroy);
    DestroyScreenControl(depthSelector, OptionSelectorDestroy);
    DestroyScreenControl(driverSelector, SelectorPanelDestroy);
    for (CheckBox*& box : flagBoxes)
        DestroyScreenControl(box, CheckBoxDestroy);
    DestroyScreenControl(videoMemoryBox, CheckBoxDestroy);
    DestroyScreenControl(fixedCameraBox, CheckBoxDestroy);
    // The saves use driverFlags and GameOptions, not the controls, so they can follow the
    // destruction above.
    SaveDriverOptions(GameOptions.gameDisplayDriver, &driverFlags);
    SaveGameDisplay(GameOptions.gameDisplayDriver, GameOptions.gameDisplayMode);
    // Compares the end with the start: switching to another mode and back raises no prompt.
    if (GameOptions.gameDisplayDriver != enterDriver || GameOptions.gameDisplayMode != enterMode)
        GameOptions.optimisePrompt = 1;
}
