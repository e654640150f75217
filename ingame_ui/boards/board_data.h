// What every board and result panel reads of the competition and the roster, each read
// held inside its table: the field's size, the golfers' names, the round.
#pragma once

#include <cstdint>

// FieldSize held to 0..64.
int BoardFieldSize();
// CompetitionRound, 1 when below 1.
int BoardRound();
// A roster golfer's name; "" for a golfer outside the roster (an empty entry, -1).
const char* BoardGolferName(int golfer);
bool BoardGolferValid(int golfer);
// The field entry's golfer; -1 for an entry outside the field's array.
int BoardFieldGolfer(int entry);
// The golfer of player i; -1 for a player outside Players or past PlayerCount.
int BoardPlayerGolfer(int player);
// The event's name: section 6 by TourEvent + 1 in the tour, else section 18 by
// ChampionshipStage.
const char* BoardEventName();
