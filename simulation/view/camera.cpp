/*
 * Places the viewing camera by filling a shared record, target, distance and height, then turns
 * them into a view matrix for the 3D library. SetCameraMode stores the mode, PlaceCameraForMode
 * sets the globals for it, in the behind-golfer modes through the search of SetupShotCamera, and
 * RecomputeCamera derives position, height and, in some modes, pitch. The record takes effect in
 * ApplyCamera, which the search calls for each try because it judges screen markers of the applied
 * view. RecomputeCamera reads CurrentCameraMode and not an argument, so the mode must be stored
 * before it runs.
 */
#include "simulation/view/camera.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display/library_entries.h"
#include "platform/core/random.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"

CameraRecord TheCamera;
uint8_t CurrentCameraMode = 0;
CameraGroundPoint CameraTarget;
int32_t CameraDistance = 0;
int32_t CameraHeight = 350;
int32_t ShotCameraHeight = 382;
int32_t DefaultCameraDistance = 110;
uint8_t StaticViewOn = 0;
CameraPoint CameraPosition;
int32_t CameraYaw16 = 0;
int32_t CameraPitch16 = 0;
Matrix34 ViewMatrix;
uint8_t GroundClearanceEachFrame = 1;
uint8_t ApplyCameraEachFrame = 1;

namespace {

constexpr int LIE_GREEN = 4;

int16_t Yaw12(int32_t angle)
{
    return static_cast<int16_t>(angle & 0xFFF);
}

// The vertical angle of a view that drops `drop` over `distance`, as 12 bits.
int16_t PitchDownTo(int32_t drop, int32_t distance)
{
    // A drop of 500 over a distance of 500 is an eighth of a turn: 8192 as Angle16, 512 after the
    // shift.
    return static_cast<int16_t>(VectorAngle(IntVector{drop, 0, -distance}) >> 4);
}

// The offset of a camera standing at distance value d along yaw: 2 x d game units.
int32_t OrbitX(int16_t yaw, int32_t d)
{
    // Sin16 is 65536 at a quarter turn, so shifting by 15 and not 16 gives the doubled offset: yaw
    // 1024 with d 110 yields 220.
    return static_cast<int32_t>((static_cast<int64_t>(Sin16(yaw * 16)) * d) >> 15);
}

int32_t OrbitZ(int16_t yaw, int32_t d)
{
    return static_cast<int32_t>((static_cast<int64_t>(Cos16(yaw * 16)) * d) >> 15);
}

void PlaceCameraFrom(int32_t x, int32_t z, int16_t yaw, int32_t d)
{
    // Yaw a points along (sin a, -cos a), hence plus for x and minus for z. With yaw 0 and d 110
    // the camera stands at z - 220, and the record keeps the negative of that.
    TheCamera.x = -(x + OrbitX(yaw, d));
    TheCamera.z = -(z - OrbitZ(yaw, d));
}

bool BallOnTeeSpot()
{
    return TheBallPosition.x == TeeSpot.x && TheBallPosition.z == TeeSpot.z;
}

bool HoleHasWaypoints()
{
    return CurrentHoleMap && CurrentHoleMap->waypointCount > 0 && CurrentHoleMap->waypoints;
}

// The point a shot from (x, z) is played away from: the first waypoint from the tee spot
// on a hole that has them, else the pin.
CameraGroundPoint AimOrigin(int32_t x, int32_t z)
{
    if (x == TeeSpot.x && z == TeeSpot.z && HoleHasWaypoints())
        return {CurrentHoleMap->waypoints[0].x, CurrentHoleMap->waypoints[0].z};
    return {PinPosition.x, PinPosition.z};
}

struct Markers {
    int32_t groundY;  // A: the ground under the ball
    int32_t pinY;     // B: the pin, or the ball when the pin is behind the camera
};

Markers FramingMarkers(bool pinBehind)
{
    // The markers belong to the view last applied, so ApplyCamera must come first. In modes 4 to
    // 10 the pin stands in for the ball: both values are then the pin's, or the two swap when the
    // pin is behind.
    ComputeScreenMarkers(1);
    Markers m{ScreenMarkers.ground.y, ScreenMarkers.pin.y};
    if (CurrentCameraMode >= CAMERA_GREEN && CurrentCameraMode <= CAMERA_AERIAL_GREEN)
        m.groundY = ScreenMarkers.pin.y;
    if (pinBehind)
        m.pinY = ScreenMarkers.ground.y;
    return m;
}

}  // namespace

int16_t GroundDirection(int32_t fromX, int32_t fromZ, int32_t toX, int32_t toZ)
{
    // The mask comes before the shift so that a negative angle wraps into 0 to 4095 instead of
    // staying negative.
    return static_cast<int16_t>((VectorAngle(IntVector{toX - fromX, 0, toZ - fromZ}) & 0xFFFF) >> 4);
}

int32_t GroundDistance(int32_t dx, int32_t dz)
{
    const int64_t squared = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dz) * dz;
    // The square is capped at 32 bits, so a very long distance levels off near 65535 instead of
    // wrapping to a short one.
    return IntSqrt(static_cast<uint32_t>(std::min<int64_t>(squared, 0xFFFFFFFFLL)));
}

namespace {

// The placement of one mode, from the ball, the pin and the trajectory.
void PlaceCameraForMode(uint8_t mode)
{
    const int32_t ballX = TheBallPosition.x, ballZ = TheBallPosition.z;
    const CameraGroundPoint ball{ballX, ballZ};
    switch (mode) {
    case CAMERA_BEHIND_GOLFER:
        CameraHeight = 350;
        CameraTarget = ball;
        CameraDistance = 110;
        // The search leaves its pitch, height and distance in the globals. RecomputeCamera then
        // stands the camera at them round the ball, and in this mode it leaves the pitch alone.
        SetupShotCamera(static_cast<int16_t>(ballX), static_cast<int16_t>(ballZ), -4, 1);
        RecomputeCamera();
        return;
    case CAMERA_GOLFER_EYE: {
        const int32_t heightBefore = TheCamera.y;
        CameraDistance = 0;
        CameraHeight = 350;
        CameraTarget = ball;
        const CameraGroundPoint from = (BallOnTeeSpot() && HoleHasWaypoints()) ? AimOrigin(TeeSpot.x, TeeSpot.z)
                                                                             : CameraGroundPoint{PinPosition.x, PinPosition.z};
        // With distance 0 the camera stands on the ball itself, and the direction from the aim
        // origin to the ball makes it look towards that origin.
        TheCamera.yaw = GroundDirection(from.x, from.z, ballX, ballZ);
        TheCamera.pitch = PitchDownTo(heightBefore - DrawnBallPosition.height,
                                      GroundDistance(PinPosition.x - ballX, PinPosition.z - ballZ));
        RecomputeCamera();
        return;
    }
    case CAMERA_AERIAL_PAN:
    case CAMERA_FAIRWAY: {
        // With the ball at x 0 and the pin at x 300 the target is at 200. The half turn added to
        // the yaw puts the camera on the pin's side of it, looking back to the ball.
        CameraTarget = {ballX + (2 * (PinPosition.x - ballX)) / 3, ballZ + (2 * (PinPosition.z - ballZ)) / 3};
        CameraDistance = 110;
        CameraHeight = (mode == CAMERA_AERIAL_PAN) ? 1000 : 350;
        TheCamera.yaw = Yaw12(GroundDirection(CameraTarget.x, CameraTarget.z, ballX, ballZ) + 2048);
        if (mode == CAMERA_AERIAL_PAN)
            TheCamera.pitch = PitchDownTo(1000, GroundDistance(CameraTarget.x - ballX, CameraTarget.z - ballZ));
        RecomputeCamera();
        return;
    }
    case CAMERA_END_OF_ARC: {
        CameraTarget = ball;
        if (TheTrajectory.count > 0) {
            const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
            CameraTarget = {last.x, last.z};
        }
        // The camera ends up 220 to 1870 game units beyond the last trajectory point, looking back
        // along the line to the ball.
        CameraDistance = std::clamp(TheTrajectory.shotLength, 110, 935);
        CameraHeight = 350;
        TheCamera.yaw = GroundDirection(ballX, ballZ, CameraTarget.x, CameraTarget.z);
        RecomputeCamera();
        return;
    }
    case CAMERA_FREE:
        CameraDistance = 110;
        CameraHeight = 350;
        RecomputeCamera();
        return;
    case CAMERA_GREEN:
    case CAMERA_GREEN_LEFT:
    case CAMERA_GREEN_RIGHT:
    case CAMERA_BEHIND_PIN:
    case CAMERA_BEHIND_GOLFER_GREEN:
        CameraDistance = 220;
        CameraHeight = 350;
        break;
    case CAMERA_GREEN_HIGH:
    case CAMERA_GREEN_LEFT_HIGH:
    case CAMERA_GREEN_RIGHT_HIGH:
        CameraDistance = 220;
        CameraHeight = 1000;
        break;
    case CAMERA_AERIAL_GREEN:
        // Almost straight down, about 88.6 degrees. RecomputeCamera computes the pitch for modes 4
        // to 9 and 12 only, so this value survives it.
        TheCamera.pitch = 1008;
        CameraHeight = 2000;
        CameraDistance = 0;
        break;
    default:
        return;
    }

    if (mode == CAMERA_BEHIND_GOLFER_GREEN) {
        CameraTarget = ball;
        SetupShotCamera(static_cast<int16_t>(ballX), static_cast<int16_t>(ballZ), -1, 1);
    } else {
        CameraTarget = {PinPosition.x, PinPosition.z};
        // The turn is counted from the ball's side of the pin: 2048 stands the camera opposite the
        // ball, 1024 either way a quarter turn round.
        int32_t turn = 2048;
        if (mode == CAMERA_GREEN_LEFT || mode == CAMERA_GREEN_LEFT_HIGH)
            turn = 1024;
        else if (mode == CAMERA_GREEN_RIGHT || mode == CAMERA_GREEN_RIGHT_HIGH)
            turn = -1024;
        TheCamera.yaw = Yaw12(GroundDirection(CameraTarget.x, CameraTarget.z, ballX, ballZ) + turn);
    }
    RecomputeCamera();
}

}  // namespace

void SetCameraMode(uint8_t mode)
{
    // Modes that set no pitch of their own, such as the fairway view, rely on this level start.
    TheCamera.pitch = 0;
    const bool onGreen = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z))
                         == LIE_GREEN;
    if (mode == CAMERA_BEHIND_GOLFER && onGreen)
        mode = CAMERA_BEHIND_GOLFER_GREEN;
    else if (mode == CAMERA_BEHIND_GOLFER_GREEN && !onGreen)
        mode = CAMERA_BEHIND_GOLFER;
    CurrentCameraMode = mode;
    PlaceCameraForMode(mode);

    // Every mode, not only the green ones: the static view shows the new placement.
    if (StaticViewOn) {
        // SetStaticView ignores a request for the state it is already in, so the view must go off
        // before it can take the new target.
        SetStaticView(0);
        DrawAndPresentPlayView();
        SetStaticView(1);
    }
}

void SetupShotCamera(int16_t x, int16_t z, int16_t code, uint8_t flags)
{
    const int32_t maximum = (flags == 0) ? 880 : (flags == 2 ? 220 : 440);
    const int32_t h = (flags == 0) ? ShotCameraHeight * 2 : ShotCameraHeight;
    CameraHeight = h;
    CameraDistance = (flags == 0) ? DefaultCameraDistance * 2 : DefaultCameraDistance;
    // Changed only after the line above has read it: the first search starts from 110, or 220 with
    // flags 0, and later ones from 400 or 800.
    DefaultCameraDistance = 400;

    const int32_t savedBallX = TheBallPosition.x, savedBallZ = TheBallPosition.z;
    // The markers follow the ball, so it is moved to the point for the search and put back at the
    // end. A return added in between would leave the ball displaced.
    TheBallPosition.x = x;
    TheBallPosition.z = z;

    int32_t yaw = code;
    if (code < 0) {
        const CameraGroundPoint origin = AimOrigin(x, z);
        switch (code) {
        case -1:
            yaw = GroundDirection(origin.x, origin.z, x, z);
            break;
        case -2:
            yaw = GroundDirection(origin.x, origin.z, x, z) + (Random() % 1024) - 512;
            break;
        case -3:
            yaw = TheShotSettings.aim;
            break;
        default:
            yaw = TheShotSettings.aim + 2048;
            break;
        }
    }
    TheCamera.yaw = Yaw12(yaw);

    // The pin is behind the camera when the view turns more than a quarter from the line
    // pin to point; the shortest difference, so that aims either side of north agree.
    const int32_t pinToPoint = VectorAngle(IntVector{x - PinPosition.x, 0, z - PinPosition.z}) & 0xFFFF;
    const bool pinBehind = std::abs(AngleDifference((TheCamera.yaw * 16) & 0xFFFF, pinToPoint)) > 16384;
    PlaceCameraFrom(x, z, TheCamera.yaw, CameraDistance);

    // The + 1 keeps both steps above zero, so the loops end. A height of 382 gives step 4 and nine
    // heights down to 350; a maximum of 440 gives step 17 and twenty distances from 440 to 117.
    const int32_t sh = (h - 350) / 10 + 1;
    const int32_t sd = (maximum - 110) / 20 + 1;
    const int32_t top = DisplayWindow.y;
    const int32_t bottom = DisplayWindow.y + DisplayWindow.height;
    const int32_t margin = DisplayWindow.height / 10;
    // In a window 480 high starting at row 0 the margin is 48, so rows 49 to 431 count as inside.
    auto inside = [&](int32_t y) { return y > top + margin && y < bottom - margin; };
    bool found = false;
    // Flat views are tried before steep ones, then high before low, then far before near, so the
    // first fit is the farthest one for its pitch and height. Found stops all three loops, and the
    // globals keep the values of that try.
    for (int32_t pitch = 0; pitch < 512 && !found; pitch += 51) {
        for (int32_t hh = h; hh >= 350 && !found; hh -= sh) {
            TheCamera.pitch = static_cast<int16_t>(pitch);
            CameraDistance = maximum;
            CameraHeight = hh;
            ApplyCamera(1);
            if (top >= FramingMarkers(pinBehind).pinY)
                continue;
            for (int32_t d = maximum; d >= 110; d -= sd) {
                CameraDistance = d;
                // Order matters: the ground height is taken at the new position, and the markers
                // need the view applied after both.
                PlaceCameraFrom(x, z, TheCamera.yaw, d);
                PutCameraAboveGround();
                ApplyCamera(1);
                const Markers m = FramingMarkers(pinBehind);
                // The ball has slipped below the window, so the remaining distances are given up
                // and the next height is tried.
                if (m.groundY > bottom)
                    break;
                if (inside(m.groundY) && inside(m.pinY)) {
                    found = true;
                    break;
                }
            }
        }
    }

    TheBallPosition.x = savedBallX;
    TheBallPosition.z = savedBallZ;
}

void RecomputeCamera()
{
    // Read again at each call, so the view follows a trajectory that has changed since the mode
    // was chosen.
    if (CurrentCameraMode == CAMERA_END_OF_ARC && TheTrajectory.count > 0) {
        const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
        CameraTarget = {last.x, last.z};
    }
    PlaceCameraFrom(CameraTarget.x, CameraTarget.z, TheCamera.yaw, CameraDistance);
    const int32_t x = -TheCamera.x, z = -TheCamera.z;
    // Needs the position just placed, and the pitch below needs this height in turn.
    TheCamera.y = MaxGroundHeightAround(x, z) + CameraHeight;
    if (CurrentCameraMode >= CAMERA_GREEN && CurrentCameraMode <= CAMERA_GREEN_RIGHT_HIGH) {
        TheCamera.pitch = PitchDownTo(TheCamera.y - PinPosition.height,
                                      GroundDistance(x - PinPosition.x, z - PinPosition.z));
    } else if (CurrentCameraMode == CAMERA_BEHIND_GOLFER_GREEN) {
        TheCamera.pitch = PitchDownTo(TheCamera.y - TheBallPosition.height,
                                      GroundDistance(x - TheBallPosition.x, z - TheBallPosition.z));
    }
}

void ApplyCamera(int replace)
{
    const int32_t x = -TheCamera.x, z = -TheCamera.z;
    // In sixteenths of a game unit, where 5600 is 350 units. Over ground at 100 a camera at 200 is
    // drawn from 450; TheCamera.y itself stays 200, and only CameraPosition shows the raised
    // height.
    const int32_t e = std::max(MaxGroundHeightAround(x, z) * 16 + 5600, TheCamera.y * 16);
    Matrix34 t, ry, rx, rz, a, b;
    MakeScaleMatrix(65536, t);
    t.m[0][3] = static_cast<float>(-x * 16);
    t.m[1][3] = static_cast<float>(-e);
    t.m[2][3] = static_cast<float>(-z * 16);
    MakeRotationY(TheCamera.yaw * 16, ry);
    MakeRotationX(-TheCamera.pitch * 16, rx);
    MakeRotationZ(0, rz);
    // The move to the camera's position must act first, then yaw, pitch and roll; another order
    // would turn the world about its own origin.
    MatrixMultiply(ry, t, a);
    MatrixMultiply(rx, a, b);
    MatrixMultiply(rz, b, ViewMatrix);
    CameraYaw16 = TheCamera.yaw * 16;
    CameraPitch16 = TheCamera.pitch * 16;
    CameraPosition = {x, e / 16, z};
    ApplyViewWindow(replace);
}

void PutCameraAboveGround()
{
    TheCamera.y = MaxGroundHeightAround(-TheCamera.x, -TheCamera.z) + CameraHeight;
}

void CopyCamera(CameraRecord* destination)
{
    if (destination)
        *destination = TheCamera;
}

void SetStaticView(int on)
{
    if (on && !StaticViewOn) {
        const int32_t h = GroundHeightIfLoaded(CameraTarget.x, CameraTarget.z);
        // 440 game units become 8192 library units, and z runs the other way: z 440 is passed as
        // 524288 - 8192 = 516096.
        LibraryEntries.NewStaticViewMode_(CameraTarget.x * 8192.0f / 440.0f,
                                          524288.0f - CameraTarget.z * 8192.0f / 440.0f, h * 8192.0f / 440.0f, 1);
        StaticViewOn = 1;
    } else if (!on && StaticViewOn) {
        StaticViewOn = 0;
        LibraryEntries.NewStaticViewMode_(0.0f, 0.0f, 0.0f, 0);
    }
}

int32_t AngleDifference(int32_t a, int32_t b)
{
    // Both angles must lie in 0 to 65535, or the test below cannot match b. From 61440 to 4096 the
    // raw difference is -57344, which folds to -8192; adding that to a misses b, so the sign flips
    // to 8192.
    int32_t d = b - a;
    if (d > 32768 || d < -32768)
        d = static_cast<int16_t>(65536 - d);
    if (((a + d) & 0xFFFF) != b)
        d = -d;
    return d;
}

void ProjectToScreen(const FloatVector* points, ScreenPoint* results, int count)
{
    for (int i = 0; i < count; ++i) {
        float sx = 0.0f, sy = 0.0f, depth = 0.0f;
        // The divisor is 440 times 16 because the points come in sixteenths. Without the library
        // entry each result is zero.
        if (LibraryEntries.ConvertToScreen_)
            LibraryEntries.ConvertToScreen_(points[i].x * 8192.0f / 7040.0f, 524288.0f - points[i].z * 8192.0f / 7040.0f,
                                        points[i].y * 8192.0f / 7040.0f, &sx, &sy, &depth);
        results[i] = {static_cast<int32_t>(sx), static_cast<int32_t>(sy), static_cast<int32_t>(depth), 0};
    }
}

void ResetCameraGlobals()
{
    TheCamera = CameraRecord{};
    CurrentCameraMode = 0;
    CameraTarget = {};
    CameraDistance = 0;
    CameraHeight = 350;
    ShotCameraHeight = 382;
    DefaultCameraDistance = 110;
    StaticViewOn = 0;
    CameraPosition = {};
    CameraYaw16 = 0;
    CameraPitch16 = 0;
    ViewMatrix = Matrix34{};
    GroundClearanceEachFrame = 1;
    ApplyCameraEachFrame = 1;
    // A null input returns right after the held time and drag anchor are reset.
    UserCameraControl(nullptr, 0);
}
