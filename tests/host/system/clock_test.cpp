/*
 * Checks the host's millisecond clock in both its forms. The virtual one moves only by what the
 * program does: a read adds 1, a sleep its length and a presented frame a fixed step, so tests can
 * state exact tick values. Peeking looks at the count without moving it. The other tests cover the
 * wrap at 32 bits, how the environment and backend choose the clock, and the real clock.
 */
#include "host/system/clock.h"

#include "host/system/environment.h"
#include "tests/host/window/window_test_support.h"

using HostClock = NullHostTest;

TEST_F(HostClock, VirtualClockStepsOnReadsSleepsAndFrames)
{
    ASSERT_EQ(HostClockIsVirtual(), 1);
    EXPECT_EQ(PeekVirtualTicksForTest(), HOST_VIRTUAL_START_TICKS);
    // The peek above left the count alone; a read steps first and then answers, hence start + 1
    // and not start.
    EXPECT_EQ(HostTickCount(), HOST_VIRTUAL_START_TICKS + 1);
    EXPECT_EQ(HostTickCount(), HOST_VIRTUAL_START_TICKS + 2);

    HostSleep(500);
    EXPECT_EQ(PeekVirtualTicksForTest(), HOST_VIRTUAL_START_TICKS + 502);

    const uint32_t pixel = 0;
    ASSERT_EQ(HostPresentFrame(&pixel, 1, 1), 1);
    EXPECT_EQ(PeekVirtualTicksForTest(), HOST_VIRTUAL_START_TICKS + 502 + HOST_VIRTUAL_FRAME_STEP_MS);

    AdvanceVirtualClockForTest(1000);
    // The last 1 is this read's own step.
    EXPECT_EQ(HostTickCount(), HOST_VIRTUAL_START_TICKS + 502 + HOST_VIRTUAL_FRAME_STEP_MS + 1000 + 1);
}

TEST_F(HostClock, BusyWaitOnTheVirtualClockEnds)
{
    const uint32_t start = HostTickCount();
    int reads = 0;
    // Read number n is n ticks past start, so the body runs for 1 to 99 and the 100th read ends
    // the loop. The limit of 1000 turns a clock that stands still into a failure instead of a
    // hang.
    while (HostTickCount() - start < 100)
        ASSERT_LT(++reads, 1000);
    EXPECT_EQ(reads, 99);
}

TEST_F(HostClock, VirtualClockNeverReadsZero)
{
    SetVirtualTicksForTest(0);
    EXPECT_EQ(PeekVirtualTicksForTest(), 1u);
    // One step from here would wrap to 0. The sleep below reaches the same point by another way:
    // 0xFFFFFFF0 + 0x10 is also 0 in 32 bits.
    SetVirtualTicksForTest(0xFFFFFFFFu);
    EXPECT_NE(HostTickCount(), 0u);
    SetVirtualTicksForTest(0xFFFFFFF0u);
    HostSleep(0x10);
    EXPECT_NE(PeekVirtualTicksForTest(), 0u);
}

TEST_F(HostClock, EnvironmentChoosesTheVirtualClockOnlyForTheNullBackend)
{
    struct {
        const char* value;  // null: unset
        HostBackend backend;
        int expected;
    } cases[] = {
        {"virtual", HostBackend::NULL_HOST, 1},
        {"virtual", HostBackend::SDL, 0},
        {"real", HostBackend::NULL_HOST, 0},
        {nullptr, HostBackend::NULL_HOST, 0},
    };
    for (const auto& c : cases) {
        if (c.value)
            env.Set(HOST_ENV_CLOCK, c.value);
        else
            env.Clear(HOST_ENV_CLOCK);
        SetHostBackendForTest(c.backend);
        // The reset comes after the variable and the backend are set, so that the clock is chosen
        // anew for each case.
        ResetClockForTest();
        EXPECT_EQ(HostClockIsVirtual(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(HostClock, RealClockStartsAboveZeroAndNeverGoesBack)
{
    SetVirtualClockForTest(0);
    uint32_t last = HostTickCount();
    EXPECT_GT(last, 0u);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t now = HostTickCount();
        // Equal is allowed, as many reads can fall within one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }
    // A real sleep leaves the virtual ticks alone.
    HostSleep(1);
    EXPECT_EQ(PeekVirtualTicksForTest(), HOST_VIRTUAL_START_TICKS);
}
