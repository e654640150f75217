// The competition block: the third block of a saved tour or championship event. It
// carries the field, the prizes, the leaderboard, the ranking, the previous round's
// scores, the knock-out bracket and the event's counters in a fixed 1323-byte
// little-endian layout.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int COMPETITION_BLOCK_SIZE = 1323;

enum CompetitionBlockOffset : int {
    CB_FIELD = 0,                  // 64 x (golfer i8, holes u8, score i16)
    CB_PRIZES = 256,               // 64 x u32
    CB_LEADERBOARD = 512,          // 64 x (golfer, score, holes), i16 each
    CB_RANKING = 896,              // 88 x i16
    CB_PREVIOUS_ROUND = 1072,      // 88 x i16
    CB_MATCH_RESULTS = 1248,       // 16 x i16: pair 0 side A, pair 0 side B, ...
    CB_BRACKET_WINNERS = 1280,     // 16 x i16
    CB_MODES = 1312,               // bits 0-3 ChampionshipMode, 4-7 TourMode
    CB_STAGE_AND_ROUND = 1313,     // bits 0-3 CompetitionStage, 4-7 CompetitionRound
    CB_FIELD_SIZE = 1314,
    CB_FIRST_HUMAN_PAIR = 1315,
    CB_LAST_HUMAN_TURN = 1316,
    CB_PLAYING_PAIR = 1317,
    CB_TEE_WINDOW = 1318,
    CB_PAIRS_LEFT = 1319,
    CB_CUT_COUNT = 1320,
    CB_LAST_FIELD_ENTRY = 1321,
    CB_CUT_MADE = 1322,
};

inline constexpr int FIELD_ENTRY_SIZE = 4;
inline constexpr int LEADERBOARD_ENTRY_SIZE = 6;

// Fills the block. Unused bits and bytes keep what the buffer held (the savers zero it).
void PackCompetitionBlock(uint8_t* buffer);

// 1 when every value of the block lies within what the competition steps can index;
// else 0 with the reason in *why.
[[nodiscard]] int ValidateCompetitionBlock(const uint8_t* block, std::string* why);

// Restores the competition. The roster and round blocks must be unpacked first (the
// match-play rule and the playoff's base score read them) and the block validated.
void UnpackCompetitionBlock(const uint8_t* block);
