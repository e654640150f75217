// The leaderboard's order, the statistics of a round, the prize of a place, the
// rankings and handicaps, and what an event and a season leave behind.
#include "tests/session/competition/competition_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_state.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "session/competition/standings.h"

#include <cstring>

namespace {

using Standings = CompetitionTest;

// One leaderboard row in plain ints, so that a test can write it as a short brace list. The holes
// field also carries markers: the tests here use 18 for a finished round, -2 for a missed cut and
// -1 for a golfer who has no round to count.
struct Place {
    int golfer, score, holes;
};

// Writes the rows in the order given, so that order is the starting order a sort sees, which
// matters for ties that must keep their places. FieldSize becomes the number of rows, while
// leaderboard entries past them keep what an earlier call left there.
void Board(const std::vector<Place>& places)
{
    CompetitionState.FieldSize = static_cast<int16_t>(places.size());
    for (size_t i = 0; i < places.size(); ++i)
        CompetitionState.Leaderboard[i] = {static_cast<int16_t>(places[i].golfer), static_cast<int16_t>(places[i].score),
                                           static_cast<int16_t>(places[i].holes)};
}

// Reads back only the first FieldSize entries, so it must follow a Board call or an explicit
// FieldSize.
std::vector<int> Order()
{
    std::vector<int> golfers;
    for (int i = 0; i < CompetitionState.FieldSize; ++i)
        golfers.push_back(CompetitionState.Leaderboard[i].golfer);
    return golfers;
}

// Gives the golfer 4 strokes on each of the first nine holes, which leaves any difference between
// two cards to the last nine. lastNine must hold nine values, since holes 10 to 18 read its
// entries 0 to 8. Without a name the golfer keeps the one already in the roster.
void Strokes(int golfer, const std::vector<int>& lastNine, const char* name = nullptr)
{
    for (int h = 0; h < 18; ++h)
        GolferRoster[golfer].holeScores[h] = static_cast<uint8_t>(h < 9 ? 4 : lastNine[h - 9]);
    if (name)
        std::strcpy(GolferRoster[golfer].name, name);
}

}  // namespace

TEST_F(Standings, ScoreThenHolesThenCountBack)
{
    // In the first board the last row's holes value, 0xFF - 256, comes to -1. Golfers 2 and 3
    // share -1, and 3 leads with 12 holes against 10. Golfer 5 stands ahead of 1 on score alone,
    // whatever the holes say.
    StartTour(0, 2);
    // Score first, then more holes played first.
    Board({{1, 3, 18}, {2, -1, 10}, {3, -1, 12}, {4, -4, 18}, {5, 0, 0xFF - 256}});
    SortLeaderboard();
    EXPECT_EQ(Order(), (std::vector<int>{4, 3, 2, 5, 1}));

    // Full ties: human before computer, two humans by count-back over 9, 6, 3 holes,
    // then by name; two computer golfers keep their order.
    struct {
        // Each row holds the last nine holes of golfers 84 and 85 and the order expected of them.
        // In the fourth row both nines total 36, but the last six are 25 against 24, so 85 leads.
        // In the fifth the nines and the last six are level at 36 and 24, and the last three, 11
        // against 12, put 84 ahead. The sixth is level throughout and falls to the names.
        std::vector<int> a, b;
        const char* nameA;
        const char* nameB;
        std::vector<int> expected;
    } cases[] = {
        {{4, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 5}, "A", "B", {84, 85}},
        {{5, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, "A", "B", {85, 84}},  // last nine
        {{3, 3, 6, 5, 4, 4, 3, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, "A", "B", {84, 85}},  // last six
        {{3, 3, 5, 5, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, "A", "B", {85, 84}},
        {{4, 4, 4, 5, 4, 4, 3, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, "A", "B", {84, 85}},  // last three
        {{4, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, "Zed", "Abe", {85, 84}},
    };
    for (const auto& c : cases) {
        Strokes(84, c.a, c.nameA);
        Strokes(85, c.b, c.nameB);
        // The two created golfers start in between the computer golfers. They must pass 10 and 11
        // to reach the front, while 10, 11 and 12 must come out in the order they went in, so a
        // sort that reorders equal entries would fail here.
        Board({{10, 0, 18}, {84, 0, 18}, {11, 0, 18}, {85, 0, 18}, {12, 0, 18}});
        SortLeaderboard();
        EXPECT_EQ(Order(), (std::vector<int>{c.expected[0], c.expected[1], 10, 11, 12})) << c.nameA;
    }
    Strokes(84, {4, 4, 4, 4, 4, 4, 4, 4, 4});
    Strokes(85, {4, 4, 4, 4, 4, 4, 4, 4, 5});
    // CountBack answers 1 when its first golfer belongs behind its second, and 0 the other way
    // round. Here 85 has 37 strokes on the last nine against 36 for 84. The names left by the last
    // case, Zed and Abe, would say the opposite, so the strokes must decide before them.
    EXPECT_EQ(CountBack(85, 84), 1);
    EXPECT_EQ(CountBack(84, 85), 0);
}

TEST_F(Standings, MissedCutPlacesNeverMoveAndTheChampionshipIsNet)
{
    StartTour(0, 1);
    // The scores of -9 and -20 would lead the field if they were compared. With holes of -2 those
    // two rows stay where they are, even relative to each other, and only the first three are
    // sorted.
    Board({{1, 5, 18}, {2, 2, 18}, {4, 1, 18}, {3, -9, -2}, {5, -20, -2}});
    SortLeaderboard();
    EXPECT_EQ(Order(), (std::vector<int>{4, 2, 1, 3, 5}));

    StartChampionship(0, 1);
    GolferRoster[1].handicap = 10;
    GolferRoster[2].handicap = 0;
    GolferRoster[84].handicap = 4;
    // These are scores before the handicap. The sort takes it off and leaves the net score in the
    // leaderboard: 84 gets 2 - 4 = -2, golfer 1 gets 10 - 10 = 0 and golfer 2 keeps 3. By the
    // scores as entered, golfer 1 would be last.
    Board({{2, 3, 18}, {1, 10, 18}, {84, 2, 18}});
    SortLeaderboard();
    EXPECT_EQ(Order(), (std::vector<int>{84, 1, 2}));
    EXPECT_EQ(CompetitionState.Leaderboard[0].score, -2);
    EXPECT_EQ(CompetitionState.Leaderboard[1].score, 0);
    EXPECT_EQ(CompetitionState.Leaderboard[2].score, 3);
}

TEST_F(Standings, RoundStatisticsOnlyForThoseWhoPlayed)
{
    StartTour(0, 1);
    GolferProfile& played = GolferRoster[1];
    GolferProfile& missed = GolferRoster[2];
    GolferProfile& waiting = GolferRoster[3];
    played.rounds = 3;
    played.seasons = 2;
    // bestRound is unsigned but holds scores relative to par, so a negative one must be cast on
    // the way in and back to int16_t before it is compared.
    played.bestRound = static_cast<uint16_t>(-4);
    missed.rounds = 2;
    missed.seasons = 0;
    missed.bestRound = 6;
    waiting.rounds = 0;
    // A leaderboard score is the running total, so a round is the total less PreviousRoundScore.
    // Golfer 1 goes from -2 to -8, a round of -6 that beats the best of -4. Golfer 2 stays at 6,
    // and the difference of 0 would wrongly beat a best round of 6 if the missed cut were not left
    // out.
    CompetitionState.PreviousRoundScore[1] = -2;
    CompetitionState.PreviousRoundScore[2] = 6;
    Board({{1, -8, 18}, {2, 6, -2}, {3, 0, -1}});
    UpdateRoundStatistics();
    EXPECT_EQ(played.rounds, 4);
    EXPECT_EQ(static_cast<int16_t>(played.bestRound), -6);
    EXPECT_EQ(CompetitionState.PreviousRoundScore[1], -8);
    // A missed cut is not a round of 0.
    EXPECT_EQ(missed.rounds, 2);
    EXPECT_EQ(missed.bestRound, 6);
    EXPECT_EQ(waiting.rounds, 0);
    // In their first season every round is the best round; the championship adds the
    // handicap back to the net score.
    StartChampionship(0, 1);
    // With no seasons behind the golfer, the new round replaces the best of -6 although it is
    // worse. Its value is the net 3 plus the handicap of 5, less the previous total of 0, which
    // gives 8.
    played.seasons = 0;
    played.championshipSeasons = 0;
    played.handicap = 5;
    CompetitionState.PreviousRoundScore[1] = 0;
    Board({{1, 3, 18}});
    UpdateRoundStatistics();
    EXPECT_EQ(played.bestRound, 8);
}

TEST_F(Standings, TiedPlacesShareTheirPrizes)
{
    StartTour(0, 1);
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 48;
    // Each place has a prize of its own, one less than the place before, so a result shows which
    // places were shared.
    for (int i = 0; i < 64; ++i)
        CompetitionState.PrizeTable[i] = static_cast<uint32_t>(1000 - i);
    for (int i = 0; i < 48; ++i)
        CompetitionState.Leaderboard[i] = {static_cast<int16_t>(i), static_cast<int16_t>(i), 18};
    // Scores now run 0, 1, 1, 1, 4, with a tie over places 1 to 3. Each of the three gets a third
    // of their prizes, 2994 / 3 = 998, and the places on either side keep 1000 and 996.
    for (int i : {1, 2, 3})
        CompetitionState.Leaderboard[i].score = 1;
    EXPECT_EQ(PrizeForPosition(0), 1000u);
    for (int i : {1, 2, 3})
        EXPECT_EQ(PrizeForPosition(i), (999u + 998u + 997u) / 3) << i;
    EXPECT_EQ(PrizeForPosition(4), 996u);
    // After a decided playoff the first two keep their own prizes, tied as they are.
    CompetitionState.Leaderboard[1].score = 0;
    // Places 0 and 1 are level on 0, but the playoff has separated them. The tie at places 2 and 3
    // is still shared: 1995 / 2 gives 997, as the division drops the remainder.
    CompetitionState.PlayoffDecided = 1;
    EXPECT_EQ(PrizeForPosition(0), 1000u);
    EXPECT_EQ(PrizeForPosition(1), 999u);
    EXPECT_EQ(PrizeForPosition(2), (998u + 997u) / 2);
    CompetitionState.PlayoffDecided = 0;
    EXPECT_EQ(PrizeForPosition(1), (1000u + 999u) / 2);
    // The run of a tie stops at the field's end; match play pays each place its own.
    CompetitionState.FieldSize = 3;
    CompetitionState.Leaderboard[2].score = 0;
    EXPECT_EQ(PrizeForPosition(1), (1000u + 999u + 998u) / 3);
    GameType = GameTypeMatchPlay;
    EXPECT_EQ(PrizeForPosition(1), 999u);
    // The prize table is filled for places 0 to 63, so 64 is the first place past it and must
    // yield 0.
    EXPECT_EQ(PrizeForPosition(64), 0u);
}

TEST_F(Standings, EventPrizesArePaidToThePlacesThatMadeTheCut)
{
    StartTour(0, 1);
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 6;
    // Places 4 and 5 have prizes of 600 and 500 in the table, so only the cut keeps them from
    // being paid.
    CompetitionState.CutCount = 4;
    for (int i = 0; i < 64; ++i)
        CompetitionState.PrizeTable[i] = static_cast<uint32_t>(100 * (10 - i));
    for (int i = 0; i < 6; ++i) {
        CompetitionState.Leaderboard[i] = {static_cast<int16_t>(i + 1), static_cast<int16_t>(i), 18};
        // A starting amount other than 0 shows that the prize is added to the season's money and
        // does not replace it.
        GolferRoster[i + 1].seasonMoney = 5;
    }
    RunEventResultPanel();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GolferRoster[i + 1].seasonMoney, i < 4 ? 5u + PrizeForPosition(i) : 5u) << i;
}

TEST_F(Standings, ChampionshipHandicaps)
{
    StartChampionship(0, 1);
    // The expected values add half the net score up to a handicap of 12 and a third above it,
    // rounding toward zero: 12 + 5/2 = 14, 13 + 5/3 = 14, and 10 - 1/2 stays 10. The result is
    // held between 0 and 28, so 2 - 9/2 = -2 becomes 0 and 27 + 10/3 = 30 becomes 28.
    struct {
        int handicap, netScore, expected;
    } cases[] = {{10, 6, 13}, {20, -6, 18}, {12, 5, 14}, {13, 5, 14}, {2, -9, 0}, {27, 10, 28}, {10, -1, 10}, {15, -2, 15}};
    std::vector<Place> places;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GolferRoster[60 + i].handicap = static_cast<int8_t>(cases[i].handicap);
        places.push_back({static_cast<int>(60 + i), cases[i].netScore, 18});
    }
    Board(places);
    UpdateRankingsAndHandicaps();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const GolferProfile& g = GolferRoster[60 + i];
        EXPECT_EQ(g.handicap, cases[i].expected) << i;
        // The table step comes from the new handicap, with the same split at 12: a 13 uses step 4
        // and a 10 uses step 5. The rating may lie up to 8 above the table value, so the test
        // checks a range.
        const int step = g.handicap > 12 ? g.handicap / 3 : g.handicap / 2;
        EXPECT_GE(g.handicapRating, RatingTable[step]);
        EXPECT_LE(g.handicapRating, RatingTable[step] + 8);
        EXPECT_GE(g.rankRating, RatingTable[g.rank / 10]);
        EXPECT_LE(g.rankRating, RatingTable[g.rank / 10] + 8);
    }
}

TEST_F(Standings, RankingListsByMoneyAndByHandicap)
{
    StartTour(0, 1);
    for (int g = 0; g < 88; ++g) {
        // 37 and 88 share no factor, so each golfer gets a different amount in scattered order.
        // Career money stays below 88 and the amounts lie 1000 apart, so it cannot overturn the
        // order by season money.
        GolferRoster[g].seasonMoney = static_cast<uint32_t>(1000 * ((g * 37) % 88));
        GolferRoster[g].careerMoney = static_cast<uint32_t>(g);
    }
    // One golfer changes over in each direction, which keeps the number of professionals at the 60
    // that the checks below rely on.
    GolferRoster[70].category = CATEGORY_PROFESSIONAL;  // a professional among the amateurs
    GolferRoster[5].category = CATEGORY_AMATEUR;
    SortRankingList();
    // This points into the competition state and is no copy, so the checks after the second sort
    // read the new order through it.
    const int16_t* list = CompetitionState.RankingList;
    for (int p = 0; p < 60; ++p)
        EXPECT_EQ(GolferRoster[list[p]].category, CATEGORY_PROFESSIONAL) << p;
    for (int p = 60; p < 88; ++p)
        EXPECT_NE(GolferRoster[list[p]].category, CATEGORY_PROFESSIONAL) << p;
    for (int p = 0; p + 1 < 60; ++p) {
        const GolferProfile& x = GolferRoster[list[p]];
        const GolferProfile& y = GolferRoster[list[p + 1]];
        EXPECT_GE(uint64_t(x.seasonMoney) + x.careerMoney, uint64_t(y.seasonMoney) + y.careerMoney) << p;
    }
    for (int p = 0; p < 88; ++p) {
        EXPECT_EQ(GolferRoster[list[p]].rank, p + 1);
        EXPECT_EQ(GolferRoster[list[p]].previousRank, p + 1);
    }

    StartChampionship(0, 1);
    for (int g = 0; g < 88; ++g) {
        // Handicaps spread over 0 to 28 and averages over -2 to 2. The averages are stored
        // unsigned, which is why the checks cast them back to int16_t.
        GolferRoster[g].handicap = static_cast<int8_t>((g * 7) % 29);
        GolferRoster[g].averageScore = static_cast<uint16_t>((g % 5) - 2);
    }
    SortRankingList();
    for (int p = 60; p + 1 < 88; ++p) {
        const GolferProfile& x = GolferRoster[list[p]];
        const GolferProfile& y = GolferRoster[list[p + 1]];
        // A higher handicap in front counts as wrong only if its average is no better. A 5 with an
        // average of -2 may therefore stand before a 4 with an average of 1. At equal handicaps
        // only a strictly worse average in front is wrong.
        const bool outOfOrder = (x.handicap > y.handicap && int16_t(x.averageScore) >= int16_t(y.averageScore)) ||
                                (x.handicap == y.handicap && int16_t(x.averageScore) > int16_t(y.averageScore));
        EXPECT_FALSE(outOfOrder) << p;
        EXPECT_EQ(GolferRoster[list[p]].previousHandicap, GolferRoster[list[p]].handicap);
    }
}

TEST_F(Standings, TheInvitationalNeedsAHumanInTheTopEight)
{
    // Ranks 8 and 9 are the two sides of the limit. The list is rebuilt for each rank, because the
    // swap of the previous pass would otherwise still be in it.
    for (int rank : {1, 8, 9, 40}) {
        // Put 84 at place rank - 1 and the golfer it displaced at 84's place.
        for (int i = 0; i < 88; ++i)
            CompetitionState.RankingList[i] = static_cast<int16_t>(i);
        std::swap(CompetitionState.RankingList[rank - 1], CompetitionState.RankingList[84]);
        EXPECT_EQ(HumanInRankingTop8(), rank <= 8 ? 1 : 0) << rank;
    }
}

TEST_F(Standings, SeasonExchangeOfProfessionalsAndAmateurs)
{
    // Six is the most that change places, so nine candidates must still give six exchanges, three
    // give three, and none leaves the list alone.
    for (int played : {6, 9, 3, 0}) {
        SCOPED_TRACE(played);
        // An exchange changes categories, handicaps and ranks, so each pass starts from a fresh
        // roster.
        ResetGolferRoster();
        BuildGolferRoster();
        int16_t* list = CompetitionState.RankingList;
        for (int i = 0; i < 88; ++i)
            list[i] = static_cast<int16_t>(i);
        for (int g = 0; g < 88; ++g) {
            GolferRoster[g].rounds = 0;
            GolferRoster[g].rank = static_cast<uint8_t>(g + 1);
        }
        // Professionals who played, from the bottom up: 59, 57, 55, ...
        for (int k = 0; k < played; ++k)
            GolferRoster[59 - (2 * k)].rounds = 4;
        ExchangeSeasonGolfers();
        const int exchanges = played < 6 ? played : 6;
        for (int k = 0; k < exchanges; ++k) {
            const int pro = 59 - (2 * k);
            const int amateur = 60 + k;
            EXPECT_EQ(list[pro], amateur);
            EXPECT_EQ(list[60 + k], pro);
            EXPECT_EQ(GolferRoster[pro].category, CATEGORY_AMATEUR);
            EXPECT_EQ(GolferRoster[pro].handicap, 1);
            EXPECT_EQ(GolferRoster[pro].rank, 61 + k);
            EXPECT_EQ(GolferRoster[amateur].category, CATEGORY_PROFESSIONAL);
            EXPECT_EQ(GolferRoster[amateur].handicap, 0);
            EXPECT_EQ(GolferRoster[amateur].rank, pro + 1);
        }
        for (int i = 60 + exchanges; i < 88; ++i)
            EXPECT_EQ(list[i], i);
    }
    // The amateur positions never pass the ranking list.
    ResetGolferRoster();
    BuildGolferRoster();
    // With 84 professionals only positions 84 to 87 are left for amateurs, fewer than the six
    // exchanges that the played rounds would otherwise allow.
    BuiltInProCount = 84;
    for (int g = 0; g < 88; ++g)
        GolferRoster[g].rounds = 1;
    ExchangeSeasonGolfers();
    for (int i = 0; i < 88; ++i)
        EXPECT_GE(CompetitionState.RankingList[i], 0);
}

TEST_F(Standings, ScratchCreatedAmateursTurnProfessionalWhereverTheyStand)
{
    // Created golfers hold roster entries 84 to 87. With three created amateurs and a professional
    // at 84, a search of only the first three entries would miss a scratch golfer at 87.
    for (int scratch = 84; scratch < 88; ++scratch) {
        for (int g = 84; g < 88; ++g) {
            GolferRoster[g].category = CATEGORY_AMATEUR;
            GolferRoster[g].handicap = 3;
        }
        // One created professional before it, and another scratch amateur after it.
        CreatedProCount = 1;
        CreatedAmateurCount = 3;
        if (scratch > 84)
            GolferRoster[84].category = CATEGORY_PROFESSIONAL;
        GolferRoster[scratch].handicap = 0;
        RunTourUpdatePanel();
        for (int g = 84; g < 88; ++g) {
            const bool pro = g == scratch || (scratch > 84 && g == 84);
            EXPECT_EQ(GolferRoster[g].category, pro ? CATEGORY_PROFESSIONAL : CATEGORY_AMATEUR) << scratch << " " << g;
        }
    }
}

TEST_F(Standings, EndOfAChampionshipEventPromotesAndRecounts)
{
    StartChampionship(1, 2);
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 4;
    CompetitionState.CompetitionRound = 1;
    for (int g = 84; g < 88; ++g) {
        GolferRoster[g].category = CATEGORY_AMATEUR;
        GolferRoster[g].handicap = 6;
        GolferRoster[g].lookBits = 0x31;
    }
    // One stroke from scratch: the win at -3 has to bring 85 down to 0 before the promotion is
    // considered, so the handicap update must come first.
    GolferRoster[85].handicap = 1;
    GolferRoster[87].lookBits = 0x2F;
    Board({{85, -3, 18}, {84, 0, 18}, {61, 1, 18}, {62, 2, 18}});
    SessionOver = 1;
    EXPECT_EQ(FinishCompetitionRound(), 1);
    // 85 was scratch after the event: promoted, after the tour update notice.
    EXPECT_EQ(GolferRoster[85].handicap, 0);
    EXPECT_EQ(GolferRoster[85].category, CATEGORY_PROFESSIONAL);
    EXPECT_EQ(GolferRoster[85].championshipWins, 1);
    EXPECT_EQ(GolferRoster[85].championshipEvents, 1);
    EXPECT_EQ(GolferRoster[85].championshipSeasons, 1);
    EXPECT_EQ(CompetitionState.ChampionshipStage, 0);
    EXPECT_EQ(CreatedProCount, 1);
    EXPECT_EQ(CreatedAmateurCount, 3);
    EXPECT_EQ(BuiltInProCount, 60);
    EXPECT_EQ(BuiltInAmateurCount, 24);
    // Among the golfers checked, only the promoted one has a changed low half of lookBits, from 1
    // to 0. The amateurs 84 and 87 still show 1 and 15.
    EXPECT_EQ(GolferRoster[85].lookBits & 0x0F, 0);
    EXPECT_EQ(GolferRoster[84].lookBits & 0x0F, 1);
    EXPECT_EQ(GolferRoster[87].lookBits & 0x0F, 15);
    EXPECT_EQ(Panels(), std::vector<std::string>{"TourUpdatePanel"});
}

TEST_F(Standings, TheSeasonsMoneyGoesToTheCareer)
{
    StartTour(3, 1);
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = CompetitionState.CutCount = 2;
    CompetitionState.CompetitionRound = 4;
    // The first two places pay the same, so both finishers should end with 100 + 10 + 500 = 610,
    // and golfer 6, who is not in the field, with 110.
    for (int i = 0; i < 64; ++i)
        CompetitionState.PrizeTable[i] = i < 2 ? 500u : 0u;
    for (GolferProfile& g : GolferRoster) {
        g.seasonMoney = 10;
        g.careerMoney = 100;
    }
    Board({{84, -3, 18}, {5, 0, 18}});
    FinishCompetitionRound();
    EXPECT_EQ(GolferRoster[84].careerMoney, 610u);
    EXPECT_EQ(GolferRoster[5].careerMoney, 610u);
    EXPECT_EQ(GolferRoster[6].careerMoney, 110u);
    // The prize has to reach the season's money before that is moved to the career. Paid
    // afterwards, it would remain here as 500.
    for (const GolferProfile& g : GolferRoster)
        EXPECT_EQ(g.seasonMoney, 0u);
    EXPECT_EQ(GolferRoster[84].seasons, 1);
    EXPECT_EQ(GolferRoster[84].tourWins, 1);
    const std::vector<std::string> panels = Panels();
    EXPECT_EQ(panels, (std::vector<std::string>{"EventResultPanel", "RankingsPanel", "TourCompletedPanel"}));
    // The event that follows depends on the final ranking list: -1 for the invitational if a human
    // is in the top eight, otherwise 0 for the first event.
    EXPECT_EQ(CompetitionState.TourEvent, HumanInRankingTop8() ? -1 : 0);
}

TEST_F(Standings, PlainGamesNameTheirWinner)
{
    TourMode = ChampionshipMode = 0;
    GameType = GameTypeSkins;
    PlayerCount = 3;
    Players[0].skinsMoney = 100;
    Players[1].skinsMoney = 50;
    Players[2].skinsMoney = 0;
    ShowEndOfRoundResults();
    EXPECT_EQ(HoleWinner, -1);  // only the last player decides
    Players[2].skinsMoney = 5;
    ShowEndOfRoundResults();
    EXPECT_EQ(HoleWinner, 2);
    GameType = GameTypeStrokePlay;
    PlayerCount = 2;
    ShowEndOfRoundResults();
    EXPECT_EQ(HoleWinner, 1);
    GameType = GameTypePractice;
    // Empties the log of whatever the earlier calls ran, so the empty list below speaks for
    // practice alone.
    ResetPanelRunLog();
    ShowEndOfRoundResults();
    EXPECT_TRUE(Panels().empty());
    GameType = GameTypeFourball;
    ShowEndOfRoundResults();
    EXPECT_EQ(Panels(), std::vector<std::string>{"PairsResultPanel"});
    SessionOver = 1;
    // Set beforehand so that the last check shows FinishCompetitionRound clearing it, also outside
    // the tour and the championship.
    RoundFinished = 1;
    EXPECT_EQ(FinishCompetitionRound(), 1);
    EXPECT_EQ(RoundFinished, 0);
}
