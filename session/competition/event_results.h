// What the competition boards and result panels change before or after they show:
// the matches of a knock-out round settled into MatchResults and BracketWinners, the
// final standing of a match-play event, the prize money of an event, the promotion
// of scratch amateurs and the season's exchange between the professional and the
// amateur ranks.
#pragma once

#include <cstdint>

// Settles the matches of the round from the golfers' hole-won bytes.
void SettleMatches();

// Match play (nothing in stroke play): the leaderboard's golfers become the event's final standing, read from
// the bracket (the final, the match for third place, then the parked losers).
void BuildMatchPlayStandings();

// Credits each paid place's golfer with PrizeForPosition of its place: every place in
// match play, the places that made the cut in stroke play.
void PayEventPrizes();

// Every created amateur with handicap 0 becomes a professional.
void PromoteScratchAmateurs();
// The golfers PromoteScratchAmateurs promotes: a created amateur with handicap 0.
bool PromotedAsScratchAmateur(int golfer);

// End of a tour season: up to six of the lowest-ranked professionals who played a
// round change places (rank, category, handicap) with the best amateurs.
void ExchangeSeasonGolfers();

// The professionals the last ExchangeSeasonGolfers sent to the amateur ranks, in the
// order exchanged.
inline constexpr int SEASON_EXCHANGES = 6;
struct SeasonExchange {
    int count;
    int16_t golfers[SEASON_EXCHANGES];
};
extern SeasonExchange LastSeasonExchange;
