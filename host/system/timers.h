// Periodic timers and worker threads.
//
// Real clock: one timer thread calls every timer at a fixed rate (a period missed while
// the thread was late is skipped, not made up); workers are threads of their own.
// Virtual clock (clock.h): no threads. The callbacks that fall due run on the thread that
// moves the clock, in the order of their times, the clock set to each time in turn (a
// long HostSleep streams as if the time passed for real, the sound device catching up
// before each); a callback that moves the clock itself runs no further callbacks. A
// worker runs to its end inside HostStartWorker.
#pragma once

#include <cstdint>

struct HostTimer;
struct HostWorker;

using HostTimerCallback = void (*)(void* user);
using HostWorkerFunction = void (*)(void* user);

// Calls callback(user) every period ms (at least 1) from now on; null when it cannot.
[[nodiscard]] HostTimer* HostStartTimer(uint32_t periodMs, HostTimerCallback callback, void* user);
// No callback of the timer starts after this returns; a running one is waited for,
// unless the call comes from that callback. Null is ignored.
void HostStopTimer(HostTimer* timer);

// Starts function(user); null when it cannot. Join every worker once.
[[nodiscard]] HostWorker* HostStartWorker(HostWorkerFunction function, void* user);
// Waits for the worker's end and frees it; null is ignored.
void HostJoinWorker(HostWorker* worker);

// For tests, on the virtual clock: while held, workers wait unstarted; releasing the hold
// runs the waiting ones in order (so does joining one).
void HoldWorkersForTest(int hold);
// For tests: while set, HostStartWorker starts nothing and returns null.
void RefuseWorkersForTest(int refuse);

// The clock's part: runs the virtual timers due up to the tick (clock.cpp calls it).
void HostRunVirtualTimers(uint32_t until);
// 1 while a virtual timer exists.
int HostVirtualTimersExist();
