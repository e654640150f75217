// Whole rounds through the rules, hole by hole, as the session calls them: every
// stroke's outcome goes through RecordStroke for whoever the rules make current, then
// EndOfHoleScoring, and FinishRound when the round is finished.
#include "tests/session/rules_fixture.h"

#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>
#include <string>

namespace {

// PlayRound's record of a round. A hole is logged before it is scored, so the hole that ends the
// round is included. finishedAfter stays 0 when a failure or the hole limit stops the round, so a
// test that checks it catches both cases.
struct RoundLog {
    std::vector<int> holes;       // every hole played, in order
    std::vector<int> extraHoles;  // the holes played as extra holes
    int finishedAfter = 0;        // holes played when FinishRound ended the round
};

class ScriptedRounds : public RulesTest {
protected:
    // Puts the globals in the state a round begins from. GameOptions.SkinValue is left alone, so a
    // test that needs a particular first value must set it itself.
    void StartRound(uint8_t type, int players, uint8_t nine = 0)
    {
        GameType = type;
        PlayerCount = static_cast<int16_t>(players);
        NineSelection = nine;
        // Holes count from 0, so the back nine begins at index 9; the values 0 and 1 both begin at
        // index 0.
        HoleNumber = nine == 2 ? 9 : 0;
        // As the session and the round set-up start a round.
        CurrentPlayer = 0;
        // In foursomes these decide which partner plays next. With 0 as side A's last player, 1
        // takes its second shot; with 3 as side B's last player, 2 takes its first.
        SideALast = 0;
        SideBLast = 3;
        for (int i = 0; i < 4; ++i) {
            Players[i].score = 0;
            Players[i].skinsMoney = 0;
            GolferRoster[84 + i].teeOrder = 0;
        }
        // The first hole is worth one basic skin; carried skins are added to the pot later by the
        // scoring.
        if (type == GameTypeSkins)
            SkinsPot = GameOptions.SkinBase;
    }

    // Plays holes until FinishRound ends the session's round sequence.
    RoundLog PlayRound(const std::function<HoleScript(int hole, bool extra)>& scriptFor)
    {
        RoundLog log;
        // The limit turns a round that never finishes into a test failure instead of a hang. The
        // longest round expected here is 21 holes.
        for (int played = 0; played < 40; ++played) {
            // Both values are read before the hole is played, because the scoring moves HoleNumber
            // on and can set PlayoffHoles back to 0.
            const bool extra = CompetitionState.PlayoffHoles != 0;
            const int hole = HoleNumber;
            log.holes.push_back(hole);
            if (extra)
                log.extraHoles.push_back(hole);
            if (PlayHoleAndScore(scriptFor(hole, extra)) > 0) {
                log.finishedAfter = played + 1;
                return log;
            }
            // HasFailure also sees failed EXPECTs, including those inside the script and the
            // stroke hook, so the round stops at the first bad hole rather than repeating the
            // error on later ones.
            if (HasFailure())
                return log;
        }
        ADD_FAILURE() << "the round never ends";
        return log;
    }

    // Prints the final state for reading in the test output; it asserts nothing.
    void Report(const char* name, const RoundLog& log)
    {
        std::string line = std::string(name) + ":";
        for (int i = 0; i < PlayerCount; ++i)
            line += " player" + std::to_string(i) + " score " + std::to_string(Players[i].score) + " skinsMoney " +
                    std::to_string(Players[i].skinsMoney) + ";";
        line += " HoleWinner " + std::to_string(HoleWinner) + " PlayoffHoles " +
                std::to_string(CompetitionState.PlayoffHoles) + " PlayoffDecided " +
                std::to_string(CompetitionState.PlayoffDecided) + " holes played " +
                std::to_string(log.holes.size()) + " extra holes";
        for (int h : log.extraHoles)
            line += " " + std::to_string(h);
        std::printf("%s\n", line.c_str());
    }
};

const int PARS[18] = {4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 4, 3, 5, 4, 3, 4, 5, 4};

// Each of n players: a hole is won by the players given, in w strokes, the others
// taking w + 1; spread keeps each player's balls apart or level.
HoleScript Hole(int n, std::initializer_list<int> winners, int w = 4, std::vector<int32_t> spread = {})
{
    // Several winners mean a halved hole, since they all take w. For example Hole(3, {1}, 3) gives
    // 4, 3, 4, and Hole(2, {0, 1}) gives 4, 4. A spread that isn't empty needs n entries because
    // it is indexed by player.
    HoleScript script(n);
    for (int i = 0; i < n; ++i) {
        const bool wins = std::find(winners.begin(), winners.end(), i) != winners.end();
        script[i] = HolesIn(wins ? w : w + 1, spread.empty() ? 0 : spread[i]);
    }
    return script;
}

TEST_F(ScriptedRounds, StrokePlayOfFour)
{
    StartRound(GameTypeStrokePlay, 4);
    for (int h = 0; h < 18; ++h)
        SetPar(h, PARS[h]);
    // Gives each player a repeating pattern from one under to two over par. Player 1 on hole 2 has
    // (2 * 3 + 1) % 4 = 3, so 5 + 3 - 1 = 7 strokes. Player 3 gets two more on hole 7 and takes 8
    // on that par 5.
    auto strokesOf = [](int p, int h) { return PARS[h] + (((h * (p + 2)) + p) % 4) - 1 + (p == 3 && h == 7 ? 2 : 0); };

    std::vector<int> teeShots;
    beforeStroke = [&] {
        const int c = CurrentPlayer;
        // Tee shots follow the honour and not the distance, so they are left out of the
        // farthest-player check.
        if (Players[c].strokes == 0) {
            teeShots.push_back(c);
            return;
        }
        // After the tee shots: the farthest unfinished player, ties to the higher index.
        int farthest = -1;
        for (int i = 0; i < 4; ++i) {
            // No hole state bit set means the player is still playing the hole. The >= lets a
            // later index replace an equal one, so of players 1 and 2 at the same distance, 2 is
            // expected.
            if ((Players[i].flags & PLAYER_HOLE_STATE_MASK) == 0 &&
                (farthest < 0 || Players[i].distance >= Players[farthest].distance))
                farthest = i;
        }
        EXPECT_EQ(c, farthest) << "hole " << int(HoleNumber);
    };
    int expected[4] = {};
    RoundLog log = PlayRound([&](int hole, bool) {
        HoleScript script(4);
        // Players 1 and 2 keep level balls so their distances tie.
        const int32_t spread[4] = {300, 0, 0, 700};
        for (int p = 0; p < 4; ++p)
            script[p] = HolesIn(strokesOf(p, hole), spread[p]);
        teeShots.clear();
        return script;
    });
    // Fatal on purpose: the totals below cover 18 holes and would mean nothing for a round cut
    // short.
    ASSERT_EQ(log.finishedAfter, 18);
    EXPECT_EQ(HoleNumber, 18);
    EXPECT_EQ(SessionOver, 1);
    for (int p = 0; p < 4; ++p) {
        for (int h = 0; h < 18; ++h) {
            // Players' score is kept relative to par, while holeScores keeps the strokes
            // themselves. The four totals come to 0, 7, 18 and 11 over par, so there is no tie for
            // the lead.
            expected[p] += strokesOf(p, h) - PARS[h];
            EXPECT_EQ(GolferRoster[84 + p].holeScores[h], strokesOf(p, h)) << p << " " << h;
        }
        EXPECT_EQ(Players[p].score, expected[p]) << p;
        EXPECT_EQ(Players[p].flags & PLAYER_HOLE_STATE_MASK, PLAYER_FINISHED) << p;  // all holed
    }
    Report("stroke play of four", log);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    EXPECT_EQ(Calls().back(), "ShowStrokeHoleResult");
}

TEST_F(ScriptedRounds, StrokePlayHonourOrderHoleByHole)
{
    StartRound(GameTypeStrokePlay, 4);
    // The test's own model of the tee order, carried from hole to hole and compared with what the
    // rules choose.
    std::vector<int> honour = {0, 1, 2, 3};
    std::vector<int> teeShots;
    beforeStroke = [&] {
        if (Players[CurrentPlayer].strokes == 0)
            teeShots.push_back(CurrentPlayer);
    };
    // Rows are holes and columns are players. The third row is level for everybody, which shows
    // that a halved hole leaves the honour as it was.
    const int strokes[4][4] = {{5, 4, 5, 4}, {4, 4, 3, 6}, {4, 4, 4, 4}, {6, 5, 4, 3}};
    for (int h = 0; h < 4; ++h) {
        HoleScript script(4);
        for (int p = 0; p < 4; ++p)
            script[p] = HolesIn(strokes[h][p]);
        // The hook only appends, so the list must be emptied before each hole.
        teeShots.clear();
        PlayHoleAndScore(script);
        const std::vector<int> expectedTee = h == 0 ? std::vector<int>{0, 1, 2, 3} : honour;
        EXPECT_EQ(teeShots, expectedTee) << "hole " << h;
        // Sorted after the comparison, since a hole's result sets the order for the next tee.
        // Stability keeps the earlier honour on ties: the first row gives 1, 3, 0, 2, the second
        // 2, 1, 0, 3, and the third changes nothing.
        std::stable_sort(honour.begin(), honour.end(), [&](int a, int b) { return strokes[h][a] < strokes[h][b]; });
    }
    // After the last hole: 3 strokes, 4, 5, 6.
    EXPECT_EQ(honour, (std::vector<int>{3, 2, 1, 0}));
    // teeOrder holds a player's position, not a player: player 3, who won the last hole, gets 0.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(GolferRoster[84 + honour[k]].teeOrder, k);
}

TEST_F(ScriptedRounds, MatchPlayWonFiveAndFour)
{
    StartRound(GameTypeMatchPlay, 2);
    // Player 0 wins five holes and the rest are halved. After 13 holes he is 5 up with 5 to play,
    // so the match is still open; after 14 only 4 remain.
    RoundLog log = PlayRound([](int hole, bool) { return hole < 5 ? Hole(2, {0}) : Hole(2, {0, 1}); });
    EXPECT_EQ(log.finishedAfter, 14);
    EXPECT_EQ(Players[0].score, 5);
    EXPECT_EQ(Players[1].score, 0);
    // The fourteenth hole was halved, so this names the winner of the match and not of that hole.
    EXPECT_EQ(HoleWinner, 0);
    EXPECT_EQ(HoleNumber, 14);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 0);
    Report("match play 5 and 4", log);
}

TEST_F(ScriptedRounds, MatchPlayDecidedOnTheEighteenth)
{
    StartRound(GameTypeMatchPlay, 2);
    RoundLog log = PlayRound([](int hole, bool) { return hole < 17 ? Hole(2, {0, 1}) : Hole(2, {1}, 3); });
    EXPECT_EQ(log.finishedAfter, 18);
    EXPECT_EQ(Players[0].score, 0);
    EXPECT_EQ(Players[1].score, 1);
    EXPECT_EQ(HoleWinner, 1);
    EXPECT_TRUE(log.extraHoles.empty());
    Report("match play decided on the 18th", log);
}

TEST_F(ScriptedRounds, HalvedMatchGoesToExtraHolesUntilOneIsWon)
{
    StartRound(GameTypeMatchPlay, 2);
    int extraPlayed = 0;
    RoundLog log = PlayRound([&](int, bool extra) {
        // The short circuit makes the counter move on extra holes only, so the third extra hole is
        // the one that is won.
        if (extra && ++extraPlayed == 3)
            return Hole(2, {0});
        return Hole(2, {0, 1});
    });
    EXPECT_EQ(log.holes.size(), 21u);
    ASSERT_EQ(log.extraHoles.size(), 3u);
    EXPECT_EQ(std::set<int>(log.extraHoles.begin(), log.extraHoles.end()).size(), 3u);  // not repeated
    for (int h : log.extraHoles)
        EXPECT_NE(h, 0);  // a fresh history keeps the first hole back
    EXPECT_EQ(Players[0].score, 1);
    EXPECT_EQ(HoleWinner, 0);
    // The count is back at 0 once the playoff is decided, so the number of extra holes has to come
    // from the log.
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 1);
    EXPECT_EQ(SessionOver, 1);
    const auto calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartPlayoffHole"), 3);
    Report("halved match with extra holes", log);
}

TEST_F(ScriptedRounds, SkinsOfThreeWithCarriedSkinsAndExtraHoles)
{
    StartRound(GameTypeSkins, 3);
    // Winners by hole (-1 halved by players 0 and 1).
    const int winners[18] = {0, -1, 1, -1, -1, 2, -1, 0, -1, -1, -1, 1, 2, -1, 0, 1, 2, -1};
    // A pot is the hole's own value plus what halved holes carried into it. Holes 8, 9 and 10 are
    // halved at 100 each, so hole 11 is played for 400.
    const uint32_t pots[18] = {50, 50, 100, 50, 100, 150, 100, 200, 100, 200, 300, 400, 150, 150, 300, 150, 150, 150};
    const uint32_t values[18] = {50, 50, 50, 50, 50, 50, 100, 100, 100, 100, 100, 100, 150, 150, 150, 150, 150, 150};
    int extraPlayed = 0;
    RoundLog log = PlayRound([&](int hole, bool extra) {
        // Extra holes return before the tables are read, as those describe only the 18 regular
        // holes. The first is halved and player 1 wins the second.
        if (extra)
            return ++extraPlayed == 2 ? Hole(3, {1}, 3) : Hole(3, {0, 1});
        EXPECT_EQ(SkinsPot, pots[hole]) << "hole " << hole;
        EXPECT_EQ(GameOptions.SkinValue, values[hole]) << "hole " << hole;
        const int w = winners[hole];
        return w < 0 ? Hole(3, {0, 1}) : Hole(3, {w}, 3);
    });
    EXPECT_EQ(log.holes.size(), 20u);
    ASSERT_EQ(log.extraHoles.size(), 2u);
    EXPECT_NE(log.extraHoles[0], log.extraHoles[1]);
    EXPECT_EQ(Players[0].skinsMoney, 50 + 200 + 300);
    // The last 150 is the extra hole's skin. Hole 17 was halved for 150 and the first extra hole
    // was halved too, yet neither adds to it.
    EXPECT_EQ(Players[1].skinsMoney, 100 + 400 + 150 + 150);
    EXPECT_EQ(Players[2].skinsMoney, 150 + 150 + 150);
    EXPECT_EQ(LastSkinWon, 150u);
    EXPECT_EQ(HoleWinner, 1);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 1);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    Report("skins of three", log);
}

TEST_F(ScriptedRounds, SkinsValueHolesOfEachNine)
{
    struct {
        uint8_t nine;
        int first, last;
        // The value doubles after the first third of the round and trebles after the second: every
        // six holes over 18, every three over nine.
        int doubleFrom, tripleFrom;
    } nines[] = {{0, 0, 17, 6, 12}, {1, 0, 8, 3, 6}, {2, 9, 17, 12, 15}};
    for (auto n : nines) {
        // The framework runs SetUp once per test, so it is called again to give each of the three
        // rounds a fresh state.
        SetUp();
        StartRound(GameTypeSkins, 2, n.nine);
        GameOptions.SkinValue = 50;
        RoundLog log = PlayRound([&](int hole, bool) {
            // The triple limit is tested first because those holes lie past the double limit as
            // well.
            const uint32_t value = hole >= n.tripleFrom ? 150 : hole >= n.doubleFrom ? 100 : 50;
            EXPECT_EQ(GameOptions.SkinValue, value) << int(n.nine) << " hole " << hole;
            EXPECT_EQ(SkinsPot, value) << int(n.nine) << " hole " << hole;
            // Winners alternate and no hole is halved, so nothing carries and the pot must equal
            // the hole's value.
            return Hole(2, {hole % 2}, 3);
        });
        EXPECT_EQ(log.holes.front(), n.first);
        EXPECT_EQ(log.holes.back(), n.last);
        EXPECT_TRUE(log.extraHoles.empty());
    }
}

TEST_F(ScriptedRounds, SkinsHalvedLastHoleOfAFrontNineCarriesNothing)
{
    StartRound(GameTypeSkins, 2, 1);
    RoundLog log = PlayRound([](int hole, bool extra) {
        if (extra)
            return Hole(2, {0}, 3);
        return hole == 8 ? Hole(2, {0, 1}) : Hole(2, {1}, 3);
    });
    EXPECT_EQ(log.holes.size(), 10u);  // nine holes and one extra hole
    // Player 1 takes the first eight holes, 750 in all; the halved ninth pays nobody.
    EXPECT_EQ(Players[1].skinsMoney, 50 + 50 + 50 + 100 + 100 + 100 + 150 + 150);
    EXPECT_EQ(Players[0].skinsMoney, 150);  // the extra hole's skin, nothing carried into it
}

TEST_F(ScriptedRounds, FourballBetterBallWithHalves)
{
    StartRound(GameTypeFourball, 4);
    RoundLog log = PlayRound([](int hole, bool) {
        HoleScript script(4);
        switch (hole) {
        case 0:  // side A's better ball 3 beats side B's 4 though player 0 takes 6
            script = {HolesIn(6), HolesIn(3), HolesIn(4), HolesIn(4)};
            break;
        case 1:
        case 2:
            script = {HolesIn(4), HolesIn(5), HolesIn(5), HolesIn(5)};
            break;
        case 3:  // side B
            script = {HolesIn(5), HolesIn(5), HolesIn(6), HolesIn(4)};
            break;
        default:  // best balls level: 4 on each side
            script = {HolesIn(5), HolesIn(4), HolesIn(5), HolesIn(4)};
            break;
        }
        return script;
    });
    // Side A 3 holes, side B 1: two up with one to play after hole index 16.
    EXPECT_EQ(log.finishedAfter, 17);
    // A side's holes are read from its first player: 0 for side A and 2 for side B.
    EXPECT_EQ(Players[0].score, 3);
    EXPECT_EQ(Players[2].score, 1);
    EXPECT_EQ(HoleWinner, 0);
    Report("fourball", log);
}

TEST_F(ScriptedRounds, FourballHalvedMatchGoesToExtraHoles)
{
    StartRound(GameTypeFourball, 4);
    int extraPlayed = 0;
    RoundLog log = PlayRound([&](int, bool extra) {
        // Side B's better ball of 3 beats side A's 5. On the other holes players 1 and 2 both take
        // 4, which keeps the sides level.
        if (extra && ++extraPlayed == 2)
            return HoleScript{HolesIn(5), HolesIn(5), HolesIn(3), HolesIn(5)};
        return HoleScript{HolesIn(5), HolesIn(4), HolesIn(4), HolesIn(5)};
    });
    EXPECT_EQ(log.extraHoles.size(), 2u);
    EXPECT_EQ(HoleWinner, 2);
    EXPECT_EQ(Players[2].score, 1);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 1);
    Report("fourball halved", log);
}

TEST_F(ScriptedRounds, FoursomesAlternateWithOneBallPerSide)
{
    StartRound(GameTypeFoursomes, 4);
    std::vector<int> firstHole;
    RoundLog log = PlayRound([&](int hole, bool) {
        // Side B wins every hole; the two balls lie level after each pair of shots.
        if (hole == 0) {
            // The script is asked for before the hole is played, so the hook set here sees hole 0
            // from its first stroke and is removed when hole 1 is scripted.
            beforeStroke = [&] {
                firstHole.push_back(CurrentPlayer);
                // Partners share one ball, so their stroke counts must agree whoever hits it.
                EXPECT_EQ(Players[0].strokes, Players[1].strokes);
                EXPECT_EQ(Players[2].strokes, Players[3].strokes);
            };
        } else {
            beforeStroke = nullptr;
        }
        // Each side's ball is scripted under its first player; the partners' scripts stay empty.
        return HoleScript{HolesIn(4), {}, HolesIn(3), {}};
    });
    // Tee shot by 0; B (still on the tee) farther: 2; A farther: 1; level: B (3); A farther: 0;
    // level: B (2) holes.
    EXPECT_EQ(firstHole, (std::vector<int>{0, 2, 1, 3, 0, 2}));
    EXPECT_EQ(log.finishedAfter, 10);  // 10 up with 8 to play
    EXPECT_EQ(Players[2].score, 10);
    EXPECT_EQ(Players[0].score, 0);
    EXPECT_EQ(HoleWinner, 2);
    EXPECT_EQ(Players[0].strokes, 3);  // side A's ball had three strokes when B holed
    EXPECT_EQ(Players[1].strokes, 3);
    Report("foursomes", log);
}

TEST_F(ScriptedRounds, FoursomesGimmeSwitchesThePartnerOnce)
{
    StartRound(GameTypeFoursomes, 4);
    // This test plays a single stroke without PlayHole, so the hole and the players' state are set
    // by hand.
    CurrentHoleSlot = &holes_[0];
    for (int i = 0; i < 4; ++i) {
        Players[i].strokes = 2;
        Players[i].flags = 0;
        Players[i].distance = 5000;
    }
    Players[2].distance = Players[3].distance = 9000;
    GimmeState = GIMME_ON;
    CurrentPlayer = 2;
    SideBLast = 2;
    SideALast = 1;
    // Side B's ball ends a foot from the hole and is given; side A plays next with 0.
    onPostShotMenu = [] {
        // The check for GIMME_ON makes this happen once, as the state becomes GIMME_TAKEN below.
        if (GimmeState == GIMME_ON && CurrentPlayer == 2) {
            // Both partners are marked finished because the given ball belongs to the side.
            for (int i = 2; i < 4; ++i) {
                Players[i].flags |= PLAYER_FINISHED;
                Players[i].distance = 0;
            }
            GimmeState = GIMME_TAKEN;
        }
    };
    postShotAnswers = {1};
    EXPECT_EQ(Stroke({100}), 0);
    // Two strokes before, the one played and the one given make 4, booked to both partners.
    EXPECT_EQ(Players[2].strokes, 4);
    EXPECT_EQ(Players[3].strokes, 4);
    EXPECT_EQ(CurrentPlayer, 0);
    EXPECT_EQ(SideALast, 0);
    // Still 2 although two strokes were added: the given one does not count as a shot by player 3.
    EXPECT_EQ(SideBLast, 2);
}

TEST_F(ScriptedRounds, TargetChallengeCountsAndFinishes)
{
    StartRound(GameTypePractice, 2);
    UseCourse(COURSE_KIND_TARGET);
    GameOptions.targetShots = 3;
    TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 2);
    static const int zones[6] = {1, 2, 0, 2, 1, 1};
    // Static because the zone callback captures nothing. A static keeps its value between runs in
    // one process, hence the reset to 0 below.
    static int shot;
    shot = 0;
    StrokeRuleCallsForTest().targetZoneHit = [](int32_t, int32_t) { return zones[shot++]; };
    std::vector<int> order;
    beforeStroke = [&] {
        order.push_back(CurrentPlayer);
        // The list already includes this shot, so its size runs from 1 to 6 and size / 2 gives 0,
        // 1, 1, 2, 2, 3, added to slot 2.
        Players[CurrentPlayer].clubSlot = static_cast<uint8_t>(2 + static_cast<int>(order.size()) / 2);
    };
    // No shot reaches the hole, so it is the limit of three shots each that ends play.
    HoleScript script = {{{40000}, {30000}, {20000}}, {{40000}, {30000}, {20000}}};
    PlayHole(script);
    EndOfHoleScoring();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    // Clubs by shot: 2, 3, 3, 4, 4, 5 (bag slots); zones 1, 2, miss, 2, 1, 1.
    const TargetStats& zero = *TargetStatsOfPlayer(0);
    const TargetStats& one = *TargetStatsOfPlayer(1);
    // Counters come in threes per club starting at slot 2: zone 1, zone 2, miss. Slot 4 with zone
    // 2 is therefore (4 - 2) * 3 + 1 = 7.
    EXPECT_EQ(zero.counters[0], 1);  // slot 2, zone 1
    EXPECT_EQ(one.counters[3 + 1], 1);  // slot 3, zone 2
    EXPECT_EQ(zero.counters[3 + 2], 1);  // slot 3, miss
    EXPECT_EQ(one.counters[6 + 1], 1);  // slot 4, zone 2
    EXPECT_EQ(zero.counters[6 + 0], 1);  // slot 4, zone 1
    EXPECT_EQ(one.counters[9 + 0], 1);  // slot 5, zone 1
    int total = 0;
    for (const TargetStats* s : {&zero, &one})
        total = std::accumulate(std::begin(s->counters), std::end(s->counters), total);
    // Six shots and a sum of six show that no other counter was changed.
    EXPECT_EQ(total, 6);
    EXPECT_EQ(HoleNumber, 0);  // the target course stays on its hole
    EXPECT_EQ(RoundFinished, 0);
    const auto calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RunScoreCardPanel"), 2);
}

}  // namespace
