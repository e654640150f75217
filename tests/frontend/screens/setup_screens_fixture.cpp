/*
 * Puts the shared session state into a known start, then drives one chosen screen by hand-stepped
 * frames. EnterScreen must come before Frame, because Frame updates and draws through current.
 * Clicks and typed keys are only queued as host events, and take effect when Frame reads the
 * input.
 */
#include "tests/frontend/screens/setup_screens_fixture.h"

#include "frontend/shell/backdrop.h"
#include "host/window/virtual_keys.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"

void SetupScreensTest::SetUp()
{
    ShellTest::SetUp();
    ResetGameOptions();
    ResetPlayers();
    ResetGameSetupGlobals();
    ResetCompetitionState();
    BuildGolferRoster();
    GameOptions.targetShots = 50;
    GameOptions.practiceRepeats = 10;
}

void SetupScreensTest::TearDown()
{
    // The screen is left while the shell still exists, since ShellTest::TearDown destroys the
    // shell.
    if (current)
        current->Leave();
    current = nullptr;
    ShellTest::TearDown();
    ResetCourseGlobals();
    ResetGolferRoster();
    ResetCompetitionState();
    ResetGameSetupGlobals();
    ResetPlayers();
    ResetGameOptions();
    ResetControlInputForTest();
}

void SetupScreensTest::EnterScreen(FrontEndScreen* screen)
{
    current = screen;
    shell.currentScreen = screen;
    screen->Enter();
}

void SetupScreensTest::Frame()
{
    Advance(20);
    ReadFrontEndInput(&shell);
    hint[0] = '\0';
    current->Update(hint, static_cast<int>(sizeof hint));
    DrawBackdrop();
    current->Draw();
    // As in the loop: the shell's own controls come after the screen.
    UpdateShellControls(&shell);
}

void SetupScreensTest::ClickAt(int x, int y)
{
    Click(x, y);
    Frame();
    Key(HOST_KEY_MOUSE_LEFT, false);
    Frame();
    // 300 ms outlasts the press-repeat delay of about 250 ms, so a following click is accepted.
    Advance(300);
    Frame();
}

void SetupScreensTest::Type(int key)
{
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
}
