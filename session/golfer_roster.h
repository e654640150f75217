// The golfer database: 60 built-in professionals, 24 built-in amateurs and the 4
// created golfers of the human players, with their ranking. Built once at start-up
// and changed by competitions, the front end and loaded files. The created golfers
// always start at BuiltInProCount + BuiltInAmateurCount.
#pragma once

#include "session/golfer_profile.h"

#include <cstdint>

inline constexpr int ROSTER_SIZE = 88;
inline constexpr int CREATED_GOLFER_COUNT = 4;
inline constexpr int DEFAULT_FIRST_CREATED_GOLFER = 84;
inline constexpr uint8_t DEFAULT_VIEW_SCRIPT = 11;
inline constexpr int CLUB_AREA_SIZE = 16;  // caddieOn, shortGameClub and the bag

extern GolferProfile GolferRoster[ROSTER_SIZE];

// Counters of the roster's split (recounted by loads and the season's end).
extern int16_t BuiltInProCount;      // 60 at start-up
extern int16_t BuiltInAmateurCount;  // 24
extern int16_t CreatedAmateurCount;  // 4
extern int16_t CreatedProCount;      // 0

// The default club area: caddie on, short-game club 16, bag 0, 2, 4, 7..16, 18.
extern const uint8_t DEFAULT_CLUB_AREA[CLUB_AREA_SIZE];

// Index of the first created golfer.
int FirstCreatedGolfer();

// Fills the whole roster and the ranking list, drawing from Random in a fixed order.
void BuildGolferRoster();

// Gives created golfer index (84..87) its default profile; other indices are ignored.
void InitGolferProfile(int index);

// Sorts the ranking list and writes every golfer's rank.
void RankGolfers();

// For tests: an all-zero roster with the start-up counters.
void ResetGolferRoster();
