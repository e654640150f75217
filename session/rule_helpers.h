// Small helpers shared by the session, the rules, the competitions and the physics.
#pragma once

// Random() modulo n, n taken as a signed 16-bit value: 0..n-1 for n from 1 to 32767.
// An n of 0 gives 0 instead of dividing by zero.
int RandomBelow(int n);

// Copies the competition field into the leaderboard, all 64 entries (golfer and holes
// sign-extended: -1 not started, -2 missed the cut), then sorts it.
void BuildLeaderboard();

// Makes score-row set k (1, 2 or 3) the active ScoreRows; any other k changes nothing.
// Always 0.
int CopyStageScoreTable(int k);
