// One hole of four computer golfers through the game session on hole 1 of the sample
// course, headless (null host, virtual clock, 640x480x16), their shots unseen as the
// default settings have them: the time of a whole hole, from its set-up to its scoring.
// Needs the sample install that `make test` writes (its registry named by
// BIRDWOOD_REGISTRY).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"

namespace {

using namespace bench_game;

int g_holes = 0;

// The session is left once the first hole is scored.
void LeaveAfterTheHole(void*, int)
{
    ++g_holes;
    QuitGameRequested = 1;
}

void OneHoleOfFour(benchmark::State& state)
{
    if (!StartGame("640x480x16")) {
        state.SkipWithError("no sample install (make test writes it)");
        return;
    }
    BuildGolferRoster();
    const SessionObserver observer{nullptr, nullptr, nullptr, LeaveAfterTheHole, nullptr, nullptr};
    SetSessionObserver(&observer);
    for (auto _ : state) {
        GameType = GameTypeStrokePlay;
        NineSelection = 1;
        HoleNumber = 0;
        PlayerCount = 4;
        const uint8_t golfers[4] = {0, 15, 30, 45};
        for (int i = 0; i < 4; ++i) {
            Players[i] = PlayerRecord{};
            Players[i].golfer = golfers[i];
        }
        GameOptions.computerShotsShown = 0;
        QuitGameRequested = 0;
        SessionOver = 0;
        const int before = g_holes;
        PlayGameSession();
        if (g_holes != before + 1) {
            state.SkipWithError("the hole was not played to its end");
            break;
        }
    }
    SetSessionObserver(nullptr);
    QuitGameRequested = 0;
    StopGame();
}
BENCHMARK(OneHoleOfFour)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
