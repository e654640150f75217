/*
 * Runs the screen that introduces a hole. It resets the shot and view state, sets camera, heading
 * and golfer, shows one frame, starts the commentary and then loops until the player continues,
 * the time set for continuing runs out or the game is being quit. Each pass draws first and reads
 * input afterwards, so a choice answers the picture just shown. Walk about and fly-by run inside
 * the loop and come back to it through CameraBackBehindBall.
 */
#include "ingame_ui/flow/hole_intro.h"

#include "frontend/shell/ball_snapshot.h"
#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/post_shot_menu.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/kit/widgets.h"
#include "ingame_ui/turn/hud_builders.h"
#include "media/sound/session_sounds.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/camera.h"
#include "simulation/view/green_overlay.h"
#include "simulation/view/world_view.h"

namespace {

constexpr uint8_t BOX_STYLE = BOX_FRAME | BOX_CENTRE;
constexpr int WEATHER_PATTERNS = 12;

// Zero means no time limit.
uint32_t g_autoContinueMs = 0;

int16_t BallX()
{
    return static_cast<int16_t>(TheBallPosition.x);
}

int16_t BallZ()
{
    return static_cast<int16_t>(TheBallPosition.z);
}

void DrawWeatherReport()
{
    if (!WeatherChanged || !(TourMode || ChampionshipMode) || !TheDisplay)
        return;
    // The font must be chosen before measuring, since line height and text widths depend on it.
    SelectGameFont(-1, 0, 0);
    const char* title = InGameText(24, 0);
    const char* text = InGameText(22, WeatherTextEntry(WeatherPattern, DayPeriod));
    const int lineHeight = GetLineHeight();
    const int titleWidth = GetTextWidth(title);
    const int textWidth = GetTextWidth(text);
    const int w = (titleWidth > textWidth ? titleWidth : textWidth) + (2 * UiLayout[TextMarginX]);
    const int h = 2 * lineHeight;
    const int x = (TheDisplay->width / 2) - (w / 2);
    // Centres the box at three quarters of the screen height. With height 480 and lines of 20 the
    // box runs from 340 to 380 and the texts are printed at 360 and 380.
    const int y = ((3 * TheDisplay->height) / 4) - (h / 2);
    DrawFramedBox(x, y, w, h, BOX_STYLE);
    SetTextAlignment(1);
    PrintStringAt(title, x + (w / 2), y + lineHeight);
    PrintStringAt(text, x + (w / 2), y + (2 * lineHeight));
    // The alignment outlasts this call, so it is put back for whatever is printed next.
    SetTextAlignment(0);
}

// After a walk about or a fly-by: behind the golfer again, looking at the ball.
void CameraBackBehindBall()
{
    CurrentCameraMode = CAMERA_BEHIND_GOLFER;
    CameraTarget = {TheBallPosition.x, TheBallPosition.z};
    TheFlowCalls.setupShotCamera(BallX(), BallZ(), -2, 0);
    // Set a second time so that the ball is the target whatever the camera setup left there.
    CameraTarget = {TheBallPosition.x, TheBallPosition.z};
    ClearViewInput();
}

}  // namespace

// Each pattern has three consecutive entries, one for each period from 1 to 3: pattern 4 in period
// 2 gives 12 + 2 - 1 = 13, and the last entry is 35. If either value is out of range both are
// replaced, giving entry 0.
int WeatherTextEntry(int pattern, int period)
{
    if (pattern < 0 || pattern >= WEATHER_PATTERNS || period < 1 || period > 3) {
        pattern = 0;
        period = 1;
    }
    return (3 * pattern) + period - 1;
}

void SetHoleIntroAutoContinue(uint32_t ms)
{
    g_autoContinueMs = ms;
}

void HoleIntroScreen()
{
    FlowCalls& calls = TheFlowCalls;
    WidgetGroup* hud = BuildHoleIntroHud();
    TrailAllowed = 0;
    ShowGreenOverlay = 0;
    ShotHoled = 0;
    TheShotSettings.putting = 0;
    BallVisible = 0;
    // The items belong to the post-shot menu, so they get this screen's labels before the menu is
    // built from them.
    PostShotItems[POST_SHOT_CONTINUE].label = InGameText(14, 14);
    PostShotItems[POST_SHOT_WALK_ABOUT].label = InGameText(24, 2);
    PostShotItems[POST_SHOT_FLYBY].label = InGameText(24, 1);
    InTurnFlag = 1;

    int ids[3] = {POST_SHOT_CONTINUE, POST_SHOT_WALK_ABOUT, POST_SHOT_FLYBY};
    // Continue stands first in ids, so a count of 1 offers it alone. A null course is treated like
    // a normal one.
    const int count = (CurrentCourse && CurrentCourse->kind != COURSE_KIND_NORMAL) ? 1 : 3;

    GroundClearanceEachFrame = 1;
    TheTrajectory.count = 0;
    HoleMapActive = 0;

    PlayerRecord* player = (CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS) ? &Players[CurrentPlayer] : nullptr;
    // The flag is forced on just for the camera setup. Its old value is kept and that one bit put
    // back, so other flags changed meanwhile survive.
    const uint8_t shown = player ? (player->flags & PLAYER_SHOW_SHOT) : 0;
    if (player)
        player->flags = static_cast<uint8_t>(player->flags | PLAYER_SHOW_SHOT);
    calls.setupShotCamera(BallX(), BallZ(), -2, 0);
    if (player)
        player->flags = static_cast<uint8_t>((player->flags & ~PLAYER_SHOW_SHOT) | shown);

    // These requests are set before UpdateShotHeading so that they are in force when it runs.
    HoldShotHeading = 0;
    AimAtPinRequest = 0;
    AimFromTeeRequest = 1;
    UpdateShotHeading(0);
    SnapshotBallPosition(&GolferSpot);

    calls.updateGolferAction(nullptr);
    calls.startGolferAction(GOLFER_ADDRESS_BALL_AGAIN);
    calls.idleCommentary(nullptr);
    calls.restartAmbientTimers();

    // One complete frame is presented before any introduction commentary is started.
    Begin2DDrawing();
    calls.drawGameView(0);
    End2DDrawing();
    PresentFrame();
    ClearViewInput();
    calls.updateGolferAction(nullptr);

    calls.setCommentator(-1);
    // HoleNumber counts from 0, so 9 is the tenth hole, the one that gets the round introduction
    // when NineSelection is 2. Practice gets it on whichever hole is played; tour and championship
    // rounds do not get it here.
    if (!TourMode && !ChampionshipMode &&
        (GameType == GameTypePractice || HoleNumber == 0 || (NineSelection == 2 && HoleNumber == 9)))
        calls.playRoundIntroCommentary();
    calls.chooseHoleIntroCommentary(1);

    FlowMenu menu;
    FlowMenuBuild(&menu, ids, count);
    NoteScreenOpened("holeintro", CurrentPlayer, ids, count);
    const uint32_t opened = GetGameTime();

    bool done = false;
    while (!done && !QuitGameRequested) {
        Begin2DDrawing();
        calls.drawGameView(0);
        // Raised just around the map update, so the flag is down again for the rest of the frame.
        HoleMapActive = 1;
        if (HoleNumber < 18)
            calls.updateHoleMap();
        HoleMapActive = 0;
        DrawWeatherReport();
        WidgetGroupDrawAll(hud);
        FlowMenuDraw(&menu);
        End2DDrawing();
        PresentFrame();
        calls.setSoundListenerAtCamera();
        calls.updateAmbience();
        calls.updateWind();

        // With the runner's continue the introduction ends by itself; else it waits for a choice.
        const InputState* input = g_autoContinueMs > 0 ? ReadInput() : ReadInputFor("the hole introduction");
        // A nonzero result skips the rest of the pass, the time limit included; the next pass
        // draws again and checks afresh.
        if (RunUiFrame(input) != 0)
            continue;
        calls.updateGolferAction(input);
        calls.playMenuSound(input);
        int choice = FlowMenuPick(&menu, input);
        // Dismissing the menu counts as continue and overrides a pick made in the same frame.
        if (FlowMenuDismissed(&menu, input))
            choice = POST_SHOT_CONTINUE;
        // The time limit applies just when nothing was chosen. It is measured from opened, which
        // is not restarted after a walk about or a fly-by.
        if (choice == POST_SHOT_NONE && g_autoContinueMs > 0 && GetGameTime() - opened >= g_autoContinueMs)
            choice = POST_SHOT_CONTINUE;
        if (choice != POST_SHOT_NONE)
            NoteChoice("holeintro", choice);
        switch (choice) {
        case POST_SHOT_CONTINUE:
            done = true;
            break;
        case POST_SHOT_WALK_ABOUT:
            // Held just while free look runs and released before the camera is set up again.
            HoldShotHeading = 1;
            BallVisible = 0;
            calls.freeLookCamera();
            HoldShotHeading = 0;
            CameraBackBehindBall();
            calls.playMenuSound(input);
            calls.updateGolferAction(nullptr);
            calls.idleCommentary(nullptr);
            break;
        case POST_SHOT_FLYBY:
            HoldShotHeading = 1;
            calls.holeFlyBy();
            HoldShotHeading = 0;
            CameraBackBehindBall();
            calls.updateGolferAction(nullptr);
            calls.idleCommentary(nullptr);
            break;
        default:
            break;
        }
    }

    FlowMenuDestroy(&menu);
    // Cleared after the loop, not on first drawing, so the report stays up for the whole
    // introduction and does not return until the flag is set again.
    WeatherChanged = 0;
    ClearViewInput();
    // This screen owns the group it built: the widgets are destroyed first, then the group itself.
    if (hud) {
        WidgetGroupDestroyAll(hud);
        delete hud;
    }
}
