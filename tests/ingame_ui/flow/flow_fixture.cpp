/*
 * Replaces the calls that the flow code makes into sound, network, camera and play with fakes, and
 * turns what it does into lines of text that a test can compare. A test scripts the answers
 * through the fields of Fakes before it runs frames, and reads the lists in Fakes afterwards.
 * SetUp clears the globals first, then Fakes, then fills the call table and registers the
 * observer. TearDown takes the observer and the fakes away before it resets the session.
 */
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <algorithm>

#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/hole_intro.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/turn/turn_menu.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/course_fixtures.h"

namespace flow_test {

// The lambdas below capture nothing, so this global is the one place where they find their script
// and leave their record.
FlowFakes Fakes;

namespace {

void Log(const std::string& entry)
{
    Fakes.log.push_back(entry);
}

// Fakes that would only add noise, such as the menu sound, the wind and the drawing, do nothing
// and leave no entry.
void InstallFakes()
{
    FlowCalls& c = TheFlowCalls;
    // Only a call without input is logged. Calls that pass the frame's input would fill the log.
    c.idleCommentary = [](const InputState* in) {
        if (!in)
            Log("idleCommentary");
    };
    // Each question uses up one poll: with commentaryBusyPolls at 2 the answers are 3, 3 and then
    // 1.
    c.getCommentaryState = [] {
        if (Fakes.commentaryBusyPolls > 0) {
            Fakes.commentaryBusyPolls--;
            return 3;
        }
        return 1;
    };
    c.setCommentator = [](int n) { Log("setCommentator " + std::to_string(n)); };
    c.playRoundIntroCommentary = [] { Log("playRoundIntroCommentary"); };
    c.chooseHoleIntroCommentary = [](int f) { Log("chooseHoleIntroCommentary " + std::to_string(f)); };
    c.playScoreCommentary = [] { Log("playScoreCommentary"); };
    c.playEndOfHoleCommentary = [] { Log("playEndOfHoleCommentary"); };
    c.playMenuSound = [](const InputState*) {};
    c.restartAmbientTimers = [] { Log("restartAmbientTimers"); };
    c.setSoundListenerAtCamera = [] {};
    c.updateAmbience = [] {};
    // The default remotePlayer of -1 matches no player, so everyone is local until a test names
    // one.
    c.isPlayerLocal = [](int p) { return p == Fakes.remotePlayer ? 0 : 1; };
    c.sendSignal = [](uint8_t t) { Log("sendSignal " + std::to_string(t)); };
    c.sendAllPlayers = [] { Log("sendAllPlayers"); };
    c.sendRoundState = [] { Log("sendRoundState"); };
    // The argument is left out of the entry, so a test looks for the bare name.
    c.sendSkinsState = [](uint32_t) { Log("sendSkinsState"); };
    c.sendCourseHole = [](uint32_t) { Log("sendCourseHole"); };
    c.sendShowHoleResult = [] { Log("sendShowHoleResult"); };
    c.sendShowMatchResult = [] { Log("sendShowMatchResult"); };
    c.updateGolferAction = [](const InputState*) { return 0; };
    c.startGolferAction = [](int a) { Log("startGolferAction " + std::to_string(a)); };
    // Counts down as the commentary does, so a test decides how many frames the flow has to wait.
    c.isGolferAnimating = [] {
        if (Fakes.animatingPolls > 0) {
            Fakes.animatingPolls--;
            return 1;
        }
        return 0;
    };
    // The four numbers follow the name with single spaces, as in "setupShotCamera 10 20 3 0", and
    // a test has to spell out all of them.
    c.setupShotCamera = [](int16_t x, int16_t z, int16_t code, uint8_t flags) {
        Log("setupShotCamera " + std::to_string(x) + " " + std::to_string(z) + " " + std::to_string(code) + " " +
            std::to_string(flags));
    };
    c.recomputeCamera = [] { Log("recomputeCamera"); };
    // The camera mode changes here too, because the flow code reads that global after the call.
    c.holeFlyBy = [] {
        Log("holeFlyBy");
        CurrentCameraMode = CAMERA_FREE;
    };
    // Besides the mode this moves the camera's target to a known point, so a test can see whether
    // the flow puts it back.
    c.freeLookCamera = [] {
        Log("freeLookCamera");
        CurrentCameraMode = CAMERA_FREE;
        CameraTarget = {1, 1};
    };
    c.updateHoleMap = [] {};
    c.updateWind = [] {};
    c.drawGameView = [](int) {};
    c.showMouseCursor = [](int s) { Log("showMouseCursor " + std::to_string(s)); };
    // ShotShownAgain is copied at the moment of the call, since its value may be different by the
    // time the test looks.
    c.playShot = [](int t) {
        Fakes.playShots++;
        Fakes.shownAgainAtPlay = ShotShownAgain;
        Log("playShot " + std::to_string(t));
        // The shown shot moves the camera somewhere else.
        TheCamera.yaw = 1234;
    };
    // Writes x, z and the lie. The ball's height keeps its old value.
    c.placeBallManually = [] {
        Log("placeBallManually");
        TheBallPosition.x = Fakes.dropX;
        TheBallPosition.z = Fakes.dropZ;
        TheShotSettings.ballLieState = Fakes.dropLie;
    };
    c.runReplayMenu = [] {
        Log("runReplayMenu");
        return static_cast<uint8_t>(Fakes.replayAnswer);
    };
}

// Player 0 with the ids 0, 3 and 5 gives the name followed by "0 0,3,5".
void OnScreen(const char* name, int player, const int* ids, int count)
{
    Fakes.screens.push_back(std::string(name) + " " + std::to_string(player) + " " + IdList(ids, count));
}

void OnChoice(const char* name, int id)
{
    Fakes.choices.push_back(std::string(name) + " " + std::to_string(id));
}

void OnPanel(int panel, int current)
{
    Fakes.panels.push_back(std::to_string(panel) + (current ? " current" : " left"));
}

}  // namespace

// The comma goes before each id but the first, so a count of 0 gives an empty string.
std::string IdList(const int* ids, int count)
{
    std::string s;
    for (int i = 0; i < count; i++)
        s += (i ? "," : "") + std::to_string(ids[i]);
    return s;
}

void FlowTest::SetUp()
{
    InGameUiTest::SetUp();
    ResetPlayers();
    ResetGolferRoster();
    ResetGameSetupGlobals();
    ResetCompetitionState();
    ResetGameOptions();
    ResetShotRecords();
    ResetPlayShotGlobals();
    ResetFlightWatchGlobals();
    ResetSwingMeterGlobals();
    ResetCourseGlobals();
    ResetStrokeRules();
    ResetCameraGlobals();
    ResetWorldViewGlobals();
    FixedCameraMode = 0;
    ShotReplayPending = 0;
    ShowMeterAfterShot = 0;
    SetHoleIntroAutoContinue(0);
    // The lambdas refer to Fakes by name, so assigning a new value clears the script and the
    // record without installing them again.
    Fakes = FlowFakes{};
    // The reset has to come before the fakes, or it would wipe them out again.
    ResetFlowCalls();
    InstallFakes();
    const FlowObserver observer{OnScreen, OnChoice, OnPanel};
    SetFlowObserver(&observer);
    PlayerCount = 1;
    CurrentPlayer = 0;
    // Four seats get golfers although one player counts, so a test for more players only has to
    // raise PlayerCount.
    Players[0].golfer = 3;
    Players[1].golfer = 4;
    Players[2].golfer = 5;
    Players[3].golfer = 6;
}

void FlowTest::TearDown()
{
    SetFlowObserver(nullptr);
    ResetFlowCalls();
    SetHoleIntroAutoContinue(0);
    // SetUp loads no hole, but a test may have done so.
    RemoveHole();
    FixedCameraMode = 0;
    ShotReplayPending = 0;
    ResetStrokeRules();
    ResetGameSetupGlobals();
    ResetCompetitionState();
    ResetGameOptions();
    ResetPlayers();
    ResetGolferRoster();
    ResetCourseGlobals();
    InGameUiTest::TearDown();
}

// The whole entry has to match, arguments included: "playShot" does not find "playShot 1".
bool FlowTest::Logged(const std::string& entry)
{
    return std::find(Fakes.log.begin(), Fakes.log.end(), entry) != Fakes.log.end();
}

void FlowTest::Tap(int key)
{
    Press(key);
    Release(key);
}

}  // namespace flow_test
