// Between rounds and at the end of an event: the cut, the knock-out bracket, the
// playoff of a tied stroke-play lead, and the extra holes of a halved match or game.
#pragma once

#include <cstdint>

inline constexpr int PLAYOFF_HISTORY_SIZE = 18;

// Recent extra holes of halved matches and games, so a hole is not played again soon;
// 255 then zeros at start.
extern uint8_t MatchPlayoffHistory[PLAYOFF_HISTORY_SIZE];

// End of round 2 of a stroke-play tour event: the cut.
void MakeCut();

// End of the last round of a stroke-play event: a playoff when two leaders tie.
void CheckStrokePlayoff();

// After a knock-out round without a human winner: the rest of the event simulated.
void FinishBracketWithoutHumans();

// An extra hole: HoleNumber picked without repeating recent extra holes, PlayoffHoles
// counted up from 1.
void StartPlayoffHole();

// For tests: the history as at start.
void ResetPlayoffHistories();
