// The sample install's courses: every hole loads, and the game's cells, lies and heights
// agree with the display library's terrain at points all over each hole.
#include "tools/sampledata/sample_courses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "scene/terrain/hole_scene.h"
#include "scene/terrain/terrain.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/sample_install_copy.h"

namespace {

// Shares one install among all tests of the suite and builds the course list anew for each. The
// tests only read the files, so sharing them is harmless, while the loaded hole and scene are
// reset around every test.
class SampleCoursesTest : public testing::Test {
protected:
    // The sample install that `make test` wrote, or, without one, the courses written here.
    static void SetUpTestSuite()
    {
        // With no build directory known this would name a folder at the top of the file system, so
        // the condition below asks for a non-empty directory first.
        const std::string built = TestBuildDir() + "/install/";
        if (!TestBuildDir().empty() && std::filesystem::exists(built + "DATA/COURSES.DAT")) {
            root = built;
            return;
        }
        install = std::make_unique<ScratchFolder>();
        root = install->Root();
        std::string error;
        ASSERT_TRUE(WriteSampleCourses(root, &error)) << error;
    }
    // Does nothing when the install built beforehand was used, since the pointer is then still
    // null.
    static void TearDownTestSuite() { install.reset(); }

    void SetUp() override
    {
        ResetCourseGlobals();
        ResetSceneHole();
        UseSceneLibrary();
        SceneSetDataFolder((root + "GOLFDATA\\").c_str());
        BuildCourseListFrom(root.c_str());
        // Loading a hole takes three data roots; here all of them are the same install.
        roots = {root, root, root};
    }
    void TearDown() override
    {
        UnloadHole();
        ResetCourseGlobals();
        ResetSceneHole();
    }

    static std::unique_ptr<ScratchFolder> install;
    static std::string root;
    HoleDataRoots roots;
};
std::unique_ptr<ScratchFolder> SampleCoursesTest::install;
std::string SampleCoursesTest::root;

// Course kinds are 0 for normal, 1 for practice and 2 for target. The normal courses are numbered
// 1 to 5 and 8, with practice and target at 6 and 7 between them, so the numbers cannot be taken
// as a plain range.
TEST_F(SampleCoursesTest, TheListHoldsSixNormalCoursesAPracticeAndATargetCourse)
{
    ASSERT_NE(Courses, nullptr);
    EXPECT_EQ(Courses->count, 8u);
    std::map<int, int> kinds;  // number -> kind
    for (const Course* course = Courses->head; course; course = course->next) {
        kinds[static_cast<int>(course->number)] = course->kind;
        EXPECT_EQ(course->holeCount, 18u) << course->name;
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 2}, {8, 0}}));
    std::set<std::vector<int>> layouts;
    for (int number : {1, 2, 3, 4, 5, 8}) {
        const Course* course = CourseListFind(Courses, static_cast<uint32_t>(number));
        ASSERT_NE(course, nullptr);
        int par = 0;
        std::vector<int> lengths;
        for (uint32_t i = 0; i < course->holeCount; ++i) {
            const HoleSlot& slot = course->holes[i];
            par += slot.par;
            // The eighteen lengths together serve as the course's fingerprint. Two courses with
            // equal lists would merge in the set and leave fewer than six entries.
            lengths.push_back(slot.length);
            // Yardages a golfer expects of each par.
            const int low = slot.par == 3 ? 100 : slot.par == 4 ? 250 : 470;
            const int high = slot.par == 3 ? 250 : slot.par == 4 ? 470 : 600;
            EXPECT_GE(slot.length, low) << course->name << " hole " << i + 1;
            EXPECT_LE(slot.length, high) << course->name << " hole " << i + 1;
        }
        EXPECT_GE(par, 70) << course->name;
        EXPECT_LE(par, 72) << course->name;
        layouts.insert(lengths);
    }
    EXPECT_EQ(layouts.size(), 6u) << "every course has holes of its own";
    EXPECT_EQ(CourseListFind(Courses, 1)->holes[0].par + CourseListFind(Courses, 1)->holes[17].par, 8);
}

// Each field counts holes, not patches: a hole with three ponds adds one to watered.
struct HoleFeatures {
    int doglegs = 0, watered = 0, carries = 0, elevatedPar3 = 0;
};

// Works on the designs alone, without loading a hole. A route of more than two points bends and so
// counts as a dogleg, and lie 3 is water.
HoleFeatures CountFeatures(const SampleCourse& links)
{
    int doglegs = 0, watered = 0, carries = 0, elevatedPar3 = 0;
    for (const SampleHole& hole : links.holes) {
        const HoleDesign& d = hole.design;
        if (d.route.size() > 2)
            ++doglegs;
        bool water = false;
        for (const DesignPatch& patch : d.patches)
            water = water || patch.lie == 3;
        watered += water;
        // Water that lies on the line between the tee and the green must be carried.
        for (const DesignPatch& patch : d.patches)
            if (patch.lie == 3 && DesignLieAt(d, patch.centre.x, patch.centre.z) == 3) {
                // Projects the patch's centre onto the line from tee to green; t is the fraction
                // of the way along it. With the tee at (0, 0), the green at (0, 1000) and a pond
                // of radius 50 at (30, 400), t is 0.4 and the nearest point of the line is (0,
                // 400). That is 30 from the centre, so the pond must be carried. The lie test
                // above drops ponds whose centre another part of the design covers.
                const double dx = d.green.x - d.proTee.x, dz = d.green.z - d.proTee.z;
                const double t = (((patch.centre.x - d.proTee.x) * dx) + ((patch.centre.z - d.proTee.z) * dz))
                                 / ((dx * dx) + (dz * dz));
                const double px = d.proTee.x + (t * dx) - patch.centre.x, pz = d.proTee.z + (t * dz) - patch.centre.z;
                // A t outside 0 to 1 means water behind the tee or beyond the green. The distance
                // is compared squared, which needs no root.
                if (t > 0 && t < 1 && ((px * px) + (pz * pz)) < patch.radius * patch.radius) {
                    ++carries;
                    // One carry is enough for the hole; going on would count it again for a second
                    // pond.
                    break;
                }
            }
        // A par 3 counts only if its green lies more than 150 height units above the
        // professionals' tee.
        if (d.par == 3 && DesignHeightAt(d, d.green.x, d.green.z) > DesignHeightAt(d, d.proTee.x, d.proTee.z) + 150)
            ++elevatedPar3;
    }
    // The values fill the struct by position, so their order must follow its fields.
    return {doglegs, watered, carries, elevatedPar3};
}

TEST_F(SampleCoursesTest, TheHolesAreOnesAGolferWouldRecognise)
{
    const HoleFeatures links = CountFeatures(SampleCourses()[0]);
    EXPECT_GE(links.doglegs, 5);
    EXPECT_GE(links.watered, 5);
    EXPECT_GE(links.carries, 2);
    EXPECT_GE(links.elevatedPar3, 1);
    // The other courses each have doglegs and water of their own.
    for (const SampleCourse& course : SampleCourses()) {
        // Practice and target courses are not held to these numbers, and course 1 has already met
        // the stricter ones above.
        if (course.entry.kind != 0 || course.entry.number == 1)
            continue;
        const HoleFeatures f = CountFeatures(course);
        EXPECT_GE(f.doglegs, 3) << course.entry.name;
        EXPECT_GE(f.watered, 2) << course.entry.name;
    }
}

TEST_F(SampleCoursesTest, EveryHoleOfEveryCourseLoads)
{
    for (const Course* course = Courses->head; course; course = course->next) {
        for (uint32_t hole = 0; hole < course->holeCount; ++hole) {
            const std::string what = std::string(course->name) + " hole " + std::to_string(hole + 1);
            // Each load happens with the previous hole still in place; only TearDown unloads. The
            // loop therefore also tries replacing one hole by another across courses.
            LoadHoleFrom(course->number, hole, roots);
            ASSERT_NE(CurrentHoleMap, nullptr) << what;
            EXPECT_GE(CurrentHoleMap->teeCount, 2) << what;
            EXPECT_GE(CurrentHoleMap->pinCount, 4) << what;
            // Pins and contour sets are paired by index, so a missing set would leave its pin's
            // green without contours.
            EXPECT_EQ(CurrentHoleMap->contourSetCount, CurrentHoleMap->pinCount) << what;
            for (int32_t i = 0; i < CurrentHoleMap->contourSetCount; ++i) {
                const ContourSet* set = CurrentHoleMap->contourSets[i];
                ASSERT_NE(set, nullptr) << what << " pin " << i;
                EXPECT_GT(set->segmentCount, 4) << what << " pin " << i;
                EXPECT_LE(set->pointCount, 950) << what << " pin " << i;
            }
            EXPECT_GE(CurrentHoleMap->waypointCount, 1) << what;
            EXPECT_GT(CurrentHoleMap->objectCount, 10) << what;
            EXPECT_EQ(CurrentHoleMap->targetCount > 0, course->kind == 2) << what;
            ASSERT_NE(SceneLoadedTerrain(), nullptr) << what;
            // Only normal courses have library holes of their own. The practice course shows
            // library course 0, hole 5, and the target course library course 0, hole 2, whichever
            // of their eighteen holes is loaded.
            const int libraryCourse = course->kind == 0 ? static_cast<int>(course->number) : 0;
            const int libraryHole = course->kind == 1 ? 5 : course->kind == 2 ? 2 : static_cast<int>(hole + 1);
            EXPECT_EQ(SceneLoadedCourse(), libraryCourse) << what;
            EXPECT_EQ(SceneLoadedHole(), libraryHole) << what;
            // Every cell of the border is out of play, the tees and pins are not.
            EXPECT_TRUE(IsBlockedCell(100, 14000)) << what;
            // 28100 / 440 is 63, the last row of cells; x 100 in the check before lies in column
            // 0. These two points stand in for the border.
            EXPECT_TRUE(IsBlockedCell(14000, 28100)) << what;
            for (int32_t i = 0; i < CurrentHoleMap->teeCount; ++i) {
                const TeeRecord& tee = CurrentHoleMap->tees[i];
                EXPECT_FALSE(IsBlockedCell(static_cast<int16_t>(tee.x), static_cast<int16_t>(tee.z))) << what;
                // The exact tee point has a lie of its own, -1, and one unit beside it the
                // ordinary fairway lie 5 begins. A tee matches by position, not by area.
                EXPECT_EQ(LieAt(static_cast<int16_t>(tee.x), static_cast<int16_t>(tee.z)), -1) << what;
                EXPECT_EQ(LieAt(static_cast<int16_t>(tee.x + 1), static_cast<int16_t>(tee.z)), 5) << what;
            }
            for (int32_t i = 0; i < CurrentHoleMap->pinCount; ++i)
                EXPECT_EQ(LieAt(static_cast<int16_t>(CurrentHoleMap->pins[i].x),
                                static_cast<int16_t>(CurrentHoleMap->pins[i].z)),
                          4)
                    << what << " pin " << i;
            for (int32_t i = 0; i < CurrentHoleMap->targetCount; ++i) {
                const LieType lie = LieAt(static_cast<int16_t>(CurrentHoleMap->targets[i].x),
                                          static_cast<int16_t>(CurrentHoleMap->targets[i].z));
                // Targets may lie on green, 4, or on one of the three fairway lies, 5, 10 and 14.
                EXPECT_TRUE(lie == 4 || lie == 5 || lie == 10 || lie == 14) << what << " target " << i;
            }
        }
    }
}

TEST_F(SampleCoursesTest, TheGameAndTheLibraryAgreeAllOverEachHole)
{
    std::set<std::pair<int, int>> seen;
    for (const Course* course = Courses->head; course; course = course->next) {
        for (uint32_t hole = 0; hole < course->holeCount; ++hole) {
            LoadHoleFrom(course->number, hole, roots);
            // The insert fails for a pair already seen. The practice and target courses are thus
            // compared once each, which makes 6 * 18 + 2 = 110 library holes at the end.
            if (!seen.insert({SceneLoadedCourse(), SceneLoadedHole()}).second)
                continue;  // practice and target holes repeat one library hole
            const std::string what = std::string(course->name) + " hole " + std::to_string(hole + 1);
            const SceneTerrain* terrain = SceneLoadedTerrain();
            ASSERT_NE(terrain, nullptr) << what;
            std::set<int> lies;
            int heightFaults = 0, lieFaults = 0;
            // An odd stride crosses every offset inside the 55-unit blocks and 440-unit cells.
            for (int32_t z = 1; z < 28160; z += 53) {
                // Starting at 1 and ending at 28144, each axis takes 532 samples, about 283,000
                // points a hole.
                for (int32_t x = 1; x < 28160; x += 53) {
                    const MapTile* cell = MapGetTile(CurrentHoleMap, x / 440, z / 440);
                    const int32_t h = GroundHeight(x, z);
                    // The range stored in a cell has to enclose the real ground everywhere in that
                    // cell, or code relying on it would miss ground outside it.
                    if (h < cell->lowHeight || h > cell->highHeight)
                        ++heightFaults;
                    const LieType lie = LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z));
                    // The tee lie exists only in the game's own lookup, so there is no library
                    // ground type to compare it with.
                    if (lie == -1)
                        continue;
                    // Library units are 8192 to a cell where the game has 440, and its z axis runs
                    // the other way: game z 0 is 64 * 8192 = 524288 and game z 440 is 516096. The
                    // division is in whole numbers, so x 54 becomes 1005 before the conversion to
                    // float.
                    const float libraryX = static_cast<float>((static_cast<int64_t>(x) * 8192) / 440);
                    const float libraryZ = static_cast<float>(524288 - ((static_cast<int64_t>(z) * 8192) / 440));
                    if (lie != TerrainGroundTypeAt(*terrain, libraryX, libraryZ))
                        ++lieFaults;
                    lies.insert(lie);
                }
            }
            // Mismatches are counted over the hole and judged once, so a faulty hole gives one
            // message with a total and not thousands.
            EXPECT_EQ(heightFaults, 0) << what;
            EXPECT_EQ(lieFaults, 0) << what;
            // Rough of each severity, green, a fairway lie and sand on every hole.
            for (int lie : {0, 1, 2, 4})
                EXPECT_TRUE(lies.count(lie)) << what << " lacks lie " << lie;
            EXPECT_TRUE(lies.count(5) || lies.count(10) || lies.count(14)) << what;
            EXPECT_TRUE(lies.count(6) || lies.count(7) || lies.count(8) || lies.count(9)) << what;
        }
    }
    EXPECT_EQ(seen.size(), (6u * 18u) + 2u);
}

}  // namespace
