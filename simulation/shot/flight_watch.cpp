/*
 * Shows a shot whose path is already in TheTrajectory: nothing is simulated here, the stored
 * points are played back against game time. WatchBallFlight sets up the views, then runs a frame
 * loop in which a phase variable leads from the flight through the golfer's finish and the remarks
 * to the end. Speech, golfer actions and effects go through TheShotCalls, and what is said and
 * when comes from TheShotCommentary, so both records must be filled beforehand. Afterwards the
 * ball is put at its resting place, and the out of bounds and water handling run for shots that
 * are not replays.
 */
#include "simulation/shot/flight_watch.h"

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/two_line_notice.h"
#include "ingame_ui/kit/ui_keys.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/sound_manager.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "platform/core/random.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/view_cameras.h"
#include "simulation/view/view_scripts.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"
#include "session/golfer_profile.h"

FlightStart FlightStartPosition;
// Stays 0 until the golfer's action ends or the flight is skipped; until then no frames are
// counted and the ball waits at point 0.
uint8_t FlightStarted;
uint32_t FlightStartTime;
uint32_t FlightPointTarget;
// The target of the pass before, kept so that the crossing of the path's midpoint is noticed once.
uint32_t FlightPointPrevious;
uint8_t ShotHoled;
uint8_t BallInBlockedCell;
uint8_t ShotOutOfBounds;
uint8_t BallInWater;
uint8_t BallVisible;
int32_t PinDistance256;
uint8_t ShotCommentaryOn;

namespace {

constexpr int KEY_Q = 'Q';
constexpr uint32_t SPEECH_WAIT_LIMIT_MS = 60000;

// Holds the index to the array, not to the path's count, so a caller with an empty path still gets
// a readable entry.
const TrajectoryPoint& PathPoint(int index)
{
    if (index < 0)
        index = 0;
    if (index >= TRAJECTORY_MAX_POINTS)
        index = TRAJECTORY_MAX_POINTS - 1;
    return TheTrajectory.points[index];
}

bool DisplayActive()
{
    return TheDisplay && !(TheDisplay->flags & Inactive);
}

// True for a repeat of a local player's own shot, which is shown without the flight remarks. A
// shot received for a player on another machine keeps them.
bool LocalReplay()
{
    return ShotShownAgain && TheShotCalls.isPlayerLocal(CurrentPlayer);
}

// Without a phrase the reply is dropped as well. The reply's category has to be set before the
// reply is said.
void SayWithReply(int32_t phrase)
{
    if (phrase == -1)
        return;
    TheShotCalls.sayPhrase(phrase);
    if (TheShotCommentary.replyPhrase != -1) {
        TheShotCalls.setPhraseCategory(TheShotCommentary.replyCategory);
        TheShotCalls.sayPhrase(TheShotCommentary.replyPhrase);
    }
}

void UpdatePinDistance()
{
    UpdateDistanceToPin();
    // Multiplying before dividing keeps the fraction: a distance of 11 gives 28160 / 440 = 64,
    // where dividing first would give 0.
    PinDistance256 = (TheTrajectory.distanceToPin * 2560) / 440;
}

void StaticViewOff()
{
    if (StaticViewOn)
        SetStaticView(0);
}

// The speech waits pump messages and give up after a minute of game time, so a stuck
// streamer cannot hold the game.
void WaitForIdleSpeech(bool drawNotice)
{
    const uint32_t start = GetGameTime();
    while (TheShotCalls.getCommentaryState() != 1) {
        if (drawNotice) {
            Begin2DDrawing();
            DrawGameView(0);
            DrawTwoLineNotice();
            End2DDrawing();
            PresentFrame();
        }
        ReadInput();
        // The unsigned difference stays right when the millisecond counter wraps.
        if (GetGameTime() - start >= SPEECH_WAIT_LIMIT_MS)
            break;
        WaitTicks(1);
    }
}

void DrawFlightFrame()
{
    if (DisplayActive()) {
        Begin2DDrawing();
        DrawFlightViews();
        SetFullDisplayWindow();
        // The first window's frameless flag decides for all of them.
        if (ViewWindowCount > 0 && !ViewWindows[0].frameless) {
            for (int i = 0; i < ViewWindowCount; ++i) {
                const ViewWindow& w = ViewWindows[i];
                DrawFramedBox(w.x, w.y, w.width, w.height, 5);
            }
        }
        End2DDrawing();
    }
    // Presented even while the display is inactive and nothing was drawn.
    PresentFrame();
}

}  // namespace

void DrawFlightViews()
{
    for (int i = 0; i < ViewWindowCount; ++i)
        UpdateViewWindowCamera(i);
    // The window cameras were updated just above, so both per-frame adjustments are off while the
    // views are drawn. They are left at 1, not at their earlier values, so a caller that wants
    // either one off must clear it after this call.
    ApplyCameraEachFrame = 0;
    GroundClearanceEachFrame = 0;
    StepImpactParticles();
    DrawGameView(0);
    ApplyCameraEachFrame = 1;
    GroundClearanceEachFrame = 1;
}

// The tests go from special to general: putting beats any lie, and lies 6 to 9 beat the club. Club
// 3 from lie 1 gives 3, club 8 from lie 1 gives 4, and club 3 from lie 4 gives 1.
int StrikeSample(int lie, int club, int putting)
{
    if (putting)
        return 6;
    if (lie >= 6 && lie <= 9)
        return 5;
    const bool wood = club >= 0 && club <= 5;
    if (lie >= 0 && lie <= 2)
        return wood ? 3 : 4;
    return wood ? 1 : 2;
}

void CheckWaterView()
{
    if (LieAt(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ)) == 3) {
        // A landing on lie 3 borrows the out of bounds view script, with the second to last point
        // as the blocked one. The caller runs this after CheckFlightOutOfBounds, so these values
        // are the ones that stand.
        FirstBlockedPoint = static_cast<int16_t>(TheTrajectory.count - 2);
        ViewScriptIndex = VIEW_SCRIPT_OUT_OF_BOUNDS;
    }
}

// Returns 1 when it dealt with the shot, and the caller then leaves out the water check. The ball
// goes back to the place and lie in the player's record, which must therefore still hold the
// values from before this stroke.
int HandleOutOfBounds()
{
    if (!ShotOutOfBounds)
        return 0;
    // Earlier speech has to end before the commentator and category are changed.
    WaitForIdleSpeech(false);
    TheShotCalls.setCommentator(-1);
    TheShotCalls.setPhraseCategory(12);
    if (ShotCommentaryOn) {
        // The crowd at three corners of the hole's square.
        TheShotCalls.playEffect3D(23, 255, 0, 0);
        TheShotCalls.playEffect3D(21, 255, 28160, 0);
        TheShotCalls.playEffect3D(22, 255, 0, 28160);
    }
    TheShotCalls.sayPhrase((Random() % 2) == 0 ? 38 : 18);
    OpenTwoLineNotice(SHOT_NOTICE_OUT_OF_BOUNDS);
    // One frame with the notice first, so it shows also when nothing is said.
    const uint32_t start = GetGameTime();
    do {
        Begin2DDrawing();
        DrawGameView(0);
        DrawTwoLineNotice();
        End2DDrawing();
        PresentFrame();
        ReadInput();
        if (GetGameTime() - start >= SPEECH_WAIT_LIMIT_MS)
            break;
    } while (TheShotCalls.getCommentaryState() != 1);
    // Keeps the notice up a little longer after the speech has ended.
    WaitTicks(100);
    CloseTwoLineNotice();
    const PlayerRecord* player = ShotPlayer();
    if (player) {
        TheShotSettings.ballLieState = player->lie;
        TheBallPosition.x = player->ballX;
        // The record's ballY is the ball's z on the ground; the height is not stored and is looked
        // up again.
        TheBallPosition.z = player->ballY;
        TheBallPosition.height = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    }
    return 1;
}

// Returns when the flight, the remarks and the golfer's action are all over, or at once on
// quitting. On quitting ShotResult is 2 and the ball is not moved to the end of the path.
void WatchBallFlight()
{
    ShotCalls& calls = TheShotCalls;
    const ShotCommentaryRecord& rec = TheShotCommentary;
    PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();

    // Set-up.
    ShowMouseCursor(0);
    // Comes before the start position is taken below, so that FlightStartPosition holds the
    // restored ball.
    RestoreShotState();
    HideSwingMeter();
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    ShowGreenOverlay = 0;
    ShowTrail = 0;
    HoleMapActive = 0;
    GroundClearanceEachFrame = 1;
    FlightStartPosition = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)};
    TheTrajectory.playbackIndex = 0;
    TheSavedShotState.landingX = TheTrajectory.landingX;
    TheSavedShotState.landingZ = TheTrajectory.landingZ;
    TheBallPosition.height = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    // Cleared before the check that follows; clearing it later would wipe out the check's finding.
    ShotOutOfBounds = 0;
    CheckFlightOutOfBounds();
    CheckWaterView();
    bool landingCamera = false;
    if (FixedCameraMode) {
        if (CurrentCameraMode != 0)
            ViewScriptIndex = 0;
        const int script = EffectiveViewScript(ViewScriptIndex);
        // Scripts 10 and 11 keep a static view that is already on; the others switch it off here.
        if (StaticViewOn && script != 10 && script != 11)
            SetStaticView(0);
        landingCamera = true;
    }
    BuildViewWindows();
    // The clock stands still until the set-up is done, so slow preparation takes no time from the
    // flight.
    PauseClock(1);
    ChaseDistance = 660;
    FlightPointTarget = 0;
    FlightStarted = 0;
    TheTrajectory.playbackIndex = 0;
    ShotHoled = 0;
    BallInBlockedCell = 0;
    BallInWater = 0;
    AimFromTeeRequest = 0;
    BallHeightFromFlight = 1;
    const bool localReplay = LocalReplay();
    calls.setCommentator(rec.firstCommentator);
    if (!localReplay) {
        calls.setPhraseCategory(rec.firstCategory);
        if (rec.replyPhrase != -1)
            calls.setPhraseCategory(rec.replyCategory);
    }
    calls.pauseGolf(1);
    const bool human = player && (player->flags & PLAYER_HUMAN);
    // A human's live swing with swingMethod 2 or higher does not get action 2 here; replays,
    // computer players and the lower methods do. Either way the loop strikes the ball once
    // updateGolferAction returns 0.
    if (!(!ShotShownAgain && human && golfer && golfer->swingMethod >= 2))
        calls.startGolferAction(2);
    BallVisible = 1;
    if (FixedCameraMode) {
        if (ViewWindowCount > 0)
            UpdateViewWindowCamera(0);
        GroundClearanceEachFrame = 0;
        DrawGameView(0);
        GroundClearanceEachFrame = 1;
        if (!StaticViewOn && LibraryEntries.NewStaticViewMode_) {
            const int32_t x = TheBallPosition.x, z = TheBallPosition.z, h = TheBallPosition.height;
            // Ground units become library units at 8192 for 440, and z runs the other way: z 0
            // gives 524288 and z 28160, the far side of the hole, gives 0.
            LibraryEntries.NewStaticViewMode_(static_cast<float>((x * 8192) / 440), static_cast<float>(524288 - (z * 8192) / 440),
                                             static_cast<float>((h * 8192) / 440), 1);
            StaticViewOn = 1;
        }
    }
    calls.pauseGolf(0);
    // A key pressed during the set-up would otherwise skip the flight on its first pass.
    ClearInput();
    PauseClock(0);
    calls.updateGolferAction(nullptr);

    uint8_t phase = FLIGHT_IN_AIR;
    uint32_t startTime = 0;
    uint32_t frames = 0;
    const int count = TheTrajectory.count;
    for (;;) {
        // Each pass first draws the point reached by the pass before and then advances, so the
        // starting point is seen too.
        const TrajectoryPoint& at = PathPoint(TheTrajectory.playbackIndex);
        DrawnBallPosition = {at.x, at.height, at.z};
        DrawFlightFrame();
        SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                         TheCamera.roll);
        UpdateAmbience();
        UpdateWind();
        const InputState* input = ReadInput();

        // The swing is over: the strike sounds and the flight clock starts here, so the length of
        // the swing does not move the ball.
        if (!FlightStarted && calls.updateGolferAction(nullptr) == 0) {
            calls.startGolferAction(3);
            calls.playEffect(StrikeSample(rec.aimed.startLie, TheShotSettings.club, TheShotSettings.putting), 255, 0);
            if (rec.launchParticles)
                StartImpactParticles(rec.launchParticleKind);
            ViewCamerasRunning = 1;
            FlightStarted = 1;
            startTime = GetGameTime();
            FlightStartTime = startTime;
            TheTrajectory.playbackIndex = 0;
            FlightPointTarget = 0;
        }

        const bool altF4 = TheAppWindow && (TheAppWindow->requestFlags & REQUEST_ALT_F4);
        const bool keyPressed = input && (input->summary & INPUT_KEY_PRESSED);
        // Tested before the skip, so Q opens the quit menu and does not also end the flight. The
        // Alt+F4 flag is cleared so that one request opens the menu once.
        if (KeyWentDown(input, KEY_Q) || altF4) {
            if (TheAppWindow)
                TheAppWindow->requestFlags &= ~REQUEST_ALT_F4;
            GroundClearanceEachFrame = 0;
            CameraHeight = TheCamera.y - MaxGroundHeightAround(-TheCamera.x, -TheCamera.z);
            ShowMouseCursor(1);
            const uint32_t before = GetGameTime();
            calls.runQuitMenu();
            ShowMouseCursor(0);
            // Moves the start on by the game time spent in the menu. Without this, 3000 ms there
            // would make the ball jump 60 points.
            startTime += GetGameTime() - before;
            GroundClearanceEachFrame = 1;
        } else if (phase < FLIGHT_SKIPPED &&
                   (keyPressed || (frames > 0 && player && !(player->flags & PLAYER_SHOW_SHOT)))) {
            startTime = GetGameTime();
            landingCamera = true;
            FlightStarted = 1;
            // Lets the block that advances the ball run in this same pass, even if the ball was
            // not yet struck. FlightStarted is set above so that the strike does not follow later.
            frames = 1;
            calls.stopSpeech();
            calls.stopGolferAnimation();
            StopImpactParticles();
            phase = FLIGHT_SKIP_REQUESTED;
        }

        const bool demoLeave = DemoMode && input && (input->summary & (INPUT_KEY_PRESSED | INPUT_MOUSE_MOVED));
        if (QuitGameRequested || demoLeave) {
            QuitGameRequested = 1;
            // Result 2 marks a shot broken off by quitting.
            ShotResult = 2;
            StaticViewOff();
            // The next game must not start with this flight's cameras or burst.
            ViewCamerasRunning = 0;
            BallHeightFromFlight = 0;
            StopImpactParticles();
            return;
        }

        // ShotHoled was set further down in an earlier pass, so the holed ball gets one more frame
        // before the landing phase begins.
        if (phase == FLIGHT_IN_AIR && ShotHoled)
            phase = FLIGHT_LANDED;

        if (frames > 0) {
            FlightPointPrevious = FlightPointTarget;
            uint32_t target;
            if (phase == FLIGHT_SKIPPED || phase == FLIGHT_SKIP_REQUESTED)
                target = static_cast<uint32_t>(count);
            else
                target = ((GetGameTime() - startTime) * 20u) / 1000u;
            // The ball never runs backwards, even when the start time has been moved on.
            if (target < FlightPointTarget)
                target = FlightPointTarget;
            FlightPointTarget = target;
            // Landed here means the end of the whole path, roll included. With 100 points, point
            // 99 is reached at 4950 ms and the path ends at 5000 ms. A holed ball is hidden, and
            // the others go on to the landing phase.
            if (count > 0 && FlightPointTarget >= static_cast<uint32_t>(count)) {
                if (TheTrajectory.holedMarker) {
                    ShotHoled = 1;
                    BallVisible = 0;
                } else if (phase == FLIGHT_IN_AIR) {
                    phase = FLIGHT_LANDED;
                }
                FlightPointTarget = static_cast<uint32_t>(count - 1);
            }
            const bool skipping = phase == FLIGHT_SKIPPED || phase == FLIGHT_SKIP_REQUESTED;
            // True in the one pass that crosses the middle. With 101 points that is the step from
            // target 50 to 51, since 102 is above 101 and 100 is not; testing the new target alone
            // would repeat the phrase every frame.
            if (!localReplay && !skipping && 2 * FlightPointTarget > static_cast<uint32_t>(count) &&
                !(2 * FlightPointPrevious > static_cast<uint32_t>(count)))
                SayWithReply(rec.phraseInFlight);
            // Goes point by point because a slow frame can cover several, and effects, particles
            // and phrases are tied to exact points. A 100 ms frame passes two points, and both are
            // handled.
            while (static_cast<uint32_t>(TheTrajectory.playbackIndex) < FlightPointTarget) {
                ++TheTrajectory.playbackIndex;
                const int index = TheTrajectory.playbackIndex;
                DrawnBallPosition.height = PathPoint(index).height;
                if (!skipping) {
                    calls.flushEffects(index);
                    if (rec.landingParticlePoint != 0 && index == rec.landingParticlePoint)
                        StartImpactParticles(rec.landingParticleKind);
                }
                if (!localReplay && index == 5)
                    SayWithReply(rec.phraseAtPoint5);
                // Once hidden, the ball stays hidden for the rest of the flight.
                if (index >= rec.hiddenBallPoint)
                    BallVisible = 0;
            }
        }

        if (phase == FLIGHT_IN_AIR && frames > 0) {
            BallInBlockedCell = IsBlockedCell(DrawnBallPosition.x, DrawnBallPosition.z) ? 1 : 0;
            // Entering a blocked cell ends the airborne phase early, and after the loop the ball
            // goes back to where it was struck.
            if (BallInBlockedCell)
                phase = FLIGHT_LANDED;
        }

        if (FlightStarted)
            ++frames;

        // The phase moves at most one step a pass, so a frame is drawn between any two steps.
        switch (phase) {
        case FLIGHT_LANDED:
            if (ShotOutOfBounds) {
                // A ball out of bounds gets no landing remark or finish here; HandleOutOfBounds
                // speaks after the loop.
                phase = FLIGHT_FINISHED;
            } else {
                if (!localReplay)
                    SayWithReply(rec.phraseOnLanding);
                phase = FLIGHT_SWING_FINISH;
            }
            break;
        case FLIGHT_SWING_FINISH:
            if (rec.finishClip > -1) {
                // The follow-through in action 4 waits for the running action to end.
                if (calls.updateGolferAction(nullptr) == 0) {
                    calls.startGolferAction(4);
                    phase = FLIGHT_SECOND_REMARK;
                }
            } else {
                phase = FLIGHT_SECOND_REMARK;
            }
            break;
        case FLIGHT_SECOND_REMARK:
            // State 1 means nothing is being said. The second remark waits for the earlier speech,
            // and the next phase waits for the remark itself.
            if (calls.getCommentaryState() == 1) {
                if (!localReplay && rec.secondCategory != -1) {
                    calls.setCommentator(rec.secondCommentator);
                    calls.setPhraseCategory(rec.secondCategory);
                    calls.sayPhrase(rec.secondPhrase);
                }
                phase = FLIGHT_SPEECH_ENDING;
            }
            break;
        case FLIGHT_SPEECH_ENDING:
            if (calls.getCommentaryState() == 1)
                phase = FLIGHT_SETTLING;
            break;
        case FLIGHT_SETTLING:
            if (calls.updateGolferAction(nullptr) == 0)
                phase = FLIGHT_FINISHED;
            break;
        case FLIGHT_SKIPPED:
            phase = FLIGHT_FINISHED;
            break;
        case FLIGHT_SKIP_REQUESTED:
            // Skipping takes two passes: this one moves the ball to the last point, and the next
            // draws it there before finishing.
            phase = FLIGHT_SKIPPED;
            break;
        default:
            break;
        }

        // A finished phase is not enough: the particle burst and the golfer's action must have run
        // out too.
        if (phase == FLIGHT_FINISHED && !TheImpactBurst.active && calls.updateGolferAction(nullptr) == 0)
            break;
    }

    // End of the flight.
    StaticViewOff();
    ViewCamerasRunning = 0;
    AimAtPinRequest = 1;
    StopImpactParticles();
    AimFromTeeRequest = 0;
    BallHeightFromFlight = 0;
    ViewScriptIndex = SavedViewScriptIndex;
    // The marker is read as well because playback can end before the last point, for instance in a
    // blocked cell.
    if (ShotHoled || TheTrajectory.holedMarker) {
        BallVisible = 0;
        ShotHoled = 1;
    }
    // An unblocked ball rests at the last point and a blocked one returns to its start. With an
    // empty path and no blocked cell the ball stays where it is.
    if (!BallInBlockedCell && count > 0) {
        const TrajectoryPoint& last = PathPoint(count - 1);
        DrawnBallPosition.x = last.x;
        DrawnBallPosition.z = last.z;
        TheBallPosition.x = last.x;
        TheBallPosition.z = last.z;
    } else if (BallInBlockedCell) {
        TheBallPosition.x = FlightStartPosition.x;
        TheBallPosition.z = FlightStartPosition.z;
        DrawnBallPosition.x = FlightStartPosition.x;
        DrawnBallPosition.z = FlightStartPosition.z;
    }
    TheBallPosition.height = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    DrawnBallPosition.height = static_cast<int16_t>(TheBallPosition.height);
    CameraTarget = {TheBallPosition.x, TheBallPosition.z};
    CurrentCameraMode = 0;
    UpdatePinDistance();
    CameraDistance = DefaultCameraDistance;
    calls.updateGolferAction(nullptr);
    // Frames the landing after a skipped flight or with the fixed camera.
    if (landingCamera)
        SetupShotCamera(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ), -3, 1);
    // Several windows were on screen, so one full view is drawn to replace them. The camera has
    // just been applied and is not applied again while drawing.
    if (ViewWindowCount > 1) {
        SetFullDisplayWindow();
        ApplyCamera(1);
        ApplyCameraEachFrame = 0;
        DrawAndPresentPlayView();
        ApplyCameraEachFrame = 1;
    }
    // Replays and broken-off shots have no consequences. Out of bounds comes first, and the water
    // check runs only when it did not apply.
    if (ShotResult != 2 && !ShotShownAgain) {
        if (HandleOutOfBounds() == 0)
            CheckBallInWater();
    }
    // Comes after the penalty handling, so the camera frames the ball where it finally lies, from
    // a random direction.
    if (rec.retrievalClip >= 0 && !ShotShownAgain) {
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z),
                        static_cast<int16_t>(Random()), 1);
        calls.startGolferAction(6);
    }
    // Measured again because the handling above may have moved the ball.
    UpdatePinDistance();
    GroundClearanceEachFrame = 0;
    ShowMouseCursor(1);
}

void ResetFlightWatchGlobals()
{
    FlightStartPosition = FlightStart{};
    FlightStarted = 0;
    FlightPointTarget = 0;
    FlightPointPrevious = 0;
    ShotHoled = 0;
    BallInBlockedCell = 0;
    ShotOutOfBounds = 0;
    BallInWater = 0;
    BallVisible = 0;
    PinDistance256 = 0;
    ShotCommentaryOn = 0;
}
