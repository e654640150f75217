// The club of the coming shot: the caddie's choice by lie and distance, and the set-up
// when the player takes a club.
#pragma once

#include <cstdint>

// Yards a club reaches, by club id; also read by the waypoint test.
extern const int16_t ClubReach[19];

// At the start of every turn: the putter on the green, and with the caddie on a club by
// lie and distance from the golfer's bag.
void AutoSelectClub();

// Makes the club at the player's slot the club of the coming shot: launch values,
// prediction, classification and the golfer's stance; the shot state is left restored.
void SetupClubForShot();

// The club id at a club slot of the current player's golfer: slots outside 2..15 read
// as 2, an empty slot or an id above 18 gives 0xFF.
uint8_t ClubInSlot(int slot);
