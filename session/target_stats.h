// Per-player statistics of a target-challenge course: for each of the 14 clubs of the
// golfer's bag, how many shots ended in target zone 1, in zone 2, or missed both.
// The session reaches them through TargetStatsHolder, a heap block holding one
// pointer to the array; it is null except on a target-challenge course.
#pragma once

#include <cstdint>

inline constexpr int TARGET_STATS_CLUBS = 14;
inline constexpr int TARGET_STATS_COUNTERS = 3 * TARGET_STATS_CLUBS;

// Counters of one club: bag slot s (2..15) uses 3 * (s - 2) + TARGET_COUNTER_*.
inline constexpr int TARGET_COUNTER_ZONE1 = 0;
inline constexpr int TARGET_COUNTER_ZONE2 = 1;
inline constexpr int TARGET_COUNTER_MISS = 2;

struct TargetStats {
    uint8_t counters[TARGET_STATS_COUNTERS];
};
static_assert(sizeof(TargetStats) == 42);

extern TargetStats** TargetStatsHolder;

// Allocates count zeroed records and stores the array in *holder; returns holder.
// A null holder is returned as it is; when the array cannot be allocated (or count is
// not positive) *holder becomes null. Free with DestroyTargetStats.
TargetStats** CreateTargetStats(TargetStats** holder, int count);

// Frees the array and returns the holder; the caller frees the holder itself.
TargetStats** DestroyTargetStats(TargetStats** holder);

// Number of records of an array made by CreateTargetStats; 0 for null.
int TargetStatsCount(const TargetStats* array);

// The session's record of player, or null when there is no array or it does not hold
// that player.
TargetStats* TargetStatsOfPlayer(int player);

// For tests: frees whatever the session holds and clears the pointer.
void ResetTargetStats();
