// Per-player statistics of a target-challenge course.
#pragma once

#include <cstdint>

// 14 clubs x 3 counters: zone 1, zone 2, missed both.
struct TargetStats {
    uint8_t counters[42];
};

// A 4-byte holder of the session's statistics array; null except on a target course.
extern TargetStats** TargetStatsHolder;

// Frees the array and returns the holder; the caller frees the holder itself.
TargetStats** DestroyTargetStats(TargetStats** holder);
