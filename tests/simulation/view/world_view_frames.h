// The fixture of whole in-game frames: the sample install's hole 1 of "Birdwood Links"
// drawn by the play view on the null host and the virtual clock, each presented frame
// read back, and kept under BIRDWOOD_TEST_FRAMES when that is set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/frame_file.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/green_overlay.h"
#include "simulation/view/hole_flyby.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/hole_start.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/weather.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_frames.h"

namespace world_view_frames {

namespace fs = std::filesystem;

inline std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelRgb(const HostImage& frame, int x, int y)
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
        HostReadFrameEnvironmentForTest();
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
        HostReadFrameEnvironmentForTest();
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

}  // namespace world_view_frames

using world_view_frames::WorldViewFrames;
