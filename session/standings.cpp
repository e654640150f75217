#include "session/standings.h"

// Standing in until the competitions are built: the leaderboard keeps the field's order.
void SortLeaderboard()
{
}

// Standing in until the competitions are built: no statistics change.
void UpdateRoundStatistics()
{
}
