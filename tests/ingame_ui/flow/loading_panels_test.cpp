// The loading notices: the demo caption, the caption of the event or game type, the
// course and the hole's rows (not on a target or practice course), and the wrapper that
// draws a notice into both buffers without an input loop.
#include "ingame_ui/flow/loading_panels.h"

#include "host/window/window.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/display.h"
#include "platform/display/library_entries.h"
#include "platform/core/memory.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/target_stats.h"
#include "simulation/course/course_list.h"
#include "tests/ingame_ui/kit/glyph_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ingame_test;

// Draws the loading notices over a made-up course and reads back the glyph runs. The fixture
// points the global course list at a single course held in its own fields and gives the texts
// different lengths, so a run's glyph count tells which text was drawn. Draw opens a panel, drops
// what was recorded so far and draws it once; the tests then compare the runs, in drawing order,
// and the panel's size with the layout values. TearDown puts the global list and texts back before
// the fixture's storage goes. This counter is a global because the library entry that raises it is
// a lambda without captures.
int g_fogOff;

class LoadingPanelTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetTargetStats();
        savedCourses = Courses;
        // The first value runs through 3, 4 and 5 and the second is 100 + i, so slot 4 holds 4 and
        // 104. The printed runs are therefore one and three glyphs long.
        for (int i = 0; i < 18; ++i)
            holes[i] = HoleSlot{static_cast<int16_t>(3 + (i % 3)), static_cast<int16_t>(100 + i)};
        course.holes = holes;
        course.kind = COURSE_KIND_NORMAL;
        course.holeCount = 18;
        course.number = 1;
        course.name = name;
        list.head = &course;
        list.count = 1;
        list.maxNumber = 1;
        Courses = &list;
        CourseNumber = 1;
        HoleNumber = 0;
        // Texts of lengths that tell them apart.
        Text(29, 27, "LLLLLLLLLLL");  // 11
        Text(29, 35, "DDDDDDD");      // 7
        Text(29, 2, "PPP");           // 3
        // Entry k is 12 + k letters long, so a caption's length less 12 names the entry it came
        // from.
        for (int k = 0; k < 8; ++k)
            Text(9, k, std::string(static_cast<size_t>(12 + k), 'G'));
        g_fogOff = 0;
        LibraryEntries.NoFogging_ = [] { g_fogOff++; };
    }

    void TearDown() override
    {
        // Both pointers lead into the fixture's own arrays, so they are taken out of the course
        // record before the fixture goes.
        course.holes = nullptr;
        course.name = nullptr;
        Courses = savedCourses;
        ResetTargetStats();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        // The table still points into the strings in kept, so it is reset while they are alive.
        ResetInGameTextsForTest();
        InGameUiTest::TearDown();
    }

    void Text(int section, int entry, const std::string& text)
    {
        kept.push_back(text);
        // The table stores a pointer and no copy. It is taken from the string in kept, since the
        // argument may be a temporary that ends with the call.
        InGameTexts[section][entry] = kept.back().c_str();
    }

    static void Draw(Panel& panel)
    {
        panel.Open();
        // Clearing between Open and Draw leaves just the quads of this one drawing to be counted.
        ClearRecords();
        panel.Draw();
    }

    HoleSlot holes[18]{};
    char name[16] = "Birdwood Links";  // 14 characters
    Course course{};
    CourseList list{};
    CourseList* savedCourses = nullptr;
    std::vector<std::string> kept = std::vector<std::string>(64);
};

TEST_F(LoadingPanelTest, TheDemoShowsItsCaptionInsteadOfTheLoadingText)
{
    for (int demo = 0; demo <= 1; ++demo) {
        SCOPED_TRACE(demo);
        DemoMode = static_cast<uint8_t>(demo);
        LoadingPanel panel;
        Draw(panel);
        const int n = demo ? 7 : 11;
        EXPECT_EQ(panel.w, (n * GLYPH_STEP) + (2 * UiLayout[TextMarginX]));
        EXPECT_EQ(panel.h, FONT_LARGE_LINE);
        const std::vector<GlyphRun> runs = GlyphRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].font, 0);
        EXPECT_EQ(runs[0].n, n);
        // The tolerance of 1 allows for halving an odd width: 11 glyphs of 7 pixels are 77, and
        // half of that is 38.
        EXPECT_NEAR(runs[0].x, 320 - ((n * GLYPH_STEP) / 2), 1) << "centred on the screen";
    }
}

TEST_F(LoadingPanelTest, TheCaptionNamesThePlayOffTheEventOrTheGameType)
{
    // The cases fix an order of precedence: a play-off beats the tour, and a tour or championship
    // beats the plain game type. Without an event the entry is the game type itself, so skins,
    // type 3, has 12 + 3 = 15 letters.
    struct Case {
        const char* name;
        uint8_t type, tour, championship, playoff;
        int length;
    } cases[] = {
        {"play-off", GameTypeStrokePlay, 1, 0, 1, 3},
        {"tour stroke play", GameTypeStrokePlay, 1, 0, 0, 12 + 7},
        {"tour match play", GameTypeMatchPlay, 1, 0, 0, 12 + 2},
        {"championship", GameTypeStrokePlay, 0, 1, 0, 12 + 6},
        {"practice", 0, 0, 0, 0, 12},
        {"stroke play", 1, 0, 0, 0, 13},
        {"match play", 2, 0, 0, 0, 14},
        {"skins", 3, 0, 0, 0, 15},
        {"fourball", 4, 0, 0, 0, 16},
        {"foursomes", 5, 0, 0, 0, 17},
    };
    // Practice and stroke play, with 12 and 13 letters, are narrower than the course name, so
    // there the name sets the panel's width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameType = c.type;
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        CompetitionState.PlayoffHoles = c.playoff;
        EventLoadingPanel panel;
        Draw(panel);
        const std::vector<GlyphRun> runs = GlyphRuns();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs[0].font, 0);
        EXPECT_EQ(runs[0].n, c.length);
        // The widest text: the caption, or the course name's 14 characters.
        EXPECT_EQ(panel.w, (std::max(c.length, 14) * GLYPH_STEP) + (2 * UiLayout[TextMarginX]));
    }
}

TEST_F(LoadingPanelTest, AnOrdinaryHoleShowsItsNumberParAndLength)
{
    HoleNumber = 4;  // the fifth hole: par 5, 104 yards
    // The labels get 2, 4 and 6 letters, so that each row is known by its length.
    Text(14, 8, "HH");
    Text(14, 7, "PPPP");
    Text(20, 20, "YYYYYY");
    EventLoadingPanel panel;
    Draw(panel);
    const int l2 = UiLayout[LineTwoOffset], my = UiLayout[TextMarginY], mx = UiLayout[TextMarginX];
    EXPECT_EQ(panel.h, l2 + (6 * my));
    const int cx = panel.x + (panel.w / 2);
    // caption, course name, loading text, the three labels, the three values.
    const std::vector<GlyphRun> runs = GlyphRuns();
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_EQ(runs[1].font, 5);
    EXPECT_EQ(runs[1].n, 14);
    EXPECT_EQ(runs[2].n, 11);
    const int labels[3] = {2, 4, 6}, values[3] = {1, 1, 3};  // "5", "5", "104"
    for (int row = 0; row < 3; ++row) {
        // The three labels are drawn first and the values after them, so row r has its label at
        // run 3 + r and its value at 6 + r.
        const GlyphRun& label = runs[3 + row];
        const GlyphRun& value = runs[6 + row];
        EXPECT_EQ(label.n, labels[row]);
        EXPECT_EQ(label.x + (label.n * GLYPH_STEP), cx - (mx / 2)) << "labels end left of the centre";
        EXPECT_EQ(value.x, cx + (mx / 2));
        EXPECT_EQ(value.n, values[row]);
        EXPECT_EQ(value.y, label.y);
        EXPECT_EQ(value.y - runs[3].y, row * my);
    }

    // A hole the course has no record for shows only its number.
    HoleNumber = 30;
    Draw(panel);
    const std::vector<GlyphRun> shortRuns = GlyphRuns();
    // The labels stay and two values drop out: three heading runs, three labels and the hole
    // number make 7.
    ASSERT_EQ(shortRuns.size(), 7u);
    EXPECT_EQ(shortRuns[5].n, 6);
    EXPECT_EQ(shortRuns[6].n, 2) << "31";
}

TEST_F(LoadingPanelTest, ATargetOrPracticeCourseHasTheShortNotice)
{
    const int l3 = UiLayout[LineThreeOffset], my = UiLayout[TextMarginY];
    for (int target = 0; target <= 1; ++target) {
        SCOPED_TRACE(target);
        if (target) {
            // The second pass keeps the course normal, so the target statistics alone must bring
            // the short notice. ResetTargetStats at the end of the pass takes them away again.
            TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 1);
        } else {
            course.kind = COURSE_KIND_PRACTICE;
        }
        EventLoadingPanel panel;
        Draw(panel);
        EXPECT_EQ(panel.h, l3 + my);
        EXPECT_EQ(GlyphRuns().size(), 3u) << "caption, course, loading text";
        course.kind = COURSE_KIND_NORMAL;
        ResetTargetStats();
    }
    // Without a course record there is no name and no par or length.
    Text(14, 8, "HH");
    Text(14, 7, "PPPP");
    Text(20, 20, "YYYYYY");
    // The list holds only course 1, so number 9 finds no record. What remains is the caption and
    // loading text, three labels and the hole's number.
    CourseNumber = 9;
    EventLoadingPanel panel;
    Draw(panel);
    EXPECT_EQ(GlyphRuns().size(), 2u + 3u + 1u);
}

TEST_F(LoadingPanelTest, TheWrapperDrawsBothBuffersWithTheCursorHidden)
{
    // The flag is cleared first; otherwise the last check on it could not tell a cursor shown
    // again from one that had been hidden all along.
    TheDisplay->flags &= ~static_cast<uint32_t>(CursorHidden);
    std::vector<bool> hiddenAtPresent;
    OnPresent = [&](int) { hiddenAtPresent.push_back((TheDisplay->flags & CursorHidden) != 0); };
    ShowLoadingPanel();
    EXPECT_EQ(Presents, 2);
    EXPECT_EQ(Clears, 2);
    EXPECT_EQ(g_fogOff, 1);
    EXPECT_EQ(hiddenAtPresent, (std::vector<bool>{true, true}));
    EXPECT_EQ(TheDisplay->flags & CursorHidden, 0u) << "shown again";
    // The records are not cleared between the two presents, so the 11 letters of the loading text
    // count once for each buffer.
    EXPECT_EQ(GlyphsOf(0), 2 * 11);
}

}  // namespace
