// The tour's panels: the event's lines (the invitational's purse and no course), the
// professionals' rankings, the promoted amateurs, and the season's exchanged golfers.
#include "ingame_ui/boards/tour_panels.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "session/competition/competition_state.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "simulation/course/course_list.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Golfers in these tests are named after their roster number, so an expected "G7" means the entry
// GolferRoster[7].
class TourPanelsTest : public BoardsTest {
protected:
    void SetUp() override
    {
        BoardsTest::SetUp();
        // calloc hands CourseListInit a list whose bytes are all zero. The pointer goes straight
        // into the global Courses, where the panels look for the course.
        Courses = static_cast<CourseList*>(std::calloc(1, sizeof(CourseList)));
        CourseListInit(Courses);
        Course* course = CreateCourse("c\\", "Heath", "", COURSE_KIND_NORMAL, 1, 18);
        // Nine holes of par 4 and nine of par 3 give 36 + 27 = 63, the total that the event test
        // expects.
        for (int h = 0; h < 18; ++h)
            course->holes[h].par = h < 9 ? 4 : 3;
        CourseListAdd(Courses, course);
        // Selects the course just added. The event panel has to find its name, "Heath", through
        // this number.
        CourseNumber = 1;
        // The field line ends with this text, so the test fixes the word itself and can compare
        // whole strings.
        InGameTexts[25][0] = "Players";
    }
    void TearDown() override
    {
        // The course globals go first, while the base fixture is still up, so the next test does
        // not start with this list.
        ResetCourseGlobals();
        BoardsTest::TearDown();
    }
};

// One panel object is opened three times, for a tour event, the invitational and a championship
// stage. Each Open has to build the texts and the height anew from the globals.
TEST_F(TourPanelsTest, TheEventsLinesTheInvitationalsPurseAndNoCourse)
{
    TourMode = 1;
    // Event 3 takes its name from text 4 of group 6, one further on, because text 0 of that group
    // belongs to the invitational.
    CompetitionState.TourEvent = 3;
    CompetitionState.FieldSize = 32;
    char line[128];
    TourEventFieldLine(line, sizeof line);
    EXPECT_STREQ(line, "$1,000,000       32 Players");
    TourEventPanel event;
    event.Open();
    EXPECT_STREQ(event.tourCaption, InGameText(26, 1));
    EXPECT_STREQ(event.eventName, InGameText(6, 4));
    EXPECT_STREQ(event.courseName, "Heath");
    // Opening the panel leaves the par of the two nines in these globals: 36 + 27.
    EXPECT_EQ(FrontNinePar + BackNinePar, 63);
    // The full height, with the course shown, is kept as the measure for the two later openings.
    const int eventHeight = event.h;
    event.Close();

    CompetitionState.TourEvent = INVITATIONAL_EVENT;
    CompetitionState.FieldSize = 16;
    TourEventFieldLine(line, sizeof line);
    EXPECT_STREQ(line, "$4000       16 Players");
    event.Open();
    EXPECT_STREQ(event.eventName, InGameText(6, 0));
    // Without the course the box is exactly three text margins shorter than the one measured
    // above.
    EXPECT_EQ(event.h, eventHeight - (3 * UiLayout[TextMarginY]));
    event.Close();

    // A championship has no purse, so its field line starts with the number of players. The
    // caption and the stage name come from other texts than the tour's, but the box has its full
    // height again.
    TourMode = 0;
    ChampionshipMode = 1;
    CompetitionState.ChampionshipStage = 1;
    CompetitionState.FieldSize = 32;
    TourEventFieldLine(line, sizeof line);
    EXPECT_STREQ(line, "32 Players");
    event.Open();
    EXPECT_STREQ(event.tourCaption, InGameText(26, 0));
    EXPECT_STREQ(event.eventName, InGameText(18, 1));
    EXPECT_EQ(event.h, eventHeight);
    event.Close();
}

// Five golfers are ranked and four professionals are counted. The rows stop after place 4, so
// golfer 2 is not listed although he is a professional at place 5.
TEST_F(TourPanelsTest, RankingsListProfessionalsOnlyInRankingOrder)
{
    BuiltInProCount = 4;
    CreatedProCount = 0;
    // Golfer 7 gets rank 1 and $5000, golfer 3 rank 2 and $4000, and so on down to golfer 2 with
    // rank 5 and $1000.
    const int order[5] = {7, 3, 9, 1, 2};
    for (int i = 0; i < 5; ++i) {
        CompetitionState.RankingList[i] = static_cast<int16_t>(order[i]);
        GolferRoster[order[i]].rank = static_cast<uint8_t>(i + 1);
        GolferRoster[order[i]].category = CATEGORY_PROFESSIONAL;
        GolferRoster[order[i]].seasonMoney = static_cast<uint32_t>(1000 * (5 - i));
    }
    GolferRoster[3].category = CATEGORY_AMATEUR;  // ranked among them, not listed
    RankingsPanel rankings;
    rankings.Open();
    // The places are not renumbered around the amateur: golfer 3 holds place 2, so the column goes
    // from 1 to 3.
    EXPECT_EQ(Column(rankings.board, 0), (Texts{"1", "3", "4"}));
    EXPECT_EQ(Column(rankings.board, 1), (Texts{"G7", "G9", "G1"}));
    EXPECT_EQ(Column(rankings.board, 2), (Texts{"$5000", "$3000", "$2000"}));
    rankings.Close();
}

// The panel and PromoteScratchAmateurs each decide who qualifies, and the test holds both to the
// same roster.
TEST_F(TourPanelsTest, TheTourUpdateListsExactlyWhomThePromotionPromotes)
{
    for (int g = 0; g < ROSTER_SIZE; ++g) {
        GolferRoster[g].category = CATEGORY_AMATEUR;
        GolferRoster[g].handicap = 3;
    }
    TourUpdatePanel update;
    update.Open();
    EXPECT_EQ(update.board.rows, 0) << "nobody at handicap 0";
    update.Close();
    // Created professionals before them do not hide the created amateurs behind them.
    CreatedProCount = 2;
    GolferRoster[84].category = CATEGORY_PROFESSIONAL;
    GolferRoster[85].category = CATEGORY_PROFESSIONAL;
    GolferRoster[86].handicap = 0;
    GolferRoster[87].handicap = 0;
    GolferRoster[40].handicap = 0;  // a built-in amateur stays one
    update.Open();
    // The search has to go past the professionals 84 and 85 to reach 86 and 87, and has to leave
    // out 40, who has handicap 0 too.
    EXPECT_EQ(Column(update.board, 0), (Texts{"G86", "G87"}));
    update.Close();
    // Promotion changes the categories, so the panel is read before it runs.
    PromoteScratchAmateurs();
    EXPECT_EQ(GolferRoster[86].category, CATEGORY_PROFESSIONAL);
    EXPECT_EQ(GolferRoster[87].category, CATEGORY_PROFESSIONAL);
    EXPECT_EQ(GolferRoster[40].category, CATEGORY_AMATEUR);
}

TEST_F(TourPanelsTest, TheTourCompletedListsTheSixPlacesBelowTheProfessionals)
{
    BuiltInProCount = 10;
    CreatedProCount = 0;
    // The six rows are places 10 to 15 after the exchange. With three played, golfers 9, 8 and 7
    // have dropped to places 10, 11 and 12, and 13 to 15 are untouched. With eight played the
    // exchange stops at six, so golfers 3 and 2 do not appear.
    struct {
        int played;  // the professionals ranked 9, 8, ... who played a round
        Texts listed;
    } cases[] = {{0, {"G10", "G11", "G12", "G13", "G14", "G15"}},
                 {3, {"G9", "G8", "G7", "G13", "G14", "G15"}},
                 {8, {"G9", "G8", "G7", "G6", "G5", "G4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        // The exchange reorders the ranking, so each case starts again from golfer i at place i.
        for (int i = 0; i < RANKED_GOLFERS; ++i) {
            CompetitionState.RankingList[i] = static_cast<int16_t>(i);
            GolferRoster[i].category = i < 10 ? CATEGORY_PROFESSIONAL : CATEGORY_AMATEUR;
            // With three played this gives a round to golfers 7, 8 and 9 only.
            GolferRoster[i].rounds = (i < 10 && i >= 10 - c.played) ? 1 : 0;
        }
        ExchangeSeasonGolfers();
        TourCompletedPanel completed;
        completed.Open();
        EXPECT_EQ(Column(completed.board, 0), c.listed) << "always six, whoever was exchanged";
        EXPECT_STREQ(completed.leaderName, "G0");
        completed.Close();
    }
    // Professionals up to place 85: the list ends after three.
    BuiltInProCount = 85;
    TourCompletedPanel completed;
    completed.Open();
    // Six places from 85 would run past the end of the ranking. The last pass of the loop left
    // golfers 85 to 87 at their own places, so they are the rows that remain.
    EXPECT_EQ(Column(completed.board, 0), (Texts{"G85", "G86", "G87"}));
    completed.Close();
    BuiltInProCount = 88;
    completed.Open();
    // With 88 professionals no ranked place is left below them, and the board has to stay empty.
    EXPECT_EQ(completed.board.rows, 0);
    completed.Close();
}

}  // namespace
