/*
 * Ends a run that has stopped making progress. While the guard is on, the pump observer calls
 * Watch, which measures host ticks since the last noted stroke, hole or result, and optionally
 * steady-clock time too. Past the limits it prints the latest wait, lets the report callback add
 * lines, and exits with code 1.
 */
#include "tools/holerun/stall_guard.h"

#include "host/system/clock.h"
#include "platform/core/input_waits.h"
#include "platform/display/main_window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using RealClock = std::chrono::steady_clock;

bool g_watching = false;
uint32_t g_moved = 0;        // the tick of the last stroke, hole or result
RealClock::time_point g_movedReal;
uint32_t g_realFloorMs = 0;
const char* g_other = nullptr;
uint32_t g_otherAt = 0;
void (*g_report)() = nullptr;

// The wait the game was in last: a person's screen read after the other wait began, or
// the other wait.
const char* LastWait()
{
    uint32_t read = 0;
    const char* person = InputWaitName(&read);
    // The unsigned difference keeps the order right across a tick wrap: read 5 against g_otherAt
    // 0xFFFFFFF0 gives 21, below half the range, so the person's screen is the later wait.
    if (person && (!g_other || (read - g_otherAt) < 0x80000000u))
        return person;
    return g_other ? g_other : "the game to go on";
}

void Watch()
{
    if (!g_watching || HostPeekTickCount() - g_moved < STALL_MS)
        return;
    if (g_realFloorMs != 0 && RealClock::now() - g_movedReal < std::chrono::milliseconds(g_realFloorMs))
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "stalled: waiting for %s\n", LastWait());
    if (g_report)
        g_report();
    std::fflush(stderr);
    // _Exit runs no cleanup and may not flush, hence the explicit flushes before it.
    std::_Exit(1);
}

}  // namespace

void StartStallGuard()
{
    g_watching = true;
    g_moved = HostPeekTickCount();
    g_movedReal = RealClock::now();
    g_other = nullptr;
    PumpObserver = Watch;
}

void StopStallGuard()
{
    g_watching = false;
    g_other = nullptr;
    PumpObserver = nullptr;
}

void NoteGameMoved()
{
    g_moved = HostPeekTickCount();
    g_movedReal = RealClock::now();
}

void NoteOtherWait(const char* what)
{
    g_other = what;
    g_otherAt = HostPeekTickCount();
}

void SetStallReport(void (*report)())
{
    g_report = report;
}

void SetStallRealTimeFloor(uint32_t milliseconds)
{
    g_realFloorMs = milliseconds;
}
