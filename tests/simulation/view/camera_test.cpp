// The camera: modes, the framing search, the orbit, the hand-over, the user's keys and
// the timed flight, against a recording library with a stand-in projector.
#include <gtest/gtest.h>

#include <cmath>

#include "host/window/virtual_keys.h"
#include "platform/core/input.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_hole.h"

namespace {

// The ball stays here in nearly all tests while the pin moves around it. North is toward smaller
// z, so a pin at z 6000 lies north of the ball.
constexpr int16_t BALL_X = 14000, BALL_Z = 14000;

// SetUp does not load the hole, because some tests must add waypoints or a height function first.
// Each test loads it itself through LoadWithPin.
class CameraTest : public ::testing::Test {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        ResetPlayViewGlobals();
        hole.FillLie(5);
        TheBallPosition = {BALL_X, 0, BALL_Z};
    }

    void LoadWithPin(int16_t x, int16_t z)
    {
        hole.Load(x, z);
    }

    // A projector that answers one screen y for the ground under the ball and another
    // for the pin's corner (told apart by library Z).
    void ProjectMarkers(float groundY, float pinY)
    {
        // Hole units become library units by 8192 / 440, and z is mirrored from 524288. The pin's
        // corner is 4 hole units off the pin, about 74 library units, so a tolerance of 1
        // identifies it despite float rounding. PinPosition is read once and captured by value, so
        // the hole has to be loaded before this call.
        const float pinZ = 524288.0f - (PinPosition.z - 4) * 8192.0f / 440.0f;
        library.projector = [=](float, float z, float, float* sx, float* sy, float* depth) {
            *sx = 320.0f;
            *sy = std::fabs(z - pinZ) < 1.0f ? pinY : groundY;
            *depth = 100.0f;
        };
    }
};

// The state starts zeroed, so keys that are not listed count as up.
InputState HeldKeys(std::initializer_list<int> keys)
{
    InputState input{};
    for (int k : keys)
        input.keys[k].state = KEY_HELD;
    return input;
}

}  // namespace

// The lie under the ball decides between the two modes, whichever was asked for. On lie 5 the
// green mode turns into the plain one. Once lie 4 covers the ball, the plain mode turns into the
// green one.
TEST_F(CameraTest, BehindGolferFollowsTheLie)
{
    LoadWithPin(14000, 6000);
    SetCameraMode(CAMERA_BEHIND_GOLFER_GREEN);
    EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER);
    hole.SetLieRect(BALL_X - 500, BALL_Z - 500, BALL_X + 500, BALL_Z + 500, 4);
    SetCameraMode(CAMERA_BEHIND_GOLFER);
    EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER_GREEN);
    EXPECT_EQ(CameraTarget.x, BALL_X);
    EXPECT_EQ(CameraTarget.z, BALL_Z);
}

// Yaws have 4096 steps to a turn, so adding 2048 faces the opposite way and 1024 either way gives
// a view from the side. TheCamera stores x and z negated, hence the minus signs in the position
// checks, and the tolerance of 2 absorbs integer rounding.
TEST_F(CameraTest, ModeTablePlacesTargetDistanceHeightAndYaw)
{
    LoadWithPin(12000, 6000);
    const int16_t pinToBall = GroundDirection(12000, 6000, BALL_X, BALL_Z);
    // Two thirds of the way from ball to pin, with division truncating toward zero: x is 14000 -
    // 1333 = 12667 and z is 14000 - 5333 = 8667.
    const int32_t tx = BALL_X + (2 * (12000 - BALL_X)) / 3, tz = BALL_Z + (2 * (6000 - BALL_Z)) / 3;
    const int16_t targetToBall = GroundDirection(tx, tz, BALL_X, BALL_Z);
    // The yaws in the table are not wrapped. They are masked to 0..4095 for the comparison, while
    // sine and cosine do not care about whole turns.
    struct Row {
        uint8_t mode;
        int32_t distance, height, targetX, targetZ, yaw;
    } rows[] = {
        {2, 110, 1000, tx, tz, targetToBall + 2048},
        {3, 110, 350, tx, tz, targetToBall + 2048},
        {4, 220, 350, 12000, 6000, pinToBall + 2048},
        {5, 220, 350, 12000, 6000, pinToBall + 1024},
        {6, 220, 350, 12000, 6000, pinToBall - 1024},
        {7, 220, 1000, 12000, 6000, pinToBall + 2048},
        {8, 220, 1000, 12000, 6000, pinToBall + 1024},
        {9, 220, 1000, 12000, 6000, pinToBall - 1024},
        {10, 0, 2000, 12000, 6000, pinToBall + 2048},
        {11, 220, 350, 12000, 6000, pinToBall + 2048},
    };
    for (const Row& r : rows) {
        SetCameraMode(r.mode);
        EXPECT_EQ(CurrentCameraMode, r.mode);
        EXPECT_EQ(CameraDistance, r.distance) << int(r.mode);
        EXPECT_EQ(CameraHeight, r.height) << int(r.mode);
        EXPECT_EQ(CameraTarget.x, r.targetX) << int(r.mode);
        EXPECT_EQ(CameraTarget.z, r.targetZ) << int(r.mode);
        EXPECT_EQ(TheCamera.yaw, r.yaw & 0xFFF) << int(r.mode);
        // The camera stands 2 x distance from the target along its yaw, above the ground.
        EXPECT_NEAR(-TheCamera.x, r.targetX + 2 * r.distance * std::sin(r.yaw * 2 * M_PI / 4096), 2) << int(r.mode);
        EXPECT_NEAR(-TheCamera.z, r.targetZ - 2 * r.distance * std::cos(r.yaw * 2 * M_PI / 4096), 2) << int(r.mode);
        EXPECT_EQ(TheCamera.y, r.height) << int(r.mode);
        if (r.mode >= 4 && r.mode <= 9) {
            EXPECT_GT(TheCamera.pitch, 0) << "looks down at the pin in mode " << int(r.mode);
        }
    }
    SetCameraMode(CAMERA_AERIAL_GREEN);
    // A quarter turn is 1024 steps, so 1008 looks almost straight down.
    EXPECT_EQ(TheCamera.pitch, 1008);
}

// Both markers project to 240, so the search ends at its first try and the results show its
// starting values. Flag bit 0 overrides bit 1: flags 3 gives the same distance as flags 1. The
// ball has to be where it was once the search is over.
TEST_F(CameraTest, ShotCameraLimitsByFlags)
{
    LoadWithPin(14000, 6000);
    ProjectMarkers(240.0f, 240.0f);  // every try fits: the first one wins
    struct {
        uint8_t flags;
        int32_t distance, height;
    } cases[] = {{0, 880, 764}, {1, 440, 382}, {2, 220, 382}, {3, 440, 382}};
    for (auto c : cases) {
        SetupShotCamera(BALL_X, BALL_Z, 0, c.flags);
        EXPECT_EQ(CameraDistance, c.distance) << int(c.flags);
        EXPECT_EQ(CameraHeight, c.height) << int(c.flags);
        EXPECT_EQ(TheCamera.pitch, 0);
        EXPECT_EQ(TheBallPosition.x, BALL_X);
    }
}

TEST_F(CameraTest, DefaultDistanceIs110UntilTheFirstSearchAnd400After)
{
    LoadWithPin(14000, 6000);
    ProjectMarkers(240.0f, 240.0f);
    EXPECT_EQ(DefaultCameraDistance, 110);
    // Yaw 1024 stands east of the point: the first try is where the default distance put it.
    SetupShotCamera(BALL_X, BALL_Z, 1024, 1);
    EXPECT_EQ(DefaultCameraDistance, 400);
    // Argument 6 is the camera's x in library units. The sine of a quarter turn is 65535 rather
    // than 65536, so twice 110 becomes 219 after the shift and twice 400 becomes 799. The integer
    // arithmetic is repeated here in the same order to get the same rounding.
    const float first = library.Calls("SetDisplayWindow_").front().args[6];
    EXPECT_FLOAT_EQ(first, static_cast<float>((BALL_X + ((65535 * 110) >> 15)) * 8192 / 440));
    // The recorded calls must be dropped, or front() would return the first search's window again.
    library.Clear();
    SetupShotCamera(BALL_X, BALL_Z, 1024, 1);
    const float second = library.Calls("SetDisplayWindow_").front().args[6];
    EXPECT_FLOAT_EQ(second, static_cast<float>((BALL_X + ((65535 * 400) >> 15)) * 8192 / 440));
}

// A code of 0 or more is the yaw itself. Code -1 heads for the first waypoint from the tee and for
// the pin from anywhere else, -3 takes the aim and -4 the aim turned by half a circle. Code -2
// starts from the -1 heading and deviates from it by less than an eighth of a turn.
TEST_F(CameraTest, ShotCameraHeadingCodes)
{
    hole.AddWaypoint(9000, 9000);
    LoadWithPin(16000, 6000);
    // Puts the tee under the ball. The case 100 units to the side already counts as off the tee.
    TeeSpot = {BALL_X, BALL_Z};
    ProjectMarkers(240.0f, 240.0f);
    TheShotSettings.aim = 300;
    struct {
        int16_t x, z, code;
        int32_t yaw;
    } cases[] = {
        {BALL_X, BALL_Z, 5, 5},
        {BALL_X, BALL_Z, -1, GroundDirection(9000, 9000, BALL_X, BALL_Z)},       // from the first waypoint
        {BALL_X + 100, BALL_Z, -1, GroundDirection(16000, 6000, BALL_X + 100, BALL_Z)},  // off the tee: the pin
        {BALL_X, BALL_Z, -3, 300},
        {BALL_X, BALL_Z, -4, 2348},
    };
    for (auto c : cases) {
        SetupShotCamera(c.x, c.z, c.code, 1);
        EXPECT_EQ(TheCamera.yaw, c.yaw & 0xFFF) << c.code;
    }
    TheShotSettings.aim = 3000;
    SetupShotCamera(BALL_X, BALL_Z, -4, 1);
    // The sum has to wrap: 3000 + 2048 = 5048, which is 952 after the mask.
    EXPECT_EQ(TheCamera.yaw, (3000 + 2048) & 0xFFF);
    const int16_t base = GroundDirection(9000, 9000, BALL_X, BALL_Z);
    // The deviation may differ from call to call, so the bounds are checked on 20 results.
    for (int i = 0; i < 20; ++i) {
        SetupShotCamera(BALL_X, BALL_Z, -2, 1);
        // Brings the difference into -2048..2047, so that a pair on either side of 0 compares
        // correctly. With yaw 10 and base 4090 it gives 16, not -4080.
        const int d = ((TheCamera.yaw - base + 2048) & 0xFFF) - 2048;
        EXPECT_GE(d, -512);
        EXPECT_LT(d, 512);
    }
}

// With no fitting view the search ends at its limits and keeps them: pitch 510, the lowest height
// and the greatest distance for flags 1. The ball must still be put back in its place.
TEST_F(CameraTest, NoFitKeepsTheLastTry)
{
    LoadWithPin(14000, 6000);
    ProjectMarkers(1000.0f, 240.0f);  // the ball's ground always below the window
    SetupShotCamera(BALL_X, BALL_Z, 0, 1);
    EXPECT_EQ(TheCamera.pitch, 510);
    EXPECT_EQ(CameraHeight, 350);
    EXPECT_EQ(CameraDistance, 440);
    EXPECT_EQ(TheBallPosition.x, BALL_X);
    EXPECT_EQ(TheBallPosition.z, BALL_Z);
}

// Aims either side of north: the pin ahead must stay the upper marker. Here the pin is
// above the window on every try, so nothing fits; a pin taken for being behind the
// camera would give way to the ball and fit at once.
TEST_F(CameraTest, PinAheadAcrossNorthKeepsThePinMarker)
{
    LoadWithPin(BALL_X, BALL_Z + 4000);  // the camera north of the ball looks south to the pin
    ProjectMarkers(240.0f, -100.0f);
    struct {
        int16_t code, aim;
    } cases[] = {{4090, 0}, {10, 0}, {-4, 2100}, {-3, 4050}};
    // All four headings lie close to yaw 0, on both sides of it: 4090 is -6, 10 is itself, aim
    // 2100 plus 2048 wraps to 52, and aim 4050 is -46. A pitch of 510 shows that the search ran to
    // its end without a fit.
    for (auto c : cases) {
        TheShotSettings.aim = c.aim;
        SetupShotCamera(BALL_X, BALL_Z, c.code, 1);
        EXPECT_EQ(TheCamera.pitch, 510) << c.code << " " << c.aim;
    }
    // Turned away from the pin the ball is both markers and fits at the first try.
    SetupShotCamera(BALL_X, BALL_Z, 2048, 1);
    EXPECT_EQ(TheCamera.pitch, 0);
}

// ApplyCamera raises a camera that is too close to the ground and leaves a higher one alone.
// Angles are handed on 16 times finer, turning 4096 steps into 65536.
TEST_F(CameraTest, ApplyCameraKeepsClearOfTheGround)
{
    hole.SetHeight([](double, double) { return 100.0; });
    LoadWithPin(14000, 6000);
    TheCamera = {-BALL_X, 50, -BALL_Z, 10, 300, 0};
    ApplyCamera(1);
    // The clearance is 5600 sixteenths, or 350 units, so on ground of height 100 the camera goes
    // from 50 up to 450.
    EXPECT_EQ(CameraPosition.height, (100 * 16 + 5600) / 16);
    EXPECT_EQ(CameraPosition.x, BALL_X);
    EXPECT_EQ(CameraPosition.z, BALL_Z);
    EXPECT_EQ(CameraYaw16, 300 * 16);
    EXPECT_EQ(CameraPitch16, 160);
    TheCamera.y = 1000;
    ApplyCamera(0);
    EXPECT_EQ(CameraPosition.height, 1000);
    // Two calls were made with different arguments: one set the display window and the other added
    // to it.
    EXPECT_EQ(library.Count("SetDisplayWindow_"), 1);
    EXPECT_EQ(library.Count("AddDisplayWindow_"), 1);
}

// Each case starts next to a limit or well inside it, for distance 110..1760, height 350..1000 and
// pitch 0..512. From 1759 a step of 4 would reach 1763 and is held at 1760. Shift makes the up and
// down keys change the height instead of the distance.
TEST_F(CameraTest, UserControlClamps)
{
    LoadWithPin(14000, 6000);
    CurrentCameraMode = CAMERA_BEHIND_GOLFER;
    // Without a clock every step is 20: distance 4, height 1, pitch 7 per step.
    struct {
        std::initializer_list<int> keys;
        int32_t distance, height, pitch;
        int32_t wantDistance, wantHeight, wantPitch;
    } cases[] = {
        {{HOST_KEY_DOWN}, 1759, 500, 100, 1760, 500, 100},
        {{HOST_KEY_UP}, 112, 500, 100, 110, 500, 100},
        {{HOST_KEY_UP}, 500, 500, 100, 496, 500, 100},
        {{HOST_KEY_SHIFT, HOST_KEY_UP}, 500, 1000, 100, 500, 1000, 100},
        {{HOST_KEY_SHIFT, HOST_KEY_DOWN}, 500, 350, 100, 500, 350, 100},
        {{HOST_KEY_SHIFT, HOST_KEY_UP}, 500, 700, 100, 500, 701, 100},
        {{HOST_KEY_PAGE_DOWN, HOST_KEY_LEFT}, 500, 500, 510, 500, 500, 512},
        {{HOST_KEY_PAGE_UP, HOST_KEY_LEFT}, 500, 500, 0, 500, 500, 0},  // wraps above 3072: 0, not 512
        {{HOST_KEY_PAGE_UP, HOST_KEY_LEFT}, 500, 500, 100, 500, 500, 93},
    };
    for (auto& c : cases) {
        CameraDistance = c.distance;
        CameraHeight = c.height;
        // The three values are set afresh for each case, so no case depends on the one before. The
        // left key in some cases also turns the yaw, which is not checked here.
        TheCamera.pitch = static_cast<int16_t>(c.pitch);
        const InputState input = HeldKeys(c.keys);
        UserCameraControl(&input, CAMERA_BEHIND_GOLFER);
        EXPECT_EQ(CameraDistance, c.wantDistance);
        EXPECT_EQ(CameraHeight, c.wantHeight);
        EXPECT_EQ(TheCamera.pitch, c.wantPitch);
    }
    TheCamera.yaw = 4090;
    const InputState right = HeldKeys({HOST_KEY_RIGHT});
    UserCameraControl(&right, CAMERA_BEHIND_GOLFER);
    // 4097 wraps to 1.
    EXPECT_EQ(TheCamera.yaw, (4090 + 7) & 4095);
    // Modes 1 and 10 turn only.
    CameraDistance = 0;
    const InputState up = HeldKeys({HOST_KEY_UP, HOST_KEY_PAGE_DOWN});
    UserCameraControl(&up, CAMERA_GOLFER_EYE);
    EXPECT_EQ(CameraDistance, 0);
}

TEST_F(CameraTest, FreeLookStepStopsAtABlockedCell)
{
    LoadWithPin(14000, 6000);
    CameraTarget = {BALL_X, BALL_Z};
    TheCamera.yaw = 2048;  // standing south, looking north (toward -z)
    const InputState up = HeldKeys({HOST_KEY_UP});
    UserCameraControl(&up, CAMERA_FREE);
    // The step for 20 ms is 22 units: 563200 / 25000 is 22.5, cut down. In free look the target
    // itself moves.
    const int32_t step = (20 * 28160) / 25000;
    EXPECT_EQ(CameraTarget.x, BALL_X);
    EXPECT_EQ(CameraTarget.z, BALL_Z - step);
    const int32_t z = CameraTarget.z;
    // The target is now at 13978 and the next step would end at 13956. Cell 31 spans 13640 to
    // 14079 and holds both, so blocking it has to stop the step and leave the target unmoved.
    hole.SetBlocked(BALL_X / 440, (z - 10) / 440, true);
    UserCameraControl(&up, CAMERA_FREE);
    EXPECT_EQ(CameraTarget.z, z);
}

namespace {

// Flights run on a clock and listen for keys, so this fixture builds on the input window. It loads
// the hole in SetUp, because no test here changes it.
class CameraFlightTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        hole.FillLie(5);
        hole.Load(14000, 6000);
        TheBallPosition = {BALL_X, 0, BALL_Z};
        GroundClearanceEachFrame = 0;
    }
};

}  // namespace

// The end must match exactly, without leftover rounding from the steps in between. The frame
// bounds are wide because the number of frames depends on timing: 3000 / 20 gives about 150.
TEST_F(CameraFlightTest, FlightEndsExactlyOnTheTarget)
{
    const CameraRecord from{-10000, 400, -10000, 0, 4000, 0};
    const CameraRecord to{-12000, 800, -11000, 100, 100, 0};
    FlyCamera(&from, &to, 3000);
    EXPECT_EQ(TheCamera.x, to.x);
    EXPECT_EQ(TheCamera.y, to.y);
    EXPECT_EQ(TheCamera.z, to.z);
    EXPECT_EQ(TheCamera.yaw, to.yaw);
    EXPECT_EQ(TheCamera.pitch, to.pitch);
    // 3000 ms at about 20 ms a frame, and the final frame.
    EXPECT_GT(library.framesPresented, 100);
    EXPECT_LT(library.framesPresented, 160);
}

// From 4000 to 100 is 196 steps through 0 but 3900 the other way. Start and end differ in yaw
// alone, so the check during the flight shows which way it turns: the short way never leaves the
// range from 4000 over 0 to 100.
TEST_F(CameraFlightTest, FlightTurnsTheShortWayRound)
{
    const CameraRecord from{-10000, 400, -10000, 0, 4000, 0};
    const CameraRecord to{-10000, 400, -10000, 0, 100, 0};
    int frames = 0;
    library.onPresent = [&] {
        ++frames;
        if (frames == 30) {
            EXPECT_TRUE(TheCamera.yaw >= 4000 || TheCamera.yaw <= 100) << TheCamera.yaw;
        }
    };
    FlyCamera(&from, &to, 3000);
    EXPECT_EQ(TheCamera.yaw, 100);
}

// The release ends the flight, not the press: the key goes down on frame 5 and the flight carries
// on until it comes up on frame 8. Even when cut short, the camera finishes on the target.
TEST_F(CameraFlightTest, KeyReleaseCutsTheFlightShort)
{
    const CameraRecord from{-10000, 400, -10000, 0, 0, 0};
    const CameraRecord to{-12000, 800, -11000, 100, 100, 0};
    library.onPresent = [&] {
        if (library.framesPresented == 5)
            RecordKeyDown(HOST_KEY_SPACE);
        if (library.framesPresented == 8)
            RecordKeyUp(HOST_KEY_SPACE);
    };
    FlyCamera(&from, &to, 3000);
    EXPECT_EQ(library.framesPresented, 9);  // cut at the release, then the final frame
    EXPECT_EQ(TheCamera.x, to.x);
    EXPECT_EQ(TheCamera.yaw, to.yaw);
}

TEST_F(CameraFlightTest, EveryModeRedrawsTheStaticView)
{
    // Modes that place their camera in their own way as well as the green ones.
    for (uint8_t mode : {CAMERA_BEHIND_GOLFER, CAMERA_GOLFER_EYE, CAMERA_FAIRWAY, CAMERA_GREEN, CAMERA_END_OF_ARC,
                         CAMERA_FREE}) {
        // The view is switched on before the record is cleared, so only the calls made by
        // SetCameraMode are counted. It has to switch the view off, place the camera and switch it
        // on again.
        SetStaticView(1);
        library.Clear();
        const int framesBefore = library.framesPresented;
        SetCameraMode(mode);
        const auto views = library.Calls("NewStaticViewMode_");
        // An assertion, because the checks below index both calls.
        ASSERT_EQ(views.size(), 2u) << int(mode);
        EXPECT_EQ(views[0].args[3], 0.0f) << int(mode);
        EXPECT_EQ(views[1].args[3], 1.0f) << int(mode);
        // On again at the new target.
        EXPECT_FLOAT_EQ(views[1].args[0], CameraTarget.x * 8192.0f / 440.0f) << int(mode);
        EXPECT_EQ(library.framesPresented, framesBefore + 1) << int(mode);
        EXPECT_EQ(StaticViewOn, 1);
        // Switched off again so that every mode starts from the same state.
        SetStaticView(0);
    }
}

// The result is the signed short way from the first angle to the second on a circle of 65536:
// 65000 - 100 = 64900 becomes -636 after taking off a full turn.
TEST(CameraAngles, AngleDifference)
{
    EXPECT_EQ(AngleDifference(100, 65000), -636);
    EXPECT_EQ(AngleDifference(65000, 100), 636);
    EXPECT_EQ(AngleDifference(0, 16384), 16384);
    EXPECT_EQ(AngleDifference(16384, 0), -16384);
}

// The tee camera of every sample hole, those played west included, fits ball and pin
// between the window's margins.
TEST(SampleTeeCameras, FitBallAndPin)
{
    RecordingLibrary library;
    for (uint32_t h = 0; h < 18; ++h) {
        ResetPlayViewGlobals();
        ASSERT_TRUE(LoadSampleHole(COURSE_KIND_NORMAL, h)) << h;
        library.Bind();
        // The ball is placed on the ground at the tee, since the sample holes are not flat.
        TheBallPosition = {TeeSpot.x, GroundHeight(TeeSpot.x, TeeSpot.z), TeeSpot.z};
        AimAtPinRequest = 0;
        AimFromTeeRequest = 1;
        // The heading must be settled before the camera is placed, because the framing follows the
        // aim.
        UpdateShotHeading(0);
        SetCameraMode(CAMERA_BEHIND_GOLFER);
        ApplyCamera(1);
        // The markers depend on the camera that was just applied, so they can only be computed
        // after it.
        ComputeScreenMarkers(1);
        // A tenth of the window on either side: at a height of 480, both markers must lie strictly
        // between 48 and 432.
        const int margin = DisplayWindow.height / 10;
        EXPECT_GT(ScreenMarkers.ground.y, margin) << "hole " << h + 1;
        EXPECT_LT(ScreenMarkers.ground.y, DisplayWindow.height - margin) << "hole " << h + 1;
        EXPECT_GT(ScreenMarkers.pin.y, margin) << "hole " << h + 1 << " aim " << TheShotSettings.aim;
        EXPECT_LT(ScreenMarkers.pin.y, DisplayWindow.height - margin) << "hole " << h + 1;
    }
    UnloadSampleHole();
}
