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

// Condition grade by WeatherPattern: {pattern, grade in period 1, 2, 3}.
extern const uint8_t WeatherConditionTable[12][4];
// Drive lengths in yards; a drawn one gets up to nine yards more.
extern const int16_t DriveLengthTable[8];

// The latest simulated match-play hole result of side A and of side B, shared by every
// pair; never reset.
extern int16_t MatchResultSlots[2];

// A pair holds a created golfer on either side. Pairs past the field are empty.
bool PairHasHuman(int pair);
// A pair can still play: side A holds a golfer who has not missed the cut and has
// fewer than 18 holes (not started counts as able). Pairs past the field cannot.
bool PairCanPlay(int pair);

// One simulated golfer's hole (1..18, the hole being played) of pair: strokes against
// par, with the statistics, the drive and the match-play hole marks.
int SimulateGolferHoleScore(int playerClass, int golfer, int hole, int pair);

// Both sides of the pair play their current hole; the day period moves on when the
// first and the last pair reach the turn.
void SimulatePairHole(int pair);

// When the pair can still play: both entries count one hole more (1 when not started),
// then the pair plays it.
void AdvancePairHole(int pair);

// After the playing pair completed a hole: moves the rest of the field on, may switch
// the session to another human pair, sets RoundFinished when the round is complete.
void AdvanceFieldAfterHole();

// Whole rounds for every pair of the first `entries` field entries.
void SimulateRemainingRounds(int rounds, int entries);

// For tests: what the schedule calls, real by default.
struct FieldSimulationCalls {
    void (*simulatePairHole)(int pair);
    void (*switchToPlayingPair)();
};
FieldSimulationCalls& FieldSimulationCallsForTest();
// For tests: the result slots zero and the real calls again.
void ResetFieldSimulation();
