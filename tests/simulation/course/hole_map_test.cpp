/*
 * Serialises an editable hole description to the bytes of a hole map file, parses those bytes back
 * and compares the result field by field. Most tests start from the same complete map, spoil or
 * stretch one detail of it, and check either the parsed values or that a refused file leaves the
 * map as if it had just been reset. Spoiling happens in the description before it is written or in
 * the bytes afterwards. Later tests load maps from disk by name, and the last ones install a map
 * as the current hole to try the global lookups for cells, tees and pins.
 */
#include "simulation/course/hole_map.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "tests/fixtures/course_fixtures.h"

namespace {

// A small but complete map: objects in two cells, a null contour set and a real one,
// every point list filled.
HoleMapContent FullMap()
{
    // The uniform map's ground tile 2 reaches the cells, so the later check for groundTile 2 shows
    // that the parser read it: the default is 0.
    HoleMapContent map = UniformHoleMap({2});
    map.objects = {{0, 500, 120, 9, 1000, 1000}, {1, 90, 70, 0, 1200, 1300}, {3, 60, 50, 0, 5000, 1000}};
    // Cells are stored row by row, 64 to a row, as z * 64 + x, and each cell is 440 units square.
    // The first two objects share cell (2, 2): 1200 / 440 and 1300 / 440 are both 2. The third, at
    // x 5000 and z 1000, falls in column 11 of row 2. Each cell names its objects as a start and a
    // count in the object list, so objects of one cell must stand next to each other.
    map.cells[(2 * 64) + 2].firstObject = 0;  // cell (2, 2) holds the first two
    map.cells[(2 * 64) + 2].objectCountInCell = 2;
    map.cells[(2 * 64) + 11].firstObject = 2;
    map.cells[(2 * 64) + 11].objectCountInCell = 1;
    // Index 77 is 1 * 64 + 13, the cell that the read test fetches as x 13, z 1. An x and z
    // swapped in the lookup would give index 845 instead.
    map.cells[77].baseHeight = -40;
    map.cells[77].lowHeight = -50;
    map.cells[77].highHeight = 60;
    map.cells[77].blocked = 1;
    map.cells[77].ambientLevel = 200;
    map.cells[77].spare1 = 5;
    // Sets 0 and 2 stay empty and come back as null pointers. Set 1's segments hold indexes into
    // its own three points, so 2 is the highest index allowed. A point is written as x, z, height.
    map.contours.resize(3);
    map.contours[1].segments = {{0, 1}, {1, 2}};
    map.contours[1].points = {{5000, 6000, 300}, {5044, 6000, 302}, {5088, 6044, 304}};
    map.tees = {{1, 1000, 2000}, {0, 1100, 2100}, {0, 1200, 2200}};
    map.pins = {{5000, 6000}, {5100, 6100}, {5200, 6200}};
    map.waypoints = {{3000, 4000}, {5000, 6000}};
    map.sparePointsA = {{1, 2}};
    map.sparePointsB = {{3, 4}, {5, 6}};
    map.targets = {{7000, 8000}};
    // A negative value shows that the wind is read as signed. The ambience below it differs from
    // the reset value 2, so a value left behind by a failed parse would be noticed.
    map.windDirection = -12345;
    map.ambience = 3;
    return map;
}

// The length is passed apart from the vector, so that a test can offer a prefix of a whole file
// without copying it.
HoleMapResult Parse(HoleMap* map, const std::vector<uint8_t>& bytes, size_t length)
{
    return ParseHoleMap(map, bytes.data(), static_cast<uint32_t>(length));
}

// Samples five fields from different parts of the map instead of comparing all of it. Ambience
// must be 2 here, since a reset does not zero that field.
void ExpectReset(const HoleMap& map, const std::string& what)
{
    EXPECT_EQ(map.width, 0) << what;
    EXPECT_EQ(map.tiles, nullptr) << what;
    EXPECT_EQ(map.teeCount, 0) << what;
    EXPECT_EQ(map.contourSets, nullptr) << what;
    EXPECT_EQ(map.ambience, 2) << what;
}

// Neighbouring fields and sections hold different values, so a section read at the wrong offset or
// in the wrong order shows up as a wrong number and not as a lucky match.
TEST(HoleMap, ReadsEverySectionInItsOrder)
{
    const std::vector<uint8_t> bytes = HoleMapBytes(FullMap());
    HoleMap map;
    ASSERT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::OK);
    EXPECT_EQ(map.width, 64);
    EXPECT_EQ(map.height, 64);
    const MapTile* cell = MapGetTile(&map, 13, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->baseHeight, -40);
    EXPECT_EQ(cell->lowHeight, -50);
    EXPECT_EQ(cell->highHeight, 60);
    EXPECT_EQ(cell->blocked, 1);
    EXPECT_EQ(cell->ambientLevel, 200);
    EXPECT_EQ(cell->spare1, 5);
    EXPECT_EQ(cell->spare2, 100);
    EXPECT_EQ(cell->groundTile, 2);
    EXPECT_EQ(MapGetTile(&map, 2, 2)->objectCountInCell, 2);
    ASSERT_EQ(map.contourSetCount, 3);
    EXPECT_EQ(map.contourSets[0], nullptr);
    EXPECT_EQ(map.contourSets[2], nullptr);
    ASSERT_NE(map.contourSets[1], nullptr);
    EXPECT_EQ(map.contourSets[1]->segmentCount, 2);
    EXPECT_EQ(map.contourSets[1]->segments[1].second, 2);
    EXPECT_EQ(map.contourSets[1]->points[2].z, 6044);
    EXPECT_EQ(map.contourSets[1]->points[2].height, 304);
    ASSERT_EQ(map.objectCount, 3);
    EXPECT_EQ(map.objects[0].top, 500);
    EXPECT_EQ(map.objects[0].spare, 9);
    EXPECT_EQ(map.objects[2].kind, 3);
    EXPECT_EQ(map.objects[2].x, 5000);
    ASSERT_EQ(map.teeCount, 3);
    EXPECT_EQ(map.tees[0].kind, 1);
    EXPECT_EQ(map.tees[2].z, 2200);
    ASSERT_EQ(map.pinCount, 3);
    EXPECT_EQ(map.pins[1].x, 5100);
    ASSERT_EQ(map.waypointCount, 2);
    EXPECT_EQ(map.waypoints[1].z, 6000);
    EXPECT_EQ(map.spareCountA, 1);
    EXPECT_EQ(map.sparePointsB[1].z, 6);
    ASSERT_EQ(map.targetCount, 1);
    EXPECT_EQ(map.targets[0].x, 7000);
    EXPECT_EQ(map.windDirection, -12345);
    EXPECT_EQ(map.ambience, 3);
    // Destroying must leave the map in the reset state too, which is what lets one map object be
    // loaded again afterwards.
    MapDestroy(&map);
    ExpectReset(map, "destroyed");
}

TEST(HoleMap, HeaderPointerSlotsAndItsContourCountHaveNoEffect)
{
    // The overwritten offsets leave out 28, 44, 52 and 60, which hold the tee, pin, waypoint and
    // spare counts that the parser does use. If any slot written here were used, the junk would
    // upset a count or a position and the parse would not give three contour sets and the right
    // target.
    std::vector<uint8_t> bytes = HoleMapBytes(FullMap());
    for (int offset : {8, 12, 16, 24, 32, 40, 48, 64, 68, 72})
        WriteU32(bytes.data() + offset, 0xDEADBEEF);
    HoleMap map;
    ASSERT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::OK);
    EXPECT_EQ(map.contourSetCount, 3);
    EXPECT_EQ(map.targets[0].z, 8000);
    MapDestroy(&map);
}

TEST(HoleMap, AnyTruncationIsDamageAndLeavesTheMapReset)
{
    const std::vector<uint8_t> bytes = HoleMapBytes(FullMap());
    const size_t cellsEnd = HOLE_MAP_HEADER_SIZE + (64 * 64 * MAP_TILE_SIZE);
    // Lengths in and around the header and inside the cell block are only sampled. From the end of
    // the cells on, each length is tried up to one byte short of the whole file, which is the
    // first length that would parse.
    std::vector<size_t> lengths = {0, 1, 80, 81, 82, 81 + 33, cellsEnd / 2, cellsEnd - 1};
    for (size_t length = cellsEnd; length < bytes.size(); ++length)
        lengths.push_back(length);  // every cut through the sections behind the cells
    for (size_t length : lengths) {
        HoleMap map;
        EXPECT_EQ(Parse(&map, bytes, length), HoleMapResult::DAMAGED) << length;
        ExpectReset(map, std::to_string(length));
    }
}

TEST(HoleMap, OutOfRangeContentIsDamage)
{
    // A case spoils the description, or the finished bytes where the description cannot express
    // the fault: its lists are vectors, so none of them can have a count of -1. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*spoil)(HoleMapContent&);
        void (*poke)(std::vector<uint8_t>&);
    };
    // Several cases sit one step past a limit. The hole is 64 * 440 = 28160 units long and one
    // more cell is allowed around it, giving -440 to 28600, so -441 and 28601 fail. A radius may
    // be as wide as that whole span, 29040, so 29041 fails. Objects 2 and 3 are asked for when
    // three exist, which is one too many.
    const Case cases[] = {
        {"63 cells wide", [](HoleMapContent& m) { m.width = 63; m.cells.resize(63 * 64); }, nullptr},
        {"65 cells long", [](HoleMapContent& m) { m.height = 65; m.cells.resize(64 * 65); }, nullptr},
        {"negative tile", [](HoleMapContent& m) { m.cells[5].groundTile = -1; }, nullptr},
        {"empty height range", [](HoleMapContent& m) { m.cells[9].highHeight = m.cells[9].lowHeight; }, nullptr},
        {"objects past the end", [](HoleMapContent& m) { m.cells[3].firstObject = 2; m.cells[3].objectCountInCell = 2; },
         nullptr},
        {"negative first object", [](HoleMapContent& m) { m.cells[3].firstObject = -1; m.cells[3].objectCountInCell = 1; },
         nullptr},
        {"negative object count", [](HoleMapContent& m) { m.cells[3].objectCountInCell = -1; }, nullptr},
        {"contour index past the points", [](HoleMapContent& m) { m.contours[1].segments[1].second = 3; }, nullptr},
        {"negative tee count", nullptr, [](std::vector<uint8_t>& b) { WriteI32(b.data() + 28, -1); }},
        {"huge pin count", nullptr, [](std::vector<uint8_t>& b) { WriteI32(b.data() + 44, 0x7FFFFFFF); }},
        {"huge spare count", nullptr, [](std::vector<uint8_t>& b) { WriteI32(b.data() + 60, 0x10000000); }},
        {"negative waypoint count", nullptr, [](std::vector<uint8_t>& b) { WriteI32(b.data() + 52, -5); }},
        // Points off the hole's area would overflow the shot and display arithmetic.
        {"tee far off the map", [](HoleMapContent& m) { m.tees[1].x = 0x7FFFFF00; }, nullptr},
        {"tee past the far edge", [](HoleMapContent& m) { m.tees[2].z = 28601; }, nullptr},
        {"pin before the near edge", [](HoleMapContent& m) { m.pins[0].x = -441; }, nullptr},
        {"waypoint far off the map", [](HoleMapContent& m) { m.waypoints[0].z = -2000000000; }, nullptr},
        {"target off the map", [](HoleMapContent& m) { m.targets[0].x = 40000; }, nullptr},
        {"contour point off the map", [](HoleMapContent& m) { m.contours[1].points[1].x = 0x7FFFFFFF; }, nullptr},
        {"contour height out of range", [](HoleMapContent& m) { m.contours[1].points[0].height = 1 << 30; },
         nullptr},
        // Objects past what a course holds would overflow the collision's arithmetic.
        {"object top near 2^31", [](HoleMapContent& m) { m.objects[1].top = 0x7FFFFFF0; }, nullptr},
        {"object top near -2^31", [](HoleMapContent& m) { m.objects[0].top = -0x7FFFFFF0; }, nullptr},
        {"object top past 16 bits", [](HoleMapContent& m) { m.objects[2].top = 32768; }, nullptr},
        {"negative object radius", [](HoleMapContent& m) { m.objects[0].radius = -1; }, nullptr},
        {"object radius wider than the hole", [](HoleMapContent& m) { m.objects[0].radius = 29041; }, nullptr},
        {"object off the map", [](HoleMapContent& m) { m.objects[2].x = 0x7FFFFFFF; }, nullptr},
        {"object before the near edge", [](HoleMapContent& m) { m.objects[2].z = -441; }, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh description for each case keeps the faults apart, so a refusal can only come
        // from the one named.
        HoleMapContent content = FullMap();
        if (c.spoil)
            c.spoil(content);
        std::vector<uint8_t> bytes = HoleMapBytes(content);
        if (c.poke)
            c.poke(bytes);
        HoleMap map;
        EXPECT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::DAMAGED) << c.what;
        ExpectReset(map, c.what);
    }
}

TEST(HoleMap, AnObjectPastWhatACourseHoldsIsNamedAndOneAtTheBoundsLoads)
{
    HoleMapContent content = FullMap();
    content.objects[1].top = 0x7FFFFFF0;
    std::vector<uint8_t> bytes = HoleMapBytes(content);
    HoleMap map;
    std::string reason;
    // The optional last argument receives the reason. It names the object by its index in the
    // list, here 1, and gives the inclusive bounds.
    ASSERT_EQ(ParseHoleMap(&map, bytes.data(), static_cast<uint32_t>(bytes.size()), &reason), HoleMapResult::DAMAGED);
    EXPECT_EQ(reason, "object 1's top outside -32768..32767");

    content = FullMap();
    // Both ends of each range are taken at once, in a map object that has just refused a file. The
    // kind 7 and the spare values 0x7FFFFFFF and -1 load as well: those fields have no such
    // bounds.
    content.objects[0] = {0, 32767, 29040, 0x7FFFFFFF, -440, 28600};
    content.objects[1] = {7, -32768, 0, -1, 28600, -440};
    bytes = HoleMapBytes(content);
    ASSERT_EQ(ParseHoleMap(&map, bytes.data(), static_cast<uint32_t>(bytes.size()), &reason), HoleMapResult::OK);
    EXPECT_EQ(map.objects[0].top, 32767);
    EXPECT_EQ(map.objects[0].radius, 29040);
    EXPECT_EQ(map.objects[1].top, -32768);
    MapClear(&map);
}

// Both limits are inclusive: -440 is one cell before the near edge and 28600 one cell past 28160.
// Each kind of point that is checked gets at least one coordinate on a limit.
TEST(HoleMap, PointsMayLieOnTheHoleOrOneCellAroundIt)
{
    HoleMapContent content = FullMap();
    content.tees[0] = {1, -440, 28600};
    content.pins[0] = {28600, -440};
    content.waypoints[0] = {0, 28160};
    content.contours[1].points[0] = {-440, 28600, -32768};
    content.sparePointsA[0] = {-1000000, 1000000};  // consulted by nothing
    const std::vector<uint8_t> bytes = HoleMapBytes(content);
    HoleMap map;
    ASSERT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::OK);
    EXPECT_EQ(map.tees[0].x, -440);
    EXPECT_EQ(map.contourSets[1]->points[0].height, -32768);
    MapDestroy(&map);
}

// A cell's start index is checked only when its count is above zero. Start 500 with three objects,
// or start -3, is accepted with count 0, while a start of -1 with count 1 is refused among the
// damage cases.
TEST(HoleMap, AnEmptyObjectRangeMayStartAnywhere)
{
    HoleMapContent content = FullMap();
    content.cells[3].objectCountInCell = 0;
    content.cells[3].firstObject = 500;
    content.cells[4].objectCountInCell = 0;
    content.cells[4].firstObject = -3;
    const std::vector<uint8_t> bytes = HoleMapBytes(content);
    HoleMap map;
    ASSERT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::OK);
    EXPECT_EQ(map.tiles[3].objectCountInCell, 0);
    MapDestroy(&map);
}

// The parser turns these bytes into 0 or 1, so code that reads them may compare with 1. The value
// 0x80 would become 0 if only the lowest bit were tested.
TEST(HoleMap, AnyNonzeroOrientationByteIsOne)
{
    HoleMapContent content = FullMap();
    content.cells[0].swap = 7;
    content.cells[0].flipZ = 0x80;
    content.cells[0].flipX = 1;
    const std::vector<uint8_t> bytes = HoleMapBytes(content);
    HoleMap map;
    ASSERT_EQ(Parse(&map, bytes, bytes.size()), HoleMapResult::OK);
    EXPECT_EQ(map.tiles[0].swap, 1);
    EXPECT_EQ(map.tiles[0].flipZ, 1);
    EXPECT_EQ(map.tiles[0].flipX, 1);
    EXPECT_EQ(map.tiles[1].swap, 0);
    MapDestroy(&map);
}

TEST(HoleMap, ResetAndDefaults)
{
    HoleMap map;
    MapReset(&map);
    EXPECT_EQ(map.ambience, 2);
    EXPECT_EQ(map.windDirection, 0);
    EXPECT_EQ(MapGetTile(&map, 0, 0), nullptr);
    // The default cell spans 146 units above the height given, 300 to 446. The range must not be
    // empty, because the parser refuses a cell whose high and low heights are equal.
    const MapTile cell = DefaultMapTile(300);
    EXPECT_EQ(cell.ambientLevel, 128);
    EXPECT_EQ(cell.lowHeight, 300);
    EXPECT_EQ(cell.highHeight, 446);
    EXPECT_EQ(cell.spare2, 100);
    EXPECT_EQ(cell.groundTile, 0);
}

TEST(HoleMap, ReloadOfAMissingOrDamagedFileLeavesAnEmptyMap)
{
    ScratchFolder folder;
    std::vector<uint8_t> bytes = HoleMapBytes(FullMap());
    folder.Write("good.MAP", bytes);
    bytes.resize(bytes.size() - 1);
    folder.Write("short.MAP", bytes);
    HoleMap map;
    // The loader adds the .MAP ending itself, so names are given without it. MapReload reports
    // nothing and leaves an empty map on failure; MapLoadFile also tells a missing file from a
    // damaged one.
    MapReload(&map, (folder.Root() + "good").c_str());
    EXPECT_EQ(map.teeCount, 3);
    MapDestroy(&map);
    MapReload(&map, (folder.Root() + "missing").c_str());
    ExpectReset(map, "missing");
    EXPECT_EQ(MapLoadFile(&map, (folder.Root() + "missing").c_str()), HoleMapResult::MISSING);
    EXPECT_EQ(MapLoadFile(&map, (folder.Root() + "short").c_str()), HoleMapResult::DAMAGED);
    ExpectReset(map, "short");
    MapReload(&map, nullptr);
    ExpectReset(map, "no name");
    EXPECT_EQ(MapLoadFile(&map, (folder.Root() + "good").c_str()), HoleMapResult::OK);
    MapDestroy(&map);
}

// Installs the complete map as the current hole for each test. TearDown also runs after a test
// that has removed the hole itself, so RemoveHole has to bear being called twice.
class CurrentMapTest : public testing::Test {
protected:
    void SetUp() override { InstallHole(FullMap(), UniformGroundBytes()); }
    void TearDown() override { RemoveHole(); }
};

// Each axis is handled by itself, and an index out of range becomes 0, not the nearest edge: (64,
// 64) gives cell (0, 0), not (63, 63). MapGetTile underneath is strict and returns null instead.
TEST_F(CurrentMapTest, CellLookupsTakeIndexesOutsideTheMapAsZero)
{
    struct {
        int32_t tx, tz, wantX, wantZ;
    } cases[] = {{-1, 5, 0, 5}, {64, 64, 0, 0}, {5, -100, 5, 0}, {63, 63, 63, 63}, {13, 1, 13, 1}};
    for (auto c : cases)
        EXPECT_EQ(GetMapCell(c.tx, c.tz), MapGetTile(CurrentHoleMap, c.wantX, c.wantZ)) << c.tx << "," << c.tz;
    EXPECT_EQ(MapGetTile(CurrentHoleMap, -1, 0), nullptr);
    EXPECT_EQ(MapGetTile(CurrentHoleMap, 0, 64), nullptr);
}

TEST_F(CurrentMapTest, TeesAndPinsWrapAroundTheirCount)
{
    EXPECT_EQ(GetTeeRecord(0), &CurrentHoleMap->tees[0]);
    EXPECT_EQ(GetTeeRecord(3), &CurrentHoleMap->tees[0]);
    EXPECT_EQ(GetTeeRecord(5), &CurrentHoleMap->tees[2]);
    EXPECT_EQ(GetPinRecord(4), &CurrentHoleMap->pins[1]);
    // Index -1 has to wrap to the last of the three pins. The plain C++ remainder of -1 by 3 is
    // -1, which would point before the array.
    EXPECT_EQ(GetPinRecord(-1), &CurrentHoleMap->pins[2]);
    RemoveHole();
    EXPECT_EQ(GetTeeRecord(0), nullptr);
    EXPECT_EQ(GetPinRecord(0), nullptr);
    EXPECT_EQ(GetMapCell(0, 0), nullptr);
}

}  // namespace
