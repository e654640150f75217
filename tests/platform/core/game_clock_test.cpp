/*
 * Checks the game clock, which can be paused, against a host clock that the tests move by hand.
 * PauseClock keeps its state in the display record, where a pauseStart of 0 means running and
 * pausedTotal collects finished pauses, so the fixture makes a record before each test.
 * GetGameTime is compared as the difference of two readings, with a lower bound and a little slack
 * above it. The last two tests go further and send scripted activation changes through a created
 * window, the input code and the message pump.
 */
#include "host/system/clock.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "tests/fixtures/install_registry.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetVirtualClockForTest(1);
        // Ticks begin at 1, not 0, because a pauseStart of 0 already means that the clock is
        // running.
        SetVirtualTicksForTest(1);
        ASSERT_NE(CreateDisplayRecord(0), nullptr);
    }
    void TearDown() override
    {
        // The display record, the clock and the window state are all global, so each is put back
        // before the next test.
        ShutdownGraphics();
        ResetClockForTest();
        ResetWindowForTest();
    }
};

TEST(GameClockWithoutDisplay, ReadsZeroAndIgnoresPauses)
{
    // This test uses no fixture, so it also proves that no earlier test left a display record
    // behind.
    ASSERT_EQ(TheDisplay, nullptr);
    PauseClock(1);
    EXPECT_EQ(GetGameTime(), 0u);
    EXPECT_EQ(ReadGameClock(), 0u);
}

TEST_F(GameClockTest, PauseFromTheFirstTickIsKept)
{
    // The very first tick the clock can give: a pause begun here must not read as running.
    PauseClock(1);
    ASSERT_NE(TheDisplay->pauseStart, 0u);
    const uint32_t frozen = GetGameTime();
    AdvanceVirtualClockForTest(5000);
    EXPECT_EQ(GetGameTime(), frozen);
    PauseClock(0);
    EXPECT_EQ(TheDisplay->pauseStart, 0u);
    // Time goes on from where it stood, not from where the host clock is.
    const uint32_t resumed = GetGameTime();
    EXPECT_GE(resumed, frozen);
    // The difference is unsigned, so a step backwards would wrap to a huge number. A leak of the
    // 5000 ms pause would break this bound too.
    EXPECT_LT(resumed - frozen, 10u);
}

TEST_F(GameClockTest, RunsWithTheHostClockWhileNotPaused)
{
    const uint32_t before = GetGameTime();
    AdvanceVirtualClockForTest(1000);
    const uint32_t after = GetGameTime();
    EXPECT_GE(after - before, 1000u);
    EXPECT_LT(after - before, 1010u);
}

TEST_F(GameClockTest, SecondPauseKeepsTheFirstStartAndOneResumeRuns)
{
    PauseClock(1);
    const uint32_t firstStart = TheDisplay->pauseStart;
    AdvanceVirtualClockForTest(300);
    PauseClock(1);
    EXPECT_EQ(TheDisplay->pauseStart, firstStart);
    AdvanceVirtualClockForTest(300);
    PauseClock(0);
    EXPECT_EQ(TheDisplay->pauseStart, 0u);
    // Two steps of 300 ms fall in one pause, giving 600. Had the second PauseClock(1) restarted
    // the pause, only about 300 would be counted.
    EXPECT_GE(TheDisplay->pausedTotal, 600u);
    // Resuming while running changes nothing; other values do nothing at all.
    const uint32_t total = TheDisplay->pausedTotal;
    PauseClock(0);
    PauseClock(2);
    EXPECT_EQ(TheDisplay->pausedTotal, total);
    EXPECT_EQ(TheDisplay->pauseStart, 0u);
}

TEST_F(GameClockTest, WaitTicksWaitsTwentyMillisecondsOfGameTimeEach)
{
    const uint32_t start = GetGameTime();
    WaitTicks(5);
    // 5 ticks of 20 ms make 100 ms.
    EXPECT_GE(GetGameTime() - start, 100u);
    EXPECT_LT(GetGameTime() - start, 110u);
}

TEST_F(GameClockTest, WaitTicksZeroPumpsOnceAndReturns)
{
    HostEvent close;
    close.kind = HostEventKind::CLOSE;
    HostPushEventForTest(close);
    const uint32_t start = GetGameTime();
    WaitTicks(0);
    EXPECT_LT(GetGameTime() - start, 5u);
    // The pump took the queued event.
    HostEvent left;
    EXPECT_EQ(HostPollEvent(&left), 0);
}

TEST_F(GameClockTest, PausedTimeIsLeftOutOfTheGameTime)
{
    const uint32_t start = GetGameTime();
    AdvanceVirtualClockForTest(200);
    PauseClock(1);
    AdvanceVirtualClockForTest(10000);
    PauseClock(0);
    AdvanceVirtualClockForTest(300);
    const uint32_t elapsed = GetGameTime() - start;
    // 200 ms before the pause and 300 ms after it make 500; the 10000 ms between them must not
    // show.
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 520u);
}

TEST_F(GameClockTest, WaitTicksStandsStillWhileTheProgramIsInTheBackground)
{
    // The player switches away 30 ms into the wait and comes back a second later.
    TestInstall folder{"clock"};
    const std::string script = folder.folder + "/input";
    std::ofstream(script) << "30 activate 0\n1030 activate 1\n";
    setenv("BIRDWOOD_INPUT", script.c_str(), 1);
    // The script variable only has to be set while the window is created. It is removed straight
    // afterwards so that no later window picks up this script.
    ASSERT_EQ(HostCreateWindow("test", 640, 480, HostWindowMode::WINDOWED), 1);
    unsetenv("BIRDWOOD_INPUT");
    AppWindow record{};
    record.window = 1;
    TheAppWindow = &record;
    ASSERT_EQ(InitInput(), 0);

    const uint32_t hostStart = PeekVirtualTicksForTest();
    const uint32_t gameStart = GetGameTime();
    WaitTicks(5);
    const uint32_t hostElapsed = PeekVirtualTicksForTest() - hostStart;
    const uint32_t gameElapsed = GetGameTime() - gameStart;
    // 30 ms run before the switch, 1000 ms stand still and the remaining 70 ms of the wait run
    // afterwards, so the host clock moves 1100 ms for 100 ms of game time.
    EXPECT_GE(hostElapsed, 1100u);
    EXPECT_GE(gameElapsed, 100u);
    EXPECT_LT(gameElapsed, 110u);
    EXPECT_FALSE(TheDisplay->flags & Inactive);

    ShutdownInput();
    HostDestroyWindow();
    // The record is a local variable, so the global pointer must be cleared before it goes out of
    // scope.
    TheAppWindow = nullptr;
}

TEST_F(GameClockTest, TwoActivationChangesInOnePumpEndWithTheLastOne)
{
    // Each answer (minimise, restore) must not come back as another change to answer.
    TestInstall folder{"clock"};
    const std::string script = folder.folder + "/input";
    std::ofstream(script) << "0 activate 0\n0 activate 1\n";
    setenv("BIRDWOOD_INPUT", script.c_str(), 1);
    ASSERT_EQ(HostCreateWindow("test", 640, 480, HostWindowMode::WINDOWED), 1);
    unsetenv("BIRDWOOD_INPUT");
    AppWindow record{};
    record.window = 1;
    TheAppWindow = &record;
    ASSERT_EQ(InitInput(), 0);

    // Both script lines are due at time 0, so this single pump has to take them both.
    PumpMessages();
    EXPECT_FALSE(TheDisplay->flags & Inactive);
    HostEvent left;
    EXPECT_EQ(HostPollEvent(&left), 0);

    ShutdownInput();
    HostDestroyWindow();
    TheAppWindow = nullptr;
}

} // namespace
