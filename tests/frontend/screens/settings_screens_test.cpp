// The settings screens inside the shell: the weather words, the game options' locks and
// couplings, the swing methods and the skins stake's timed steps.
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/audio_screen.h"
#include "frontend/screens/game_options_screen.h"
#include "frontend/screens/skins_stake_screen.h"
#include "frontend/screens/swing_screen.h"
#include "frontend/screens/weather_screen.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/virtual_keys.h"
#include "media/movies/movie_player.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/course_writer.h"

#include "platform/core/game_clock.h"
#include "tests/fixtures/small_movies.h"
#include "tests/fixtures/test_frames.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives the settings screens with simulated clicks, held buttons and frames, and checks what they
// show against the global option words and the golfers' records. A test first sets the game type,
// player counts and options, then builds the shell and enters a screen, because the screens take
// their values and locks from those globals. Positions for clicks are read from the laid-out
// controls. Time advances with the frames, which the skins stake tests rely on. Before another
// screen is entered, the current one is left and its pointer cleared by the test itself.
class SettingsScreensTest : public SetupScreensTest {
protected:
    template <typename T>
    T* Enter(FrontEndScreen* FrontEndShell::*member)
    {
        // The shell is built before the member is read, since building is what fills in the screen
        // pointers. The cast at the end is unchecked, so T has to match the member that was
        // passed.
        Build(false);
        FrontEndScreen* screen = shell.*member;
        EnterScreen(screen);
        Frame();
        return static_cast<T*>(screen);
    }
    // One click on a selector's arrow, found where the selector laid it out.
    void ClickArrow(const OptionSelector* selector, bool right)
    {
        const HotSpot* arrow = right ? selector->arrows.right : selector->arrows.left;
        ClickAt(arrow->x + 4, arrow->y + 5);
    }
    // Locked means that the control's state lies outside the normal family, whichever of the other
    // states it is in.
    static bool Locked(const HotSpot* control) { return !InNormalFamily(control->state); }
    template <typename T>
    T* Screen() const
    {
        // Unchecked as well: the caller names the type of the screen it entered last.
        return static_cast<T*>(current);
    }
};

TEST_F(SettingsScreensTest, WeatherArrowsChangeTheirWordInTheSameFrame)
{
    auto* weather = Enter<WeatherScreen>(&FrontEndShell::weatherScreen);
    struct {
        OptionSelector* selector;
        int16_t* word;
        int16_t expected;
        const char* text;
    } cases[] = {
        {weather->windSelector, &GameOptions.windOption, 2, "WINDY"},
        {weather->weatherSelector, &GameOptions.weatherKind, 2, "RAIN"},
        {weather->windArcSelector, &GameOptions.ballTrailOn, 1, "ON"},
        {weather->windometerSelector, &GameOptions.windometerOption, 0, "OFF"},
    };
    for (auto& c : cases) {
        ASSERT_NE(c.selector, nullptr);
        // Starts one choice away so that a single right click must land on the expected value: 1
        // goes to 2 for the wind, and for the windometer, where 0 is expected, 1 goes round to 0.
        OptionSelectorSelectValue(c.selector, c.expected == 0 ? 1 : c.expected - 1);
        const HotSpot* arrow = c.selector->arrows.right;
        // The button goes down here and comes up only after a frame has run, so that frame sees
        // the arrow held.
        Click(arrow->x + 4, arrow->y + 5);
        Frame();
        Key(HOST_KEY_MOUSE_LEFT, false);
        Frame();
        EXPECT_EQ(*c.word, c.expected) << c.text << ": written in the frame of the step";
        EXPECT_STREQ(OptionSelectorCurrentText(c.selector), c.text);
        Advance(300);
        Frame();
    }
    // Left by the icon bar: the screen is left with no step of its own, as the loop
    // leaves it once the icon names the next screen.
    const ImageButton* icon = shell.iconButtons[ScreenTypeGameOptions];
    // The icon bar is indexed by screen type, and a type without an icon would give null.
    ASSERT_NE(icon, nullptr);
    ClickAt(icon->x + (icon->width / 2), icon->y + (icon->height / 2));
    ASSERT_EQ(current->next, shell.gameOptionsScreen) << "the icon names the next screen";
    // The icon only names the next screen in current->next; without the loop, the test has to
    // leave the old one itself.
    current->Leave();
    current = nullptr;
    EXPECT_EQ(GameOptions.windOption, 2);
    EXPECT_EQ(GameOptions.weatherKind, 2);
    // The shell is not rebuilt here, so the weather pointer from the start still refers to the
    // screen being entered.
    EnterScreen(shell.weatherScreen);
    Frame();
    EXPECT_STREQ(OptionSelectorCurrentText(weather->windSelector), "WINDY") << "shown again next time";
    EXPECT_TRUE(SaveTestFrame("fe-weather", screen->Colours(), 640, 480));
}

// Adds a course list to the settings fixture: course 1 is a normal course and course 7 a target
// course. The tests pick one through CourseNumber, and the target course is what turns contours
// off in the practice row.
class GameOptionsTest : public SettingsScreensTest {
protected:
    void SetUp() override
    {
        SettingsScreensTest::SetUp();
        Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        ASSERT_NE(Courses, nullptr);
        CourseListInit(Courses);
        CourseListAdd(Courses, CreateCourse("FOLDER", "Birdwood Links", "", COURSE_KIND_NORMAL, 1, 18));
        CourseListAdd(Courses, CreateCourse("FOLDER", "Target Challenge", "", COURSE_KIND_TARGET, 7, 18));
    }
    // Hides the base class's template and reads the shell's member instead of the current screen,
    // so it needs a built shell but not an entered screen.
    GameOptionsScreen* Screen() { return static_cast<GameOptionsScreen*>(shell.gameOptionsScreen); }
};

TEST_F(GameOptionsTest, LocksFollowTheGameThePlayersAndTheCourse)
{
    struct Row {
        const char* what;
        uint8_t type;
        int16_t humans, computers;
        uint8_t course;
        // Expected after a frame: -1 for "not checked".
        int proArcWord, gimmesShown, mulligansShown, gimmesWord, mulligansWord;
        // gimmesLocked is checked for the mulligans selector too, since the two lock together. The
        // locks follow the rows' games: a tour or championship locks both, while a single human
        // without company locks the pairing.
        bool gimmesLocked, proArcLocked, computerShotsLocked, pairingLocked, contoursLocked;
        int pairingWord, mulliganCount, contoursWord;
    } rows[] = {
        {"tour", GameTypeTour, 1, 0, 1, 2, 0, 0, 1, 3, true, true, false, true, false, 2, 6, -1},
        {"championship", GameTypeChampionship, 2, 0, 1, 1, 0, 0, 1, 3, true, false, false, false, false, 1, 6, -1},
        {"skins", GameTypeSkins, 2, 1, 1, 1, 1, 3, 1, 3, false, false, false, false, false, 1, 4, -1},
        {"stroke play alone", GameTypeStrokePlay, 1, 0, 1, 1, 1, 3, 1, 3, false, false, true, true, false, 2, 6, -1},
        {"target practice", GameTypePractice, 2, 1, 7, 1, 1, 3, 1, 3, false, false, false, false, true, 1, 6, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row starts from the same words because entering the screen may rewrite them. With
        // one human, for example, pairingMode goes in as 1 and comes out as 2, and that would
        // otherwise leak into the next row.
        ResetGameOptions();
        GameType = r.type;
        HumanPlayerCount = r.humans;
        GameOptions.ComputerPlayerCount = r.computers;
        CourseNumber = r.course;
        GameOptions.gimmeOption = 1;
        GameOptions.mulliganOption = 3;
        GameOptions.proArcOption = 1;
        GameOptions.pairingMode = 1;
        GameOptions.gridBits = 3;
        GameOptions.gridContours = 1;
        // Only the first row builds the shell. The later ones enter the same screen object again,
        // so the locks must be worked out on entry and not just when the screen is built.
        if (!shellBuilt)
            Build(false);
        EnterScreen(shell.gameOptionsScreen);
        Frame();
        GameOptionsScreen* s = Screen();
        EXPECT_EQ(GameOptions.proArcOption, r.proArcWord);
        // The shown value and the stored word are compared separately. In a tour the selectors
        // show 0 and 0 while the words stay 1 and 3, so a lock must not write what it displays.
        EXPECT_EQ(OptionSelectorGetValue(s->gimmesSelector), r.gimmesShown);
        EXPECT_EQ(OptionSelectorGetValue(s->mulligansSelector), r.mulligansShown);
        EXPECT_EQ(GameOptions.gimmeOption, r.gimmesWord) << "the competitions keep the stored rules";
        EXPECT_EQ(GameOptions.mulliganOption, r.mulligansWord);
        EXPECT_EQ(Locked(s->gimmesSelector), r.gimmesLocked);
        EXPECT_EQ(Locked(s->mulligansSelector), r.gimmesLocked);
        EXPECT_EQ(Locked(s->proArcSelector), r.proArcLocked);
        EXPECT_EQ(Locked(s->computerShotsSelector), r.computerShotsLocked);
        EXPECT_EQ(Locked(s->pairingSelector), r.pairingLocked);
        EXPECT_EQ(Locked(s->contoursSelector), r.contoursLocked);
        EXPECT_EQ(GameOptions.pairingMode, r.pairingWord);
        // Skins offers four mulligan choices and the other games six.
        EXPECT_EQ(s->mulligansSelector->count, r.mulliganCount);
        if (r.contoursWord >= 0) {
            EXPECT_EQ(GameOptions.gridContours, r.contoursWord);
        }
        current->Leave();
        current = nullptr;
    }
}

TEST_F(GameOptionsTest, SkinsShowsAStoredRuleItLacksAsTheFirstAndWritesItBack)
{
    GameType = GameTypeSkins;
    // Skins has four mulligan choices, so a stored 5 is not among them. The selector falls back to
    // its first text and the word becomes 0, unlike the 3 in the table test above, which fits and
    // is kept.
    GameOptions.mulliganOption = 5;
    Build(false);
    EnterScreen(shell.gameOptionsScreen);
    Frame();
    EXPECT_STREQ(OptionSelectorCurrentText(Screen()->mulligansSelector), "NONE");
    EXPECT_EQ(GameOptions.mulliganOption, 0);
}

TEST_F(GameOptionsTest, TheGridDecidesWhetherContoursMayBeChosen)
{
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 2;
    GameOptions.gridBits = 3;
    GameOptions.gridContours = 1;
    Build(false);
    EnterScreen(shell.gameOptionsScreen);
    Frame();
    GameOptionsScreen* s = Screen();
    EXPECT_FALSE(Locked(s->contoursSelector));
    EXPECT_EQ(GameOptions.gridContours, 1);
    // The texts in their order stand for 0, 2, 1, 3; grid 0 or 1 forces contours off.
    struct {
        const char* text;
        int grid;
        bool contoursLocked;
    } steps[] = {{"OFF", 0, true}, {"ON THE GREEN", 2, false}, {"OFF THE GREEN", 1, true}, {"EVERYWHERE", 3, false}};
    // Starting at the last choice makes the first right click wrap round to OFF, so the four steps
    // visit every choice once in display order.
    OptionSelectorSelectValue(s->gridSelector, 3);
    for (const auto& step : steps) {
        ClickArrow(s->gridSelector, true);
        EXPECT_STREQ(OptionSelectorCurrentText(s->gridSelector), step.text);
        EXPECT_EQ(GameOptions.gridBits, step.grid);
        EXPECT_EQ(Locked(s->contoursSelector), step.contoursLocked) << step.text;
        // The first step forces the word from 1 to 0. The later steps find it still 0 because each
        // unlocked round below switches contours on and then off again.
        EXPECT_EQ(GameOptions.gridContours, 0) << step.text << ": still off once unlocked";
        // Clicked whether locked or not: a locked selector must ignore the click and leave 0, an
        // unlocked one must step to 1.
        ClickArrow(s->contoursSelector, true);
        EXPECT_EQ(GameOptions.gridContours, step.contoursLocked ? 0 : 1) << step.text;
        if (!step.contoursLocked)
            ClickArrow(s->contoursSelector, true);
    }
    // Wraps from EVERYWHERE back to OFF, so the saved picture shows the locked contours.
    ClickArrow(s->gridSelector, true);
    EXPECT_TRUE(SaveTestFrame("fe-game-options", screen->Colours(), 640, 480));
}

class SwingTest : public SettingsScreensTest {
protected:
    SwingOptionsScreen* Screen() { return static_cast<SwingOptionsScreen*>(shell.swingScreen); }
    // The box is drawn in the screen's area only while it is shown: look at its tick.
    bool BoxDrawn()
    {
        // Compares a pixel inside the tick with one 38 pixels to the right and 33 above it. While
        // the box is hidden both points are expected to show the same ground, so a difference
        // means the box is drawn. A ground that differed between the two points would break this
        // check.
        const HotSpot* tick = Screen()->swingAnimationBox->tick;
        return Pixel(tick->x + 2, tick->y + 3) != Pixel(tick->x + 40, tick->y - 30);
    }
};

TEST_F(SwingTest, TheAnimationBoxWaitsForAMouseSwing)
{
    HumanPlayerCount = 2;
    // Neither golfer starts with a mouse swing, so the box has to be hidden on entry.
    GolferRoster[84].swingMethod = 1;
    GolferRoster[85].swingMethod = 0;
    GameOptions.swingAnimation = 1;
    Build(false);
    EnterScreen(shell.swingScreen);
    Frame();
    SwingOptionsScreen* s = Screen();
    EXPECT_STREQ(OptionSelectorCurrentText(s->swingSelector), "SWING METER (HOLD)") << "method 1 comes first";
    EXPECT_TRUE(Locked(s->swingAnimationBox));
    EXPECT_FALSE(BoxDrawn());
    // Clicks the place where the box would be. Being hidden and locked, it must not take the
    // click, so the word stays 1.
    ClickAt(s->swingAnimationBox->tick->x + 7, s->swingAnimationBox->tick->y + 8);
    EXPECT_EQ(GameOptions.swingAnimation, 1) << "hidden, it keeps its value";

    // The order of the methods: 1, 0, 2, 3.
    ClickArrow(s->swingSelector, true);
    EXPECT_EQ(GolferRoster[84].swingMethod, 0);
    ClickArrow(s->swingSelector, true);
    EXPECT_EQ(GolferRoster[84].swingMethod, 2);
    EXPECT_FALSE(Locked(s->swingAnimationBox)) << "shown the frame after a mouse swing is chosen";
    EXPECT_TRUE(BoxDrawn());
    // The same click as before, now on a visible box, turns the word from 1 to 0.
    ClickAt(s->swingAnimationBox->tick->x + 7, s->swingAnimationBox->tick->y + 8);
    EXPECT_EQ(GameOptions.swingAnimation, 0);

    // The spinner's player 2 edits golfer 85.
    ClickAt(s->playerSpinner->arrows.right->x + 13, s->playerSpinner->arrows.right->y + 10);
    ASSERT_EQ(SpinnerGetValue(s->playerSpinner), 2);
    EXPECT_STREQ(OptionSelectorCurrentText(s->swingSelector), "SWING METER (CLICK)");
    // One step to the left in the order 1, 0, 2, 3 takes golfer 85 from 0 to 1. Golfer 84 must
    // keep the 2 chosen earlier, which shows that the selector writes only to the player in the
    // spinner.
    ClickArrow(s->swingSelector, false);
    EXPECT_EQ(GolferRoster[85].swingMethod, 1);
    EXPECT_EQ(GolferRoster[84].swingMethod, 2);
    EXPECT_TRUE(SaveTestFrame("fe-swing", screen->Colours(), 640, 480));
}

// The up arrow reaches three pixels past the spinner's box: a click anywhere on it shows
// the next player's own method and leaves the first player's alone.
TEST_F(SwingTest, TheSpinnerShowsEachPlayersOwnMethodWhereverItsArrowIsClicked)
{
    HumanPlayerCount = 2;
    Build(false);
    const struct {
        int dx;
        bool outside;
        const char* where;
    } clicks[] = {{13, false, "inside the spinner"}, {24, true, "on the arrow past the spinner"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.where);
        // Both methods are set again for each click and the screen is entered anew, which puts the
        // spinner back on the first player. The values 1 and 3 differ, so showing or writing the
        // wrong golfer's method would be noticed.
        GolferRoster[84].swingMethod = 1;
        GolferRoster[85].swingMethod = 3;
        EnterScreen(shell.swingScreen);
        Frame();
        SwingOptionsScreen* s = Screen();
        const HotSpot* up = s->playerSpinner->arrows.right;
        const int x = up->x + c.dx;
        // Checks the test's own premise: the offset 13 must fall inside the spinner's box and 24
        // beyond its right edge, while the next assertion keeps both on the arrow. If the layout
        // changes, these fail before the click can mislead.
        ASSERT_EQ(x >= s->playerSpinner->x + s->playerSpinner->width, c.outside);
        ASSERT_LT(x, up->x + up->width);
        ClickAt(x, up->y + 10);
        ASSERT_EQ(SpinnerGetValue(s->playerSpinner), 2);
        EXPECT_EQ(OptionSelectorGetValue(s->swingSelector), 3);
        EXPECT_EQ(GolferRoster[85].swingMethod, 3);
        EXPECT_EQ(GolferRoster[84].swingMethod, 1);
        current->Leave();
        current = nullptr;
    }
}

class EightBitSettingsTest : public SettingsScreensTest {
protected:
    // Overrides the depth the fixture asks for, so the screens of these tests are drawn in 8 bits.
    int ScreenDepth() const override { return 8; }
    static bool Bluish(uint32_t rgb)
    {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        // Blue must exceed both red and green by more than 24. 0x101030 passes, as 48 is above 16
        // + 24, while the greyer 0x202030 fails, as 48 is below 32 + 24. This allows for palette
        // rounding without accepting the dark ground.
        return b > r + 24 && b > g + 24;
    }
};

// In 8-bit colours the panel colour of the filled check boxes and the sliders stays the
// dark blue it is at 16 bits, apart from the dark ground around it.
TEST_F(EightBitSettingsTest, BoxBandsAndSlidersKeepTheirPanelColour)
{
    HumanPlayerCount = 1;
    // Method 2 is a mouse swing, so the animation box is already shown when the screen opens.
    GolferRoster[84].swingMethod = 2;
    Build(false);
    EnterScreen(shell.swingScreen);
    Frame();
    const CheckBox* box = Screen<SwingOptionsScreen>()->swingAnimationBox;
    ASSERT_NE(box, nullptr);
    // One point near each end of the box, so a band that is filled only part of the way is
    // noticed.
    const struct {
        int x, y;
        const char* where;
    } band[] = {{box->x + 20, box->y + 18, "beside the tick"}, {box->x + box->width - 20, box->y + 19, "the band's end"}};
    for (const auto& b : band)
        EXPECT_TRUE(Bluish(Pixel(b.x, b.y))) << b.where << ": " << std::hex << Pixel(b.x, b.y);
    current->Leave();
    current = nullptr;

    EnterScreen(shell.audioScreen);
    Frame();
    const Slider* slider = Screen<AudioOptionsScreen>()->musicSlider;
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(Bluish(Pixel(slider->x + 5, slider->y + 30))) << std::hex << Pixel(slider->x + 5, slider->y + 30);
    // The second point lies in the slider's groove. It must differ from the panel, or a slider
    // painted over in one flat colour would pass the check above.
    EXPECT_NE(Pixel(slider->x + 5, slider->y + 30), Pixel(slider->x + 60, slider->y + 31)) << "the groove shows the ground";
}

class SkinsStakeTest : public SettingsScreensTest {
protected:
    SkinsStakeScreen* Screen() { return static_cast<SkinsStakeScreen*>(shell.skinsStakeScreen); }
    // The stake is stored before the screen is built and entered, so that the screen opens with
    // it.
    void Open(uint32_t base)
    {
        GameType = GameTypeSkins;
        GameOptions.SkinBase = base;
        Build(false);
        EnterScreen(shell.skinsStakeScreen);
        Frame();
    }
    // The arrow held down, frame after frame, for ms of game time.
    void Hold(bool right, uint32_t ms)
    {
        const HotSpot* arrow = right ? Screen()->stakeSelector->arrows.right : Screen()->stakeSelector->arrows.left;
        MoveTo(arrow->x + 4, arrow->y + 5);
        Key(HOST_KEY_MOUSE_LEFT, true);
        // A frame stands for 20 ms, so Hold(true, 40) runs two frames. The button is still down
        // afterwards, and Release has to follow.
        for (uint32_t t = 0; t < ms; t += 20)
            Frame();
    }
    void Release()
    {
        Key(HOST_KEY_MOUSE_LEFT, false);
        Frame();
    }
    // The small movie of 12 frames at 10 a second as the pile of coins.
    void WriteSkinsMovies()
    {
        std::string error;
        // Both file names are written under both roots, so a movie is found whichever root and
        // display depth the screen uses. The folder is appended straight to the root, which
        // therefore has to end in a separator.
        for (const std::string& root : {files->install.cdRoot, files->install.hdRoot}) {
            const std::string folder = root + "GFX2.8/AVI";
            std::filesystem::create_directories(folder);
            for (const char* name : {"/SKINS.AVI", "/SKINS8BT.AVI"})
                ASSERT_TRUE(WriteBytes(folder + name, SmallMovieBytes(AviVideoKind::RAW8, false), &error)) << error;
        }
    }
};

TEST_F(SkinsStakeTest, TheStakeStaysWithinItsBoundsWhateverTheStep)
{
    // Each row: the stake, the step in force (a step of 100 or 1000 only lasts while an
    // arrow keeps stepping), the arrow, and the stake after one press.
    struct {
        uint32_t base, step;
        bool right;
        uint32_t expected;
        const char* why;
    } cases[] = {
        {50, 50, false, 50, "a stake of 50 cannot be lowered"},
        {100, 100, false, 100, "not above the step"},
        {150, 100, false, 50, "lowered by the step"},
        {24950, 100, true, 24950, "refused, though a step of 50 would fit"},
        {24900, 100, true, 25000, "raised up to the top"},
        {24000, 1000, true, 25000, "the big step up to the top"},
    };
    // The screen is opened once and every row changes the stake under it, so the bounds have to be
    // checked against the current word and not against a value kept from entry.
    Open(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SkinsStakeScreen* s = Screen();
        GameOptions.SkinBase = c.base;
        // Lets time pass after the previous row's press before this row's step and times are put
        // in place.
        Advance(300);
        Frame();
        // The last step 200 ms ago: a new one is due and the step has not fallen back.
        s->step = c.step;
        // 200 ms lies between two limits: a step needs more than 180 ms since the last one, and
        // after more than 250 ms the step drops back to 50. The frame below adds 20 ms and still
        // stays under the second limit.
        s->lastStepTime = GetGameTime() - 200;
        // Keeps the deadline ahead, so the step under test does not grow during the press.
        s->stepDeadline = GetGameTime() + 2500;
        const HotSpot* arrow = c.right ? s->stakeSelector->arrows.right : s->stakeSelector->arrows.left;
        MoveTo(arrow->x + 4, arrow->y + 5);
        Key(HOST_KEY_MOUSE_LEFT, true);
        Frame();
        // A step is taken whole or not at all. 150 - 100 gives 50 and 24000 + 1000 gives 25000,
        // both allowed. 24950 + 100 would be 25050, so the stake stays where it is and is not cut
        // to 25000.
        EXPECT_EQ(GameOptions.SkinBase, c.expected);
        EXPECT_EQ(GameOptions.SkinValue, GameOptions.SkinBase);
        Key(HOST_KEY_MOUSE_LEFT, false);
        Frame();
        // Takes the pointer off the arrow before the next row.
        MoveTo(10, 10);
        Frame();
    }
}

TEST_F(SkinsStakeTest, StepsGrowWhileHeldAndFallBackAfterAPause)
{
    Open(1000);
    SkinsStakeScreen* s = Screen();
    const uint32_t firstDeadline = s->stepDeadline;
    // On entry the last step is dated at the deadline, which is still to come. The first step
    // therefore waits until more than 180 ms after that deadline, even with the arrow held from
    // the start.
    EXPECT_EQ(s->lastStepTime, firstDeadline);
    // Held from the entry: every change of the stake with its game time, and every
    // renewal of the deadline.
    struct Change {
        uint32_t at, delta;
    };
    std::vector<Change> changes;
    // Seeded with the first deadline so that back() is valid in the loop and only real renewals
    // are added.
    std::vector<uint32_t> deadlines{firstDeadline};
    const HotSpot* right = s->stakeSelector->arrows.right;
    MoveTo(right->x + 4, right->y + 5);
    Key(HOST_KEY_MOUSE_LEFT, true);
    uint32_t base = GameOptions.SkinBase;
    // 250 frames of 20 ms make 5 seconds: long enough to pass the first deadline and the one 2.5
    // seconds later, which gives the three deadlines asserted below.
    for (int frame = 0; frame < 250; frame++) {
        Frame();
        if (GameOptions.SkinBase != base) {
            changes.push_back({GetGameTime(), GameOptions.SkinBase - base});
            base = GameOptions.SkinBase;
            EXPECT_EQ(s->skinsMovie->direction, 1) << "the movie runs forward while the stake rises";
        }
        if (s->stepDeadline != deadlines.back())
            deadlines.push_back(s->stepDeadline);
    }
    ASSERT_GE(changes.size(), 10u);
    ASSERT_GE(deadlines.size(), 3u);
    EXPECT_GT(changes.front().at, firstDeadline + 180) << "nothing moves before the first second";
    // Frames are 20 ms apart and the gap must exceed 180 ms, so steps come about every 200 ms.
    for (size_t i = 1; i < changes.size(); i++)
        EXPECT_GT(changes[i].at - changes[i - 1].at, 180u) << "at most one step per 180 ms";
    // The new deadline counts from the frame that notices the old one has passed, so the distance
    // is 2500 ms plus a little lateness, which is allowed up to 60 ms.
    for (size_t i = 1; i < deadlines.size(); i++) {
        EXPECT_GE(deadlines[i] - deadlines[i - 1], 2500u) << "renewed 2.5 s after it passes";
        EXPECT_LT(deadlines[i] - deadlines[i - 1], 2560u);
    }
    // Steps taken up to the second deadline are 100 and those after it 1000. At this pace the
    // stake stays well below 25000 during the loop, so no step is refused and each difference is a
    // full step.
    for (const Change& c : changes)
        EXPECT_EQ(c.delta, c.at > deadlines[1] ? 1000u : 100u) << c.at;
    Key(HOST_KEY_MOUSE_LEFT, false);
    Frame();
    MoveTo(10, 10);
    Frame();
    base = GameOptions.SkinBase;

    // A pause of more than 250 ms: the step is 50 again.
    for (int frame = 0; frame < 14; frame++)
        Frame();
    // The 14 frames alone make 280 ms without a step, just past the limit of 250.
    EXPECT_EQ(s->step, 50u);
    // Moves the deadline away again, so the single press below uses the step of 50 and does not
    // raise it first.
    s->stepDeadline = GetGameTime() + 2500;
    const HotSpot* left = s->stakeSelector->arrows.left;
    MoveTo(left->x + 4, left->y + 5);
    Key(HOST_KEY_MOUSE_LEFT, true);
    Frame();
    Key(HOST_KEY_MOUSE_LEFT, false);
    Frame();
    EXPECT_EQ(GameOptions.SkinBase, base - 50);
    EXPECT_EQ(s->skinsMovie->direction, -1) << "and backward while it falls";
    EXPECT_EQ(GameOptions.SkinValue, GameOptions.SkinBase);
    EXPECT_TRUE(SaveTestFrame("fe-skins-stake", screen->Colours(), 640, 480));
}

// The pile of coins plays towards the full or the empty pile and stops there: it never
// starts over from the other end.
TEST_F(SkinsStakeTest, TheMovieStopsAtEitherEnd)
{
    // The movies must be on disk before Open, since the screen loads its movie while it is being
    // built or entered.
    WriteSkinsMovies();
    Open(1000);
    SkinsStakeScreen* s = Screen();
    ASSERT_TRUE(IsMovieReady(s->skinsMovie));
    // Frames count from 0, so the full pile is frameCount - 1. The cast makes it signed like
    // currentFrame and the differences taken from it.
    const int32_t last = static_cast<int32_t>(s->skinsMovie->frameCount) - 1;
    struct Way {
        bool right;
        int32_t end;
        const char* what;
    } ways[] = {{true, last, "the full pile"}, {false, 0, "the empty pile"}};
    for (const Way& w : ways) {
        // Two frames of holding are enough for one step, which sets the movie going in that
        // direction; it then has to run on to the end with the button up. The second way starts
        // from the full pile and so crosses the whole movie.
        Hold(w.right, 40);
        Release();
        MoveTo(10, 10);
        // 150 frames are 3 seconds, while the 12 pictures at 10 a second need only 1.2. The
        // surplus time is what would show a movie starting over.
        for (int frame = 0; frame < 150; frame++)
            Frame();
        EXPECT_EQ(s->skinsMovie->currentFrame, w.end) << w.what;
        EXPECT_EQ(s->skinsMovie->direction, 0) << "paused at " << w.what;
    }
}

// Standing still at the full pile for seconds, the first lowering plays back frame by
// frame: the movie's clock does not count the pause.
TEST_F(SkinsStakeTest, AfterAPauseThePileGoesOnFromItsFrame)
{
    WriteSkinsMovies();
    Open(1000);
    SkinsStakeScreen* s = Screen();
    ASSERT_TRUE(IsMovieReady(s->skinsMovie));
    const int32_t last = static_cast<int32_t>(s->skinsMovie->frameCount) - 1;
    Hold(true, 40);
    Release();
    MoveTo(10, 10);
    for (int frame = 0; frame < 150; frame++)
        Frame();
    ASSERT_EQ(s->skinsMovie->currentFrame, last);
    // The 150 frames above outlast the movie, so it has already stood paused for more than a
    // second when the lowering begins.
    ASSERT_EQ(s->skinsMovie->direction, 0);

    const HotSpot* left = s->stakeSelector->arrows.left;
    MoveTo(left->x + 4, left->y + 5);
    Key(HOST_KEY_MOUSE_LEFT, true);
    int32_t shown = s->skinsMovie->currentFrame;
    for (int frame = 0; frame < 30; frame++) {
        // The button is let go after two frames, so the stake takes a short press and the movie
        // plays back on its own from there.
        if (frame == 2) {
            Key(HOST_KEY_MOUSE_LEFT, false);
            MoveTo(10, 10);
        }
        Frame();
        const int32_t now = s->skinsMovie->currentFrame;
        // If the paused time were counted, the first frame would skip many pictures at once.
        // Comparing each frame with the one before catches such a jump, which the end position
        // alone would not.
        EXPECT_LE(shown - now, 1) << "frame " << frame << ": one picture at a time";
        EXPECT_LE(now, shown) << "frame " << frame << ": only backward";
        shown = now;
    }
    // 30 frames are 0.6 seconds, or about six pictures at 10 a second. From picture 11 that ends
    // near 5, well between the two limits checked here.
    EXPECT_LT(shown, last - 2) << "it did play back";
    EXPECT_GT(shown, 0) << "not at the empty pile after 0.6 s";
}

TEST(SkinsMovie, TheDisplayDepthChoosesTheMovie)
{
    struct {
        int bits;
        const char* expected;
    } cases[] = {{8, "R\\GFX2.8\\AVI\\SKINS8BT.AVI"}, {16, "R\\GFX2.8\\AVI\\SKINS.AVI"}};
    for (const auto& c : cases) {
        char name[64];
        // The root is passed with its trailing separator and the name is built straight behind it.
        // Only the depth of 8 among the two cases picks the 8BT movie.
        BuildSkinsMovieName(name, sizeof name, "R\\", c.bits);
        EXPECT_STREQ(name, c.expected);
    }
}

}  // namespace

namespace {

// The settings file lives in the working folder's DATA: the test's own install.
struct InFolder {
    // The old folder is stored in the initialiser list, before the body changes the working
    // folder.
    explicit InFolder(const std::string& folder) : old(std::filesystem::current_path())
    {
        std::filesystem::create_directories(folder + "/DATA");
        std::filesystem::current_path(folder);
    }
    // Restoring in the destructor also covers a test that returns early on a failed assertion. The
    // object needs a name in the test, as a temporary would switch back at once.
    ~InFolder() { std::filesystem::current_path(old); }
    std::filesystem::path old;
};

TEST_F(SettingsScreensTest, EveryWordSurvivesTheSettingsFileAndShowsAgain)
{
    const InFolder inInstall(files->install.hdRoot);
    Build(false);
    // This setup leaves the options free to keep their values: stroke play with two humans and a
    // computer player, and a grid of 2, which permits the contours stored as 1. A competition or a
    // target course would have its screen lock or rewrite some of them.
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 2;
    GameOptions.ComputerPlayerCount = 1;
    struct {
        int16_t GameOptionsRecord::*word;
        int16_t value;
    } words[] = {
        {&GameOptionsRecord::windOption, 2},         {&GameOptionsRecord::weatherKind, 1},
        {&GameOptionsRecord::ballTrailOn, 0},        {&GameOptionsRecord::windometerOption, 1},
        {&GameOptionsRecord::gimmeOption, 0},        {&GameOptionsRecord::mulliganOption, 4},
        {&GameOptionsRecord::proArcOption, 2},       {&GameOptionsRecord::mapOn, 0},
        {&GameOptionsRecord::computerShotsShown, 0}, {&GameOptionsRecord::gridBits, 2},
        {&GameOptionsRecord::gridContours, 1},       {&GameOptionsRecord::commentator, 3},
        {&GameOptionsRecord::soundSelectorA, 2},     {&GameOptionsRecord::soundSelectorB, 0},
        {&GameOptionsRecord::effectsVolume, 120},    {&GameOptionsRecord::speechVolume, 60},
        {&GameOptionsRecord::movieVolume, 1250},     {&GameOptionsRecord::swingAnimation, 0},
    };
    for (const auto& w : words)
        GameOptions.*w.word = w.value;
    // Set beside the table, so it takes part in the save but is not compared afterwards.
    GameOptions.crowdVolume = 120;
    GolferRoster[84].swingMethod = 3;
    SaveDefaultOptions(&shell);
    // The options are reset and the golfer's method is cleared between saving and loading, so the
    // values checked below have to come from the file and not from memory.
    ResetGameOptions();
    GolferRoster[84].swingMethod = 0;
    SetDefaultOptions();
    for (const auto& w : words)
        EXPECT_EQ(GameOptions.*w.word, w.value);
    EXPECT_EQ(GolferRoster[84].swingMethod, 3);

    // Each screen shows them again and writes back what it read.
    const GameOptionsRecord before = GameOptions;
    // The screens run one after another on the same options, so a word damaged by one of them is
    // still wrong in the comparison after the loop.
    for (FrontEndScreen* screen : {shell.weatherScreen, shell.gameOptionsScreen, shell.audioScreen, shell.swingScreen}) {
        EnterScreen(screen);
        // Keeps the pointer in the corner, so the frame is not one in which a control is being
        // pointed at.
        MoveTo(5, 5);
        Frame();
        current->Leave();
        current = nullptr;
    }
    for (const auto& w : words)
        EXPECT_EQ(GameOptions.*w.word, before.*w.word);
    EXPECT_EQ(GolferRoster[84].swingMethod, 3);
}

}  // namespace
