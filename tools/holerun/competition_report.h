// The lines a competition run of holerun prints besides the holes: the leaderboard or
// match board after each round, the cut, the bracket, a playoff's holes, the final
// standing with each place's prize, and the state the event leaves.
#pragma once

#include <vector>

struct PanelRun;

// Starts watching the competition panels; `humans` are the human players' golfers.
// `resumed`: the event came from a saved file, so its field is already the event's.
void StartCompetitionReport(const std::vector<int>& humans, bool resumed = false);

// The lines of one panel run while watching (nothing otherwise).
void ReportPanelRun(const PanelRun& run);

// The matches of a knock-out round as they stand, a `match` line each; nothing outside
// a match-play tour event.
void ReportMatches();

// A hole of a playoff was scored.
void ReportPlayoffHole(int hole);

// The session has returned: the event's state, the human golfers' money, rank and
// handicap, and the rounds each golfer of the field played.
void ReportCompetitionEnd();

// Stops watching the panels.
void StopCompetitionReport();
