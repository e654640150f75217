// The leaderboard, the match board and the score card: their rows, words and row bits
// from the competition and the target counters as a game leaves them.
#include "ingame_ui/boards/boards.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/fonts.h"
#include "platform/core/memory.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Adds nothing to the shared fixture; it gives the leaderboard cases a suite of their own.
class LeaderboardTest : public BoardsTest {};

TEST_F(LeaderboardTest, TiedPlacesShowTheirPlaceOnTheFirstRowOnly)
{
    // Rows 0 to 2 tie on -2, so place 1 is printed once and the two rows below it stay blank. The
    // next golfer is fourth, not second: a place counts the rows above it, not the distinct
    // scores.
    CompetitionState.FieldSize = 5;
    CompetitionState.CompetitionRound = 1;
    Place(0, 10, -2, 18);
    Place(1, 11, -2, 18);
    Place(2, 12, -2, 17);
    Place(3, 13, 0, 9);
    // A row with golfer -1 and holes -1 keeps its place and its score of +3, while its name and
    // holes cells are blank.
    Place(4, -1, 3, -1);
    LeaderboardPanel board;
    board.Open();
    EXPECT_EQ(Column(board.board, 0), (Texts{"1", "", "", "4", "5"}));
    EXPECT_EQ(Column(board.board, 1), (Texts{"G10", "G11", "G12", "G13", ""})) << "golfer -1 has no name";
    EXPECT_EQ(Column(board.board, 2), (Texts{"-2", "-2", "-2", "Even", "+3"}));
    EXPECT_EQ(Column(board.board, 3), (Texts{"18", "18", "17", "9", ""}));
    // Row 5 is one past the last golfer and holds the end item, so a column has one item more than
    // the board has rows.
    EXPECT_EQ(ItemText(board.board, 3, 5), "<end>");
    board.Close();
    EXPECT_EQ(board.board.columns, 0);
}

TEST_F(LeaderboardTest, RowsPastTheComingCutGoRedOnceRoundTwosLastGolferFinished)
{
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 8;
    CompetitionState.CutCount = 8;  // the field's size until the cut
    CompetitionState.CompetitionRound = 2;
    CompetitionState.CompetitionStage = 4;
    // The marks hang on this entry: the cases below change its holes and leave the other entries
    // at 17.
    CompetitionState.LastFieldEntry = 7;
    // Places 4 and 5 tie at the line: the cut takes 6.
    const int scores[8] = {-4, -3, -2, -1, 0, 0, 1, 2};
    for (int i = 0; i < 8; ++i) {
        Place(i, i, scores[i], 18);
        // The field says 17 holes although the leaderboard says 18, so the field has to decide
        // whether the last golfer has finished.
        Entry(i, i, 17);
    }
    ASSERT_EQ(ComingCutCount(), 6);
    LeaderboardPanel board;
    board.Open();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Marked(board.board, i)) << "the last golfer is still out: " << i;
    board.Close();
    // Rows go red for one combination here, 18 holes at stage 4. The bytes 0xFF and 0xFE are above
    // 18 as unsigned numbers, so a plain test for at least 18 holes would wrongly mark rows.
    struct {
        uint8_t lastHoles;
        int stage;
        bool marks;
    } cases[] = {{18, 4, true}, {0xFF, 4, false}, {0xFE, 4, false}, {18, 3, false}, {18, 5, false}};
    for (auto c : cases) {
        CompetitionState.Field[7].holes = c.lastHoles;
        CompetitionState.CompetitionStage = static_cast<uint8_t>(c.stage);
        board.Open();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Marked(board.board, i), c.marks && i >= 6) << i << " holes " << int(c.lastHoles);
        board.Close();
    }
    EXPECT_EQ(CompetitionState.CutCount, 8) << "the board leaves the cut alone";
}

TEST_F(LeaderboardTest, ThePlayingPairStandsOutExceptInAPlayoffAndADecidedPlayoffHasNoHoles)
{
    CompetitionState.FieldSize = 4;
    // Pair 1 is field entries 2 and 3, golfers 22 and 23. The places below run in the opposite
    // order to the field, so these two stand in rows 0 and 1; a board that matched by row instead
    // of by golfer would highlight rows 2 and 3.
    CompetitionState.PlayingPair = 1;
    for (int i = 0; i < 4; ++i) {
        Entry(i, 20 + i, 5);
        Place(i, 23 - i, i, 5);
    }
    LeaderboardPanel board;
    board.Open();
    EXPECT_EQ(Column(board.board, 1), (Texts{"G23", "G22", "G21", "G20"}));
    EXPECT_TRUE(Highlighted(board.board, 0));
    EXPECT_TRUE(Highlighted(board.board, 1));
    EXPECT_FALSE(Highlighted(board.board, 2));
    board.Close();
    // PlayingPair is still 1, so the playoff alone must suppress the highlight. The holes stay
    // visible until the playoff is decided.
    CompetitionState.PlayoffHoles = 1;
    board.Open();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Highlighted(board.board, i)) << i;
    EXPECT_EQ(Column(board.board, 3), (Texts{"5", "5", "5", "5"}));
    board.Close();
    CompetitionState.PlayoffDecided = 1;
    board.Open();
    EXPECT_EQ(Column(board.board, 3), (Texts{"", "", "", ""}));
    board.Close();
}

TEST_F(LeaderboardTest, RowCountsByEventRoundAndCutAndNeverPastTheField)
{
    // From the tour's stroke round 3 the cut count sets the rows, so 48 golfers with a cut of 26
    // give 26. Match play halves the field for each round after the first, so 16 in round 2 give
    // 8, while rounds 0 and -3 halve nothing. A cut of 90 is limited to the field of 48, a field
    // of 200 to 64 rows, and a field of -4 to none.
    struct {
        uint8_t tour, type;
        int field, round, cut, rows;
    } cases[] = {
        {0, GameTypeStrokePlay, 22, 1, 22, 22}, {1, GameTypeStrokePlay, 48, 2, 48, 48},
        {1, GameTypeStrokePlay, 48, 3, 26, 26}, {1, GameTypeMatchPlay, 16, 2, 16, 8},
        {1, GameTypeMatchPlay, 16, 0, 16, 16},  {1, GameTypeMatchPlay, 16, -3, 16, 16},
        {1, GameTypeStrokePlay, 48, 4, 90, 48}, {0, GameTypeStrokePlay, 200, 1, 0, 64},
        {0, GameTypeStrokePlay, -4, 1, 0, 0},
    };
    for (auto c : cases) {
        TourMode = c.tour;
        GameType = c.type;
        CompetitionState.FieldSize = static_cast<int16_t>(c.field);
        CompetitionState.CompetitionRound = static_cast<int16_t>(c.round);
        CompetitionState.CutCount = static_cast<int16_t>(c.cut);
        EXPECT_EQ(LeaderboardRows(), c.rows) << c.field << " " << c.round;
        LeaderboardPanel board;
        board.Open();
        EXPECT_EQ(board.board.rows, c.rows);
        board.Close();
    }
}

class MatchBoardTest : public BoardsTest {
protected:
    // Match 0: golfers 30 (a) and 31 (b); a won the first `wonA` holes, b the next `wonB`.
    static void Match(int holes, int wonA, int wonB, int resultA = 0, int resultB = 0)
    {
        // A hole byte is 1 for a hole won and 0 otherwise, so a hole where both golfers have 0 was
        // won by neither. All 18 bytes are rewritten on each call, which clears the wins of the
        // case before.
        Entry(0, 30, holes);
        Entry(1, 31, holes);
        for (int h = 0; h < 18; ++h) {
            GolferRoster[30].holeScores[h] = h < wonA ? 1 : 0;
            GolferRoster[31].holeScores[h] = (h >= wonA && h < wonA + wonB) ? 1 : 0;
        }
        // A non-zero result makes its side the winner and, for a match won by its margin, is the
        // hole that decided it. Two zeros leave the match open.
        CompetitionState.MatchResults[0][0] = static_cast<int16_t>(resultA);
        CompetitionState.MatchResults[0][1] = static_cast<int16_t>(resultB);
    }
};

TEST_F(MatchBoardTest, TheLeadersWordingAndTheHolesPlayed)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 2;
    CompetitionState.CompetitionRound = 1;
    // The margin is the difference in holes won, and the holes left are 18 less the result: 4 - 1
    // and 18 - 16 give "3 & 2". In the last case the result 13 counts, not the 20 holes in the
    // field, so 18 - 13 gives "5 & 5". The wording stands on the leader's row, or on the first row
    // when level. The hole count shows while a started match is undecided.
    struct Case {
        const char* what;
        int holes, wonA, wonB, resultA, resultB;
        Texts results, holesColumn;
    } cases[] = {
        {"2 up with 4 left", 14, 5, 3, 0, 0, {"2 Up", ""}, {"14", ""}},
        {"3 and 2 after 16", 16, 1, 4, 0, 16, {"", "Won 3 & 2"}, {"", ""}},
        {"1 up on the 18th", 18, 6, 5, 18, 0, {"Won 1 Up", ""}, {"", ""}},
        {"level after 18, b in sudden death", 18, 4, 4, 0, 2, {"", "Won 18 Sudden Death"}, {"", ""}},
        {"level after 18, open", 18, 4, 4, 0, 0, {"Level", ""}, {"18", ""}},
        {"level after 10", 10, 3, 3, 0, 0, {"Level", ""}, {"10", ""}},
        {"not started", 0xFF, 0, 0, 0, 0, {"", ""}, {"", ""}},
        {"a decided match counted on to 20", 20, 5, 0, 13, 0, {"Won 5 & 5", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        Match(c.holes, c.wonA, c.wonB, c.resultA, c.resultB);
        MatchBoardPanel board;
        board.Open();
        ASSERT_EQ(board.board.rows, 2) << "one match, its blank row the end item";
        EXPECT_EQ(Column(board.board, 0), (Texts{"G30", "G31"})) << c.what;
        EXPECT_EQ(Column(board.board, 1), c.results) << c.what;
        EXPECT_EQ(Column(board.board, 2), c.holesColumn) << c.what;
        board.Close();
    }
    // Golfer -1 on side a: no wording, no hole byte read.
    Match(18, 9, 0, 10, 0);
    // The wins and the result set above would otherwise read as 9 up with 18 - 10 = 8 to play. An
    // index of -1 would reach in front of the roster, so the golfer has to be checked before any
    // hole byte is read.
    CompetitionState.Field[0].golfer = -1;
    MatchBoardPanel board;
    board.Open();
    EXPECT_EQ(Column(board.board, 0), (Texts{"", "G31"}));
    EXPECT_EQ(Column(board.board, 1), (Texts{"", ""}));
    board.Close();
}

TEST_F(MatchBoardTest, RoundThreeOfSixteenShowsTwoMatchesAndTheHumanStandsOut)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    // Sixteen golfers make 8 matches in round 1, 4 in round 2 and 2 in round 3. Two golfers to a
    // match and a blank row between matches make 3 * 2 - 1 = 5 rows.
    CompetitionState.FieldSize = 16;
    CompetitionState.CompetitionRound = 3;
    for (int i = 0; i < 16; ++i)
        Entry(i, 40 + i, 0xFF);
    PlayerCount = 2;
    CurrentPlayer = 1;
    // Golfer 43 is field entry 3, in the second match. Both rows of that match, 3 and 4, are
    // highlighted, so the opponent stands out too.
    Players[1].golfer = 43;
    EXPECT_EQ(MatchBoardMatches(), 2);
    MatchBoardPanel board;
    board.Open();
    EXPECT_EQ(board.board.rows, 5);
    EXPECT_EQ(Column(board.board, 0), (Texts{"G40", "G41", "", "G42", "G43"}));
    EXPECT_FALSE(Highlighted(board.board, 0));
    EXPECT_TRUE(Highlighted(board.board, 3));
    EXPECT_TRUE(Highlighted(board.board, 4));
    board.Close();
    // A player past PlayerCount is never looked at.
    PlayerCount = 1;
    board.Open();
    EXPECT_FALSE(Highlighted(board.board, 3));
    board.Close();
    // Round 4 keeps two matches although another halving would leave one. Round 0 counts as the
    // first round, an empty field still gives one match, and a field of 200 is held to 32 matches.
    struct {
        int field, round, matches;
    } counts[] = {{16, 1, 8}, {16, 2, 4}, {16, 4, 2}, {16, 0, 8}, {0, 1, 1}, {200, 1, 32}};
    for (auto c : counts) {
        CompetitionState.FieldSize = static_cast<int16_t>(c.field);
        CompetitionState.CompetitionRound = static_cast<int16_t>(c.round);
        EXPECT_EQ(MatchBoardMatches(), c.matches) << c.field << " " << c.round;
    }
}

TEST_F(MatchBoardTest, ALongWordingIsCutAtItsMatchsText)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 4;
    CompetitionState.CompetitionRound = 1;
    const std::string longWord(200, 'U');
    InGameTexts[20][10] = longWord.c_str();
    Match(10, 4, 1);
    Entry(2, 50, 10);
    Entry(3, 51, 10);
    // One hole won puts golfer 50 one up in match 1. That match starts at row 3, because row 2 is
    // the blank between the matches.
    GolferRoster[50].holeScores[0] = 1;
    MatchBoardPanel board;
    board.Open();
    const std::string first = ItemText(board.board, 1, 0);
    EXPECT_EQ(first.size(), static_cast<size_t>(MATCH_TEXT_SIZE - 1));
    EXPECT_EQ(first.substr(0, 4), "3 UU");
    EXPECT_EQ(ItemText(board.board, 1, 3).substr(0, 4), "1 UU") << "the next match's text is its own";
    board.Close();
}

class ScoreCardTest : public BoardsTest {};

TEST_F(ScoreCardTest, ElevenClubsElevenRowsCountersRefreshedOnActivate)
{
    PlayerCount = 1;
    CurrentPlayer = 0;
    Players[0].golfer = 84;
    // Eleven clubs stand before the CLUB_NONE in slot 11; the 3 and 5 behind it must add no rows.
    const uint8_t bag[14] = {0, 2, 4, 7, 9, 11, 13, 14, 15, 16, 18, CLUB_NONE, 3, 5};
    for (int s = 0; s < 14; ++s)
        GolferRoster[84].bag[s] = bag[s];
    TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 1);
    TargetStats** holder = TargetStatsHolder;
    ASSERT_NE(*holder, nullptr);
    TargetStats& stats = (*holder)[0];
    // Counters lie in threes, one group to a bag slot, so slot 1 starts at index 3. Column 1 shows
    // their sum, 2 + 3 + 4 = 9, and columns 2 to 4 show missed, outer and inner.
    stats.counters[3 * 1 + TARGET_COUNTER_ZONE1] = 2;  // bag slot 1: inner, outer, missed
    stats.counters[3 * 1 + TARGET_COUNTER_ZONE2] = 3;
    stats.counters[3 * 1 + TARGET_COUNTER_MISS] = 4;
    ScoreCardPanel card;
    card.Open();
    EXPECT_EQ(card.board.rows, 11);
    EXPECT_EQ(ItemText(card.board, 0, 0), InGameText(1, 0));
    EXPECT_EQ(ItemText(card.board, 1, 1), "0") << "zeros until it is made current";
    card.Activate();
    EXPECT_EQ(ItemText(card.board, 1, 1), "9");
    EXPECT_EQ(ItemText(card.board, 2, 1), "4");
    EXPECT_EQ(ItemText(card.board, 3, 1), "3");
    EXPECT_EQ(ItemText(card.board, 4, 1), "2");
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(ItemText(card.board, c, 0), "0") << "a club never used";
    // One more miss turns the total into 10 after another Activate, without reopening the card.
    stats.counters[3 * 1 + TARGET_COUNTER_MISS] = 5;
    card.Activate();
    EXPECT_EQ(ItemText(card.board, 1, 1), "10");
    // The number columns are right-aligned, the clubs left.
    EXPECT_EQ((card.board.lists[1]->flags >> MENU_LIST_ITEM_ALIGN_SHIFT) & 3, 1);
    EXPECT_EQ((card.board.lists[0]->flags >> MENU_LIST_ITEM_ALIGN_SHIFT) & 3, 0);
    EXPECT_EQ(MenuListFontFor(card.board.lists[0], &card.board.items[0][0], false), GameFonts[3]);
    card.Close();
    ResetTargetStats();
}

}  // namespace
