/*
 * Drives timers and workers on two clocks. On the virtual clock HostSleep moves time and runs the
 * due callbacks itself, so the ticks can be checked exactly; on the real clock they run beside the
 * test, which has to wait for them. The callbacks write what they saw into an object passed as the
 * user pointer.
 */
#include "host/system/timers.h"

#include "tests/host/window/window_test_support.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using HostTimers = NullHostTest;

// Filled in by Record. depth is the number of callbacks now running and deepest its peak, so a
// deepest of 1 means no call started inside another.
struct Calls {
    std::vector<uint32_t> ticks;
    int depth = 0;
    int deepest = 0;
    HostTimer* self = nullptr;
    int stopAfter = 0;
};

void Record(void* user)
{
    auto* c = static_cast<Calls*>(user);
    c->depth++;
    c->deepest = std::max(c->deepest, c->depth);
    c->ticks.push_back(PeekVirtualTicksForTest());
    // A stopAfter of 0 never stops. The stop comes from within the running callback, so it must
    // not wait for that callback to end.
    if (c->stopAfter && static_cast<int>(c->ticks.size()) == c->stopAfter)
        HostStopTimer(c->self);
    c->depth--;
}

void SleepingRecord(void* user)
{
    Record(user);
    HostSleep(250);  // moves the clock past the next call: it must not nest
}

}  // namespace

TEST_F(HostTimers, OnTheVirtualClockALongSleepRunsEachCallAtItsTick)
{
    Calls calls;
    const uint32_t start = PeekVirtualTicksForTest();
    HostTimer* t = HostStartTimer(100, Record, &calls);
    ASSERT_NE(t, nullptr);
    HostSleep(1000);
    ASSERT_EQ(calls.ticks.size(), 10u);
    // The calls fall at start + 100 up to start + 1000, so one due exactly when the sleep ends
    // still runs.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(calls.ticks[i], start + (100u * (i + 1))) << i;
    EXPECT_EQ(PeekVirtualTicksForTest(), start + 1000);
    HostStopTimer(t);
    HostSleep(1000);
    EXPECT_EQ(calls.ticks.size(), 10u);
}

TEST_F(HostTimers, ACallbackThatMovesTheClockDoesNotNest)
{
    Calls calls;
    HostTimer* t = HostStartTimer(100, SleepingRecord, &calls);
    HostSleep(1000);
    EXPECT_EQ(calls.deepest, 1);
    EXPECT_GE(calls.ticks.size(), 3u);
    HostStopTimer(t);
}

TEST_F(HostTimers, ATimerStopsFromItsOwnCallback)
{
    Calls calls;
    calls.stopAfter = 3;
    calls.self = HostStartTimer(50, Record, &calls);
    HostSleep(1000);
    EXPECT_EQ(calls.ticks.size(), 3u);
}

TEST_F(HostTimers, HeldWorkersWaitUntilReleasedOrJoined)
{
    static int runs = 0;
    // Set again because a static keeps its count if the test is repeated in one process.
    runs = 0;
    auto work = [](void*) { ++runs; };
    HostWorker* now = HostStartWorker(work, nullptr);
    EXPECT_EQ(runs, 1);  // the virtual clock runs it inside the start
    HostJoinWorker(now);
    HoldWorkersForTest(1);
    HostWorker* a = HostStartWorker(work, nullptr);
    HostWorker* b = HostStartWorker(work, nullptr);
    EXPECT_EQ(runs, 1);
    // Joining a held worker runs it, and just that one; releasing the hold then runs b, and
    // joining b does not run it again.
    HostJoinWorker(a);
    EXPECT_EQ(runs, 2);
    HoldWorkersForTest(0);
    EXPECT_EQ(runs, 3);
    HostJoinWorker(b);
    EXPECT_EQ(runs, 3);
}

TEST_F(HostTimers, OnTheRealClockStopWaitsForARunningCallback)
{
    SetVirtualClockForTest(0);
    struct Slow {
        std::atomic<int> started{0};
        std::atomic<int> finished{0};
    } slow;
    auto call = [](void* user) {
        auto* s = static_cast<Slow*>(user);
        s->started.store(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        s->finished.fetch_add(1);
    };
    HostTimer* t = HostStartTimer(5, call, &slow);
    while (!slow.started.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    HostStopTimer(t);
    // slow lives on this stack, so a callback outliving the stop would use a dead object. The
    // later wait of 80 ms covers many 5 ms periods and a whole 50 ms callback.
    const int finished = slow.finished.load();
    EXPECT_GE(finished, 1) << "the running callback ended before the stop returned";
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(slow.finished.load(), finished) << "no call after the stop";

    // Workers are threads of their own there.
    static std::atomic<int> ran{0};
    HostWorker* w = HostStartWorker([](void*) { ran.store(1); }, nullptr);
    HostJoinWorker(w);
    EXPECT_EQ(ran.load(), 1);
}
