#include "scene/core/scene_optimise.h"

#include "scene/core/scene_entries.h"
#include "scene/core/scene_frame.h"
#include "scene/core/scene_local.h"

namespace {

// One step of the search: a switch turned off, or the look-ahead lowered to a value.
struct OptimiseStep {
    int element;
    int value;
};

constexpr OptimiseStep STEPS[OPTIMISE_STEP_COUNT] = {
    {GOLF_FLAG_LOOK_AHEAD, 3},  {GOLF_FLAG_TREE_SHADOWS, 0},     {GOLF_FLAG_GOLFER_SHADOW, 0},
    {GOLF_FLAG_WINDY_TREES, 0}, {GOLF_FLAG_TRANSLUCENT_WATER, 0}, {GOLF_FLAG_GOLFER_GOURAUD, 0},
    {GOLF_FLAG_GROUND_GOURAUD, 0}, {GOLF_FLAG_LOOK_AHEAD, 1},
};

// The switches the search may turn on at its start (never rain, map or video memory).
constexpr int SEARCHED[] = {
    GOLF_FLAG_GROUND_GOURAUD,   GOLF_FLAG_WINDY_TREES,    GOLF_FLAG_FOGGING,         GOLF_FLAG_TREE_SHADOWS,
    GOLF_FLAG_TRANSLUCENT_WATER, GOLF_FLAG_TREE_REFLECTIONS, GOLF_FLAG_TREE_RIPPLE,   GOLF_FLAG_HORIZON_RIPPLE,
    GOLF_FLAG_GOLFER_GOURAUD,   GOLF_FLAG_GOLFER_SHADOW,  GOLF_FLAG_TRANSLUCENT_TREES, GOLF_FLAG_GROUND_FILTER,
    GOLF_FLAG_TREE_FILTERING,   GOLF_FLAG_GOLFER_FILTERING, GOLF_FLAG_GOLFER_FILTERING_2,
};

constexpr int LOOK_AHEAD_LONGEST = 6;

struct OptimiseState {
    int running = 0;
    int candidate = 0;  // 0 the starting block, k after step k
    int frame = 0;      // test frames of this candidate so far
    uint32_t timed = 0; // ms of the timed frames so far
};

OptimiseState Search;
OptimiseClock TestClock = nullptr;
OptimiseObserver Observer = nullptr;

uint32_t Now()
{
    if (TestClock)
        return TestClock();
    return Scene.host ? Scene.host->tickCount() : 0;
}

bool Offered(int element)
{
    return SceneDefaultOptions().values[element] >= 0;
}

// The next step that changes an offered switch, after `from`; OPTIMISE_STEP_COUNT + 1 when none is left.
int NextCandidate(int from)
{
    for (int k = from + 1; k <= OPTIMISE_STEP_COUNT; ++k)
        if (STEPS[k - 1].element == GOLF_FLAG_LOOK_AHEAD || Offered(STEPS[k - 1].element))
            return k;
    return OPTIMISE_STEP_COUNT + 1;
}

}  // namespace

void ResetSceneOptimise()
{
    Search = OptimiseState{};
}

void SetOptimiseClockForTest(OptimiseClock clock)
{
    TestClock = clock;
}

void SetOptimiseObserverForTest(OptimiseObserver observer)
{
    Observer = observer;
}

extern "C" {

void StartOptimise_()
{
    GolfFlags start = Scene.flags;
    for (int element : SEARCHED)
        if (Offered(element))
            start.values[element] = 1;
    start.values[GOLF_FLAG_LOOK_AHEAD] = LOOK_AHEAD_LONGEST;
    Scene.flags = start;
    Search = OptimiseState{};
    Search.running = 1;
}

int Optimising_()
{
    if (!Search.running)
        return 0;
    if (Observer)
        Observer(Search.candidate, Scene.flags);
    // The first frame warms the candidate up; the others are timed.
    const uint32_t before = Now();
    SceneDrawTestFrame();
    const uint32_t after = Now();
    if (Search.frame > 0)
        Search.timed += after - before;
    if (++Search.frame < OPTIMISE_FRAMES_PER_CANDIDATE)
        return 1;
    const uint32_t mean = Search.timed / (OPTIMISE_FRAMES_PER_CANDIDATE - 1);
    const int next = NextCandidate(Search.candidate);
    if (mean <= OPTIMISE_FRAME_BUDGET_MS || next > OPTIMISE_STEP_COUNT) {
        Search.running = 0;
        return 0;
    }
    const OptimiseStep& step = STEPS[next - 1];
    Scene.flags.values[step.element] = step.value;
    Search.candidate = next;
    Search.frame = 0;
    Search.timed = 0;
    return 1;
}

}  // extern "C"
