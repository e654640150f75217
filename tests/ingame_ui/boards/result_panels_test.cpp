// The result notices: a tour match's wording, the final panels of stroke play, skins,
// match play and the pairs games, the play-off wording worded once, the halved layouts
// and a winner from another machine outside the table.
#include "ingame_ui/boards/result_panels.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ResultPanelsTest : public BoardsTest {
protected:
    void SetUp() override
    {
        // The base fixture is prepared first; the four players are then set on top of it as
        // golfers 60 to 63, which gives the names G60 to G63 used below.
        BoardsTest::SetUp();
        PlayerCount = 4;
        for (int i = 0; i < 4; ++i)
            Players[i].golfer = static_cast<uint8_t>(60 + i);
    }
    void TearDown() override
    {
        // HoleNumber is global and the cases leave it at various holes, so it goes back to 0 for
        // the tests that follow.
        HoleNumber = 0;
        BoardsTest::TearDown();
    }
};

TEST_F(ResultPanelsTest, ATourMatchIsWordedByItsMarginAndTheHolesLeft)
{
    // HoleNumber counts from 0 on this panel, so the holes left are 17 - hole: at 14, fifteen
    // holes are done and 3 remain. The margin is the difference of the two scores, 4 - 0 = 4 in
    // the first case. On the last hole a margin of 1 or 2 is worded "Up".
    struct {
        int winner, winnerScore, loserScore, hole;
        const char* winnerText;
    } cases[] = {
        {0, 4, 0, 14, " Won 4 & 3"},  // 4 up after 15 holes
        {1, 1, 0, 17, " Won 1 Up"},   // on the 18th
        {0, 3, 1, 17, " Won 2 Up"},
        {1, 5, 2, 16, " Won 3 & 1"},
        {0, 3, 0, 17, " Won 3 & 0"},  // more than 2 on the last hole keeps the holes-left wording
    };
    for (auto c : cases) {
        Players[c.winner].score = static_cast<int16_t>(c.winnerScore);
        Players[1 - c.winner].score = static_cast<int16_t>(c.loserScore);
        HoleNumber = static_cast<uint8_t>(c.hole);
        MatchResultPanel panel;
        // The winner's index is handed over before Open, which then words both lines from the
        // players' scores.
        MatchResultPanelInit(&panel, c.winner);
        panel.Open();
        EXPECT_STREQ(panel.winnerText, c.winnerText) << c.hole;
        // The space at the end of this text, like the one in front of the winner's, keeps it apart
        // from the name beside it.
        EXPECT_STREQ(panel.loserText, "Runners Up ");
        EXPECT_STREQ(panel.winnerName, c.winner == 0 ? "G60" : "G61");
        EXPECT_STREQ(panel.loserName, c.winner == 0 ? "G61" : "G60");
        panel.Close();
    }
}

TEST_F(ResultPanelsTest, StrokePlayShowsTheNetScoreSkinsOnlyTheMoney)
{
    GameType = GameTypeStrokePlay;
    // The net score in brackets is the score less the handicap: 4 - 12 = -8 and 3 - 3 = 0, which
    // reads "Even". The handicap of golfer 63 is not set here, and the net of -2 equals the score.
    GolferRoster[60].handicap = 12;
    GolferRoster[61].handicap = 3;
    GolferRoster[62].handicap = 0;
    Players[0].score = 4;
    Players[1].score = 3;
    Players[2].score = 0;
    Players[3].score = -2;
    ScoreResultPanel panel;
    panel.Open();
    EXPECT_STREQ(panel.scoreText[0], "+4 (-8)");
    EXPECT_STREQ(panel.scoreText[1], "+3 (Even)");
    EXPECT_STREQ(panel.scoreText[2], "Even (Even)");
    EXPECT_STREQ(panel.scoreText[3], "-2 (-2)");
    EXPECT_STREQ(panel.moneyText[0], "");
    EXPECT_EQ(panel.moneyWidth, 0);
    panel.Close();
    // The same panel is opened again for skins. The score text is still filled, without the net
    // part, but its width of 0 takes up no column; in stroke play the money column is the one with
    // width 0.
    GameType = GameTypeSkins;
    Players[0].skinsMoney = 250;
    panel.Open();
    EXPECT_STREQ(panel.moneyText[0], " $250");
    EXPECT_STREQ(panel.scoreText[0], "+4");
    EXPECT_EQ(panel.scoreWidth, 0);
    panel.Close();
    // Only the session's players are read.
    PlayerCount = 2;
    panel.Open();
    // The box height follows the number of players, so it shows that two were counted and not
    // four.
    EXPECT_EQ(panel.h, UiLayout[LineThreeOffset] + (2 * UiLayout[TextMarginY]));
    panel.Close();
}

TEST_F(ResultPanelsTest, MatchPlayWordingByTheRoundsEnd)
{
    GameType = GameTypeMatchPlay;
    // Here HoleNumber is the number of holes played, unlike on the tour match panel. The round
    // ends at 9 for the front nine and at 18 otherwise, so 18 - 16 leaves 2, 9 - 6 leaves 3 and 18
    // - 10 leaves 8. With none left the wording is "Up".
    struct {
        int hole, nine, a, b, winner;
        const char* line1;
    } cases[] = {
        {16, 0, 3, 0, 0, "G60 Won 3 & 2"},  // after the 16th
        {18, 0, 1, 2, 1, "G61 Won 1 Up"},   // the round is over
        {6, 1, 3, 0, 0, "G60 Won 3 & 3"},   // front nine: 9 - H
        {9, 1, 0, 1, 1, "G61 Won 1 Up"},    // front nine over
        {10, 2, 4, 0, 0, "G60 Won 4 & 8"},  // back nine counts to 18
    };
    for (auto c : cases) {
        HoleNumber = static_cast<uint8_t>(c.hole);
        NineSelection = static_cast<uint8_t>(c.nine);
        Players[0].score = static_cast<int16_t>(c.a);
        Players[1].score = static_cast<int16_t>(c.b);
        // The winner comes from HoleWinner, while the scores give the margin: 1 against 2 with
        // winner 1 is "1 Up".
        HoleWinner = static_cast<int8_t>(c.winner);
        MatchPlayResultPanel panel;
        panel.Open();
        EXPECT_STREQ(panel.line1, c.line1) << c.hole;
        EXPECT_STREQ(panel.line2, c.winner == 0 ? "Runner Up G61" : "Runner Up G60");
        EXPECT_FALSE(panel.halved);
        panel.Close();
    }
    // A halved game, and a winner index from another machine outside the table.
    for (int winner : {-1, 2, 99, -128}) {
        // Index 2 is within the four players set up here but still counts as halved, because match
        // play has two sides. The other values would reach outside the table if used as an index.
        HoleWinner = static_cast<int8_t>(winner);
        MatchPlayResultPanel panel;
        panel.Open();
        EXPECT_TRUE(panel.halved) << winner;
        EXPECT_STREQ(panel.line1, "G60");
        EXPECT_STREQ(panel.line2, "G61");
        panel.Close();
    }
}

TEST_F(ResultPanelsTest, ThePlayOffIsWordedOnceThenTheMargin)
{
    GameType = GameTypeMatchPlay;
    HoleNumber = 18;
    HoleWinner = 0;
    Players[0].score = 5;
    Players[1].score = 4;
    // Opening a result panel uses this flag up: the first panel words the play-off and clears it,
    // so the second falls back to the margin of 5 - 4 = 1.
    CompetitionState.PlayoffDecided = 1;
    MatchPlayResultPanel first;
    first.Open();
    EXPECT_STREQ(first.line1, "G60 Won Play-Off");
    EXPECT_EQ(CompetitionState.PlayoffDecided, 0);
    first.Close();
    MatchPlayResultPanel second;
    second.Open();
    EXPECT_STREQ(second.line1, "G60 Won 1 Up");
    second.Close();
    GameType = GameTypeFourball;
    // Set again, because the match play panel cleared it; the pairs panel has to use it up in the
    // same way.
    CompetitionState.PlayoffDecided = 1;
    PairsResultPanel pairs;
    pairs.Open();
    EXPECT_STREQ(pairs.resultText, "Won Play-Off");
    EXPECT_EQ(CompetitionState.PlayoffDecided, 0);
    pairs.Close();
}

TEST_F(ResultPanelsTest, PairsListTheWinnerFirstAndTheHalvedSides)
{
    GameType = GameTypeFourball;
    HoleNumber = 18;
    // Players 0 and 1 are one side, 2 and 3 the other, and the score of each side is read from its
    // first player. The margin is 3 for either winner, even where the winning side has the lower
    // number.
    Players[0].score = 2;
    Players[2].score = 5;
    // The winning player comes first, then the partner, then the other side in table order. For
    // winner 3 that is 63, 62, 60, 61.
    struct {
        int winner;
        const char *n1, *n2, *n3, *n4;
    } cases[] = {
        {0, "G60", "G61", "G62", "G63"},
        {1, "G61", "G60", "G62", "G63"},
        {2, "G62", "G63", "G60", "G61"},
        {3, "G63", "G62", "G60", "G61"},
    };
    for (auto c : cases) {
        HoleWinner = static_cast<int8_t>(c.winner);
        PairsResultPanel panel;
        panel.Open();
        EXPECT_STREQ(panel.name1, c.n1) << c.winner;
        EXPECT_STREQ(panel.name2, c.n2);
        EXPECT_STREQ(panel.name3, c.n3);
        EXPECT_STREQ(panel.name4, c.n4);
        EXPECT_STREQ(panel.resultText, "Won 3 Up");
        EXPECT_STREQ(panel.runnersUpText, "Runners Up");
        EXPECT_STREQ(panel.middleText, "");
        panel.Close();
    }
    // The value 4 is the first index past the four players. For such a winner the names keep their
    // table order, "Halved" is shown and the result text stays empty.
    for (int winner : {-1, 4, 77}) {
        HoleWinner = static_cast<int8_t>(winner);
        PairsResultPanel panel;
        panel.Open();
        EXPECT_STREQ(panel.middleText, "Halved") << winner;
        EXPECT_STREQ(panel.name1, "G60");
        EXPECT_STREQ(panel.name4, "G63");
        EXPECT_STREQ(panel.resultText, "");
        panel.Close();
    }
    // Players past PlayerCount are never read: their names stay blank.
    PlayerCount = 2;
    // The winner is valid, so the normal layout is used, but the losing side, players 2 and 3, is
    // now past PlayerCount.
    HoleWinner = 0;
    PairsResultPanel panel;
    panel.Open();
    EXPECT_STREQ(panel.name3, "");
    EXPECT_STREQ(panel.name4, "");
    panel.Close();
}

TEST_F(ResultPanelsTest, ALongLanguageTextIsCutAtItsBuffer)
{
    // The conversion stands behind 300 letters, past the end of the buffer, so neither the number
    // nor the text may be written beyond it.
    const std::string longText = std::string(300, 'W') + " %d";
    InGameTexts[28][13] = longText.c_str();
    InGameTexts[28][16] = longText.c_str();
    // One up at hole 17 picks the "Up" wording, so both replaced texts are in use, one for the
    // winner and one for the loser.
    Players[0].score = 1;
    Players[1].score = 0;
    HoleNumber = 17;
    MatchResultPanel panel;
    MatchResultPanelInit(&panel, 0);
    panel.Open();
    // A full buffer holds RESULT_TEXT_SIZE - 1 characters and the terminator.
    EXPECT_EQ(std::string(panel.winnerText).size(), static_cast<size_t>(RESULT_TEXT_SIZE - 1));
    EXPECT_EQ(std::string(panel.loserText).size(), static_cast<size_t>(RESULT_TEXT_SIZE - 1));
    panel.Close();
}

}  // namespace
