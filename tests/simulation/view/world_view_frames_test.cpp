// Whole in-game frames of hole 1 of "Birdwood Links", drawn by the play view on the
// in-game display of the sample install (null host, virtual clock), presented through
// PresentFrame into BIRDWOOD_FRAMES and checked at the projected points of sky, tee,
// fairway, green and pin. With BIRDWOOD_TEST_FRAMES set the frames are kept there.
#include "tests/simulation/view/world_view_frames.h"

using world_view_frames::PixelRgb;
using world_view_frames::Rgb;

TEST_F(WorldViewFrames, TeeView)
{
    StartOnTheFirstTee("640x480x16");
    const HostImage image = Frame("tee-c01h01.bmp");
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    CheckHoleView(image, true);
    // The ball on the tee, near the bottom middle of the view.
    const Spot ball = Project(DrawnBallPosition.x, DrawnBallPosition.height, DrawnBallPosition.z);
    ASSERT_TRUE(ball.visible);
    EXPECT_GT(ball.y, 240);
    EXPECT_NEAR(ball.x, 320, 80);
    // The pin fits between the margins, as the framing search wants.
    const Spot pin = ProjectGround(PinPosition.x - 4, PinPosition.z - 4);
    EXPECT_GT(pin.y, 48);
    EXPECT_LT(pin.y, 432);
}

TEST_F(WorldViewFrames, TeeViewWithGridAndTrail)
{
    StartOnTheFirstTee("640x480x16");
    const HostImage plain = Frame("tee-plain-c01h01.bmp");
    // A drive along the aim, predicted to its first landing.
    TheShotSettings.club = CLUB_DRIVER;
    TheShotSettings.power = 100;
    PredictionMode = 1;
    SaveShotState();
    SimulateShot(true);
    ASSERT_GT(TheTrajectory.count, 10);
    GridMode = 1;
    ShowTrail = 1;
    ProArcShown = 1;
    const HostImage image = Frame("tee-trail-c01h01.bmp");
    CheckHoleView(image, true);
    // The trail and the grid change the picture where they lie.
    const TrajectoryPoint& mid = TheTrajectory.points[TheTrajectory.count / 3];
    const Spot arc = Project(mid.x, mid.height, mid.z);
    ASSERT_TRUE(arc.visible);
    bool changed = false;
    for (int dy = -3; dy <= 3; ++dy)
        changed = changed || FramePixel(image, arc.x, arc.y + dy) != FramePixel(plain, arc.x, arc.y + dy);
    EXPECT_TRUE(changed) << "trail at " << arc.x << "," << arc.y;
    int differing = 0;
    for (int y = 240; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2)
            differing += FramePixel(image, x, y) != FramePixel(plain, x, y) ? 1 : 0;
    EXPECT_GT(differing, 500) << "grid lines on the ground";
    // The grid is handed over for its frame only.
    GridMode = 0;
    ShowTrail = 0;
    const HostImage after = Frame("tee-after-c01h01.bmp");
    int stillDiffering = 0;
    for (int y = 240; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2)
            stillDiffering += FramePixel(after, x, y) != FramePixel(plain, x, y) ? 1 : 0;
    EXPECT_EQ(stillDiffering, 0);
}

TEST_F(WorldViewFrames, GreenView)
{
    StartOnTheFirstTee("640x480x16");
    SetCameraMode(CAMERA_GREEN);
    const HostImage image = Frame("green-c01h01.bmp");
    CheckHoleView(image, false);
    const Spot pin = ProjectGround(PinPosition.x, PinPosition.z);
    ASSERT_TRUE(pin.visible);
    EXPECT_NEAR(pin.x, 320, 120);
}

TEST_F(WorldViewFrames, TeeViewAt8Bits)
{
    StartOnTheFirstTee("640x480x8");
    EXPECT_EQ(TheDisplay->bitsPerPixel, 8);
    const HostImage image = Frame("tee-c01h01-8bit.bmp");
    CheckHoleView(image, true);
}

TEST_F(WorldViewFrames, RainView)
{
    StartOnTheFirstTee("640x480x16");
    const HostImage dry = Frame("dry-c01h01.bmp");
    WeatherPattern = 10;
    DayPeriod = 2;
    ApplyWeatherState();
    const HostImage wet = Frame("rain-c01h01.bmp");
    int differing = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2)
            differing += FramePixel(wet, x, y) != FramePixel(dry, x, y) ? 1 : 0;
    EXPECT_GT(differing, 1000);
}

TEST_F(WorldViewFrames, FlyByFrames)
{
    StartOnTheFirstTee("640x480x16");
    CameraRecord start;
    CopyCamera(&start);
    TimedPath* lookAt = BuildLookAtPath(30000);
    TimedPath* camera = BuildCameraPath(30000);
    ASSERT_NE(lookAt, nullptr);
    ASSERT_NE(camera, nullptr);
    int32_t previousZ = 0;
    for (int32_t t = 0; t <= 30000; t += 5000) {
        ApplyFlyByCamera(t, lookAt, camera);
        char name[64];
        std::snprintf(name, sizeof name, "flyby-c01h01-t%05d.bmp", t);
        const HostImage image = Frame(name);
        EXPECT_TRUE(Sky(PixelRgb(image, image.width / 2, 2))) << name;
        // Looking down the hole: its next look-at point in front of the camera.
        const PathSample a = SamplePath(lookAt, t);
        const Spot ahead = ProjectGround(a.x, a.z);
        EXPECT_GT(ahead.y, 0) << name;
        if (t > 0) {
            EXPECT_NE(-TheCamera.z, previousZ) << "the camera moves, " << name;
        }
        previousZ = -TheCamera.z;
    }
    MemFree(FreeTimedPath(lookAt));
    MemFree(FreeTimedPath(camera));
}

// The game's camera and the renderer agree: a shot camera placed on any side of the
// ball sees the ball on the window's centre column.
TEST_F(WorldViewFrames, ShotCameraLooksAtItsTargetFromEverySide)
{
    StartOnTheFirstTee("640x480x16");
    for (int16_t yaw = 0; yaw < 4096; yaw += 512) {
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), yaw, 1);
        ApplyCamera(1);
        const Spot ball = ProjectGround(TheBallPosition.x, TheBallPosition.z);
        EXPECT_TRUE(ball.visible) << yaw;
        EXPECT_NEAR(ball.x, 320, 1) << yaw;
        EXPECT_GT(ball.y, 240) << "below the horizon, yaw " << yaw;
    }
}

// With the renderer's projection: the tee camera of every hole of the links, those
// played toward the west included, fits ball and pin between the window's margins.
TEST_F(WorldViewFrames, TeeCameraOfEveryHoleFitsBallAndPin)
{
    StartOnTheFirstTee("640x480x16");
    std::string unfit;
    for (uint8_t h = 0; h < 18; ++h) {
        HoleNumber = h;
        PrepareHole();
        UpdateShotHeading(0);
        SetCameraMode(CAMERA_BEHIND_GOLFER);
        ApplyCamera(1);
        ComputeScreenMarkers(1);
        const int margin = DisplayWindow.height / 10;
        auto inside = [&](int y) { return y > margin && y < DisplayWindow.height - margin; };
        if (!inside(ScreenMarkers.ground.y) || !inside(ScreenMarkers.pin.y))
            unfit += " " + std::to_string(h + 1) + " (aim " + std::to_string(TheShotSettings.aim) + ")";
    }
    EXPECT_EQ(unfit, "") << "holes whose tee camera found no fit";
}
