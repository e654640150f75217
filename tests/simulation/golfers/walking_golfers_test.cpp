// Walking actors: the step of a walk, the orders and waiting spots, the avoidance of
// objects, actors, the aim line and the shot path, pausing, and a walking figure facing
// its way in the library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "host/system/clock.h"
#include "media/commentary/shot_commentary.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "scene/golfers/golfers.h"
#include "session/golfer_profile.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/test_hole.h"
#include "tests/simulation/golfers/golfer_calls.h"

namespace {

class WalkingGolfersTest : public InputWindowTest {
protected:
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetLibraryEntries();
        BindGolferRecorders();
        hole.FillLie(5);
    }
    void TearDown() override
    {
        ResetWalkingGolfers();
        ResetLibraryEntries();
        InputWindowTest::TearDown();
    }

    // A walk from (x, z, heading) toward a target, stepped once after `ms`.
    struct StepResult {
        int done;
        int32_t x, z, heading, walking;
    };
    StepResult StepAfter(int32_t x, int32_t z, int32_t heading, int32_t tx, int32_t tz, int32_t th, uint32_t ms)
    {
        WalkToAction a;
        SetVirtualTicksForTest(100000);
        WalkToInit(a, tx, tz, th);
        a.lastTime = 100000;
        SetVirtualTicksForTest(100000 + ms - 1);  // the step's read lands on 100000 + ms
        StepResult r{0, x, z, heading, 0};
        r.done = a.Step(r.x, r.z, r.heading, r.walking);
        return r;
    }

    TestHole hole;
};

TEST_F(WalkingGolfersTest, AStepTurnsMovesAndStopsAsItShould)
{
    hole.Load(20000, 20000);
    const int32_t east = Atan2Angle(1, 0) & 0xFFFF;  // toward +x
    // A second straight ahead: 132 units.
    StepResult r = StepAfter(5000, 5000, east, 9000, 5000, 0, 1000);
    EXPECT_EQ(r.x, 5132);
    EXPECT_EQ(r.z, 5000);
    EXPECT_EQ(r.walking, 1);
    EXPECT_EQ(r.done, 0);
    // Facing a quarter turn away: it turns on the spot first.
    r = StepAfter(5000, 5000, (east + 0x4000) & 0xFFFF, 9000, 5000, 0, 500);
    EXPECT_EQ(r.x, 5000);
    EXPECT_EQ(r.heading, (east + 0x4000 - 0x2000) & 0xFFFF);
    // Less than a quarter away: it walks slower while it turns.
    r = StepAfter(5000, 5000, (east + 0x2000) & 0xFFFF, 9000, 5000, 0, 250);
    EXPECT_GT(r.x, 5000);
    EXPECT_LT(r.x, 5000 + 33);
    // Within 3 units it turns to the target heading.
    r = StepAfter(5000, 5000, east, 5002, 5000, 0x1234, 1000);
    EXPECT_EQ(r.heading, 0x1234);
    // On the destination with its heading: done.
    r = StepAfter(5000, 5000, 0x1234, 5000, 5000, 0x1234, 20);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.walking, 0);
    // The walking flag: more than 11/9 units or a turn of more than 182.
    struct Threshold {
        uint32_t ms;
        int32_t heading;
        int walking;
    };
    const Threshold thresholds[] = {
        {9, east, 0},     // 1 unit
        {16, east, 1},    // 2 units
        {11, (east + 0x3000) & 0xFFFF, 0},  // a turn of 180
        {12, (east + 0x3000) & 0xFFFF, 1},  // a turn of 196
    };
    for (const Threshold& t : thresholds) {
        r = StepAfter(5000, 5000, t.heading, 9000, 5000, 0, t.ms);
        EXPECT_EQ(r.walking, t.walking) << t.ms;
    }
    // Minutes without a step: the budget is taken in 64 bits and the walk arrives.
    r = StepAfter(5000, 5000, east, 9000, 5000, 0, 10 * 60 * 1000);
    EXPECT_EQ(r.x, 9000);
    EXPECT_EQ(r.z, 5000);
}

TEST_F(WalkingGolfersTest, AStepIntoWaterEndsTheWalkWhereItIs)
{
    hole.SetLieRect(5280, 4400, 6160, 6160, 3);
    hole.Load(20000, 20000);
    const int32_t east = Atan2Angle(1, 0) & 0xFFFF;
    const StepResult r = StepAfter(5200, 5000, east, 9000, 5000, 0, 1000);
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.x, 5200);
    EXPECT_EQ(r.heading, east);
    EXPECT_EQ(r.walking, 0);
}

TEST_F(WalkingGolfersTest, DestinationsOutsideTheAreaBecomeTheCorner)
{
    const int32_t points[][2] = {{-1, 500}, {500, -1}, {28161, 500}, {500, 30000}};
    for (const auto& p : points) {
        WalkToAction a;
        WalkToInit(a, p[0], p[1], 7);
        EXPECT_EQ(a.destX, 0);
        EXPECT_EQ(a.destZ, 0);
        SetWalkTarget(a, p[0], p[1], 7);
        EXPECT_EQ(a.targetX, 0);
        EXPECT_EQ(a.flags & WALK_DETOUR, WALK_DETOUR);
    }
    WalkToAction a;
    WalkToInit(a, 28160, 0, 7);
    EXPECT_EQ(a.destX, 28160);
}

TEST_F(WalkingGolfersTest, WaitingSpotsBehindAndBesideTheBaseByTeeAndCategory)
{
    PlayerRecord player{};
    player.ballX = 10000;
    player.ballY = 10000;
    WalkingGolfer w;
    w.player = &player;
    PinPosition = {10000, 0, 5000};  // straight toward -z
    struct Spot {
        int n;
        int32_t x, z;
    };
    // d = (0, -352), s = (352, 0): spot = base - d (doubled for odd n) + s (negated above 1).
    const Spot spots[] = {{0, 10352, 10352}, {1, 10352, 10704}, {2, 9648, 10352}, {3, 9648, 10704}};
    for (const Spot& s : spots) {
        int32_t x = 0, z = 0;
        ComputeWaitingSpot(&w, s.n, x, z);
        EXPECT_EQ(x, s.x) << s.n;
        EXPECT_EQ(z, s.z) << s.n;
    }
    // On a hole: the tee for the golfer's category, the first waypoint for the direction.
    hole.tees = {{0, 4000, 4000}, {1, 6000, 6000}, {0, 8000, 8000}};
    hole.AddWaypoint(6000, 2000);
    hole.Load(10000, 5000);
    GolferProfile pro{};
    pro.category = CATEGORY_PROFESSIONAL;
    GolferProfile amateur{};
    amateur.category = CATEGORY_AMATEUR;
    struct ByCategory {
        const GolferProfile* profile;
        int32_t baseX, baseZ;
    };
    const ByCategory bases[] = {{&pro, 6000, 6000}, {&amateur, 4000, 4000}, {nullptr, 4000, 4000}};
    for (const ByCategory& b : bases) {
        w.profile = b.profile;
        int32_t x = 0, z = 0;
        ComputeWaitingSpot(&w, 0, x, z);
        // Toward (6000, 2000): d = (0, -352) from (6000, 6000); from (4000, 4000) a diagonal.
        int32_t d[2] = {6000 - b.baseX, 2000 - b.baseZ};
        const int32_t len = IntSqrt(static_cast<uint32_t>((d[0] * d[0]) + (d[1] * d[1])));
        d[0] = (d[0] * 352) / len;
        d[1] = (d[1] * 352) / len;
        EXPECT_EQ(x, b.baseX - d[0] - d[1]);
        EXPECT_EQ(z, b.baseZ - d[1] + d[0]);
    }
    // A target course: tee n, tee 0 past the last.
    TargetStats* stats = nullptr;
    TargetStats** holder = &stats;
    TargetStats one{};
    stats = &one;
    TargetStatsHolder = holder;
    int32_t x = 0, z = 0;
    ComputeWaitingSpot(&w, 2, x, z);  // tee 2: d = (-111, -333) toward the waypoint
    EXPECT_EQ(x, 7778);
    EXPECT_EQ(z, 8444);
    ComputeWaitingSpot(&w, 3, x, z);  // past the last tee: tee 0, d = (248, -248), doubled
    EXPECT_EQ(x, 3256);
    EXPECT_EQ(z, 4248);
    TargetStatsHolder = nullptr;
}

TEST_F(WalkingGolfersTest, OrdersAndTheWalkOffAWideGreen)
{
    hole.FillLie(4);  // a green wider than 25 steps
    hole.Load(14000, 14000);
    PlayerRecord player{};
    player.ballX = 15000;
    player.ballY = 14000;
    WalkingGolfers[0] = CreateWalkingGolfer(nullptr, &player, nullptr);
    WalkingGolfers[0]->x = 15000;
    WalkingGolfers[0]->z = 14000;
    WalkGolferOffGreen(0);
    EXPECT_EQ(WalkingGolfers[0]->action, WALKER_WALK_TO);
    EXPECT_EQ(WalkingGolfers[0]->walkTo.destX, 14000 + (25 * 110));
    EXPECT_EQ(WalkingGolfers[0]->walkTo.destZ, 14000);
    WalkGolferToBall(0);
    EXPECT_EQ(WalkingGolfers[0]->walkTo.destX, 15000);
    EXPECT_EQ(WalkingGolfers[0]->walkTo.destHeading, Atan2Angle(14000 - 15000, 0));
    StopGolferWalking(0);
    EXPECT_EQ(WalkingGolfers[0]->action, WALKER_STAND);
    // Orders to actors that do not exist do nothing.
    WalkGolferToBall(3);
    WalkGolferToWaitingSpot(-1);
    StopGolferWalking(9);
    // Off the green from outside: to the green's near edge.
    hole.FillLie(5);
    hole.SetLieRect(13200, 13200, 15400, 15400, 4);
    hole.Load(14000, 14000);
    WalkingGolfers[0]->x = 18000;
    WalkingGolfers[0]->z = 14200;
    WalkGolferOffGreen(0);
    EXPECT_EQ(LieAt(static_cast<int16_t>(WalkingGolfers[0]->walkTo.destX), static_cast<int16_t>(WalkingGolfers[0]->walkTo.destZ)), 4);
    EXPECT_GT(WalkingGolfers[0]->walkTo.destX, 15000);
}

TEST_F(WalkingGolfersTest, AvoidCircleAndTheShotPathPush)
{
    WalkingGolfer w;
    // An actor at (0, 0) walking to (1000, 0) past a circle at (300, 0), radius 100.
    int32_t push[2] = {0, 0};
    const int32_t p[2] = {0, 0}, target[2] = {1000, 0}, c[2] = {300, 10};
    ASSERT_EQ(AvoidCircle(&w, push, p, target, c, 100), 1);
    // u = (100, -1), w = (100, 3); q = (-3, 100) turned toward u: (3, -100).
    // n = c - 0.9w + q/4 - p = (210, -17), halved: neither part cancels the push so far.
    EXPECT_EQ(push[0], 105);
    EXPECT_EQ(push[1], -8);
    // The target not behind the circle: no push.
    int32_t none[2] = {0, 0};
    const int32_t back[2] = {-1000, 0};
    EXPECT_EQ(AvoidCircle(&w, none, p, back, c, 100), 0);
    EXPECT_EQ(none[0], 0);
    // A push that cancels the x so far is not halved.
    int32_t cancel[2] = {-210, 5};
    ASSERT_EQ(AvoidCircle(&w, cancel, p, target, c, 100), 1);
    EXPECT_EQ(cancel[0], 0);
    EXPECT_EQ(cancel[1], 5 - 17);

    // The shot path: a corridor of 220 units at its start.
    TheTrajectory.count = 3;
    TheTrajectory.points[0] = {1000, 0, 1000};
    TheTrajectory.points[1] = {1000, 0, 2000};
    TheTrajectory.points[2] = {1000, 0, 3000};
    int32_t path[2] = {0, 0};
    const int32_t near[2] = {1100, 1000};
    // Out to 220 + 2 from the nearest point: (122, 0); its z equals the negated z so
    // far (0), so it is not halved.
    ASSERT_EQ(AvoidShotPath(&w, path, near), 1);
    EXPECT_EQ(path[0], 122);
    EXPECT_EQ(path[1], 0);
    int32_t second[2] = {10, 4};
    ASSERT_EQ(AvoidShotPath(&w, second, near), 1);
    EXPECT_EQ(second[0], 10 + 61);
    const int32_t far[2] = {1300, 1000};
    int32_t clear[2] = {0, 0};
    EXPECT_EQ(AvoidShotPath(&w, clear, far), 0);
    TheTrajectory.count = 0;
    EXPECT_EQ(AvoidShotPath(&w, clear, near), 0);
}

// The first nearest point by one plain scan, for comparison.
int ScanFirstNearest(const std::vector<TrajectoryPoint>& points, int32_t x, int32_t z)
{
    int nearest = 0;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const int64_t dx = points[i].x - static_cast<int64_t>(x), dz = points[i].z - static_cast<int64_t>(z);
        if ((dx * dx) + (dz * dz) < best) {
            best = (dx * dx) + (dz * dz);
            nearest = i;
        }
    }
    return nearest;
}

TEST(FirstNearestPoint, TheFirstOfTheNearestWinsWhereverItLies)
{
    struct {
        const char* name;
        std::vector<TrajectoryPoint> points;
        int32_t x, z;
        int expected;
    } cases[] = {
        {"no points", {}, 5, 5, 0},
        {"one point", {{7, 0, 7}}, 100, -100, 0},
        // Equal distances in different lanes: the lower index, whichever lane holds it.
        {"tie across lanes", {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}, {10, 0, 0}}, 0, 0, 0},
        {"tie, later lanes", {{50, 0, 0}, {9, 0, 0}, {0, 0, 9}, {-9, 0, 0}, {0, 0, -9}}, 0, 0, 1},
        {"tie within a lane", {{50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {3, 0, 4}, {50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {4, 0, 3}}, 0, 0, 3},
        {"nearest in the tail", {{50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {1, 0, 0}}, 0, 0, 5},
        {"tail tie loses to an earlier lane", {{50, 0, 0}, {2, 0, 0}, {50, 0, 0}, {50, 0, 0}, {0, 0, 2}}, 0, 0, 1},
        // The height plays no part; the extremes of the 16-bit points and a far walker.
        {"height ignored", {{0, 30000, 0}, {1, -30000, 1}}, 1, 1, 1},
        {"extremes", {{-32768, 0, -32768}, {32767, 0, 32767}, {32767, 0, -32768}}, 40000, 40000, 1},
        {"far walker", {{-32768, 0, 0}, {0, 0, -32768}}, -1000000, 0, 0},
        // Beyond the reach of the combined key: the plain scan, with the same rule.
        {"very far walker", {{0, 0, 5}, {5, 0, 0}, {0, 0, -5}}, 0, 40000000, 0},
        {"very far, the nearest last", {{100, 0, 0}, {0, 0, 0}, {-100, 0, 0}}, std::numeric_limits<int32_t>::min() / 2, 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstNearestPoint(c.points.data(), static_cast<int>(c.points.size()), c.x, c.z), c.expected)
            << c.name;
}

TEST(FirstNearestPoint, AgreesWithAPlainScanOnPathsFullOfTies)
{
    // Points on a small grid, so that many lie at the same distance, at every count up to
    // past a few multiples of the lanes.
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = (seed * 1103515245u) + 12345u;
        return static_cast<int16_t>(static_cast<int>((seed >> 16) % static_cast<uint32_t>(range)) - (range / 2));
    };
    for (int count = 0; count < 40; ++count) {
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<TrajectoryPoint> points(static_cast<size_t>(count));
            for (TrajectoryPoint& p : points)
                p = {next(9), next(100), next(9)};
            const int32_t x = next(13), z = next(13);
            ASSERT_EQ(FirstNearestPoint(points.data(), count, x, z), ScanFirstNearest(points, x, z))
                << count << " points, trial " << trial;
        }
    }
    // Paths as long as a path can be, and longer than one index field holds.
    for (int count : {TRAJECTORY_MAX_POINTS, 2048, 2049, 3000}) {
        std::vector<TrajectoryPoint> points(static_cast<size_t>(count));
        for (TrajectoryPoint& p : points)
            p = {next(9), 0, next(9)};
        points[static_cast<size_t>(count) - 1] = {1, 0, 2};
        EXPECT_EQ(FirstNearestPoint(points.data(), count, 1, 2), ScanFirstNearest(points, 1, 2)) << count;
        EXPECT_EQ(FirstNearestPoint(points.data(), count, 900, -900), ScanFirstNearest(points, 900, -900)) << count;
    }
}

TEST_F(WalkingGolfersTest, AvoidanceStartsADetourForObjectsActorsTheAimLineAndThePath)
{
    hole.AddObject(0, 5300, 5000, 300, 120);
    hole.Load(20000, 20000);
    PlayerRecord a{}, b{};
    WalkingGolfers[0] = CreateWalkingGolfer(nullptr, &a, nullptr);
    WalkingGolfers[1] = CreateWalkingGolfer(nullptr, &b, nullptr);
    WalkingGolfer* w = WalkingGolfers[0];
    // Walking into a tree: the target becomes a detour round it.
    w->x = 5250;
    w->z = 5000;
    w->action = WALKER_WALK_TO;
    w->walking = 1;
    WalkToInit(w->walkTo, 9000, 5000, 0);
    WalkingGolfers[1]->x = 1000;
    WalkingGolfers[1]->z = 1000;
    PlanWalkerAvoidance(w);
    EXPECT_EQ(w->walkTo.flags & WALK_DETOUR, WALK_DETOUR);
    EXPECT_NE(w->walkTo.targetZ, 5000);
    // Another actor close by.
    hole.objects.clear();
    hole.Load(20000, 20000);
    WalkToInit(w->walkTo, 9000, 5000, 0);
    WalkingGolfers[1]->x = 5400;
    WalkingGolfers[1]->z = 5010;
    PlanWalkerAvoidance(w);
    EXPECT_EQ(w->walkTo.flags & WALK_DETOUR, WALK_DETOUR);
    // A standing actor on the aim line of a fairway ball steps aside.
    WalkingGolfers[1]->x = 1000;
    TheBallPosition = {10000, 0, 10000};
    TeeSpot = {4000, 4000};
    TurnBallX = 10000;
    TurnBallZ = 10000;
    TheShotSettings.aim = 0;  // toward -z
    w->action = WALKER_STAND;
    w->walking = 0;
    const int32_t c = (Cos16(((0 + 0xC00) & 0xFFF) * 16) * 176) / 65536;
    const int32_t s = (Sin16(((0 + 0xC00) & 0xFFF) * 16) * 176) / 65536;
    w->x = 10000 - c;
    w->z = 10000 - s;
    PlanWalkerAvoidance(w);
    EXPECT_EQ(w->action, WALKER_WALK_TO) << "it starts a walk of its own";
    // The same actor off the line stays.
    w->action = WALKER_STAND;
    w->x = 3000;
    w->z = 3000;
    PlanWalkerAvoidance(w);
    EXPECT_EQ(w->action, WALKER_STAND);
    // In the shot's path: pushed out, the avoiding bit set.
    TheTrajectory.count = 2;
    TheTrajectory.points[0] = {3000, 0, 3100};
    TheTrajectory.points[1] = {3000, 0, 6000};
    PlanWalkerAvoidance(w);
    EXPECT_EQ(w->flags & WALKER_AVOIDING, WALKER_AVOIDING);
    EXPECT_EQ(w->action, WALKER_WALK_TO);
}

TEST_F(WalkingGolfersTest, APausedActorDoesNotJumpWhenResumed)
{
    hole.Load(20000, 20000);
    PlayerRecord player{};
    player.ballX = 9000;
    player.ballY = 5000;
    WalkingGolfers[0] = CreateWalkingGolfer(nullptr, &player, nullptr);
    WalkingGolfer* w = WalkingGolfers[0];
    w->x = 5000;
    w->z = 5000;
    w->heading = Atan2Angle(1, 0) & 0xFFFF;
    SetVirtualTicksForTest(50000);
    WalkGolferToBall(0);
    PauseWalkingGolfers(1);
    for (int i = 0; i < 100; ++i) {
        AdvanceVirtualClockForTest(100);
        UpdateWalkingGolfers();
    }
    EXPECT_EQ(w->x, 5000);
    PauseWalkingGolfers(0);
    AdvanceVirtualClockForTest(20);
    UpdateWalker(w);
    EXPECT_LE(w->x, 5000 + 4) << "a frame's walk, not ten seconds of it";
    EXPECT_GT(w->x, 5000);
}

TEST_F(WalkingGolfersTest, AWalkingFigureFacesTheWayItWalks)
{
    GolferLibrary library;
    LibraryEntries.GroundZ_ = [](float, float) { return 0.0f; };
    PlayerRecord players[1]{};
    players[0].ballX = 12000;
    players[0].ballY = 3000;
    ASSERT_EQ(CreateGolfers(players, nullptr, 1), 0);
    WalkingGolfer* w = WalkingGolfers[0];
    ASSERT_NE(w, nullptr);
    w->x = 9000;
    w->z = 6000;
    const double wx = 12000 - 9000, wz = 3000 - 6000;
    w->heading = Atan2Angle(static_cast<int>(wx), static_cast<int>(wz)) & 0xFFFF;
    SetVirtualTicksForTest(70000);
    WalkGolferToBall(0);
    // Frames of 40 ms: steps of 3 units along the diagonal count as walking.
    for (int i = 0; i < 10; ++i) {
        AdvanceVirtualClockForTest(40);
        UpdateWalker(w);
    }
    std::vector<PlacedFigure> figures;
    CollectFigures(&figures);
    ASSERT_EQ(figures.size(), 1u);
    const SceneVector o = FigurePoint(figures[0], 0, 0, 0), f = FigurePoint(figures[0], 100, 0, 0);
    const double fx = f.x - o.x, fz = -(f.z - o.z);  // back to the game's z
    const double cosine = ((fx * wx) + (fz * wz)) / (std::hypot(fx, fz) * std::hypot(wx, wz));
    EXPECT_GT(cosine, 0.999);
    EXPECT_EQ(LibraryEntries.GolferAnimationPlaying_(GolferRecords[0].model), 1) << "the walk clip plays";
    DestroyGolfers();
    ResetGolferModels();
}

}  // namespace
