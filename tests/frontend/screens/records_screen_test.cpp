// The records screen: the ranked rows, their handicap column, the value lines of the
// chosen golfer (signed scores, unsigned money), the professional badge and a row click.
#include "frontend/controls/buttons.h"
#include "frontend/controls/list_box.h"
#include "frontend/screens/records_screen.h"
#include "frontend/shell/backdrop.h"
#include "frontend/shell/screen_parts.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "platform/display/sprite_sets.h"
#include "session/competition/competition_state.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <cstring>
#include <string>

namespace {

// Checks the ranking list and the record values, using a built screen where rows, clicks or
// drawing matter and the plain formatting functions elsewhere. Screen tests set the global player
// count and roster values before entering, because entering ranks the golfers again and the rows
// follow that ranking. Entries of CompetitionState.RankingList are roster indexes, with the human
// golfers starting at 84, so the tests look a row's golfer up through that list.
class RecordsTest : public SetupScreensTest {
protected:
    RecordsScreen* Screen() { return static_cast<RecordsScreen*>(shell.recordsScreen); }
    void Enter()
    {
        Build(false);
        EnterScreen(shell.recordsScreen);
        Frame();
    }
    std::string Row(int i) { return Screen()->rankList->rows[i].text; }
};

TEST_F(RecordsTest, TheListHoldsTheBuiltInGolfersAndTheHumansInRankingOrder)
{
    for (int humans = 1; humans <= 4; humans++) {
        HumanPlayerCount = static_cast<int16_t>(humans);
        // The newest human leads: no handicap and the most money.
        GolferRoster[84 + humans - 1].handicap = 0;
        // Adding the count makes each newer golfer richer than the earlier ones, even if their
        // amounts remain from the last pass: with two humans, golfer 85 has 2000000002 against
        // 2000000001 for golfer 84.
        GolferRoster[84 + humans - 1].seasonMoney = 2000000000u + static_cast<uint32_t>(humans);
        Enter();
        ListBox* list = Screen()->rankList;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count, 84 + humans);
        EXPECT_EQ(CompetitionState.RankingList[0], 84 + humans - 1) << "ranked again on entering";
        for (int i = 0; i < list->count; i++) {
            const int golfer = CompetitionState.RankingList[i];
            SetFont(FrontEndFonts[FONT9]);
            // A long name is shortened in its row, so the expected name is fitted the same way.
            // The comparison stops at its length because the handicap follows in the same string.
            const std::string name = AbbreviateName(GolferRoster[golfer].name, 100);
            EXPECT_EQ(Row(i).compare(0, name.size(), name), 0) << humans << " humans, row " << i << ": " << Row(i);
        }
        EXPECT_STREQ(Screen()->nameButton->text, GolferRoster[CompetitionState.RankingList[0]].name);
        current->Leave();
        current = nullptr;
    }
}

TEST_F(RecordsTest, RowsShowTheHandicapInTheRightColumn)
{
    // Zero has no minus sign and takes one more space. Both 12 and 1 take three, so the padding
    // does not depend on the number of digits.
    struct {
        int handicap;
        const char* tail;
    } cases[] = {{0, "    \xFEr0"}, {12, "   \xFEr-12"}, {1, "   \xFEr-1"}};
    for (auto c : cases) {
        GolferProfile g{};
        std::strcpy(g.name, "AL");
        g.handicap = static_cast<int8_t>(c.handicap);
        char row[64];
        FormatRankRow(g, row, sizeof row);
        EXPECT_EQ(std::string(row), std::string("AL") + c.tail) << c.handicap;
    }
}

TEST(RecordValues, TwelveLinesWithSignedScoresAndUnsignedMoney)
{
    GolferProfile g{};
    g.championshipSeasons = 1;
    g.championshipEvents = 2;
    g.championshipWins = 3;
    g.seasons = 4;
    g.tourEvents = 5;
    g.tourWins = 6;
    // Both amounts are above 2147483647, so a signed format would print them as negative:
    // 4294967295 would become -1.
    g.seasonMoney = 3000000000u;
    g.careerMoney = 4294967295u;
    // The field is unsigned and holds 65534 here, so the formatter has to read it as a signed
    // 16-bit value to print -2.
    g.averageScore = static_cast<uint16_t>(-2);
    g.bestRound = static_cast<uint16_t>(-5);
    g.longestDrive = 301;
    g.holesInOne = 7;
    char v[RECORD_VALUE_LINES][RECORD_VALUE_SIZE];
    FormatRecordValues(g, v);
    const char* expected[RECORD_VALUE_LINES] = {"1",  "2",  "3", "4", "5", "6", "$3000000000", "$4294967295",
                                                "-2", "-5", "301", "7"};
    for (int k = 0; k < RECORD_VALUE_LINES; k++)
        EXPECT_STREQ(v[k], expected[k]) << "line " << k;

    g.averageScore = 3;
    g.bestRound = 0;
    FormatRecordValues(g, v);
    EXPECT_STREQ(v[8], "3");
    EXPECT_STREQ(v[9], "0");
}

TEST_F(RecordsTest, TheBadgeIsForProfessionalsOnly)
{
    Enter();
    const int golfer = Screen()->ChosenGolfer();
    ASSERT_GE(golfer, 0);
    // The screen's own set is released before its pointer is replaced, or nothing would free it.
    FreeScreenSprites(Screen()->statsSprites);
    Screen()->statsSprites = solid;  // frame 22 a solid colour
    for (uint8_t category : {CATEGORY_PROFESSIONAL, CATEGORY_AMATEUR}) {
        GolferRoster[golfer].category = category;
        // The backdrop is painted again so that the professional's badge from the first pass
        // cannot be found in the amateur's.
        DrawBackdrop();
        Screen()->Draw();
        EXPECT_EQ(Pixel(502 + 5, 154 + 5) == Shown565(SolidFrameColour(22)), category == CATEGORY_PROFESSIONAL)
            << int(category);
    }
    Screen()->statsSprites = nullptr;  // the fixture frees its own set
}

TEST_F(RecordsTest, ARowClickChoosesItsGolferAndStaysPressed)
{
    HumanPlayerCount = 1;
    Enter();
    ListBox* list = Screen()->rankList;
    ClickAt(92 + 45 + 4, 90 + 30 + (16 * 4) + 6);  // row 5
    EXPECT_EQ(Screen()->chosenRow, 4);
    EXPECT_EQ(Screen()->ChosenGolfer(), CompetitionState.RankingList[4]);
    EXPECT_STREQ(Screen()->nameButton->text, GolferRoster[CompetitionState.RankingList[4]].name);
    // With the pointer away from the list, the pressed look must come from the choice and not from
    // hovering.
    MoveTo(600, 20);
    Frame();
    EXPECT_EQ(list->rows[4].state, CONTROL_PRESSED) << "the chosen row keeps its pressed look";
    EXPECT_EQ(list->rows[4].currentFont, list->rows[4].pressedFont);
    EXPECT_NE(list->rows[0].state, CONTROL_PRESSED);
}

TEST_F(RecordsTest, ARankingWithFewerGolfersLeavesRowsEmpty)
{
    // A loaded roster may rank an index outside the roster: that row names nobody.
    HumanPlayerCount = 1;
    Build(false);
    // Enter is spelled out without its frame: the bad index must be written after entering, which
    // ranks again, and before the first draw.
    shell.recordsScreen->Enter();
    current = shell.recordsScreen;
    shell.currentScreen = current;
    CompetitionState.RankingList[0] = 200;
    EXPECT_EQ(Screen()->ChosenGolfer(), -1);
    Frame();  // draws nothing for it
}

}  // namespace
