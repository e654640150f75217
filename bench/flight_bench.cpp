// A flight as the television windows show it: one frame mid-drive on hole 1 of the sample
// course from the tee (every window's camera, the particles' step and the play view;
// presenting is not timed) with scripts 11 and 22, targets under 6 and 12 ms at
// 640x480x16; building the windows of script 22 (two framing searches), under 2 ms; and
// one step and draw of a splash. Needs the sample install that `make test` writes (its
// registry named by BIRDWOOD_REGISTRY).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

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
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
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
#include "simulation/shot/impact_particles.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/view/view_cameras.h"
#include "simulation/view/view_scripts.h"
#include "simulation/physics/weather.h"
#include "simulation/view/world_view.h"

namespace {

using namespace bench_game;

// The real drive from the tee, its windows built, the ball half way along its path.
bool StartFlight(int script)
{
    if (!StartGame("640x480x16"))
        return false;
    GridMode = 0;
    ShowTrail = 0;
    ProArcShown = 0;
    SaveShotState();
    PredictionMode = 0;
    SimulateShot(false);
    PredictionMode = 1;
    ViewScriptIndex = static_cast<uint8_t>(script);
    RestoreShotState();
    BuildViewWindows();
    ViewCamerasRunning = 1;
    BallHeightFromFlight = 1;
    TheTrajectory.playbackIndex = static_cast<int16_t>(TheTrajectory.carryPoints / 2);
    const TrajectoryPoint& p = TheTrajectory.points[TheTrajectory.playbackIndex];
    DrawnBallPosition = {p.x, p.height, p.z};
    return true;
}

void BM_FlightFrame(benchmark::State& state, int script)
{
    if (!StartFlight(script)) {
        state.SkipWithError("no sample install (run make test first)");
        return;
    }
    for (auto _ : state) {
        Begin2DDrawing();
        DrawFlightViews();
        End2DDrawing();
        state.PauseTiming();
        PresentFrame();
        state.ResumeTiming();
    }
    ViewCamerasRunning = 0;
    BallHeightFromFlight = 0;
    StopGame();
}

void BM_BuildViewWindows22(benchmark::State& state)
{
    if (!StartFlight(22)) {
        state.SkipWithError("no sample install (run make test first)");
        return;
    }
    for (auto _ : state) {
        ViewScriptIndex = 22;
        BuildViewWindows();
        benchmark::DoNotOptimize(ViewWindows[0].setupX);
    }
    ViewCamerasRunning = 0;
    BallHeightFromFlight = 0;
    StopGame();
}

// A fresh splash at the landing point each time: its first step and its fifty points placed.
void BM_SplashStepAndDraw(benchmark::State& state)
{
    if (!StartFlight(11)) {
        state.SkipWithError("no sample install (run make test first)");
        return;
    }
    TheTrajectory.playbackIndex = static_cast<int16_t>(TheTrajectory.count - 1);
    for (auto _ : state) {
        state.PauseTiming();
        StartImpactParticles(IMPACT_WATER);
        LibraryEntries.Begin3D_();
        state.ResumeTiming();
        StepImpactParticles();
        DrawImpactParticles();
        state.PauseTiming();
        LibraryEntries.End3D_();
        state.ResumeTiming();
    }
    StopImpactParticles();
    ViewCamerasRunning = 0;
    BallHeightFromFlight = 0;
    StopGame();
}

}  // namespace

BENCHMARK_CAPTURE(BM_FlightFrame, script11, 11)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlightFrame, script22, 22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildViewWindows22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplashStepAndDraw)->Unit(benchmark::kMicrosecond);
