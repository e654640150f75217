// Millisecond clock and sleep. Ticks start above 0, so a tick value of 0 can mean
// "never" to callers. BIRDWOOD_CLOCK=virtual makes the clock virtual (see README).
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, never 0.
uint32_t HostTickCount();

// Sleeps for the given milliseconds (on the virtual clock: advances it instead).
void HostSleep(uint32_t milliseconds);

// 1 when this run uses the virtual clock (BIRDWOOD_CLOCK=virtual).
int HostClockIsVirtual();
