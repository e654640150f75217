// The simulated golfers of a competition field: the score rows they draw their hole
// results from, and the schedule that moves the field round the course with the
// human pairs.
#pragma once

#include <cstdint>

inline constexpr int SCORE_ROW_SETS = 3;
inline constexpr int SCORE_ROWS = 15;        // row = class (0..4) + 5 * condition grade (0..2)
inline constexpr int SCORE_ROW_RESULTS = 10; // strokes against par

// The three built-in sets; CopyStageScoreTable makes one of them the active ScoreRows.
extern const int16_t ScoreRowSets[SCORE_ROW_SETS][SCORE_ROWS][SCORE_ROW_RESULTS];

// After the playing pair completed a hole: moves the rest of the field on, may switch
// the session to another human pair, sets RoundFinished when the round is complete.
void AdvanceFieldAfterHole();
