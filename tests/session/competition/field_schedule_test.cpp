// The simulated golfers' holes and the schedule that moves the field round the course
// with the human pairs.
#include "tests/session/competition/competition_fixture.h"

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

namespace {

// Each stand-in records into the running test.
struct ScheduleLog {
    std::vector<int> simulated;  // pairs simulated through the schedule
    std::vector<int> switched;   // pairs switched to
    bool bad = false;            // a pair simulated that holds a human or lies past the field
};
ScheduleLog* g_log = nullptr;

void RecordingSimulatePairHole(int pair)
{
    g_log->simulated.push_back(pair);
    if (pair < 0 || pair >= CompetitionState.FieldSize / 2 || PairHasHuman(pair))
        g_log->bad = true;
    SimulatePairHole(pair);
}

void RecordingSwitch()
{
    g_log->switched.push_back(CompetitionState.PlayingPair);
    SwitchToPlayingPair();
}

class FieldSchedule : public CompetitionTest {
protected:
    void SetUp() override
    {
        CompetitionTest::SetUp();
        g_log = &log_;
        FieldSimulationCalls& calls = FieldSimulationCallsForTest();
        calls.simulatePairHole = RecordingSimulatePairHole;
        calls.switchToPlayingPair = RecordingSwitch;
        // Only the score-row draw: no drives, no statistics.
        TourMode = 0;
        GameType = GameTypePractice;
        CopyStageScoreTable(1);
    }
    void TearDown() override
    {
        g_log = nullptr;
        CompetitionTest::TearDown();
    }

    // A field of computer golfers with a created golfer on side A of each human pair.
    void Field(int size, const std::vector<int>& humanPairs)
    {
        CompetitionState.FieldSize = CompetitionState.CutCount = static_cast<int16_t>(size);
        int computer = 0;
        int human = 84;
        for (int i = 0; i < 64; ++i) {
            FieldEntry& e = CompetitionState.Field[i];
            const bool humanEntry = i % 2 == 0 && std::find(humanPairs.begin(), humanPairs.end(), i / 2) != humanPairs.end();
            if (i >= size)
                e = {-1, 0xFF, 0};
            else if (humanEntry)
                e = {static_cast<int8_t>(human++), 0xFF, 0};
            else
                e = {static_cast<int8_t>(computer++), 0xFF, 0};
        }
    }

    // Plays a round as the session would: the playing pair's hole, then the schedule.
    // Returns the pairs in the order they played, or an empty list when the round fails.
    std::vector<int> PlayRound(const std::vector<int>& humanPairs, std::string& failure)
    {
        std::vector<int> order;
        std::vector<int> played(32, 0);
        StartFieldRound();
        for (int step = 0; step < 2000; ++step) {
            const int pair = CompetitionState.PlayingPair;
            if (!PairHasHuman(pair) || !PairCanPlay(pair)) {
                failure = "switched to pair " + std::to_string(pair) + " that cannot play";
                return {};
            }
            FieldEntry& a = CompetitionState.Field[2 * pair];
            const int hole = a.holes == 0xFF ? 0 : a.holes;
            if (step > 0 && HoleNumber != hole) {
                failure = "hole " + std::to_string(HoleNumber) + " for pair " + std::to_string(pair);
                return {};
            }
            for (int side = 0; side < 2; ++side) {
                FieldEntry& e = CompetitionState.Field[(2 * pair) + side];
                e.holes = e.holes == 0xFF ? 1 : static_cast<uint8_t>(e.holes + 1);
            }
            ++played[pair];
            order.push_back(pair);
            AdvanceFieldAfterHole();
            if (log_.bad) {
                failure = "a human pair or a pair past the field was simulated";
                return {};
            }
            if (RoundFinished) {
                for (int p = 0; p < CompetitionState.FieldSize / 2; ++p) {
                    if (CompetitionState.Field[2 * p].holes != 18 || CompetitionState.Field[(2 * p) + 1].holes != 18) {
                        failure = "pair " + std::to_string(p) + " has " + std::to_string(CompetitionState.Field[2 * p].holes) + " holes";
                        return {};
                    }
                }
                for (int p : humanPairs) {
                    if (played[p] != 18) {
                        failure = "human pair " + std::to_string(p) + " played " + std::to_string(played[p]) + " holes";
                        return {};
                    }
                }
                for (int i = CompetitionState.FieldSize; i < 64; ++i) {
                    if (CompetitionState.Field[i].golfer != -1 || CompetitionState.Field[i].holes != 0xFF) {
                        failure = "entry " + std::to_string(i) + " past the field changed";
                        return {};
                    }
                }
                return order;
            }
        }
        failure = "the round never ends";
        return {};
    }

    ScheduleLog log_;
};

// Every way of choosing k of n pairs, in order.
void Choose(int n, int k, int from, std::vector<int>& chosen, const std::function<void(const std::vector<int>&)>& each)
{
    if (static_cast<int>(chosen.size()) == k) {
        each(chosen);
        return;
    }
    for (int p = from; p < n; ++p) {
        chosen.push_back(p);
        Choose(n, k, p + 1, chosen, each);
        chosen.pop_back();
    }
}

}  // namespace

TEST_F(FieldSchedule, EveryPlacementOfOneToFourHumanPairsEndsTheRound)
{
    int rounds = 0;
    for (int size : {16, 22, 32, 44, 48}) {
        for (int humans = 1; humans <= 4; ++humans) {
            std::vector<int> chosen;
            Choose(size / 2, humans, 0, chosen, [&](const std::vector<int>& pairs) {
                if (HasFailure())
                    return;
                Field(size, pairs);
                log_ = {};
                std::string failure;
                PlayRound(pairs, failure);
                ++rounds;
                if (!failure.empty()) {
                    std::string where;
                    for (int p : pairs)
                        where += " " + std::to_string(p);
                    ADD_FAILURE() << "field " << size << ", human pairs" << where << ": " << failure;
                }
            });
        }
    }
    EXPECT_EQ(rounds, 162 + 561 + 2516 + 9108 + 12950);
}

TEST_F(FieldSchedule, OneHumanPairMovesTheFieldOneHoleAtATime)
{
    Field(48, {9});
    std::string failure;
    const std::vector<int> order = PlayRound({9}, failure);
    ASSERT_EQ(failure, "");
    EXPECT_EQ(order, std::vector<int>(18, 9));
    // Every other pair simulated its holes one at a time, 18 in all with those the
    // round's start brought on; no pair got a hole in one call twice.
    std::vector<int> holes(24, 0);
    for (int p : log_.simulated)
        ++holes[p];
    for (int p = 0; p < 24; ++p) {
        if (p != 9)
            EXPECT_EQ(holes[p] + std::min(9 - std::min(p, 9), 18) * (p < 9), 18) << p;
    }
}

TEST_F(FieldSchedule, LaterHumanPairTeesOffAfterTheFirstPlayedItsEighth)
{
    Field(48, {5, 12});
    std::string failure;
    const std::vector<int> order = PlayRound({5, 12}, failure);
    ASSERT_EQ(failure, "");
    const auto first12 = std::find(order.begin(), order.end(), 12);
    ASSERT_NE(first12, order.end());
    EXPECT_EQ(std::count(order.begin(), first12, 5), 8);
    // From then on the two pairs take turns, one hole each.
    for (auto it = first12; it + 1 != order.end() && *(it + 1) != *it; ++it) {
        if (std::count(order.begin(), it + 1, 5) == 18)
            break;
        EXPECT_NE(*it, *(it + 1));
    }
}

TEST_F(FieldSchedule, AHumanPairFarBehindPlaysItsOwnRound)
{
    // More than 18 pairs behind the first human pair: it tees off once the field has
    // moved on far enough, and plays every hole itself.
    for (const std::vector<int>& pairs : std::vector<std::vector<int>>{{0, 20}, {0, 23}, {1, 2, 22}, {0, 7, 19, 21}}) {
        Field(48, pairs);
        log_ = {};
        std::string failure;
        const std::vector<int> order = PlayRound(pairs, failure);
        EXPECT_EQ(failure, "") << pairs.back();
        EXPECT_EQ(std::count(order.begin(), order.end(), pairs.back()), 18);
    }
}

TEST_F(FieldSchedule, ComputerHoleResults)
{
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 2;
    CompetitionState.Field[0] = {3, 3, 0};
    GolferProfile& g = GolferRoster[3];
    for (int r = 0; r < 15; ++r)
        for (int k = 0; k < 10; ++k)
            CompetitionState.ScoreRows[r][k] = static_cast<int16_t>(k - 4);  // -4 .. 5
    const GolferProfile before = g;
    g.longestDrive = 0;
    // Par 3 (hole 3): a drawn -2 is one stroke, which becomes a two; draws: the row
    // entry, the drive (of two, plus up to nine yards), the hole in one.
    Script({2, 1, 4, 1});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 3, 0), -1);
    EXPECT_EQ(ScriptedRandomLeft(), 0);
    EXPECT_EQ(g.holeScores[2], 2);
    EXPECT_EQ(g.birdies, before.birdies + 1);
    EXPECT_EQ(g.longestDrive, 204);
    // The same with the hole-in-one draw: one stroke, no eagle.
    Script({2, 0, 0, 64});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 3, 0), -2);
    EXPECT_EQ(g.holeScores[2], 1);
    EXPECT_EQ(g.holesInOne, before.holesInOne + 1);
    EXPECT_EQ(g.eagles, before.eagles);
    EXPECT_EQ(g.longestDrive, 204);
    // Par 4 (hole 1): -2 is an eagle, no hole-in-one draw; the drive of five lengths.
    Script({2, 4, 9, 12345});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 1, 0), -2);
    EXPECT_EQ(ScriptedRandomLeft(), 1);
    EXPECT_EQ(g.eagles, before.eagles + 1);
    EXPECT_EQ(g.holeScores[0], 2);
    EXPECT_EQ(g.longestDrive, 259);
    // Par 5 (hole 4): eight lengths; +2 a double bogey; a shorter drive changes nothing.
    Script({6, 0, 0});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 4, 0), 2);
    EXPECT_EQ(g.doubleBogeys, before.doubleBogeys + 1);
    EXPECT_EQ(g.holeScores[3], 7);
    EXPECT_EQ(g.longestDrive, 259);
    Script({5, 7, 9});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 4, 0), 1);
    EXPECT_EQ(g.bogeys, before.bogeys + 1);
    EXPECT_EQ(g.longestDrive, 314);
}

TEST_F(FieldSchedule, SimulatedMatches)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 16;
    for (int r = 0; r < 15; ++r)
        for (int k = 0; k < 10; ++k)
            CompetitionState.ScoreRows[r][k] = static_cast<int16_t>(k - 4);
    auto setUp = [](int holes, int winsA, int winsB) {
        CompetitionState.Field[0] = {1, static_cast<uint8_t>(holes), 0};
        CompetitionState.Field[1] = {2, static_cast<uint8_t>(holes), 0};
        CompetitionState.MatchResults[0][0] = CompetitionState.MatchResults[0][1] = 0;
        for (int h = 0; h < 18; ++h) {
            GolferRoster[1].holeScores[h] = h < winsA ? 1 : 0;
            GolferRoster[2].holeScores[h] = (h >= winsA && h < winsA + winsB) ? 1 : 0;
        }
    };
    // Draws per side: the row entry and the drive (two); the random side at 18 last.
    // 4 up after 13, A wins the 14th: 5 up with 4 to play.
    setUp(14, 4, 0);
    Script({2, 0, 0, 5, 0, 0});
    SimulatePairHole(0);
    EXPECT_EQ(CompetitionState.MatchResults[0][0], 14);
    EXPECT_EQ(CompetitionState.Field[0].score, 5);  // holes won, as for a human pair
    EXPECT_EQ(CompetitionState.Field[1].score, 0);
    // 3 up after 13: 4 up is not enough.
    setUp(14, 3, 0);
    Script({2, 0, 0, 5, 0, 0});
    SimulatePairHole(0);
    EXPECT_EQ(CompetitionState.MatchResults[0][0], 0);
    EXPECT_EQ(GolferRoster[1].holeScores[13], 1);
    // All square after 18 (a halved 18th): the drawn side wins at 18.
    for (int side : {0, 1}) {
        setUp(18, 5, 5);
        Script({3, 0, 0, 3, 0, 0, side});
        SimulatePairHole(0);
        EXPECT_EQ(ScriptedRandomLeft(), 0);
        EXPECT_EQ(CompetitionState.MatchResults[0][side], 18) << side;
        EXPECT_EQ(CompetitionState.MatchResults[0][1 - side], 0) << side;
    }
    // A decided match marks no more holes.
    setUp(16, 0, 0);
    CompetitionState.MatchResults[0][1] = 15;
    Script({0, 0, 0, 9, 0, 0});
    SimulatePairHole(0);
    EXPECT_EQ(GolferRoster[1].holeScores[15], 0);
}

TEST_F(FieldSchedule, SideADoesNotDecideAgainstAnotherPairsResult)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 16;
    for (int r = 0; r < 15; ++r)
        for (int k = 0; k < 10; ++k)
            CompetitionState.ScoreRows[r][k] = static_cast<int16_t>(k - 4);
    CompetitionState.Field[2] = {1, 18, 0};
    CompetitionState.Field[3] = {2, 18, 0};
    for (int h = 0; h < 18; ++h)
        GolferRoster[1].holeScores[h] = GolferRoster[2].holeScores[h] = h < 4 ? 1 : 0;
    GolferRoster[1].holeScores[17] = 0;
    // Another pair left -2 in side B's slot: compared with it, side A's 0 would lose
    // the 18th and the match would go to a random side before B had drawn.
    MatchResultSlots[1] = -2;
    Script({4, 0, 0});
    SimulateGolferHoleScore(0, 1, 18, 1);
    EXPECT_EQ(CompetitionState.MatchResults[1][0], 0);
    EXPECT_EQ(CompetitionState.MatchResults[1][1], 0);
    EXPECT_EQ(ScriptedRandomLeft(), 0);
    // Side B draws +1: A wins the 18th and with it the match.
    Script({5, 0, 0});
    SimulateGolferHoleScore(0, 2, 18, 1);
    EXPECT_EQ(GolferRoster[1].holeScores[17], 1);
    EXPECT_EQ(GolferRoster[2].holeScores[17], 0);
    EXPECT_EQ(CompetitionState.MatchResults[1][0], 18);
    EXPECT_EQ(CompetitionState.MatchResults[1][1], 0);
}

TEST_F(FieldSchedule, TheDayMovesOnAtTheTurn)
{
    CompetitionState.FieldSize = 8;
    for (int i = 0; i < 8; ++i)
        CompetitionState.Field[i] = {static_cast<int8_t>(i), 9, 0};
    DayPeriod = 1;
    WeatherChanged = 0;
    SimulatePairHole(1);
    EXPECT_EQ(DayPeriod, 1);
    SimulatePairHole(0);
    EXPECT_EQ(DayPeriod, 2);
    EXPECT_EQ(WeatherChanged, 1);
    WeatherChanged = 0;
    SimulatePairHole(3);
    EXPECT_EQ(DayPeriod, 3);
    EXPECT_EQ(WeatherChanged, 1);
}

TEST_F(FieldSchedule, PairsThatCannotPlayAreNeverAdvanced)
{
    CompetitionState.FieldSize = 8;
    CompetitionState.Field[0] = {1, 0xFE, 5};
    CompetitionState.Field[1] = {2, 0xFE, 5};
    CompetitionState.Field[2] = {3, 18, 5};
    CompetitionState.Field[3] = {4, 18, 5};
    CompetitionState.Field[4] = {-1, 0xFF, 0};
    CompetitionState.Field[5] = {5, 0xFF, 0};
    for (int p : {0, 1, 2, 4, 40}) {
        AdvancePairHole(p);
        EXPECT_FALSE(PairCanPlay(p));
    }
    EXPECT_TRUE(log_.simulated.empty());
    EXPECT_EQ(CompetitionState.Field[0].holes, 0xFE);
    EXPECT_EQ(CompetitionState.Field[2].holes, 18);
    EXPECT_EQ(CompetitionState.Field[5].holes, 0xFF);
}

TEST_F(FieldSchedule, TheInvitationalsHolesTakeTheirOwnCoursesPar)
{
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.TourEvent = -1;
    CompetitionState.FieldSize = 16;
    // The human pair is on course 1, whose first hole is a par 3; the invitational's
    // first hole is course 5's, a par 5 here.
    CourseNumber = 1;
    CourseListFind(Courses, 1)->holes[0].par = 3;
    CourseListFind(Courses, 5)->holes[0].par = 5;
    for (int r = 0; r < 15; ++r)
        for (int k = 0; k < 10; ++k)
            CompetitionState.ScoreRows[r][k] = 0;
    GolferRoster[3].longestDrive = 0;
    // The drive draws from eight lengths on a par 5 (two on a par 3): the last one.
    Script({0, 7, 0});
    EXPECT_EQ(SimulateGolferHoleScore(0, 3, 1, 0), 0);
    EXPECT_EQ(GolferRoster[3].longestDrive, 305);
    EXPECT_EQ(GolferRoster[3].holeScores[0], 5);
    // Outside the invitational the course of the session decides.
    CompetitionState.TourEvent = 0;
    GolferRoster[3].longestDrive = 0;
    Script({0, 7, 0});
    SimulateGolferHoleScore(0, 3, 1, 0);
    EXPECT_EQ(GolferRoster[3].longestDrive, 200);
    EXPECT_EQ(GolferRoster[3].holeScores[0], 3);
}
