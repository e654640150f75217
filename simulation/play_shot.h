// Playing a shot: the flag of a shot that is only shown again, and what the shot
// leaves for the stroke rules.
#pragma once

#include <cstdint>

// Set by the caller around a replay or a received shot: nothing is computed, the wind stands.
extern uint8_t ShotShownAgain;

// The ball lie state (BALL_LIE_*) as the real run of the shot left it; the stroke
// rules book it as the player's lie.
extern uint8_t AfterShotLieState;

// For tests: both 0.
void ResetPlayShotGlobals();
