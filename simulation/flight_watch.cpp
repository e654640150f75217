#include "simulation/flight_watch.h"

// Standing in until the flight presentation is built: its flags only.
FlightStart FlightStartPosition;
uint8_t ShotHoled;
uint8_t BallInWater;
uint8_t BallVisible;
