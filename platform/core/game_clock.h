// Game time: the host's millisecond ticks minus every period the game spent paused, so
// that waits and animations stand still while the program is in the background or the
// display is being changed. The bookkeeping lives in the display record: without one
// there is no clock and game time reads 0.
#pragma once

#include <cstdint>

// Game time in ms (0 without a display record).
uint32_t GetGameTime();
uint32_t ReadGameClock();

// 1 pauses, 0 resumes, any other value does nothing. Pausing while paused keeps the first
// pause's start; resuming while running does nothing.
void PauseClock(int pause);

// Waits ticks x 20 ms of game time, pumping window messages at least once.
void WaitTicks(int ticks);

// Game-time milliseconds of one wait tick.
constexpr uint32_t WAIT_TICK_MS = 20;
