#include "platform/core/game_clock.h"

#include "host/system/clock.h"
#include "platform/display/display.h"
#include "platform/display/main_window.h"

uint32_t GetGameTime()
{
    if (!TheDisplay)
        return 0;
    // A pause start of 0 would read as "running"; host ticks never are 0.
    if (TheDisplay->pauseStart != 0)
        return TheDisplay->pauseStart - TheDisplay->pausedTotal;
    return HostTickCount() - TheDisplay->pausedTotal;
}

uint32_t ReadGameClock()
{
    return GetGameTime();
}

void PauseClock(int pause)
{
    if (!TheDisplay)
        return;
    if (pause == 0) {
        if (TheDisplay->pauseStart != 0) {
            TheDisplay->pausedTotal += HostTickCount() - TheDisplay->pauseStart;
            TheDisplay->pauseStart = 0;
        }
    } else if (pause == 1) {
        if (TheDisplay->pauseStart == 0)
            TheDisplay->pauseStart = HostTickCount();
    }
}

void WaitTicks(int ticks)
{
    const uint32_t deadline = GetGameTime() + WAIT_TICK_MS * static_cast<uint32_t>(ticks);
    for (;;) {
        const uint32_t now = GetGameTime();
        PumpMessages();
        // Signed difference, so the wait also ends across a wrap of the clock.
        if (static_cast<int32_t>(now - deadline) >= 0)
            break;
    }
}
