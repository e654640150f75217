// The game of the benchmarks that draw the play view: the sample install's graphics up in
// a mode, hole 1 of the sample links on its tee with a predicted drive, every frame drawn. Needs the sample
// install that `make test` or `make bench` writes (its registry named by BIRDWOOD_REGISTRY).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/system/registry.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/main_window.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/green_overlay.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/hole_start.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/view/world_view.h"

namespace bench_game {

namespace fs = std::filesystem;

inline constexpr char INSTALL_KEY[] = "SOFTWARE\\Tarnbeck Studios\\Quarvel Golf 2\\F1.5";

// The sample install's registry copied aside, so that choosing a mode here never
// changes the one `make play` uses.
inline bool UsePrivateRegistry()
{
    static std::string copy;
    if (!copy.empty())
        return true;
    const char* registry = std::getenv("BIRDWOOD_REGISTRY");
    if (!registry || !fs::exists(registry))
        return false;
    copy = (fs::temp_directory_path() / "birdwood-bench-registry").string();
    std::error_code ec;
    fs::copy_file(registry, copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return false;
    setenv("BIRDWOOD_REGISTRY", copy.c_str(), 1);
    return true;
}

inline void StopGame()
{
    if (CurrentHoleMap)
        UnloadHole();
    ResetCourseGlobals();
    ShutdownGraphics();
    DestroyMainWindow();
    ResetDisplayLibraryForTest();
    ResetWindowForTest();
    ResetClockForTest();
    HostSetEveryFrameSeenForTest(0);
}

// Graphics up in that mode with hole 1 of the links on its tee, the grid on and the
// trail of a predicted drive shown; false when the install or the mode is missing.
inline bool StartGame(const std::string& mode)
{
    StopGame();
    if (!UsePrivateRegistry())
        return false;
    RegistryKey key;
    if (RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY, &key) != RegistryResult::OK)
        return false;
    (void)RegistrySetValue(key, "DDResGame", RegistryType::STRING, mode.c_str(), static_cast<uint32_t>(mode.size() + 1));
    RegistryCloseKey(&key);
    SetHostBackendForTest(HostBackend::NULL_HOST);
    SetVirtualClockForTest(1);
    // The benchmarks of the play view measure its drawing: every frame counts as seen.
    HostSetEveryFrameSeenForTest(1);
    if (!CreateMainWindow(0, 0, "", 1) || !InitGraphics("") || SetGameDisplay() != 0)
        return false;
    BuildCourseList();
    const Course* course = Courses ? Courses->head : nullptr;
    while (course && std::string(course->name) != "Birdwood Links")
        course = course->next;
    if (!course)
        return false;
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
    TheShotSettings.club = CLUB_DRIVER;
    TheShotSettings.power = 100;
    PredictionMode = 1;
    SaveShotState();
    SimulateShot(true);
    GridMode = 1;
    ShowTrail = 1;
    ProArcShown = 1;
    return true;
}

}  // namespace bench_game
