#include "simulation/course/ground_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "simulation/course/hole_map.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/file_stamps.h"

namespace {

// Tile 0 is type 1 everywhere except marked local cells: (0, 0) is 7 and (1, 0) is 8,
// so each orientation's image of the corner shows where the tile's corner lands.
std::vector<uint8_t> MarkedGround()
{
    std::vector<uint8_t> bytes(GROUND_TILE_BYTES, 0x11);
    bytes[0] = 0x87;  // cell 0 in the low four bits, cell 1 in the high four
    return bytes;
}

class GroundMapTest : public testing::Test {
protected:
    void TearDown() override { RemoveHole(); }
    void InstallOneTile(uint8_t swap, uint8_t flipZ, uint8_t flipX)
    {
        HoleMapContent map = UniformHoleMap({0});
        for (MapTile& cell : map.cells) {
            cell.swap = swap;
            cell.flipZ = flipZ;
            cell.flipX = flipX;
        }
        InstallHole(map, MarkedGround());
    }
    uint8_t At(int32_t x, int32_t z) { return GetGroundType(CurrentGroundMap, CurrentHoleMap, x, z); }
};

// The game unit offset inside a cell where local cell l begins: l * 440 / 64, rounded up.
int32_t LocalStart(int l)
{
    return ((l * 440) + 63) / 64;
}

TEST_F(GroundMapTest, EachOrientationPutsTheMarkedCellsWhereItsRowSays)
{
    struct {
        int row;
        int lx7, lz7;  // local cell that shows the tile's cell (0, 0)
        int lx8, lz8;  // and its cell (1, 0)
    } cases[] = {
        {0, 0, 0, 1, 0},    {1, 63, 0, 62, 0},   {2, 0, 63, 1, 63},  {3, 63, 63, 62, 63},
        {4, 0, 63, 0, 62},  {5, 63, 63, 63, 62}, {6, 0, 0, 0, 1},    {7, 63, 0, 63, 1},
    };
    for (auto c : cases) {
        InstallOneTile((c.row >> 2) & 1, (c.row >> 1) & 1, c.row & 1);
        const int32_t cellX = 440 * 10;
        const int32_t cellZ = 440 * 20;
        EXPECT_EQ(At(cellX + LocalStart(c.lx7), cellZ + LocalStart(c.lz7)), 7) << "row " << c.row;
        EXPECT_EQ(At(cellX + LocalStart(c.lx8), cellZ + LocalStart(c.lz8)), 8) << "row " << c.row;
        EXPECT_EQ(At(cellX + LocalStart(32), cellZ + LocalStart(32)), 1) << "row " << c.row;
    }
}

TEST_F(GroundMapTest, EvenCellsAreTheLowNibble)
{
    std::vector<uint8_t> bytes(GROUND_TILE_BYTES, 0);
    bytes[(32 * 5) + 3] = 0xB4;  // row 5: cell 6 is 4, cell 7 is 11
    InstallHole(UniformHoleMap({0}), bytes);
    EXPECT_EQ(At(LocalStart(6), LocalStart(5)), 4);
    EXPECT_EQ(At(LocalStart(7), LocalStart(5)), 11);
    EXPECT_EQ(At(LocalStart(7) - 1, LocalStart(5)), 4);
    EXPECT_EQ(At(LocalStart(7), LocalStart(6)), 0);
}

TEST_F(GroundMapTest, PointsOutsideTheMapReadTheEdgeCells)
{
    std::vector<uint8_t> lies(64 * 64, 1);
    lies[0] = 3;                      // cell (0, 0)
    lies[(63 * 64) + 63] = 4;         // cell (63, 63)
    lies[(10 * 64) + 0] = 6;          // cell (0, 10)
    InstallHole(UniformHoleMap(lies), UniformGroundBytes());
    struct {
        int32_t x, z;
        uint8_t type;
    } cases[] = {
        {-5000, -1, 3}, {0, 0, 3}, {28160, 28160, 4}, {99999, 28159, 4}, {-1, 4500, 6}, {439, 439, 3}, {440, 439, 1},
    };
    for (auto c : cases)
        EXPECT_EQ(At(c.x, c.z), c.type) << c.x << "," << c.z;
}

TEST_F(GroundMapTest, NoCellsOrAMissingTileGiveTypeZero)
{
    HoleMap empty;
    MapReset(&empty);
    GroundMap ground{};
    EXPECT_EQ(GetGroundType(&ground, &empty, 1000, 1000), 0);
    std::vector<uint8_t> lies(64 * 64, 9);
    lies[1] = 20;  // past the 16 tiles
    InstallHole(UniformHoleMap(lies), UniformGroundBytes());
    EXPECT_EQ(At(440 + 5, 5), 0);
    EXPECT_EQ(At(5, 5), 9);
    EXPECT_EQ(GroundCoversMap(CurrentGroundMap, CurrentHoleMap), 0);
    InstallHole(UniformHoleMap({15}), UniformGroundBytes());
    EXPECT_EQ(GroundCoversMap(CurrentGroundMap, CurrentHoleMap), 1);
}

TEST_F(GroundMapTest, LineSamplesEvery176UnitsUpToTheEnd)
{
    std::vector<uint8_t> lies(64 * 64, 0);
    lies[(5 * 64) + 20] = 3;  // one water cell, x 8800..9239, z 2200..2639
    InstallHole(UniformHoleMap(lies), UniformGroundBytes());
    const GroundMap* g = CurrentGroundMap;
    const HoleMap* m = CurrentHoleMap;
    EXPECT_EQ(LineHasGroundType(g, 3, m, 8000, 2400, 10000, 2400), 1);
    EXPECT_EQ(LineHasGroundType(g, 3, m, 8000, 3000, 10000, 3000), 0);
    EXPECT_EQ(LineHasGroundType(g, 3, m, 9000, 2400, 9000, 2400), 1);  // one point
    EXPECT_EQ(LineHasGroundType(g, 3, m, 9300, 2400, 9300, 2400), 0);
    // Samples at 0, 176, ..., 704 of a 879-unit line: the water 55 units before its end is missed.
    EXPECT_EQ(LineHasGroundType(g, 3, m, 8855 - 879, 2400, 8855, 2400), 0);
    EXPECT_EQ(LineHasGroundType(g, 3, m, 8800 - 704, 2400, 8800, 2400), 1);
}

TEST(GroundMapDeathTest, AMissingFileEndsTheProgram)
{
    GroundMap ground{};
    EXPECT_EXIT((dup2(2, 1), LoadGround(&ground, "/nonexistent/detect.gnd")), testing::ExitedWithCode(1),
                "ERROR Load Ground: Cannot open file '/nonexistent/detect.gnd'");
}

TEST(GroundMap, LoadReadsTheWholeFile)
{
    ScratchFolder folder;
    const std::string path = folder.Write("detect.gnd", UniformGroundBytes());
    GroundMap ground{};
    LoadGround(&ground, path.c_str());
    ASSERT_NE(ground.data, nullptr);
    EXPECT_EQ(ground.tileCount, 16u);
    EXPECT_EQ(ground.data[(5 * GROUND_TILE_BYTES) + 100], 0x55);
    FreeGround(&ground);
    EXPECT_EQ(ground.data, nullptr);
    EXPECT_EQ(ground.tileCount, 0u);
}

// Dates the file's last change at the given time.
void DateFile(const std::string& path, const timespec& when)
{
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Dates the file's last change back by the given seconds, as a file that has stood a while.
void AgeFile(const std::string& path, int seconds)
{
    timespec when{};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &when), 0);
    when.tv_sec -= seconds;
    DateFile(path, when);
}

std::vector<uint8_t> GroundOf(uint8_t fill, int tiles)
{
    return std::vector<uint8_t>(GROUND_TILE_BYTES * static_cast<size_t>(tiles), fill);
}

TEST(GroundMap, ASettledFileIsReadOnceAndSharedUntilItChanges)
{
    ScratchFolder folder;
    const std::string path = folder.Write("detect.gnd", GroundOf(0x23, 3));
    AgeFile(path, 60);
    GroundMap first{}, second{};
    LoadGround(&first, path.c_str());
    LoadGround(&second, path.c_str());
    ASSERT_NE(first.data, nullptr);
    EXPECT_EQ(second.data, first.data);
    EXPECT_EQ(second.tileCount, 3u);
    // Letting go of one record leaves the other's data whole.
    FreeGround(&first);
    EXPECT_EQ(first.data, nullptr);
    EXPECT_EQ(second.data[(2 * GROUND_TILE_BYTES) + 2047], 0x23);
    FreeGround(&second);

    // Written again, at the same size and then at another: each version is read anew.
    folder.Write("detect.gnd", GroundOf(0x45, 3));
    AgeFile(path, 30);
    GroundMap third{};
    LoadGround(&third, path.c_str());
    EXPECT_EQ(third.tileCount, 3u);
    EXPECT_EQ(third.data[0], 0x45);
    FreeGround(&third);
    // The same size again with the very same time put back, as a copy that keeps times does.
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    WaitPastStatusChangeTick();
    folder.Write("detect.gnd", GroundOf(0x56, 3));
    DateFile(path, st.st_mtim);
    LoadGround(&third, path.c_str());
    EXPECT_EQ(third.data[0], 0x56);
    FreeGround(&third);
    folder.Write("detect.gnd", GroundOf(0x67, 2));
    AgeFile(path, 20);
    LoadGround(&third, path.c_str());
    EXPECT_EQ(third.tileCount, 2u);
    EXPECT_EQ(third.data[GROUND_TILE_BYTES], 0x67);
    FreeGround(&third);
}

TEST(GroundMap, AFileJustWrittenIsNotKept)
{
    // Changed within the last two seconds it could change again unseen: each load reads it.
    // Stamped an hour ahead, it stays that young however slowly the test runs.
    ScratchFolder folder;
    const std::string path = folder.Write("detect.gnd", GroundOf(0x11, 1));
    AgeFile(path, -3600);
    GroundMap first{}, second{};
    LoadGround(&first, path.c_str());
    LoadGround(&second, path.c_str());
    EXPECT_NE(second.data, first.data);
    EXPECT_EQ(second.data[100], 0x11);
    FreeGround(&first);
    FreeGround(&second);
}

TEST(GroundMap, AKeptBlockInUseOutlivesTheFilesLoadedAfterIt)
{
    ScratchFolder folder;
    const std::string held = folder.Write("held/detect.gnd", GroundOf(0x9A, 2));
    AgeFile(held, 60);
    GroundMap record{};
    LoadGround(&record, held.c_str());
    // More settled files than are kept, each loaded and let go.
    for (int i = 0; i < 8; ++i) {
        const std::string other = folder.Write("c" + std::to_string(i) + "/detect.gnd", GroundOf(0x10, 1));
        AgeFile(other, 60);
        GroundMap g{};
        LoadGround(&g, other.c_str());
        FreeGround(&g);
    }
    EXPECT_EQ(record.data[(2 * GROUND_TILE_BYTES) - 1], 0x9A);
    GroundMap again{};
    LoadGround(&again, held.c_str());
    // Still kept, as it was in use: the same block.
    EXPECT_EQ(again.data, record.data);
    EXPECT_EQ(again.data[0], 0x9A);
    FreeGround(&again);
    FreeGround(&record);
}

}  // namespace
