// The layout check of the front end: every screen with the shell's own controls drawn
// by the sample install's fonts and control sets at 640x480, in 16 and 8 bits, with the
// texts and boxes recorded as they are drawn. Every text lies inside its control and the
// screen and crosses no other box. The pictures are kept under BIRDWOOD_TEST_FRAMES.
#include "frontend/controls/list_box.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/screens/network_screen.h"
#include "frontend/screens/save_load_screen.h"
#include "frontend/shell/backdrop.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/surface.h"
#include "platform/display/display.h"
#include "session/golfer_roster.h"
#include "platform/core/memory.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tools/sampledata/course_pictures.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/save_files.h"
#include "tests/fixtures/test_frames.h"
#include "tests/fixtures/text_layout.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Draws each front-end screen at one colour depth and fails when a recorded text or box breaks the
// layout rules. SetUp builds the shell for two human golfers, and every test then follows the same
// path: enter a screen through the fixture, run a frame, and draw it again under a recording.
// Faults does that second drawing and ExpectInside turns its result into one test failure. The
// tests share the fixture's current screen, so each loop leaves it and clears the pointer before
// entering the next.
class ScreenLayoutCheck : public SetupScreensTest, public ::testing::WithParamInterface<int> {
protected:
    int ScreenDepth() const override { return GetParam(); }
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        HumanPlayerCount = 2;
        SlotGolfers[0] = 84;
        SlotGolfers[1] = 85;
        Build(false);
    }

    // The screen as the loop draws it, over its backdrop with the shell's controls.
    std::vector<std::string> Faults(const std::string& name)
    {
        // The recording has to exist before the first draw call, since the texts it holds are the
        // ones drawn during its life. Backdrop, screen and shell follow in that order because
        // later drawing covers earlier drawing.
        TextLayoutRecording recording;
        DrawBackdrop();
        current->Draw();
        DrawFrontEndShell(&shell);
        std::vector<uint32_t> pixels(640 * 480);
        // These checks are EXPECT and not ASSERT because the method returns a value, and a fatal
        // assertion may only stand in a function returning void.
        EXPECT_EQ(HostSurfaceToRgb(TheDisplay->backBuffer, pixels.data(), static_cast<int>(pixels.size())), DD_OK);
        EXPECT_TRUE(SaveTestFrame("layout-fe-" + std::to_string(GetParam()) + "-" + name, pixels, 640, 480));
        // A screen that draws no text would have no text faults to report, so an empty recording
        // counts as a failure of its own.
        EXPECT_FALSE(recording.texts.empty()) << name;
        return LayoutFaults(recording, 640, 480);
    }

public:
    // These four forwarders are public because the state table's actions are free functions and
    // lambdas outside the class, which cannot reach the fixture's protected members.
    void MoveToForTest(int x, int y) { MoveTo(x, y); }
    void ClickAtForTest(int x, int y) { ClickAt(x, y); }
    FrontEndScreen* CurrentForTest() { return current; }
    FrontEndShell* ShellForTest() { return &shell; }

protected:
    void ExpectInside(const std::string& name)
    {
        const std::vector<std::string> faults = Faults(name);
        // All faults are joined into one message, each on its own line, so a single failure lists
        // everything wrong with the screen.
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << name << " in " << GetParam() << " bits:" << all;
    }
};

struct ScreenRow {
    const char* name;
    // A pointer to member rather than a screen pointer: the table is filled once, while the
    // screens belong to the shell that each test builds.
    FrontEndScreen* FrontEndShell::*screen;
};

const ScreenRow SCREENS[] = {
    {"game-type", &FrontEndShell::gameTypeScreen},
    {"course-select", &FrontEndShell::courseSelectScreen},
    {"practice-course", &FrontEndShell::practiceCourseScreen},
    {"round-course", &FrontEndShell::roundCourseScreen},
    {"skins-stake", &FrontEndShell::skinsStakeScreen},
    {"mixed-course", &FrontEndShell::mixedCourseScreen},
    {"weather", &FrontEndShell::weatherScreen},
    {"club-select", &FrontEndShell::clubSelectScreen},
    {"game-options", &FrontEndShell::gameOptionsScreen},
    {"golfer-setup", &FrontEndShell::golferSetupScreen},
    {"network", &FrontEndShell::networkScreen},
    {"records", &FrontEndShell::recordsScreen},
    {"save-load", &FrontEndShell::saveLoadScreen},
    {"display", &FrontEndShell::displayScreen},
    {"audio", &FrontEndShell::audioScreen},
    {"swing", &FrontEndShell::swingScreen},
    {"network-guest", &FrontEndShell::networkGuestScreen},
    {"chat", &FrontEndShell::chatScreen},
};

TEST_P(ScreenLayoutCheck, EveryScreensTextsLieInsideTheirControls)
{
    for (const ScreenRow& row : SCREENS) {
        SCOPED_TRACE(row.name);
        EnterScreen(shell.*row.screen);
        Frame();
        ExpectInside(row.name);
        current->Leave();
        current = nullptr;
    }
    // The player select screens sit in an array, and a pointer to member cannot name an array
    // element, so they get a loop of their own instead of rows in the table.
    for (int type = 0; type < PLAYER_SELECT_SCREEN_COUNT; type++) {
        const std::string name = "player-select-" + std::to_string(type);
        SCOPED_TRACE(name);
        EnterScreen(shell.playerSelectScreens[type]);
        Frame();
        ExpectInside(name);
        current->Leave();
        current = nullptr;
    }
}

// The states in which screens show more than on entry: a file's details and the prompt
// of the save screen, the session list with no session, the course screen with its
// courses and the hole map, the shell's quit question.
struct StateRow {
    const char* name;
    FrontEndScreen* FrontEndShell::*screen;
    // Runs after the first frame on the screen. It may be empty, as for the course map, when
    // entering the screen already shows the state.
    std::function<void(ScreenLayoutCheck&)> show;
};

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void HoverFirstSave(ScreenLayoutCheck& t)
{
    // The sums give the point (129, 168); the stroke play row of the table points 16 pixels lower,
    // at (129, 184).
    t.MoveToForTest(81 + 45 + 3, 132 + 30 + 6);
}

const StateRow STATES[] = {
    {"save-load-details", &FrontEndShell::saveLoadScreen, HoverFirstSave},
    {"save-load-details-stroke-play", &FrontEndShell::saveLoadScreen,
     [](ScreenLayoutCheck& t) { t.MoveToForTest(81 + 45 + 3, 132 + 30 + 16 + 6); }},
    {"save-load-question", &FrontEndShell::saveLoadScreen,
     [](ScreenLayoutCheck& t) { t.ClickAtForTest(81 + 45 + 3, 132 + 30 + 6); }},
    {"network-no-sessions", &FrontEndShell::networkScreen,
     [](ScreenLayoutCheck& t) {
         // The cast is unchecked and holds because this row enters networkScreen just before the
         // action runs.
         auto* s = static_cast<NetworkScreen*>(t.CurrentForTest());
         const char* none[1] = {"NO SESSIONS AVAILABLE"};
         // A failed assertion here only returns from the lambda; the test's loop still goes on to
         // draw and check the screen.
         ASSERT_NE(ListBoxRebuild(s->sessionList, none, 1), 0);
         ControlSetFocused(s->sessionList);
     }},
    {"course-select-map", &FrontEndShell::courseSelectScreen, nullptr},
    {"quit-question", &FrontEndShell::gameTypeScreen, [](ScreenLayoutCheck& t) { AskQuitQuestion(t.ShellForTest()); }},
};

TEST_P(ScreenLayoutCheck, TheStatesThatShowMoreKeepTheirTextsInside)
{
    // Saved games in a DATA folder of the test's own, and the sample courses with maps.
    const std::filesystem::path previous = std::filesystem::current_path();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // the path may be taken from it only afterwards.
    char name[] = "/tmp/birdwood-layout-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::filesystem::path folder = name;
    std::filesystem::create_directory(folder / "DATA");
    std::filesystem::current_path(folder);
    WriteFile(folder / "DATA" / "GMDATA.0", SampleGameSaveBytes());
    WriteFile(folder / "DATA" / "GMDATA.1", SampleTourSaveBytes());
    // MemNew gives plain memory for the list, so CourseListInit has to run before the first course
    // is added.
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
    ASSERT_NE(Courses, nullptr);
    CourseListInit(Courses);
    for (const SampleCourse& sample : SampleCourses()) {
        Course* course = CreateCourse("FOLDER", sample.entry.name.c_str(), "", sample.entry.kind,
                                      sample.entry.number, static_cast<uint32_t>(sample.entry.slots.size()));
        for (size_t h = 0; h < sample.entry.slots.size(); h++)
            course->holes[h] = HoleSlot{sample.entry.slots[h].first, sample.entry.slots[h].second};
        CourseListAdd(Courses, course);
    }
    std::string error;
    ASSERT_TRUE(WriteCourseLogos(files->install.hdRoot, &error)) << error;
    ASSERT_TRUE(WriteHoleMap(files->install.hdRoot, "map\\mp0101", SampleCourses()[0].holes[0].design, 1, &error))
        << error;
    CourseNumber = 1;
    HoleNumber = 0;

    for (const StateRow& row : STATES) {
        SCOPED_TRACE(row.name);
        // The shell is built again for each row, after the saves, courses and pictures are in
        // place, so that an open question or a changed list does not carry over into the next row.
        Build(false);
        EnterScreen(shell.*row.screen);
        Frame();
        if (row.show)
            row.show(*this);
        // The second frame lets the screen take in the pointer move, click or question before its
        // texts are recorded.
        Frame();
        ExpectInside(row.name);
        if (current) {
            current->Leave();
            current = nullptr;
        }
    }
    // The working folder is switched back first, so the process does not stand in a folder that is
    // being deleted.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

// The shell's quit question answered by a click at the middle of each word as it is
// drawn does what the word's key does.
TEST_P(ScreenLayoutCheck, TheQuitQuestionTakesAClickOnEachDrawnAnswerAsItsKey)
{
    // Finds where a word really appears by drawing the shell alone under a recording and taking
    // the middle of the first text equal to the label. A text from x 300 to 341 gives 320. The
    // pair (-1, -1) means no such text, which the caller asserts against before clicking.
    auto drawnCentre = [&](const std::string& label) {
        TextLayoutRecording recording;
        DrawFrontEndShell(&shell);
        for (const LayoutText& t : recording.texts)
            if (t.text == label)
                return std::pair<int, int>{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
        return std::pair<int, int>{-1, -1};
    };
    EnterScreen(shell.gameTypeScreen);
    Frame();
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicks" : "keys");
        for (const auto& [label, key, quits] : {std::tuple{std::string(FrontEndText(12, 26)), int{'N'}, false},
                                                std::tuple{std::string(FrontEndText(12, 25)), int{'Y'}, true}}) {
            // Cleared for every answer, so that a request left by an earlier yes cannot make this
            // one look right.
            shell.quitRequested = 0;
            AskQuitQuestion(&shell);
            Frame();
            ASSERT_TRUE(PromptShown(&shell));
            const auto at = drawnCentre(label);
            ASSERT_GE(at.first, 0) << label << " is not drawn";
            if (byClick)
                ClickAt(at.first, at.second);
            else
                Type(key);
            EXPECT_FALSE(PromptShown(&shell)) << label;
            EXPECT_EQ(shell.quitRequested, quits ? 1u : 0u) << label;
        }
    }
}

// The suffix turns the depths into the readable test names B16 and B8.
INSTANTIATE_TEST_SUITE_P(Depths, ScreenLayoutCheck, ::testing::Values(16, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "B" + std::to_string(info.param); });

}  // namespace
