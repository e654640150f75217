/*
 * Calls timer callbacks at their periods and runs worker functions, on real threads or, with the
 * virtual clock, on the caller's thread. HostClockIsVirtual is asked at each start and decides the
 * path. Real timers sit in one list that a single detached thread serves; virtual ones sit in
 * another that HostRunVirtualTimers works through. Both lists have a lock, which is released
 * during a callback so that it may start or stop timers. A timer that its own callback stops is
 * marked, and the loop that called it frees it afterwards.
 */
#include "host/system/timers.h"

#include "host/system/clock.h"
#include "host/sound/sound.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

struct HostTimer {
    uint32_t period = 1;
    HostTimerCallback callback = nullptr;
    void* user = nullptr;
    // Fixed at the start; HostStopTimer uses it to pick the list and lock.
    int virtualClock = 0;
    uint32_t due = 0;                                  // virtual: the tick of the next call
    std::chrono::steady_clock::time_point realDue;     // real: the time of the next call
    // Set and cleared under the list's lock, around the unlocked callback.
    int running = 0;
    int stopped = 0;      // no further calls
    int stoppedSelf = 0;  // stopped from its own callback: whoever ran it frees it
};

struct HostWorker {
    std::thread thread;
    HostWorkerFunction function = nullptr;
    void* user = nullptr;
    int ran = 0;
};

namespace {

// Real-clock timers: one thread serves them all.
struct RealTimers {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<HostTimer*> timers;
    // Lets HostStopTimer recognise a call from a callback, where waiting for that callback would
    // never end.
    std::thread::id threadId;
    int started = 0;
};

// Kept to the process's end: the detached thread may still wait on it during exit.
RealTimers& Real()
{
    static RealTimers* real = new RealTimers;
    return *real;
}

// Picks the earliest timer, sleeps until it is due, calls it and starts over. The choice is made
// anew after every wait, because timers may have come or gone meanwhile.
void TimerThread()
{
    RealTimers& r = Real();
    std::unique_lock<std::mutex> guard(r.lock);
    for (;;) {
        HostTimer* next = nullptr;
        for (HostTimer* t : r.timers)
            if (!t->stopped && (!next || t->realDue < next->realDue))
                next = t;
        if (!next) {
            r.changed.wait(guard);
            continue;
        }
        if (std::chrono::steady_clock::now() < next->realDue) {
            // A copy: the timer may be stopped and freed while the thread waits.
            const auto due = next->realDue;
            r.changed.wait_until(guard, due);
            continue;
        }
        next->running = 1;
        guard.unlock();
        next->callback(next->user);
        guard.lock();
        next->running = 0;
        const auto now = std::chrono::steady_clock::now();
        const auto period = std::chrono::milliseconds(next->period);
        // Keeps the fixed rhythm and drops missed calls: with period 10, due at 100 and a callback
        // that ends at 125, the next call is at 130.
        while (next->realDue <= now)
            next->realDue += period;
        if (next->stoppedSelf) {
            r.timers.erase(std::find(r.timers.begin(), r.timers.end(), next));
            delete next;
        }
        // Wakes a HostStopTimer that waits for running to drop.
        r.changed.notify_all();
    }
}

// Virtual-clock timers, run by whoever moves the clock.
std::mutex g_virtualLock;
std::vector<HostTimer*> g_virtual;
// Mirrors the list's size so that HostVirtualTimersExist needs no lock.
std::atomic<int> g_virtualCount{0};
std::atomic<int> g_runningVirtual{0};

int g_holdWorkers = 0;
int g_refuseWorkers = 0;
std::vector<HostWorker*> g_heldWorkers;

// The flag is set before the call, so a worker runs at most once however often it is released or
// joined.
void RunWorker(HostWorker* w)
{
    if (w->ran)
        return;
    w->ran = 1;
    w->function(w->user);
}

}  // namespace

HostTimer* HostStartTimer(uint32_t periodMs, HostTimerCallback callback, void* user)
{
    if (!callback)
        return nullptr;
    auto* t = new HostTimer;
    t->period = std::max<uint32_t>(periodMs, 1);
    t->callback = callback;
    t->user = user;
    t->virtualClock = HostClockIsVirtual();
    if (t->virtualClock) {
        // May wrap past 32 bits; the comparisons in HostRunVirtualTimers allow for that.
        t->due = HostPeekTickCount() + t->period;
        std::lock_guard<std::mutex> guard(g_virtualLock);
        g_virtual.push_back(t);
        g_virtualCount.store(static_cast<int>(g_virtual.size()));
        return t;
    }
    RealTimers& r = Real();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.started) {
        // The one thread serves the process to its end; without it there is no timer.
        try {
            std::thread thread(TimerThread);
            // The lock is held here, so the new thread cannot reach a callback before its id is
            // stored.
            r.threadId = thread.get_id();
            thread.detach();
        } catch (const std::system_error&) {
            delete t;
            return nullptr;
        }
        r.started = 1;
    }
    t->realDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(t->period);
    r.timers.push_back(t);
    r.changed.notify_all();
    return t;
}

void HostStopTimer(HostTimer* t)
{
    if (!t)
        return;
    if (t->virtualClock) {
        std::lock_guard<std::mutex> guard(g_virtualLock);
        auto it = std::find(g_virtual.begin(), g_virtual.end(), t);
        if (it == g_virtual.end())
            return;
        if (t->running) {
            t->stopped = 1;  // freed once its callback returns
            t->stoppedSelf = 1;
            return;
        }
        g_virtual.erase(it);
        g_virtualCount.store(static_cast<int>(g_virtual.size()));
        delete t;
        return;
    }
    RealTimers& r = Real();
    std::unique_lock<std::mutex> guard(r.lock);
    // Searching by address first means a timer already freed is not read.
    if (std::find(r.timers.begin(), r.timers.end(), t) == r.timers.end())
        return;
    if (t->stopped)
        return;
    t->stopped = 1;
    if (t->running && std::this_thread::get_id() == r.threadId) {
        t->stoppedSelf = 1;  // from its own callback: the thread frees it after the call
        return;
    }
    // The timer stays in the list while this waits, and stopped keeps the thread from choosing it
    // again.
    r.changed.wait(guard, [t] { return !t->running; });
    r.timers.erase(std::find(r.timers.begin(), r.timers.end(), t));
    delete t;
    r.changed.notify_all();
}

int HostVirtualTimersExist()
{
    return g_virtualCount.load() > 0 ? 1 : 0;
}

void HostRunVirtualTimers(uint32_t until)
{
    // A callback that moves the clock runs no callbacks of its own.
    if (g_runningVirtual.exchange(1))
        return;
    for (;;) {
        HostTimer* next = nullptr;
        {
            std::lock_guard<std::mutex> guard(g_virtualLock);
            // Signed differences survive the wrap: until 5 and due 0xFFFFFFFE differ by 7, so the
            // timer is due. On equal times the one started first wins.
            for (HostTimer* t : g_virtual)
                if (!t->stopped && static_cast<int32_t>(until - t->due) >= 0 &&
                    (!next || static_cast<int32_t>(next->due - t->due) > 0))
                    next = t;
            if (next)
                next->running = 1;
        }
        if (!next)
            break;
        // The clock is moved forward only; a timer already overdue runs at the present tick.
        if (static_cast<int32_t>(next->due - HostPeekTickCount()) > 0)
            HostMoveVirtualClockTo(next->due);
        HostSoundFramePresented();
        next->callback(next->user);
        std::lock_guard<std::mutex> guard(g_virtualLock);
        next->running = 0;
        // One period at a time, so no call is dropped: due 110, period 10 and until 135 give calls
        // at 110, 120 and 130.
        next->due += next->period;
        if (next->stoppedSelf) {
            g_virtual.erase(std::find(g_virtual.begin(), g_virtual.end(), next));
            g_virtualCount.store(static_cast<int>(g_virtual.size()));
            delete next;
        }
    }
    g_runningVirtual.store(0);
}

HostWorker* HostStartWorker(HostWorkerFunction function, void* user)
{
    if (!function || g_refuseWorkers)
        return nullptr;
    auto* w = new HostWorker;
    w->function = function;
    w->user = user;
    if (HostClockIsVirtual()) {
        if (g_holdWorkers)
            g_heldWorkers.push_back(w);
        else
            RunWorker(w);
        return w;
    }
    // Tells RunWorker in HostJoinWorker that the thread has the function already.
    w->ran = 1;
    try {
        w->thread = std::thread(function, user);
    } catch (const std::system_error&) {
        // Out of threads: the caller hears null, as from any refused start.
        delete w;
        return nullptr;
    }
    return w;
}

void HostJoinWorker(HostWorker* w)
{
    if (!w)
        return;
    if (w->thread.joinable())
        w->thread.join();
    // Off the held list before it is freed, or a later release would touch it.
    auto it = std::find(g_heldWorkers.begin(), g_heldWorkers.end(), w);
    if (it != g_heldWorkers.end())
        g_heldWorkers.erase(it);
    RunWorker(w);
    delete w;
}

void RefuseWorkersForTest(int refuse)
{
    g_refuseWorkers = refuse;
}

void HoldWorkersForTest(int hold)
{
    g_holdWorkers = hold;
    if (hold)
        return;
    // Works from a copy, since a worker that joins or starts others could change the list during
    // the loop.
    const std::vector<HostWorker*> waiting = g_heldWorkers;
    g_heldWorkers.clear();
    for (HostWorker* w : waiting)
        RunWorker(w);
}
