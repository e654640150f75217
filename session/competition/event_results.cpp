/*
 * Turns hole results and the bracket into winners, final places, prize money and changes of rank.
 * SettleMatches writes MatchResults and BracketWinners; BuildMatchPlayStandings reads the results
 * with the field order of the last bracket round, and PayEventPrizes pays by the leaderboard, so a
 * match-play event needs them in that order. The promotion and the season exchange work on the
 * roster instead, and the exchange also reorders RankingList.
 */
#include "session/competition/event_results.h"

#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/competition/standings.h"

namespace {

constexpr int MATCH_PAIRS = 8;  // MatchResults and BracketWinners hold eight matches

bool ValidGolfer(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

int FieldSize()
{
    const int size = CompetitionState.FieldSize;
    if (size < 0)
        return 0;
    return size > FIELD_CAPACITY ? FIELD_CAPACITY : size;
}

// Holes won over the pair's holes played; an empty side has won none.
int HolesWon(int golfer, int played)
{
    if (!ValidGolfer(golfer))
        return 0;
    int won = 0;
    for (int h = 0; h < played; ++h)
        won += GolferRoster[golfer].holeScores[h];
    return won;
}

// In a tour match-play event the number of pairs shrinks with the round: a field of 16 gives 8, 4,
// 2 and 2 for rounds 1 to 4, as the last round has two matches. Round 0 is kept out of the
// division.
int PairsToSettle()
{
    int pairs = FieldSize() / 2;
    if (TourMode && GameType == GameTypeMatchPlay && CompetitionState.CompetitionRound > 0)
        pairs = (FieldSize() / 2) / CompetitionState.CompetitionRound;
    else if (TourMode && GameType == GameTypeStrokePlay && CompetitionState.CompetitionRound == 3)
        pairs = CompetitionState.CutCount / 2;
    if (pairs > FieldSize() / 2)
        pairs = FieldSize() / 2;
    // Only eight matches have result slots.
    return pairs > MATCH_PAIRS ? MATCH_PAIRS : pairs;
}

void PutPair(int place, int pair)
{
    const int16_t* results = CompetitionState.MatchResults[pair];
    // Side B goes first only when it alone has a result; a pair without a result keeps side A
    // first.
    const int first = results[0] == 0 && results[1] > 0 ? 1 : 0;
    CompetitionState.Leaderboard[place].golfer = CompetitionState.Field[(2 * pair) + first].golfer;
    CompetitionState.Leaderboard[place + 1].golfer = CompetitionState.Field[(2 * pair) + 1 - first].golfer;
}

void ChangeCategory(GolferProfile& golfer)
{
    if (golfer.category == CATEGORY_PROFESSIONAL)
        golfer.category = CATEGORY_AMATEUR;
    else if (golfer.category == CATEGORY_AMATEUR)
        golfer.category = CATEGORY_PROFESSIONAL;
}

}  // namespace

void SettleMatches()
{
    const int pairs = PairsToSettle();
    for (int p = 0; p < pairs; ++p) {
        const FieldEntry& a = CompetitionState.Field[2 * p];
        const FieldEntry& b = CompetitionState.Field[(2 * p) + 1];
        if (a.golfer < 0)
            continue;
        // A pair that has not teed off (0xFF) has played no holes.
        int played = a.holes == 0xFF ? 0 : a.holes;
        if (played > HOLE_COUNT)
            played = HOLE_COUNT;
        const int wonA = HolesWon(a.golfer, played);
        const int wonB = HolesWon(b.golfer, played);
        const int left = HOLE_COUNT - played;
        int16_t* results = CompetitionState.MatchResults[p];
        // A side has won once its lead exceeds the holes left: 8 to 5 after 16 holes is a lead of
        // 3 with 2 to play. The hole count is stored only over a 0, so settling again later keeps
        // the hole where the match ended.
        if (wonA > wonB && wonA - wonB > left) {
            if (results[0] == 0)
                results[0] = static_cast<int16_t>(played);
            CompetitionState.BracketWinners[2 * p] = a.golfer;
        } else if (wonB > wonA && wonB - wonA > left) {
            if (results[1] == 0)
                results[1] = static_cast<int16_t>(played);
            CompetitionState.BracketWinners[(2 * p) + 1] = b.golfer;
        } else if (wonA == wonB && played >= HOLE_COUNT) {
            // Level after 18: a match already given to a side (extra holes, or the
            // draw of a simulated match) keeps that winner.
            if (results[0] >= 1) {
                // A stored hole count, such as the 18 of a simulated draw, is replaced by 1 for
                // side A or 2 for side B.
                results[0] = 1;
                results[1] = 0;
                CompetitionState.BracketWinners[2 * p] = a.golfer;
            } else if (results[1] >= 1) {
                results[0] = 0;
                results[1] = 2;
                CompetitionState.BracketWinners[(2 * p) + 1] = b.golfer;
            }
        }
    }
}

void BuildMatchPlayStandings()
{
    const int size = FieldSize();
    if (GameType != GameTypeMatchPlay || size < 4)
        return;
    PutPair(0, 1);
    PutPair(2, 0);
    // Later losers were parked lower, so reading upwards gives the better places to those who got
    // further. A field of 16 starts at entry 52, just past the semi-final losers in 50 and 51.
    const int parked = FIELD_CAPACITY - (size - 4);
    for (int k = 4; k < size; ++k)
        CompetitionState.Leaderboard[k].golfer = CompetitionState.Field[parked + (k - 4)].golfer;
}

// The prizes are added to seasonMoney, so this must run once per event.
void PayEventPrizes()
{
    const int size = FieldSize();
    const bool matchPlay = GameType == GameTypeMatchPlay;
    for (int k = 0; k < size; ++k) {
        if (!matchPlay && k >= CompetitionState.CutCount)
            break;
        const uint32_t prize = PrizeForPosition(k);
        const int golfer = CompetitionState.Leaderboard[k].golfer;
        if (ValidGolfer(golfer))
            GolferRoster[golfer].seasonMoney += prize;
    }
}

SeasonExchange LastSeasonExchange;

bool PromotedAsScratchAmateur(int golfer)
{
    // Every created golfer is looked at, wherever the professionals stand among them.
    if (golfer < FirstCreatedGolfer() || !ValidGolfer(golfer))
        return false;
    const GolferProfile& g = GolferRoster[golfer];
    return g.category == CATEGORY_AMATEUR && g.handicap == 0;
}

void PromoteScratchAmateurs()
{
    for (int g = 0; g < ROSTER_SIZE; ++g) {
        if (PromotedAsScratchAmateur(g))
            GolferRoster[g].category = CATEGORY_PROFESSIONAL;
    }
}

void ExchangeSeasonGolfers()
{
    int pros = BuiltInProCount + CreatedProCount;
    if (pros > RANKED_GOLFERS)
        pros = RANKED_GOLFERS;
    int16_t* list = CompetitionState.RankingList;
    LastSeasonExchange = SeasonExchange{};
    int positions[SEASON_EXCHANGES];
    int count = 0;
    // The positions are collected from the bottom up before anything is swapped. Position 0 is
    // left out, so the top professional stays.
    for (int i = pros - 1; i >= 1 && count < SEASON_EXCHANGES; --i) {
        if (ValidGolfer(list[i]) && GolferRoster[list[i]].rounds >= 1)
            positions[count++] = i;
    }
    for (int k = 0; k < count; ++k) {
        const int i = positions[k];
        // The lowest professional found meets the best amateur: with 60 professionals who all
        // played, position 59 trades with 60, then 58 with 61.
        const int j = pros + k;
        // The amateurs ranked after the professionals run out before the list does.
        if (j >= RANKED_GOLFERS || !ValidGolfer(list[j]))
            break;
        LastSeasonExchange.golfers[LastSeasonExchange.count++] = list[i];
        GolferProfile& pro = GolferRoster[list[i]];
        GolferProfile& amateur = GolferRoster[list[j]];
        // Handicap 1 keeps a created golfer sent down here from counting as a scratch amateur.
        pro.handicap = 1;
        amateur.handicap = 0;
        // The amateur takes the professional's rank before it is overwritten; ranks count from 1,
        // list positions from 0.
        amateur.rank = pro.rank;
        pro.rank = static_cast<uint8_t>(j + 1);
        ChangeCategory(pro);
        ChangeCategory(amateur);
        const int16_t t = list[i];
        list[i] = list[j];
        list[j] = t;
    }
}
