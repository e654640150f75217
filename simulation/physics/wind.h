// The hole's wind: a base direction from the hole map, a base strength from the wind
// class, and gusts that move the strength within a band around the base and the
// direction around its base once a frame. A shot uses the flight strength and the
// current direction taken at the last update; the 3D library gets both every frame.
#pragma once

#include <cstdint>

struct WindState {
    int32_t baseDirection;     // Angle16, the hole's wind direction
    int32_t currentDirection;  // Angle16, wanders around the base; not masked
    int32_t baseStrength;      // 0x4000, 0x8000 or 0x10000 for wind class 0, 1, 2
    int32_t currentStrength;   // never negative
    int32_t gustRange;         // base strength / 4
    int32_t flightStrength;    // the strength a shot uses, copied at every update
    int32_t lastUpdate;        // game time, ms
};

extern WindState TheWindState;

// Starts the hole's wind: call after the hole is loaded (it reads the hole map's wind
// direction and WindClass).
void InitWind();

// Moves the wind by the game time since the last call (at most 200 ms count) unless
// the shot on screen is one shown again, then hands it to the 3D library.
void UpdateWind();

// For tests: the record as at program start.
void ResetWind();
