// The test modes run in the test process: the golfer viewer on the library's golfer
// entries, the display switching and the CD door on seams, and the two modes that run
// before start-up on the null host with an input script.
#include "host/system/cd_door.h"
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/display_library.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "platform/test_modes/test_modes.h"
#include "platform/test_modes/test_modes_golfer.h"
#include "scene/golfers/golfers.h"
#include "tests/fixtures/display_install.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/graphics_install.h"
#include "tests/fixtures/install_registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// SetUp only starts the viewer; the opening group is loaded by the first Frame, so a test runs one
// frame before it reads the group, its highest animation or its frame count.
class GolferViewerTest : public ::testing::Test {
protected:
    GolferLibrary library;
    GolferViewer viewer;

    void SetUp() override { StartGolferViewer(&viewer, 0); }
    // Some tests put their own functions into LibraryEntries. The table is shared by the whole
    // process, so it is reset here or the next test would call them.
    void TearDown() override { ResetLibraryEntries(); }

    // One frame with these keys pressed; 0 when the viewer ends.
    int Frame(std::initializer_list<int> keys = {})
    {
        // The input starts zeroed for each call, so a key lasts one frame only and two calls with
        // the same key are two separate presses.
        InputState input{};
        for (int key : keys)
            input.keys[key].state = KEY_PRESSED | KEY_HELD;
        return UpdateGolferViewer(&viewer, input);
    }
};

TEST_F(GolferViewerTest, TheTableHasItsThirtyOneGroupsWithTheRepeatedOnes)
{
    // DS and AT each stand in the table twice with different highest animations (5 and 13, 7 and
    // 5), so a group is identified by its index and never by its name.
    struct {
        int index;
        const char* name;
        int highest;
    } const cases[] = {{0, "TW", 9}, {5, "DS", 5}, {18, "AT", 7}, {21, "DS", 13}, {24, "AT", 5}, {30, "ASWING", 12}};
    for (const auto& c : cases) {
        EXPECT_STREQ(GolferViewerGroups[c.index].name, c.name) << c.index;
        EXPECT_EQ(GolferViewerGroups[c.index].highest, c.highest) << c.index;
    }
}

TEST_F(GolferViewerTest, UpAndDownStepThroughTheGroupsWithinTheTable)
{
    ASSERT_EQ(Frame(), 1);
    EXPECT_GE(viewer.group, 0);
    EXPECT_EQ(viewer.highest, 9);
    // Up on the first group must leave the index at 0.
    ASSERT_EQ(Frame({HOST_KEY_UP}), 1);
    EXPECT_EQ(viewer.groupIndex, 0);
    // Moving to animation 2 first makes the reset to 0 visible when the group changes below.
    ASSERT_EQ(Frame({HOST_KEY_RIGHT}), 1);
    ASSERT_EQ(Frame({HOST_KEY_RIGHT}), 1);
    EXPECT_EQ(viewer.animation, 2);
    // The loop presses Down three times more than there are steps. With 31 groups, i runs to 33,
    // and presses 31, 32 and 33 must all leave the index at 30.
    for (int i = 1; i < GOLFER_VIEWER_GROUP_COUNT + 3; ++i) {
        ASSERT_EQ(Frame({HOST_KEY_DOWN}), 1);
        const int expected = i < GOLFER_VIEWER_GROUP_COUNT ? i : GOLFER_VIEWER_GROUP_COUNT - 1;
        EXPECT_EQ(viewer.groupIndex, expected);
        EXPECT_EQ(viewer.animation, 0);
        EXPECT_GE(viewer.group, 0) << GolferViewerGroups[expected].name;
        EXPECT_EQ(viewer.highest, GolferViewerGroups[expected].highest) << expected;
        EXPECT_EQ(viewer.frameCount, LibraryEntries.AnimationFrames_(viewer.group, 0));
    }
    // Only the one group shown is loaded.
    EXPECT_EQ(CountSceneGolfers().groups, 1);
    // A single Up leaves the last group at once, which shows that the extra Down presses were not
    // counted.
    ASSERT_EQ(Frame({HOST_KEY_UP}), 1);
    EXPECT_EQ(viewer.groupIndex, GOLFER_VIEWER_GROUP_COUNT - 2);
}

TEST_F(GolferViewerTest, AnimationAndFrameKeysStayInRange)
{
    ASSERT_EQ(Frame({HOST_KEY_LEFT}), 1);
    EXPECT_EQ(viewer.animation, 0);
    // Twelve presses against a highest animation of 9 show that the last three have no effect.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(Frame({HOST_KEY_RIGHT}), 1);
    EXPECT_EQ(viewer.animation, 9);
    const int count = LibraryEntries.AnimationFrames_(viewer.group, 9);
    // Two F2 presses must be able to reach frame 2, which takes at least three frames.
    ASSERT_GT(count, 2);
    EXPECT_EQ(viewer.frameCount, count);
    // F1 at frame 0 must not go below it.
    ASSERT_EQ(Frame({HOST_KEY_F1}), 1);
    EXPECT_EQ(viewer.frame, 0);
    ASSERT_EQ(Frame({HOST_KEY_F2}), 1);
    ASSERT_EQ(Frame({HOST_KEY_F2}), 1);
    EXPECT_EQ(viewer.frame, 2);
    // Space jumps to the last frame, count - 1, and the F2 after it must not step past that.
    ASSERT_EQ(Frame({HOST_KEY_SPACE}), 1);
    EXPECT_EQ(viewer.frame, count - 1);
    ASSERT_EQ(Frame({HOST_KEY_F2}), 1);
    EXPECT_EQ(viewer.frame, count - 1);
    // A new animation starts at its first frame.
    ASSERT_EQ(Frame({HOST_KEY_LEFT}), 1);
    EXPECT_EQ(viewer.frame, 0);
    EXPECT_EQ(viewer.frameCount, LibraryEntries.AnimationFrames_(viewer.group, 8));
}

TEST_F(GolferViewerTest, CameraAnglesStepAndStayWithinATurn)
{
    // Two keys in one frame both take effect, one on the pitch and one on the heading.
    ASSERT_EQ(Frame({HOST_KEY_HOME, HOST_KEY_INSERT}), 1);
    EXPECT_EQ(viewer.pitch, 0x1100);
    EXPECT_EQ(viewer.heading, 0x100);
    // The heading wraps: 0x100 less two steps of 0x100 passes 0 and comes out at 0x3F00, so a full
    // turn is 0x4000.
    ASSERT_EQ(Frame({HOST_KEY_DELETE}), 1);
    ASSERT_EQ(Frame({HOST_KEY_DELETE}), 1);
    EXPECT_EQ(viewer.heading, 0x3F00);
    // Seventeen steps of 0x100 make 0x1100, just enough to bring the pitch down to 0.
    for (int i = 0; i < 0x11; ++i)
        ASSERT_EQ(Frame({HOST_KEY_END}), 1);
    EXPECT_EQ(viewer.pitch, 0);
}

// Counts the calls to the replaced load function. It is a global because a lambda without captures
// cannot reach a test's local variables.
int g_loads = 0;

TEST_F(GolferViewerTest, AGroupThatFailsToLoadIsNotTriedEveryFrame)
{
    g_loads = 0;
    // Group FW fails with -1 while other names go on to the real loader. Both outcomes are
    // counted, so a repeated attempt shows up in g_loads.
    LibraryEntries.LoadAnimationGroup_ = [](const char* name, int flag) {
        ++g_loads;
        return std::strcmp(name, "FW") == 0 ? -1 : ::LoadAnimationGroup_(name, flag);
    };
    ASSERT_EQ(Frame(), 1);
    ASSERT_EQ(Frame({HOST_KEY_DOWN}), 1);
    // After a failed load the group is -1 and the frame count is 1, which keeps the last frame,
    // count - 1, at 0. The previous group is already gone, so the library holds none.
    EXPECT_EQ(viewer.group, -1);
    EXPECT_EQ(viewer.frameCount, 1);
    EXPECT_EQ(CountSceneGolfers().groups, 0);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Frame({HOST_KEY_SPACE, HOST_KEY_F2}), 1);
    // One load for the opening group and one failed try for FW; the five frames after that added
    // nothing.
    EXPECT_EQ(g_loads, 2);
    EXPECT_EQ(viewer.frame, 0);
    // Changing the animation tries again; the next group loads.
    ASSERT_EQ(Frame({HOST_KEY_RIGHT}), 1);
    EXPECT_EQ(g_loads, 3);
    ASSERT_EQ(Frame({HOST_KEY_DOWN}), 1);
    EXPECT_GE(viewer.group, 0);
    EXPECT_EQ(g_loads, 4);
}

TEST_F(GolferViewerTest, AGroupShortOfTheTableHoldsTheAnimationToWhatItHas)
{
    // Clips from 3 upwards report no frames, so the highest animation becomes 2 instead of the 9
    // in the table.
    LibraryEntries.AnimationFrames_ = [](int group, int clip) { return clip < 3 ? ::AnimationFrames_(group, clip) : 0; };
    ASSERT_EQ(Frame(), 1);
    EXPECT_EQ(viewer.highest, 2);
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Frame({HOST_KEY_RIGHT}), 1);
    EXPECT_EQ(viewer.animation, 2);
    EXPECT_GE(viewer.frameCount, 1);
    // Space goes to the frame count less one, so a count of 0 would give frame -1. That is why the
    // count must be at least 1.
    ASSERT_EQ(Frame({HOST_KEY_SPACE}), 1);
    EXPECT_GE(viewer.frame, 0);
}

TEST_F(GolferViewerTest, EscapeLeavesNothingInTheLibrary)
{
    // The model and the texture set are there as soon as the viewer has started, before any frame
    // has run.
    const SceneGolferCounts during = CountSceneGolfers();
    EXPECT_EQ(during.models, 1);
    EXPECT_EQ(during.textureSets, 1);
    ASSERT_EQ(Frame({HOST_KEY_DOWN}), 1);
    EXPECT_EQ(CountSceneGolfers().groups, 1);
    // Escape ends the viewer even when another key is pressed in the same frame. The library is
    // emptied by the EndGolferViewer call that follows.
    EXPECT_EQ(Frame({HOST_KEY_ESCAPE, HOST_KEY_DOWN}), 0);
    EndGolferViewer(&viewer);
    const SceneGolferCounts after = CountSceneGolfers();
    EXPECT_EQ(after.models, 0);
    EXPECT_EQ(after.groups, 0);
    EXPECT_EQ(after.textureSets, 0);
}

std::vector<char> g_switches;
int g_failAt = 0;

// Records which switch was called and fails on call number g_failAt. The size is at least 1 after
// the push, so a g_failAt of 0 never fails.
int CountSwitch(char which)
{
    g_switches.push_back(which);
    return static_cast<int>(g_switches.size()) == g_failAt ? 1 : 0;
}

TEST(DisplayModeTest, AlternatesTheDisplaysUntilASwitchFails)
{
    ASSERT_EQ(InitInput(), 0);
    DisplaySwitchesForTest() = {[] { return CountSwitch('s'); }, [] { return CountSwitch('g'); }};
    // The failing call is recorded too, so failAt 4 gives g, s, g, s. Calls 1 and 7 fail in the g
    // switch and call 4 in the s switch, which covers both.
    for (int failAt : {1, 4, 7}) {
        g_switches.clear();
        g_failAt = failAt;
        RunDisplayModeTest();
        std::vector<char> expected;
        for (int i = 0; i < failAt; ++i)
            expected.push_back(i % 2 == 0 ? 'g' : 's');
        EXPECT_EQ(g_switches, expected) << failAt;
    }
    ResetTestModesForTest();
    ShutdownInput();
}

TEST(DisplayModeTest, EscapeEndsItAfterTheFrame)
{
    ResetWindowForTest();
    ASSERT_EQ(InitInput(), 0);
    DisplaySwitchesForTest() = {[] { return CountSwitch('s'); }, [] { return CountSwitch('g'); }};
    g_switches.clear();
    // With no switch failing, only the Escape can end the run.
    g_failAt = 0;
    HostEvent escape;
    escape.kind = HostEventKind::KEY_DOWN;
    escape.key = HOST_KEY_ESCAPE;
    // The Escape is queued before the run starts, yet one switch is still expected, because the
    // keys are looked at after the first display has been shown.
    HostPushEventForTest(escape);
    RunDisplayModeTest();
    EXPECT_EQ(g_switches, std::vector<char>{'g'});
    ResetTestModesForTest();
    ShutdownInput();
    ResetWindowForTest();
}

TEST(CdLockTest, LocksTheDoorUntilEscapeAndUnlocksIt)
{
    GraphicsInstall graphics{"cdlock", false};
    HostCdDoorFake fake;
    SetHostCdDoorFakeForTest(&fake);
    ResetWindowForTest();
    ASSERT_EQ(InitInput(), 0);
    HostEvent escape;
    escape.kind = HostEventKind::KEY_DOWN;
    escape.key = HOST_KEY_ESCAPE;
    // Queued beforehand, since the mode runs until it sees Escape and nothing else here would
    // supply it.
    HostPushEventForTest(escape);
    RunCdLockTest();
    // The counts show one lock paired with one unlock, and locked shows the state the door is left
    // in.
    EXPECT_EQ(fake.locks, 1);
    EXPECT_EQ(fake.unlocks, 1);
    EXPECT_EQ(fake.locked, 0);
    EXPECT_EQ(CdDriveHandle, 0);
    ShutdownInput();
    // The fake is a local variable, so it has to be taken out before the test returns.
    SetHostCdDoorFakeForTest(nullptr);
    ResetWindowForTest();
}

// The two modes before start-up, with the install key, a script and the virtual clock.
class BeforeStartUp : public ::testing::Test {
protected:
    TestInstall install{"before"};
    std::string oldFolder;

    void SetUp() override
    {
        install.WriteInstallKey();
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        oldFolder = std::filesystem::current_path().string();
    }
    // The working folder is restored here because install, being a member, is destroyed only after
    // TearDown.
    void TearDown() override
    {
        unsetenv("BIRDWOOD_INPUT");
        std::filesystem::current_path(oldFolder);
        SetMainWindowCreateFailsForTest(0);
        ResetWindowForTest();
        ResetClockForTest();
    }
    // Each script line gives a tick, an action and a key. The temporary stream closes at the end
    // of its statement, so the file is complete before the variable names it.
    void Script(const std::string& text)
    {
        const std::string file = install.folder + "/input";
        std::ofstream(file) << text;
        setenv("BIRDWOOD_INPUT", file.c_str(), 1);
    }
};

TEST_F(BeforeStartUp, WindowTestEndsOnlyWithEscapeHeldAsTheWindowWouldComeBack)
{
    // Escape while the window is up, then Escape alone while it is gone, end nothing.
    // The window takes a second to go, so the keys after F2 wait for it.
    Script("200 keydown ESCAPE\n300 keyup ESCAPE\n1500 keydown F2\n1600 keyup F2\n3000 keydown ESCAPE\n"
           "3100 keyup ESCAPE\n3500 keydown F1\n3600 keyup F1\n4500 keydown F2\n4600 keyup F2\n"
           "6000 keydown ESCAPE\n6100 keydown F1\n");
    // F1 at 3500 brings the window back and F2 at 4500 takes it away again. Escape goes down at
    // 6000 and has no keyup, so it is still held when F1 arrives at 6100, and that ends the mode.
    const uint32_t start = HostTickCount();
    RunWindowTest(0, 0, "-window", 0);
    const uint32_t took = HostTickCount() - start;
    // Ending on the Escape at 200 or at 3000 would give a time below 6100.
    EXPECT_GE(took, 6100u);
    EXPECT_LT(took, 10000u);
    EXPECT_EQ(HostWindowExists(), 0);
    EXPECT_EQ(HostKeyWindowOpen(), 0);
    EXPECT_EQ(TheAppWindow, nullptr);
    EXPECT_TRUE(install.Messages().empty());
}

TEST_F(BeforeStartUp, WindowTestEndsWhenTheWindowCannotBeMade)
{
    Script("0 keydown F2\n");
    // F2 is pressed at tick 0 but no Escape is scripted, so the failed creation is what has to end
    // the mode.
    SetMainWindowCreateFailsForTest(1);
    RunWindowTest(0, 0, "-window", 0);
    EXPECT_EQ(HostWindowExists(), 0);
    EXPECT_EQ(HostKeyWindowOpen(), 0);
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Cannot create the main window"), std::string::npos);
}

TEST_F(BeforeStartUp, DriverCycleEndsOnEscapeWithTheLibrariesUnloaded)
{
    InstallDisplayLibrary(install.hdRoot);
    std::filesystem::current_path(install.hdRoot);
    Script("500 keydown ESCAPE\n");
    const uint32_t start = HostTickCount();
    RunDriverCycleTest(0, 0, "-gs_modes", 0);
    EXPECT_GE(HostTickCount() - start, 500u);
    const std::vector<LoadedDll> dlls = LoadedDisplayLibraries();
    // The loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(dlls.empty());
    for (const LoadedDll& dll : dlls)
        EXPECT_FALSE(dll.loaded) << dll.name;
    EXPECT_EQ(DisplayLibraryReady(), 0);
    EXPECT_EQ(HostWindowExists(), 0);
    EXPECT_EQ(TheAppWindow, nullptr);
    ResetDisplayLibraryForTest();
}

} // namespace
