// Millisecond clock and sleep. Ticks start above 0, so a tick value of 0 can mean
// "never" to callers.
//
// With the null backend and BIRDWOOD_CLOCK=virtual the clock is virtual: it starts at
// HOST_VIRTUAL_START_TICKS and moves only when the program acts, so a headless run is
// fast and gives the same ticks every time:
//   each read (HostTickCount)         +HOST_VIRTUAL_READ_STEP_MS, so busy waits end;
//   each sleep (HostSleep)            +the requested milliseconds, without sleeping;
//   each presented frame              +HOST_VIRTUAL_FRAME_STEP_MS.
#pragma once

#include <cstdint>

inline constexpr uint32_t HOST_VIRTUAL_START_TICKS = 1000;
inline constexpr uint32_t HOST_VIRTUAL_READ_STEP_MS = 1;
inline constexpr uint32_t HOST_VIRTUAL_FRAME_STEP_MS = 20;

// Milliseconds since an arbitrary start, never 0. Safe from any thread.
uint32_t HostTickCount();

// The tick count as HostTickCount would give it, without the virtual clock's read step.
uint32_t HostPeekTickCount();

// Sleeps for the given milliseconds (on the virtual clock: advances it instead).
void HostSleep(uint32_t milliseconds);

// 1 when this run uses the virtual clock (null backend and BIRDWOOD_CLOCK=virtual).
int HostClockIsVirtual();

// Called once per presented frame (HostPresentFrame does it): the virtual clock's frame step.
void HostClockFramePresented();

// The timers' part (timers.cpp): sets the virtual clock to a due timer's tick.
void HostMoveVirtualClockTo(uint32_t ticks);

// For tests: switch the virtual clock on (1) or off (0) whatever the environment says,
// set it to a tick value (never below 1), advance it, read it without advancing it.
void SetVirtualClockForTest(int enabled);
void SetVirtualTicksForTest(uint32_t ticks);
void AdvanceVirtualClockForTest(uint32_t milliseconds);
uint32_t PeekVirtualTicksForTest();
// Forgets the test settings: the environment decides again; virtual ticks restart.
void ResetClockForTest();
