// The whole game view of one in-game frame: hole 1 of the sample course from its tee,
// with the green grid and the trail of a drive, drawn by the play view on the in-game
// display of the sample install (Begin2DDrawing, DrawGameView, End2DDrawing; presenting
// is not timed), at the smallest and largest modes and both depths. Targets: under
// 5 ms at 640x480 and under 16.7 ms at 1024x768. The tee frame with four golfers costs
// at most 0.5 ms more than without; loading the largest animation group ("SP") takes
// under 2 ms. The overhead hole map of a turn, with two balls and the predicted path,
// adds at most half of the frame's time without it. Needs the sample install that
// `make test` or `make play` writes (its registry named by BIRDWOOD_REGISTRY).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/system/registry.h"
#include "host/window/window.h"
#include "ingame_ui/flow/hole_map_overlay.h"
#include "ingame_ui/flow/ingame_view.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/view/green_overlay.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/hole_start.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/view/world_view.h"

namespace {

using namespace bench_game;

// overlays 0: the same view without grid and trail, to tell their cost apart.
void BM_GameView(benchmark::State& state, const char* mode, int overlays)
{
    if (!StartGame(mode)) {
        state.SkipWithError("no sample install or no such mode (run make test first)");
        return;
    }
    GridMode = static_cast<uint8_t>(overlays);
    ShowTrail = static_cast<uint8_t>(overlays);
    for (auto _ : state) {
        Begin2DDrawing();
        DrawGameView(0);
        End2DDrawing();
        state.PauseTiming();
        PresentFrame();
        state.ResumeTiming();
    }
    StopGame();
}

// The same frame during a turn, with the hole map of two players shown on the left.
void BM_GameViewWithMap(benchmark::State& state, const char* mode)
{
    if (!StartGame(mode)) {
        state.SkipWithError("no sample install or no such mode (run make test first)");
        return;
    }
    PlayerCount = 2;
    CurrentPlayer = 0;
    for (int i = 0; i < 2; ++i) {
        Players[i].ballX = static_cast<int16_t>(TheBallPosition.x + (i * 440));
        Players[i].ballY = static_cast<int16_t>(TheBallPosition.z);
    }
    SetupHoleMap();
    HoleMapActive = 1;
    MapOn = 1;
    for (auto _ : state) {
        Begin2DDrawing();
        DrawGameView(0);
        End2DDrawing();
        state.PauseTiming();
        PresentFrame();
        state.ResumeTiming();
    }
    HoleMapActive = 0;
    MapOn = 0;
    StopGame();
}

// The tee frame without overlays, with four golfers (the current one addressing the
// ball, three at their waiting spots) or none.
void BM_TeeFrameGolfers(benchmark::State& state, int golfers)
{
    if (!StartGame("640x480x16")) {
        state.SkipWithError("no sample install (run make test first)");
        return;
    }
    GridMode = 0;
    ShowTrail = 0;
    if (golfers) {
        PlayerCount = 4;
        for (int i = 0; i < 4; ++i) {
            Players[i].golfer = static_cast<uint8_t>(i * 7);
            Players[i].ballX = static_cast<int16_t>(TheBallPosition.x);
            Players[i].ballY = static_cast<int16_t>(TheBallPosition.z);
        }
        CurrentPlayer = 0;
        (void)CreateGolfers(Players, GolferRoster, 4);
        LoadGolferModel();
        PlaceGolfersAtWaitingSpots();
        GolferSpot = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.height),
                      static_cast<int16_t>(TheBallPosition.z), TheShotSettings.aim, 0};
        StartGolferAction(GOLFER_ADDRESS_BALL);
    }
    for (auto _ : state) {
        Begin2DDrawing();
        DrawGameView(0);
        End2DDrawing();
        state.PauseTiming();
        PresentFrame();
        state.ResumeTiming();
    }
    DestroyGolfers();
    ResetWalkingGolfers();
    StopGame();
}

// Loading (and removing) the largest group of the sample models.
void BM_LoadAnimationGroupSP(benchmark::State& state)
{
    if (!StartGame("640x480x16")) {
        state.SkipWithError("no sample install (run make test first)");
        return;
    }
    LibraryEntries.RemoveAnimationGroup_(LibraryEntries.LoadAnimationGroup_("SP", 1));  // the file read once
    for (auto _ : state) {
        const int group = LibraryEntries.LoadAnimationGroup_("SP", 1);
        benchmark::DoNotOptimize(group);
        state.PauseTiming();
        LibraryEntries.RemoveAnimationGroup_(group);
        state.ResumeTiming();
    }
    StopGame();
}

}  // namespace

BENCHMARK_CAPTURE(BM_TeeFrameGolfers, 640x480x16_four_golfers, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TeeFrameGolfers, 640x480x16_no_golfers, 0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAnimationGroupSP)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#define GAME_VIEW_BENCH(name, mode, overlays) \
    BENCHMARK_CAPTURE(BM_GameView, name, mode, overlays) \
        ->Unit(benchmark::kMillisecond)                   \
        ->Repetitions(5)                                  \
        ->ReportAggregatesOnly(true)

GAME_VIEW_BENCH(640x480x16, "640x480x16", 1);
GAME_VIEW_BENCH(640x480x8, "640x480x8", 1);
GAME_VIEW_BENCH(1024x768x16, "1024x768x16", 1);
GAME_VIEW_BENCH(1024x768x8, "1024x768x8", 1);
GAME_VIEW_BENCH(640x480x16_without_overlays, "640x480x16", 0);
BENCHMARK_CAPTURE(BM_GameViewWithMap, 640x480x16_with_hole_map, "640x480x16")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GameViewWithMap, 1024x768x16_with_hole_map, "1024x768x16")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
GAME_VIEW_BENCH(1024x768x16_without_overlays, "1024x768x16", 0);
