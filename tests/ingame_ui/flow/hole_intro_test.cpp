// The hole introduction: its items by course, when the round's opening speech is
// queued, the weather report and its flag, the wait for Continue whoever plays (and the
// runner's seam), and the camera after a walk about or a fly-by.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/hole_intro.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/core/game_clock.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/weather.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace flow_test;
using namespace ingame_test;

// Compared with FrameAt to pick out, among all quads of a frame, the piece whose position and size
// give away the report box.
constexpr int CENTRE_PIECE = 64;

class HoleIntroTest : public FlowTest {
protected:
    // The base fixture is set up first, so the ball position written here is the one the screen
    // starts with. The camera test expects 3000 and 4000 back as target and in its log entry.
    void SetUp() override
    {
        FlowTest::SetUp();
        TheBallPosition = {3000, 0, 4000};
    }

    void TearDown() override
    {
        // CurrentCourse may point at this object's own member, which dies with the test, so it
        // must not be left behind. A pointer to some other course is kept.
        if (CurrentCourse == &course_)
            CurrentCourse = nullptr;
        FlowTest::TearDown();
    }

    // Runs the screen; the function gets each frame's number from 1 and may push input.
    static void Run(std::function<void(int frame)> f)
    {
        // Presents runs on from one Run to the next within a test, so the count at the start is
        // taken off: with 40 presents behind it, present 41 becomes frame 1. The hook holds copies
        // of f and base because it stays installed after Run returns.
        const int base = Presents;
        OnPresent = [f, base](int present) { f(present - base); };
        // Returns only when the screen ends, so the function passed in has to bring input that
        // ends it, unless the automatic Continue is set.
        HoleIntroScreen();
    }

    // Continue with Return on the first frame of the menu.
    static void RunAndContinue()
    {
        Run([](int frame) {
            if (frame == 2)
                Tap(HOST_KEY_RETURN);
        });
    }

    // Starts from a blank Course each time, so nothing but the kind differs between cases.
    void UseCourseKind(int8_t kind)
    {
        course_ = Course{};
        course_.kind = kind;
        CurrentCourse = &course_;
    }

    Course course_{};
};

TEST_F(HoleIntroTest, TheItemsByCourseKind)
{
    // The expected text is the observer's record: screen name, player, then item ids. "holeintro 0
    // 0,7,8" is player 0 with items 0, 7 and 8; the other two kinds keep item 0 alone.
    struct Case {
        int8_t kind;
        const char* screen;
    } cases[] = {
        {COURSE_KIND_NORMAL, "holeintro 0 0,7,8"},
        {COURSE_KIND_PRACTICE, "holeintro 0 0"},
        {COURSE_KIND_TARGET, "holeintro 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UseCourseKind(c.kind);
        Fakes.screens.clear();
        RunAndContinue();
        ASSERT_EQ(Fakes.screens.size(), 1u);
        EXPECT_EQ(Fakes.screens[0], c.screen);
    }
}

TEST_F(HoleIntroTest, TheRoundsOpeningSpeech)
{
    // Holes count from 0, so hole 9 is the tenth. With nine 2 that is where the round begins and
    // the speech is due; with nine 0 the round began at hole 0 and it is not. Practice speaks on
    // any hole, while tour and championship silence it even where it would be due.
    struct Case {
        const char* name;
        uint8_t type, hole, nine, tour, championship;
        bool speech;
    } cases[] = {
        {"practice, any hole", GameTypePractice, 6, 0, 0, 0, true},
        {"stroke play, first hole", GameTypeStrokePlay, 0, 0, 0, 0, true},
        {"stroke play, second hole", GameTypeStrokePlay, 1, 0, 0, 0, false},
        {"back nine, hole 10", GameTypeMatchPlay, 9, 2, 0, 0, true},
        {"eighteen, hole 10", GameTypeMatchPlay, 9, 0, 0, 0, false},
        {"back nine, hole 11", GameTypeMatchPlay, 10, 2, 0, 0, false},
        {"tour, first hole", GameTypeStrokePlay, 0, 0, 1, 0, false},
        {"championship practice", GameTypePractice, 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameType = c.type;
        HoleNumber = c.hole;
        NineSelection = c.nine;
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        // Without this, a speech logged by an earlier case would still be found in a later one
        // that expects silence.
        Fakes.log.clear();
        RunAndContinue();
        EXPECT_EQ(Logged("playRoundIntroCommentary"), c.speech);
        // These two calls are expected whether or not the speech is queued.
        EXPECT_TRUE(Logged("setCommentator -1"));
        EXPECT_TRUE(Logged("chooseHoleIntroCommentary 1"));
    }
}

TEST_F(HoleIntroTest, TheWeatherText)
{
    // Three periods per pattern, counted from 1: pattern 2, period 3 gives 2 * 3 + 2 = entry 8,
    // and the last pattern, 11, ends at 11 * 3 + 2 = 35. Pattern 12 would run past that, and
    // period 0 would slip into the pattern before.
    struct Case {
        int pattern, period, entry;
    } cases[] = {
        {0, 1, 0}, {2, 3, 8}, {11, 3, 35}, {5, 2, 16},
        // Values a saved game or a peer may bring read as the first forecast.
        {12, 1, 0}, {-1, 2, 0}, {3, 0, 0}, {3, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherTextEntry(c.pattern, c.period), c.entry) << c.pattern << " " << c.period;
}

TEST_F(HoleIntroTest, TheWeatherReportShowsInACompetitionAndItsFlagClearsAtEveryEnd)
{
    // Pattern 2 and period 3 select entry 8, the text filled in here. It is wider than the title,
    // so it sets the box width: 133 + 30 = 163 pixels, starting at x = 320 - 81 = 239.
    InGameTexts[22][8] = "Cloudy this evening";  // 19 characters, 133 pixels
    InGameTexts[24][0] = "Weather Report";
    WeatherPattern = 2;
    DayPeriod = 3;
    struct Case {
        const char* name;
        uint8_t tour, championship, flag;
        bool box;
    } cases[] = {
        {"tour", 1, 0, 1, true},
        {"championship", 0, 1, 1, true},
        {"stroke play", 0, 0, 1, false},
        {"tour, flag clear", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        WeatherChanged = c.flag;
        bool seen = false;
        Run([&](int frame) {
            for (const Quad& q : Quads)
                // Two lines of font 0, the wider text plus both margins, at 3/4 height.
                if (q.texture == 0 && FrameAt(q) == CENTRE_PIECE && q.x0 == 320 - ((133 + 30) / 2) &&
                    q.y0 == 360 - 12 && q.x1 - q.x0 == 133 + 30 && q.y1 - q.y0 == 24)
                    seen = true;
            // Dropped after each look, so the next frame is judged by its own quads.
            Quads.clear();
            if (frame == 3)
                Tap(HOST_KEY_RETURN);
        });
        EXPECT_EQ(seen, c.box);
        // Holds for stroke play too, where the flag was set but no box appeared: the flag does not
        // survive to the next hole.
        EXPECT_EQ(WeatherChanged, 0);
    }
}

TEST_F(HoleIntroTest, EveryoneWaitsForContinueUnlessTheSeamAnswers)
{
    // A computer player and no input: still up after 300 frames, gone after Return.
    int frames = 0;
    // The frame count is carried out by reference, to show afterwards that the screen did not end
    // before Return came.
    Run([&](int frame) {
        frames = frame;
        if (frame == 300)
            Tap(HOST_KEY_RETURN);
    });
    EXPECT_GE(frames, 300);
    ASSERT_EQ(Fakes.choices.size(), 1u);
    EXPECT_EQ(Fakes.choices[0], "holeintro 0");

    // The runner's seam: Continue after 1000 ms.
    SetHoleIntroAutoContinue(1000);
    Fakes.choices.clear();
    const uint32_t start = GetGameTime();
    // No input at all, so only the automatic answer can end this run.
    Run([](int) {});
    EXPECT_GE(GetGameTime() - start, 1000u);
    ASSERT_EQ(Fakes.choices.size(), 1u);
    EXPECT_EQ(Fakes.choices[0], "holeintro 0");

    // Escape and a click outside the menu continue too.
    SetHoleIntroAutoContinue(0);
    Fakes.choices.clear();
    // With the automatic answer back at 0, each of these runs must end through its own input. The
    // choices are cleared once for both, hence two entries at the end.
    Run([](int frame) {
        if (frame == 2)
            Tap(HOST_KEY_ESCAPE);
    });
    Run([](int frame) {
        if (frame == 2)
            Click(100, 300);
    });
    const std::vector<std::string> both = {"holeintro 0", "holeintro 0"};
    EXPECT_EQ(Fakes.choices, both);
}

TEST_F(HoleIntroTest, WalkAboutAndFlyByEndBehindTheBall)
{
    // The number of Down presses picks the item: one press reaches the second, two the third.
    // Return follows in frame 3 or 4, and Escape in frame 6 comes after it in both cases.
    for (int down : {1, 2}) {
        SCOPED_TRACE(down == 1 ? "walk about" : "fly-by");
        Fakes.log.clear();
        Run([down](int frame) {
            if (frame >= 2 && frame < 2 + down)
                Tap(HOST_KEY_DOWN);
            if (frame == 2 + down)
                Tap(HOST_KEY_RETURN);
            if (frame == 6)
                Tap(HOST_KEY_ESCAPE);
        });
        EXPECT_TRUE(Logged(down == 1 ? "freeLookCamera" : "holeFlyBy"));
        EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER);
        EXPECT_EQ(CameraTarget.x, 3000);
        EXPECT_EQ(CameraTarget.z, 4000);
        EXPECT_EQ(HoldShotHeading, 0);
        int setups = 0;
        // Counts exact entries, so a setup at any position other than the ball's does not add to
        // the two expected.
        for (const std::string& e : Fakes.log)
            setups += e == "setupShotCamera 3000 4000 -2 0" ? 1 : 0;
        EXPECT_EQ(setups, 2) << "at the opening and after the camera came back";
    }
}

TEST_F(HoleIntroTest, TheOpeningPutsTheHoleInOrder)
{
    // Each of these is given the opposite of what the opening should leave, so a value that is
    // merely untouched fails the checks.
    ShotHoled = 1;
    TheShotSettings.putting = 1;
    TheTrajectory.count = 40;
    AimAtPinRequest = 1;
    // The show-shot bit starts clear and must end clear, even if the screen sets it on the way.
    Players[0].flags = 0;
    RunAndContinue();
    EXPECT_EQ(ShotHoled, 0);
    EXPECT_EQ(TheShotSettings.putting, 0);
    EXPECT_EQ(TheTrajectory.count, 0);
    EXPECT_EQ(AimAtPinRequest, 0);
    EXPECT_EQ(GroundClearanceEachFrame, 1);
    EXPECT_EQ(Players[0].flags & PLAYER_SHOW_SHOT, 0) << "the shot-shown bit is put back";
    EXPECT_TRUE(Logged("startGolferAction 1"));
    EXPECT_TRUE(Logged("restartAmbientTimers"));
}

}  // namespace
