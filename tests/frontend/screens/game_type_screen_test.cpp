// The game type screen inside the shell: the latched type, match play's limit, the
// network host's locks, the competition in progress and what leaving commits.
#include "frontend/controls/buttons.h"
#include "frontend/screens/game_type_screen.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

namespace {

// Session globals are set, the game type screen is entered, and clicks at fixed pixels are checked
// against the same globals and the button states. The screen reads them live, so a test may change
// one while it is open and let a frame take it up. Enter builds the shell, enters and runs a
// frame; tests that visit the screen several times build once and then pair EnterScreen with Leave
// themselves. Values planted in the golfer slots reveal whether the slots were filled again.
constexpr int UP_ARROW_X = 79 + 49 + 13;
// With the line above this gives the point 141, 204 on the spinner's up arrow.
constexpr int UP_ARROW_Y = 194 + 10;

class GameTypeTest : public SetupScreensTest {
protected:
    GameTypeScreen* Screen() { return static_cast<GameTypeScreen*>(shell.gameTypeScreen); }
    void Enter()
    {
        Build(false);
        EnterScreen(shell.gameTypeScreen);
        Frame();
    }
    // The middle of type button i.
    void ClickType(int i) { ClickAt(320, 100 + (28 * i) + 9); }
};

TEST_F(GameTypeTest, MatchPlayIsForTwoAndPullsTheSpinnerBack)
{
    HumanPlayerCount = 3;
    GameType = GameTypeStrokePlay;
    Enter();
    // A button that cannot be chosen is held in the focused state, the same state the latched one
    // takes.
    EXPECT_EQ(Screen()->typeButtons[GameTypeMatchPlay]->state, CONTROL_FOCUSED);
    ClickType(GameTypeMatchPlay);
    EXPECT_EQ(GameType, GameTypeStrokePlay) << "three players cannot choose match play";

    HumanPlayerCount = 2;
    // The count was changed behind the screen's back; a frame is needed before the button opens
    // for two players.
    Frame();
    ClickType(GameTypeMatchPlay);
    ASSERT_EQ(GameType, GameTypeMatchPlay);
    // A golfer planted in the fourth slot, which a match of two must empty again.
    GameOptions.OptionSlotGolfers[3] = 5;
    // The arrow asks for three, and the screen pulls both the count and the spinner back to two.
    ClickAt(UP_ARROW_X, UP_ARROW_Y);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(SpinnerGetValue(Screen()->playerSpinner), 2);
    // The slots were filled again for a match of two.
    EXPECT_EQ(SlotGolfers[0], 84);
    EXPECT_EQ(SlotGolfers[1], 85);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[3], EMPTY_SLOT);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 0);
}

TEST_F(GameTypeTest, TheSpinnerSetsTheHumansAndFillsTheSlots)
{
    GameType = GameTypeStrokePlay;
    Enter();
    ClickAt(UP_ARROW_X, UP_ARROW_Y);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(SlotGolfers[1], 85);
    EXPECT_STREQ(hint, FrontEndText(2, 2)) << "the pointer rests on the spinner";
}

TEST_F(GameTypeTest, OnANetworkHostCompetitionsAndTheSpinnerDoNotReact)
{
    // Set before entering, so the screen opens with the host's locks.
    NetworkHosting = 1;
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 2;
    Enter();
    for (int type : {GameTypeChampionship, GameTypeTour}) {
        EXPECT_EQ(Screen()->typeButtons[type]->state, CONTROL_FOCUSED);
        ClickType(type);
        EXPECT_EQ(GameType, GameTypeStrokePlay);
    }
    ClickAt(UP_ARROW_X, UP_ARROW_Y);
    EXPECT_EQ(HumanPlayerCount, 2);
    ClickType(GameTypeSkins);
    EXPECT_EQ(GameType, GameTypeSkins) << "the other types stay open to the host";
}

TEST_F(GameTypeTest, TheChosenTypeStaysLatchedAndClickingItDoesNothing)
{
    GameType = GameTypeFourball;
    Enter();
    TextButton* chosen = Screen()->typeButtons[GameTypeFourball];
    EXPECT_EQ(chosen->state, CONTROL_FOCUSED);
    EXPECT_EQ(chosen->currentFont, chosen->pressedFont);
    // A marker that filling the slots would overwrite.
    SlotGolfers[3] = 7;
    ClickType(GameTypeFourball);
    EXPECT_EQ(GameType, GameTypeFourball);
    EXPECT_EQ(chosen->currentFont, chosen->pressedFont);
    EXPECT_EQ(SlotGolfers[3], 7) << "nothing was assigned";
    ClickType(GameTypeSkins);
    EXPECT_EQ(GameType, GameTypeSkins);
    // The latch moves to the new button's state with the next update.
    Frame();
    EXPECT_EQ(Screen()->typeButtons[GameTypeSkins]->state, CONTROL_FOCUSED);
    EXPECT_NE(Screen()->typeButtons[GameTypeFourball]->state, CONTROL_FOCUSED);
}

TEST_F(GameTypeTest, ACompetitionInProgressKeepsItsType)
{
    // Tour wins when both flags are set; with neither, the type chosen before stays.
    struct {
        uint8_t tour, championship;
        uint8_t expected;
    } cases[] = {{1, 0, GameTypeTour}, {0, 1, GameTypeChampionship}, {1, 1, GameTypeTour}, {0, 0, GameTypeSkins}};
    Build(false);
    for (auto c : cases) {
        // Set again on each pass, as entering may have replaced it in the pass before.
        GameType = GameTypeSkins;
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        EnterScreen(shell.gameTypeScreen);
        EXPECT_EQ(GameType, c.expected) << int(c.tour) << int(c.championship);
        // Checked without a frame in between: entering leaves the button pressed, and it is found
        // focused once a frame has run.
        EXPECT_EQ(Screen()->typeButtons[c.expected]->state, CONTROL_PRESSED);
        current->Leave();
        current = nullptr;
    }
}

TEST_F(GameTypeTest, LeaveAssignsOnlyAfterAChangeAndSetsTheCompetitionFlags)
{
    Build(false);
    GameType = GameTypeStrokePlay;
    EnterScreen(shell.gameTypeScreen);
    current->Leave();
    EXPECT_EQ(SlotGolfers[0], 84) << "the first leave always fills the slots";
    // Planted after the first leave, so it survives only if the second leave fills nothing.
    SlotGolfers[2] = 9;
    EnterScreen(shell.gameTypeScreen);
    current->Leave();
    EXPECT_EQ(SlotGolfers[2], 9) << "same type: the slots stay";

    GameType = GameTypeChampionship;
    EnterScreen(shell.gameTypeScreen);
    current->Leave();
    EXPECT_EQ(ChampionshipMode, 1);
    EXPECT_EQ(TourMode, 0);
    EXPECT_EQ(SlotGolfers[2], EMPTY_SLOT);
    // Both flags are cleared first, since entering with the championship flag still set would turn
    // the type back into a championship.
    TourMode = 0;
    ChampionshipMode = 0;
    GameType = GameTypeTour;
    EnterScreen(shell.gameTypeScreen);
    current->Leave();
    EXPECT_EQ(TourMode, 1);
    EXPECT_EQ(ChampionshipMode, 0);
    EnterScreen(shell.gameTypeScreen);
    // Set after entering: with the tour flag on, an earlier choice would have been replaced by the
    // tour.
    GameType = GameTypeSkins;  // chosen on the screen
    current->Leave();
    current = nullptr;
    EXPECT_EQ(TourMode, 0) << "the slots of another type clear the competition";
}

}  // namespace
