// The standings of a competition: the leaderboard's order with its tie-breaks, the
// golfers' statistics after each round, the prize of a place, the ranking list with
// its ratings and the championship handicaps, and the close of a round and an event.
#pragma once

#include <cstdint>

inline constexpr int RATING_STEPS = 10;
extern const uint8_t RatingTable[RATING_STEPS];

// Sorts the first FieldSize leaderboard places: score (net of the handicap in the
// championship), then more holes first, then count-back; missed-cut places stay put.
void SortLeaderboard();

// 1 when golfer a ranks behind golfer b on the last 9, 6 and 3 holes, then the name.
int CountBack(int a, int b);

// After a stroke-play competition round: rounds, best round and the score at the end
// of the round, for every place that played it.
void UpdateRoundStatistics();

// Dollars of leaderboard place (0 = first); tied stroke-play places share.
uint32_t PrizeForPosition(int place);

// Professionals ahead of amateurs, then each part by money (tour) or handicap and
// average (championship); writes every golfer's rank.
void SortRankingList();

// End of an event: championship handicaps, the ranking list and the ratings.
void UpdateRankingsAndHandicaps();

// 1 when a created golfer holds one of the first eight ranking places.
int HumanInRankingTop8();

// After the last hole of a round: the day's or the event's result panel; in a plain
// game the winner in HoleWinner and the final result panel.
void ShowEndOfRoundResults();

// Right after ShowEndOfRoundResults: moves a tour event to its next round, or closes
// the event (prizes, statistics, rankings, the next event, promotions, the golfer
// counts, the season's money). Returns SessionOver.
int FinishCompetitionRound();

