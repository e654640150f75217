/*
 * Checks how a driver, its mode and its options are chosen from the registry and the driver table,
 * and how those choices are written back. Most tests load no library: they hang a hand-made block
 * and a window record with an open install key on TheLibraryBlock and TheAppWindow, where the code
 * under test looks for them. A stored value is tried first, and one that is missing or doesn't fit
 * falls back on the driver table. The last tests load a real library and set the display with Ctrl
 * held down.
 */
#include "tests/platform/display/display_fixture.h"

#include "host/system/registry.h"
#include "host/window/virtual_keys.h"
#include "platform/display/display_modes.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/processor.h"
#include "tests/fixtures/install_registry.h"

#include <cstring>
#include <vector>

namespace display_test {
namespace {

// The parts of a mode that the tests vary; MakeDriver sets the other two to 0.
struct ModeShape {
    uint32_t width, height, bits, windowed;
};

// Modes keep the order of the list, so a position in it is the mode index that the tests expect
// back.
DriverEntry MakeDriver(const char* name, int type, const std::vector<ModeShape>& modes)
{
    DriverEntry driver{};
    std::snprintf(driver.name, sizeof driver.name, "%s", name);
    driver.type = type;
    for (const ModeShape& m : modes)
        driver.modes[driver.modeCount++] = {m.width, m.height, m.bits, 0, 0, m.windowed};
    // Each default is 100 plus its index, so a value read back shows where it came from: 105 is
    // the default of option 5.
    for (int i = 0; i < GOLF_FLAG_COUNT; ++i)
        driver.defaultOptions.values[i] = 100 + i;
    driver.colourDepth = 16;
    return driver;
}

// A block of hand-made drivers, a registry of its own and the install key open in a
// window record, as the display-mode choices read them.
class DisplayModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key must exist in the test's registry before it can be opened.
        install.WriteInstallKey();
        ASSERT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY, &window.installKey), RegistryResult::OK);
        TheAppWindow = &window;
        // The two drivers list their depths in opposite order: 16 bits is mode 1 here and mode 0
        // in the next driver. A result therefore shows which driver's list was searched.
        block.drivers[0] = MakeDriver("Game Driver", 100, {{640, 480, 8, 1}, {640, 480, 16, 1}});
        block.drivers[1] = MakeDriver("Start Driver", DRIVER_TYPE_DEFAULT, {{640, 480, 16, 1}, {640, 480, 8, 0}});
        block.driverCount = 2;
        TheLibraryBlock = &block;
    }
    void TearDown() override
    {
        // Both globals point into this fixture, which is destroyed after the test, so they are
        // cleared here.
        TheLibraryBlock = nullptr;
        TheAppWindow = nullptr;
        RegistryCloseKey(&window.installKey);
        SetProcessorClockForTest(nullptr);
    }

    // Values that count up from base, so a stored block can be told from the defaults, which start
    // at 100.
    GolfFlags Flags(int base) const
    {
        GolfFlags flags{};
        for (int i = 0; i < GOLF_FLAG_COUNT; ++i)
            flags.values[i] = base + i;
        return flags;
    }

    TestInstall install{"display-modes"};
    AppWindow window{};
    LibraryBlock block{};
};

// The stored text must name a mode the driver has. An unknown mode and unreadable text both count
// as nothing stored, and a driver without modes gives -1.
TEST_F(DisplayModesTest, GameModeFallsBackToSixteenBitsFirst)
{
    EXPECT_EQ(GetGameMode(0), 1);  // 640x480x16 before 640x480x8
    install.WriteString("DDResGame", "640x480x8");
    EXPECT_EQ(GetGameMode(0), 0);
    install.WriteString("DDResGame", "1024x768x16");  // not a mode of the driver
    EXPECT_EQ(GetGameMode(0), 1);
    install.WriteString("DDResGame", "garbage");
    EXPECT_EQ(GetGameMode(0), 1);
    block.drivers[0].modeCount = 0;
    EXPECT_EQ(GetGameMode(0), -1);
}

uint32_t g_slowTicks = 0;
// Each read moves the time on by 50, so 500 ms pass in ten reads, however fast the test machine
// is.
uint32_t SlowClock()
{
    return g_slowTicks += 50;  // few reads fit into 500 ms: a slow machine
}

TEST_F(DisplayModesTest, StartModeOnSlowMachinesIsEightBits)
{
    EXPECT_EQ(GetStartMode(0), 1);
    SetProcessorClockForTest(SlowClock);
    // Driver 0 has 8 bits at index 0 and 16 bits at index 1, so the slow clock turns the answer
    // from 1 to 0.
    EXPECT_EQ(GetStartMode(0), 0);
    install.WriteString("DDResStart", "640x480x16");
    EXPECT_EQ(GetStartMode(0), 1);  // a stored mode wins
}

TEST_F(DisplayModesTest, DriversByTheirStoredNames)
{
    EXPECT_EQ(GetGameDriver(), 0);
    EXPECT_EQ(GetStartDriver(), 1);  // the default driver
    install.WriteString("DDDriverGame", "Start Driver");
    // Falls back to the default driver, 1. Had case been ignored, the answer would be 0, as it is
    // for the exact name below.
    install.WriteString("DDDriverStart", "game driver");  // names are compared with their case
    EXPECT_EQ(GetGameDriver(), 1);
    EXPECT_EQ(GetStartDriver(), 1);
    install.WriteString("DDDriverStart", "Game Driver");
    EXPECT_EQ(GetStartDriver(), 0);
    // The answer 1 can only be driver 0's list, since driver 1 has this mode at index 0.
    EXPECT_EQ(FindMode(7, 640, 480, 16), 1);  // a driver beyond the table counts as driver 0
}

TEST_F(DisplayModesTest, StoredOptionsOfExactlySeventySixBytes)
{
    GolfFlags options{};
    // With nothing stored the call returns 0 but still fills in the driver's defaults.
    EXPECT_EQ(LoadDriverOptions(window.installKey, 0, &options), 0);
    EXPECT_EQ(options.values[5], 105);

    // Option 3 is 7 + 3 = 10 when the stored block is read, and 103 when the defaults are used.
    const GolfFlags stored = Flags(7);
    struct Case {
        uint32_t size;
        RegistryType type;
        int read;
    };
    const Case cases[] = {{76, RegistryType::BINARY, 1},
                          {75, RegistryType::BINARY, 0},
                          {77, RegistryType::BINARY, 0},
                          {76, RegistryType::STRING, 0}};
    // Longer than the block, so that the 77-byte case still copies from inside the buffer.
    std::vector<uint8_t> bytes(80, 0);
    std::memcpy(bytes.data(), &stored, sizeof stored);
    for (const Case& c : cases) {
        install.WriteValue("DDOptions: Game Driver", c.type, bytes.data(), c.size);
        EXPECT_EQ(LoadDriverOptions(window.installKey, 0, &options), c.read) << c.size;
        EXPECT_EQ(options.values[3], c.read ? 10 : 103) << c.size;
    }
}

TEST_F(DisplayModesTest, VideoMemoryByteOnlyForTheDefaultDriver)
{
    const uint8_t on = 1;
    install.WriteValue("DDHWAccn", RegistryType::BINARY, &on, 1);
    const GolfFlags stored = Flags(0);
    install.WriteValue("DDOptions: Game Driver", RegistryType::BINARY, &stored, sizeof stored);
    install.WriteValue("DDOptions: Start Driver", RegistryType::BINARY, &stored, sizeof stored);
    GolfFlags options{};
    ASSERT_EQ(LoadDriverOptions(window.installKey, 0, &options), 1);
    // The stored block counts from 0, so 18 is the option's own index: the last of 19 four-byte
    // values, which make up the 76 bytes. Driver 0 isn't of the default type and keeps it.
    EXPECT_EQ(options.values[GOLF_FLAG_VIDEO_MEMORY], 18);
    ASSERT_EQ(LoadDriverOptions(window.installKey, 1, &options), 1);
    // For the default driver the separate byte, 1, replaces the 18 from the stored block.
    EXPECT_EQ(options.values[GOLF_FLAG_VIDEO_MEMORY], 1);

    // With defaults only (the stored block of another size) the byte is not read either.
    install.WriteValue("DDOptions: Start Driver", RegistryType::BINARY, &stored, 75);
    ASSERT_EQ(LoadDriverOptions(window.installKey, 1, &options), 0);
    EXPECT_EQ(options.values[GOLF_FLAG_VIDEO_MEMORY], 118);
}

TEST_F(DisplayModesTest, WritingOptionsAndChoices)
{
    GolfFlags options = Flags(40);
    // Wider than a byte on purpose: only the low byte of 0x101, which is 1, reaches DDHWAccn.
    options.values[GOLF_FLAG_VIDEO_MEMORY] = 0x101;
    SaveDriverOptions(0, &options);
    uint32_t size = 0;
    // Driver 0 isn't the default one, so saving its options leaves the byte unwritten.
    EXPECT_EQ(RegistryQueryValue(window.installKey, "DDHWAccn", nullptr, nullptr, &size), RegistryResult::NOT_FOUND);
    SaveDriverOptions(1, &options);
    uint8_t accel = 0;
    size = 1;
    ASSERT_EQ(RegistryQueryValue(window.installKey, "DDHWAccn", nullptr, &accel, &size), RegistryResult::OK);
    EXPECT_EQ(accel, 1);
    SaveDriverOptions(1, nullptr);  // nothing
    EXPECT_EQ(GetDriverOptions(0).values[4], 44);

    // The arguments are the driver, then the mode. Mode 1 is 16 bits for driver 0 but 8 bits for
    // driver 1, as the two texts below show.
    SaveGameDisplay(0, 1);
    SaveStartDisplay(1, 1);
    char text[32] = {};
    size = sizeof text;
    ASSERT_EQ(RegistryQueryValue(window.installKey, "DDResGame", nullptr, text, &size), RegistryResult::OK);
    EXPECT_STREQ(text, "640x480x16");
    EXPECT_EQ(size, 11u);  // with its terminator
    // The query put the length it found, 11, into size, so the full room is set again before the
    // next one.
    size = sizeof text;
    ASSERT_EQ(RegistryQueryValue(window.installKey, "DDResStart", nullptr, text, &size), RegistryResult::OK);
    EXPECT_STREQ(text, "640x480x8");
    EXPECT_EQ(GetGameDriver(), 0);
    EXPECT_EQ(GetStartDriver(), 1);
    EXPECT_EQ(GetStartMode(1), 1);
}

TEST_F(DisplayModesTest, GraphicsFolderOfTheDisplaysDriver)
{
    TheLibraryBlock = nullptr;
    EXPECT_EQ(GetDriverGfxDir(), nullptr);
    TheLibraryBlock = &block;
    Display record{};
    record.driverIndex = 0xFF;  // as created, or after a refused mode
    TheDisplay = &record;
    EXPECT_STREQ(GetDriverGfxDir(), "gfx2.16\\");
    record.driverIndex = 0;
    block.drivers[0].colourDepth = 8;
    // Only a depth of 8 leads to the 8-bit folder here; 15 shares the one for 16.
    EXPECT_STREQ(GetDriverGfxDir(), "gfx2.8\\");
    block.drivers[0].colourDepth = 15;
    EXPECT_STREQ(GetDriverGfxDir(), "gfx2.16\\");

    // A mode list without a usable mode fails the change and leaves the record alone.
    record.width = 123;
    // The driver has modes 0 and 1, so -1 and 2 lie just outside, and 9 is no driver. A return of
    // 1 means failure, and the width of 123 would show a record touched too early.
    EXPECT_EQ(ChangeDisplayMode(0, -1, 0, 1), 1);
    EXPECT_EQ(ChangeDisplayMode(0, 2, 0, 1), 1);
    EXPECT_EQ(ChangeDisplayMode(9, 0, 0, 1), 1);
    EXPECT_EQ(record.width, 123);
    // The record is local to this test, so the global must not keep pointing at it.
    TheDisplay = nullptr;
}

TEST_F(DisplayModesTest, CountsBeyondTheirArraysAreHeldInside)
{
    block.driverCount = 1000;
    block.drivers[0].modeCount = 1000;
    // The entries after the hand-made ones are zeroed, so a search through them matches nothing
    // and ends at -1.
    EXPECT_EQ(FindMode(0, 1, 2, 3), -1);
    EXPECT_EQ(FindMode(0, 640, 480, 16), 1);
    EXPECT_EQ(FindDefaultDriver(), 1);
    EXPECT_EQ(GetGameMode(0), 1);
    install.WriteString("DDDriverGame", "nobody");
    EXPECT_EQ(GetGameDriver(), 0);
    // A negative count acts as an empty table: no mode is found, and the default driver falls back
    // to 0.
    block.driverCount = -5;
    EXPECT_EQ(FindMode(0, 640, 480, 16), -1);
    EXPECT_EQ(FindDefaultDriver(), 0);
}

TEST(DisplayTextures, TableLookups)
{
    EXPECT_EQ(FindTextureId("InGame\\InGmMe00", InGameTextureTable)->id, 0);
    EXPECT_EQ(FindTextureId("InGame\\InGmTe00", InGameTextureTable)->id, 1);
    EXPECT_EQ(FindTextureId("ingame\\ingmte00", InGameTextureTable), nullptr);  // exact names only
    EXPECT_EQ(FindTextureId(nullptr, InGameTextureTable), nullptr);
    // Two sheets, then an entry with a null name, which is what ends a walk through the table.
    EXPECT_EQ(InGameTextureTable[2].name, nullptr);
}

// The real library, with the Ctrl key as the player holds it while the display is set.
class CtrlWindowTest : public DisplayTest {
protected:
    void SetUp() override
    {
        // Comes first, since it opens the window and sets up the folder that the following lines
        // use.
        DisplayTest::SetUp();
        WriteModels();
        CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
        ASSERT_NE(LoadDisplayLibraries(1), nullptr);
        HostEvent ctrl{};
        ctrl.kind = HostEventKind::KEY_DOWN;
        ctrl.key = HOST_KEY_CONTROL;
        // No key-up follows, so Ctrl still counts as held when the test sets the display.
        HostPushEventForTest(ctrl);
    }
};

TEST_F(CtrlWindowTest, CtrlAsksForAWindow)
{
    ASSERT_EQ(SetStartDisplay(), 0);
    EXPECT_TRUE(TheDisplay->flags & Windowed);
    EXPECT_FALSE(TheDisplay->flags & FullScreen);
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::WINDOWED);
    int width = 0;
    int height = 0;
    // The client area, without the window's frame, has to match the mode's size.
    HostGetClientSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(CtrlWindowTest, AModeThatCannotRunInAWindowStaysFullScreen)
{
    // A reference into the live block: the marks must be cleared before SetStartDisplay, which
    // reads them while choosing between window and full screen.
    DriverEntry& driver = TheLibraryBlock->drivers[0];
    for (int i = 0; i < driver.modeCount; ++i)
        driver.modes[i].windowedCapable = 0;
    ASSERT_EQ(SetStartDisplay(), 0);
    EXPECT_FALSE(TheDisplay->flags & Windowed);
    EXPECT_TRUE(TheDisplay->flags & FullScreen);
    EXPECT_TRUE(TheDisplay->flags & NoFrame);
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::FULL_SCREEN_DESKTOP);
}

}  // namespace
}  // namespace display_test
