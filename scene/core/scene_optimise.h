// The search for the fastest rendering switches. It starts from every offered switch on
// and the longest look-ahead, measures each candidate over three test frames of the
// current view (one per Optimising_ call; the first warms up, the last two are timed by
// the host's clock) and, while their mean is above the frame budget, gives up one more
// switch in a fixed order. Rain, the map, video memory and the switches the driver does
// not offer are never touched.
#pragma once

#include "scene/core/library_interface.h"

#include <cstdint>

// Mean frame time a candidate may take, host milliseconds.
inline constexpr uint32_t OPTIMISE_FRAME_BUDGET_MS = 40;
// Test frames per candidate, and the steps after the first candidate.
inline constexpr int OPTIMISE_FRAMES_PER_CANDIDATE = 3;
inline constexpr int OPTIMISE_STEP_COUNT = 8;

// Forgets a search in progress (power down, tests).
void ResetSceneOptimise();

// For tests: the clock that times the test frames (null: the host's), and a hook told
// the candidate (0 the first, then the step taken) and its switches at each measured frame.
using OptimiseClock = uint32_t (*)();
using OptimiseObserver = void (*)(int candidate, const GolfFlags& flags);
void SetOptimiseClockForTest(OptimiseClock clock);
void SetOptimiseObserverForTest(OptimiseObserver observer);
