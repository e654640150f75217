// Playing a shot: the flag of a shot that is only shown again.
#pragma once

#include <cstdint>

// Set by the caller around a replay or a received shot: nothing is computed, the wind stands.
extern uint8_t ShotShownAgain;
