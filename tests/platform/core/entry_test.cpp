/*
 * Runs the program's entry point, WinMain, and its start-up and shutdown with a temporary install,
 * a set amount of free memory and steps that can be made to fail. Recorders replace the modes, so
 * a test reads from g_ran which mode the command line chose, if any. Refusals are judged by the
 * message boxes the install collected, since WinMain returns 0 for them too. Most paths end by
 * checking that no record, window or lock remains, because the next start in the same process
 * depends on it.
 */
#include "host/system/clock.h"
#include "host/system/instance_lock.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/core/entry.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "tests/fixtures/display_install.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/sprite_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// What the recorders noted since the last clear, in order. It is global because the recorders
// capture nothing.
std::vector<std::string> g_ran;
// Set by NoteStarted from inside a mode, the one moment when the platform is expected to be up; by
// the time WinMain returns it has been taken down again.
bool g_platformUpInMode = false;

void NoteStarted()
{
    g_platformUpInMode = TheAppWindow && TheDisplay && TheInput;
}

// Recorders for every mode WinMain can run.
void SetRecorders()
{
    // Each recorder notes the switch that selects its mode, so the lists expected below read like
    // command lines. Only runGame also notes whether the platform is up.
    EntryModes& modes = EntryModesForTest();
    modes.windowTest = [](int, int, const char*, int) { g_ran.push_back("-window"); };
    modes.driverCycleTest = [](int, int, const char*, int) { g_ran.push_back("-gs_modes"); };
    modes.cdLockTest = [] { g_ran.push_back("-cdlock"); };
    modes.displayModeTest = [] { g_ran.push_back("-modes"); };
    modes.plugScreen = [](FrontEndShell*, int) { g_ran.push_back("-plug"); };
    modes.golferViewer = [] { g_ran.push_back("-golfer"); };
    modes.randomRectTest = [] { g_ran.push_back("-random"); };
    modes.networkTest = [] { g_ran.push_back("-network"); };
    modes.speechTest = [] { g_ran.push_back("-comm"); };
    modes.spriteTest = [] { g_ran.push_back("-textures"); };
    modes.fontTest = [] { g_ran.push_back("-text"); };
    modes.inputTest = [] { g_ran.push_back("-input"); };
    modes.runGame = [](const char*) {
        NoteStarted();
        g_ran.push_back("game");
    };
}

// Nothing of the platform is left: no record, window, key, root or lock.
void ExpectNothingLeft()
{
    EXPECT_EQ(TheAppWindow, nullptr);
    EXPECT_EQ(TheDisplay, nullptr);
    EXPECT_EQ(TheInput, nullptr);
    EXPECT_EQ(CdPath, nullptr);
    EXPECT_EQ(HdPath, nullptr);
    EXPECT_EQ(CdDriveHandle, 0);
    EXPECT_EQ(HostWindowExists(), 0);
    HostInstanceLock lock;
    // Being able to take the lock is the proof that nobody holds it. It is given back at once, or
    // the next start would count as a second copy.
    EXPECT_EQ(HostAcquireInstanceLock(&lock), 1) << "the instance lock is still held";
    HostReleaseInstanceLock(&lock);
}

// Gives each test a complete install, enough memory and fresh recorders, so a start succeeds
// unless the test breaks something. TearDown undoes the settings that live outside the fixture.
class EntryTest : public ::testing::Test {
protected:
    TestInstall install{"entry"};

    void SetUp() override
    {
        SetVirtualClockForTest(1);
        install.WriteInstallKey();
        InstallDisplayLibrary(install.hdRoot);
        std::string error;
        ASSERT_TRUE(WriteMousePointerSet(install.hdRoot, &error)) << error;
        // 64 MB, well over the 16 MB that a start asks for.
        SetFreeMemoryForTest(64ull << 20);
        ResetEntryForTest();
        SetRecorders();
        g_ran.clear();
        g_platformUpInMode = false;
    }
    void TearDown() override
    {
        ResetEntryForTest();
        ResetFreeMemoryForTest();
        SetMainWindowCreateFailsForTest(0);
        ResetWindowForTest();
        ResetClockForTest();
    }
};

// A fixed priority picks one mode, whatever the order on the line: "-window -gs_modes" runs
// "-gs_modes", "-input -cdlock" runs "-cdlock", and "-version" keeps all the others from running.
// Text that names no mode starts the game.
TEST_F(EntryTest, CommandLineDecidesWhatRuns)
{
    struct Case {
        const char* commandLine;
        std::vector<std::string> ran;
    } const cases[] = {
        {"", {"game"}},
        {"-version -gs_modes -window -cdlock", {}},
        {"-gs_modes", {"-gs_modes"}},
        {"-gs_modes -modes", {"-gs_modes"}},  // "-gs_modes" holds "-modes" too
        {"-window -gs_modes", {"-gs_modes"}},
        {"-window", {"-window"}},
        {"-modes", {"-modes"}},
        {"-textures", {"-textures"}},  // tested before "-text", which it contains
        {"-text", {"-text"}},
        {"-input -cdlock", {"-cdlock"}},
        {"-plug", {"-plug"}},
        {"-golfer", {"-golfer"}},
        {"-random", {"-random"}},
        {"-network", {"-network"}},
        {"-comm", {"-comm"}},
        {"-input", {"-input"}},
        {"x-nosoundy -nointro", {"game"}},
        {"-VERSION", {"game"}},  // case matters
    };
    for (const Case& c : cases) {
        g_ran.clear();
        EXPECT_EQ(WinMain(0, 0, c.commandLine, 0), 0) << c.commandLine;
        EXPECT_EQ(g_ran, c.ran) << c.commandLine;
        // Every case is a whole start and end in one process, so something left by one case would
        // upset the next.
        ExpectNothingLeft();
    }
}

TEST_F(EntryTest, VersionShowsOnlyTheVersionBox)
{
    // One byte free would bring up the memory box; that only the version box appears shows the
    // version switch is handled before the memory check.
    SetFreeMemoryForTest(1);  // no memory test either
    EXPECT_EQ(WinMain(0, 0, "-nosound -version -textures", 0), 0);
    EXPECT_TRUE(g_ran.empty());
    // Exactly one message also shows that neither "-nosound" nor "-textures" led to anything
    // further.
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf 2");
    // The build's time, then its date, as the compiler stamps them.
    const std::regex version("Quarvel Golf 2\nVersion: F1\\.5\nCompiled: \\d\\d:\\d\\d:\\d\\d [A-Z][a-z]{2} [ \\d]\\d \\d{4}\n");
    EXPECT_TRUE(std::regex_match(messages[0].text, version)) << messages[0].text;
}

TEST_F(EntryTest, GluedNoSoundSkipsTheSoundSystem)
{
    // The sound step is set to fail, so the game can only be reached if that step is skipped. The
    // switch is found in the middle of other text.
    SetStartupFailureForTest(StartupStep::SOUND);
    EXPECT_EQ(WinMain(0, 0, "abc-nosounddef", 0), 0);
    EXPECT_EQ(g_ran, std::vector<std::string>{"game"});
    EXPECT_TRUE(g_platformUpInMode);
    EXPECT_TRUE(install.Messages().empty());
}

TEST_F(EntryTest, ExactlySixteenMegabytesStartsOneByteLessRefuses)
{
    // 16777216 is 16 times 1048576 and just enough. One byte less divides down to 15, which is the
    // figure the box shows.
    SetFreeMemoryForTest(16777216);
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_EQ(g_ran, std::vector<std::string>{"game"});
    EXPECT_TRUE(install.Messages().empty());

    g_ran.clear();
    SetFreeMemoryForTest(16777215);
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_TRUE(g_ran.empty());
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf: Memory Resourses");
    EXPECT_EQ(messages[0].text,
              "This application needs at least 16Mb of free memory.\nThere is only 15Mb of free memory.\n"
              "Please free up some memory by closing down all other applications.");
    ExpectNothingLeft();
}

TEST_F(EntryTest, MoreMemoryThanASignedCountHoldsStarts)
{
    // 2 to the 40th does not fit a 32-bit count. It must not wrap to a small or negative amount
    // and be refused.
    SetFreeMemoryForTest(1ull << 40);
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_EQ(g_ran, std::vector<std::string>{"game"});
}

TEST_F(EntryTest, TheModesAfterStartUpRunWithThePlatformUp)
{
    // Replaces the plain recorder, which does not look at the platform, with one that does.
    EntryModesForTest().fontTest = [] {
        NoteStarted();
        g_ran.push_back("-text");
    };
    EXPECT_EQ(WinMain(0, 0, "-text", 0), 0);
    EXPECT_TRUE(g_platformUpInMode);
    ExpectNothingLeft();
}

// Makes one start-up step fail at a time. Whatever came up before that step must be taken down
// again, and no mode may run.
TEST_F(EntryTest, EachFailingStepShowsItsBoxAndLeavesNothing)
{
    struct Case {
        StartupStep step;
        const char* text;
    } const cases[] = {
        {StartupStep::MEMORY, "Memory Init. Error"},     {StartupStep::SOUND, "Sound Init. Error"},
        {StartupStep::GRAPHICS, "Graphics Init. Error"}, {StartupStep::INPUT, "Keyboard Init. Error"},
        {StartupStep::NETWORK, "Network Init. Error"},
    };
    size_t shown = 0;
    for (const Case& c : cases) {
        SetStartupFailureForTest(c.step);
        g_ran.clear();
        EXPECT_EQ(WinMain(0, 0, "", 0), 0) << c.text;
        EXPECT_TRUE(g_ran.empty()) << c.text;
        const auto messages = install.Messages();
        // The messages pile up over the cases, so each start must add exactly one, and the last is
        // the one to compare.
        ASSERT_EQ(messages.size(), shown + 1) << c.text;
        EXPECT_EQ(messages.back().caption, "Quarvel Golf Error");
        EXPECT_EQ(messages.back().text, c.text);
        shown = messages.size();
        ExpectNothingLeft();
    }
}

TEST_F(EntryTest, WindowThatCannotBeMadeLeavesNothing)
{
    SetMainWindowCreateFailsForTest(1);
    // InitSystem is called directly, so its failing result 1 can be seen and the cleaning up is
    // its own; ShutdownSystem is not called here.
    EXPECT_EQ(InitSystem(0, 0, "", 0), 1);
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf Error");
    ExpectNothingLeft();
}

TEST_F(EntryTest, NoInstallKeyShowsItsBoxAndLeavesNothing)
{
    // A second install without the install key takes the place of the fixture's, and the box is
    // collected there.
    TestInstall empty{"entry-empty"};
    EXPECT_EQ(InitSystem(0, 0, "", 0), 1);
    const auto messages = empty.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf 2 (Version F1.5)");
    EXPECT_EQ(messages[0].text,
              "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
    ExpectNothingLeft();
}

TEST_F(EntryTest, SecondCopyEndsSilently)
{
    HostInstanceLock other;
    // Holding the lock here plays the part of a copy already running.
    ASSERT_EQ(HostAcquireInstanceLock(&other), 1);
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_TRUE(g_ran.empty());
    EXPECT_TRUE(install.Messages().empty());
    // Checked one by one, because ExpectNothingLeft would try to take the lock that this test
    // still holds.
    EXPECT_EQ(TheAppWindow, nullptr);
    EXPECT_EQ(HostWindowExists(), 0);
    HostReleaseInstanceLock(&other);
    // The lock gone, the next start runs.
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_EQ(g_ran, std::vector<std::string>{"game"});
}

// A lock file that cannot be opened is no second copy: the player is told, not left
// with a game that silently never starts.
TEST_F(EntryTest, ALockThatCannotBeTakenIsReported)
{
    // A directory under the lock file's name makes opening that file fail, which is different from
    // finding it locked.
    std::filesystem::create_directory(install.registryFile + ".instance");
    EXPECT_EQ(WinMain(0, 0, "", 0), 0);
    EXPECT_TRUE(g_ran.empty());
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf Error");
    // Only the beginning is compared; the reason that follows the path comes from the system.
    EXPECT_EQ(messages[0].text.rfind("Cannot create the main window: " + install.registryFile + ".instance: ", 0), 0u)
        << messages[0].text;
    // The directory still blocks the lock here, so ExpectNothingLeft could not take it.
    EXPECT_EQ(TheAppWindow, nullptr);
    EXPECT_EQ(HostWindowExists(), 0);
    std::filesystem::remove(install.registryFile + ".instance");
}

TEST_F(EntryTest, StartUpBringsEveryPartUpAndShutdownTakesItDown)
{
    // Called without WinMain so the parts can be looked at between start-up and shutdown.
    ASSERT_EQ(InitSystem(0, 0, "", 0), 0);
    EXPECT_NE(TheAppWindow, nullptr);
    EXPECT_EQ(TheAppWindow->requestFlags, 0u);
    EXPECT_NE(TheDisplay, nullptr);
    EXPECT_NE(TheInput, nullptr);
    EXPECT_STREQ(HdPath, install.hdRoot.c_str());
    EXPECT_EQ(HostWindowExists(), 1);
    EXPECT_EQ(HostWindowIsVisible(), 1);  // the start display shows it
    ShutdownSystem();
    ExpectNothingLeft();
    // Again, on nothing.
    ShutdownSystem();
    ExpectNothingLeft();
}

} // namespace
