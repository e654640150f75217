// The panels of the game flow, each run modally until it closes.
#pragma once

// The score card of a target-challenge course after a player finished.
void RunScoreCardPanel();

// The result of the human pair's tour match, won by side 0 or 1.
void RunMatchResultPanel(int side);

// The leaderboard as the caller built it: flag 0 at the start of a round, 1 after it.
void RunLeaderboard(int flag);

// The knock-out round's matches: flag 0 at its start, 1 with its results.
void RunMatchBoard(int flag);
