// The draw, the missed cut and the event result: tee times and bracket labels, the
// championship's handicaps, the rows each shows and their places, scores and prizes.
#include "ingame_ui/boards/event_panels.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class EventPanelsTest : public BoardsTest {};

TEST_F(EventPanelsTest, TeeTimesRunFromEightEveryQuarterHour)
{
    // Pair p starts 15 * p minutes after eight: pair 31 is 465 minutes, or 7:45, later. Hours run
    // on past twelve and carry no leading zero, while minutes keep two digits.
    struct {
        int pair;
        const char* time;
    } cases[] = {{0, "8:00"}, {3, "8:45"}, {4, "9:00"}, {7, "9:45"}, {31, "15:45"}};
    for (auto c : cases) {
        char text[PAIR_LABEL_SIZE];
        FormatTeeTime(text, sizeof text, c.pair);
        EXPECT_STREQ(text, c.time) << c.pair;
    }
}

TEST_F(EventPanelsTest, AChampionshipDrawOf32ShowsSixteenPairsWithMinusHandicaps)
{
    ChampionshipMode = 1;
    CompetitionState.FieldSize = 32;
    for (int i = 0; i < 32; ++i) {
        // Handicaps repeat 0 to 4 by entry, so entry 4 has 4 and is shown as "-4".
        Entry(i, 50 + i, 0xFF);
        GolferRoster[50 + i].handicap = static_cast<int8_t>(i % 5);
    }
    // Replaces entry 5, the second golfer of pair 2, with golfer 84, whose handicap of 12 is set
    // here.
    Entry(5, 84, 0xFF);
    GolferRoster[84].handicap = 12;
    PairingsPanel draw;
    draw.Open();
    // Two golfers to a pair and a blank row between pairs; the blank after the last pair is left
    // out, which makes 47 rows.
    ASSERT_EQ(draw.board.rows, (3 * 16) - 1);
    EXPECT_EQ(ItemText(draw.board, 0, 0), "8:00");
    // Row 45 is the first row of pair 15, and 15 quarter hours after 8:00 is 11:45. The time
    // stands on a pair's first row only, so row 1 is blank.
    EXPECT_EQ(ItemText(draw.board, 0, 45), "11:45");
    EXPECT_EQ(ItemText(draw.board, 0, 1), "");
    EXPECT_EQ(ItemText(draw.board, 1, 6), "G54");  // pair 2: entries 4 and 5
    EXPECT_EQ(ItemText(draw.board, 1, 7), "G84");
    EXPECT_EQ(ItemText(draw.board, 2, 6), "-4");
    EXPECT_EQ(ItemText(draw.board, 2, 7), "-12");
    EXPECT_EQ(ItemText(draw.board, 2, 8), "");
    EXPECT_TRUE(Highlighted(draw.board, 7)) << "the human's row";
    // Only the golfer's own row stands out, not the partner's, unlike the match board, which
    // highlights both rows of a match.
    EXPECT_FALSE(Highlighted(draw.board, 6));
    EXPECT_EQ(ItemText(draw.board, 0, 47), "<end>");
    draw.Close();
}

TEST_F(EventPanelsTest, TourLabelsByRoundAndTheStrokeRoundsAfterTheCut)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 16;
    for (int i = 0; i < 16; ++i)
        Entry(i, i, 0xFF);
    // The number of labels also checks the number of pairs: 8, 4 and 2 as the field halves, then 2
    // again in round 4 for third place and the final. Round 1 uses tee times, the later rounds
    // bracket names.
    struct {
        int round;
        Texts labels;
    } cases[] = {
        {1, {"8:00", "8:15", "8:30", "8:45", "9:00", "9:15", "9:30", "9:45"}},
        {2, {"QF 1", "QF 2", "QF 3", "QF 4"}},
        {3, {"SF 1", "SF 2"}},
        {4, {"3rd Place", "Final"}},
    };
    for (const auto& c : cases) {
        CompetitionState.CompetitionRound = static_cast<int16_t>(c.round);
        PairingsPanel draw;
        draw.Open();
        Texts labels;
        // Each pair takes three rows, its two golfers and a blank, so its label is at row 3 * k.
        for (int k = 0; (3 * k) < draw.board.rows; ++k)
            labels.push_back(ItemText(draw.board, 0, 3 * k));
        EXPECT_EQ(labels, c.labels) << "round " << c.round;
        EXPECT_EQ(ItemText(draw.board, 2, 0), "") << "no scores in the tour";
        draw.Close();
    }
    // A bracket label longer than any tee time keeps to its slot.
    const std::string longLabel(100, 'Q');
    // The text is longer than the slot, so it must come out cut to PAIR_LABEL_SIZE - 1 characters
    // and the terminator.
    InGameTexts[28][8] = longLabel.c_str();
    CompetitionState.CompetitionRound = 2;
    PairingsPanel draw;
    draw.Open();
    EXPECT_EQ(ItemText(draw.board, 0, 0).size(), static_cast<size_t>(PAIR_LABEL_SIZE - 1));
    draw.Close();

    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 48;
    // The cut counts from round 3 on: 26 golfers make 13 pairs there, while round 2 still draws
    // all 48 as 24 pairs. A cut of 120 is limited to the field, which gives 24 again.
    CompetitionState.CutCount = 26;
    CompetitionState.CompetitionRound = 3;
    EXPECT_EQ(PairingsPairs(), 13);
    CompetitionState.CompetitionRound = 2;
    EXPECT_EQ(PairingsPairs(), 24);
    CompetitionState.CutCount = 120;
    CompetitionState.CompetitionRound = 4;
    EXPECT_EQ(PairingsPairs(), 24) << "never past the field";
}

TEST_F(EventPanelsTest, TheMissedCutListsTheEntriesFromTheFirstThatMissed)
{
    CompetitionState.FieldSize = 48;
    for (int i = 0; i < 48; ++i)
        Entry(i, i, i < 32 ? 0xFF : 0xFE, i - 40);
    // Entry 40 is row 40 - 32 = 8 of the list. Its score of 0 fits the run of i - 40, so the rows
    // around it read -1, Even and +1.
    Entry(40, 84, 0xFE, 0);
    MissedCutPanel cut;
    cut.Open();
    // The first entry with holes 0xFE is 32, so 48 - 32 = 16 rows follow and their places start at
    // 33.
    ASSERT_EQ(cut.board.rows, 16);
    EXPECT_EQ(ItemText(cut.board, 0, 0), "33");
    EXPECT_EQ(ItemText(cut.board, 0, 15), "48");
    EXPECT_EQ(ItemText(cut.board, 1, 0), "G32");
    EXPECT_EQ(ItemText(cut.board, 2, 0), "-8");
    EXPECT_EQ(ItemText(cut.board, 2, 8), "Even");
    EXPECT_EQ(ItemText(cut.board, 2, 9), "+1");
    EXPECT_TRUE(Highlighted(cut.board, 8));
    for (int r = 0; r < 16; ++r)
        EXPECT_FALSE(Marked(cut.board, r));
    cut.Close();
    // Nobody missed: no rows.
    for (int i = 0; i < 48; ++i)
        CompetitionState.Field[i].holes = 0xFF;
    // With no 0xFE left in the field there is no first entry to start from, and the list has to
    // come out empty.
    cut.Open();
    EXPECT_EQ(cut.board.rows, 0);
    cut.Close();
}

TEST_F(EventPanelsTest, TheEventResultPlacesScoresAndPrizes)
{
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    CompetitionState.FieldSize = 5;
    // Four golfers made the cut, so the fifth row keeps its place but shows neither score nor
    // prize, although the prize table holds 100 for it.
    CompetitionState.CutCount = 4;
    const uint32_t prizes[5] = {1000, 600, 400, 200, 100};
    for (int i = 0; i < 5; ++i)
        CompetitionState.PrizeTable[i] = prizes[i];
    Place(0, 10, -7, 18);
    Place(1, 11, -5, 18);
    Place(2, 12, -5, 18);
    Place(3, 13, 0, 18);
    Place(4, 14, 6, -2);
    EventResultPanel result;
    result.Open();
    EXPECT_EQ(Column(result.board, 0), (Texts{"1", "2", "", "4", "5"}));
    EXPECT_EQ(Column(result.board, 2), (Texts{"-7", "-5", "-5", "Even", ""}));
    // The two golfers tied for second share the prizes of places 2 and 3: (600 + 400) / 2 = 500
    // each.
    EXPECT_EQ(Column(result.board, 3), (Texts{"$1000", "$500", "$500", "$200", ""}));
    result.Close();
    // Match play numbers every row and shows no score.
    GameType = GameTypeMatchPlay;
    for (int i = 0; i < 5; ++i)
        CompetitionState.Leaderboard[i].score = 0;
    result.Open();
    EXPECT_EQ(Column(result.board, 0), (Texts{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(result.board, 2), (Texts{"", "", "", "", ""}));
    EXPECT_EQ(Column(result.board, 3), (Texts{"$1000", "$600", "$400", "$200", "$100"}));
    result.Close();
}

TEST_F(EventPanelsTest, SixteenPaidPlacesAllShowWithoutScrolling)
{
    TourMode = 1;
    GameType = GameTypeMatchPlay;
    CompetitionState.FieldSize = 16;
    for (int i = 0; i < 16; ++i) {
        // Prizes run from 1000 down to 850, so all sixteen places are paid.
        CompetitionState.PrizeTable[i] = 1000 - (i * 10);
        Place(i, 10 + i, 0, 18);
    }
    EventResultPanel result;
    result.Open();
    // Open has to have made the list before its flags are read.
    ASSERT_NE(result.board.lists[0], nullptr);
    EXPECT_EQ(result.board.lists[0]->flags & MENU_LIST_SCROLLING, 0) << "the whole list fits its box";
    result.Close();
}

}  // namespace
