// The heads-up display: each widget's text from the game's state, the clicks the HUD
// takes, and the four builders' layouts at 640 x 480.
#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/turn/hud_widgets.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "network/network.h"
#include "platform/display/library_entries.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace ingame_test;

// Returns std::string rather than the raw pointer so the expectations can join pieces with +,
// which two char pointers would not allow.
std::string Text(int section, int entry)
{
    return InGameText(section, entry);
}

// Refreshes a fresh widget once and copies its text before the widget goes out of scope. A null
// text comes back as an empty string, so a test through this helper cannot tell the two apart;
// checks on flags or size need a widget built by hand.
template <typename W>
std::string TextOf()
{
    W widget;
    widget.Refresh();
    return widget.text ? widget.text : "";
}

// Counts the shot predictions that the HUD starts through TheTurnCalls. SetUp returns it to 0, so
// each test counts from its own start.
int g_predictions;

// Ground height 0 at every point. Together with a ball at height 0 it is why the height-to-pin
// text expects 0.
float FlatGround(float, float)
{
    return 0.0f;
}

// Every test starts from the same turn: two players, player 0 human and to play with golfer 3
// named Ann, and a hole of par 4 and 420 yards. The texts come from globals, so a test changes one
// of them and then refreshes a widget or builds a HUD again.
class HudTest : public InGameUiTest {
protected:
    // The resets run first and the values follow, because a later reset would overwrite them. That
    // holds for the hooks too: they are set after ResetTurnCalls.
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetPlayers();
        ResetGolferRoster();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        ResetTargetStats();
        ResetShotRecords();
        ResetCourseGlobals();
        ResetSwingMeterGlobals();
        ResetPlayShotGlobals();
        ResetTurnCalls();
        TheTurnCalls.runShotPrediction = [] { g_predictions++; };
        // Player 0 plays on this machine and player 1 on another one. The mode button test relies
        // on this when it hands the turn to player 1.
        TheTurnCalls.isPlayerLocal = [](int player) { return player == 1 ? 0 : 1; };
        TheTurnCalls.drawGameView = [](int) {};
        LibraryEntries.GroundZ_ = FlatGround;
        g_predictions = 0;
        SkinsPot = 0;
        PlayerCount = 2;
        CurrentPlayer = 0;
        Players[0].golfer = 3;
        Players[0].flags = PLAYER_HUMAN;
        std::strcpy(GolferRoster[3].name, "Ann");
        hole = {4, 420};
        CurrentHoleSlot = &hole;
        // The number counts from 0, so 6 is shown as hole 7.
        HoleNumber = 6;
        // Away from the tee spot at x 1000, z 2000, so the lie is read from the ground until a
        // test moves the ball.
        TheBallPosition = {10000, 0, 10000};
    }

    // The current course and hole slot are cleared here because both point at memory tied to the
    // fixture: the course is freed on the way, and the slot is a member of an object that ends
    // with the test.
    void TearDown() override
    {
        if (CurrentTurnMenu)
            TurnMenuDestroy(CurrentTurnMenu);
        DeleteCourse(course);
        CurrentCourse = nullptr;
        CurrentHoleSlot = nullptr;
        RemoveHole();
        ResetTargetStats();
        ResetTurnCalls();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        ResetPlayers();
        ResetGolferRoster();
        SkinsPot = 0;
        InGameUiTest::TearDown();
    }

    // Replaces the course with one of the given kind. The fixture owns it through course and
    // CurrentCourse only borrows it, so the old one is freed first and a test may call this
    // several times.
    void Kind(int8_t kind)
    {
        DeleteCourse(course);
        course = CreateCourse("c", "Course", "", kind, 1, 18);
        CurrentCourse = course;
    }

    // Turns on target play through TargetStatsHolder alone and leaves the course kind as it was.
    // The two are separate signals: the stroke text and the turn HUD change with the holder, while
    // the hole intro test changes the kind. ResetTargetStats undoes it.
    static void TargetCourse()
    {
        TargetStats** holder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
        *holder = nullptr;
        TargetStatsHolder = CreateTargetStats(holder, 2);
    }

    HoleSlot hole{};
    Course* course = nullptr;
};

TEST_F(HudTest, TheHoleTexts)
{
    const std::string yards = Text(19, 0), parLabel = Text(14, 7);
    EXPECT_EQ(TextOf<HoleSummaryWidget>(), "420 " + yards + " " + parLabel + " 4");
    EXPECT_EQ(TextOf<HoleNumberWidget>(), Text(14, 8) + " 7");
    EXPECT_EQ(TextOf<HoleBadgeWidget>(), "7");
    EXPECT_EQ(TextOf<ParWidget>(), parLabel + " 4");
    EXPECT_EQ(TextOf<HoleLengthWidget>(), Text(14, 9) + " 420 " + yards);

    // A practice course shows the repeats instead of the hole and no length.
    Kind(COURSE_KIND_PRACTICE);
    // With 3 repeats both number widgets read 3 in place of 7, since the hole number no longer
    // matters.
    GameOptions.practiceRepeats = 3;
    EXPECT_EQ(TextOf<HoleSummaryWidget>(), parLabel + " 4");
    EXPECT_EQ(TextOf<HoleNumberWidget>(), Text(14, 8) + " 3");
    EXPECT_EQ(TextOf<HoleBadgeWidget>(), "3");

    // A playoff leads with its label and count.
    Kind(COURSE_KIND_NORMAL);
    // Any later text in this test depends on this count: at 2 the number widget reads 2 instead of
    // 7, and the summary gains a prefix before its usual length and par. It goes back to 0 before
    // the next step.
    CompetitionState.PlayoffHoles = 2;
    EXPECT_EQ(TextOf<HoleSummaryWidget>(), Text(29, 17) + " 2 420 " + yards + " " + parLabel + " 4");
    EXPECT_EQ(TextOf<HoleNumberWidget>(), Text(14, 8) + " 2");

    // No hole slot: par and length 0.
    CompetitionState.PlayoffHoles = 0;
    CurrentHoleSlot = nullptr;
    EXPECT_EQ(TextOf<HoleSummaryWidget>(), "0 " + yards + " " + parLabel + " 0");
    // Built by hand because TextOf returns only the text, and the point here is the flag: without
    // a hole the badge also loses its box.
    HoleBadgeWidget badge;
    badge.Refresh();
    EXPECT_EQ(badge.flags & WIDGET_BOX, 0);
}

// In normal play the text names the stroke about to be played, so 2 strokes taken read as 3. On a
// target course it shows what is left: 10 shots less 2 strokes gives 8.
TEST_F(HudTest, TheStrokeCountsUpOrTheBallsDown)
{
    Players[0].strokes = 2;
    EXPECT_EQ(TextOf<StrokeWidget>(), Text(14, 27) + " 3");
    TargetCourse();
    GameOptions.targetShots = 10;
    static const char* balls = "%d balls to play";
    // The entry is used as a format with a %d in it. Swapping in a known format lets the test
    // compare the whole text, and the old pointer is put back because the table is shared with
    // other tests.
    const char* kept = InGameTexts[36][13];
    InGameTexts[36][13] = balls;
    EXPECT_EQ(TextOf<StrokeWidget>(), "8 balls to play");
    InGameTexts[36][13] = kept;
}

// The text entry in section 10 is the lie plus one: lie 2 reads entry 3 and lie 7 reads entry 8.
// Entry 0 is kept for the tee.
TEST_F(HudTest, TheLieTextsWithTheSandState)
{
    // No hole loaded: the ground reads as lie 2.
    EXPECT_EQ(TextOf<LieWidget>(), Text(10, 3));
    InstallHole(UniformHoleMap({7}), UniformGroundBytes());
    // In sand a second text in brackets follows the lie, and the ball's state picks it: entry 8 of
    // section 8 for plain sand, entry 9 for a plugged ball.
    TheShotSettings.ballLieState = BALL_LIE_SAND;
    EXPECT_EQ(TextOf<LieWidget>(), Text(10, 8) + " (" + Text(8, 8) + ")");
    TheShotSettings.ballLieState = BALL_LIE_PLUGGED;
    EXPECT_EQ(TextOf<LieWidget>(), Text(10, 8) + " (" + Text(8, 9) + ")");
    // The ball state is still plugged here, yet the landing text expects plain sand. That shows
    // the landing widget reads AfterShotLieState and not the state of the ball before the shot.
    AfterShotLieState = BALL_LIE_SAND;
    EXPECT_EQ(TextOf<LandingLieWidget>(), Text(10, 8) + " (" + Text(8, 8) + ")");
    // The tee spot of the map.
    TheBallPosition.x = 1000;
    // With both coordinates on the tee spot the ground below no longer counts, and the sand text
    // is dropped although the ball state still says plugged.
    TheBallPosition.z = 2000;
    EXPECT_EQ(TextOf<LieWidget>(), Text(10, 0));
}

// Club slots start at 2, so slot 2 reads bag[0], slot 3 bag[1] and slot 4 bag[2]. A club or shot
// type that cannot be named leaves its half empty but keeps the space between them, which is why
// some expected texts begin or end with a blank.
TEST_F(HudTest, TheClubAndShotNamesAreReadSafely)
{
    GolferProfile& golfer = GolferRoster[3];
    golfer.bag[0] = 5;
    golfer.bag[1] = CLUB_NONE;
    golfer.bag[2] = 40;
    struct {
        uint8_t slot;
        // Signed, so that the case with -1 reaches the range check as a negative number.
        int32_t shotType;
        std::string text;
    } cases[] = {
        {2, 2, Text(40, 5) + " " + Text(33, 2)},
        {3, 2, " " + Text(33, 2)},   // an empty slot: no club name
        {4, 0, " " + Text(33, 0)},   // an id above 18
        {200, 0, " " + Text(33, 0)}, // a slot outside the club area
        {2, 12, Text(40, 5) + " "},  // a shot type outside 0 to 11
        {2, -1, Text(40, 5) + " "},
    };
    for (const auto& c : cases) {
        Players[0].clubSlot = c.slot;
        TheShotSettings.shotType = c.shotType;
        // The slot is cast to int for the message because a uint8_t would be printed as a
        // character.
        EXPECT_EQ(TextOf<ClubWidget>(), c.text) << int(c.slot) << " " << c.shotType;
    }
}

// Raw lengths are scaled before they are shown: a distance of 25600 reads as 100 yards, 256 to the
// yard. Mulligans show what remains, 3 allowed less 1 used. The money widget shows the pot in
// SkinsPot, not what a player has won.
TEST_F(HudTest, DistancesMoneyAndCaptions)
{
    Players[0].distance = 25600;
    Players[0].lastShotLength = 512;
    Players[0].mulligansAllowed = 3;
    Players[0].mulligansUsed = 1;
    SkinsPot = 1500;
    EXPECT_EQ(TextOf<DistanceToPinWidget>(), Text(14, 9) + " 100 " + Text(19, 0));
    EXPECT_EQ(TextOf<LastShotWidget>(), Text(29, 16) + " 36 " + Text(19, 2));
    EXPECT_EQ(TextOf<MulligansWidget>(), Text(11, 0) + " 2");
    EXPECT_EQ(TextOf<MoneyWidget>(), "$1500");
    EXPECT_EQ(TextOf<CaptionWidget>(), Text(14, 10));
    EXPECT_EQ(TextOf<ResultCaptionWidget>(), Text(14, 19));
    EXPECT_EQ(TextOf<TargetZoneWidget>(), Text(36, 9) + " " + Text(36, 6));
    EXPECT_EQ(TextOf<HeightToPinWidget>(), Text(14, 26) + " 0 " + Text(19, 2));
}

// Stroke play shows the player's own score with its sign, while the match games show the gap
// between two sides and whether the current player's side leads. The gap itself is never negative:
// 3 against 1 is 2 up for one side and 2 down for the other.
TEST_F(HudTest, TheMatchStatusByGameType)
{
    struct Case {
        const char* name;
        uint8_t gameType;
        int current;
        // Indexed by player, and a short list leaves the rest at 0. In fourball and foursomes
        // players 0 and 1 form side A and players 2 and 3 side B, so {2, 0, 1, 0} puts A one
        // ahead.
        int16_t scores[4];
        uint8_t strokeScoring, tour;
        std::string text;
    };
    const std::string even = Text(23, 0), up = Text(23, 2), down = Text(23, 3), level = Text(20, 11);
    // Used by the net cases: a score of -3 less 5 gives the -8 in brackets, and 5 less 5 gives the
    // word for even. In a tour the bracket is left out.
    GolferRoster[3].handicap = 5;
    const Case cases[] = {
        {"stroke level", GameTypeStrokePlay, 0, {0}, 0, 0, "Ann " + even},
        {"stroke over", GameTypeStrokePlay, 0, {4}, 0, 0, "Ann +4"},
        {"net under", GameTypeStrokePlay, 0, {-3}, 1, 0, "Ann (-8) -3"},
        {"net level", GameTypeStrokePlay, 0, {5}, 1, 0, "Ann (" + even + ") +5"},
        {"net in a tour", GameTypeStrokePlay, 0, {-3}, 1, 1, "Ann -3"},
        {"match A up", GameTypeMatchPlay, 0, {3, 1}, 0, 0, "Ann 2 " + up},
        {"match B down", GameTypeMatchPlay, 1, {3, 1}, 0, 0, "Ann 2 " + down},
        {"match B up", GameTypeMatchPlay, 1, {1, 3}, 0, 0, "Ann 2 " + up},
        {"match level", GameTypeMatchPlay, 0, {2, 2}, 0, 0, "Ann " + level},
        {"fourball A up", GameTypeFourball, 1, {2, 0, 1, 0}, 0, 0, "Ann 1 " + up},
        {"fourball B down", GameTypeFourball, 3, {2, 0, 1, 0}, 0, 0, "Ann 1 " + down},
        {"foursomes level", GameTypeFoursomes, 2, {1, 0, 1, 0}, 0, 0, "Ann " + level},
        {"practice", GameTypePractice, 0, {7}, 0, 0, "Ann"},
    };
    // All four players get golfer 3, so the expected name is Ann whichever player is current. The
    // scores, scoring rule and tour flag are written for every case, so nothing carries over from
    // the one before.
    for (const Case& c : cases) {
        GameType = c.gameType;
        CurrentPlayer = static_cast<int16_t>(c.current);
        for (int i = 0; i < 4; i++) {
            Players[i].score = c.scores[i];
            Players[i].golfer = 3;
        }
        CompetitionState.StrokeScoring = c.strokeScoring;
        TourMode = c.tour;
        EXPECT_EQ(TextOf<MatchStatusWidget>(), c.text) << c.name;
    }

    // Skins: the player's money.
    GameType = GameTypeSkins;
    CurrentPlayer = 0;
    // This is the player's own winnings. SkinsPot stays at 0 here, so a widget that read the pot
    // would show $0.
    Players[0].skinsMoney = 250;
    EXPECT_EQ(TextOf<MatchStatusWidget>(), "Ann $250");

    // A tour's match reads the pair at the cursor; a cursor outside the field is level.
    GameType = GameTypeMatchPlay;
    TourMode = 1;
    // Pair 2 means entries 4 and 5 of the field, twice the pair and the one after it. Scores of 1
    // and 4 put the first of them 3 down. Players[0] still holds 7 from the last case, so reading
    // the players' scores would say 7 up.
    CompetitionState.PlayingPair = 2;
    CompetitionState.Field[4].score = 1;
    CompetitionState.Field[5].score = 4;
    EXPECT_EQ(TextOf<MatchStatusWidget>(), "Ann 3 " + down);
    // Pair 40 would mean entries 80 and 81, and the -1 below entries -2 and -1. Neither pair may
    // be read, and the text falls back to level instead of failing.
    CompetitionState.PlayingPair = 40;
    EXPECT_EQ(TextOf<MatchStatusWidget>(), "Ann " + level);
    CompetitionState.PlayingPair = -1;
    EXPECT_EQ(TextOf<MatchStatusWidget>(), "Ann " + level);
}

// Covers the two sources of overlong text: a name field filled to its last byte, and a unit text
// far longer than usual. The name is cut to one character less than its field, since the widget
// may not read on in search of a terminator.
TEST_F(HudTest, ALongNameStaysWithinTheTextLimit)
{
    std::memset(GolferRoster[3].name, 'W', sizeof GolferRoster[3].name);  // no terminator
    // Practice shows the name alone, so the length of the text is the length of the name.
    GameType = GameTypePractice;
    const std::string text = TextOf<MatchStatusWidget>();
    EXPECT_EQ(text, std::string(GOLFER_NAME_SIZE - 1, 'W'));
    char big[300];
    std::memset(big, 'x', sizeof big);
    big[299] = '\0';
    static const char* units[] = {big};
    // The entry is about to point at a local array, so the old pointer must be back in the table
    // before the function returns.
    const char* kept = InGameTexts[19][0];
    InGameTexts[19][0] = units[0];
    HoleLengthWidget length;
    length.Refresh();
    EXPECT_LE(std::strlen(length.text), WIDGET_TEXT_MAX);
    InGameTexts[19][0] = kept;
}

// Needs no fixture, since the frame depends on the two arguments alone. Spin matters only in aim
// mode: 0, 1 and 2 give 88, 89 and 87, and an unknown 3 falls back to 88. An unknown mode such as
// 9 is treated as aim, so with spin 1 it gives 89.
TEST(ModeButtonFrame, ByPanelModeAndSpin)
{
    struct {
        int mode, spin, frame;
    } cases[] = {
        {PanelModeMenu, 0, 90},   {PanelModeCamera, 1, 84}, {PanelModeTakeShot, 0, 86},
        {PanelModePractice, 0, 85}, {PanelModeWatch, 2, 91}, {PanelModeAim, 0, 88},
        {PanelModeAim, 1, 89},    {PanelModeAim, 2, 87},    {PanelModeAim, 3, 88},
        {9, 1, 89},
    };
    for (auto c : cases)
        EXPECT_EQ(ModeButtonFrame(c.mode, c.spin), c.frame) << c.mode << " " << c.spin;
}

// Finds the first widget whose exact class is the given one; a derived class does not match. Null
// means the builder left it out, which several tests expect. The pointer is borrowed and ends with
// the group, so it must be looked up again after each build.
const Widget* Find(const WidgetGroup* group, const std::type_info& type)
{
    for (uint32_t i = 0; i < group->count; i++)
        if (typeid(*group->widgets[i]) == type)
            return group->widgets[i];
    return nullptr;
}

// Lists the classes in the order the builder added them, so one comparison covers which widgets
// exist, how many and in what order.
std::vector<std::string> Classes(const WidgetGroup* group)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < group->count; i++) {
        const Widget& w = *group->widgets[i];
        names.push_back(typeid(w).name());
    }
    return names;
}

// Destroys the widgets first and then the group that held the pointers to them. Pointers from Find
// are dead afterwards.
void Free(WidgetGroup* group)
{
    WidgetGroupDestroyAll(group);
    delete group;
}

TEST_F(HudTest, TheTurnHudAt640x480)
{
    // A badge taller than its picture: the halving rounds toward minus infinity.
    InGameSprites->frames[FRAME_HUD_BADGE].height = 5;
    // The swing meter is a circle, and the two buttons are stacked above its top edge, which is at
    // 400 - 50 = 350. The builder reads these values, so they must be set before it runs.
    MeterLayout.cx = 560;
    MeterLayout.cy = 400;
    MeterLayout.r = 50;
    const int m = UiLayout[WidgetMargin], s = UiLayout[HudSpacing];
    WidgetGroup* hud = BuildTurnHud();
    const Widget* summary = Find(hud, typeid(HoleSummaryWidget));
    const Widget* picture = Find(hud, typeid(HudPicture));
    const Widget* badge = Find(hud, typeid(HoleBadgeWidget));
    // Fatal on purpose, because the lines below read through these pointers.
    ASSERT_TRUE(summary && picture && badge);
    EXPECT_EQ(summary->x, m);
    EXPECT_EQ(summary->y, s);
    EXPECT_EQ(picture->x, m);
    EXPECT_EQ(picture->y, summary->h);
    EXPECT_EQ(picture->h, 5);
    EXPECT_EQ(badge->h, FONT_SMALL_LINE);
    // The odd difference is what tells the two ways of halving apart: -5 >> 1 is -3, while -5 / 2
    // would give -2.
    EXPECT_EQ(badge->y, summary->h - 3);  // (5 - 10) >> 1

    const Widget* stroke = Find(hud, typeid(StrokeWidget));
    // Centred by its own width on the middle of a 640 wide screen. The distance below starts at
    // 480, three quarters of the way across.
    EXPECT_EQ(stroke->x, 320 - (stroke->w / 2));
    EXPECT_EQ(stroke->y, s);
    const Widget* distance = Find(hud, typeid(DistanceToPinWidget));
    EXPECT_EQ(distance->x, 480);
    EXPECT_EQ(distance->y, s);
    EXPECT_EQ(Find(hud, typeid(HeightToPinWidget)), nullptr);
    EXPECT_EQ(Find(hud, typeid(MoneyWidget)), nullptr);

    const Widget* status = Find(hud, typeid(MatchStatusWidget));
    const Widget* lie = Find(hud, typeid(LieWidget));
    const Widget* club = Find(hud, typeid(ClubWidget));
    EXPECT_EQ(status->x, m);
    // The lower left block is laid out from the bottom up: the status sits one spacing above the
    // edge of the screen, and the lie and club share the row above it.
    EXPECT_EQ(status->y, 480 - s - status->h);
    EXPECT_EQ(lie->x, m);
    EXPECT_EQ(lie->y, status->y - s - lie->h);
    EXPECT_EQ(club->x, m + m + lie->w);
    EXPECT_EQ(club->y, lie->y);

    const Widget* mode = Find(hud, typeid(ModeButton));
    const Widget* camera = Find(hud, typeid(CameraButton));
    const int top = 400 - 50 - s;
    EXPECT_EQ(mode->x, 640 - m - mode->w);
    EXPECT_EQ(mode->y, top - mode->h);
    // The builder also publishes how far text may run before it meets the mode button: the
    // button's left edge less a text margin.
    EXPECT_EQ(ModeButtonLeft, 640 - m - mode->w - UiLayout[TextMarginX]);
    EXPECT_EQ(camera->x, 640 - m - camera->w);
    EXPECT_EQ(camera->y, mode->y - s - camera->h);
    // The ten widgets looked up above are the whole HUD, so an extra or doubled one would be
    // noticed here.
    EXPECT_EQ(hud->count, 10u);
    Free(hud);

    // Skins and putting add the money and the height; a target course drops the hole
    // and the distance.
    GameType = GameTypeSkins;
    // Set together with skins, and each adds one widget on a second row: the money under the
    // stroke in the centre, the height under the distance on the right.
    TheShotSettings.putting = 1;
    hud = BuildTurnHud();
    stroke = Find(hud, typeid(StrokeWidget));
    const Widget* money = Find(hud, typeid(MoneyWidget));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->y, s + stroke->h + s);
    EXPECT_EQ(money->x, 320 - (money->w / 2));
    distance = Find(hud, typeid(DistanceToPinWidget));
    const Widget* height = Find(hud, typeid(HeightToPinWidget));
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->x, 480);
    EXPECT_EQ(height->y, s + distance->h + s);
    Free(hud);

    // Skins and putting are still on, so the missing height is the work of the target course and
    // not of a lie off the green.
    TargetCourse();
    hud = BuildTurnHud();
    EXPECT_EQ(Find(hud, typeid(HoleSummaryWidget)), nullptr);
    EXPECT_EQ(Find(hud, typeid(HudPicture)), nullptr);
    EXPECT_EQ(Find(hud, typeid(HoleBadgeWidget)), nullptr);
    EXPECT_EQ(Find(hud, typeid(DistanceToPinWidget)), nullptr);
    EXPECT_EQ(Find(hud, typeid(HeightToPinWidget)), nullptr);
    Free(hud);
}

// Compares whole lists instead of single widgets, so an added, missing or moved widget fails the
// test. The play HUD has no mode or camera button.
TEST_F(HudTest, ThePlayPostShotAndHoleIntroHuds)
{
    WidgetGroup* play = BuildPlayHud();
    const std::vector<std::string> order = {
        typeid(HoleSummaryWidget).name(), typeid(HudPicture).name(),  typeid(HoleBadgeWidget).name(),
        typeid(LieWidget).name(),         typeid(ClubWidget).name(),  typeid(MatchStatusWidget).name(),
        typeid(StrokeWidget).name(),      typeid(DistanceToPinWidget).name(),
    };
    EXPECT_EQ(Classes(play), order);
    Free(play);

    const int m = UiLayout[WidgetMargin], s = UiLayout[HudSpacing];
    WidgetGroup* post = BuildPostShotHud();
    EXPECT_EQ(Classes(post), (std::vector<std::string>{typeid(LastShotWidget).name(), typeid(LandingLieWidget).name(),
                                                       typeid(DistanceToPinWidget).name()}));
    EXPECT_EQ(post->widgets[0]->x, m);
    EXPECT_EQ(post->widgets[0]->y, s);
    // The three texts form a column at the left margin. Each starts one spacing below the bottom
    // of the one above it, so a taller text pushes the rest down.
    EXPECT_EQ(post->widgets[1]->y, s + post->widgets[0]->h + s);
    EXPECT_EQ(post->widgets[2]->y, post->widgets[1]->y + post->widgets[1]->h + s);
    Free(post);

    // A finished player has no next shot, so the result caption takes the place of the landing lie
    // and the distance goes. The mulligan line appears once mulligans are on and the player has a
    // rule for them.
    Players[0].flags |= PLAYER_FINISHED;
    MulligansOn = 1;
    Players[0].mulliganRule = 2;
    post = BuildPostShotHud();
    EXPECT_EQ(Classes(post), (std::vector<std::string>{typeid(LastShotWidget).name(),
                                                       typeid(ResultCaptionWidget).name(),
                                                       typeid(MulligansWidget).name()}));
    Free(post);
    // The player is still finished, yet the second place now holds the target zone: on a target
    // course it wins over the result caption.
    TargetCourse();
    post = BuildPostShotHud();
    EXPECT_EQ(Classes(post)[1], typeid(TargetZoneWidget).name());
    Free(post);
    // Target play is switched off again so that the intro HUDs below depend on the course kind
    // alone.
    ResetTargetStats();

    Kind(COURSE_KIND_NORMAL);
    WidgetGroup* intro = BuildHoleIntroHud();
    EXPECT_EQ(Classes(intro), (std::vector<std::string>{typeid(HoleNumberWidget).name(), typeid(ParWidget).name(),
                                                        typeid(HoleLengthWidget).name()}));
    Free(intro);
    Kind(COURSE_KIND_TARGET);
    // With a playoff on a target course a single caption replaces the number, par and length, and
    // skins adds the money below it.
    CompetitionState.PlayoffHoles = 1;
    GameType = GameTypeSkins;
    intro = BuildHoleIntroHud();
    EXPECT_EQ(Classes(intro),
              (std::vector<std::string>{typeid(CaptionWidget).name(), typeid(MoneyWidget).name()}));
    Free(intro);
    // A practice course keeps the number and the par but has no length to show. The playoff and
    // skins settings are cleared first, or they would change the list too.
    Kind(COURSE_KIND_PRACTICE);
    CompetitionState.PlayoffHoles = 0;
    GameType = GameTypeStrokePlay;
    intro = BuildHoleIntroHud();
    EXPECT_EQ(Classes(intro), (std::vector<std::string>{typeid(HoleNumberWidget).name(), typeid(ParWidget).name()}));
    Free(intro);
}

class HudClickTest : public HudTest {
protected:
    // Clicks one pixel inside the top left corner and returns the input of that frame for
    // HandleInput. The widget must have its size and position by then, so the tests call Refresh
    // and set x and y first.
    InputState* ClickOn(const Widget* widget)
    {
        Click(widget->x + 1, widget->y + 1);
        return Frame();
    }
};

// A return of 1 means the click was taken, whether or not it led to anything. On the green the
// widget takes it but shows no hover and leaves the panel alone; off the green the same click
// opens panel 3.
TEST_F(HudClickTest, TheClubWidgetOnTheGreenTakesTheClickAndOpensNothing)
{
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    ClubWidget club;
    club.Refresh();
    club.x = 100;
    club.y = 100;
    InstallHole(UniformHoleMap({4}), UniformGroundBytes());
    EXPECT_EQ(club.HandleInput(ClickOn(&club)), 1);
    EXPECT_EQ(club.flags & WIDGET_HOVERED, 0);
    EXPECT_EQ(menu.current, PanelTable[0]);
    // The button must be let go and a frame must pass, or the next click would look like the same
    // press still held.
    Release(1);
    Frame();
    // Without a hole the ground reads as lie 2, which is not the green, so the second click can
    // open the club selection.
    RemoveHole();
    EXPECT_EQ(club.HandleInput(ClickOn(&club)), 1);
    EXPECT_NE(club.flags & WIDGET_HOVERED, 0);
    // The club selection has no item on the green, but here the ball is off it.
    EXPECT_EQ(menu.current, PanelTable[3]);
    TurnMenuDestroy(&menu);
}

// The button does one of two things. On the first panel in aim mode it removes the spin and
// predicts the shot again, and from another panel it returns to the one the turn started with.
TEST_F(HudClickTest, TheModeButtonClearsTheSpinInAimModeOrGoesBack)
{
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    PanelTable[0]->mode = PanelModeAim;
    TheShotSettings.spinState = 2;
    TheShotSettings.spinAmount = 200;
    ModeButton button;
    button.Refresh();
    button.x = 600;
    button.y = 300;
    EXPECT_EQ(button.HandleInput(ClickOn(&button)), 1);
    EXPECT_EQ(TheShotSettings.spinState, 0);
    EXPECT_EQ(TheShotSettings.spinAmount, 0);
    // The arc shown was worked out with the spin, so clearing it must run the prediction once.
    // Going back from a panel later leaves the count at 1.
    EXPECT_EQ(g_predictions, 1);
    EXPECT_EQ(menu.current, PanelTable[0]);
    Release(1);
    Frame();

    TurnMenuOpenPanel(&menu, 8);
    EXPECT_EQ(button.HandleInput(ClickOn(&button)), 1);
    EXPECT_EQ(menu.current, PanelTable[0]);
    EXPECT_EQ(g_predictions, 1);
    Release(1);
    Frame();
    TurnMenuDestroy(&menu);
    // The panels are shared by all tests, so the mode set by hand above is put back.
    PanelTable[0]->mode = PanelModeMenu;

    // A remote turn has no item 0: back to watching.
    CurrentPlayer = 1;
    Players[1].golfer = 3;
    // Player 1 is remote under the hook in SetUp, so this menu rests on panel 13. The same click
    // that led back to panel 0 must end there.
    TurnMenu remote{};
    TurnMenuRemote(&remote);
    TurnMenuOpenPanel(&remote, 8);
    EXPECT_EQ(remote.current, PanelTable[8]);
    EXPECT_EQ(button.HandleInput(ClickOn(&button)), 1);
    EXPECT_EQ(remote.current, PanelTable[13]);
    TurnMenuDestroy(&remote);
}

// One button switches both ways: from behind the golfer to the end of the arc, and from there back
// again. The release between the clicks makes the second one a new press.
TEST_F(HudClickTest, TheCameraButtonTogglesTheLastPointView)
{
    CameraButton button;
    button.Refresh();
    button.x = 600;
    button.y = 250;
    CurrentCameraMode = CAMERA_BEHIND_GOLFER;
    EXPECT_EQ(button.HandleInput(ClickOn(&button)), 1);
    EXPECT_EQ(CurrentCameraMode, CAMERA_END_OF_ARC);
    Release(1);
    Frame();
    EXPECT_EQ(button.HandleInput(ClickOn(&button)), 1);
    EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER);
    Release(1);
    Frame();
    // Not on the button: nothing.
    MoveMouse(10, 10);
    // The mouse is pressed far from the button at 600, 250. The return of 0 leaves the click for
    // other widgets, and the camera stays as it was.
    Press(1);
    EXPECT_EQ(button.HandleInput(Frame()), 0);
    EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER);
}

// The panel opened here, number 8, is the one the mode button test goes back from.
TEST_F(HudClickTest, TheHoleSummaryOpensTheHoleInformation)
{
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    HoleSummaryWidget summary;
    summary.Refresh();
    summary.x = 10;
    summary.y = 10;
    EXPECT_EQ(summary.HandleInput(ClickOn(&summary)), 1);
    EXPECT_EQ(menu.current, PanelTable[8]);
    TurnMenuDestroy(&menu);
}

}  // namespace
