// The terrain cache answers as the queries without it, across hole loads, reloads and
// changes of a hand-made hole made after the first query.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/display/library_entries.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_cache.h"
#include "simulation/course/terrain_query.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_hole.h"

namespace {

// The answers at one point, cached and computed afresh.
struct Answers {
    int32_t height;
    int lie;
    bool blocked;
    GroundSlope slope;
    bool objectsNear;
    bool operator==(const Answers& o) const
    {
        return height == o.height && lie == o.lie && blocked == o.blocked && slope.normal[0] == o.slope.normal[0]
               && slope.normal[1] == o.slope.normal[1] && slope.normal[2] == o.slope.normal[2]
               && slope.driftX == o.slope.driftX && slope.driftZ == o.slope.driftZ && objectsNear == o.objectsNear;
    }
};

Answers Cached(int32_t x, int32_t z)
{
    Answers a;
    a.height = GroundHeight(x, z);
    a.lie = LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z));
    a.blocked = IsBlockedCell(static_cast<int16_t>(x), static_cast<int16_t>(z));
    a.slope = GroundSlopeAt(x, z);
    a.objectsNear = ObjectsNearCell(x / MAP_CELL_SIZE, z / MAP_CELL_SIZE);
    // The physics' own step queries give the same, with and without the roll's reads.
    const RollTerrain roll = RollTerrainAt(x, z);
    EXPECT_EQ(roll.lie, a.lie);
    EXPECT_EQ(roll.driftX, a.slope.driftX);
    EXPECT_EQ(roll.driftZ, a.slope.driftZ);
    for (const bool withRoll : {false, true}) {
        RollTerrain stepRoll{-1, -1, -3};
        const StepTerrain step = StepTerrainAt(x, z, withRoll ? &stepRoll : nullptr);
        EXPECT_EQ(step.blocked, a.blocked);
        EXPECT_EQ(step.height, a.height);
        if (!step.cached)
            continue;
        EXPECT_EQ(step.objectsNear, a.objectsNear);
        if (withRoll) {
            EXPECT_EQ(stepRoll.lie, a.lie);
            EXPECT_EQ(stepRoll.driftX, a.slope.driftX);
            EXPECT_EQ(stepRoll.driftZ, a.slope.driftZ);
        }
    }
    return a;
}

// The same from the hole map, ground map and library directly.
Answers Fresh(int32_t x, int32_t z)
{
    const HoleMap* map = CurrentHoleMap;
    Answers a;
    a.height = UncachedGroundHeight(x, z);
    a.lie = 2;
    if (map && x > 0 && x < HOLE_EXTENT && z > 0 && z < HOLE_EXTENT) {
        bool tee = false;
        for (int32_t i = 0; i < map->teeCount; ++i)
            tee = tee || (map->tees[i].x == x && map->tees[i].z == z);
        if (tee)
            a.lie = -1;
        else if (CurrentGroundMap)
            a.lie = GetGroundType(CurrentGroundMap, map, x, z);
    }
    const MapTile* cell = MapGetTile(map, x / MAP_CELL_SIZE, z / MAP_CELL_SIZE);
    a.blocked = !cell || cell->blocked != 0;
    ComputeGroundSlope(x, z, a.slope);
    a.objectsNear = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            const MapTile* near = GetMapCell(x / MAP_CELL_SIZE + dx, z / MAP_CELL_SIZE + dz);
            a.objectsNear = a.objectsNear || (near && near->objectCountInCell > 0);
        }
    return a;
}

// A spread of points over the hole (both triangles of cells, cell edges, the corners),
// and the hole's tee spots, each asked twice: once filling the cache, once from it.
std::vector<Answers> CompareOverTheHole(const char* what)
{
    std::vector<Answers> answers;
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t x = 1; x < HOLE_EXTENT; x += 211)
        for (int32_t z = 3; z < HOLE_EXTENT; z += 197)
            points.push_back({x, z});
    for (int32_t i = 0; i < 64; ++i)
        points.push_back({440 * i, 440 * ((i * 7) % 64)});
    if (CurrentHoleMap)
        for (int32_t i = 0; i < CurrentHoleMap->teeCount; ++i)
            points.push_back({CurrentHoleMap->tees[i].x, CurrentHoleMap->tees[i].z});
    for (int pass = 0; pass < 2; ++pass) {
        int wrong = 0;
        for (const auto& [x, z] : points) {
            const Answers cached = Cached(x, z);
            if (!(cached == Fresh(x, z)) && ++wrong <= 3)
                ADD_FAILURE() << what << ": the cache differs at " << x << ", " << z << " (pass " << pass << ")";
            if (pass == 1)
                answers.push_back(cached);
        }
    }
    return answers;
}

bool AnyHeightDiffers(const std::vector<Answers>& a, const std::vector<Answers>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].height != b[i].height || a[i].lie != b[i].lie)
            return true;
    return false;
}

TEST(TerrainCache, SampleHolesLoadedReloadedAndChanged)
{
    ResetPhysicsGlobals();
    ASSERT_TRUE(LoadSampleHole(COURSE_KIND_NORMAL, 0));
    const std::vector<Answers> first = CompareOverTheHole("hole 1");
    ASSERT_TRUE(LoadSampleHole(COURSE_KIND_NORMAL, 1));
    const std::vector<Answers> second = CompareOverTheHole("hole 2");
    EXPECT_TRUE(AnyHeightDiffers(first, second)) << "two holes the cache could not tell apart";
    ASSERT_TRUE(LoadSampleHole(COURSE_KIND_NORMAL, 0));
    const std::vector<Answers> again = CompareOverTheHole("hole 1 again");
    EXPECT_FALSE(AnyHeightDiffers(first, again));
    UnloadSampleHole();
    // No hole: every query gives its answer without one.
    EXPECT_EQ(GroundHeightIfLoaded(5000, 5000), 0);
    EXPECT_EQ(LieAt(5000, 5000), 2);
    EXPECT_TRUE(IsBlockedCell(5000, 5000));
}

TEST(TerrainCache, HandMadeHoleChangedAfterTheFirstQuery)
{
    ResetPhysicsGlobals();
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(8000, 8000, 12000, 12000, 4);
    hole.AddTee(9000, 9000);
    hole.AddObject(0, 15000, 15000, 300, 100);
    hole.SetHeight([](double x, double z) { return (x - 14000) * 0.03 + (z - 14000) * 0.01; });
    hole.Load(14000, 5000);
    const std::vector<Answers> before = CompareOverTheHole("before");

    // Each change made through the fixture is seen at once, without a new load.
    hole.SetHeight([](double x, double z) { return (x - 14000) * -0.02 + (z - 9000) * 0.05; });
    const std::vector<Answers> after = CompareOverTheHole("new heights");
    EXPECT_TRUE(AnyHeightDiffers(before, after));
    EXPECT_EQ(LieAt(20 * 440 + 100, 20 * 440 + 100), 4);
    hole.SetCellLie(20, 20, 3);
    CompareOverTheHole("new lie");
    EXPECT_EQ(LieAt(20 * 440 + 100, 20 * 440 + 100), 3);
    EXPECT_FALSE(IsBlockedCell(30 * 440 + 1, 30 * 440 + 1));
    hole.SetBlocked(30, 30, true);
    CompareOverTheHole("new blocked cell");
    EXPECT_TRUE(IsBlockedCell(30 * 440 + 1, 30 * 440 + 1));

    // A height source swapped behind the fixture's back is noticed too.
    const auto heights = LibraryEntries.GroundZ_;
    LibraryEntries.GroundZ_ = [](float, float) { return 8192.0f; };
    EXPECT_EQ(GroundHeight(10000, 10000), 440);
    EXPECT_EQ(GroundSlopeAt(10000, 10000).normal[1], 4096);
    LibraryEntries.GroundZ_ = heights;
    CompareOverTheHole("source back");
}

TEST(TerrainCache, HeldByARunAndReleased)
{
    ResetPhysicsGlobals();
    TestHole hole;
    hole.FillLie(5);
    hole.SetHeight([](double x, double) { return x * 0.01; });
    hole.Load(14000, 5000);
    HoldTerrainCache();
    EXPECT_EQ(GroundHeight(20000, 9000), UncachedGroundHeight(20000, 9000));
    ReleaseTerrainCache();
    hole.Unload();
    // Released: the unloaded hole is no longer answered for.
    EXPECT_EQ(GroundHeightIfLoaded(20000, 9000), 0);
    EXPECT_EQ(LieAt(20000, 9000), 2);
    // Holding with no hole holds nothing.
    HoldTerrainCache();
    EXPECT_TRUE(IsBlockedCell(20000, 9000));
    ReleaseTerrainCache();
}

}  // namespace
