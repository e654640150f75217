/*
 * Lets a ball that went into water be put back on a point of the path it flew. LastDryPathPoint
 * sets the far limit, MoveSelection moves an index between 0 and that limit, and PutBallAt turns
 * the index into a ball position. A human repeats this frame by frame until accepting; a computer
 * player makes one move back from the limit and is done. The path in TheTrajectory must still be
 * that of the last shot.
 */
#include "simulation/shot/ball_drop.h"

#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/two_line_notice.h"
#include "ingame_ui/kit/ui_keys.h"
#include "media/sound/sound_manager.h"
#include "platform/display/cursor.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/view_scripts.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"

namespace {

constexpr int LIE_WATER_OR_GREEN_RADIUS = 330;
constexpr int LIE_GREEN = 4;

bool Wet(int index)
{
    const TrajectoryPoint& p = TheTrajectory.points[index];
    return WaterOrGreenNear(p.x, p.z, LIE_WATER_OR_GREEN_RADIUS) != 0;
}

void PutBallAt(int index)
{
    const TrajectoryPoint& p = TheTrajectory.points[index];
    TheBallPosition.x = p.x;
    TheBallPosition.z = p.z;
    TheBallPosition.height = GroundHeightIfLoaded(p.x, p.z);
    // The drawn ball is moved together with the real one, so the picture shows the place that
    // would be accepted.
    DrawnBallPosition = {p.x, static_cast<int16_t>(TheBallPosition.height), p.z};
}

// Moves by step within 0..limit, past points that are wet or on the green.
int MoveSelection(int selected, int step, int limit)
{
    if (step == 0)
        return selected;
    for (;;) {
        // The same stride is repeated until a usable point turns up, so one key step can jump a
        // whole wet stretch. From point 10 with step 1 and points 11 to 13 wet, the result is 14.
        int next = selected + step;
        if (next < 0)
            return 0;
        if (next > limit)
            return limit;
        selected = next;
        const TrajectoryPoint& p = TheTrajectory.points[selected];
        // Point 0 is accepted whatever lies around it, so there is a place to drop even when the
        // rest of the path is wet.
        if (selected == 0 || !(Wet(selected) || LieAt(p.x, p.z) == LIE_GREEN))
            return selected;
    }
}

}  // namespace

// Searches backwards from the end, so dry points beyond an earlier stretch of water still count.
// The count is held to the array size, and an empty path gives 0.
int LastDryPathPoint()
{
    const int count = TheTrajectory.count < TRAJECTORY_MAX_POINTS ? TheTrajectory.count : TRAJECTORY_MAX_POINTS;
    for (int i = count - 1; i >= 0; --i)
        if (!Wet(i))
            return i;
    return 0;
}

void PlaceBallManually()
{
    ShotCalls& calls = TheShotCalls;
    OpenTwoLineNotice(SHOT_NOTICE_WATER_DROP);
    BallVisible = 1;
    GroundClearanceEachFrame = 1;
    calls.startGolferAction(10);
    SetMouseMode(1);
    ShowMouseCursor(0);

    const int limit = LastDryPathPoint();
    const PlayerRecord* player = ShotPlayer();
    const bool human = player && (player->flags & PLAYER_HUMAN);
    // A human begins at the start of the path and walks forward; a computer player, or no player
    // record at all, begins at the limit.
    int selected = human ? 0 : limit;
    if (TheTrajectory.count > 0) {
        PutBallAt(selected);
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 0);
    }
    // The camera follows the ball at the offset the framing gave.
    const float offsetX = static_cast<float>(-TheCamera.x - TheBallPosition.x);
    const float offsetY = static_cast<float>(TheCamera.y - TheBallPosition.height);
    const float offsetZ = static_cast<float>(-TheCamera.z - TheBallPosition.z);
    uint32_t lastTime = GetGameTime();

    while (!QuitGameRequested && TheTrajectory.count > 0) {
        // A human walks the ball; a computer's drop goes on by itself.
        const InputState* input = human ? ReadInputFor("the ball drop") : ReadInput();
        // A nonzero result means the frame was used up elsewhere: nothing moves, and the loop
        // tests for quitting again.
        if (calls.runUiFrame(input))
            continue;
        PutBallAt(selected);
        // The camera stores x and z with the opposite sign to the ball. With the ball at x 1000
        // and the camera at -1400 the offset is 400, so a ball moved to 1100 puts the camera at
        // -1500.
        TheCamera.x = -static_cast<int32_t>(static_cast<float>(TheBallPosition.x) + offsetX);
        TheCamera.y = static_cast<int32_t>(static_cast<float>(TheBallPosition.height) + offsetY);
        TheCamera.z = -static_cast<int32_t>(static_cast<float>(TheBallPosition.z) + offsetZ);
        GroundClearanceEachFrame = 0;
        int step = -1;
        if (human) {
            Begin2DDrawing();
            DrawGameView(0);
            DrawTwoLineNotice();
            End2DDrawing();
            PresentFrame();
            SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                             TheCamera.roll);
            UpdateAmbience();
            UpdateWind();
            calls.playMenuSound(input);
            // Accepting leaves before the selection moves, so the ball stays at the point just
            // drawn.
            if (KeyWentDown(input, HOST_KEY_RETURN) || KeyWentDown(input, HOST_KEY_MOUSE_LEFT))
                break;
            const uint32_t now = GetGameTime();
            const int64_t frameTime = now - lastTime;
            lastTime = now;
            const int64_t below = (static_cast<int64_t>(ViewScreenHeight()) * 1000) / 2;
            // The mouse step grows with frame time and shrinks with screen height. At height 600,
            // a 20 ms frame with deltaY -150 gives -(-300000 / 300000), one point forward; smaller
            // products round to 0.
            step = input ? static_cast<int>(-((frameTime * input->deltaY * 100) / below)) : 0;
            if (KeyIsHeld(input, HOST_KEY_UP))
                step = 1;
            // A held key replaces the mouse step, and Down wins when both keys are held.
            if (KeyIsHeld(input, HOST_KEY_DOWN))
                step = -1;
        }
        selected = MoveSelection(selected, step, limit);
        if (!human) {
            // The loop does not come round again for a computer player, so the new point has to be
            // applied here.
            PutBallAt(selected);
            break;
        }
    }
    CloseTwoLineNotice();
    SetMouseMode(0);
    ShowMouseCursor(1);
    // The dropped ball lies where it was put, not where the stroke into the water was
    // played from (a shot from a bunker must not leave the drop on the grass in sand).
    if (TheTrajectory.count > 0)
        TheShotSettings.ballLieState = RestingLieState(TheBallPosition.x, TheBallPosition.z);
}
