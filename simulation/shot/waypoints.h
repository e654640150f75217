// The computer player's test of whether a hole waypoint can be reached with the current
// club, and the random skill error applied to his aim.
#pragma once

#include <cstdint>

// Carry in yards of each club (0..18) by class 0..4; class 5 uses the row of class 4.
extern const int16_t CLUB_CARRY_YARDS[5][19];

// index >= the waypoint count means the pin. Mode 0 tests the reach (1 reachable);
// mode 1 applies the skill error to the aim and returns 1. A blocked line gives 0.
uint8_t WaypointReachable(int16_t index, uint8_t mode);

// The computer player's target, aim and power, with his skill's error: 1 when the frame
// pump or the power search was interrupted (the shot is abandoned), else 0.
int ComputerAim();
// Within this many game units (10 yards) the ball has reached a waypoint.
inline constexpr int32_t WAYPOINT_REACHED = 440;
// The waypoint after the target when the ball already lies at the target waypoint.
int32_t PassReachedWaypoint(int32_t target);
