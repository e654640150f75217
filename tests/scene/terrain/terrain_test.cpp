/*
 * Checks the terrain parser, the height, ground type and shade lookups, and the loader of the
 * current hole. The parser tests build a file in memory, parse it into a SceneTerrain and query
 * that by library x and z. The fixture tests write such a file into a scratch folder instead and
 * go through the load, query and unload entries, which share one loaded hole. Expected values are
 * mostly given in game units and in depth from the first row, and two small helpers turn them into
 * library units and z.
 */
#include "scene/terrain/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/little_endian.h"
#include "scene/terrain/hole_scene.h"
#include "scene/terrain/terrain_format.h"
#include "tests/fixtures/course_fixtures.h"
#include "tools/sampledata/sample_courses.h"

#include <algorithm>
#include <string>

namespace {

// A 2-cell terrain, 2 samples and 2 blocks per cell: vertex (r, c) has height
// 100 * r + c game units; block (row, column) has type row * 4 + column.
std::vector<uint8_t> SmallTerrain()
{
    // Two cells of two samples make four steps and so five vertices a side, 25 in all. With 100
    // per row and 1 per column, a wrong row or column shows in the height.
    std::vector<double> heights;
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 4; ++c)
            heights.push_back((100.0 * r) + c);
    std::vector<uint8_t> types;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            types.push_back(static_cast<uint8_t>((row * 4) + column));
    return TerrainBytes(2, 2, 2, heights, types);
}

float Library(double gameUnits)
{
    // 440 game units are 8192 library units, so a height of 102 becomes about 1899.05. The sum is
    // done in double and rounded to float once, at the end.
    return static_cast<float>((gameUnits * 8192.0) / 440.0);
}

// Library Z of a depth D (rows run with D = 524288 - Z).
float AtDepth(float depth)
{
    return static_cast<float>(TERRAIN_DEPTH_ORIGIN) - depth;
}

TEST(SceneTerrain, ReadsHeightsAndGroundTypes)
{
    const std::vector<uint8_t> bytes = SmallTerrain();
    // A 12-byte header, 25 heights of four bytes, 16 block types packed two to a byte and a
    // two-byte object count: 122 bytes.
    EXPECT_EQ(bytes.size(), 12u + (25 * 4) + 8 + 2);  // and an empty object list
    SceneTerrain terrain;
    ASSERT_EQ(ParseSceneTerrain(bytes.data(), bytes.size(), &terrain), TerrainResult::OK);
    EXPECT_EQ(terrain.cells, 2);
    EXPECT_EQ(terrain.heights.size(), 25u);
    EXPECT_FLOAT_EQ(terrain.heights[7], Library(102));  // row 1, column 2
    // Once parsed, the types lie one to an element: block row 1, column 2 is 1 * 4 + 2 = 6.
    EXPECT_EQ(terrain.ground[6], 6);
}

TEST(SceneTerrain, HeightsAreBilinearAndHeldAtTheEdgesOffTheMap)
{
    const std::vector<uint8_t> bytes = SmallTerrain();
    SceneTerrain terrain;
    ASSERT_EQ(ParseSceneTerrain(bytes.data(), bytes.size(), &terrain), TerrainResult::OK);
    // Vertices lie 4096 library units apart, so (6144, 10240) is column 1.5 and row 2.5, which
    // gives 100 * 2.5 + 1.5 = 251.5. Off the map x and depth are held separately: (99999, 0) reads
    // column 4 of row 0, and (16384, 600000) reads the last vertex, 404.
    struct {
        float x, depth;
        double game;
    } cases[] = {
        {0, 0, 0},          {4096, 0, 1},        {2048, 0, 0.5},      {0, 4096, 100},      {2048, 2048, 50.5},
        {16384, 16384, 404}, {-5000, 0, 0},      {99999, 0, 4},       {0, -100, 0},        {16384, 600000, 404},
        {6144, 10240, 251.5},
    };
    for (auto c : cases)
        EXPECT_NEAR(TerrainHeightAt(terrain, c.x, AtDepth(c.depth)), Library(c.game), 0.01) << c.x << "," << c.depth;
    // A terrain with no heights must answer 0 before it indexes anything.
    EXPECT_EQ(TerrainHeightAt(SceneTerrain{}, 100, 100), 0.0f);
}

// The height by the grid position's quotient, as a plain division gives it.
float QuotientHeight(const SceneTerrain& t, float x, float z)
{
    const int steps = t.cells * t.samplesPerCell;
    const double step = static_cast<double>(TERRAIN_CELL_SIZE) / t.samplesPerCell;
    const auto grid = [steps, step](double value) {
        const double position = value / step;
        // Written as !(position > 0.0) so that negative values, -0.0 and a value that is not a
        // number all become 0.0; a position past the last vertex becomes steps.
        return !(position > 0.0) ? 0.0 : (position > steps ? static_cast<double>(steps) : position);
    };
    const double column = grid(x);
    const double row = grid(static_cast<double>(TERRAIN_DEPTH_ORIGIN) - z);
    // On the far edge column equals steps. Starting one vertex earlier, with a fraction of 1,
    // keeps c0 + 1 inside the row: with 4 steps, column 4 becomes c0 = 3.
    const int c0 = std::min(static_cast<int>(column), steps - 1);
    const int r0 = std::min(static_cast<int>(row), steps - 1);
    const size_t side = static_cast<size_t>(steps) + 1;
    const double h00 = t.heights[(r0 * side) + c0], h01 = t.heights[(r0 * side) + c0 + 1];
    const double h10 = t.heights[((r0 + 1) * side) + c0], h11 = t.heights[((r0 + 1) * side) + c0 + 1];
    // Interpolates along both rows first and then between them, in double, with one rounding to
    // float at the end. The caller compares bits, so another order of these steps could fail
    // through rounding alone.
    const double top = h00 + ((h01 - h00) * (column - c0));
    const double bottom = h10 + ((h11 - h10) * (column - c0));
    return static_cast<float>(top + ((bottom - top) * (row - r0)));
}

TEST(SceneTerrain, HeightsAreTheQuotientsBitForBitAtEveryStepSize)
{
    // Steps of a power of two (every file's) and of none, on uneven heights, at points
    // on and off the map, on vertices, between them and at the smallest floats.
    for (int samples : {1, 4, 8, 3, 6}) {
        // Filled in by hand because the parser refuses 3 samples per cell, one of the step sizes
        // tried here.
        SceneTerrain t;
        t.cells = 3;
        t.samplesPerCell = samples;
        t.blocksPerCell = 1;
        const size_t side = static_cast<size_t>(t.cells * samples) + 1;
        t.heights.resize(side * side);
        // Scatters the heights between -148 and about 226, so that neighbours differ unevenly: the
        // first is (0 - 400) * 0.37 = -148, the second (828 - 400) * 0.37, about 158.
        for (size_t i = 0; i < t.heights.size(); ++i)
            t.heights[i] = static_cast<float>((static_cast<int>((i * 7919) % 1013) - 400)) * 0.37f;
        // Three cells of 8192 put the far edge at 24576, so the list has that edge, a point just
        // inside it and one beyond. The tiny values matter as x; as an offset they vanish when
        // subtracted from the depth origin in float.
        std::vector<float> xs = {0.0f, -0.0f, 1e-40f, -1e-40f, 1e-30f, 8192.0f, 24576.0f, 24575.9f, 30000.0f, -5.0f};
        for (float x = -700.0f; x < 26000.0f; x += 377.3f)
            xs.push_back(x);
        for (float x : xs) {
            for (float offset : xs) {
                const float z = static_cast<float>(TERRAIN_DEPTH_ORIGIN) - offset;
                const float got = TerrainHeightAt(t, x, z);
                const float want = QuotientHeight(t, x, z);
                // Compares the bytes because == would take 0.0 and -0.0 for the same height.
                ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << samples << " samples at " << x << "," << z;
            }
        }
    }
}

TEST(SceneTerrain, GroundTypesByBlockClampedToTheMap)
{
    const std::vector<uint8_t> bytes = SmallTerrain();
    SceneTerrain terrain;
    ASSERT_EQ(ParseSceneTerrain(bytes.data(), bytes.size(), &terrain), TerrainResult::OK);
    // Blocks are 4096 units wide and own their lower edge: x 4095 is still block 0, 4096 is block
    // 1. Held to the map, (20000, 0) gives column 3 of row 0, and depth 1e9 gives row 3, column 0,
    // type 12.
    struct {
        float x, depth;
        int type;
    } cases[] = {
        {0, 0, 0},      {4095, 0, 0},      {4096, 0, 1},  {0, 4096, 4}, {16383, 16383, 15},
        {-1, -1, 0},    {20000, 0, 3},     {0, 1e9f, 12}, {8192, 12288, 14},
    };
    for (auto c : cases)
        EXPECT_EQ(TerrainGroundTypeAt(terrain, c.x, AtDepth(c.depth)), c.type) << c.x << "," << c.depth;
    EXPECT_EQ(TerrainGroundTypeAt(SceneTerrain{}, 0, 0), 0);
    // Water is drawn blue, the green green, whatever the height.
    EXPECT_EQ(TerrainShadeAt(terrain, 12288, AtDepth(0)) & 0xFF, 0xA8u);
    EXPECT_NE(TerrainShadeAt(terrain, 0, AtDepth(4096)), TerrainShadeAt(terrain, 0, AtDepth(0)));
}

TEST(SceneTerrain, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = SmallTerrain();
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    // Cuts within the header (0, 4 and 11 bytes), straight after it (12) and one byte before the
    // end.
    for (size_t length : {size_t{0}, size_t{4}, size_t{11}, size_t{12}, good.size() - 1})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + length)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"trailing byte", longer});
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    cases.push_back({"magic", magic});
    // The header has its version at byte 4, its cells at 6 and its samples per cell at 8; the
    // heights start at 12. Each case changes one of these in a fresh copy, so a refusal comes from
    // that change.
    std::vector<uint8_t> version = good;
    version[4] = 3;
    cases.push_back({"version", version});
    std::vector<uint8_t> zeroCells = good;
    WriteU16(zeroCells.data() + 6, 0);
    cases.push_back({"no cells", zeroCells});
    std::vector<uint8_t> oddSamples = good;
    WriteU16(oddSamples.data() + 8, 3);
    cases.push_back({"samples that do not divide a cell", oddSamples});
    std::vector<uint8_t> hugeCells = good;
    WriteU16(hugeCells.data() + 6, 0xFFFF);
    cases.push_back({"more cells than the file holds", hugeCells});
    std::vector<uint8_t> notANumber = good;
    // Overwrites the third height with the bits of a quiet NaN.
    WriteU32(notANumber.data() + 12 + 8, 0x7FC00000);
    cases.push_back({"a height that is not a number", notANumber});
    for (const auto& c : cases) {
        SceneTerrain terrain;
        // A stale value set beforehand, so the check on cells shows that a refusal empties the
        // terrain and does not just leave it alone.
        terrain.cells = 9;
        EXPECT_EQ(ParseSceneTerrain(c.second.data(), c.second.size(), &terrain), TerrainResult::DAMAGED) << c.first;
        EXPECT_TRUE(terrain.heights.empty()) << c.first;
        EXPECT_EQ(terrain.cells, 0) << c.first;
    }
}

// A terrain with two objects: every shorter file is refused, and the objects read back.
TEST(SceneTerrain, ObjectsReadBackAndEveryTruncationIsRefused)
{
    std::vector<double> heights(25, 50.0);
    std::vector<uint8_t> types(16, 1);
    // In order: kind, top, radius, a fourth value left at 0, then x and z, in game units as the
    // checks below read them.
    const std::vector<HoleObject> objects = {{0, 600, 150, 0, 220, 440}, {3, 60, 50, 0, 10, 20}};
    const std::vector<uint8_t> bytes = TerrainBytes(2, 2, 2, heights, types, objects);
    SceneTerrain terrain;
    ASSERT_EQ(ParseSceneTerrain(bytes.data(), bytes.size(), &terrain), TerrainResult::OK);
    ASSERT_EQ(terrain.objects.size(), 2u);
    EXPECT_EQ(terrain.objects[0].kind, 0);
    EXPECT_FLOAT_EQ(terrain.objects[0].x, Library(220));
    // The hole map's z is a depth here: 440 game units are 8192 library units, so the parsed z is
    // 524288 - 8192 = 516096.
    EXPECT_FLOAT_EQ(terrain.objects[0].z, AtDepth(Library(440)));
    EXPECT_FLOAT_EQ(terrain.objects[0].top, Library(600));
    EXPECT_FLOAT_EQ(terrain.objects[0].radius, Library(150));
    EXPECT_EQ(terrain.objects[1].kind, 3);
    // The ground is 50 throughout, so the object top of 600 does not count towards maxHeight.
    EXPECT_FLOAT_EQ(terrain.maxHeight, Library(50));
    for (size_t length = 0; length < bytes.size(); ++length) {
        // Cleared for every length so that a message from the previous one cannot satisfy the
        // check. The terrain is reused on purpose: it still holds two objects when the first short
        // file is parsed.
        const char* fault = nullptr;
        EXPECT_EQ(ParseSceneTerrain(bytes.data(), length, &terrain, &fault), TerrainResult::DAMAGED) << length;
        EXPECT_NE(fault, nullptr) << length;
        EXPECT_TRUE(terrain.objects.empty()) << length;
    }
    std::vector<uint8_t> badObject = bytes;
    // The radius is stored last in an object, so the file's final four bytes are the second
    // object's.
    WriteU32(badObject.data() + bytes.size() - 4, 0x7F800000);  // an infinite radius
    EXPECT_EQ(ParseSceneTerrain(badObject.data(), badObject.size(), &terrain), TerrainResult::DAMAGED);
    // A terrain of the first version has no objects and still reads.
    std::vector<uint8_t> first(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 2 - (2 * 17)));
    // The cut takes off the two-byte count and two objects of 17 bytes, leaving 120 of 156 bytes.
    // The version has to change as well, or the same bytes would be refused as a truncated file.
    WriteU16(first.data() + 4, 1);
    ASSERT_EQ(ParseSceneTerrain(first.data(), first.size(), &terrain), TerrainResult::OK);
    EXPECT_TRUE(terrain.objects.empty());
}

// The library's objects of the sample holes are the hole map's, in library units: every
// hole of the first course, the first three of the others.
TEST(SceneTerrain, LibraryObjectsAreTheHoleMapsObjects)
{
    for (const SampleCourse& course : SampleCourses()) {
        for (const SampleHole& hole : course.holes) {
            if (course.entry.number != 1 && hole.mapNumber > 3)
                continue;
            GroundTileLibrary tiles;
            const HoleFiles files = BuildHoleFiles(hole.design, &tiles);
            SceneTerrain terrain;
            ASSERT_EQ(ParseSceneTerrain(files.terrain.data(), files.terrain.size(), &terrain), TerrainResult::OK);
            ASSERT_EQ(terrain.objects.size(), files.map.objects.size());
            // Without objects the loop below would check nothing and still pass.
            ASSERT_FALSE(terrain.objects.empty()) << course.entry.name;
            for (size_t i = 0; i < terrain.objects.size(); ++i) {
                const HoleObject& o = files.map.objects[i];
                EXPECT_EQ(terrain.objects[i].kind, o.kind);
                EXPECT_FLOAT_EQ(terrain.objects[i].x, Library(o.x));
                EXPECT_FLOAT_EQ(terrain.objects[i].z, AtDepth(Library(o.z)));
                EXPECT_FLOAT_EQ(terrain.objects[i].top, Library(o.top));
                EXPECT_FLOAT_EQ(terrain.objects[i].radius, Library(o.radius));
            }
        }
    }
}

// Starts every test with no hole loaded and with the data folder inside its own scratch folder,
// then unloads again, since the loaded hole outlives a test.
class SceneHoleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneHole();
        SceneSetDataFolder((folder.Root() + "GOLFDATA\\").c_str());
    }
    void TearDown() override { ResetSceneHole(); }
    ScratchFolder folder;
};

TEST_F(SceneHoleTest, LoadsTheTerrainThatItsCourseAndHoleName)
{
    // Course and hole are written with two digits each in the file name, so LoadAHole_(3, 12, 1)
    // looks for C03H12.TER.
    folder.Write("GOLFDATA/TERRAIN/C03H12.TER", SmallTerrain());
    LoadAHole_(3, 12, 1);
    ASSERT_NE(SceneLoadedTerrain(), nullptr);
    EXPECT_EQ(SceneLoadedCourse(), 3);
    EXPECT_EQ(SceneLoadedHole(), 12);
    EXPECT_NEAR(GroundZ_(4096, AtDepth(4096)), Library(101), 0.01);
    // Both coordinates are off the map: x is held to column 0, and z beyond the depth origin is a
    // negative depth, held to row 0. That vertex has height 0.
    EXPECT_NEAR(GroundZ_(-1e6f, 1e6f), Library(0), 0.01);
    UnloadHole_();
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    EXPECT_EQ(GroundZ_(4096, AtDepth(4096)), 0.0f);
}

TEST_F(SceneHoleTest, WithoutAHoleEveryEntryIsHarmless)
{
    UnloadHole_();
    UnloadHole_();
    DisplayCurrentHole_();
    EXPECT_EQ(GroundZ_(100, 100), 0.0f);
    // The game hears nothing of a terrain that cannot be read: standard error does, once.
    testing::internal::CaptureStderr();
    LoadAHole_(1, 1, 1);  // no such file
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    EXPECT_NE(said.find("C01H01.TER"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    // One newline means one line of output for one failed load.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    std::vector<uint8_t> damaged = SmallTerrain();
    // The file now exists but is a byte short, so the load gets past opening it and the message
    // gives the parser's reason.
    damaged.pop_back();
    folder.Write("GOLFDATA/TERRAIN/C01H01.TER", damaged);
    testing::internal::CaptureStderr();
    LoadAHole_(1, 1, 1);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    EXPECT_NE(said.find("C01H01.TER: shorter"), std::string::npos) << said;
}

TEST_F(SceneHoleTest, ALoadReplacesTheHoleBeforeIt)
{
    folder.Write("GOLFDATA/TERRAIN/C01H01.TER", SmallTerrain());
    LoadAHole_(1, 1, 1);
    ASSERT_NE(SceneLoadedTerrain(), nullptr);
    LoadAHole_(1, 2, 1);  // missing: the old hole is gone too
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    // A failed load sets the hole number back to 0 and does not keep 1 from the hole before or 2
    // from the request.
    EXPECT_EQ(SceneLoadedHole(), 0);
}

}  // namespace
