// The standings of a competition: the leaderboard's order and the round statistics.
#pragma once

// Sorts the leaderboard as it stands (score, then holes, count-back).
void SortLeaderboard();

// After a stroke-play competition round: rounds, totals, averages and best rounds.
void UpdateRoundStatistics();
