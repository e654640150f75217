/*
 * Runs the in-game options through ApplyOption, the menu items and the hot keys, and checks the
 * state, the return value and the calls that follow. A result of 1 marks a change that other
 * machines must share, and OnOptionItem then sends the game setup followed by the option. Game
 * options live in globals, while the graphics switches are edited in a panel's workingFlags, which
 * are read from the library when the panel is entered and written back on leaving if something
 * changed. Drawing a panel brings the disabled and checked marks up to date, and the hot keys go
 * by the marks of the last draw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/in_game_options.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/turn_panel_calls.h"
#include "network/network.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/swing/swing_meter.h"
#include "tests/ingame_ui/turn/turn_panels_fixture.h"

using namespace turn_panels_test;

namespace {

// The four kinds of game that decide which options are refused. They exclude one another; a target
// game is marked by TargetStatsHolder and not by a flag of its own.
enum Mode { PLAIN, TOUR, CHAMPIONSHIP, TARGET };

// Puts the options into a known state on top of the turn panel fixture. The two option panels are
// objects shared by all tests, so their flags are set here and not left to the test before.
class OptionsTest : public TurnPanelsTest {
protected:
    void SetUp() override
    {
        TurnPanelsTest::SetUp();
        Baseline();
        Game()->workingFlags = SampleDefaults();
        Graphics()->workingFlags = SampleDefaults();
        Game()->flagsChanged = Graphics()->flagsChanged = 0;
    }
    // Plain mode frees any target statistics a test left behind, and the fixed camera is switched
    // off because Baseline does not cover it.
    void TearDown() override
    {
        SetMode(PLAIN);
        TourMode = ChampionshipMode = 0;
        FixedCameraMode = 0;
        TurnPanelsTest::TearDown();
    }

    // The option state every case starts from.
    static void Baseline()
    {
        // On by default because the items for the pro arc mode and the ball trail are disabled
        // while the arc is off.
        ProArcShown = 1;
        ProArcMode = 0;
        MulligansOn = 0;
        GimmeState = 0;
        MapOn = 0;
        GridMode = 0;
        CommentaryEnabled = 1;
        // Clears the whole record, so the two volumes must be set after it. They are above 0
        // because a volume of 0 disables the items for speech and effects.
        GameOptions = GameOptionsRecord{};
        GameOptions.speechVolume = 200;
        GameOptions.effectsVolume = 200;
        SwingMeter.windometerOn = 0;
        PlayerCount = 1;
        Players[0].flags = PLAYER_HUMAN;
        // A rule of 0 would disable the mulligan item.
        Players[0].mulliganRule = 1;
        GolferRoster[0].caddieOn = 0;
        GolferRoster[0].swingMethod = 0;
    }

    static OptionsPanel* Game() { return GameOptionsPanelObject(); }
    static OptionsPanel* Graphics() { return GraphicsOptionsPanelObject(); }

    // Leaves exactly one kind of game active. Target statistics from an earlier call are freed
    // first, contents and then holder, so a loop may switch modes freely.
    void SetMode(Mode mode)
    {
        TourMode = mode == TOUR ? 1 : 0;
        ChampionshipMode = mode == CHAMPIONSHIP ? 1 : 0;
        if (TargetStatsHolder) {
            DestroyTargetStats(TargetStatsHolder);
            MemFree(TargetStatsHolder);
            TargetStatsHolder = nullptr;
        }
        if (mode == TARGET)
            TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 1);
    }

    // The flags of the item with that id in a list.
    static uint8_t FlagsOf(MenuItem* items, int id)
    {
        // Stops at the end mark and looks at text rows only, so a row of another type with the
        // same id is passed over.
        for (MenuItem* item = items; item->type != MENU_END; ++item)
            if (item->type == MENU_TEXT && item->id == id)
                return item->flags;
        // All bits set, so a check that an item is not disabled or not checked fails when the id
        // is missing.
        return 0xFF;
    }
};

// Each option's state as one number, read before and after ApplyOption.
int StateOf(int n)
{
    // An option may be kept in two or three places. They are packed as decimal digits so that a
    // change in any one of them changes the result.
    const GolfFlags& g = GraphicsOptionsPanelObject()->workingFlags;
    switch (n) {
    case 0: return MulligansOn;
    case 1: return (GimmeState * 10) + GameOptions.gimmeOption;
    case 2: return GameOptions.computerShotsShown;
    case 3: return CommentaryEnabled;
    case 4: return GameOptions.effectsOn;
    case 5: return (GameOptions.windometerOption * 10) + SwingMeter.windometerOn;
    case 6: return ProArcShown;
    case 7: return (ProArcMode * 10) + GameOptions.proArcOption;
    case 8: return GameOptions.ballTrailOn;
    // Three places hold the map: with all of them on this gives 111, and with only the flag on it
    // gives 1.
    case 9: return (MapOn * 100) + (GameOptions.mapOn * 10) + GameOptionsPanelObject()->workingFlags.values[9];
    case 10: return GolferRoster[0].caddieOn;
    // Both grid options write the same two fields, so they share one reading.
    case 11:
    case 12: return (GridMode * 10) + GameOptions.gridBits;
    case 13: return GameOptions.gridContours;
    case 14: return GameOptions.swingAnimation;
    case 32: return CurrentTurnMenu && CurrentTurnMenu->current == PanelTable[PANEL_OPTIMISE_PROMPT];
    case 33: return FixedCameraMode;
    default: break;
    }
    // Options 15 to 23 read values 0 to 8, and 24 to 31 read values 10 to 17. Value 9 is left out
    // because it belongs to the map, option 9, and is read from the game panel above.
    if (n >= 15 && n <= 23)
        return g.values[n - 15];
    if (n >= 24 && n <= 31)
        return g.values[n - 14];
    // Numbers outside the table have no state. Before and after are then both 0, which fits an
    // option that is refused.
    return 0;
}

}  // namespace

TEST_F(OptionsTest, EveryOptionInEveryKindOfGame)
{
    // Shared options return 1; refused ones change nothing and return 0.
    const int shared[] = {0, 1, 6, 7, 8, 9, 11, 12, 13};
    for (Mode mode : {PLAIN, TOUR, CHAMPIONSHIP, TARGET}) {
        // One step past each end, -1 and 34, so that the range check is tried in every mode.
        for (int n = -1; n <= 34; ++n) {
            SCOPED_TRACE(std::to_string(mode) + " option " + std::to_string(n));
            SetMode(mode);
            // Option 32 leaves the turn on the optimise prompt. Going back to the aim panel gives
            // its next check something to change.
            Enter(PANEL_AIM);
            ProArcShown = 1;
            // Cleared after the mode and panel changes, so that only calls made by ApplyOption are
            // compared.
            Calls.clear();
            // Besides numbers out of range, mulligans and gimmes are refused outside a plain game,
            // commentary on a target course, and the pro arc mode in a tour.
            bool refused = n < 0 || n > 33;
            if (n == 0 || n == 1)
                refused = mode != PLAIN;
            if (n == 3)
                refused = mode == TARGET;
            if (n == 7)
                refused = mode == TOUR;
            bool isShared = false;
            for (int s : shared)
                isShared |= s == n;
            const int before = StateOf(n);
            const int result = ApplyOption(n);
            // A refused option returns 0 even if it is one of the shared ones, so nothing is sent
            // for it.
            EXPECT_EQ(result, (isShared && !refused) ? 1 : 0);
            if (refused)
                EXPECT_EQ(StateOf(n), before);
            else
                EXPECT_NE(StateOf(n), before);
            // Follow-ups.
            std::vector<std::string> expected;
            // Switching the pro arc or its mode changes what is drawn for the shot, so the
            // prediction runs again and its result is classified after it, in that order.
            if ((n == 6 || n == 7) && !refused)
                expected = {"runShotPrediction", "classifyShotResult"};
            // The argument is the state after the change, which is why it is read here and not
            // before ApplyOption.
            if (n == 3 && !refused)
                expected = {"enableSpeech(" + std::to_string(CommentaryEnabled) + ")"};
            if (n == 4)
                expected = {"enableEffects(" + std::to_string(GameOptions.effectsOn) + ")"};
            // Only switching the fixed camera off resets the view; switching it on makes no call.
            if (n == 33 && FixedCameraMode == 0)
                expected = {"setStaticView(0)"};
            EXPECT_EQ(Calls, expected);
            // The menus' block flags show an edit of the switches.
            if (n == 9)
                EXPECT_EQ(Game()->flagsChanged, 1);
            if (n >= 15 && n <= 31 && n != 9)
                EXPECT_EQ(Graphics()->flagsChanged, 1);
            Game()->flagsChanged = Graphics()->flagsChanged = 0;
            // Put the option back for the next mode.
            if (!refused && n != 32)
                (void)ApplyOption(n);
        }
    }
}

// Valid steps run from 1 to 6 and 6 goes back to 1. Anything else also becomes 1, so a bad stored
// value is repaired by the next press and not counted up from where it was.
TEST_F(OptionsTest, TheLookAheadStepsRoundAndAValueFromOutsideStartsAgain)
{
    struct Case {
        int32_t from, to;
    } cases[] = {{1, 2}, {2, 3}, {5, 6}, {6, 1}, {0, 1}, {-3, 1}, {7, 1}, {1000, 1}};
    for (const Case& c : cases) {
        // Written straight into the flags, since no number of presses could reach a value outside
        // the range.
        Graphics()->workingFlags.values[0] = c.from;
        EXPECT_EQ(ApplyOption(OptLookAhead), 0);
        EXPECT_EQ(Graphics()->workingFlags.values[0], c.to) << c.from;
    }
    EXPECT_EQ(LookAheadYards[1], 180);
    EXPECT_EQ(LookAheadYards[6], 490);
    for (int32_t v : {-3, 0, 7, 99})
        EXPECT_EQ(LookAheadStep(v), 1) << v;
    // The label follows the step at the next draw, and never reads outside the table.
    for (int32_t v : {1, 6, -3, 1000}) {
        Graphics()->workingFlags.values[0] = v;
        RefreshOptionItemStates(Graphics());
        // Step 6 reads 490, and the other three show 180: step 1 by right, -3 and 1000 because
        // they count as step 1.
        const std::string yards = v == 6 ? "490" : "180";
        EXPECT_NE(std::string(LookAheadLabel).find(yards), std::string::npos) << LookAheadLabel;
    }
}

// The result is 0 in both cases, so the prompt opens on this machine only and nothing is sent.
TEST_F(OptionsTest, OptimiseSwitchesTheTurnToThePromptOnlyWithATurnMenu)
{
    EXPECT_EQ(ApplyOption(OptOptimise), 0);
    EXPECT_EQ(menu.current, PanelTable[PANEL_OPTIMISE_PROMPT]);
    TurnMenu* saved = CurrentTurnMenu;
    CurrentTurnMenu = nullptr;
    Panel* before = menu.current;
    EXPECT_EQ(ApplyOption(OptOptimise), 0);
    EXPECT_EQ(menu.current, before);
    // Put back so that the fixture finds its menu again when it cleans up.
    CurrentTurnMenu = saved;
}

// The message for other machines carries the option's number and not its new value. The setup goes
// first, so that they start from the same settings before they apply it.
TEST_F(OptionsTest, OnlySharedChangesAreSentAndSetupGoesFirst)
{
    MenuItem item = {6, 0, -1, MENU_TEXT, nullptr, 0, OnOptionItem};
    OnOptionItem(&item);
    EXPECT_EQ(CallsOf("netSend"), (std::vector<std::string>{"netSendGameSetup(0)", "netSendApplyOption(6)"}));
    Calls.clear();
    // The swing animation concerns this machine only, so ApplyOption returns 0 and the item sends
    // nothing.
    item.id = 14;
    OnOptionItem(&item);
    EXPECT_TRUE(CallsOf("netSend").empty());
    // Refused in a tour: nothing sent.
    SetMode(TOUR);
    item.id = 0;
    OnOptionItem(&item);
    EXPECT_TRUE(CallsOf("netSend").empty());
}

// Disabled and checked are separate marks: commentary stays checked while a volume of 0 or a
// missing sound system disables it. Each case changes as little as possible from the baseline,
// draws once and reads the item's flags.
TEST_F(OptionsTest, GameItemStatesFollowTheLiveStateAtEveryDraw)
{
    struct Case {
        int id;
        // Runs after Baseline, so a case only states what differs from it.
        std::function<void()> set;
        bool disabled, checked;
    } cases[] = {
        {0, [] { Players[0].mulliganRule = 0; }, true, false},
        {0, [] { MulligansOn = 1; }, false, true},
        {0, [] { TourMode = 1; }, true, false},
        {1, [] { GimmeState = 1; }, false, true},
        {1, [] { ChampionshipMode = 1; }, true, false},
        {2, [] { GameOptions.computerShotsShown = 1; }, true, true},  // every player human
        {2, [] { GameOptions.computerShotsShown = 1; Players[1].flags = 0; PlayerCount = 2; }, false, true},
        {3, [] {}, false, true},
        {3, [] { GameOptions.speechVolume = 0; }, true, true},
        {3, [] { TheTurnPanelCalls.hasSoundSystem = [] { return 0; }; }, true, true},
        {4, [] { GameOptions.effectsOn = 1; }, false, true},
        {4, [] { GameOptions.effectsVolume = 0; }, true, false},
        {5, [] { SwingMeter.windometerOn = 1; }, false, true},
        {6, [] {}, false, true},
        {7, [] { ProArcShown = 0; }, true, true},  // checked while the pro arc is off
        {7, [] { ProArcMode = 1; }, false, false},
        {8, [] { ProArcShown = 0; GameOptions.ballTrailOn = 1; }, true, true},
        {9, [] { MapOn = 1; }, false, true},
        {10, [] { GolferRoster[0].caddieOn = 1; }, false, true},
        {11, [] { GridMode = 1; }, false, true},
        {12, [] { GridMode = 2; }, false, true},
        {13, [] { GridMode = 0; }, true, false},
        {13, [] { GridMode = 2; GameOptions.gridContours = 1; }, CurrentContourSet == nullptr, true},
        {14, [] { GolferRoster[0].swingMethod = 2; GameOptions.swingAnimation = 1; }, false, true},
        {14, [] { GolferRoster[0].swingMethod = 1; }, true, false},
    };
    Enter(PANEL_GAME_OPTIONS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Baseline();
        c.set();
        // The setters write to the globals directly, and it is this draw that carries them over to
        // the items.
        PanelTable[PANEL_GAME_OPTIONS]->Draw();
        const uint8_t flags = FlagsOf(GameOptionItems, c.id);
        EXPECT_EQ((flags & MENU_ITEM_DISABLED) != 0, c.disabled);
        EXPECT_EQ((flags & MENU_ITEM_CHECKED) != 0, c.checked);
        // Baseline resets neither the sound hook nor the two mode flags, so they are restored
        // here, or one case would disable items in the next.
        TheTurnPanelCalls.hasSoundSystem = [] { return 1; };
        TourMode = ChampionshipMode = 0;
    }
}

TEST_F(OptionsTest, SwitchesTheDriverDoesNotOfferAreDisabledAndWaterGatesItsExtras)
{
    // A default of -1 means that the driver does not offer the switch. Any other value, 0
    // included, means it can be used, and the live value then decides the check mark.
    block.drivers[0].defaultOptions.values[GOLF_FLAG_TREE_SHADOWS] = -1;
    block.drivers[0].defaultOptions.values[GOLF_FLAG_TREE_REFLECTIONS] = 1;
    block.drivers[0].defaultOptions.values[GOLF_FLAG_HORIZON_RIPPLE] = 1;
    // Set before the panel is entered, because that is when the live switches are read into
    // workingFlags.
    LibraryFlags.values[GOLF_FLAG_TREE_REFLECTIONS] = 1;
    LibraryFlags.values[GOLF_FLAG_HORIZON_RIPPLE] = 0;
    // What the driver does not offer keeps -1 in the live switches too.
    LibraryFlags.values[GOLF_FLAG_TREE_SHADOWS] = -1;
    LibraryFlags.values[GOLF_FLAG_TREE_RIPPLE] = -1;
    Enter(PANEL_GRAPHICS_OPTIONS);
    Graphics()->Draw();
    EXPECT_TRUE(FlagsOf(GraphicsOptionItems, OptTreeShadows) & MENU_ITEM_DISABLED);
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptGroundGouraud) & MENU_ITEM_DISABLED);
    EXPECT_TRUE(FlagsOf(GraphicsOptionItems, OptGroundGouraud) & MENU_ITEM_CHECKED);
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptTreeReflections) & MENU_ITEM_DISABLED);
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptHorizonRipple) & MENU_ITEM_DISABLED);
    EXPECT_TRUE(FlagsOf(GraphicsOptionItems, OptTreeRipple) & MENU_ITEM_DISABLED);  // not offered
    EXPECT_TRUE(FlagsOf(GraphicsOptionItems, OptGroundFilter) & MENU_ITEM_DISABLED);
    // ... and is not shown as on.
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptTreeShadows) & MENU_ITEM_CHECKED);
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptTreeRipple) & MENU_ITEM_CHECKED);
    // Translucent water off disables its extras at the next draw; their values stay.
    ASSERT_EQ(ApplyOption(OptTranslucentWater), 0);
    // Still enabled right after the change: ApplyOption edits the value, and the marks follow only
    // with the draw below.
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptTreeReflections) & MENU_ITEM_DISABLED);
    Graphics()->Draw();
    for (int id : {OptTreeReflections, OptTreeRipple, OptHorizonRipple})
        EXPECT_TRUE(FlagsOf(GraphicsOptionItems, id) & MENU_ITEM_DISABLED) << id;
    // Keeping the value means that the reflections come back as they were once translucent water
    // is on again.
    EXPECT_EQ(Graphics()->workingFlags.values[GOLF_FLAG_TREE_REFLECTIONS], 1);
    // The fixed camera and the optimise entry are never disabled here on the default driver.
    EXPECT_FALSE(FlagsOf(GraphicsOptionItems, OptOptimise) & MENU_ITEM_DISABLED);
}

// A key works through the item that carries it, even when the options are not on screen. The item
// keeps the marks of its last draw, so a disabled one ignores its key until a new draw enables it.
TEST_F(OptionsTest, TheHotKeysWorkFromOtherPanelsWithTheMarksOfTheLastDraw)
{
    struct Case {
        int key;
        int option;
    } cases[] = {{'W', 5}, {'A', 6}, {'M', 9}, {'F', 11}, {'G', 12}};
    for (const Case& c : cases) {
        Enter(PANEL_AIM);
        const int before = StateOf(c.option);
        PressKey(c.key);
        EXPECT_NE(StateOf(c.option), before) << static_cast<char>(c.key);
    }
    // In the game options panel its own list takes the key: once, not twice.
    Enter(PANEL_GAME_OPTIONS);
    // The map is a two-way switch, so a key handled by both the list and the hot keys would end
    // where it began and the first check would fail.
    const int map = MapOn;
    PressKey('M');
    EXPECT_NE(MapOn, map);
    PressKey('M');
    EXPECT_EQ(MapOn, map);
    // Not for a player of another machine.
    Enter(PANEL_AIM);
    // The same key on the same panel does nothing when the player to move sits at another machine.
    // The hook is put back before the next step.
    TheTurnCalls.isPlayerLocal = [](int) { return 0; };
    PressKey('M');
    EXPECT_EQ(MapOn, map);
    TheTurnCalls.isPlayerLocal = [](int) { return 1; };
    // C: its row was disabled at the last draw (no green grid then), so G then C from the
    // aim panel leaves the contours alone until the options are drawn again.
    Baseline();
    // Baseline has the green grid off, and this draw turns that into a disabled contour item. The
    // key G then switches the grid on without a draw, so C still meets the old mark.
    Graphics()->Draw();
    Game()->Draw();
    ASSERT_TRUE(FlagsOf(GameOptionItems, OptGridContours) & MENU_ITEM_DISABLED);
    Enter(PANEL_AIM);
    PressKey('G');
    const int contours = GameOptions.gridContours;
    PressKey('C');
    EXPECT_EQ(GameOptions.gridContours, contours);
}

TEST_F(OptionsTest, LeavingCommitsOnlyAChange)
{
    Enter(PANEL_GRAPHICS_OPTIONS);
    // Entering the panel reads the library's flags exactly once.
    EXPECT_EQ(GetFlagsCalls, 1);
    Enter(PANEL_AIM);
    // Nothing was edited, so leaving neither writes to the library nor saves the driver's options.
    EXPECT_EQ(SetFlagsCalls, 0);
    EXPECT_TRUE(CallsOf("saveDriverOptions").empty());
    EXPECT_EQ(Graphics()->committed, 0);

    Enter(PANEL_GRAPHICS_OPTIONS);
    ASSERT_EQ(ApplyOption(OptGroundGouraud), 0);
    // A second edit in the same visit. Both are written together on leaving: one call to set the
    // flags and one save, with the look-ahead stepped from 3 to 4 and the ground switch at 0.
    ASSERT_EQ(ApplyOption(OptLookAhead), 0);
    Enter(PANEL_AIM);
    EXPECT_EQ(SetFlagsCalls, 1);
    EXPECT_EQ(CallsOf("saved"), std::vector<std::string>{"saved lookAhead=4 ground=0"});
    EXPECT_EQ(CallsOf("saveDriverOptions"), std::vector<std::string>{"saveDriverOptions(0)"});
    EXPECT_EQ(LibraryFlags.values[GOLF_FLAG_GROUND_GOURAUD], 0);
    EXPECT_EQ(Graphics()->committed, 1);
    // The next visit reads the library afresh.
    Enter(PANEL_GRAPHICS_OPTIONS);
    // The 4 now comes from the library, which shows that the commit reached it. The change mark
    // starts again at 0, so leaving now would write nothing.
    EXPECT_EQ(Graphics()->workingFlags.values[GOLF_FLAG_LOOK_AHEAD], 4);
    EXPECT_EQ(Graphics()->flagsChanged, 0);
}

// The hot keys reach the game options through OptionsMenuList, which is set as long as the panel
// is open, whether or not it is the current one.
TEST_F(OptionsTest, TheGameListIsPublishedForTheHotKeysWhileThePanelIsOpen)
{
    EXPECT_NE(OptionsMenuList, nullptr);
    PanelClose(PanelTable[PANEL_GAME_OPTIONS]);
    // Closing must clear the pointer, or a key pressed later would use a list that no longer
    // belongs to an open panel.
    EXPECT_EQ(OptionsMenuList, nullptr);
    PanelOpen(PanelTable[PANEL_GAME_OPTIONS]);
    EXPECT_NE(OptionsMenuList, nullptr);
    // The graphics panel opens and closes the optimise prompt with it.
    EXPECT_EQ(PanelTable[PANEL_OPTIMISE_PROMPT]->isOpen, 1);
    PanelClose(PanelTable[PANEL_GRAPHICS_OPTIONS]);
    EXPECT_EQ(PanelTable[PANEL_OPTIMISE_PROMPT]->isOpen, 0);
    // Opened again so that the panels are left as the test found them.
    PanelOpen(PanelTable[PANEL_GRAPHICS_OPTIONS]);
}
