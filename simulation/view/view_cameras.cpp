/*
 * Places the camera of each view window, frame by frame, while the recorded flight in
 * TheTrajectory plays back. UpdateViewWindowCamera first moves the window on through its script,
 * then loads the camera stored for it, and during a flight lets ChaseCamera or HighPointCamera
 * replace that according to the view type. The result is saved in the window's running camera,
 * which the next frame may fall back on. TheCamera, CameraHeight and DisplayWindow are shared by
 * the windows, so each must be drawn before the next one is updated. PlaceViewCamera supplies the
 * starting positions at ball and landing point.
 */
#include "simulation/view/view_cameras.h"

#include "platform/core/fixed_math.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/view/view_scripts.h"
#include "simulation/view/world_view.h"

uint8_t ViewCamerasRunning;
int16_t ChaseDistance = 660;

namespace {

// Clamps to the array, not to TheTrajectory.count, so an index past the end of the flight still
// reads a point.
const TrajectoryPoint& PathPoint(int index)
{
    if (index < 0)
        index = 0;
    if (index >= TRAJECTORY_MAX_POINTS)
        index = TRAJECTORY_MAX_POINTS - 1;
    return TheTrajectory.points[index];
}

// The mask comes before the shift so that the angle runs from 0 to 4095, 4096 to the turn.
int32_t AngleOf(int32_t dx, int32_t dz)
{
    return (VectorAngle(IntVector{dx, 0, dz}) & 0xFFFF) >> 4;
}

// The product is taken in 64 bits. A shift of 16 gives half the distance that a shift of 15 gives
// for the same d.
int32_t Offset(int32_t trig, int32_t d, int shift)
{
    return static_cast<int32_t>((static_cast<int64_t>(trig) * d) >> shift);
}

void ChaseCamera(ViewWindow& w)
{
    const int type = w.viewType;
    int32_t x = DrawnBallPosition.x, y = DrawnBallPosition.height, z = DrawnBallPosition.z;
    const int32_t sx = FlightStartPosition.x, sz = FlightStartPosition.z;
    int32_t yaw;
    // The camera stands off from the ball in the direction of yaw. These three types point it
    // towards the landing, so the camera is ahead of the ball; the others point it back to the
    // start. Type 8 adds a quarter turn to stand at the side.
    if (type == 6 || type == 13 || type == 15)
        yaw = AngleOf(TheTrajectory.landingX - sx, TheTrajectory.landingZ - sz);
    else
        yaw = AngleOf(sx - TheTrajectory.landingX, sz - TheTrajectory.landingZ);
    if (type == 8)
        yaw += 1024;
    const int32_t pitch = 384;
    const int32_t index = TheTrajectory.playbackIndex;
    // Turns the view evenly between PanStartPoint and the switch point: with PanAmount 2048, start
    // 0 and switch point 200, index 50 adds 512, an eighth of a turn. The last test keeps the
    // divisor from being 0.
    if (w.turning && index > PanStartPoint && w.switchPoint != PanStartPoint)
        yaw += (PanAmount * (index - PanStartPoint)) / (w.switchPoint - PanStartPoint);
    const int32_t d = ChaseDistance;
    x += Offset(Sin16((yaw * 16) & 0xFFFF), d, 15);
    z -= Offset(Cos16((yaw * 16) & 0xFFFF), d, 15);
    y += Offset(Sin16(pitch * 16), d, 15);
    TheCamera.x = -x;
    TheCamera.y = y;
    TheCamera.z = -z;
    TheCamera.yaw = static_cast<int16_t>(yaw);
    TheCamera.pitch = static_cast<int16_t>(pitch);

    if (TheShotSettings.putting) {
        ChaseDistance = 660;
    } else {
        // Takes effect from the next frame, as the camera is already placed. Short carries move it
        // further off: 40 carry points give 660 + 5 * 60 / 2 = 810, none gives 910, and 100 or
        // more leave the distance as it was.
        const int32_t t = 100 - TheTrajectory.carryPoints;
        if (t > 0 && t <= 100)
            ChaseDistance = static_cast<int16_t>(660 + (5 * t) / 2);
    }
}

void HighPointCamera(ViewWindow& w)
{
    const int type = w.viewType;
    const int h = HighestFlightPoint(w.viewStart, w.switchPoint);
    const TrajectoryPoint& p = PathPoint(h);
    if (type == 17 && ViewScripts[w.script][w.scriptPosition] != VIEW_SCRIPT_WINDOW_END) {
        // Cuts the view off just past the top when another view follows. The search leaves out its
        // end point, so h + 1 lets the next frame find the same top again; h itself would make it
        // move back a point.
        int32_t sp = h + 1;
        if (sp > TheTrajectory.count - 1)
            sp = TheTrajectory.count - 1;
        w.switchPoint = static_cast<uint16_t>(sp < 0 ? 0 : sp);
    }
    int32_t x, y, z;
    if (type == 17 || type == 19) {
        x = p.x;
        y = p.height;
        z = p.z;
    } else {
        const TrajectoryPoint& a = PathPoint(w.viewStart);
        const TrajectoryPoint& b = PathPoint(w.switchPoint);
        const int32_t mx = (a.x + b.x) / 2, mz = (a.z + b.z) / 2;
        // A quarter turn from the line between the view's two ends, so the camera looks at the
        // flight from the side, out from its middle.
        const int32_t yaw = AngleOf(mx - a.x, mz - a.z) + 1024;
        x = mx - Offset(Sin16((yaw * 16) & 0xFFFF), 880, 16);
        z = mz + Offset(Cos16((yaw * 16) & 0xFFFF), 880, 16);
        y = p.height + (type == 18 ? 1536 : 512);
    }
    const int32_t dx = x - DrawnBallPosition.x, dz = z - DrawnBallPosition.z;
    const int32_t d = GroundDistance(dx, dz);
    // Within 150 units the camera stays as the last frame saved it, angles and height included.
    if (d > 150) {
        TheCamera.x = -x;
        TheCamera.y = y;
        TheCamera.z = -z;
        TheCamera.yaw = static_cast<int16_t>(AngleOf(dx, dz));
        TheCamera.pitch = static_cast<int16_t>(VectorAngle(IntVector{y - DrawnBallPosition.height, 0, -d}) >> 4);
    } else {
        // A ball passing close under the camera would spin it round.
        TheCamera.x = w.running.x;
        TheCamera.y = w.running.y;
        TheCamera.z = w.running.z;
        TheCamera.pitch = static_cast<int16_t>(w.running.pitch);
        TheCamera.yaw = static_cast<int16_t>(w.running.yaw);
        CameraHeight = w.running.cameraHeight;
    }
}

}  // namespace

// Loads the stored camera afresh on every call, so the moving views below start from the same
// place each frame.
void UpdateViewWindowCamera(int window)
{
    ViewWindow& w = ViewWindows[window];
    const uint8_t* script = ViewScripts[w.script < VIEW_SCRIPT_COUNT ? w.script : VIEW_SCRIPT_DEFAULT];
    const int32_t count = TheTrajectory.count;
    const int32_t index = TheTrajectory.playbackIndex;
    // Moves on by one script entry per call at most, and only during the flight. An entry whose
    // switch point is count - 1 can never be passed, so it lasts to the end.
    if (count > index && index > w.switchPoint && !w.finished && script[w.scriptPosition] != VIEW_SCRIPT_WINDOW_END) {
        w.viewType = static_cast<uint8_t>(PickViewType(static_cast<int8_t>(script[w.scriptPosition])));
        w.currentEntry = w.scriptPosition;
        // With 200 points, 5 percent switches at point 10; 101 percent gives 202, cut to 199.
        int32_t sp = (count * script[w.scriptPosition + 1]) / 100;
        if (sp > count - 1)
            sp = count - 1;
        w.switchPoint = static_cast<uint16_t>(sp < 0 ? 0 : sp);
        w.scriptPosition = static_cast<uint16_t>(w.scriptPosition + 2);
        w.finished = 0;
        w.turning = 0;
    }
    SetViewWindow(w.x, w.y, w.width, w.height, 0);

    // Outside the flight such a window keeps showing its running camera; once ViewCamerasRunning
    // is set it starts from the stored one.
    if (w.keepRunningCamera && !ViewCamerasRunning) {
        TheCamera.x = w.running.x;
        TheCamera.y = w.running.y;
        TheCamera.z = w.running.z;
        TheCamera.pitch = static_cast<int16_t>(w.running.pitch);
        TheCamera.yaw = static_cast<int16_t>(w.running.yaw);
        CameraHeight = w.running.cameraHeight;
    } else {
        TheCamera.x = w.setupX;
        TheCamera.y = w.setupY;
        TheCamera.z = w.setupZ;
        TheCamera.pitch = static_cast<int16_t>(w.setupPitch);
        TheCamera.yaw = static_cast<int16_t>(w.setupYaw);
        CameraHeight = w.setupCameraHeight;
    }
    const int sw = ViewScreenWidth(), sh = ViewScreenHeight();
    // The window's shape relative to the screen's: 1.0 for the full screen, 0.5 for its left half.
    DisplayWindow = {w.x, w.y, w.width, w.height, 1.0f,
                     w.height > 0 ? static_cast<float>(static_cast<int64_t>(w.width) * sh) /
                                        static_cast<float>(static_cast<int64_t>(w.height) * sw)
                                  : 1.0f};
    if ((!w.keepRunningCamera || !ViewCamerasRunning) && w.groundClearance)
        PutCameraAboveGround();

    if (ViewCamerasRunning) {
        switch (w.viewType) {
        case 0: case 1: case 2: case 3: case 4:
            PutCameraAboveGround();
            break;
        case 5: case 6: case 8: case 12: case 13: case 14: case 15:
            ChaseCamera(w);
            break;
        case 7: case 17: case 18: case 19:
            HighPointCamera(w);
            break;
        default:
            break;
        }
    }
    // Must follow the placement above, since HighPointCamera reads this back in the next frame.
    w.running = {TheCamera.x, TheCamera.y, TheCamera.z, TheCamera.pitch, TheCamera.yaw, CameraHeight};
    ApplyCamera(0);
}

void PlaceViewCamera(int kind)
{
    const uint8_t keptMode = CurrentCameraMode;
    CurrentCameraMode = 0;
    // Comes before the ball position is read below, so the placement uses the restored shot.
    RestoreShotState();
    const int32_t bx = TheBallPosition.x, bz = TheBallPosition.z;
    const int32_t lx = TheTrajectory.landingX, lz = TheTrajectory.landingZ;
    switch (kind) {
    case 0: case 1: case 4: {
        TheCamera.x = -bx;
        TheCamera.z = -bz;
        const int32_t yaw = AngleOf(bx - lx, bz - lz);
        // SetupShotCamera works with the height set here. Kinds 1 and 3 raise it to 750 for that
        // call; afterwards it is 350, whatever it was before.
        ShotCameraHeight = kind == 1 ? 750 : 350;
        SetupShotCamera(static_cast<int16_t>(bx), static_cast<int16_t>(bz), static_cast<int16_t>(yaw), kind == 0 ? 0 : 1);
        ShotCameraHeight = 350;
        break;
    }
    case 2: case 3: {
        TheCamera.x = -lx;
        TheCamera.z = -lz;
        // Opposite in direction to the angle used for the kinds at the ball.
        const int32_t yaw = AngleOf(lx - bx, lz - bz);
        CameraHeight = ShotCameraHeight;
        ShotCameraHeight = kind == 3 ? 750 : 350;
        SetupShotCamera(static_cast<int16_t>(lx), static_cast<int16_t>(lz), static_cast<int16_t>(yaw), kind == 2 ? 0 : 1);
        ShotCameraHeight = 350;
        break;
    }
    case 9:
        TheCamera.x = -bx;
        TheCamera.z = -bz;
        TheCamera.yaw = static_cast<int16_t>(AngleOf(bx - lx, bz - lz));
        CameraDistance = 0;
        TheCamera.pitch = 0;
        CameraHeight = 350;
        break;
    // Other kinds leave the camera where RestoreShotState left it.
    default:
        break;
    }
    CurrentCameraMode = keptMode;
}

void ResetViewCameras()
{
    ViewCamerasRunning = 0;
    ChaseDistance = 660;
}
