/*
 * Checks the terrain queries at single points of a hand-made hole. The fixture starts from a
 * uniform map of 64 by 64 cells, changes a few cells and installs the result, with a ground height
 * entry that records its calls. The points in the tables are picked to land in those changed cells
 * or on a limit beside them. Several tests take the hole down midway, so the expectations after
 * that cover the answers without a map and must stay last.
 */
#include "simulation/course/terrain_query.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/library_entries.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "tests/fixtures/course_fixtures.h"

namespace {

// Cell (tx, tz) of the fixture map.
size_t Cell(int tx, int tz)
{
    // Row by row, z first: Cell(12, 10) is 10 * 64 + 12 = 652.
    return (static_cast<size_t>(tz) * 64) + tx;
}

struct GroundZCall {
    float x, z;
};
// Shared by the tests, so SetUp empties it and an index counts from the test's own first call.
std::vector<GroundZCall> GroundZCalls;

// A terrain that rises one game unit per 10 units of x: H = X / 10 in library units.
float SlopeGroundZ(float x, float z)
{
    GroundZCalls.push_back({x, z});
    return x / 10.0f;
}

class TerrainQueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetTerrainGlobals();
        ResetShotRecords();
        std::vector<uint8_t> lies(64 * 64, 1);
        lies[Cell(10, 10)] = 3;  // water
        lies[Cell(12, 10)] = 4;  // green
        lies[Cell(1, 1)] = 0;
        content = UniformHoleMap(lies);
        content.cells[Cell(0, 1)].blocked = 1;
        content.cells[Cell(20, 20)].blocked = 1;
        // A range of 255 makes one unit of height one step of the relative height: 227 - 100 =
        // 127.
        content.cells[Cell(5, 5)].lowHeight = 100;
        content.cells[Cell(5, 5)].highHeight = 355;
        content.cells[Cell(62, 62)].lowHeight = 1000;
        content.cells[Cell(62, 62)].highHeight = 1255;
        content.cells[Cell(30, 30)].ambientLevel = 0;
        content.cells[Cell(31, 30)].ambientLevel = 200;
        content.cells[Cell(30, 31)].ambientLevel = 100;
        content.cells[Cell(31, 31)].ambientLevel = 40;
        content.targets = {{10000, 10000}, {10300, 10000}};
        InstallHole(content, UniformGroundBytes());
        GroundZCalls.clear();
        ResetLibraryEntries();
        LibraryEntries.GroundZ_ = SlopeGroundZ;
    }
    void TearDown() override
    {
        RemoveHole();
        ResetLibraryEntries();
    }
    HoleMapContent content;
};

// The hole is 64 cells of 440 units, 28160 in all. Coordinate 0 already counts as outside and
// gives 2, while 28159 is inside. A tee gives -1 only on its exact spot: 1001, 2000 is plain
// ground again.
TEST_F(TerrainQueryTest, LieAcrossTheHole)
{
    struct {
        int16_t x, z;
        LieType lie;
    } cases[] = {
        {0, 1000, 2},      {28160 - 1, 1000, 1}, {1000, 0, 2},   {1000, 28159, 1}, {1, 1, 1},
        {1000, 2000, -1},  {1100, 2100, -1},     {1001, 2000, 1}, {1000, 2001, 1},
        {4400 + 5, 4400 + 5, 3}, {5280 + 439, 4400, 4}, {440, 440, 0}, {-5, 100, 2},
    };
    for (auto c : cases)
        EXPECT_EQ(LieAt(c.x, c.z), c.lie) << c.x << "," << c.z;
    EXPECT_EQ(LieAt(static_cast<int16_t>(28160), 1000), 2);
}

TEST_F(TerrainQueryTest, LieWithoutTheMapsIsTwoExceptOnATee)
{
    GroundMap* ground = CurrentGroundMap;
    CurrentGroundMap = nullptr;
    EXPECT_EQ(LieAt(1000, 2000), -1);
    EXPECT_EQ(LieAt(4405, 4405), 2);
    CurrentGroundMap = ground;
    RemoveHole();
    EXPECT_EQ(LieAt(1000, 2000), 2);
    EXPECT_EQ(LieAt(4405, 4405), 2);
}

// Division truncates toward zero, so x -100 falls in column 0: with z 500 that is the blocked cell
// (0, 1), with z 100 the open cell (0, 0). At -440 the cell is -1, outside the map, which counts
// as blocked.
TEST_F(TerrainQueryTest, BlockedCells)
{
    struct {
        int16_t x, z;
        bool blocked;
    } cases[] = {
        {-100, 500, true}, {-100, 100, false}, {100, 500, true}, {8800 + 10, 8800, true}, {8800 - 1, 8800, false},
        {28159, 28159, false}, {static_cast<int16_t>(28160), 0, true}, {0, -440, true},
    };
    for (auto c : cases)
        EXPECT_EQ(IsBlockedCell(c.x, c.z), c.blocked) << c.x << "," << c.z;
    RemoveHole();
    EXPECT_TRUE(IsBlockedCell(1000, 1000));
}

// 28000 / 440 is column 63, yet the expected 127 is 1127 - 1000, from the range of cell (62, 62):
// the outermost cell answers from its inner neighbour here.
TEST_F(TerrainQueryTest, RelativeHeightWithinTheCellsRange)
{
    struct {
        int32_t x, z, h, value;
    } cases[] = {
        {2200, 2200, 100, 0},   {2200, 2200, 227, 127}, {2200, 2200, 355, 255}, {2200, 2200, 99, 0},
        {2200, 2200, 999, 255}, {100, 100, 50, 127},    {28000, 28000, 1127, 127}, {-900, 27300, 50, 127},
    };
    for (auto c : cases)
        EXPECT_EQ(RelativeHeightInCell(c.x, c.z, c.h), c.value) << c.x << "," << c.z << " h " << c.h;
    RemoveHole();
    EXPECT_EQ(RelativeHeightInCell(2200, 2200, 200), 100);
}

TEST_F(TerrainQueryTest, AmbientLevelIsInterpolatedBetweenFourCells)
{
    const int32_t x0 = 30 * 440;
    const int32_t z0 = 30 * 440;
    // At x0 + 439 the level is 200 * 439 / 440 = 199.5, cut to 199.
    struct {
        int32_t x, z, value;
    } cases[] = {
        {x0, z0, 0},            {x0 + 220, z0, 100},      {x0, z0 + 220, 50},
        {x0 + 220, z0 + 220, 85},  // top 100, bottom 70
        {x0 + 439, z0, 199},
    };
    for (auto c : cases)
        EXPECT_EQ(CellValueBilinear(c.x, c.z), c.value) << c.x << "," << c.z;
    EXPECT_EQ(CellValueBilinear(100, 100), 128);
    RemoveHole();
    EXPECT_EQ(CellValueBilinear(x0, z0), 0);
}

TEST_F(TerrainQueryTest, WaterOrGreenNearAPoint)
{
    EXPECT_EQ(WaterOrGreenNear(4400 + 220, 4400 + 220, 110), 1);
    EXPECT_EQ(WaterOrGreenNear(4400 - 300, 4400 + 220, 400), 1);
    // The reach ends at x 4300, short of the water at 4400; with 400 it got to 4500.
    EXPECT_EQ(WaterOrGreenNear(4400 - 300, 4400 + 220, 200), 0);
    EXPECT_EQ(WaterOrGreenNear(4400 + 220, 4400 + 220, 0), 0);
    EXPECT_EQ(WaterOrGreenNear(20000, 20000, 440), 0);
}

// Under 220 units is zone 1, from 220 to under 440 zone 2, beyond that 0. At x 10250 the first
// target, 250 away, gives 2 although the second alone would give 1.
TEST_F(TerrainQueryTest, TheFirstTargetWithin440UnitsDecides)
{
    struct {
        int32_t x, z;
        int zone;
    } cases[] = {
        {10000, 10000, 1}, {10219, 10000, 1}, {10000, 10220, 2}, {9560, 10000, 0},  // 440 exactly
        {10150, 10000, 1}, {10250, 10000, 2},  // the first target is 250 away, the second 50
        {11000, 10000, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(TargetZoneHit(c.x, c.z), c.zone) << c.x << "," << c.z;
    RemoveHole();
    EXPECT_EQ(TargetZoneHit(10000, 10000), 0);
}

TEST_F(TerrainQueryTest, DistanceAlongALineToALie)
{
    // Water spans x 4400..4839 at z 4620; every 88-unit step counts 110.
    EXPECT_EQ(DistanceToLieAlongLine(3, 4500, 4620, 9000, 4620), 0);
    EXPECT_EQ(DistanceToLieAlongLine(3, 4400 - 176, 4620, 9000, 4620), 220);
    // From 4224 two steps land on 4400; one unit further back they reach only 4399, so a third is
    // needed.
    EXPECT_EQ(DistanceToLieAlongLine(3, 4400 - 177, 4620, 9000, 4620), 330);
    EXPECT_EQ(DistanceToLieAlongLine(3, 2000, 4620, 2000, 4620), 28160);
    EXPECT_EQ(DistanceToLieAlongLine(3, 20000, 20000, 25000, 20000), 28160);
    // Only four fifths of the line are searched: water at the far end is not found.
    EXPECT_EQ(DistanceToLieAlongLine(3, 4400 - 1000, 4620, 4400 + 100, 4620), 28160);
}

TEST_F(TerrainQueryTest, GroundHeightGoesThroughLibraryUnits)
{
    // 440 units are 8192 library units, and z runs the other way from 524288: 524288 - 8192 =
    // 516096. The height 819.2 comes back as 44.
    EXPECT_EQ(GroundHeight(440, 440), 44);
    ASSERT_EQ(GroundZCalls.size(), 1u);
    EXPECT_EQ(GroundZCalls[0].x, 8192.0f);
    EXPECT_EQ(GroundZCalls[0].z, 516096.0f);
    GroundZCalls.clear();
    EXPECT_EQ(GroundHeight(1, 28160), 0);  // X = 18 (truncated), Z = 0
    EXPECT_EQ(GroundZCalls[0].x, 18.0f);
    EXPECT_EQ(GroundZCalls[0].z, 0.0f);
    EXPECT_EQ(MaxGroundHeightAround(4400, 4400), 506);  // the points at x + 660
    EXPECT_EQ(GroundHeightIfLoaded(4400, 4400), 440);
    RemoveHole();
    EXPECT_EQ(GroundHeightIfLoaded(4400, 4400), 0);
}

TEST_F(TerrainQueryTest, DistanceToPinFromTheBall)
{
    // Legs of 300 and 400 give 500; the pin's height of 50 is left out.
    PinPosition = {3300, 50, 4400};
    TheBallPosition = {3000, 0, 4000};
    UpdateDistanceToPin();
    EXPECT_EQ(TheTrajectory.distanceToPin, 500);
    TheBallPosition = {3300, 0, 4400};
    UpdateDistanceToPin();
    EXPECT_EQ(TheTrajectory.distanceToPin, 0);
}

}  // namespace
