// The cut, the field in leaderboard order, the knock-out bracket and the playoff.
#include "tests/session/competition/competition_fixture.h"

#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/competition/event_results.h"
#include "session/competition/field_simulation.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "session/competition/standings.h"

#include <algorithm>

namespace {

using CutAndBracket = CompetitionTest;

// A stroke-play leaderboard of `size` places, golfer i at place i with score i, except
// the places given the same score as the first of them.
void Leaderboard(int size, const std::vector<int>& tied, int human = -1)
{
    // Both counts are set, as before a cut the whole field is still in.
    CompetitionState.FieldSize = CompetitionState.CutCount = static_cast<int16_t>(size);
    // All 64 places are written, so nothing from an earlier case stays behind the field: places
    // from size on hold golfer -1. The 36 is two finished rounds of 18 holes.
    for (int i = 0; i < 64; ++i) {
        const int golfer = i == human ? 84 : (i < 84 ? i : 0);
        CompetitionState.Leaderboard[i] = {static_cast<int16_t>(i < size ? golfer : -1), static_cast<int16_t>(i), 36};
    }
    // The first tied place already has its own index as score, so the others join it there. With
    // no ties the loop does not run, and front() is not called on an empty list.
    for (int place : tied)
        CompetitionState.Leaderboard[place].score = static_cast<int16_t>(tied.front());
}

// A knock-out field of golfers 0..15 in entries 0..15.
void Bracket()
{
    // Golfer and entry have the same number, so pair p is golfers 2p and 2p + 1. A holes value of
    // 0xFF marks an entry that has not teed off.
    CompetitionState.FieldSize = 16;
    for (int i = 0; i < 64; ++i)
        CompetitionState.Field[i] = {static_cast<int8_t>(i < 16 ? i : -1), 0xFF, 0};
}

// Lets the same side, 0 or 1, win each of the first pairs. A pair owns two winner slots and the
// winner's golfer goes in the slot of his side; the loser's must stay -1.
void WinnersAreSide(int pairs, int side)
{
    for (int16_t& w : CompetitionState.BracketWinners)
        w = -1;
    for (int p = 0; p < pairs; ++p)
        CompetitionState.BracketWinners[(2 * p) + side] = CompetitionState.Field[(2 * p) + side].golfer;
}

// Both ends are included: 0 to 7 gives eight golfers.
std::vector<int> Golfers(int from, int to)
{
    std::vector<int> golfers;
    for (int i = from; i <= to; ++i)
        golfers.push_back(CompetitionState.Field[i].golfer);
    return golfers;
}

}  // namespace

TEST_F(CutAndBracket, TiesAtTheLine)
{
    // The line falls after half the field of 48, and place 24 is the first outside it. The
    // expected cut is 24 plus the run of places from 24 on that share its score, rounded down to
    // an even number so that everyone has a partner. Runs of 2, 3 and 4 add 2, 2 and 4. For places
    // 23 and 24 the run outside the line is 1, which adds nothing.
    struct {
        std::vector<int> tied;
        int cut;
    } cases[] = {
        {{}, 24},
        {{24, 25}, 26},
        {{24, 25, 26}, 26},  // kept even: the third tied golfer misses
        {{24, 25, 26, 27}, 28},
        {{23, 24}, 24},      // measured against the first golfer outside the line
        {{22, 23, 24}, 24},
    };
    for (const auto& c : cases) {
        StartTour(0, 1);
        Leaderboard(48, c.tied, 0);
        ResetPanelRunLog();
        MakeCut();
        EXPECT_EQ(CompetitionState.CutCount, c.cut) << c.tied.size();
        EXPECT_EQ(CompetitionState.CutMade, 1);
        for (int j = 0; j < 48; ++j) {
            EXPECT_EQ(CompetitionState.Field[j].golfer, CompetitionState.Leaderboard[j].golfer);
            EXPECT_EQ(CompetitionState.Field[j].score, CompetitionState.Leaderboard[j].score);
            // 0xFF leaves an entry ready for the next round; 0xFE marks one that missed the cut
            // and plays no more.
            EXPECT_EQ(CompetitionState.Field[j].holes, j < c.cut ? 0xFF : 0xFE);
        }
        // The panel runs although the human leads the field and has made the cut.
        EXPECT_EQ(Panels(), std::vector<std::string>{"MissedCutPanel"});
    }
}

TEST_F(CutAndBracket, RoundsThreeAndFourOrderTheFieldBackwards)
{
    StartTour(0, 1);
    Leaderboard(48, {}, 0);
    MakeCut();
    // New golfers in the first 24 places show that the field is taken from the leaderboard and not
    // left as MakeCut wrote it.
    for (int i = 0; i < 48; ++i)
        CompetitionState.Leaderboard[i].golfer = static_cast<int16_t>(i < 24 ? 30 + i : CompetitionState.Field[i].golfer);
    ResetPanelRunLog();
    FieldFromLeaderboard(1);
    // The index of the last entry that still plays, one less than the cut of 24.
    EXPECT_EQ(CompetitionState.LastFieldEntry, 23);
    // The leader goes to entry 23, the last to tee off, and place 23 to entry 0. Entries from 24
    // on, those who missed the cut, keep their order and their mark.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(CompetitionState.Field[23 - i].golfer, 30 + i);
    EXPECT_EQ(CompetitionState.Field[24].golfer, 24);
    EXPECT_EQ(CompetitionState.Field[24].holes, 0xFE);
    EXPECT_EQ(Panels(), std::vector<std::string>{"PairingsPanel"});
}

TEST_F(CutAndBracket, WhenEveryHumanMissesTheCutTheEventEndsAtOnce)
{
    StartTour(1, 1);
    // The human takes 9 strokes on every hole, his partner par.
    const int rounds = PlayEvent([](int golfer, int hole) { return golfer == 84 ? 9 : TEST_PARS[hole]; });
    // Only the rounds with a human in them are counted; the last two are simulated inside the
    // second round's end.
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(CompetitionState.TourEvent, 2);
    const std::vector<std::string> panels = Panels();
    // Splits the panels at the point where the last human is out, so that the counts below cover
    // only what is shown afterwards.
    const auto over = std::find(panels.begin(), panels.end(), "CompetitionOverPanel");
    ASSERT_NE(over, panels.end());
    // The step back needs a panel before this one; the cut always shows one first.
    EXPECT_EQ(*(over - 1), "MissedCutPanel");
    EXPECT_EQ(std::count(over, panels.end(), "FinalResultPanel"), 0);
    EXPECT_EQ(std::count(over, panels.end(), "ProWinnerPanel"), 1);
    EXPECT_EQ(std::count(over, panels.end(), "EventResultPanel"), 1);
    // Everyone who made the cut played four rounds; the rest, the human among them, two.
    for (int i = 0; i < 44; ++i) {
        const FieldEntry& e = CompetitionState.Field[i];
        const GolferProfile& g = GolferRoster[e.golfer];
        // Those who made the cut fill the front of the field, so the index alone separates the two
        // groups.
        if (i < CompetitionState.CutCount) {
            EXPECT_EQ(e.holes, 18);
            EXPECT_EQ(g.rounds, 4) << i;
        } else {
            EXPECT_EQ(e.holes, 0xFE);
            EXPECT_EQ(g.rounds, 2) << i;
        }
    }
    // The event counts as played even though the missed cut earns no money.
    EXPECT_EQ(GolferRoster[84].tourEvents, 1);
    EXPECT_EQ(GolferRoster[84].seasonMoney, 0u);
}

TEST_F(CutAndBracket, SixteenToEightToFourToTheFinal)
{
    StartTour(2, 1);
    GameType = GameTypeMatchPlay;
    Bracket();
    CompetitionState.CompetitionStage = 4;
    // Every winner is on side 0, so the odd golfers lose.
    WinnersAreSide(8, 0);  // winners 0, 2, 4, ... 14
    BuildNextBracketRound(0);
    EXPECT_EQ(Golfers(0, 7), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(Golfers(8, 15), std::vector<int>(8, -1));
    // Losers are stored from the end of the field backwards: golfer 1 goes to entry 63, golfer 3
    // to 62 and golfer 15 to 56.
    EXPECT_EQ(Golfers(56, 63), (std::vector<int>{15, 13, 11, 9, 7, 5, 3, 1}));
    EXPECT_EQ(CompetitionState.LastFieldEntry, 7);
    CompetitionState.CompetitionStage = 3;
    WinnersAreSide(4, 1);  // 2, 6, 10, 14
    BuildNextBracketRound(0);
    EXPECT_EQ(Golfers(0, 3), (std::vector<int>{2, 6, 10, 14}));
    // The next losers go in front of the first ones, with golfer 0 at entry 55 and golfer 12 at
    // 52. Reading upwards from here therefore gives the later losers first, the order the final
    // standing needs.
    EXPECT_EQ(Golfers(52, 55), (std::vector<int>{12, 8, 4, 0}));
    EXPECT_EQ(CompetitionState.LastFieldEntry, 3);
    CompetitionState.CompetitionStage = 2;
    for (int16_t& w : CompetitionState.BracketWinners)
        w = -1;
    // Golfer 2 beats 6 in pair 0 from side 0, and 14 beats 10 in pair 1 from side 1, which is slot
    // 3.
    CompetitionState.BracketWinners[0] = 2;
    CompetitionState.BracketWinners[3] = 14;
    ResetPanelRunLog();
    BuildNextBracketRound(1);
    // The losing semi-finalists are stored like the others, yet they also stay in play for third
    // place.
    EXPECT_EQ(Golfers(50, 51), (std::vector<int>{10, 6}));
    // Pair 0 plays for third place, pair 1 the final.
    EXPECT_EQ(Golfers(0, 3), (std::vector<int>{10, 6, 2, 14}));
    EXPECT_EQ(Golfers(4, 15), std::vector<int>(12, -1));
    EXPECT_EQ(CompetitionState.LastFieldEntry, 3);
    EXPECT_EQ(Panels(), std::vector<std::string>{"PairingsPanel"});

    // The final standing: B wins the final, A the match for third place.
    CompetitionState.MatchResults[1][1] = 16;
    CompetitionState.MatchResults[0][0] = 18;
    BuildMatchPlayStandings();
    std::vector<int> places;
    for (int k = 0; k < 16; ++k)
        places.push_back(CompetitionState.Leaderboard[k].golfer);
    // The final gives places 1 and 2, pair 0 gives 3 and 4, and the stored losers follow from
    // entry 52 up to 63.
    EXPECT_EQ(places, (std::vector<int>{14, 2, 10, 6, 12, 8, 4, 0, 15, 13, 11, 9, 7, 5, 3, 1}));
}

TEST_F(CutAndBracket, ALevelMatchWithAResultKeepsItsWinner)
{
    StartTour(2, 1);
    GameType = GameTypeMatchPlay;
    CompetitionState.CompetitionRound = 1;
    Bracket();
    for (int p = 0; p < 8; ++p)
        CompetitionState.Field[2 * p].holes = CompetitionState.Field[(2 * p) + 1].holes = 18;
    // In match play a 1 stands for a hole won, so zeros on both sides make every match level.
    for (int g = 0; g < 16; ++g)
        for (int h = 0; h < 18; ++h)
            GolferRoster[g].holeScores[h] = 0;
    for (int16_t& w : CompetitionState.BracketWinners)
        w = -1;
    // Pair 0 level, A given the match at 18; pair 1 level, B; pair 2 level, none yet;
    // pair 3: B 2 up; pair 4 still playing with A 3 up and 2 left.
    CompetitionState.MatchResults[0][0] = 18;
    CompetitionState.MatchResults[1][1] = 18;
    // Golfer 7 is side 1 of pair 3, and two holes won against none put him 2 up after 18.
    GolferRoster[7].holeScores[0] = GolferRoster[7].holeScores[1] = 1;
    // Pair 4 has played 16 holes and golfer 8 is 3 up: with 2 left he cannot be caught, so the
    // match ends early.
    CompetitionState.Field[8].holes = CompetitionState.Field[9].holes = 16;
    GolferRoster[8].holeScores[0] = GolferRoster[8].holeScores[1] = GolferRoster[8].holeScores[2] = 1;
    SettleMatches();
    // The side that was given the level match stays the winner, but its 18 is rewritten: to 1 in
    // pair 0 and to 2 in pair 1.
    EXPECT_EQ(CompetitionState.MatchResults[0][0], 1);
    EXPECT_EQ(CompetitionState.MatchResults[0][1], 0);
    EXPECT_EQ(CompetitionState.BracketWinners[0], 0);
    EXPECT_EQ(CompetitionState.MatchResults[1][0], 0);
    EXPECT_EQ(CompetitionState.MatchResults[1][1], 2);
    EXPECT_EQ(CompetitionState.BracketWinners[3], 3);
    // Level after 18 and with no result given, pair 2 must leave both of its slots empty.
    EXPECT_EQ(CompetitionState.BracketWinners[4], -1);
    EXPECT_EQ(CompetitionState.BracketWinners[5], -1);
    EXPECT_EQ(CompetitionState.MatchResults[3][1], 18);
    EXPECT_EQ(CompetitionState.BracketWinners[7], 7);
    // A match won on holes stores the number of holes played when it was decided: 16 here, and 18
    // for pair 3.
    EXPECT_EQ(CompetitionState.MatchResults[4][0], 16);
    EXPECT_EQ(CompetitionState.BracketWinners[8], 8);
    // A pair that has not teed off is never settled.
    CompetitionState.Field[10].holes = CompetitionState.Field[11].holes = 0xFF;
    GolferRoster[10].holeScores[0] = 1;
    SettleMatches();
    EXPECT_EQ(CompetitionState.MatchResults[5][0], 0);
}

TEST_F(CutAndBracket, AHumanOutInTheFirstRoundSimulatesTheRest)
{
    StartTour(2, 1);
    const int rounds = PlayEvent([](int golfer, int hole) { return golfer == 84 ? 8 : TEST_PARS[hole]; });
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(CompetitionState.TourEvent, 3);
    const std::vector<std::string> panels = Panels();
    const auto over = std::find(panels.begin(), panels.end(), "CompetitionOverPanel");
    ASSERT_NE(over, panels.end());
    // One board for each round that is left: the quarter-finals, the semi-finals and the last two
    // matches.
    EXPECT_EQ(std::count(over, panels.end(), "MatchBoardPanel 1"), 3);
    EXPECT_EQ(std::count(over, panels.end(), "EventResultPanel"), 1);
    // The human lost in the first round: a place from 9 to 16, paid as such.
    int place = -1;
    for (int k = 0; k < 16; ++k) {
        if (CompetitionState.Leaderboard[k].golfer == 84)
            place = k;
    }
    // Places are 0-based here, so 8 is ninth. A golfer who is not found leaves -1 and fails as
    // well.
    EXPECT_GE(place, 8);
    // The prize of event 2 for each place from 9 to 16.
    EXPECT_EQ(GolferRoster[84].seasonMoney, 5083u);
    // Every golfer of the field is in the final standing once.
    std::vector<int> standing;
    for (int k = 0; k < 16; ++k)
        standing.push_back(CompetitionState.Leaderboard[k].golfer);
    std::sort(standing.begin(), standing.end());
    // Once sorted, equal golfers would be neighbours. With none equal and the smallest not -1, the
    // 16 places hold 16 different golfers.
    EXPECT_EQ(std::adjacent_find(standing.begin(), standing.end()), standing.end());
    EXPECT_GE(standing.front(), 0);
}

namespace {

// Starts the tests at the end of the last round, without playing the event. The event must be
// started before EndOfLastRound, since StartTour sets the stage back to 1 and the prize table
// depends on the event.
class StrokePlayoff : public CompetitionTest {
protected:
    // The end of the last round: every pair finished, the human pair 0 the players;
    // the two given entries lead with `lead`, everyone else behind.
    void EndOfLastRound(int leaderA, int leaderB, int lead, int thirdScore = 5)
    {
        CompetitionState.FieldSize = CompetitionState.CutCount = 32;
        CompetitionState.CompetitionStage = 2;
        CompetitionState.CompetitionRound = 4;
        BuildPrizeTable();
        for (int i = 0; i < 64; ++i) {
            const int golfer = i == 0 ? 84 : i;
            // Scores rise with the entry, from thirdScore up, so without the two leaders there is
            // no tie. The default of 5 leaves everyone well behind a lead of -10.
            CompetitionState.Field[i] = {static_cast<int8_t>(i < 32 ? golfer : -1), 18, static_cast<int16_t>(thirdScore + i)};
            if (i < 32)
                CompetitionState.PreviousRoundScore[golfer] = static_cast<int16_t>(thirdScore + i - 1);
        }
        CompetitionState.Field[leaderA].score = static_cast<int16_t>(lead);
        CompetitionState.Field[leaderB].score = static_cast<int16_t>(lead);
        CompetitionState.PlayingPair = 0;
        PlayerCount = 2;
        Players[0].golfer = 84;
        Players[1].golfer = 1;
        RoundFinished = 1;
        // Cleared for the whole roster, so that the money found afterwards comes from this event
        // alone.
        for (int g = 0; g < 88; ++g)
            GolferRoster[g].seasonMoney = 0;
    }

    // One playoff hole: player 0 takes a strokes, player 1 b.
    int PlayoffHole(int a, int b)
    {
        // RoundFinished was already 1 and must still be 1 after the hole, or the session would not
        // ask FinishRound again. The result is 0 while the playoff goes on and 1 once it is
        // decided.
        PlayHole({HolesIn(a), HolesIn(b, 100)});
        EndOfHoleScoring();
        EXPECT_EQ(RoundFinished, 1);
        return FinishRound();
    }
};

}  // namespace

TEST_F(StrokePlayoff, HalvedThenWonByPlayerOne)
{
    StartTour(3, 1);
    GameType = GameTypeStrokePlay;
    EndOfLastRound(0, 7, -10);
    // A human and a computer golfer lead level, so the round is not over yet.
    EXPECT_EQ(FinishRound(), 0);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 1);
    EXPECT_EQ(CompetitionState.PlayingPair, 0);
    // The tied score is kept aside, because the leaderboard shows only the playoff from here on
    // and starts at 0.
    EXPECT_EQ(CompetitionState.PlayoffBaseScore, -10);
    const int leader0 = CompetitionState.Leaderboard[0].golfer;
    const int leader1 = CompetitionState.Leaderboard[1].golfer;
    // The tie does not say which leader comes first, so the test reads the order and uses it from
    // here on.
    EXPECT_EQ(std::min(leader0, leader1), 7);
    EXPECT_EQ(std::max(leader0, leader1), 84);
    EXPECT_EQ(Players[0].golfer, leader0);
    EXPECT_EQ(Players[1].golfer, leader1);
    EXPECT_EQ(Players[0].score, 0);
    EXPECT_EQ(CompetitionState.Leaderboard[0].score, 0);
    EXPECT_EQ(CompetitionState.Leaderboard[1].score, 0);
    EXPECT_EQ(PlayerCount, 2);
    const int firstHole = HoleNumber;
    EXPECT_LT(firstHole, 18);

    // Halved: the next hole, the tie not counted again.
    EXPECT_EQ(PlayoffHole(4, 4), 0);
    // Another hole is counted, but the base score and the two players must stay as they were.
    EXPECT_EQ(CompetitionState.PlayoffHoles, 2);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 0);
    EXPECT_NE(HoleNumber, firstHole);
    EXPECT_EQ(Players[0].golfer, leader0);

    // Player 1 wins the next one.
    EXPECT_EQ(PlayoffHole(5, 3), 1);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 1);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    ShowEndOfRoundResults();
    // The winner moves to the top although player 0 was listed first, and the score kept aside
    // returns for both: the playoff decides the place and not the total.
    EXPECT_EQ(CompetitionState.Leaderboard[0].golfer, leader1);
    EXPECT_EQ(CompetitionState.Leaderboard[1].golfer, leader0);
    EXPECT_EQ(CompetitionState.Leaderboard[0].score, -10);
    EXPECT_EQ(CompetitionState.Leaderboard[1].score, -10);
    EXPECT_EQ(CompetitionState.Field[0].score, -10);
    EXPECT_EQ(CompetitionState.Field[1].score, -10);
    // Read before the event is closed, which is what adds the win.
    const uint16_t wins = GolferRoster[leader1].tourWins;
    FinishCompetitionRound();
    // Event 3 ends the season: the money has moved on to the career.
    EXPECT_EQ(GolferRoster[leader1].careerMoney, CompetitionState.PrizeTable[0]);
    // The loser of the playoff gets the full second prize; the two prizes are not shared as for a
    // tie.
    EXPECT_EQ(GolferRoster[leader0].careerMoney, CompetitionState.PrizeTable[1]);
    EXPECT_EQ(GolferRoster[leader1].tourWins, wins + 1);
}

TEST_F(StrokePlayoff, NoneForThreeLeadersOrTwoComputerLeaders)
{
    StartTour(3, 1);
    GameType = GameTypeStrokePlay;
    EndOfLastRound(0, 7, -10);
    // A third golfer at -10 rules out the playoff, even with the human among the leaders.
    CompetitionState.Field[9].score = -10;
    EXPECT_EQ(FinishRound(), 1);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);

    // Writes the whole field again, so entry 9 is back behind. Now two golfers lead, but neither
    // is human.
    EndOfLastRound(3, 7, -10);
    EXPECT_EQ(FinishRound(), 1);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    // The players must not have been replaced by the leaders when no playoff is held.
    EXPECT_EQ(Players[0].golfer, 84);
}

TEST_F(StrokePlayoff, ChampionshipPlayoffKeepsGrossAndNetTotals)
{
    StartChampionship(0, 1);
    GameType = GameTypeStrokePlay;
    EndOfLastRound(0, 7, 0, 20);
    // Human 84, handicap 10, 5 over gross; golfer 7, handicap 2, 3 under: both 5 under net.
    GolferRoster[84].handicap = 10;
    GolferRoster[7].handicap = 2;
    CompetitionState.Field[0].score = 5;
    CompetitionState.Field[7].score = -3;
    CompetitionState.PreviousRoundScore[84] = 0;
    CompetitionState.PreviousRoundScore[7] = 0;
    // The others must not reach -5 through a handicap of their own. At 0 their net score is the
    // gross one, 21 or more.
    for (int i = 1; i < 32; ++i)
        if (i != 7)
            GolferRoster[CompetitionState.Field[i].golfer].handicap = 0;
    EXPECT_EQ(FinishRound(), 0);
    ASSERT_EQ(CompetitionState.PlayoffHoles, 1);
    const int leader0 = CompetitionState.Leaderboard[0].golfer;
    EXPECT_EQ(CompetitionState.Field[0].score, leader0 == 84 ? 5 : -3);
    // The first player wins, so the leaderboard must keep its order this time.
    EXPECT_EQ(PlayoffHole(3, 4), 1);
    ShowEndOfRoundResults();
    EXPECT_EQ(CompetitionState.Leaderboard[0].golfer, leader0);
    // The leaderboard gets the net totals back and the field the gross ones, so the base score of
    // one golfer must not be written over the other's.
    EXPECT_EQ(CompetitionState.Leaderboard[0].score, -5);
    EXPECT_EQ(CompetitionState.Leaderboard[1].score, -5);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CompetitionState.Field[i].score, CompetitionState.Field[i].golfer == 84 ? 5 : -3);
}
