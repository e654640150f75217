// The presentation of a ball flight whose whole path is already computed: the frame
// loop that swings the golfer, strikes, moves the ball at 20 points a second of game
// time through the television windows, plays the queued effects and the commentary,
// and then puts the ball at rest, back in play after out of bounds, or in the water.
#pragma once

#include <cstdint>

struct FlightStart {
    int16_t x, z;
};

extern FlightStart FlightStartPosition;  // ball before the flight; rest point for a blocked cell
extern uint8_t FlightStarted;            // the swing has reached the strike
extern uint32_t FlightStartTime;         // game time of the strike, ms
extern uint32_t FlightPointTarget;       // the point the ball should have reached by now
extern uint32_t FlightPointPrevious;     // last frame's value
extern uint8_t ShotHoled;                // the ball was holed in this flight
extern uint8_t BallInBlockedCell;        // the ball entered a blocked cell during the flight
extern uint8_t ShotOutOfBounds;          // the path ends in a blocked cell
extern uint8_t BallInWater;              // set after the flight when the ball lies in water
extern uint8_t BallVisible;              // the play view draws the ball and its shadow
extern int32_t PinDistance256;           // distance to the pin after the flight, 1/256 yard
extern uint8_t ShotCommentaryOn;         // crowd sounds of the out-of-bounds notice; 0

// Flight phases.
enum FlightPhaseValue : uint8_t {
    FLIGHT_IN_AIR = 0,
    FLIGHT_LANDED = 1,
    FLIGHT_SWING_FINISH = 2,
    FLIGHT_SECOND_REMARK = 3,
    FLIGHT_SPEECH_ENDING = 4,
    FLIGHT_SETTLING = 5,
    FLIGHT_SKIPPED = 8,
    FLIGHT_SKIP_REQUESTED = 9,
    FLIGHT_FINISHED = 10,
};

// The strike sample for the shot as it stands (lie at the ball, club, putting).
int StrikeSample(int lie, int club, int putting);

// Inside the 2D bracket: every window's camera, the particles' step and the play view of
// all windows.
void DrawFlightViews();

// Shows the flight and settles the ball.
void WatchBallFlight();

// A path that ended out of bounds: the notice, the remark, the ball back where it was
// played from. 1 when it was dealt with, else 0.
int HandleOutOfBounds();

// Before the flight: a landing in water selects the water view and its point.
void CheckWaterView();

// For tests: every flag 0 and the start position at the origin.
void ResetFlightWatchGlobals();
