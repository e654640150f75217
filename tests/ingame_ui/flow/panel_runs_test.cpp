// The panel runs of the game flow: each logged and told to the observer before its panel
// shows, ended by the answer after so many frames or by the player, and the quit menu
// inside a board never answered.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/panel_runs.h"
#include "platform/display/main_window.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ingame_test;

std::vector<std::string> Told;
std::vector<int> PresentsWhenTold;

void Observe(const PanelRun& run)
{
    Told.push_back(std::string(run.name) + " " + std::to_string(run.arg));
    PresentsWhenTold.push_back(Presents);
}

class PanelRunsTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetCompetitionState();
        ResetPanelRunLog();
        Told.clear();
        PresentsWhenTold.clear();
        SetPanelRunObserver(Observe);
        TourMode = 1;
        GameType = GameTypeStrokePlay;
    }
    void TearDown() override
    {
        SetPanelRunObserver(nullptr);
        SetPanelRunAnswer(0);
        ResetPanelRunLog();
        ResetCompetitionState();
        TourMode = 0;
        if (TheAppWindow)
            TheAppWindow->requestFlags = 0;
        InGameUiTest::TearDown();
    }
};

TEST_F(PanelRunsTest, AnAnsweredRunEndsAfterItsFramesAndIsToldFirst)
{
    struct {
        int answer, presents;
    } cases[] = {{1, 1}, {3, 3}};
    for (auto c : cases) {
        SetPanelRunAnswer(c.answer);
        ClearRecords();
        Told.clear();
        PresentsWhenTold.clear();
        RunDayCompletedPanel();
        EXPECT_EQ(Presents, c.presents) << c.answer;
        ASSERT_EQ(Told.size(), 1u);
        EXPECT_EQ(Told[0], "DayCompletedPanel 0");
        EXPECT_EQ(PresentsWhenTold[0], 0) << "the observer hears of the run before it shows";
    }
    EXPECT_EQ(PanelRunCount(), 2);
    EXPECT_STREQ(PanelRunAt(1).name, "DayCompletedPanel");
}

TEST_F(PanelRunsTest, WithoutAnAnswerTheBoardWaitsForThePlayer)
{
    SetPanelRunAnswer(0);
    OnPresent = [](int present) {
        if (present == 4)
            Press(HOST_KEY_RETURN);
    };
    RunLeaderboard(1);
    EXPECT_EQ(Presents, 4);
    EXPECT_EQ(Told, (std::vector<std::string>{"LeaderboardPanel 1"}));
    Release(HOST_KEY_RETURN);
    Frame();
}

TEST_F(PanelRunsTest, AltF4OnABoardOpensTheQuitMenuAndNContinuesTheBoard)
{
    // Answered after one frame: the quit menu inside waits for its own key all the same.
    SetPanelRunAnswer(1);
    Close();
    OnPresent = [](int present) {
        if (present == 3)
            Press('N');
    };
    RunMatchBoard(1);
    EXPECT_EQ(QuitGameRequested, 0);
    EXPECT_GE(Presents, 4) << "the quit menu's frames, then the board's";
    EXPECT_EQ(TheAppWindow->requestFlags & REQUEST_ALT_F4, 0u);
    EXPECT_EQ(Told, (std::vector<std::string>{"MatchBoardPanel 1"}));
    Release('N');
    Frame();
}

}  // namespace
