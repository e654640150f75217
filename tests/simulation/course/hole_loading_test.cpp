/*
 * Checks how a course and hole number lead to files, and how loading those files fills both the
 * game's current-hole globals and the scene library. The path test needs no files. The fixture
 * writes a small scratch install, builds the course list from it and lets each test alter the
 * hole's content before loading. Loading selects the course and hole first and then reads the
 * maps. A bad hole map or ground map ends the program, while missing library terrain does not.
 */
#include "simulation/course/hole_loading.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/display/display_library.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "scene/terrain/hole_scene.h"
#include "simulation/course/course_list.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/install_registry.h"

namespace {

TEST(HoleLoadPaths, KindAndNumberChooseTheFilesAndRoots)
{
    const HoleDataRoots roots{"/hd/courses/", "/hd/lib/", "/cd/"};
    // For kind 0, numbers up to 8 read from the hard disk roots and 9 and up from the CD root.
    // Kinds 1 and 2 stay on the hard disk whatever the number, and use library course 0 with a
    // fixed hole, 5 or 2, whatever hole is asked for. Hole indexes count from 0 and file names
    // from 1, so index 17 gives "hole18".
    struct {
        int8_t kind;
        uint32_t number, hole;
        int libraryCourse, libraryHole;
        const char* ground;
        const char* map;
        const char* library;
    } cases[] = {
        {0, 3, 0, 3, 1, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole01", "/hd/lib/GOLFDATA\\"},
        {0, 3, 17, 3, 18, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole18", "/hd/lib/GOLFDATA\\"},
        {0, 8, 4, 8, 5, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole05", "/hd/lib/GOLFDATA\\"},
        {0, 9, 4, 9, 5, "/cd/F\\detect.gnd", "/cd/F\\hole05", "/cd/GOLFDATA\\"},
        {0, 12, 0, 12, 1, "/cd/F\\detect.gnd", "/cd/F\\hole01", "/cd/GOLFDATA\\"},
        {1, 3, 7, 0, 5, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole05", "/hd/lib/GOLFDATA\\"},
        {1, 9, 0, 0, 5, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole05", "/hd/lib/GOLFDATA\\"},
        {2, 12, 0, 0, 2, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole02", "/hd/lib/GOLFDATA\\"},
        {2, 2, 17, 0, 2, "/hd/courses/F\\detect.gnd", "/hd/courses/F\\hole02", "/hd/lib/GOLFDATA\\"},
    };
    for (auto c : cases) {
        Course* course = CreateCourse("F", "name", "", c.kind, c.number, 18);
        const HoleLoadPaths paths = ComputeHoleLoadPaths(*course, c.hole, roots);
        // Names the failing row, since all rows share the same expectations.
        const std::string what = "kind " + std::to_string(c.kind) + " course " + std::to_string(c.number) +
                                 " hole " + std::to_string(c.hole);
        EXPECT_EQ(paths.libraryCourse, c.libraryCourse) << what;
        EXPECT_EQ(paths.libraryHole, c.libraryHole) << what;
        EXPECT_EQ(paths.groundPath, c.ground) << what;
        EXPECT_EQ(paths.mapBaseName, c.map) << what;
        EXPECT_EQ(paths.libraryDataPath, c.library) << what;
        DeleteCourse(course);
    }
}

// A scratch install with course 4 ("GREEN", two holes) whose hole 1 map, ground map and
// library terrain are written from the given content.
class HoleLoadingTest : public testing::Test {
protected:
    // The course list must be written before BuildCourseListFrom reads it. The hole's own files
    // are left out here, so a test can change the content first and then call WriteHole.
    void SetUp() override
    {
        ResetCourseGlobals();
        ResetSceneHole();
        UseSceneLibrary();
        // Course 4 has kind 0 and a number below 9, so its files come from the first two roots,
        // which are both the scratch folder.
        roots = {folder.Root(), folder.Root(), folder.Root() + "cd/"};
        folder.Write("DATA/COURSES.DAT",
                     CourseListBytes({{4, 0, "GREEN", "Green Hills", "", {{4, 400}, {3, 180}}}}));
        BuildCourseListFrom(folder.Root().c_str());
        SceneSetDataFolder((folder.Root() + "GOLFDATA\\").c_str());
        map = UniformHoleMap({1});
        map.contours[1].segments = {{0, 1}};
        // Each point is x, z and height in game units, with z 28160 at the far edge of the map.
        // The load test checks how these become library units.
        map.contours[1].points = {{440, 440, 44}, {0, 28160, 0}};
        ground = UniformGroundBytes();
        std::vector<double> heights(257 * 257, 50.0);
        terrain = TerrainBytes(64, 4, 8, heights, std::vector<uint8_t>(512 * 512, 1));
    }
    void TearDown() override
    {
        // Unloading comes first, so the current course and the maps are let go before the course
        // globals are reset.
        UnloadHole();
        ResetCourseGlobals();
        ResetSceneHole();
    }

public:
    // Writes the three files from the members as they stand. Calling it again restores a file that
    // was removed or cut short, but does not undo changes made to the members.
    void WriteHole()
    {
        folder.Write("GREEN/hole01.MAP", HoleMapBytes(map));
        folder.Write("GREEN/detect.gnd", ground);
        folder.Write("GOLFDATA/TERRAIN/C04H01.TER", terrain);
    }

    ScratchFolder folder;
    HoleDataRoots roots;
    // The content WriteHole puts on disk. These members are public because the spoiling functions
    // of the death test reach them from outside the class.
    HoleMapContent map;
    std::vector<uint8_t> ground;
    std::vector<uint8_t> terrain;
};

TEST_F(HoleLoadingTest, LoadsTheHoleIntoTheGameAndTheLibrary)
{
    WriteHole();
    // Index 0 leads to hole01.MAP and C04H01.TER, and the library reports the same hole as number
    // 1.
    LoadHoleFrom(4, 0, roots);
    ASSERT_NE(CurrentCourse, nullptr);
    EXPECT_EQ(CurrentCourse->number, 4u);
    EXPECT_EQ(CurrentHoleSlot->length, 400);
    ASSERT_NE(CurrentGroundMap, nullptr);
    EXPECT_EQ(CurrentGroundMap->tileCount, 16u);
    ASSERT_NE(CurrentHoleMap, nullptr);
    EXPECT_EQ(CurrentHoleMap->teeCount, 2);
    EXPECT_EQ(std::string(GetDataPath()), folder.Root() + "GOLFDATA\\");
    EXPECT_EQ(SceneLoadedCourse(), 4);
    EXPECT_EQ(SceneLoadedHole(), 1);
    // Heights scale by 8192 library units to 440 game units, so the uniform 50.0 is read back as
    // about 930.9.
    EXPECT_FLOAT_EQ(GroundZ_(1000.0f, 1000.0f), static_cast<float>((50.0 * 8192.0) / 440.0));
    EXPECT_EQ(LibraryCalls.closeCompositeFile, 1);

    // Contour points now in library units.
    const ContourSet* set = CurrentHoleMap->contourSets[1];
    // One map cell of 440 game units is 8192 library units, and z runs the other way: 440 becomes
    // 524288 - 8192, and 28160 becomes 0. The height 44 gives 819.2, which is cut to 819.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->points[0].x, 8192);
    EXPECT_EQ(set->points[0].z, 524288 - 8192);
    EXPECT_EQ(set->points[0].height, 819);
    EXPECT_EQ(set->points[1].z, 0);

    // Overlay colours: the grid colour, the four base colours and their ten shades.
    EXPECT_EQ(GridLineColour, 0x804000);
    EXPECT_EQ(OverlayColours[0], 0xFFFFFF);
    EXPECT_EQ(OverlayColours[1], 0xFFFF80);
    EXPECT_EQ(OverlayColours[2], 0xFF8000);
    EXPECT_EQ(OverlayColours[3], 0xFF0000);
    const int shades[10] = {254, 235, 216, 197, 178, 158, 139, 120, 101, 82};  // (255 * f) >> 8
    // Base colour 3 is 0xFF0000, so only its red byte carries the shade and the other two stay 0.
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(OverlayRampColours[3][s], shades[s] << 16) << s;
    // Each channel is scaled on its own by the last factor, 83: 255 gives 82, and 128 gives 10624
    // >> 8 = 41.
    EXPECT_EQ(OverlayRampColours[1][9], (82 << 16) | (82 << 8) | ((128 * 83) >> 8));
    EXPECT_EQ(OverlayGlass[2].entries[0], 128);
    EXPECT_EQ(OverlayRampGlass[2][5].entries[255], 224);
    // One call is for the grid colour, and each of the four base colours takes one for itself and
    // ten for its shades. The grid colour has no glass table, so the glass count is one lower.
    EXPECT_EQ(LibraryCalls.colourCalls, 1 + (4 * 11));
    EXPECT_EQ(LibraryCalls.glassCalls, 4 * 11);
}

TEST_F(HoleLoadingTest, UnloadReleasesEverythingAndMayRunTwice)
{
    WriteHole();
    LoadHoleFrom(4, 0, roots);
    // Points into the hole map that is about to be released, so unloading has to clear it as well
    // or it would dangle.
    CurrentContourSet = CurrentHoleMap->contourSets[1];
    UnloadHole();
    EXPECT_EQ(CurrentCourse, nullptr);
    EXPECT_EQ(CurrentHoleSlot, nullptr);
    EXPECT_EQ(CurrentGroundMap, nullptr);
    EXPECT_EQ(CurrentHoleMap, nullptr);
    EXPECT_EQ(CurrentContourSet, nullptr);
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    // Nothing is loaded any more, so this run must cope with pointers that are already null.
    UnloadHole();
    EXPECT_EQ(CurrentHoleMap, nullptr);
}

TEST_F(HoleLoadingTest, ALaterLoadReplacesTheHole)
{
    WriteHole();
    // Added after hole 1 was written, so only hole 2's file has the third tee, and the tee count
    // tells which map is current.
    map.tees.push_back({0, 3000, 3000});
    folder.Write("GREEN/hole02.MAP", HoleMapBytes(map));
    folder.Write("GOLFDATA/TERRAIN/C04H02.TER", terrain);
    LoadHoleFrom(4, 0, roots);
    // There is no unload in between: the load itself has to replace the earlier hole.
    LoadHoleFrom(4, 1, roots);
    EXPECT_EQ(CurrentHoleMap->teeCount, 3);
    EXPECT_EQ(CurrentHoleSlot->par, 3);
    EXPECT_EQ(SceneLoadedHole(), 2);
}

using HoleLoadingDeathTest = HoleLoadingTest;

TEST_F(HoleLoadingDeathTest, AHoleTheGameCannotPlayEndsWithTheMapDataError)
{
    struct Case {
        const char* what;
        // A plain function pointer, which a lambda can become only without captures; hence the
        // fixture is passed in as an argument.
        void (*spoil)(HoleLoadingTest&);
    };
    const Case cases[] = {
        {"missing map", [](HoleLoadingTest& t) { std::remove((t.folder.Root() + "GREEN/hole01.MAP").c_str()); }},
        {"damaged map",
         [](HoleLoadingTest& t) {
             std::vector<uint8_t> bytes = HoleMapBytes(t.map);
             // Cuts the file short near its end, so most of it still reads as a valid map.
             bytes.resize(bytes.size() - 3);
             t.folder.Write("GREEN/hole01.MAP", bytes);
         }},
        // The cases change the map for the ones after them: these come while it is whole.
        {"tee far off the map",
         [](HoleLoadingTest& t) {
             // The member is put back once the file is written, so the bad value lives only on
             // disk and not in later cases.
             t.map.tees[0].x = 2000000000;
             t.folder.Write("GREEN/hole01.MAP", HoleMapBytes(t.map));
             t.map.tees[0].x = 1000;
         }},
        {"contour point far off the map",
         [](HoleLoadingTest& t) {
             t.map.contours[1].points[0].z = -2000000000;
             t.folder.Write("GREEN/hole01.MAP", HoleMapBytes(t.map));
             t.map.contours[1].points[0].z = 440;
         }},
        {"no tee",
         [](HoleLoadingTest& t) {
             t.map.tees.clear();
             t.folder.Write("GREEN/hole01.MAP", HoleMapBytes(t.map));
         }},
        {"no pin",
         [](HoleLoadingTest& t) {
             t.map.pins.clear();
             t.map.contours.clear();
             t.folder.Write("GREEN/hole01.MAP", HoleMapBytes(t.map));
         }},
        {"tile the ground map lacks",
         [](HoleLoadingTest& t) {
             t.map.cells[700].groundTile = 16;
             t.folder.Write("GREEN/hole01.MAP", HoleMapBytes(t.map));
         }},
        {"short ground map",
         [](HoleLoadingTest& t) {
             t.ground.resize(GROUND_TILE_BYTES + 100);  // one whole tile; the map names tile 1
             t.folder.Write("GREEN/detect.gnd", t.ground);
         }},
    };
    for (const Case& c : cases) {
        // Puts all three files back before each case, so a map removed or cut short by one case is
        // there again for the next.
        WriteHole();
        c.spoil(*this);
        // The load runs in a child process, so the parent never has a hole loaded between cases.
        // The child sends standard output to standard error, where the message is matched.
        EXPECT_EXIT((dup2(2, 1), LoadHoleFrom(4, 0, roots)), testing::ExitedWithCode(1),
                    "ERROR cannot Load Map data")
            << c.what;
    }
}

TEST_F(HoleLoadingDeathTest, AMissingGroundMapOrCourseEndsTheProgram)
{
    WriteHole();
    std::remove((folder.Root() + "GREEN/detect.gnd").c_str());
    // The four backslashes stand for a single one in the matched text: the game joins folder and
    // file with a backslash, although the test wrote the file with a slash.
    EXPECT_EXIT((dup2(2, 1), LoadHoleFrom(4, 0, roots)), testing::ExitedWithCode(1),
                "ERROR Load Ground: Cannot open file '.*GREEN\\\\detect.gnd'");
    // The ground map is still missing here, yet the message is about the course: selection comes
    // before any map is read, and it fails first.
    EXPECT_EXIT((dup2(2, 1), LoadHoleFrom(5, 0, roots)), testing::ExitedWithCode(1),
                "ERROR Courses Select: cannot Find course index 5");
    EXPECT_EXIT((dup2(2, 1), LoadHoleFrom(4, 2, roots)), testing::ExitedWithCode(1),
                "cannot Find hole index 2 in course index 4");
}

TEST_F(HoleLoadingTest, AMissingLibraryTerrainLeavesTheLibraryWithoutAHole)
{
    WriteHole();
    std::remove((folder.Root() + "GOLFDATA/TERRAIN/C04H01.TER").c_str());
    // Unlike a missing hole map, this load returns. The game has its map, the library has no
    // terrain, and height queries give 0.
    LoadHoleFrom(4, 0, roots);
    EXPECT_NE(CurrentHoleMap, nullptr);
    EXPECT_EQ(SceneLoadedTerrain(), nullptr);
    EXPECT_EQ(GroundZ_(1000.0f, 1000.0f), 0.0f);
}

TEST_F(HoleLoadingTest, TheCourseListAndTheHoleComeFromTheInstallKeysRoots)
{
    TestInstall install("courses");
    AppWindow window{};
    // The global points at a local window, so it is set back to null before the test returns.
    TheAppWindow = &window;
    install.WriteInstallKey();
    // Reads the roots from the key, so it has to follow WriteInstallKey and come before the course
    // list is built.
    ASSERT_EQ(ReadInstallPaths(), 0);
    std::string error;
    ASSERT_TRUE(WriteBytes(install.hdRoot + "DATA/COURSES.DAT",
                           CourseListBytes({{6, 0, "HILL", "Hill", "", {{4, 400}}}}), &error));
    ASSERT_TRUE(WriteBytes(install.hdRoot + "HILL/hole01.MAP", HoleMapBytes(map), &error));
    ASSERT_TRUE(WriteBytes(install.hdRoot + "HILL/detect.gnd", ground, &error));
    // Replaces the list that SetUp built from the scratch folder; the count of 1 and course 6 show
    // that the new one comes from the install's root.
    BuildCourseList();
    ASSERT_NE(Courses, nullptr);
    EXPECT_EQ(Courses->count, 1u);
    // Course 6 has kind 0 and a number below 9, so its files are looked up under the hard disk
    // root written above.
    LoadHole(6, 0);
    EXPECT_EQ(CurrentCourse->number, 6u);
    EXPECT_EQ(CurrentHoleMap->teeCount, 2);
    EXPECT_EQ(std::string(GetDataPath()), install.hdRoot + "GOLFDATA\\");
    UnloadHole();
    CloseInstallKey();
    TheAppWindow = nullptr;
    // Without the install key there is no list to read.
    BuildCourseList();
    EXPECT_EQ(Courses, nullptr);
}

}  // namespace
