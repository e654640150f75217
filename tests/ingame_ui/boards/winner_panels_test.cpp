// The winner panels without a hole loaded (so without the trophy scene): who wins, the
// commentary naming winner and event in the table's order, the four crowds around the
// pin, the trophy phrase queued again only when the speech is idle, and the clicks that
// keep or end the panel.
#include "host/window/virtual_keys.h"
#include "ingame_ui/boards/winner_panels.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/widgets.h"
#include "session/golfer_roster.h"
#include "tests/fixtures/commentary_recorder.h"
#include "media/sound/sound_manager.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "simulation/course/terrain_query.h"
#include "simulation/shot/flight_watch.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Golfer 17 leads the board while player 0 is golfer 84, so a test can tell the leader from the
// fallback.
class WinnerPanelsTest : public BoardsTest {
protected:
    void SetUp() override
    {
        BoardsTest::SetUp();
        PlayerCount = 2;
        Players[0].golfer = 84;
        Players[0].score = 3;
        Place(0, 17, -9, 18);
        // The positions of the four cheers are worked out from this point.
        PinPosition = {1000, 50, 2000};
    }
    void TearDown() override
    {
        // The pin is a global, so it is cleared for the tests that follow.
        PinPosition = {};
        BoardsTest::TearDown();
    }
};

TEST_F(WinnerPanelsTest, TheSpeechNamesWinnerAndEventInTheTablesOrder)
{
    // Each string is the whole recording, one entry per call with a space after it, and N marks
    // where the winner's name belongs. Some events are said before the name and some after it. The
    // row with both modes set expects the championship's words, and the last row, with neither
    // set, has no name at all.
    struct {
        uint8_t tour, championship;
        int event, stage;
        const char* calls;
    } cases[] = {
        {1, 0, -1, 0, "C0 K33 P5 K19 N "}, {1, 0, 0, 0, "C0 K18 N K33 P3 "},
        {1, 0, 1, 0, "C0 K33 P7 K19 N "},  {1, 0, 2, 0, "C0 K18 N K33 P6 "},
        {1, 0, 3, 0, "C0 K18 N K33 P15 "}, {0, 1, 0, 0, "C0 K18 N K33 P9 "},
        {0, 1, 0, 1, "C0 K33 P12 K19 N "}, {1, 1, 3, 1, "C0 K33 P12 K19 N "},
        {0, 0, 0, 0, "C0 K33 P0 "},
    };
    // The winner's name is said as the phrase of his roster entry.
    GolferRoster[17].namePhrase = 40;
    for (auto c : cases) {
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        CompetitionState.TourEvent = static_cast<int8_t>(c.event);
        CompetitionState.ChampionshipStage = static_cast<uint8_t>(c.stage);
        // The comparison takes the whole recording, so each case starts a new one.
        ListenToCommentaryForTest();
        ProWinnerPanel panel;
        // The panel is not opened here. Its winner is filled in by hand, so that only WinnerSpeech
        // adds to the recording.
        panel.winner = EventWinner();
        WinnerSpeech(&panel);
        std::string expected = c.calls;
        // Turns "C0 K33 P5 K19 N " into "C0 K33 P5 K19 P40 ". The replacement contains no "N ", so
        // the search comes to an end.
        for (size_t at = expected.find("N "); at != std::string::npos; at = expected.find("N "))
            expected.replace(at, 2, "P40 ");
        // The casts make the two bytes print as numbers instead of characters.
        EXPECT_EQ(CommentaryForTest.calls, expected) << int(c.tour) << int(c.championship) << c.event << c.stage;
    }
}

TEST_F(WinnerPanelsTest, OpenCheersFromFourSidesAndLeavesThePlayersAlone)
{
    TourMode = 1;
    CompetitionState.TourEvent = 0;
    // A copy from before Open, to show that crowning golfer 17 does not overwrite player 0's
    // golfer or score.
    const PlayerRecord before = Players[0];
    ProWinnerPanel panel;
    panel.Open();
    EXPECT_EQ(panel.winner, 17);
    EXPECT_FALSE(panel.scene) << "no hole loaded, no scene";
    // The loop below reads four entries, so the test stops here if there are fewer.
    ASSERT_EQ(Effect3DCallsForTest.size(), 4u);
    // Sample, x and z. From the pin at 1000, 2000 the offsets are 1760 both ways, -1760 in x,
    // none, and -1760 in z.
    const int expected[4][3] = {{25, 2760, 3760}, {26, -760, 2000}, {27, 1000, 2000}, {28, 1000, 240}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Effect3DCallsForTest[i].sample, expected[i][0]);
        EXPECT_EQ(Effect3DCallsForTest[i].volume, 191);
        EXPECT_EQ(Effect3DCallsForTest[i].x, expected[i][1]);
        EXPECT_EQ(Effect3DCallsForTest[i].z, expected[i][2]);
    }
    EXPECT_EQ(ShotHoled, 1);
    EXPECT_EQ(BallVisible, 0);
    EXPECT_EQ(Players[0].golfer, before.golfer);
    EXPECT_EQ(Players[0].score, before.score);
    // The strip at the top, the winner's box at the bottom, the button on the screen's
    // bottom edge.
    EXPECT_EQ(panel.y, UiLayout[MarginY] / 2);
    EXPECT_EQ(panel.x, (640 - panel.w) / 2);
    EXPECT_GT(panel.lowerBoxY, 240);
    ASSERT_NE(panel.widgets, nullptr);
    panel.Close();
    // Open changed these two globals, so they are put back by hand.
    ShotHoled = 0;
    BallVisible = 1;
}

// Golfer -1 in first place stands for an empty leaderboard, and EventWinner then answers with
// Players[0].golfer.
TEST_F(WinnerPanelsTest, ALeaderboardWithoutAGolferCrownsPlayerZerosGolfer)
{
    Place(0, -1, 0, 18);
    EXPECT_EQ(EventWinner(), 84);
}

TEST_F(WinnerPanelsTest, TheTrophyPhraseFollowsOnlyWhenTheSpeechIsIdle)
{
    ChampionshipMode = 1;
    AmateurWinnerPanel panel;
    panel.Open();
    // Drops what Open itself said, so that only the calls made by Update are compared.
    CommentaryForTest.calls.clear();
    // Each Update asks once whether the speech is busy. The first two find it so and stay silent,
    // and the third queues the phrase.
    CommentaryForTest.busyPolls = 2;
    EXPECT_EQ(panel.Update(Frame()), 1);
    EXPECT_EQ(panel.Update(Frame()), 1);
    EXPECT_EQ(CommentaryForTest.calls, "");
    EXPECT_EQ(panel.Update(Frame()), 1);
    EXPECT_EQ(CommentaryForTest.calls, "C-3 K0 P0 ");
    EXPECT_EQ(panel.Update(Frame()), 1);
    // The recorder does not turn busy by itself, so the fourth Update finds it idle and queues the
    // phrase a second time.
    EXPECT_EQ(CommentaryForTest.calls, "C-3 K0 P0 C-3 K0 P0 ");
    panel.Close();
}

// Update answers 1 while the panel should stay and 0 when it should end. It does not close the
// panel itself, so one open panel serves all three clicks.
TEST_F(WinnerPanelsTest, AClickInsideTheStripKeepsItOutsideOrOnTheButtonEndsIt)
{
    TourMode = 1;
    ProWinnerPanel panel;
    panel.Open();
    const Widget* button = panel.widgets->widgets[0];
    // The strip and the button are hit at their centres, taken from the opened panel, so the test
    // follows the layout. The point 20, 240 is on neither.
    struct {
        int x, y, result;
    } clicks[] = {
        {panel.x + (panel.w / 2), panel.y + (panel.h / 2), 1},
        {20, 240, 0},
        {button->x + (button->w / 2), button->y + (button->h / 2), 0},
    };
    for (auto c : clicks) {
        Click(c.x, c.y);
        EXPECT_EQ(panel.Update(Frame()), c.result) << c.x << "," << c.y;
        // The release and one more frame use up this click, so that the next one counts as a new
        // press.
        Release(HOST_KEY_MOUSE_LEFT);
        Frame();
    }
    panel.Close();
}

}  // namespace
