// The lines a competition run of holerun prints besides the holes: the leaderboard or
// match board after each round, the cut, the bracket, a playoff's holes, the final
// standing with each place's prize, and the state the event leaves.
#pragma once

#include <vector>

// Starts watching the competition panels; `humans` are the human players' golfers.
void StartCompetitionReport(const std::vector<int>& humans);

// A hole of a playoff was scored.
void ReportPlayoffHole(int hole);

// The session has returned: the event's state, the human golfers' money, rank and
// handicap, and the rounds each golfer of the field played.
void ReportCompetitionEnd();

// Stops watching the panels.
void StopCompetitionReport();
