/*
 * Runs the outer game loop with its neighbours replaced by scripted calls that write to a log,
 * then compares the log with the expected order. Each front-end pass takes the next function from
 * g_frontEnd, whose result decides between a game and the end of the run. A game goes through the
 * game display, the session and the start display before the front end comes back. The script and
 * the log are globals, reset before each test. The last test checks real saved options instead of
 * call order.
 */
#include "ingame_ui/flow/panel_runs.h"
#include "host/system/clock.h"
#include "host/sound/sound.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_shell.h"
#include "media/sound/sound.h"
#include "host/window/window.h"
#include "platform/core/entry.h"
#include "platform/display/main_window.h"
#include "platform/core/outer_loop.h"
#include "platform/display/sprite_sets.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "tests/fixtures/display_install.h"
#include "tests/fixtures/install_registry.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the scripted neighbours saw, in order.
std::vector<std::string> g_log;
// One entry per front-end pass: what the player does there; returns RunFrontEnd's result.
std::vector<std::function<int()>> g_frontEnd;
// Index of the next front-end pass to run; it moves on by one with each call.
size_t g_pass = 0;
// What happens during a session; while it is empty a session is only logged.
std::function<void()> g_session;
// In both display results 0 is success and 1 is failure.
int g_gameDisplayResult = 0;
int g_startDisplayResult = 0;

void Script()
{
    OuterLoopCalls& calls = OuterLoopCallsForTest();
    calls.runFrontEnd = [](FrontEndShell*, int) {
        // The flag is read at the moment of the call, so the log shows what the loop had set
        // before it entered the front end.
        g_log.push_back(GameOptions.GameDisplayFailed ? "front end (display failed)" : "front end");
        // Ends the run if the script has no more passes.
        return g_pass < g_frontEnd.size() ? g_frontEnd[g_pass++]() : 0;
    };
    calls.playGameSession = [] {
        // This too records the flag as the session would find it, so a stale quit request shows up
        // in the log.
        g_log.push_back(QuitGameRequested ? "session (quit set)" : "session");
        if (g_session)
            g_session();
    };
    calls.setGameDisplay = [] {
        g_log.push_back("game display");
        return g_gameDisplayResult;
    };
    calls.setStartDisplay = [] {
        g_log.push_back("start display");
        return g_startDisplayResult;
    };
    calls.playIntroMovie = [] { g_log.push_back("intro"); };
    calls.playCreditsMovie = [] { g_log.push_back("credits"); };
    calls.loadDataFile = [](OwnedPointer* holder, int kind, const char* name, int32_t*, std::string*) {
        EXPECT_NE(holder, nullptr);
        // A kind other than 0 changes the logged text, which makes the comparison in the test
        // fail.
        g_log.push_back(std::string("load ") + name + (kind == 0 ? "" : " (wrong kind)"));
        return 1;
    };
}

class OuterLoopTest : public ::testing::Test {
protected:
    TestInstall install{"loop"};

    void SetUp() override
    {
        SetPanelRunAnswer(1);
        SetVirtualClockForTest(1);
        install.WriteInstallKey();
        InstallDisplayLibrary(install.hdRoot);
        // The install key and the display library are written before this start-up call. Script
        // comes after the reset below, so the scripted calls are the ones left in place.
        ASSERT_EQ(InitSystem(0, 0, "", 0), 0);
        ResetOuterLoopForTest();
        Script();
        g_log.clear();
        g_frontEnd.clear();
        g_pass = 0;
        g_session = nullptr;
        g_gameDisplayResult = 0;
        g_startDisplayResult = 0;
    }
    void TearDown() override
    {
        SetPanelRunAnswer(0);
        ResetOuterLoopForTest();
        ShutdownSystem();
        ResetWindowForTest();
        ResetClockForTest();
    }
};

// A nonzero result from the front end starts a game.
int Play()
{
    return 1;
}

// Zero from the front end ends the loop.
int Quit()
{
    return 0;
}

TEST_F(OuterLoopTest, QuittingFromTheFrontEndPlaysTheIntroAndTheCreditsOnce)
{
    g_frontEnd = {Quit};
    RunGame("");
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "credits"}));
}

TEST_F(OuterLoopTest, AGameBetweenTwoFrontEndPasses)
{
    g_frontEnd = {Play, Quit};
    RunGame("");
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "game display", "session", "start display",
                                               "front end", "credits"}));
}

TEST_F(OuterLoopTest, NoIntroNeverPlaysTheIntro)
{
    g_frontEnd = {Play, Quit};
    RunGame("-window -nointro");
    EXPECT_EQ(g_log, (std::vector<std::string>{"front end", "game display", "session", "start display", "front end",
                                               "credits"}));
    // The switch marks the intro as played without playing it, and that mark also covers the
    // second pass.
    EXPECT_EQ(IntroPlayed, 1u);
}

TEST_F(OuterLoopTest, AltF4SkipsTheCredits)
{
    g_frontEnd = {[] {
        // The pass returns 0 just as an ordinary quit does, so this flag alone is what keeps the
        // credits away.
        TheAppWindow->requestFlags |= REQUEST_ALT_F4;
        return 0;
    }};
    RunGame("");
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end"}));
}

TEST_F(OuterLoopTest, QuitMenuInTheGameEndsTheLoopWithoutCredits)
{
    g_frontEnd = {Play, Play};
    g_session = [] { TheAppWindow->requestFlags |= REQUEST_QUIT; };
    RunGame("");
    // The start display is still set after the session, and only then does the loop stop; the
    // second scripted Play is never reached.
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "game display", "session", "start display"}));
}

TEST_F(OuterLoopTest, FrontEndDisplayThatCannotBeRestoredEndsWithoutCredits)
{
    g_frontEnd = {Play, Play};
    // The session has already run when this failure comes, so the log ends at the failed call with
    // no further front end.
    g_startDisplayResult = 1;
    RunGame("");
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "game display", "session", "start display"}));
}

TEST_F(OuterLoopTest, InGameDisplayFailureSkipsTheSessionAndTellsTheFrontEnd)
{
    g_frontEnd = {Play, Quit};
    g_gameDisplayResult = 1;
    RunGame("");
    // The start display is set even though the session was skipped, because the front end needs it
    // to report the failure.
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "game display", "start display",
                                               "front end (display failed)", "credits"}));
}

TEST_F(OuterLoopTest, OptionsAreReadBackAfterADemo)
{
    g_frontEnd = {[] {
                      // The demo flag set here makes the loop load the options again after the
                      // session. The flag must be 0 by the end, or each later game would count as
                      // a demo.
                      DemoMode = 1;
                      return 1;
                  },
                  Quit};
    RunGame("");
    EXPECT_EQ(g_log, (std::vector<std::string>{"intro", "front end", "game display", "session", "start display",
                                               "load OPTIONS.DEF", "front end", "credits"}));
    EXPECT_EQ(DemoMode, 0);
}

TEST_F(OuterLoopTest, SessionStartsWithQuitGameRequestedClear)
{
    g_frontEnd = {[] {
                      QuitGameRequested = 1;
                      return 1;
                  },
                  Quit};
    RunGame("");
    ASSERT_GE(g_log.size(), 4u);
    // Entries 0 to 2 are the intro, the front end and the game display, so the session is entry 3.
    // Had the request from the front end survived, the text would be \"session (quit set)\".
    EXPECT_EQ(g_log[3], "session");
}

TEST_F(OuterLoopTest, TheIntroPlaysOnlyOnTheFirstPass)
{
    g_frontEnd = {Play, Play, Quit};
    RunGame("");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "intro"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "session"), 2);
    EXPECT_EQ(g_log.back(), "credits");
}

} // namespace

namespace {

// The speaker setting as the front end found it, kept for the check after the run.
uint32_t g_speakersSeen = 0;

TEST_F(OuterLoopTest, TheStoredSpeakersReachTheDeviceBeforeTheFrontEnd)
{
    // The device opens in stereo at every start.
    ShutdownSound();
    AddSoundDeviceForTest("Memory", "test");
    ASSERT_EQ(InitSound(), 0);
    ASSERT_EQ(HostSpeakerConfig(), DSSPEAKER_STEREO);
    // MONO chosen in an earlier run and saved with the settings, in the working folder's DATA.
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    // The root ends in a slash, so DATA can be added without one.
    std::filesystem::create_directories(install.hdRoot + "DATA");
    // The options are saved relative to the working folder, so it is moved into the install and
    // put back after the run.
    std::filesystem::current_path(install.hdRoot);
    GameOptions.soundSelectorA = static_cast<int16_t>(DSSPEAKER_MONO);
    FrontEndShell saved{};
    SaveDefaultOptions(&saved);
    // Back to stereo in memory, so that MONO can only come from the saved file.
    GameOptions.soundSelectorA = static_cast<int16_t>(DSSPEAKER_STEREO);
    // Replaces just the front-end call; the setting has to be right by this point, and the 0 ends
    // the run.
    OuterLoopCallsForTest().runFrontEnd = [](FrontEndShell*, int) {
        g_speakersSeen = HostSpeakerConfig();
        return 0;
    };
    RunGame("-nointro");
    std::filesystem::current_path(oldFolder);
    EXPECT_EQ(g_speakersSeen, DSSPEAKER_MONO);
}

}  // namespace
