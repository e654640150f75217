// The course selection screens inside the shell: the course options, a course change,
// the practice kinds, the nine, the logo, the hole's par and length, the fly-by names,
// the hole map of an 8-bit display and the mixed-course event's screen.
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "host/window/virtual_keys.h"
#include "media/movies/movie_player.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "simulation/course/course_list.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/avi_writer.h"
#include "tools/sampledata/course_pictures.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/sample_courses.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Clicks through the course selection screens inside a built shell and checks the selectors, the
// globals they write and the pixels drawn. The fixture fills the game's course list with nine
// small courses and writes logos and hole maps to the install; a test then sets CourseNumber and
// HoleNumber, calls Enter, and clicks at the arrow positions below. Both globals count as the
// screens do: courses by their number, holes from 0. A derived fixture repeats the setup at 8
// bits, where hole maps take the place of the fly-by movies.
constexpr int COURSE_RIGHT_X = 30 + (COURSE_SELECTOR_WIDTH - 56) + 7 + 14 + 4;  // the selector's right arrow
constexpr int COURSE_RIGHT_Y = 188 + 9;
// Each arrow position is the selector's left edge, its text width, and then 7 + 14 + 4 to land
// inside the right arrow. Here that is 58 + 44 + 25 = 127.
constexpr int HOLE_RIGHT_X = 58 + 44 + 7 + 14 + 4;
constexpr int HOLE_RIGHT_Y = 255 + 9;
constexpr int KIND_RIGHT_X = 74 + 94 + 7 + 14 + 4;
constexpr int KIND_RIGHT_Y = 122 + 9;
constexpr int NINE_RIGHT_X = 127 + 94 + 7 + 14 + 4;
constexpr int NINE_RIGHT_Y = 125 + 9;

// Tests that need another starting course or hole must write the globals after SetUp, which sets
// course 1 and hole 0, and before Enter, which builds and shows the screen.
class CourseSelectTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        // The list is the game heap's, as the program's own is.
        Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        ASSERT_NE(Courses, nullptr);
        CourseListInit(Courses);
        const std::vector<HoleSlot>& links = LinksSlots();
        // Added out of order: the screen sorts them.
        struct {
            const char* name;
            // Kind 0 is a normal course, 1 the practice course and 2 the target course. Seven of
            // the nine are normal.
            int8_t kind;
            uint32_t number, holes;
        } list[] = {{"Kestrel Downs", 0, 3, 18}, {"Target Challenge", 2, 7, 18}, {"Birdwood Links", 0, 1, 18},
                    {"Willowbrook Park", 0, 8, 18}, {"Practice Ground", 1, 6, 18}, {"Heron Marsh", 0, 2, 18},
                    {"Short Nine", 0, 9, 9}, {"Pinecrest Ridge", 0, 4, 18}, {"Saltmarsh Dunes", 0, 5, 18}};
        for (const auto& c : list) {
            Course* course = CreateCourse("FOLDER", c.name, "", c.kind, c.number, c.holes);
            // Outside course 1 a length tells its course and hole: course 9 starts at 900 and the
            // third hole of course 5 is 502. A wrong lookup therefore shows in the number.
            for (uint32_t h = 0; h < c.holes; h++)
                course->holes[h] = c.number == 1 ? links[h] : HoleSlot{4, static_cast<int16_t>((100 * c.number) + h)};
            CourseListAdd(Courses, course);
        }
        std::string error;
        const std::string root = files->install.hdRoot;
        ASSERT_TRUE(WriteCourseLogos(root, &error)) << error;
        // The file name holds the course and the hole counted from 1, so these are mp0101 to
        // mp0103 with designs 0 to 2.
        for (int h = 0; h < 3; h++)
            ASSERT_TRUE(WriteHoleMap(root, "map\\mp010" + std::to_string(h + 1), Design(h), h + 1, &error)) << error;
        // Course 5's first hole gets design 3, which none of course 1's maps use, so the mixed
        // event's test can tell the two courses apart.
        ASSERT_TRUE(WriteHoleMap(root, "map\\mp0501", Design(3), 4, &error) &&
                    WriteHoleMap(root, "map\\mp0001", Design(4), 1, &error) &&
                    WriteHoleMap(root, "map\\mp0002", Design(5), 1, &error))
            << error;
        CourseNumber = 1;
        HoleNumber = 0;
    }
    static const HoleDesign& Design(int hole) { return SampleCourses()[0].holes[static_cast<size_t>(hole)].design; }
    // Built on first use and kept for the whole run, so the returned reference stays valid between
    // tests. Each sample pair is par, then length.
    static const std::vector<HoleSlot>& LinksSlots()
    {
        static std::vector<HoleSlot> slots;
        if (slots.empty())
            for (const auto& s : SampleCourses()[0].entry.slots)
                slots.push_back({s.first, s.second});
        return slots;
    }
    // The cast is unchecked: it holds only while a course selection screen is the current one.
    CourseSelectScreen* Screen() { return static_cast<CourseSelectScreen*>(current); }
    // The type is set before the shell is built and the screen entered, and one frame is run so
    // that the first drawing is there to inspect.
    void Enter(uint8_t type, FrontEndScreen* FrontEndShell::*which)
    {
        GameType = type;
        Build(false);
        EnterScreen(shell.*which);
        Frame();
    }
    // What the selector shows, which in the mixed event is not the same as CourseNumber.
    int SelectedCourse() { return OptionSelectorGetValue(Screen()->courseSelector); }
};

TEST_F(CourseSelectTest, TheNormalCoursesByNumberThenTheTargetThenThePracticeCourse)
{
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    const OptionSelector* s = Screen()->courseSelector;
    ASSERT_EQ(s->capacity, 9);
    // Courses are sorted by number within their group, so 8 and 9 come before the target course 7
    // and the practice course 6. With the special ones last, a count of 7 hides them while the
    // capacity stays 9.
    const int32_t numbers[9] = {1, 2, 3, 4, 5, 8, 9, 7, 6};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(s->values[i], numbers[i]) << i;
    EXPECT_STREQ(s->texts[0], "BIRDWOOD LINKS");
    EXPECT_STREQ(s->texts[8], "PRACTICE GROUND");
    EXPECT_STREQ(CourseListFind(Courses, 1)->name, "BIRDWOOD LINKS") << "upper-cased in the list itself";
    EXPECT_EQ(s->count, 7) << "only the normal courses are offered";
    EXPECT_EQ(Screen()->specialCourseA, 6);
    EXPECT_EQ(Screen()->specialCourseB, 7);
}

TEST_F(CourseSelectTest, ACourseChangeGoesBackToHoleOneAndOffersTheCoursesHoles)
{
    CourseNumber = 8;
    HoleNumber = 12;
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    EXPECT_EQ(OptionSelectorGetValue(Screen()->holeSelector), 12);
    // The arrow steps through the sorted list, not through the numbers: from 8 to 9 here, and then
    // from the seventh entry round to course 1.
    ClickAt(COURSE_RIGHT_X, COURSE_RIGHT_Y);
    EXPECT_EQ(CourseNumber, 9);
    EXPECT_EQ(HoleNumber, 0);
    EXPECT_EQ(Screen()->holeSelector->count, 9);
    // Course 9, hole 0: 100 * 9 + 0.
    EXPECT_STREQ(Screen()->lengthText, "900 YDS");
    ClickAt(COURSE_RIGHT_X, COURSE_RIGHT_Y);
    EXPECT_EQ(CourseNumber, 1) << "the special courses are not offered";
    EXPECT_EQ(Screen()->holeSelector->count, 18);
}

TEST_F(CourseSelectTest, ASpecialCourseLeftFromPracticeGivesWayToTheFirstNormalCourse)
{
    CourseNumber = 6;
    // Course 6 is beyond the seven entries a round may choose from, so entering has to replace it
    // in the global as well as in the selector.
    Enter(GameTypeSkins, &FrontEndShell::roundCourseScreen);
    EXPECT_EQ(CourseNumber, 1);
    EXPECT_EQ(SelectedCourse(), 1);
}

TEST_F(CourseSelectTest, PracticeKindsLockTheCourseAndHoleAndSetTheirCourse)
{
    CourseNumber = 3;
    Enter(GameTypePractice, &FrontEndShell::practiceCourseScreen);
    auto* screen = static_cast<PracticeCourseSelectScreen*>(current);
    EXPECT_EQ(GameOptions.targetBalls, 0);
    EXPECT_FALSE(InNormalFamily(screen->shotsSelector->state));
    EXPECT_FALSE(InNormalFamily(screen->repeatsSelector->state));

    // The arrow goes through the kinds as targetBalls 0, 2, 1 and back to 0, so the stored value
    // is not the position in the selector.
    ClickAt(KIND_RIGHT_X, KIND_RIGHT_Y);  // the practice course with its repeats
    EXPECT_EQ(GameOptions.targetBalls, 2);
    EXPECT_EQ(CourseNumber, 6);
    EXPECT_EQ(HoleNumber, 0);
    EXPECT_FALSE(InNormalFamily(screen->courseSelector->state));
    EXPECT_FALSE(InNormalFamily(screen->holeSelector->state));
    EXPECT_TRUE(InNormalFamily(screen->repeatsSelector->state));
    // Both clicks land on arrows that worked before the kind changed, so unchanged globals show
    // the lock itself and not a missed click.
    ClickAt(COURSE_RIGHT_X, COURSE_RIGHT_Y);
    ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y);
    EXPECT_EQ(CourseNumber, 6) << "the course selector is locked";
    EXPECT_EQ(HoleNumber, 0) << "the hole selector is locked";
    ClickAt(221 + 99 + 7 + 14 + 4, 122 + 9);  // the repeats: 10 to 15
    EXPECT_EQ(GameOptions.practiceRepeats, 15);

    ClickAt(KIND_RIGHT_X, KIND_RIGHT_Y);  // the target course with its shots
    EXPECT_EQ(GameOptions.targetBalls, 1);
    EXPECT_EQ(CourseNumber, 7);
    EXPECT_TRUE(InNormalFamily(screen->shotsSelector->state));
    EXPECT_FALSE(InNormalFamily(screen->repeatsSelector->state));
    EXPECT_EQ(GameOptions.targetShots, 50);

    ClickAt(KIND_RIGHT_X, KIND_RIGHT_Y);  // back to a hole of a normal course
    EXPECT_EQ(GameOptions.targetBalls, 0);
    // The course chosen before the special kinds, 3, is not restored; the first normal course is
    // taken.
    EXPECT_EQ(CourseNumber, 1);
    EXPECT_EQ(screen->courseSelector->count, 7);
    EXPECT_TRUE(InNormalFamily(screen->courseSelector->state));
    // One more step shows that the selector is unlocked and its count is back at 7, not just that
    // its state looks right.
    ClickAt(COURSE_RIGHT_X, COURSE_RIGHT_Y);
    EXPECT_EQ(CourseNumber, 2) << "the normal courses are offered again";
}

TEST_F(CourseSelectTest, LeavingPracticeOnASpecialKindKeepsItsCourse)
{
    CourseNumber = 7;
    Enter(GameTypePractice, &FrontEndShell::practiceCourseScreen);
    // The kind is derived from the course on entry: course 7 selects the target kind without a
    // click.
    EXPECT_EQ(GameOptions.targetBalls, 1);
    EXPECT_EQ(Screen()->courseSelector->count, 9) << "all courses offered while a special one is shown";
    current->Leave();
    // The screen has been left by hand here, so the fixture must not go on treating it as current.
    current = nullptr;
    EXPECT_EQ(CourseNumber, 7);
}

TEST_F(CourseSelectTest, TheNineSelectorWritesTheNineAndOtherTypesPlayEighteen)
{
    Enter(GameTypeMatchPlay, &FrontEndShell::roundCourseScreen);
    ClickAt(NINE_RIGHT_X, NINE_RIGHT_Y);
    EXPECT_EQ(NineSelection, 1);
    ClickAt(NINE_RIGHT_X, NINE_RIGHT_Y);
    EXPECT_EQ(NineSelection, 2);
    current->Leave();
    // The nine was left at 2, so the 0 below can come only from entering the other screen.
    GameType = GameTypeFourball;
    EnterScreen(shell.courseSelectScreen);
    EXPECT_EQ(NineSelection, 0);
}

TEST_F(CourseSelectTest, TheLogoShowsOnlyBelowCourseNine)
{
    const int x = 470 + 20, y = 25 + 40;  // inside the badge, clear of its words
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    EXPECT_EQ(Pixel(x, y), Shown565(LOGO_BADGE));
    // Written straight to the global, without the selector: one frame has to be enough for the
    // logo to follow it.
    CourseNumber = 9;
    Frame();
    EXPECT_NE(Pixel(x, y), Shown565(LOGO_BADGE));
    CourseNumber = 2;
    Frame();
    EXPECT_EQ(Pixel(x, y), Shown565(LOGO_BADGE));
}

TEST_F(CourseSelectTest, TheInfoBoxShowsTheLengthAndParRightAligned)
{
    HoleNumber = 2;
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    char length[16];
    std::snprintf(length, sizeof length, "%d YDS", LinksSlots()[2].length);
    EXPECT_STREQ(Screen()->lengthText, length);
    EXPECT_STREQ(Screen()->parText, std::to_string(LinksSlots()[2].par).c_str());
    EXPECT_EQ(HoleNumber, 2);
    // Ink of each line ends at the box's right edge less 10.
    const int right = 175 + 200 - 10;
    // One copy of the 640-wide picture is taken, and at() reads from it by row and column.
    const std::vector<uint32_t> shown = screen->Colours();
    auto at = [&shown](int x, int y) { return shown[(static_cast<size_t>(y) * 640) + x]; };
    // A point above the first scanned row gives the panel's own colour; whatever differs from it
    // counts as ink.
    const uint32_t panel = at(175 + 100, 262 + 8);
    // The baselines are 285 and 301 and the ten rows above each are scanned. The right limit is
    // 365, so the last ink must fall in 362 to 365. With no ink at all, last stays -1 and the
    // lower bound fails.
    for (int baseline : {262 + 23, 262 + 39}) {
        int last = -1, first = 10000;
        for (int yy = baseline - 10; yy < baseline; yy++)
            for (int xx = 175 + 80; xx < 175 + 200; xx++)
                if (at(xx, yy) != panel) {
                    last = std::max(last, xx);
                    first = std::min(first, xx);
                }
        EXPECT_LE(last, right) << baseline;
        EXPECT_GE(last, right - 3) << baseline;
        EXPECT_GT(first, 175 + 100) << baseline;
    }
}

TEST(FlybyNames, OneStepFromTheRoot)
{
    struct {
        // The hole counts from 1 here. For a special course it is ignored: hole 12 of course 6
        // gives maps0005 in folder 0. The root with %d and %s in it must come out unchanged, which
        // it would not if it were used as a format.
        const char* root;
        int course, hole;
        const char* expected;
    } cases[] = {
        {"/cd/", 3, 7, "/cd/GFX2.8\\AVI\\3\\maps0007.avi"},
        {"/cd/", 2, 9, "/cd/GFX2.8\\AVI\\2\\maps0009.avi"},
        {"/cd/", 2, 10, "/cd/GFX2.8\\AVI\\2\\maps0010.avi"},
        {"/cd/", 6, 12, "/cd/GFX2.8\\AVI\\0\\maps0005.avi"},  // the practice course
        {"/cd/", 7, 12, "/cd/GFX2.8\\AVI\\0\\maps0001.avi"},  // the target course
        {"/100%d%s/", 1, 18, "/100%d%s/GFX2.8\\AVI\\1\\maps0018.avi"},
    };
    for (const auto& c : cases) {
        char out[128];
        // The last two arguments are the numbers of the practice and target courses, the same 6
        // and 7 as in the fixture's list.
        BuildFlybyName(out, sizeof out, c.root, c.course, c.hole, 6, 7);
        EXPECT_STREQ(out, c.expected) << c.course << " " << c.hole;
    }
}

TEST_F(CourseSelectTest, AHoleChangeRunsTheMovieBackBeforeTheNextOneOpens)
{
    // Fly-bys of holes 1 and 2; hole 3 has none.
    AviMoviePlan plan;
    plan.video = AviVideoKind::RLE8;
    plan.width = 216;
    plan.height = 144;
    plan.rate = 12;
    plan.colours.assign(256, {40, 80, 120});
    for (int f = 0; f < 6; ++f)
        plan.frames.emplace_back(static_cast<size_t>(216) * 144, static_cast<uint32_t>(f));
    // Written before Enter, because the screen opens the current hole's movie when it comes up.
    for (const char* name : {"maps0001.avi", "maps0002.avi"})
        ASSERT_TRUE(WriteBytes(InstallPath(files->install.hdRoot, std::string("gfx2.8\\AVI\\1\\") + name),
                               BuildAviFile(plan)));
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    ASSERT_EQ(Screen()->moviePending, 0u);
    ASSERT_TRUE(IsMovieReady(Screen()->flybyMovie));
    EXPECT_EQ(Screen()->flybyMovie->x, FLYBY_X);
    EXPECT_EQ(Screen()->flybyMovie->y, FLYBY_Y);
    EXPECT_EQ(Screen()->holeMapSprites, nullptr) << "no hole map above 8 bits";
    ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y - 100);  // pointer elsewhere: nothing changes
    // Press and release are spelled out with a frame after each, so the test can look in while the
    // old movie is still running back. HoleNumber has already moved on by then.
    Click(HOLE_RIGHT_X, HOLE_RIGHT_Y);
    Frame();
    Key(HOST_KEY_MOUSE_LEFT, false);
    Frame();
    ASSERT_EQ(HoleNumber, 1);
    // Read only before the loop below, since the screen replaces this player once it is back at
    // its start.
    const MoviePlayer* old = Screen()->flybyMovie;
    EXPECT_EQ(old->direction, -1) << "the old movie runs back to its start";
    // The limit of 20 frames turns a movie that never gets back into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && Screen()->flybyMovie->direction == -1; ++i)
        Frame();
    ASSERT_TRUE(IsMovieReady(Screen()->flybyMovie));
    EXPECT_EQ(Screen()->flybyMovie->direction, 1) << "the new hole's movie replaced it";
    EXPECT_EQ(Screen()->flybyMovie->x, FLYBY_X);

    // Hole 3's is missing: it never runs back, so a change opens hole 4's at once.
    for (int hole = 2; hole <= 3; ++hole) {
        // The first pass goes from hole 2, whose movie runs back first, to the missing one of hole
        // 3. The second goes from one missing movie to another, with nothing to run back.
        Click(HOLE_RIGHT_X, HOLE_RIGHT_Y);
        Frame();
        Key(HOST_KEY_MOUSE_LEFT, false);
        Frame();
        for (int i = 0; i < 20 && Screen()->flybyMovie && Screen()->flybyMovie->direction == -1; ++i)
            Frame();
        ASSERT_EQ(HoleNumber, hole);
        // A missing file still leaves a player object, one that is not ready and keeps direction
        // 1. Code that uses the movie must therefore ask IsMovieReady and not just test for null.
        ASSERT_NE(Screen()->flybyMovie, nullptr);
        EXPECT_FALSE(IsMovieReady(Screen()->flybyMovie)) << hole;
        EXPECT_EQ(Screen()->flybyMovie->direction, 1) << hole;
    }
}

TEST_F(CourseSelectTest, TheMixedEventsCourseFollowsTheHoleTable)
{
    CourseNumber = 3;
    Enter(GameTypeTour, &FrontEndShell::mixedCourseScreen);
    // The selector takes its course from the table by hole, while CourseNumber keeps the 3 it had
    // on entry. Later steps check that both still hold.
    EXPECT_EQ(SelectedCourse(), MIXED_EVENT_COURSES[0]);
    EXPECT_FALSE(InNormalFamily(Screen()->courseSelector->state));
    for (int hole = 1; hole < 6; hole++) {
        ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y);
        EXPECT_EQ(HoleNumber, hole);
        EXPECT_EQ(SelectedCourse(), MIXED_EVENT_COURSES[hole]) << hole;
    }
    ClickAt(COURSE_RIGHT_X, COURSE_RIGHT_Y);
    EXPECT_EQ(SelectedCourse(), MIXED_EVENT_COURSES[5]) << "the course selector is locked";
    EXPECT_EQ(CourseNumber, 3) << "the event takes each hole's course itself";
}

// The same list, files and helpers on an 8-bit display; only the depth differs.
class CourseSelect8BitTest : public CourseSelectTest {
protected:
    int ScreenDepth() const override { return 8; }
    // Pixels of the map area that differ from the hole's own picture: the course
    // selector ends short of it.
    int MapMismatches(int hole)
    {
        // The design is picked from 0 but the picture is drawn with the hole's number from 1,
        // matching how SetUp wrote the files.
        const Canvas expected = HoleMapPicture(Design(hole), hole + 1);
        const PaletteColours& palette = SamplePalette();
        const std::vector<uint32_t> shown = screen->Colours();
        int wrong = 0;
        for (int y = 0; y < HOLE_MAP_HEIGHT; y++)
            for (int x = 0; x < HOLE_MAP_WIDTH; x++) {
                // The display can show only palette colours, so the expected pixel is first moved
                // to its nearest entry; comparing with the original colour would count rounding as
                // a mismatch.
                const auto& c = palette[NearestPaletteIndex(palette, expected.pixels[(y * HOLE_MAP_WIDTH) + x])];
                const uint32_t rgb = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
                // The map sits where the fly-by would be, so its pixel (0, 0) is at (FLYBY_X,
                // FLYBY_Y) on the screen.
                const uint32_t at = shown[(static_cast<size_t>(FLYBY_Y + y) * 640) + FLYBY_X + x];
                wrong += at != rgb;
            }
        return wrong;
    }
};

TEST_F(CourseSelect8BitTest, TheSelectedHolesMapIsDrawnAndChangesWithTheHole)
{
    Enter(GameTypeStrokePlay, &FrontEndShell::roundCourseScreen);
    EXPECT_EQ(MapMismatches(0), 0);
    // Shows that the comparison can tell two maps apart; without it, a zero count would prove
    // little.
    EXPECT_GT(MapMismatches(1), 1000) << "hole 2 looks different";
    ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y);
    EXPECT_EQ(MapMismatches(1), 0);
    ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y);
    EXPECT_EQ(MapMismatches(2), 0);
}

TEST_F(CourseSelect8BitTest, TheMixedEventShowsTheMapOfEachHolesOwnCourse)
{
    Enter(GameTypeTour, &FrontEndShell::mixedCourseScreen);
    // The map comes from mp0501, which SetUp wrote with design 3, although CourseNumber is still
    // 1.
    EXPECT_EQ(MapMismatches(3), 0) << "hole 1 of the event is course 5's";
    ClickAt(HOLE_RIGHT_X, HOLE_RIGHT_Y);
    // Hole 2 is played on course 1: its map, not course 5's hole 2.
    EXPECT_EQ(MapMismatches(1), 0);
    // The message text is evaluated only when the check fails, so the first element is not read
    // from an empty list.
    EXPECT_TRUE(files->install.Messages().empty()) << files->install.Messages()[0].text;
}

}  // namespace
