#include "simulation/flight_watch.h"

// Standing in until the flight presentation is built: its flags only.
FlightStart FlightStartPosition;
uint8_t ShotHoled;
uint8_t ShotOutOfBounds;
uint8_t BallInWater;
uint8_t BallVisible;

void ResetFlightWatchGlobals()
{
    FlightStartPosition = FlightStart{};
    ShotHoled = 0;
    ShotOutOfBounds = 0;
    BallInWater = 0;
    BallVisible = 0;
}
