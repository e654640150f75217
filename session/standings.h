// The standings of a game: the leaderboard's order, the round statistics and the close
// of a round (the final results of a plain game, the next round or the end of an event).
#pragma once

// Sorts the leaderboard as it stands (score, then holes, count-back).
void SortLeaderboard();

// After a stroke-play competition round: rounds, totals, averages and best rounds.
void UpdateRoundStatistics();

// After the last hole of a round: a plain game's commentary and final result panel (and
// the game's winner in HoleWinner for skins and stroke play of two or more players).
void ShowEndOfRoundResults();

// Right after ShowEndOfRoundResults: the next round of an event or its end. A plain game
// changes no statistics, rankings or money. Returns SessionOver.
int FinishCompetitionRound();

// The competition steps of the two above.
void ShowCompetitionRoundResults();
int FinishCompetitionEventRound();
