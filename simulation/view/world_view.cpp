/*
 * Turns the shot's state into one drawn frame, converting course coordinates to library units on
 * the way. DrawGameView settles the ball's height and the camera first, then places sprites, trail
 * and flag between Begin3D_ and End3D_ before the hole is drawn. The aim and the golfer's position
 * are updated inside that same pass, so drawing a frame also changes shot state. Once the 3D part
 * is closed, the ball's ground point and the pin are projected into ScreenMarkers.
 */
#include "simulation/view/world_view.h"

#include <algorithm>
#include <limits>

#include "ingame_ui/flow/hole_map_overlay.h"
#include "ingame_ui/flow/ingame_view.h"
#include "media/sound/sound_manager.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/view/green_overlay.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"

DisplayWindowRecord DisplayWindow = {0, 0, 640, 480, 1.0f, 1.0f};
DrawnBall DrawnBallPosition;
uint8_t BallHeightFromFlight;
uint8_t AimAtPinRequest = 1;
uint8_t AimFromTeeRequest;
uint8_t HoldShotHeading;
int16_t PinAim;
ScreenMarkerPair ScreenMarkers;
const uint8_t OtherBallColours[4] = {18, 19, 20, 21};
CameraRecord PreviousCamera;

namespace {

constexpr int LIE_TEE_SPOT = -1;
constexpr int LIE_GREEN = 4;

// Scales course units so that 440 of them become 8192 library units; heights use the same factor.
float LibraryX(double x)
{
    return static_cast<float>(x * 8192 / 440.0);
}

// The library's z axis runs the opposite way: course z 0 maps to 524288, z 440 to 516096 and z
// 28160 to 0.
float LibraryZ(double z)
{
    return static_cast<float>(524288 - z * 8192 / 440.0);
}

float LibraryH(double h)
{
    return static_cast<float>(h * 8192 / 440.0);
}

int16_t AimToward(int32_t x, int32_t z)
{
    return GroundDirection(TheBallPosition.x, TheBallPosition.z, x, z);
}

// A point far off screen must not wrap round to the other side of it.
int16_t ScreenWord(int32_t value)
{
    // Clamping keeps the side: 40000 becomes 32767, where a plain cast would give -25536.
    return static_cast<int16_t>(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

ScreenMarker Project(int32_t x, int32_t height, int32_t z)
{
    const FloatVector point{static_cast<float>(x * 16), static_cast<float>(height * 16), static_cast<float>(z * 16)};
    ScreenPoint result{};
    ProjectToScreen(&point, &result, 1);
    return {ScreenWord(result.x), ScreenWord(result.y)};
}

// Fills the screen with one polygon and clears the request, so a request lasts one drawn frame.
// Both TheDisplay and TheSoundManager must exist; DrawGameView checks them before calling.
void DrawLightning()
{
    const float w = TheDisplay->width, h = TheDisplay->height;
    const ScreenVertex corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    LibraryEntries.DrawPoly_(corners, 4, OverlayColours[0], nullptr, 0);
    TheSoundManager->flashRequest = 0;
}

void PlaceBall()
{
    const float x = LibraryX(DrawnBallPosition.x), z = LibraryZ(DrawnBallPosition.z);
    LibraryEntries.PlaceSpriteInWorld_(x, z, LibraryH(DrawnBallPosition.height), 128.0f, 128.0f, 0, 0);
    const int32_t ground = GroundHeightIfLoaded(DrawnBallPosition.x, DrawnBallPosition.z);
    // The second sprite lies on the ground beneath the ball and is placed only when the ball is
    // strictly higher; at equal height the ball is drawn alone.
    if (ground < DrawnBallPosition.height)
        LibraryEntries.PlaceSpriteInWorld_(x, z, LibraryH(ground), 128.0f, 128.0f, 0, 5);
}

void PlaceFlag()
{
    // With target stats active the flag goes to the course origin, since LibraryX(0) is 0 and
    // LibraryZ(0) is 524288, and PinPosition is not used.
    if (TargetStatsHolder && *TargetStatsHolder) {
        LibraryEntries.SetFlagPosition_(0.0f, 524288.0f, 1);
        return;
    }
    const int state = (TheShotSettings.putting || ShotHoled) ? 1 : 0;
    LibraryEntries.SetFlagPosition_(LibraryX(PinPosition.x), LibraryZ(PinPosition.z), state);
}

}  // namespace

void DrawGameView(int mode)
{
    if (mode == 3)
        return;
    // Outside a flight the ball follows the terrain. This comes before the camera work and the
    // drawing so that they see the settled height.
    if (!BallHeightFromFlight)
        TheBallPosition.height = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    if (GroundClearanceEachFrame)
        PutCameraAboveGround();
    if (TheDisplay && !(TheDisplay->flags & Inactive)) {
        if (ApplyCameraEachFrame)
            ApplyCamera(0);
        if (mode == 2) {
            DrawSwingMeter();
            DrawSwingMeterMarks();
        } else if (mode == 0) {
            LibraryEntries.Begin3D_();
            if (TheSoundManager && TheSoundManager->flashRequest) {
                // A thunder clap: this frame is the lightning alone.
                DrawLightning();
            } else {
                if (ShowTrail && TrailAllowed) {
                    // The full arc needs ProArcShown. Without it a trail appears only after a spin
                    // change and covers the first half of the points: 101 points give 50.
                    if (ProArcShown)
                        DrawBallTrail(TheTrajectory.points, TheTrajectory.count, TheTrajectory.resultClass);
                    else if (TheShotSettings.spinChanged)
                        DrawBallTrail(TheTrajectory.points, TheTrajectory.count / 2, TheTrajectory.resultClass);
                }
                if (ShowGreenOverlay)
                    UpdateGreenOverlay();
                if (BallVisible)
                    PlaceBall();
                DrawOtherBalls();
                // A lightning frame skips this branch, so a pending aim request waits for the next
                // ordinary frame.
                UpdateShotHeading(1);
                PlaceFlag();
                DrawImpactParticles();
                UpdateHoleMap();
                DisplayHole();
                DrawSwingMeter();
                DrawHoleMapMarkers();
            }
            LibraryEntries.End3D_();
            DrawSwingMeterMarks();
            ComputeScreenMarkers(0);
            DrawDemoCaption();
        }
    }
    // Copied even when the display is absent or inactive; only mode 3 leaves the earlier camera in
    // place.
    PreviousCamera = TheCamera;
}

void ApplyViewWindow(int replace)
{
    const float x = static_cast<float>((CameraPosition.x * 8192) / 440);
    const float z = static_cast<float>(524288 - (CameraPosition.z * 8192) / 440);
    const float h = static_cast<float>((CameraPosition.height * 8192) / 440);
    // Converts 65536 steps a turn to 16384, reversing the direction and shifting by a quarter
    // turn. The mask wraps negative results: yaw 0 gives -4096, which becomes 12288, and yaw
    // -16384 gives 0.
    const int heading = ((-(CameraYaw16 + 16384)) >> 2) & 0x3FFF;
    const int pitch = ((-CameraPitch16) >> 2) & 0x3FFF;
    const DisplayWindowRecord& w = DisplayWindow;
    // Both entries take the size before the position, the reverse of the record's field order.
    auto entry = replace ? LibraryEntries.SetDisplayWindow_ : LibraryEntries.AddDisplayWindow_;
    // The searches place the camera also where no library is bound (headless runs).
    if (entry)
        entry(w.width, w.height, w.x, w.y, w.zoom, w.aspect, x, z, h, heading, pitch);
}

void DisplayHole()
{
    LibraryEntries.DisplayCurrentHole_();
}

void UpdateShotHeading(int)
{
    // Requests stay pending while held, and the golfer is not repositioned either.
    if (HoldShotHeading)
        return;
    // This request is not cleared here, so the aim is recomputed on each update until a tee
    // request ends it.
    if (AimAtPinRequest) {
        TheShotSettings.aim = AimToward(PinPosition.x, PinPosition.z);
        PinAim = TheShotSettings.aim;
    }
    // Runs once and also ends pin aiming. On the tee the aim goes to the first waypoint, or to the
    // pin if the hole has none. Away from the tee the aim stays as it is and only the facing is
    // derived from it.
    if (AimFromTeeRequest) {
        AimFromTeeRequest = 0;
        AimAtPinRequest = 0;
        if (TheBallPosition.x == TeeSpot.x && TheBallPosition.z == TeeSpot.z) {
            const bool waypoints = CurrentHoleMap && CurrentHoleMap->waypointCount > 0 && CurrentHoleMap->waypoints;
            TheShotSettings.aim = waypoints ? AimToward(CurrentHoleMap->waypoints[0].x, CurrentHoleMap->waypoints[0].z)
                                            : AimToward(PinPosition.x, PinPosition.z);
            PinAim = TheShotSettings.aim;
        }
        GolferSpot.facing = static_cast<int16_t>(TheShotSettings.aim + 1024);
    }
    SetCurrentGolferPosition(GolferSpot.x, GolferSpot.height, GolferSpot.z, GolferSpot.facing);
}

void DrawOtherBalls()
{
    const bool foursomes = GameType == GameTypeFoursomes;
    for (int i = 0; i < PlayerCount && i < MAX_PLAYERS; ++i) {
        if (i == CurrentPlayer)
            continue;
        // Slots pair up as sides 0-1 and 2-3, with the even slot standing for the side's ball.
        // With player 3 current, slot 1 is odd and slot 2 is on the same side, so only slot 0 can
        // be drawn.
        if (foursomes && ((i & 1) || i / 2 == CurrentPlayer / 2))
            continue;
        const PlayerRecord& p = Players[i];
        // A player record's ballY is the ground coordinate called z elsewhere, not a height.
        const int lie = LieAt(p.ballX, p.ballY);
        if (lie == LIE_TEE_SPOT || lie == LIE_GREEN)
            continue;
        if ((p.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED)
            continue;
        const int32_t d = GroundDistance(p.ballX - TheBallPosition.x, p.ballY - TheBallPosition.z);
        // 44 units make a yard and the fraction is dropped: 175 units count as 3 and are skipped,
        // 176 count as 4 and are drawn.
        if (static_cast<int32_t>(d / 44.0) < 4)
            continue;
        // In foursomes the side's ball takes the colour of the side's player who plays
        // it; until the side rules exist, the colour of the slot.
        const int colour = OtherBallColours[i];
        LibraryEntries.PlaceSpriteInWorld_(LibraryX(p.ballX), LibraryZ(p.ballY), LibraryH(GroundHeight(p.ballX, p.ballY)),
                                           1365.0f, 1365.0f, 2, colour);
    }
}

void ComputeScreenMarkers(int)
{
    // This overwrites the flight's current point with the ball's spot on the ground, so after a
    // drawn frame its height is the terrain's, not the ball's.
    TheBallFlight.current.x = static_cast<int16_t>(TheBallPosition.x);
    TheBallFlight.current.z = static_cast<int16_t>(TheBallPosition.z);
    const int32_t ground = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    TheBallFlight.current.height = static_cast<int16_t>(ground);
    ScreenMarkers.ground = Project(TheBallPosition.x, ground, TheBallPosition.z);
    ScreenMarkers.pin = Project(PinPosition.x - 4, PinPosition.height, PinPosition.z - 4);
}

void ClearViewInput()
{
    ClearInput();
}

void SetFullDisplayWindow()
{
    const int16_t w = TheDisplay ? static_cast<int16_t>(TheDisplay->width) : 640;
    const int16_t h = TheDisplay ? static_cast<int16_t>(TheDisplay->height) : 480;
    DisplayWindow = {0, 0, w, h, 1.0f, 1.0f};
}

// The 3D section opened in DrawGameView sits inside the 2D pair, and the frame is presented only
// after both are closed.
void DrawAndPresentPlayView()
{
    Begin2DDrawing();
    DrawGameView(0);
    End2DDrawing();
    PresentFrame();
}

void ResetWorldViewGlobals()
{
    // These values repeat the initialisers at the top and must change with them; AimAtPinRequest
    // starts at 1, not 0.
    DisplayWindow = {0, 0, 640, 480, 1.0f, 1.0f};
    DrawnBallPosition = {};
    BallHeightFromFlight = 0;
    AimAtPinRequest = 1;
    AimFromTeeRequest = 0;
    HoldShotHeading = 0;
    PinAim = 0;
    ScreenMarkers = {};
    PreviousCamera = {};
}
