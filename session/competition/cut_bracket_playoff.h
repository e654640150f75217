// Between rounds and at the end of an event: the cut, the field in leaderboard order,
// the knock-out bracket, the playoff of a tied stroke-play lead, the extra holes of a
// halved match or game, and the fast finish of an event without humans.
#pragma once

#include <cstdint>

inline constexpr int PLAYOFF_HISTORY_SIZE = 18;

// Recent extra holes of halved matches and games, and of stroke-play playoffs, so a
// hole is not played again soon; 255 then zeros at start.
extern uint8_t MatchPlayoffHistory[PLAYOFF_HISTORY_SIZE];
extern uint8_t StrokePlayoffHistory[PLAYOFF_HISTORY_SIZE];

// End of round 2 of a stroke-play tour event: the cut (an even number make it, ties at
// the line included); with no human left the rest of the event is simulated at once.
void MakeCut();

// The number who make the cut that MakeCut would draw on the leaderboard as it stands:
// half the field, raised for ties at the line. Changes nothing.
int ComingCutCount();

// Before rounds 3 and 4: the field in reverse leaderboard order (the leaders tee off
// last); with the flag the pairings are shown.
void FieldFromLeaderboard(int showPanel);

// End of the last round of a stroke-play event: when exactly two golfers lead and one
// of them is human, they become pair 0 and the session's players for a playoff hole;
// a halved playoff hole leads to the next one.
void CheckStrokePlayoff();

// A decided stroke-play playoff: the two golfers take back their event totals (the
// leaderboard net, the field gross). Nothing without a decided playoff.
void RestorePlayoffTotals();

// Before knock-out rounds 2 to 4: the losers parked at the top of the field, the
// winners paired in bracket order, the final and the match for third place.
void BuildNextBracketRound(int showPanel);

// After a knock-out round without a human winner: the rest of the event simulated.
void FinishBracketWithoutHumans();

// An extra hole: HoleNumber picked without repeating recent extra holes, PlayoffHoles
// counted up from 1.
void StartPlayoffHole();

// For tests: the histories as at start.
void ResetPlayoffHistories();
