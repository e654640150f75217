/*
 * Builds a one-player turn in which the aiming and swinging panels can be driven frame by frame,
 * and takes it down again. SetUp works from the bottom up: display and hole first, then the call
 * tables and reset globals, then the shot, and last the turn menu and its panels, which rely on
 * all of these. Tests switch panels with Enter, pass hand-made input records to Step and read the
 * resulting calls, in order, from Log.
 */
#include "tests/ingame_ui/turn/swing_panels_fixture.h"

#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/swing_panels.h"
#include "ingame_ui/turn/turn_calls.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/simulation/golfers/golfer_calls.h"

#include <string>

namespace swing_test {

std::vector<std::string> Log;

// Compares whole entries, argument included: "playShot(1)" does not count "playShot(0)". A
// misspelt entry simply gives 0, so checks for 0 depend on exact spelling.
int LogCount(const std::string& entry)
{
    int n = 0;
    for (const std::string& s : Log)
        n += s == entry ? 1 : 0;
    return n;
}

namespace {

// SetUp opens and TearDown closes the panels of this one list, which keeps the two paired.
constexpr int PANELS[] = {PANEL_AIM, PANEL_ARC_MOVE, PANEL_CAMERA_MOVE, PANEL_WATCH,
                          PANEL_TAKE_SHOT, PANEL_SWING_SHOT, PANEL_PRACTICE, PANEL_SWING_PRACTICE};

void Note(const char* name) { Log.emplace_back(name); }
void Note(const char* name, int arg) { Log.push_back(std::string(name) + "(" + std::to_string(arg) + ")"); }

}  // namespace

void SwingPanelsTest::SetUp()
{
    InGameUiTest::SetUp();
    // Copied before the recording library is made, so that the base fixture's 2D drawing entries
    // can be put back over it and the panels still draw.
    const LibraryEntryTable twoD = LibraryEntries;
    ResetPlayViewGlobals();
    // A failed assertion leaves SetUp at once; gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(LoadSampleHole(COURSE_KIND_NORMAL, 0));
    library = std::make_unique<RecordingLibrary>();
    LibraryEntries.DrawXTexture_ = twoD.DrawXTexture_;
    LibraryEntries.DrawPoly_ = twoD.DrawPoly_;
    LibraryEntries.GetNearestColourRender_ = twoD.GetNearestColourRender_;
    LibraryEntries.CopyToScreen_ = twoD.CopyToScreen_;
    LibraryEntries.ClearBackBuffer_ = twoD.ClearBackBuffer_;
    LibraryEntries.Begin2D_ = twoD.Begin2D_;
    LibraryEntries.End2D_ = twoD.End2D_;
    BindGolferRecorders();
    LibraryEntries.PauseGolf_ = [](int pause) { Note("PauseGolf_", pause); };
    // Folds five arguments into one number: 0 when all are zero, otherwise on + 1. A rectangle
    // with on = 1 is logged as SwingometerTime_(2).
    LibraryEntries.SwingometerTime_ = [](int x, int y, int w, int h, int on) {
        Note("SwingometerTime_", x | y | w | h | on ? on + 1 : 0);
    };
    LibraryEntries.GetWorldMapPosition_ = [](float, float, float* x, float* z) { *x = *z = -1.0f; };
    LibraryEntries.ScreenToWorld_ = [](float, float, float* x, float* z) { *x = *z = -1.0f; };
    // The library's one driver redraws the whole view.
    block = LibraryBlock{};
    block.driverCount = 1;
    block.drivers[0].redrawWholeView = 1;
    // Points at a member of the fixture, so TearDown has to clear it.
    TheLibraryBlock = &block;
    TheDisplay->driverIndex = 0;

    ResetGameOptions();
    ResetSwingMeterGlobals();
    InitSwingMeterLayout();
    ResetSwingPanelCalls();
    ResetSwingPanelGlobals();
    ResetPlayShotGlobals();
    FixedCameraMode = 0;
    Log.clear();
    TheSwingPanelCalls.netSendShotState = [] { Log.push_back("netSendShotState count=" + std::to_string(TheTrajectory.count)); };
    // ShotShownAgain is logged as it stands during the call, which shows whether the panel cleared
    // it before playing or only afterwards.
    TheTurnCalls.playShot = [](int take) {
        Note("playShot", take);
        Note("shownAgain", ShotShownAgain);
    };
    // Logs the power the swing started from, then overwrites the shot settings. The practice tests
    // use this to see which values the panel restores and when: from 84 it logs powerAtSwing(84)
    // and leaves 109.
    TheShotCalls.takeSwing = [](int method) {
        Note("takeSwing", method);
        Note("powerAtSwing", TheShotSettings.power);
        // The full backswing with a missed press.
        TheShotSettings.power = 109;
        TheShotSettings.hookSlice = 40;
        TheShotSettings.accuracy = 656;
    };
    TheTurnCalls.startGolferAction = [](int action) { Note("startGolferAction", action); };
    TheTurnCalls.updateGolferAction = [](const InputState*) { return 0; };
    TheTurnCalls.stopSpeech = [] { Note("stopSpeech"); };
    TheTurnCalls.idleCommentary = [](const InputState*) {};
    TheTurnCalls.drawGameView = [](int mode) { Note("drawGameView", mode); };

    CurrentPlayer = 0;
    Players[0].golfer = 0;
    GolferRoster[0].swingMethod = 0;
    GolferRoster[0].practiceSetting = 0.12f;
    // Needs the loaded hole, since the ball's height is the ground's height at the tee.
    TheBallPosition = {TeeSpot.x, GroundHeight(TeeSpot.x, TeeSpot.z), TeeSpot.z};
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = CLUB_DRIVER;
    TheShotSettings.power = 100;
    TheShotSettings.meterPower = 100;
    TheShotSettings.accuracy = METER_PERFECT;
    // The request is up for this one call, so later heading updates are not asked to aim at the
    // pin.
    AimAtPinRequest = 1;
    UpdateShotHeading(0);
    AimAtPinRequest = 0;
    // Comes after the club, power and heading are set, so that the saved state holds them.
    SaveShotState();
    SetCameraMode(CAMERA_BEHIND_GOLFER);
    ShowTrail = 1;
    BallVisible = 1;
    ModeButtonLeft = 600;

    // The turn menu of a local meter golfer: it opens the aim, take-shot and practice
    // panels and the movement panels; the mouse panels are opened too, for the tests that
    // change the golfer's method.
    menu = TurnMenu{};
    TurnMenuConstruct(&menu);
    for (int id : PANELS)
        PanelOpen(PanelTable[id]);
    // Set again so that tests find 600 whatever opening the panels did to it; the practice
    // column's expected x is reckoned from it.
    ModeButtonLeft = 600;
    // Drops what the set-up itself recorded, so a test's log starts empty.
    Log.clear();
    ClearRecords();
}

// Goes roughly backwards through SetUp: the menu before the panels it refers to, the panels before
// the call tables and the hole, and the base fixture last.
void SwingPanelsTest::TearDown()
{
    TurnMenuDestroy(&menu);
    for (int id : PANELS)
        PanelClose(PanelTable[id]);
    CurrentTurnMenu = nullptr;
    TheLibraryBlock = nullptr;
    ResetShotCalls();
    ResetTurnCalls();
    ResetSwingPanelCalls();
    ResetSwingPanelGlobals();
    ResetGameOptions();
    UnloadSampleHole();
    library.reset();
    InGameUiTest::TearDown();
}

void SwingPanelsTest::SetMethod(int method)
{
    GolferRoster[0].swingMethod = static_cast<uint8_t>(method);
}

// Does nothing when the panel is already current. A test that wants a fresh entry must go through
// another panel first.
void SwingPanelsTest::Enter(int id)
{
    if (menu.current != PanelTable[id])
        TurnMenuSwitchPanel(&menu, PanelTable[id]);
}

void SwingPanelsTest::Step(const InputState* input)
{
    TurnMenuHandleInput(&menu, input);
}

// Empty slots are skipped, so a menu without a current panel gives -1 instead of matching a null
// entry.
int SwingPanelsTest::CurrentId() const
{
    for (int i = 0; i < PANEL_COUNT; ++i)
        if (PanelTable[i] && PanelTable[i] == menu.current)
            return i;
    return -1;
}

InputState SwingPanelsTest::At(int x, int y)
{
    InputState in{};
    in.mouseX = x;
    in.mouseY = y;
    return in;
}

// A new press carries both bits, a key kept down only KEY_HELD, and one let go only KEY_RELEASED.
InputState SwingPanelsTest::Pressed(int key, int x, int y)
{
    InputState in = At(x, y);
    in.keys[key].state = KEY_PRESSED | KEY_HELD;
    return in;
}

InputState SwingPanelsTest::Held(int key, int x, int y)
{
    InputState in = At(x, y);
    in.keys[key].state = KEY_HELD;
    return in;
}

InputState SwingPanelsTest::Released(int key, int x, int y)
{
    InputState in = At(x, y);
    in.keys[key].state = KEY_RELEASED;
    return in;
}

void SwingPanelsTest::CentrePoint(int& x, int& y)
{
    x = MeterLayout.cx;
    y = MeterLayout.cy;
}

// Takes the midpoint of the two points MeterArcPoint gives for this percentage: (500, 400) and
// (520, 380) give (510, 390).
void SwingPanelsTest::ArcPoint(int percent, int& x, int& y)
{
    int32_t ix, iy, ox, oy;
    MeterArcPoint(percent, 0, ix, iy);
    MeterArcPoint(percent, 1, ox, oy);
    x = (ix + ox) / 2;
    y = (iy + oy) / 2;
}

}  // namespace swing_test
