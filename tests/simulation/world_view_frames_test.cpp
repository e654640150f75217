// Whole in-game frames of hole 1 of "Birdwood Links", drawn by the play view on the
// in-game display of the sample install (null host, virtual clock), presented through
// PresentFrame into BIRDWOOD_FRAMES and checked at the projected points of sky, tee,
// fairway, green and pin. With BIRDWOOD_TEST_FRAMES set the frames are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/backend.h"
#include "host/clock.h"
#include "host/frame_file.h"
#include "host/window.h"
#include "platform/display.h"
#include "platform/display_library.h"
#include "platform/display_modes.h"
#include "platform/drawing.h"
#include "platform/library_entries.h"
#include "platform/main_window.h"
#include "platform/memory.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "simulation/ball_flight.h"
#include "simulation/camera.h"
#include "simulation/course_list.h"
#include "simulation/flight_watch.h"
#include "simulation/green_overlay.h"
#include "simulation/hole_flyby.h"
#include "simulation/hole_loading.h"
#include "simulation/hole_map.h"
#include "simulation/hole_start.h"
#include "simulation/shot_records.h"
#include "simulation/terrain_query.h"
#include "simulation/weather.h"
#include "simulation/world_view.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_frames.h"

namespace {

namespace fs = std::filesystem;

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

struct Rgb {
    int r, g, b;
};

Rgb PixelRgb(const HostImage& frame, int x, int y)
{
    const uint16_t p = FramePixel(frame, x, y);
    return {((p >> 11) & 31) * 255 / 31, ((p >> 5) & 63) * 255 / 63, (p & 31) * 255 / 31};
}

class WorldViewFrames : public ::testing::Test {
protected:
    TestInstall install{"world-view-frames"};
    std::string frames;

    void SetUp() override
    {
        const std::string sample = BuildDir() + "/install";
        const std::string registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample + "/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        ResetPlayViewGlobals();
    }

    void TearDown() override
    {
        if (CurrentHoleMap)
            UnloadHole();
        ResetCourseGlobals();
        ShutdownGraphics();
        DestroyMainWindow();
        ResetDisplayLibraryForTest();
        ResetWindowForTest();
        ResetClockForTest();
        unsetenv("BIRDWOOD_FRAMES");
    }

    // Graphics up in the game mode asked for, hole 1 of the links prepared with its first
    // pin, and the tee shot's camera.
    void StartOnTheFirstTee(const char* mode)
    {
        install.WriteString("DDResGame", mode);
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        ASSERT_NE(InitGraphics(""), nullptr);
        ASSERT_EQ(SetGameDisplay(), 0);
        BuildCourseList();
        const Course* course = Courses ? Courses->head : nullptr;
        while (course && std::string(course->name) != "Birdwood Links")
            course = course->next;
        ASSERT_NE(course, nullptr);
        CourseNumber = static_cast<uint8_t>(course->number);
        HoleNumber = 0;
        PinIndex = 0;
        PrepareHole();
        ApplyWeatherState();
        SetFullDisplayWindow();
        UpdateShotHeading(0);
        SetCameraMode(CAMERA_BEHIND_GOLFER);
        BallVisible = 1;
        DrawnBallPosition = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.height),
                             static_cast<int16_t>(TheBallPosition.z)};
    }

    // Draws and presents one frame, keeps it under the name asked for, and reads it back.
    HostImage Frame(const std::string& name)
    {
        DrawAndPresentPlayView();
        const std::string last = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
        const std::string keep = TestFramesFolder();
        if (!keep.empty()) {
            fs::create_directories(keep);
            fs::copy_file(last, keep + "/" + name, fs::copy_options::overwrite_existing);
        }
        HostImage image;
        EXPECT_TRUE(ReadFrameFile(last, &image)) << last;
        return image;
    }

    // Where a game point lands on the screen, through the camera of the last frame.
    struct Spot {
        int x, y;
        bool visible;
    };
    Spot Project(int32_t x, int32_t height, int32_t z) const
    {
        float sx = 0, sy = 0, depth = 0;
        LibraryEntries.ConvertToScreen_(x * 8192.0f / 440.0f, 524288.0f - z * 8192.0f / 440.0f,
                                        height * 8192.0f / 440.0f, &sx, &sy, &depth);
        const bool on = depth > 0 && sx >= 0 && sy >= 0 && sx < TheDisplay->width && sy < TheDisplay->height;
        return {static_cast<int>(sx), static_cast<int>(sy), on};
    }
    Spot ProjectGround(int32_t x, int32_t z) const { return Project(x, GroundHeight(x, z), z); }

    // A point of this lie toward the pin, on screen.
    Spot FirstOnScreen(int lie, int yards) const
    {
        const GroundSpot g = FirstSpotOfLie(lie, yards);
        return ProjectGround(g.x + 0, g.z);
    }

    static bool Grassy(Rgb c) { return c.g > c.r && c.g > c.b; }
    static bool Sky(Rgb c) { return c.b > c.r && c.b >= c.g - 10; }

    // The views from the tee show sky, fairway, green and flag; the green view the last two.
    void CheckHoleView(const HostImage& image, bool fromTee)
    {
        const bool flag = true;
        if (fromTee) {
            // Sky above the horizon: the top row's middle.
            EXPECT_TRUE(Sky(PixelRgb(image, image.width / 2, 2))) << "sky";
            // The fairway ahead of the tee.
            const Spot fairway = FirstOnScreen(5, 10);
            ASSERT_TRUE(fairway.visible);
            EXPECT_TRUE(Grassy(PixelRgb(image, fairway.x, fairway.y))) << "fairway at " << fairway.x << "," << fairway.y;
            // The ball drawn on the tee: white.
            const Spot ball = Project(DrawnBallPosition.x, DrawnBallPosition.height, DrawnBallPosition.z);
            ASSERT_TRUE(ball.visible);
            const Rgb c = PixelRgb(image, ball.x, ball.y);
            EXPECT_TRUE(c.r > 180 && c.g > 180 && c.b > 180) << "ball at " << ball.x << "," << ball.y;
        }
        const Spot green = ProjectGround(PinPosition.x + 60, PinPosition.z + 60);
        ASSERT_TRUE(green.visible);
        EXPECT_TRUE(Grassy(PixelRgb(image, green.x, green.y))) << "green at " << green.x << "," << green.y;
        if (flag) {
            // The flag stands above the pin: something that is neither sky nor grass.
            const Spot top = Project(PinPosition.x, PinPosition.height + 80, PinPosition.z);
            ASSERT_TRUE(top.visible);
            bool found = false;
            for (int dy = -6; dy <= 6 && !found; ++dy)
                for (int dx = -6; dx <= 6 && !found; ++dx) {
                    const Rgb c = PixelRgb(image, std::clamp(top.x + dx, 0, image.width - 1),
                                           std::clamp(top.y + dy, 0, image.height - 1));
                    found = !Sky(c) && !Grassy(c);
                }
            EXPECT_TRUE(found) << "flag near " << top.x << "," << top.y;
        }
    }
};

}  // namespace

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
