// Whole holes through the game session on the sample course, headless (null host,
// virtual clock, 640x480x16), from their set-up to their scoring: one hole of four
// computer golfers with every frame drawn and with the frames nobody sees left undrawn
// (the ratio of the two is the figure), and a front nine of two computer golfers unseen.
// Needs the sample install that `make test` writes (its registry named by
// BIRDWOOD_REGISTRY).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include "ingame_ui/flow/hole_intro.h"

#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"

#include <vector>

namespace {

using namespace bench_game;

int g_holes = 0;
int g_leaveAfter = 1;  // holes scored before the session is left

void CountTheHole(void*, int)
{
    ++g_holes;
    if (--g_leaveAfter == 0)
        QuitGameRequested = 1;
}

// Stroke play on the front nine by the golfers, leaving after `holes` holes; false when
// the holes were not all played.
bool PlayHoles(const std::vector<uint8_t>& golfers, int holes)
{
    GameType = GameTypeStrokePlay;
    NineSelection = 1;
    HoleNumber = 0;
    PlayerCount = static_cast<uint8_t>(golfers.size());
    for (size_t i = 0; i < golfers.size(); ++i) {
        Players[i] = PlayerRecord{};
        Players[i].golfer = golfers[i];
    }
    GameOptions.computerShotsShown = 0;
    QuitGameRequested = 0;
    SessionOver = 0;
    g_leaveAfter = holes;
    const int before = g_holes;
    // Nobody answers the hole introduction: it goes on after a second, as in the runner.
    SetHoleIntroAutoContinue(1000);
    PlayGameSession();
    SetHoleIntroAutoContinue(0);
    return g_holes == before + holes;
}

void RunHoles(benchmark::State& state, const std::vector<uint8_t>& golfers, int holes, bool drawn)
{
    if (!StartGame("640x480x16")) {
        state.SkipWithError("no sample install (make test writes it)");
        return;
    }
    BuildGolferRoster();
    const SessionObserver observer{nullptr, nullptr, nullptr, CountTheHole, nullptr, nullptr};
    SetSessionObserver(&observer);
    // Drawn: every frame is drawn as if a player watched; else only the frames someone
    // sees are, and headless nobody does.
    HostSetEveryFrameSeenForTest(drawn ? 1 : 0);
    for (auto _ : state) {
        if (!PlayHoles(golfers, holes)) {
            state.SkipWithError("the holes were not played to their end");
            break;
        }
    }
    HostSetEveryFrameSeenForTest(0);
    SetSessionObserver(nullptr);
    QuitGameRequested = 0;
    StopGame();
}

void OneHoleOfFourDrawn(benchmark::State& state)
{
    RunHoles(state, {0, 15, 30, 45}, 1, true);
}
BENCHMARK(OneHoleOfFourDrawn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void OneHoleOfFourUnseen(benchmark::State& state)
{
    RunHoles(state, {0, 15, 30, 45}, 1, false);
}
BENCHMARK(OneHoleOfFourUnseen)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

void FrontNineOfTwoUnseen(benchmark::State& state)
{
    RunHoles(state, {0, 15}, 9, false);
}
BENCHMARK(FrontNineOfTwoUnseen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
