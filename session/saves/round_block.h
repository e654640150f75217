// The round block: the second block of a saved game in progress. It carries the
// players with their balls and strokes, the golfers' hole scores (or, on a
// target-challenge course, each player's target counters), the skins, the pin, the
// weather and the session's rule flags in a fixed 369-byte little-endian layout.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int ROUND_BLOCK_SIZE = 369;

enum RoundBlockOffset : int {
    RD_SKINS_POT = 0,
    RD_SKIN_VALUE = 4,
    RD_SKIN_BASE = 8,
    RD_PLAYERS = 12,             // 4 player records of 45 bytes
    RD_HOLE_SCORES = 192,        // 4 x 18, or the target counters of each player, 42 bytes each
    RD_PIN_AND_NINES = 360,      // bits 0-3 PinIndex, 4-7 NineSelection
    RD_DAY_PERIOD = 361,         // bits 4-7
    RD_PLAYOFF = 362,            // bits 0-3 PlayoffHoles (signed), 4-7 PlayoffDecided
    RD_WETNESS_AND_WIND = 363,   // bits 0-3 Wetness, 4-7 WindClass
    RD_WEATHER_PATTERN = 364,
    RD_RESERVED = 365,
    RD_WEATHER_AND_PLAYER = 366, // bits 0-3 WeatherChanged, 4-7 CurrentPlayer
    RD_VIEW_FLAGS = 367,         // bits 0-3 ProArcShown, 4-5 GridMode, 6 MapOn, 7 gimmes on
    RD_RULE_FLAGS = 368,         // RULE_FLAG_* bits
};

// Bits of RD_RULE_FLAGS.
inline constexpr uint8_t RULE_FLAG_MULLIGANS = 0x01;
inline constexpr uint8_t RULE_FLAG_STROKE_SCORING = 0x02;
inline constexpr uint8_t RULE_FLAG_PRO_ARC_MODE = 0x04;
inline constexpr uint8_t RULE_FLAG_COMMENTARY = 0x08;
// The player records are saved on a target-challenge course too (older files lack them).
inline constexpr uint8_t RULE_FLAG_TARGET_PLAYERS = 0x10;

// The most playoff holes the four bits hold.
inline constexpr int SAVED_PLAYOFF_HOLES_MAX = 7;

// Fills the block. Unused bits and bytes keep what the buffer held (the savers zero it).
void PackRoundBlock(uint8_t* buffer);

// 1 when every value of the round block lies within what the game can index, read with
// the roster block that comes before it in the file; else 0 with the reason in *why.
[[nodiscard]] int ValidateRoundBlock(const uint8_t* rosterBlock, const uint8_t* roundBlock, std::string* why);

// Restores the round: skins, pin, weather, flags, the current course and hole, and the
// players and hole scores or the target counters. The roster block must be unpacked
// first and both must have passed validation.
void UnpackRoundBlock(const uint8_t* block);

// The kind of the course numbered so (COURSE_KIND_*), the normal kind when it is not listed.
int CourseKindOf(int courseNumber);
