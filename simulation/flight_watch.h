// The presentation of a ball flight: the flags it keeps about the shot being shown.
#pragma once

#include <cstdint>

struct FlightStart {
    int16_t x, z;
};

extern FlightStart FlightStartPosition;  // ball before the flight; rest point for a blocked cell
extern uint8_t ShotHoled;                // the ball was holed in this flight
extern uint8_t ShotOutOfBounds;          // the path ends in a blocked cell
extern uint8_t BallInWater;              // set after the flight when the ball lies in water
extern uint8_t BallVisible;              // the play view draws the ball and its shadow

// For tests: every flag 0 and the start position at the origin.
void ResetFlightWatchGlobals();
