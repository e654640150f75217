// The display screen over a library of two drivers, the first the default one offering
// only some switches, the second offering all: what Enter shows from the install key,
// the locked switches, the switch dependencies, and what each choice stores.
#include "frontend/controls/selector_panel.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/display_screen.h"
#include "host/system/registry.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "session/game_options.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Clicks on a display options screen are checked here against what ends up in its controls, the
// game options, the registry and each driver's stored switches. The fixture puts a hand-made
// library block and a recording video memory entry into the globals, so both must be in place
// before a screen is opened. A test seeds stored values first, since the screen takes them up on
// entering, then opens it, clicks, and closes it where the result is written on leaving. Results
// are read back through the same storage functions.
std::vector<int> g_videoMemoryCalls;

class DisplayScreenTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the block and the entry below are then laid over it.
        SetupScreensTest::SetUp();
        block = std::make_unique<LibraryBlock>();
        block->driverCount = 2;
        DriverEntry& first = block->drivers[0];
        std::strcpy(first.name, "Soft Driver");
        first.type = DRIVER_TYPE_DEFAULT;
        // No 640 x 480 at 8 bits on the start driver.
        const DriverModeEntry firstModes[] = {{640, 480, 16, 0, 0, 0}, {800, 600, 16, 0, 0, 0}, {800, 600, 8, 0, 0, 0}};
        first.modeCount = 3;
        std::copy(std::begin(firstModes), std::end(firstModes), first.modes);
        // Every option gets 1 before the exceptions below, so the order matters: a later fill
        // would wipe the -1 marks.
        for (int& v : first.defaultOptions.values)
            v = 1;
        // Not offered: horizon ripple, tree ripple, golfer filtering.
        first.defaultOptions.values[GOLF_FLAG_HORIZON_RIPPLE] = -1;
        first.defaultOptions.values[GOLF_FLAG_TREE_RIPPLE] = -1;
        first.defaultOptions.values[GOLF_FLAG_GOLFER_FILTERING] = -1;
        // Look ahead holds a number and not a tick. The drivers have 3 and 4, so a value read back
        // shows which block it came from.
        first.defaultOptions.values[GOLF_FLAG_LOOK_AHEAD] = 3;
        // Starts at 0 while the other driver has 1, which lets a test tell whose value the video
        // memory box shows.
        first.defaultOptions.values[GOLF_FLAG_VIDEO_MEMORY] = 0;
        DriverEntry& second = block->drivers[1];
        std::strcpy(second.name, "Card Driver");
        second.type = 100;
        // Two modes against the first driver's three, so the length of the mode list shows whose
        // modes are loaded.
        const DriverModeEntry secondModes[] = {{640, 480, 16, 0, 0, 0}, {1024, 768, 16, 0, 0, 0}};
        second.modeCount = 2;
        std::copy(std::begin(secondModes), std::end(secondModes), second.modes);
        for (int& v : second.defaultOptions.values)
            v = 1;
        second.defaultOptions.values[GOLF_FLAG_LOOK_AHEAD] = 4;
        // The global only borrows the block. The fixture owns it, and TearDown clears the pointer
        // before the fixture frees it.
        TheLibraryBlock = block.get();
        savedVideoMemory = LibraryEntries.UseVideoMemory_;
        // The entry is a plain function pointer, so the lambda can capture nothing and records
        // into the vector at namespace scope.
        LibraryEntries.UseVideoMemory_ = [](int on) { g_videoMemoryCalls.push_back(on); };
        g_videoMemoryCalls.clear();
    }
    void TearDown() override
    {
        // The base goes first, while the block and the recording entry are still in place for
        // anything it closes down.
        SetupScreensTest::TearDown();
        LibraryEntries.UseVideoMemory_ = savedVideoMemory;
        TheLibraryBlock = nullptr;
    }
    DisplayOptionsScreen* Open()
    {
        // A test may open the screen more than once; the shell is built the first time and kept.
        if (!shellBuilt)
            Build(false);
        EnterScreen(shell.displayScreen);
        // One frame runs before the checks, so they see the controls as they stand after an update
        // as well as after entering.
        Frame();
        return static_cast<DisplayOptionsScreen*>(shell.displayScreen);
    }
    void Close()
    {
        // Switches are written to the driver's block on leaving, so tests that read them back
        // close the screen first.
        current->Leave();
        current = nullptr;
    }
    // The point is taken from the tick's own corner, 7 across and 8 down, so it follows the box if
    // the layout moves.
    void ClickBox(const CheckBox* box) { ClickAt(box->tick->x + 7, box->tick->y + 8); }
    void ClickArrow(const OptionSelector* selector, bool right)
    {
        const HotSpot* arrow = right ? selector->arrows.right : selector->arrows.left;
        ClickAt(arrow->x + 4, arrow->y + 5);
    }
    // Any state outside the normal family counts as locked, whichever one it is.
    static bool Locked(const HotSpot* control) { return !InNormalFamily(control->state); }
    static std::string Value(const char* name)
    {
        char text[300] = {};
        // One byte is held back from the size, so the zeroed buffer still ends in a null when the
        // value fills it. A value that cannot be read comes back as an empty string.
        uint32_t size = sizeof text - 1;
        if (RegistryQueryValue(TheAppWindow->installKey, name, nullptr, text, &size) != RegistryResult::OK)
            return "";
        return std::string(text, strnlen(text, size));
    }
    std::unique_ptr<LibraryBlock> block;
    decltype(LibraryEntries.UseVideoMemory_) savedVideoMemory = nullptr;
};

TEST_F(DisplayScreenTest, EnterShowsTheStoredChoices)
{
    SaveGameDisplay(1, 1);
    GolfFlags stored = block->drivers[1].defaultOptions;
    // Fogging 0 and look ahead 6 differ from this driver's defaults of 1 and 4, so the checks
    // below cannot pass on defaults.
    stored.values[GOLF_FLAG_FOGGING] = 0;
    stored.values[GOLF_FLAG_LOOK_AHEAD] = 6;
    SaveDriverOptions(1, &stored);
    DisplayOptionsScreen* s = Open();
    EXPECT_EQ(GameOptions.gameDisplayDriver, 1);
    EXPECT_EQ(GameOptions.gameDisplayMode, 1);
    EXPECT_STREQ(OptionSelectorCurrentText(s->driverSelector), "CARD DRIVER");
    // Mode 1 is the second entry of the second driver's list, 1024 x 768 at 16 bits.
    EXPECT_STREQ(OptionSelectorCurrentText(s->modeSelector), "1024,768  16");
    EXPECT_EQ(OptionSelectorGetValue(s->lookAheadSelector), 6);
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[0]), 0) << "fogging as stored";
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[1]), 1);
    EXPECT_EQ(OptionSelectorGetValue(s->depthSelector), 16);
    EXPECT_TRUE(Locked(s->fixedCameraBox)) << "the fixed camera is the default driver's";
    EXPECT_FALSE(Locked(s->driverSelector)) << "two drivers to choose from";
}

TEST_F(DisplayScreenTest, SwitchesTheDriverLacksStayUntickedLockedAndStored)
{
    GolfFlags stored = block->drivers[0].defaultOptions;
    stored.values[GOLF_FLAG_HORIZON_RIPPLE] = -1;
    // The stored value says on although the driver's entry says -1. The box must still be locked,
    // which shows that the driver's entry decides and not the stored value.
    stored.values[GOLF_FLAG_GOLFER_FILTERING] = 1;
    SaveDriverOptions(0, &stored);
    DisplayOptionsScreen* s = Open();
    struct {
        int box;
        bool locked;
    } boxes[] = {{5, true}, {6, false}, {7, true}, {11, true}, {4, false}, {0, false}};
    // Water and reflections are ticked, so only a missing switch keeps a box locked.
    for (int frame = 0; frame < 2; frame++, Frame())
        for (const auto& b : boxes) {
            // The loop runs a frame between its two passes, so the locks are checked again after
            // an update that could have released them.
            EXPECT_EQ(Locked(s->flagBoxes[b.box]), b.locked) << b.box;
            if (b.locked) {
                EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[b.box]), 0) << b.box;
            }
        }
    ClickBox(s->flagBoxes[5]);
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[5]), 0) << "a locked box does not tick";
    Close();
    const GolfFlags after = GetDriverOptions(0);
    EXPECT_EQ(after.values[GOLF_FLAG_HORIZON_RIPPLE], -1) << "kept as stored, not written 0";
    // The box was shown unticked, yet the stored 1 survives: a switch the driver lacks is not
    // written back from its box.
    EXPECT_EQ(after.values[GOLF_FLAG_GOLFER_FILTERING], 1);
    EXPECT_EQ(after.values[GOLF_FLAG_FOGGING], 1);
}

TEST_F(DisplayScreenTest, WaterAndReflectionsLockTheSwitchesBeneathThem)
{
    // The second driver offers every switch, so any lock seen here comes from the dependencies
    // between boxes.
    SaveGameDisplay(1, 0);
    DisplayOptionsScreen* s = Open();
    for (int box : {5, 6, 7})
        ASSERT_FALSE(Locked(s->flagBoxes[box]));
    // Box 6 goes off first and takes only box 7 with it; box 5 hangs on box 4 alone. Ticking 6
    // again frees 7, and unticking 4 then locks all three.
    ClickBox(s->flagBoxes[6]);
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[6]), 0);
    EXPECT_TRUE(Locked(s->flagBoxes[7]));
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[7]), 0);
    EXPECT_FALSE(Locked(s->flagBoxes[5]));
    ClickBox(s->flagBoxes[6]);
    EXPECT_FALSE(Locked(s->flagBoxes[7]));
    ClickBox(s->flagBoxes[4]);
    for (int box : {5, 6, 7}) {
        EXPECT_TRUE(Locked(s->flagBoxes[box])) << box;
        EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[box]), 0) << box;
    }
    Close();
    // A box cleared by a dependency is stored as 0, unlike a switch the driver lacks, which keeps
    // its stored value.
    EXPECT_EQ(GetDriverOptions(1).values[GOLF_FLAG_TREE_REFLECTIONS], 0);
}

TEST_F(DisplayScreenTest, ADriverChangeSavesThePreviousDriversSwitches)
{
    DisplayOptionsScreen* s = Open();
    ASSERT_EQ(GameOptions.gameDisplayDriver, 0);
    ClickBox(s->flagBoxes[0]);
    ASSERT_EQ(CheckBoxIsChecked(s->flagBoxes[0]), 0);
    ClickArrow(s->driverSelector, true);
    ASSERT_EQ(GameOptions.gameDisplayDriver, 1);
    // Read while the screen is still open, so the write must have come from the driver change and
    // not from leaving.
    EXPECT_EQ(GetDriverOptions(0).values[GOLF_FLAG_FOGGING], 0) << "saved at the change";
    EXPECT_EQ(s->modeSelector->count, 2) << "the new driver's modes";
    // The first driver's fogging was just turned off, so a tick here can only be the second
    // driver's value.
    EXPECT_EQ(CheckBoxIsChecked(s->flagBoxes[0]), 1) << "the new driver's switches";
    EXPECT_FALSE(Locked(s->flagBoxes[11]));
    EXPECT_TRUE(Locked(s->fixedCameraBox));
    ClickArrow(s->driverSelector, true);
    ClickBox(s->flagBoxes[0]);
    EXPECT_TRUE(SaveTestFrame("fe-display-drivers", screen->Colours(), 640, 480));
}

// With one driver the driver panel is greyed, and so is every switch the driver lacks:
// their texts are drawn in the focused font, apart from the active controls' texts.
TEST_F(DisplayScreenTest, OneDriverGreysTheDriverPanelAndTheSwitchesItLacks)
{
    block->driverCount = 1;
    DisplayOptionsScreen* s = Open();
    // The pointer is parked in the corner and a frame drawn, so that it rests on none of the texts
    // compared below.
    MoveTo(5, 5);
    Frame();
    // The brightest colour of a text's area: the colour its font draws in.
    const std::vector<uint32_t> shown = screen->Colours();
    auto brightest = [&shown](int x, int y, int width, int height) {
        uint32_t best = 0;
        // Starting below zero lets the first pixel win even when it is black; on a tie the earlier
        // pixel stays.
        int bestSum = -1;
        for (int py = y; py < y + height; py++)
            for (int px = x; px < x + width; px++) {
                // The frame is one row after another, 640 wide: the pixel at 6, 4 is entry 4 * 640
                // + 6 = 2566.
                const uint32_t c = shown[static_cast<size_t>(py) * 640 + px];
                const int sum = static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF));
                if (sum > bestSum) {
                    best = c;
                    bestSum = sum;
                }
            }
        return best;
    };
    const OptionSelector* driver = s->driverSelector;
    const OptionSelector* mode = s->modeSelector;
    // The mode panel stays active and gives the colour to compare with, so both states must hold
    // before the pixels mean anything.
    ASSERT_TRUE(Locked(driver));
    ASSERT_FALSE(Locked(mode));
    const uint32_t greyLabel = brightest(driver->x + 6, driver->y + 4, 100, 14);
    EXPECT_NE(greyLabel, brightest(mode->x + 6, mode->y + 4, 100, 14)) << "the driver's label";
    EXPECT_NE(brightest(driver->x + 100, driver->y + 26, 150, 14), brightest(mode->x + 30, mode->y + 26, 120, 14))
        << "the driver's name";
    const CheckBox* offered = s->flagBoxes[1];
    const CheckBox* lacking = s->flagBoxes[5];
    ASSERT_FALSE(Locked(offered));
    ASSERT_TRUE(Locked(lacking));
    // Starting 28 across leaves the tick out of the area, so its pixels cannot be taken for the
    // caption's.
    const uint32_t greyCaption = brightest(lacking->x + 28, lacking->y + 3, 120, 14);
    EXPECT_NE(greyCaption, brightest(offered->x + 28, offered->y + 3, 120, 14)) << "the horizon ripple's caption";
    EXPECT_EQ(greyCaption, greyLabel) << "one grey for every inactive text";
    EXPECT_TRUE(SaveTestFrame("fe-display", shown, 640, 480));
    Close();
}

TEST_F(DisplayScreenTest, TheDepthIsStoredOnlyWhereTheStartDriverHasIt)
{
    DisplayOptionsScreen* s = Open();
    ASSERT_EQ(OptionSelectorGetValue(s->depthSelector), 16);
    // Taken before the click, so the comparison holds whatever the start value was, even an absent
    // one.
    const std::string before = Value("DDResStart");
    ClickArrow(s->depthSelector, true);
    ASSERT_EQ(OptionSelectorGetValue(s->depthSelector), 8);
    EXPECT_EQ(Value("DDResStart"), before) << "no 640 x 480 at 8 bits: nothing stored";
    // The selector has come round from 8 to 16, a depth the start driver has at 640 x 480, and
    // this time the value is written.
    ClickArrow(s->depthSelector, true);
    EXPECT_EQ(Value("DDResStart"), "640x480x16");
}

TEST_F(DisplayScreenTest, TheVideoMemoryBoxReachesTheLibraryAndTheDefaultDriversBlock)
{
    SaveGameDisplay(1, 0);
    DisplayOptionsScreen* s = Open();
    // The chosen driver's own block says 1, yet the box is clear, as in the default driver's
    // block.
    ASSERT_EQ(CheckBoxIsChecked(s->videoMemoryBox), 0);
    ClickBox(s->videoMemoryBox);
    EXPECT_EQ(g_videoMemoryCalls, std::vector<int>{1});
    EXPECT_EQ(GetDriverOptions(0).values[GOLF_FLAG_VIDEO_MEMORY], 1);
    // Begins at 9, a value the box cannot store, so the 1 below must have been read. The value is
    // a single byte.
    uint8_t accel = 9;
    uint32_t size = 1;
    RegistryType type{};
    ASSERT_EQ(RegistryQueryValue(TheAppWindow->installKey, "DDHWAccn", &type, &accel, &size), RegistryResult::OK);
    EXPECT_EQ(accel, 1);
    Close();
    EXPECT_EQ(GetDriverOptions(1).values[GOLF_FLAG_VIDEO_MEMORY], 1) << "the card driver's own block is apart";
}

TEST_F(DisplayScreenTest, TheFixedCameraAndTheOptimisePrompt)
{
    // Both start at 0, so a 1 found later was set by the screen.
    GameOptions.optimisePrompt = 0;
    GameOptions.softwareFixedCamera = 0;
    DisplayOptionsScreen* s = Open();
    EXPECT_FALSE(Locked(s->fixedCameraBox));
    ClickBox(s->fixedCameraBox);
    EXPECT_EQ(GameOptions.softwareFixedCamera, 1);
    Close();
    EXPECT_EQ(GameOptions.optimisePrompt, 0) << "nothing changed the driver or mode";

    // The same shell is entered a second time. Moving from mode 0 to mode 1 is a change, so
    // leaving now raises the prompt flag that the first visit left at 0.
    s = Open();
    ClickArrow(s->modeSelector, true);
    EXPECT_EQ(GameOptions.gameDisplayMode, 1);
    Close();
    EXPECT_EQ(GameOptions.optimisePrompt, 1);
    EXPECT_EQ(Value("DDResGame"), "800x600x16");
    EXPECT_EQ(GameOptions.softwareFixedCamera, 1);
}

TEST(DisplayDrivers, AnIndexOutsideTheTableIsTheFirstDriver)
{
    LibraryBlock block{};
    block.driverCount = 2;
    TheLibraryBlock = &block;
    // With two drivers 0 and 1 are valid: -1 lies below, 2 is the first index past the end and 19
    // is far beyond it.
    for (int driver : {-1, 2, 19})
        EXPECT_EQ(DisplayDriverOrFirst(driver), &block.drivers[0]) << driver;
    EXPECT_EQ(DisplayDriverOrFirst(1), &block.drivers[1]);
    // The block is a local, so the global must let go of it before the test returns. Without a
    // block there is no first driver to fall back on, and the result is null.
    TheLibraryBlock = nullptr;
    EXPECT_EQ(DisplayDriverOrFirst(0), nullptr);
}

}  // namespace
