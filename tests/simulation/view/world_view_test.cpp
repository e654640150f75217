// The play view of one frame: what is handed to the library and in which order, the
// lightning frame, the inactive display, the other balls, the shot heading and the
// window hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "media/sound/sound_manager.h"
#include "platform/display/display.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/view/green_overlay.h"
#include "simulation/course/hole_loading.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

// Runs the play view against a recorder standing where the drawing library would be, then checks
// the calls it received and the globals left behind. Each test sets globals on a flat hole of
// height 40, calls one view function and compares recorded arguments with values worked out
// separately, mostly through LibX and LibZ. The recorder keeps adding calls until it is cleared,
// so a test that draws a second frame either clears it first or counts both frames together.
constexpr int16_t BALL_X = 14000, BALL_Z = 14000;

// Holds the hole, the recorder and the sound manager as members, so each test starts with fresh
// ones. The sound manager is zeroed, which leaves no flash request pending and makes an ordinary
// frame the default.
class WorldViewTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;
    SoundManager sound{};

    // The globals are reset before the hole and positions are written, as a later reset could wipe
    // them. The ball starts at height 0 although the ground is at 40, so a test that reads 40 back
    // knows the view filled it in.
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        hole.FillLie(5);
        hole.SetHeight([](double, double) { return 40.0; });
        hole.AddTee(BALL_X, BALL_Z);
        hole.Load(14000, 6000);
        TeeSpot = {BALL_X, BALL_Z};
        TheBallPosition = {BALL_X, 0, BALL_Z};
        // Camera x and z are stored negated. This one stands 800 units beyond the ball in z, on
        // the side away from the pin at z 6000, and yaw 2048 is half of a 4096-step turn.
        TheCamera = {-BALL_X, 400, -(BALL_Z + 800), 20, 2048, 0};
        TheSoundManager = &sound;
    }

    // The global points at a member of this fixture, so it must be dropped before the fixture is
    // destroyed.
    void TearDown() override
    {
        TheSoundManager = nullptr;
        InputWindowTest::TearDown();
    }

    // Leaves out what is recorded outside the 3D section, such as AddDisplayWindow_, which tests
    // look up separately.
    std::vector<std::string> FrameCalls() const { return library.NamesBetween("Begin3D_", "End3D_"); }
};

// Game units to library units, 8192 for every 440. Heights use the same scale, hence LibX(60) for
// a ball's height. The division is done in double and rounded once to float, because the tests
// compare arguments exactly.
float LibX(int x)
{
    return static_cast<float>(x * 8192 / 440.0);
}

// The library's z axis runs the other way, counted down from 524288: z 6000 becomes about
// 412578.9.
float LibZ(int z)
{
    return static_cast<float>(524288 - z * 8192 / 440.0);
}

}  // namespace

TEST_F(WorldViewTest, FullFrameOrder)
{
    BallVisible = 1;
    DrawnBallPosition = {BALL_X, 60, BALL_Z};  // in the air: a shadow below
    ShowTrail = 1;
    ProArcShown = 1;
    TheTrajectory.count = 3;
    TheTrajectory.points[0] = {BALL_X, 40, BALL_Z};
    TheTrajectory.points[1] = {BALL_X, 90, BALL_Z - 300};
    TheTrajectory.points[2] = {BALL_X, 40, BALL_Z - 600};
    GridMode = 1;
    DrawGameView(0);
    // Three trail points give two segments, so two polygons. Everything is placed before
    // DisplayCurrentHole_, which ends the section.
    const std::vector<std::string> expected = {"PlacePolyInWorld_", "PlacePolyInWorld_", "SetLines_",
                                               "PlaceSpriteInWorld_", "PlaceSpriteInWorld_", "SetFlagPosition_",
                                               "DisplayCurrentHole_"};
    EXPECT_EQ(FrameCalls(), expected);
    EXPECT_EQ(library.calls.front().name, "AddDisplayWindow_");
    const auto sprites = library.Calls("PlaceSpriteInWorld_");
    EXPECT_EQ(sprites[0].args, (std::vector<float>{LibX(BALL_X), LibZ(BALL_Z), LibX(60), 128, 128, 0, 0}));
    EXPECT_EQ(sprites[1].args, (std::vector<float>{LibX(BALL_X), LibZ(BALL_Z), LibX(40), 128, 128, 0, 5}));
    EXPECT_EQ(library.Calls("SetFlagPosition_")[0].args,
              (std::vector<float>{LibX(14000), LibZ(6000), 0}));
    EXPECT_EQ(TheBallPosition.height, 40);  // taken from the ground each frame
    EXPECT_EQ(PreviousCamera.yaw, TheCamera.yaw);

    // Putting raises the flag; without the arc the trail waits for a spin change.
    library.Clear();
    // ShowTrail stays 1 and the three points remain, so the zero polygon count below is not for
    // want of a trail.
    ProArcShown = 0;
    TheShotSettings.putting = 1;
    DrawGameView(0);
    EXPECT_EQ(library.Calls("SetFlagPosition_")[0].args[2], 1.0f);
    EXPECT_EQ(library.Count("PlacePolyInWorld_"), 0);
    TheShotSettings.spinChanged = 1;
    library.Clear();
    DrawGameView(0);
    EXPECT_EQ(library.Count("PlacePolyInWorld_"), 0);  // half of 3 points is one: no quadrilateral
}

// A flash request lasts one frame: the view draws it in place of the scene and clears it, so the
// second call draws the hole again. The ball is made visible to show that it too is left out.
TEST_F(WorldViewTest, ThunderFrameIsTheLightningAlone)
{
    BallVisible = 1;
    sound.flashRequest = 1;
    DrawGameView(0);
    EXPECT_EQ(FrameCalls(), std::vector<std::string>{"DrawPoly_"});
    const auto poly = library.Calls("DrawPoly_")[0].args;
    // The last eight values are the corners of the full 640x480 screen, going round from the top
    // left.
    EXPECT_EQ(poly, (std::vector<float>{4, float(OverlayColours[0]), 0, 0, 0, 0, 640, 0, 640, 480, 0, 480}));
    EXPECT_EQ(sound.flashRequest, 0);
    library.Clear();
    DrawGameView(0);
    EXPECT_EQ(library.Count("DrawPoly_"), 0);
    EXPECT_EQ(library.Count("DisplayCurrentHole_"), 1);
}

TEST_F(WorldViewTest, InactiveDisplayDrawsNothingButKeepsState)
{
    TheDisplay->flags |= Inactive;
    // Differs from the 2048 of SetUp, so finding 777 in PreviousCamera proves that this call
    // copied it.
    TheCamera.yaw = 777;
    DrawGameView(0);
    EXPECT_TRUE(library.calls.empty());
    EXPECT_EQ(TheBallPosition.height, 40);
    EXPECT_EQ(PreviousCamera.yaw, 777);
    // Mode 3 does not even copy the camera.
    TheCamera.yaw = 778;
    DrawGameView(3);
    EXPECT_EQ(PreviousCamera.yaw, 777);
}

TEST_F(WorldViewTest, ModesOneAndTwo)
{
    DrawGameView(1);
    EXPECT_EQ(library.Count("Begin3D_"), 0);
    EXPECT_EQ(library.Count("AddDisplayWindow_"), 1);
    ApplyCameraEachFrame = 0;
    DrawGameView(2);
    // Still the one window from mode 1, since the recorder was not cleared: mode 2 added none.
    EXPECT_EQ(library.Count("AddDisplayWindow_"), 1);
    EXPECT_EQ(library.Count("Begin3D_"), 0);
}

TEST_F(WorldViewTest, OtherBalls)
{
    PlayerCount = 4;
    CurrentPlayer = 0;
    hole.SetLieRect(20000, 20000, 21000, 21000, 4);
    struct {
        int16_t x, z;
        // Entry 0 only fills the current player's slot, as the loop starts at 1. With 44 units to
        // the yard, 176 units from the tee spot is exactly 4.0 yards and is drawn, while 171 is
        // about 3.9 and is not.
        uint8_t flags;
        bool drawn;
    } players[] = {
        {0, 0, 0, false},
        {BALL_X + 171, BALL_Z + 1, 0, false},  // 3.9 yards
        {BALL_X + 176, BALL_Z, 0, true},       // 4.0 yards
        {20400, 20400, 0, false},              // on the green
    };
    for (int i = 1; i < 4; ++i) {
        Players[i].ballX = players[i].x;
        // ballY holds the ground z coordinate, not a height.
        Players[i].ballY = players[i].z;
        Players[i].flags = players[i].flags;
    }
    DrawOtherBalls();
    auto sprites = library.Calls("PlaceSpriteInWorld_");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].args, (std::vector<float>{LibX(BALL_X + 176), LibZ(BALL_Z), LibX(40), 1365, 1365, 2, 20}));

    // On the tee spot, or finished: not drawn.
    Players[2].ballX = BALL_X;
    Players[2].ballY = BALL_Z;
    // Far from both tee and green, so only the finished flag can hide this ball.
    Players[1].ballX = 9000;
    Players[1].ballY = 9000;
    Players[1].flags = PLAYER_FINISHED;
    library.Clear();
    DrawOtherBalls();
    EXPECT_EQ(library.Count("PlaceSpriteInWorld_"), 0);

    // Foursomes: only the other side's ball, from its even slot.
    GameType = GameTypeFoursomes;
    // All four balls lie well away from the tee with clear flags, leaving the choice to the rule
    // on sides. Slot 2 lies at x 7000, the value expected below.
    for (int i = 0; i < 4; ++i) {
        Players[i].ballX = static_cast<int16_t>(5000 + 1000 * i);
        Players[i].ballY = 5000;
        Players[i].flags = 0;
    }
    library.Clear();
    DrawOtherBalls();
    sprites = library.Calls("PlaceSpriteInWorld_");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].args[0], LibX(7000));
    EXPECT_EQ(sprites[0].args[6], 20);
}

TEST_F(WorldViewTest, ShotHeadingTable)
{
    hole.AddWaypoint(20000, 9000);
    hole.Load(14000, 6000);
    const int16_t toPin = GroundDirection(BALL_X, BALL_Z, 14000, 6000);
    const int16_t toWaypoint = GroundDirection(BALL_X, BALL_Z, 20000, 9000);
    // A facing that is reset is the aim plus 1024, a quarter turn: aim 100 gives 1124. When both
    // requests are set on the tee, the waypoint wins and the pin request is cleared too.
    struct {
        uint8_t hold, atPin, fromTee;
        bool onTee;
        int16_t aim, facing, pinAim;
        uint8_t atPinAfter;
    } cases[] = {
        {1, 1, 1, true, 100, 7, 5, 1},                              // held: nothing
        {0, 1, 0, true, toPin, 7, toPin, 1},                        // aims at the pin, facing kept
        {0, 0, 1, true, toWaypoint, int16_t(toWaypoint + 1024), toWaypoint, 0},  // from the tee: waypoint
        {0, 1, 1, true, toWaypoint, int16_t(toWaypoint + 1024), toWaypoint, 0},
        {0, 0, 1, false, 100, 1124, 5, 0},                          // off the tee: aim kept, facing reset
    };
    for (auto& c : cases) {
        HoldShotHeading = c.hold;
        AimAtPinRequest = c.atPin;
        AimFromTeeRequest = c.fromTee;
        TheBallPosition.x = c.onTee ? BALL_X : BALL_X + 50;
        // Marker values written before every row: 100, 7 or 5 in the table means that field must
        // come through untouched.
        TheShotSettings.aim = 100;
        GolferSpot.facing = 7;
        PinAim = 5;
        UpdateShotHeading(0);
        const int16_t aimWanted = (c.atPin && !c.hold && !c.onTee) ? GroundDirection(BALL_X + 50, BALL_Z, 14000, 6000)
                                                                    : c.aim;
        EXPECT_EQ(TheShotSettings.aim, aimWanted);
        if (!(c.atPin && !c.hold && !c.onTee)) {
            EXPECT_EQ(GolferSpot.facing, c.facing);
            EXPECT_EQ(PinAim, c.pinAim);
        }
        EXPECT_EQ(AimAtPinRequest, c.atPinAfter);
        // The tee request is used up by any call that is not held, even off the tee where the aim
        // stays as it was.
        EXPECT_EQ(AimFromTeeRequest, c.hold ? 1 : 0);
    }
}

TEST_F(WorldViewTest, ViewWindowArguments)
{
    DisplayWindow = {10, 20, 300, 200, 1.0f, 1.5f};
    TheCamera = {-14000, 500, -15000, 32, 1024, 0};
    ApplyCamera(1);
    const auto w = library.Calls("SetDisplayWindow_").at(0).args;
    // The camera position is divided in whole numbers, unlike LibX: 14000 gives 260654, not
    // 260654.5. Copying that truncation matters because the comparison is exact.
    const float expected[] = {300, 200, 10, 20, 1.0f, 1.5f, float((14000 * 8192) / 440),
                              float(524288 - (15000 * 8192) / 440), float((500 * 8192) / 440),
                              float(((-(1024 * 16 + 16384)) >> 2) & 0x3FFF), float(((-(32 * 16)) >> 2) & 0x3FFF)};
    ASSERT_EQ(w.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w[i], expected[i]) << i;
    // Yaw 1024 times 16 plus 16384 is 32768; negated, shifted right by 2 and masked to 14 bits it
    // becomes 8192, half of a 16384-step turn. Pitch 32 becomes -128, which wraps to 16256.
    EXPECT_EQ(w[9], 8192);   // yaw east: the camera east of its target looks west
    EXPECT_EQ(w[10], 16256);  // looking down is a negative pitch
}

TEST_F(WorldViewTest, ScreenMarkersFromTheLastCamera)
{
    // A plain linear projection makes the markers computable by hand; the real one would depend on
    // a camera.
    library.projector = [](float x, float z, float h, float* sx, float* sy, float* depth) {
        *sx = x / 100.0f;
        *sy = z / 1000.0f;
        *depth = h;
    };
    PinPosition.height = 30;
    ComputeScreenMarkers(0);
    EXPECT_EQ(ScreenMarkers.ground.x, static_cast<int16_t>(float(BALL_X) * 8192.0f / 440.0f / 100.0f));
    // The pin marker is taken 4 units short of the pin on both axes, hence 13996 and 5996. Its x
    // is 2605 after truncation, against 2606 for the ball at 14000.
    EXPECT_EQ(ScreenMarkers.pin.x, static_cast<int16_t>(float(13996) * 8192.0f / 440.0f / 100.0f));
    EXPECT_EQ(ScreenMarkers.pin.y, static_cast<int16_t>((524288.0f - float(5996) * 8192.0f / 440.0f) / 1000.0f));
    EXPECT_EQ(TheBallFlight.current.height, 40);
    EXPECT_EQ(TheBallFlight.current.x, BALL_X);
}
