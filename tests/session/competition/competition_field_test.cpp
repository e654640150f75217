// The field of an event, its pairs and the start of a round.
#include "tests/session/competition/competition_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "platform/core/random.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/physics/weather.h"

#include <algorithm>
#include <set>

namespace {

using CompetitionField = CompetitionTest;

// The golfers of the first `size` ranking places that may join a field, in ranking order.
std::vector<int> RankedNonCreated(int from, int count, const std::set<int>& skip = {})
{
    // Walks the 88 ranking places from the given one, passing over created golfers and those in
    // skip. The result is shorter than count when the ranking ends first, which
    // RankedNonCreated(70, 88) uses to count who is left.
    std::vector<int> golfers;
    for (int place = from; place < 88 && static_cast<int>(golfers.size()) < count; ++place) {
        const int g = CompetitionState.RankingList[place];
        if (!IsCreatedGolfer(g) && !skip.count(g))
            golfers.push_back(g);
    }
    return golfers;
}

// Holds for a field just built, before pairing moves anyone: the humans come first as golfers 84,
// 85 and so on, then computer golfers, nobody twice, with 0xFF for a round not started and a score
// of 0. From size up to the 64th entry the golfer must be -1.
void ExpectSoundField(int size, int humans)
{
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        const FieldEntry& e = CompetitionState.Field[i];
        if (i >= size) {
            EXPECT_EQ(e.golfer, -1) << i;
            continue;
        }
        ASSERT_GE(e.golfer, 0) << i;
        EXPECT_TRUE(seen.insert(e.golfer).second) << "golfer " << int(e.golfer) << " twice";
        EXPECT_EQ(e.holes, 0xFF);
        EXPECT_EQ(e.score, 0);
        if (i < humans)
            EXPECT_EQ(e.golfer, 84 + i);
        else
            EXPECT_FALSE(IsCreatedGolfer(e.golfer)) << i;
    }
}

// A field of computer golfers 0.. with created golfers at the given entries.
void FieldWithHumansAt(int size, const std::vector<int>& humanEntries)
{
    // Humans are numbered from 84 in entry order, whatever the order of humanEntries, and computer
    // golfers count up from 0 around them. With size 48 and a human at 46, entries 0 to 45 hold
    // golfers 0 to 45, entry 46 holds 84 and entry 47 holds 46.
    CompetitionState.FieldSize = CompetitionState.CutCount = static_cast<int16_t>(size);
    int next = 0;
    int human = 84;
    for (int i = 0; i < 64; ++i) {
        FieldEntry& e = CompetitionState.Field[i];
        if (i >= size)
            e = {-1, 0xFF, 0};
        else if (std::find(humanEntries.begin(), humanEntries.end(), i) != humanEntries.end())
            e = {static_cast<int8_t>(human++), 0xFF, 0};
        else
            e = {static_cast<int8_t>(next++), 0xFF, 0};
    }
}

}  // namespace

TEST_F(CompetitionField, FieldsOverManySeeds)
{
    const struct {
        int event;
        int size;
    } events[] = {{-1, 16}, {0, 48}, {1, 44}, {2, 16}, {3, 32}};
    for (int humans = 1; humans <= 4; ++humans) {
        for (const auto& e : events) {
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(testing::Message() << "event " << e.event << " humans " << humans << " seed " << seed);
                StartTour(e.event, humans);
                SetRandomState(seed);
                // Leftovers of an earlier event, set so that the checks after the build show they
                // are cleared.
                CompetitionState.PreviousRoundScore[3] = 7;
                CompetitionState.CutMade = 1;
                CompetitionState.PlayoffDecided = 1;
                BuildCompetitionField();
                EXPECT_EQ(CompetitionState.FieldSize, e.size);
                EXPECT_EQ(CompetitionState.CutCount, e.size);
                EXPECT_EQ(CompetitionState.PreviousRoundScore[3], 0);
                EXPECT_EQ(CompetitionState.CutMade, 0);
                EXPECT_EQ(CompetitionState.PlayoffDecided, 0);
                ExpectSoundField(e.size, humans);
                if (e.event == 2 || e.event == -1) {
                    // Match play takes the ranking in order: the whole field of event 2,
                    // the first eight entries of the invitational.
                    const int byRanking = (e.event == -1 ? 8 : 16) - humans;
                    // The humans take entries whatever their rank, so with two of them event 2
                    // needs the first 14 computer golfers of the ranking and the invitational the
                    // first 6.
                    const std::vector<int> expected = RankedNonCreated(0, byRanking);
                    for (int k = 0; k < byRanking; ++k)
                        EXPECT_EQ(CompetitionState.Field[humans + k].golfer, expected[k]) << k;
                }
                // An ASSERT inside ExpectSoundField returns from that helper alone, so the loop
                // looks for a failure itself. Stopping there keeps one fault from being reported
                // across 800 combinations.
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

TEST_F(CompetitionField, ChampionshipFieldIsTheBestRankedAmateurs)
{
    for (int humans = 1; humans <= 4; ++humans) {
        StartChampionship(0, humans);
        BuildCompetitionField();
        EXPECT_EQ(CompetitionState.FieldSize, 22);
        EXPECT_EQ(CompetitionState.CutCount, 22);
        ExpectSoundField(22, humans);
        // The first 60 ranking places are the professionals', so the amateurs are read from place
        // 60. With three humans the next 19 fill entries 3 to 21.
        const std::vector<int> expected = RankedNonCreated(60, 22 - humans);
        for (int k = 0; k < 22 - humans; ++k) {
            EXPECT_EQ(CompetitionState.Field[humans + k].golfer, expected[k]);
            EXPECT_EQ(GolferRoster[expected[k]].category, CATEGORY_AMATEUR);
        }
    }
}

TEST_F(CompetitionField, TooFewGolfersAtTheTopStillFillTheField)
{
    // A roster from a file: only ten professionals at the top of the ranking (the
    // created golfers still start at 84).
    BuiltInProCount = 10;
    // 10 + 74 is 84 again, which is what keeps the created golfers' numbers in place.
    BuiltInAmateurCount = 74;
    StartTour(0, 1);
    BuildCompetitionField();
    ExpectSoundField(48, 1);
    std::vector<int> golfers;
    for (int i = 1; i < 48; ++i)
        golfers.push_back(CompetitionState.Field[i].golfer);
    // Order counts here: entries 1 to 47 must be the ranking's first 47 computer golfers in
    // sequence, not a random draw from them.
    EXPECT_EQ(golfers, RankedNonCreated(0, 47));

    // A championship whose amateurs run out (the counts of a damaged file): the field
    // is as many as there are, kept even.
    BuiltInProCount = 60;
    BuiltInAmateurCount = 24;
    CreatedProCount = 10;
    for (int humans : {1, 2}) {
        StartChampionship(0, humans);
        BuildCompetitionField();
        // With 60 built-in and 10 created professionals the amateurs start at place 70, which
        // leaves at most 18 places before the ranking ends at 88. An odd total loses one golfer,
        // so 15 would become 14.
        int filled = humans + static_cast<int>(RankedNonCreated(70, 88).size());
        filled -= filled % 2;
        // Makes sure the counts really leave the field short of the usual 22; otherwise the case
        // would test nothing new.
        ASSERT_LT(filled, 22);
        EXPECT_EQ(CompetitionState.FieldSize, filled);
        EXPECT_EQ(CompetitionState.CutCount, filled);
        ExpectSoundField(filled, humans);
    }
    // Never past the 64 entries.
    CreatedProCount = 0;
    // The two counts still add up to 84, though one is below zero.
    BuiltInProCount = -16;
    BuiltInAmateurCount = 100;
    StartChampionship(0, 1);
    BuildCompetitionField();
    EXPECT_EQ(CompetitionState.FieldSize, 64);
    ExpectSoundField(64, 1);
}

TEST_F(CompetitionField, ModeOneKeepsTwoHumansTogetherAtARandomPlace)
{
    std::set<int> places;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        StartTour(0, 2, 1);
        SetRandomState(seed);
        BuildCompetitionField();
        PairField();
        // Looking at the even entries is enough: if the humans share a pair, one of them is its
        // first golfer. The check on both sides then proves that they do share it.
        int pair = -1;
        for (int p = 0; p < 24; ++p) {
            if (CompetitionState.Field[2 * p].golfer == 84 || CompetitionState.Field[2 * p].golfer == 85)
                pair = p;
        }
        ASSERT_GE(pair, 0);
        const std::set<int> sides = {CompetitionState.Field[2 * pair].golfer, CompetitionState.Field[(2 * pair) + 1].golfer};
        EXPECT_EQ(sides, (std::set<int>{84, 85}));
        places.insert(pair);
        EXPECT_EQ(CompetitionState.LastFieldEntry, 47);
        std::set<int> seen;
        for (int i = 0; i < 48; ++i) {
            EXPECT_TRUE(seen.insert(CompetitionState.Field[i].golfer).second);
            // Humans are the created golfers of this field, so the test is true for the two
            // entries of their pair and false for the other 46.
            EXPECT_EQ(IsCreatedGolfer(CompetitionState.Field[i].golfer), i / 2 == pair);
        }
    }
    // Thirty seeds must give more than five different pairs out of 24, which a fixed place would
    // fail.
    EXPECT_GT(places.size(), 5u);
    EXPECT_EQ(Panels().back(), "PairingsPanel");
}

TEST_F(CompetitionField, OneHumanPlaysWithAComputerGolferOnSideA)
{
    std::set<int> places;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        StartTour(seed % 2 ? 0 : 2, 1, 1);  // the option says together: one human cannot
        SetRandomState(seed);
        BuildCompetitionField();
        // Set after the field is built and before PairField, which changes the partner's bits, and
        // set afresh for every seed. The human has 0x85 and the others 0x43, so the partner should
        // end with 0x80 from the human and 0x03 of its own: 0x83.
        GolferRoster[84].lookBits = 0x80 | 0x05;
        for (int i = 0; i < 84; ++i)
            GolferRoster[i].lookBits = 0x43;
        PairField();
        int entry = -1;
        for (int i = 0; i < CompetitionState.FieldSize; ++i) {
            if (CompetitionState.Field[i].golfer == 84)
                entry = i;
        }
        ASSERT_GE(entry, 0);
        // The first golfer of a pair sits at an even entry, so this puts the human on side A.
        EXPECT_EQ(entry % 2, 0) << "seed " << seed;
        places.insert(entry / 2);
        const int partner = CompetitionState.Field[entry + 1].golfer;
        EXPECT_FALSE(IsCreatedGolfer(partner));
        // The partner takes the human's bits 6-7, the rest of its bits stay.
        EXPECT_EQ(GolferRoster[partner].lookBits, 0x83);
        // Nobody but the partner may have changed: the rest still have 0x43.
        for (int i = 0; i < CompetitionState.FieldSize; ++i) {
            const int g = CompetitionState.Field[i].golfer;
            if (g != partner && g != 84)
                EXPECT_EQ(GolferRoster[g].lookBits, 0x43);
        }
    }
    EXPECT_GT(places.size(), 5u);
}

TEST_F(CompetitionField, ModeTwoGivesEachHumanAComputerPartner)
{
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        StartTour(1, 4, 2);
        SetRandomState(seed);
        BuildCompetitionField();
        PairField();
        int humans = 0;
        for (int p = 0; p < 22; ++p) {
            const int a = CompetitionState.Field[2 * p].golfer;
            const int b = CompetitionState.Field[(2 * p) + 1].golfer;
            // The sum finds all four humans in the 22 pairs, and no pair may hold two, so they
            // must be in four different pairs.
            humans += IsCreatedGolfer(a) + IsCreatedGolfer(b);
            EXPECT_FALSE(IsCreatedGolfer(a) && IsCreatedGolfer(b)) << "seed " << seed << " pair " << p;
        }
        EXPECT_EQ(humans, 4);
    }
}

TEST_F(CompetitionField, AnotherPairingOptionLeavesTheFieldInItsOrder)
{
    StartTour(0, 2, 3);
    BuildCompetitionField();
    const std::vector<int> before = FieldGolfers(48);
    PairField();
    EXPECT_EQ(FieldGolfers(48), before);
    // The last entry is set even when the option moves nobody.
    EXPECT_EQ(CompetitionState.LastFieldEntry, 47);
}

TEST_F(CompetitionField, PairsAheadOfTheHumansAreBroughtOn)
{
    StartTour(0, 1);
    // Entry 46 is the first golfer of pair 23, the last of the 24, so 23 pairs are ahead of the
    // human.
    FieldWithHumansAt(48, {46});
    // A score of 9 on one hole marks the old round: StartFieldRound must replace it for a golfer
    // who is brought on and clear it for the human.
    for (int g = 0; g < 48; ++g)
        GolferRoster[g].holeScores[5] = 9;
    // These values stand for an earlier round too; the start must set them back, the bracket
    // winners to -1 and the others to 0.
    CompetitionState.TeeWindow = 5;
    CompetitionState.PairsLeftInCycle = 3;
    CompetitionState.MatchResults[2][1] = 4;
    CompetitionState.BracketWinners[3] = 12;
    CopyStageScoreTable(1);
    StartFieldRound();
    EXPECT_EQ(CompetitionState.PlayingPair, 23);
    EXPECT_EQ(CompetitionState.FirstHumanPair, 23);
    EXPECT_EQ(CompetitionState.LastHumanTurn, 23);
    EXPECT_EQ(CompetitionState.TeeWindow, 0);
    EXPECT_EQ(CompetitionState.PairsLeftInCycle, 0);
    EXPECT_EQ(CompetitionState.MatchResults[2][1], 0);
    EXPECT_EQ(CompetitionState.BracketWinners[3], -1);
    for (int p = 0; p < 24; ++p) {
        // A pair has played one hole for every pair between it and the humans, up to 18: pair 20
        // has played 3, pair 5 and those before it 18. The human pair keeps 0xFF, not started.
        const int expected = p == 23 ? 0xFF : std::min(23 - p, 18);
        EXPECT_EQ(CompetitionState.Field[2 * p].holes, expected) << p;
        EXPECT_EQ(CompetitionState.Field[(2 * p) + 1].holes, expected) << p;
    }
    EXPECT_EQ(GolferRoster[CompetitionState.Field[0].golfer].holeScores[5] != 9, true);
    EXPECT_EQ(GolferRoster[84].holeScores[5], 0);

    LoadHumanPairPlayers();
    EXPECT_EQ(PlayerCount, 2);
    EXPECT_EQ(Players[0].golfer, 84);
    EXPECT_EQ(Players[0].flags & PLAYER_HUMAN, PLAYER_HUMAN);
    // The human's partner, entry 47, is loaded as the second player without the human flag.
    EXPECT_EQ(Players[1].golfer, CompetitionState.Field[47].golfer);
    EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, 0);
}

TEST_F(CompetitionField, APlayoffRoundStartsBothAtZeroWithoutMovingTheField)
{
    StartTour(0, 1);
    // Entry 1 puts the human in pair 0 beside computer golfer 0, the two who are level at -9 after
    // 18 holes.
    FieldWithHumansAt(48, {1});
    CompetitionState.Field[0].score = -9;
    CompetitionState.Field[1].score = -9;
    CompetitionState.Field[0].holes = CompetitionState.Field[1].holes = 18;
    CompetitionState.Leaderboard[0].score = CompetitionState.Leaderboard[1].score = -9;
    // This marks the round as a playoff, so StartFieldRound must leave holes and hole scores as
    // they are.
    CompetitionState.PlayoffHoles = 1;
    GolferRoster[84].holeScores[3] = 5;
    StartFieldRound();
    EXPECT_EQ(CompetitionState.PlayingPair, 0);
    EXPECT_EQ(CompetitionState.Field[0].holes, 18);
    EXPECT_EQ(GolferRoster[84].holeScores[3], 5);
    LoadHumanPairPlayers();
    EXPECT_EQ(Players[0].score, 0);
    EXPECT_EQ(Players[1].score, 0);
    EXPECT_EQ(CompetitionState.Leaderboard[0].score, 0);
    EXPECT_EQ(CompetitionState.Leaderboard[1].score, 0);
    // The playoff counts from zero in Players and on the leaderboard, while the field keeps the
    // event score of -9.
    EXPECT_EQ(CompetitionState.Field[0].score, -9);
}

TEST_F(CompetitionField, SwitchingToAPairSetsItsNextHole)
{
    StartTour(-1, 1);
    FieldWithHumansAt(16, {6});
    CompetitionState.PlayingPair = 3;
    // Holes played is also the index of the next hole, counted from 0: after 4 holes the pair goes
    // to hole 4. 0xFF means not started and must give hole 0, not 255.
    for (int holes : {0xFF, 0, 4, 17}) {
        CompetitionState.Field[6].holes = static_cast<uint8_t>(holes);
        CompetitionState.Field[6].score = 3;
        // Set to a value other than a pair's two, to show that switching leaves the player count
        // alone.
        PlayerCount = 4;
        SwitchToPlayingPair();
        const int expected = (holes == 0xFF) ? 0 : holes;
        EXPECT_EQ(HoleNumber, expected) << holes;
        // In the invitational the course comes from a table with an entry for each hole, so it
        // must change along with the hole.
        EXPECT_EQ(CourseNumber, InvitationalCourseTable[expected]);
        EXPECT_EQ(Players[0].golfer, 84);
        EXPECT_EQ(Players[0].score, 3);
        EXPECT_EQ(PlayerCount, 4);
    }
}

TEST_F(CompetitionField, ANewEventDrawsTheWeatherThenTheFieldThenThePairs)
{
    // Two humans together; ranking place 3 holds a created golfer who is not playing.
    StartTour(0, 2, 1);
    int16_t* ranking = CompetitionState.RankingList;
    // Swaps golfer 86 into place 3, wherever he stood, so that the ranking stays a list without
    // repeats.
    std::swap(ranking[3], *std::find(ranking, ranking + 88, 86));
    std::vector<int> draws = {7};  // the weather pattern
    // The field: place 3 (created) and a second draw of place 1 are passed over; a
    // draw counts modulo the 60 professionals.
    for (int v : {3, 61, 0, 61, 2})
        draws.push_back(v);
    // Places 4 to 46 are taken as drawn. These 43, with places 1, 0 and 2 and the two humans, make
    // the 48 entries.
    for (int v = 4; v <= 46; ++v)
        draws.push_back(v);
    // The pairs: the humans' pair 0 draws pair 0 (a human pair, drawn again), then 13;
    // reached again at 13, it draws 29, pair 5 of 24.
    for (int v : {0, 13, 29})
        draws.push_back(v);
    ScriptRandomForTest(draws.data(), static_cast<int>(draws.size()));
    // The field before pairing, in draw order: 61 modulo 60 gives place 1 first, then come places
    // 0 and 2.
    std::vector<int> before = {84, 85, ranking[1], ranking[0], ranking[2]};
    for (int place = 4; place <= 46; ++place)
        before.push_back(ranking[place]);

    ASSERT_EQ(SetupCompetitionRound(), 1);
    EXPECT_EQ(WeatherPattern, 7);
    std::vector<int> after = before;
    // Follows the two exchanges: pair 0 with pair 13 (entries 26 and 27), then pair 13 with pair 5
    // (entries 10 and 11). The humans end in pair 5, the golfers first in pair 5 go to 13, and
    // those from 13 go to 0.
    std::swap_ranges(after.begin(), after.begin() + 2, after.begin() + 26);
    std::swap_ranges(after.begin() + 26, after.begin() + 28, after.begin() + 10);
    EXPECT_EQ(FieldGolfers(48), after);
    EXPECT_EQ(CompetitionState.PlayingPair, 5);
    // An empty script proves the number of draws as well as their order: one more or one fewer
    // would shift what follows.
    EXPECT_EQ(ScriptedRandomLeft(), 0);

    // Match play takes its field in ranking order without draws; a pair is drawn from
    // the first pairs / round of the eight.
    StartTour(2, 2, 1);
    const int matchDraws[] = {11, 0, 3, 9};  // weather, then pairs 0 (again), 3, and 9 mod 8 at 3
    ScriptRandomForTest(matchDraws, 4);
    ASSERT_EQ(SetupCompetitionRound(), 1);
    EXPECT_EQ(WeatherPattern, 11);
    EXPECT_EQ(GameType, GameTypeMatchPlay);
    // The humans move from pair 0 to pair 3 and, reached again there, to pair 1, which is entries
    // 2 and 3.
    EXPECT_EQ(CompetitionState.Field[2].golfer, 84);
    EXPECT_EQ(CompetitionState.Field[3].golfer, 85);
    EXPECT_EQ(CompetitionState.PlayingPair, 1);
    EXPECT_EQ(ScriptedRandomLeft(), 0);
}
