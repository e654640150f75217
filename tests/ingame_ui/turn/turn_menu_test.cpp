// The turn menu: its items by the game's state, the panels it opens and closes, the
// switching and input routing, the frame loop's ways out (network events, stroke keys,
// a computer player), the message box, and the roads of a turn.
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/player_turn.h"
#include "ingame_ui/kit/slide_menu.h"
#include "ingame_ui/turn/stroke_keys.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/kit/widgets.h"
#include "network/network.h"
#include "platform/core/memory.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using namespace ingame_test;
using Log = std::vector<std::string>;

// The fakes below append to this log in call order. The tests compare it whole, or just its tail
// when earlier calls do not matter, so an added or reordered log entry changes what they expect.
Log g_calls;
// Network events still to be delivered, oldest first. An empty queue reads as event 0, which lets
// a turn go on, so a test that runs a turn must queue an ending event or bring about another way
// out.
std::deque<int> g_events;
int g_polls;
uint32_t g_remote;  // bit n: player n plays on another machine
// A null pointer means that there is no chat line, which makes the menu drop its message.
const char* g_chatText;
int g_chatSender;
// FakeLocal's neighbour playShot copies this into ShotResult. With 2 a computer player's turn
// returns TURN_ABORTED, with 0 it returns TURN_STROKE.
int g_shotResultOfPlay;
// The value of ShotShownAgain at the moment playShot was called. Looking at the flag after the
// turn would not show whether it was set or cleared before the shot.
uint8_t g_shownAgainAtPlay;

// The range check comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. An index out of range counts as local. With g_remote = 1 player 0 is
// remote and player 1 is local.
int FakeLocal(int player)
{
    return (player >= 0 && player < 32 && (g_remote & (1u << player))) ? 0 : 1;
}

int FakePoll()
{
    // Counted before the queue is looked at, so polls that find nothing count too.
    g_polls++;
    if (g_events.empty())
        return 0;
    const int e = g_events.front();
    g_events.pop_front();
    return e;
}

// The sender is written even when the text is null, so the caller must pass a valid pointer.
const char* FakeChat(int* sender)
{
    *sender = g_chatSender;
    return g_chatText;
}

// The lambdas capture nothing, which lets them convert to plain function pointers; that is why
// what they record lives in globals. Calls with an empty body leave no trace in the log, so the
// exact comparisons do not depend on how often they happen.
void InstallFakes()
{
    TurnCalls& c = TheTurnCalls;
    c.isPlayerLocal = FakeLocal;
    c.pollNetworkEvent = FakePoll;
    c.onNetMessageSent = [] { g_calls.push_back("onNetMessageSent"); };
    c.fillChatLog = [] { g_calls.push_back("fillChatLog"); };
    c.newestChatLine = FakeChat;
    c.idleCommentary = [](const InputState*) {};
    c.playMenuSound = [](const InputState*) {};
    c.chooseHoleIntroCommentary = [](int f) { g_calls.push_back("chooseHoleIntroCommentary " + std::to_string(f)); };
    c.stopSpeech = [] { g_calls.push_back("stopSpeech"); };
    c.setSoundListenerAtCamera = [] {};
    c.updateAmbience = [] {};
    c.setAmbienceActive = [](int a) { g_calls.push_back("setAmbienceActive " + std::to_string(a)); };
    c.previewShot = [] { g_calls.push_back("previewShot"); };
    // Logged just for a null input state. Calls that pass real input return 0 and leave the log
    // alone, so the number of frames does not change the expected list.
    c.handleAimInput = [](const InputState* in) {
        if (!in)
            g_calls.push_back("handleAimInput");
        return 0;
    };
    c.runShotPrediction = [] { g_calls.push_back("runShotPrediction"); };
    c.classifyShotResult = [] { g_calls.push_back("classifyShotResult"); };
    // The same rule as for handleAimInput: a call with input is silent, a call with null is
    // logged.
    c.updateGolferAction = [](const InputState* in) {
        if (!in)
            g_calls.push_back("updateGolferAction");
        return 0;
    };
    c.startGolferAction = [](int a) { g_calls.push_back("startGolferAction " + std::to_string(a)); };
    c.requestAnimationGroup = [](int g) { g_calls.push_back("requestAnimationGroup " + std::to_string(g)); };
    c.moveCameraToShot = [] { g_calls.push_back("moveCameraToShot"); };
    c.resetSwingMeter = [] { g_calls.push_back("resetSwingMeter"); };
    // The argument goes into the log because it tells the roads apart: 1 for a computer player's
    // shot, 0 for a shot that arrives as network event 4.
    c.playShot = [](int t) {
        g_calls.push_back("playShot " + std::to_string(t));
        g_shownAgainAtPlay = ShotShownAgain;
        ShotResult = static_cast<int16_t>(g_shotResultOfPlay);
    };
    c.updateWind = [] {};
    c.drawGameView = [](int) {};
    c.showMouseCursor = [](int s) { g_calls.push_back("showMouseCursor " + std::to_string(s)); };
}

// Pointing LocalNetPlayer at this object turns the game into a network game for the menu; null
// turns it back.
NetPlayer g_netPlayer{7, {}, nullptr};

float FlatGround(float, float)
{
    return 0.0f;
}

// Gives each test the same start: two players, player 0 current, human and local, with golfer 3,
// and the ball off the green. The state is global and outlives a test, so it is reset on both
// sides of the test body.
class TurnMenuTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetPlayers();
        ResetGolferRoster();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        ResetTargetStats();
        ResetNetworkForTest();
        ResetShotRecords();
        ResetPlayShotGlobals();
        ResetSwingMeterGlobals();
        ResetCourseGlobals();
        FixedCameraMode = 0;
        StrokeKeysEnabled = 0;
        OptionsMenuList = nullptr;
        ResetTurnCalls();
        // Installed after the resets, so that none of them can take a fake away again.
        InstallFakes();
        // The aim panel's golfer stands on the ground.
        LibraryEntries.GroundZ_ = FlatGround;
        g_calls.clear();
        g_events.clear();
        g_polls = 0;
        g_remote = 0;
        g_chatText = nullptr;
        g_chatSender = 0;
        g_shotResultOfPlay = 0;
        g_shownAgainAtPlay = 0;
        // Player 1 has golfer 4, whose roster name is the one the chat test expects in front of a
        // line sent by player 1.
        PlayerCount = 2;
        CurrentPlayer = 0;
        Players[0].flags = PLAYER_HUMAN;
        Players[0].golfer = 3;
        Players[1].golfer = 4;
        GolferRoster[3].swingMethod = 0;
        // Off the green: no hole loaded, so the ground reads as rough.
        TheBallPosition = {10000, 0, 10000};
    }

    // Undoes the set-up in reverse: the turn's own state first, the base fixture last, because the
    // base was there first and the rest was built on it.
    void TearDown() override
    {
        if (CurrentTurnMenu)
            TurnMenuDestroy(CurrentTurnMenu);
        RemoveHole();
        ResetTargetStats();
        ResetNetworkForTest();
        ResetTurnCalls();
        OptionsMenuList = nullptr;
        StrokeKeysEnabled = 0;
        FixedCameraMode = 0;
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetPlayers();
        ResetGolferRoster();
        InGameUiTest::TearDown();
    }

    // The walk stops at the MENU_END entry, whose id is left out. A list without that entry would
    // be read past its end.
    static std::vector<int> Ids(const MenuItem* items)
    {
        std::vector<int> ids;
        for (const MenuItem* item = items; item->type != MENU_END; item++)
            ids.push_back(item->id);
        return ids;
    }

    // Gives one character for each item, so position n in this string belongs to position n in
    // Ids. Escape has no printable character and is shown as '^'.
    static std::string Keys(const MenuItem* items)
    {
        std::string keys;
        for (const MenuItem* item = items; item->type != MENU_END; item++)
            keys += item->hotKey == HOST_KEY_ESCAPE ? '^' : static_cast<char>(item->hotKey);
        return keys;
    }

    // The map has the same ground everywhere, so the ball can stay where SetUp put it. The hole
    // has to be removed before a case that expects the ball off the green.
    static void Green()
    {
        InstallHole(UniformHoleMap({4}), UniformGroundBytes());
    }

    static void TargetCourse()
    {
        // The session's own form: a heap holder that ResetTargetStats frees.
        TargetStats** holder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
        *holder = nullptr;
        TargetStatsHolder = CreateTargetStats(holder, 2);
    }
};

// Each row changes the plain game, builds one menu and compares its list, then the state is put
// back so that rows do not add up. A new row that touches other state needs its own line in the
// clean-up at the end of the loop.
TEST_F(TurnMenuTest, TheItemsFollowTheGame)
{
    struct Case {
        const char* name;
        void (*set)();
        bool remote;
        std::vector<int> ids;
        // Matches ids place by place. In the practice game id 6 has key S, 17 has P, 15 has T, 19
        // has Q and 0 has Escape. Keys are not tied to ids: in championship match play id 10 has
        // key 9, and on a target course ids 20 and 22 have keys 6 and 7.
        const char* keys;
    } cases[] = {
        {"practice game", [] {}, false, {1, 2, 3, 4, 5, 6, 8, 17, 15, 19, 0}, "12345S8PTQ^"},
        {"fixed camera", [] { FixedCameraMode = 1; }, false, {3, 4, 5, 6, 8, 17, 15, 19, 0}, "345S8PTQ^"},
        {"ball on the green", Green, false, {1, 2, 4, 5, 6, 8, 17, 15, 19, 0}, "1245S8PTQ^"},
        {"network game", [] { LocalNetPlayer = &g_netPlayer; }, false, {1, 2, 3, 4, 5, 24, 8, 17, 15, 19, 0},
         "12345M8PTQ^"},
        {"stroke play", [] { GameType = GameTypeStrokePlay; }, false, {1, 2, 3, 4, 5, 6, 7, 8, 17, 15, 19, 0},
         "12345S78PTQ^"},
        {"target course", TargetCourse, false, {1, 2, 3, 4, 5, 6, 20, 22, 8, 17, 15, 19, 0}, "12345S678PTQ^"},
        {"tour stroke play",
         [] {
             TourMode = 1;
             GameType = GameTypeStrokePlay;
         },
         false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 15, 19, 0}, "12345S789PTQ^"},
        {"championship match play",
         [] {
             ChampionshipMode = 1;
             GameType = GameTypeMatchPlay;
         },
         false, {1, 2, 3, 4, 5, 6, 8, 10, 17, 15, 19, 0}, "12345S89PTQ^"},
        {"mouse swing", [] { GolferRoster[3].swingMethod = 2; }, false, {1, 2, 3, 4, 5, 6, 8, 18, 16, 19, 0},
         "12345S8PTQ^"},
        {"remote player", [] {}, true, {1, 2, 5, 6, 8, 19, 13}, "125S8Q^"},
        {"remote on the green, stroke play", [] {
             Green();
             GameType = GameTypeStrokePlay;
         },
         true, {1, 2, 5, 6, 7, 8, 19, 13}, "125S78Q^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state must be set before the menu is built, because the constructor fills the item
        // list from it.
        c.set();
        // Bit 0 is player 0, the current player.
        g_remote = c.remote ? 1 : 0;
        TurnMenu menu{};
        if (c.remote)
            TurnMenuRemote(&menu);
        else
            TurnMenuConstruct(&menu);
        const MenuItem* items = c.remote ? RemoteTurnMenuItems : TurnMenuItems;
        EXPECT_EQ(Ids(items), c.ids);
        EXPECT_EQ(Keys(items), c.keys);
        for (const MenuItem* item = items; item->type != MENU_END; item++) {
            EXPECT_EQ(item->label, InGameText(34, item->id));
            EXPECT_EQ(item->callback, OpenPanelCallback);
            // The Escape entry is the list's title and the others are plain text items. This is
            // the entry that moving the selection has to skip.
            EXPECT_EQ(item->type, item->hotKey == HOST_KEY_ESCAPE ? MENU_TITLE : MENU_TEXT);
        }
        EXPECT_EQ(CurrentTurnMenu, &menu);
        // A menu starts on the panel it goes back to: 13 when watching a remote player, 0 for a
        // local one.
        EXPECT_EQ(menu.current, c.remote ? PanelTable[13] : PanelTable[0]);
        TurnMenuDestroy(&menu);
        EXPECT_EQ(CurrentTurnMenu, nullptr);
        for (int id = 0; id < PANEL_COUNT; id++) {
            // Some ids may have no panel, so the entry is tested before it is read.
            if (PanelTable[id]) {
                EXPECT_EQ(PanelTable[id]->isOpen, 0) << id;
            }
        }
        // Back to the plain game for the next case.
        RemoveHole();
        ResetTargetStats();
        ResetNetworkForTest();
        ResetGameSetupGlobals();
        FixedCameraMode = 0;
        GolferRoster[3].swingMethod = 0;
    }
}

// Combines the states that add items: the target course brings 20 and 22, stroke play 7 and the
// tour 9, while the network game puts 24 in the place of 6.
TEST_F(TurnMenuTest, TheLongestListsFillTheirArraysExactly)
{
    LocalNetPlayer = &g_netPlayer;
    TargetCourse();
    GameType = GameTypeStrokePlay;
    TourMode = 1;
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    // Fifteen items, so the terminator is the sixteenth entry.
    EXPECT_EQ(Ids(TurnMenuItems), (std::vector<int>{1, 2, 3, 4, 5, 24, 20, 22, 7, 8, 9, 17, 15, 19, 0}));
    // The terminator must sit in the last slot. An item added to this combination needs a larger
    // TURN_MENU_ITEMS, or the list runs over its array.
    EXPECT_EQ(TurnMenuItems[TURN_MENU_ITEMS - 1].type, MENU_END);
    TurnMenuDestroy(&menu);

    g_remote = 1;
    TurnMenu remote{};
    TurnMenuRemote(&remote);
    // The watching list leaves out 3, 4, 17 and 15 and ends with 13 in place of 0, which gives
    // eleven items before the terminator.
    EXPECT_EQ(Ids(RemoteTurnMenuItems), (std::vector<int>{1, 2, 5, 24, 20, 22, 7, 8, 9, 19, 13}));
    EXPECT_EQ(RemoteTurnMenuItems[REMOTE_TURN_MENU_ITEMS - 1].type, MENU_END);
    TurnMenuDestroy(&remote);
}

// With a target course and stroke play together, ids 22 and 7 both answer to the key 7. Item 22
// comes earlier in the list and is the one that opens.
TEST_F(TurnMenuTest, SevenChoosesTheTargetCardAndDownNeverLandsOnTheTitle)
{
    TargetCourse();
    GameType = GameTypeStrokePlay;
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    Press('7');
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.current, PanelTable[22]);

    const int count = menu.list->count;
    // Three times the item count takes the selection past the end of the list more than once, so
    // the wrap-around is covered as well as the steps between items.
    for (int i = 0; i < 3 * count; i++) {
        MenuListDown(menu.list);
        EXPECT_NE(menu.list->items[menu.list->selected].type, MENU_TITLE) << i;
    }
    for (int i = 0; i < 3 * count; i++) {
        MenuListUp(menu.list);
        EXPECT_NE(menu.list->items[menu.list->selected].type, MENU_TITLE) << i;
    }
    TurnMenuDestroy(&menu);
}

// Logs the turn's calls to it; its flags are the test's.
class RoutedPanel : public Panel {
public:
    // An update value of 1 keeps the panel open; 0 tells the menu that the panel is done, and the
    // menu goes back to its default panel.
    explicit RoutedPanel(uint16_t f, int update = 1) : update(update) { flags = f; }
    void Activate() override { log.push_back("Activate"); }
    void Deactivate() override { log.push_back("Deactivate"); }
    int Update(const InputState*) override
    {
        log.push_back("Update");
        return update;
    }
    void Draw() override { log.push_back("Draw"); }
    Log log;
    int update;
};

// Counts its ticks and takes every input.
class TickCounter : public Widget {
public:
    // The counters belong to the fixture and are reached by pointer, so they can still be read
    // after the widget group has destroyed the widget.
    explicit TickCounter(int* ticks, int* inputs) : ticks(ticks), inputs(inputs) {}
    void Tick() override { ++*ticks; }
    int HandleInput(const InputState*) override
    {
        // Returning 1 claims the input, so hudInputs shows whether the routing reached the HUD.
        ++*inputs;
        return 1;
    }
    int* ticks;
    int* inputs;
};

// Holds a real local menu with a counting HUD. Tests put their own panels into current and
// defaultPanel directly and then send input or switch, without running the frame loop.
class TurnRoutingTest : public TurnMenuTest {
protected:
    void SetUp() override
    {
        TurnMenuTest::SetUp();
        TurnMenuConstruct(&menu);
        // The HUD replaced by one counting widget.
        WidgetGroupDestroyAll(menu.hud);
        // The null pointer ends the list.
        Widget* const list[] = {new TickCounter(&ticks, &hudInputs), nullptr};
        WidgetGroupCreate(menu.hud, list);
    }

    void TearDown() override
    {
        // Tests leave current pointing at panels on their own stack, which are gone by now.
        // Clearing it keeps the destruction from calling into a dead panel. The base TearDown then
        // finds CurrentTurnMenu null and does not destroy the menu a second time.
        menu.current = nullptr;
        TurnMenuDestroy(&menu);
        TurnMenuTest::TearDown();
    }

    TurnMenu menu{};
    int ticks = 0;
    int hudInputs = 0;
};

// The first switch starts from no panel, so nothing is deactivated. The second names the panel
// that is already current, which means going back: it is deactivated and the default one
// activated. Both switches tick the HUD once, hence 1 and then 2.
TEST_F(TurnRoutingTest, SwitchingDeactivatesFirstTicksTheHudAndChoosingAgainGoesBack)
{
    RoutedPanel aim(0), other(0);
    menu.current = nullptr;
    menu.defaultPanel = &aim;
    TurnMenuSwitchPanel(&menu, &other);
    EXPECT_EQ(menu.current, &other);
    EXPECT_EQ(other.log, Log({"Activate"}));
    EXPECT_EQ(ticks, 1);
    TurnMenuSwitchPanel(&menu, &other);
    EXPECT_EQ(menu.current, &aim);
    EXPECT_EQ(other.log, Log({"Activate", "Deactivate"}));
    EXPECT_EQ(aim.log, Log({"Activate"}));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(TurnMenuPanelMode(&menu), PanelModeMenu);
    // The mode is read from the current panel when it is asked for, so changing the panel's field
    // is enough. Without a menu the answer is 0.
    other.mode = PanelModeWatch;
    TurnMenuSwitchPanel(&menu, &other);
    EXPECT_EQ(TurnMenuPanelMode(&menu), PanelModeWatch);
    EXPECT_EQ(TurnMenuPanelMode(nullptr), 0);

    // An item of the list opens its panel; an id without an item opens nothing.
    menu.current = nullptr;
    EXPECT_EQ(TurnMenuOpenPanel(&menu, 8), 1);
    EXPECT_EQ(menu.current, PanelTable[8]);
    // Neither 14 nor 13 is in a local player's list. The call returns 0 and leaves the current
    // panel as it was.
    EXPECT_EQ(TurnMenuOpenPanel(&menu, 14), 0);
    EXPECT_EQ(TurnMenuOpenPanel(&menu, 13), 0);
    EXPECT_EQ(menu.current, PanelTable[8]);
}

TEST_F(TurnRoutingTest, AltF4MakesTheQuitMenuCurrentAndClearsTheBit)
{
    // Shown first so that the test can see the request hide it.
    SlideMenuShow(menu.slide);
    TheAppWindow->requestFlags |= REQUEST_ALT_F4;
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.current, PanelTable[19]);
    EXPECT_EQ(menu.slide->state, SLIDE_HIDDEN);
    // The bit has to go once it is handled. If it stayed set, the next frame would choose the quit
    // panel again, and choosing the current panel again leads back to the default.
    EXPECT_EQ(TheAppWindow->requestFlags & REQUEST_ALT_F4, 0u);
    // The request opens the quit panel; it does not itself ask the game to end.
    EXPECT_EQ(QuitGameRequested, 0);
}

TEST_F(TurnRoutingTest, TheHudGetsInputOutsideTheBoxOnlyWithItsFlag)
{
    struct Case {
        uint16_t flags;
        int x, y;
        int hudInputs;
        int updates;
    } cases[] = {
        {0, 5, 5, 0, 1},                                // no flag: the panel alone
        {PanelFlagHudInputOutside, 5, 5, 1, 0},         // outside the box: the HUD takes it
        {PanelFlagHudInputOutside, 320, 240, 0, 1},     // inside: the panel
    };
    for (const Case& c : cases) {
        RoutedPanel panel(c.flags);
        // The box starts at (300, 200) and is 40 by 40. The point (5, 5) is outside, while (320,
        // 240), with y at 200 + 40, must still count as inside.
        panel.x = 300;
        panel.y = 200;
        panel.w = 40;
        panel.h = 40;
        menu.current = &panel;
        menu.defaultPanel = &panel;
        hudInputs = 0;
        MoveMouse(c.x, c.y);
        TurnMenuHandleInput(&menu, Frame());
        EXPECT_EQ(hudInputs, c.hudInputs) << c.flags << " " << c.x;
        int updates = 0;
        // The comparison adds 1 or 0, so other logged calls such as Draw do not count.
        for (const std::string& s : panel.log)
            updates += s == "Update";
        EXPECT_EQ(updates, c.updates) << c.flags << " " << c.x;
        // The panel dies at the end of this round, so the menu must not keep pointing at it.
        menu.current = nullptr;
    }
    // No current panel: the slide menu, then the HUD.
    hudInputs = 0;
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(hudInputs, 1);
}

TEST_F(TurnRoutingTest, NoSlideMenuWithoutItsFlagAndEscapeGoesBackToTheDefault)
{
    RoutedPanel aim(0), plain(0);
    menu.defaultPanel = &aim;
    menu.current = &plain;
    Press(HOST_KEY_ALT);
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.slide->state, SLIDE_HIDDEN);
    // The key is let go and a frame passes, so that the next press starts from a released key.
    Release(HOST_KEY_ALT);
    Frame();

    RoutedPanel sliding(PanelFlagSlideMenu);
    menu.current = &sliding;
    Press(HOST_KEY_ALT);
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_NE(menu.slide->state, SLIDE_HIDDEN);
    // Hidden again so that it cannot take the Escape that follows.
    SlideMenuHide(menu.slide);
    Release(HOST_KEY_ALT);
    Frame();

    menu.current = &plain;
    Press(HOST_KEY_ESCAPE);
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.current, &aim);
    // Its Update returns 0, which closes it without a switch by the player: it is updated, then
    // deactivated, and the default panel is current again.
    RoutedPanel closing(0, 0);
    menu.current = &closing;
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.current, &aim);
    EXPECT_EQ(closing.log, Log({"Update", "Deactivate"}));
}

// Global because the menu item's callback is a plain function pointer and cannot capture.
uint8_t g_optionChosen;

// The list stands in for the options menu with a single item on the key K, so the count tells
// whether that list got the key.
TEST_F(TurnRoutingTest, TheOptionsHotKeysRunOnlyForALocalPlayerAndNeverInTheOptionsPanel)
{
    MenuItem options[] = {
        {30, 0, 'K', MENU_TEXT, "Option", 0, [](MenuItem*) { g_optionChosen++; }},
        {0, 0, -1, MENU_END, nullptr, 0, nullptr},
    };
    MenuList list;
    MenuListInit(&list, -1, options);
    OptionsMenuList = &list;
    struct Case {
        Panel* panel;
        bool remote;
        int chosen;
    } cases[] = {
        {nullptr, false, 1},        // a panel of our own with the hot-key flag
        {nullptr, true, 0},         // the same for a remote player
        {PanelTable[4], false, 0},  // the options panel itself
    };
    RoutedPanel keyed(PanelFlagMenuHotKeys);
    for (const Case& c : cases) {
        Panel* panel = c.panel ? c.panel : &keyed;
        // The options panel gets the flag too. The key then fails to run because of which panel it
        // is, not because the flag is missing.
        if (c.panel)
            panel->flags |= PanelFlagMenuHotKeys;
        menu.current = panel;
        menu.defaultPanel = panel;
        g_remote = c.remote ? 1 : 0;
        g_optionChosen = 0;
        Press('K');
        TurnMenuHandleInput(&menu, Frame());
        Release('K');
        Frame();
        EXPECT_EQ(g_optionChosen, c.chosen) << c.remote;
    }
    // Both pointers lead to locals of this test, so they are cleared before those go away.
    menu.current = nullptr;
    OptionsMenuList = nullptr;
    MenuListDestroy(&list);
}

class TurnRunTest : public TurnMenuTest {
protected:
    // Takes a turn from construction to destruction and returns its result. The caller prepares
    // the way out first, through g_events, OnPresent or the player's flags; otherwise the loop has
    // nothing to end it.
    uint8_t Run(bool remote = false)
    {
        g_remote = remote ? 1 : 0;
        TurnMenu menu{};
        if (remote)
            TurnMenuRemote(&menu);
        else
            TurnMenuConstruct(&menu);
        // Cleared after construction, so the log does not hold what the constructor called, such
        // as the aim panel's startGolferAction.
        g_calls.clear();
        const uint8_t r = TurnMenuRun(&menu);
        lastMessage = menu.message ? menu.message : "";
        TurnMenuDestroy(&menu);
        return r;
    }
    std::string lastMessage;
};

TEST_F(TurnRunTest, TheNetworkEventsEndTheTurnOrLetItGoOn)
{
    for (int event = 0; event <= 24; event++) {
        SCOPED_TRACE(event);
        // A start (1) and a failed network (20) end the turn like any other event.
        const bool goesOn = event == 0 || event == 5 || event == 8 || event == 15 || event == 16 || event == 18 ||
                            event == 19;
        // The trailing 3 ends a turn that the first event let go on. Event 5 is passed over and 3
        // ends the turn, so the result is 3 after two polls; event 7 ends it at once, so the
        // result is 7 after one.
        g_events = {event, 3};
        g_polls = 0;
        ShotShownAgain = 0;
        const uint8_t r = Run();
        if (goesOn) {
            EXPECT_EQ(r, 3);
            EXPECT_EQ(g_polls, 2);
        } else {
            EXPECT_EQ(r, event);
            EXPECT_EQ(g_polls, 1);
        }
        // Event 4 is the remote player's shot. It is played before the turn returns, with
        // ShotShownAgain already raised from the 0 set above, and the flag stays raised
        // afterwards.
        if (event == 4) {
            const Log tail(g_calls.end() - 2, g_calls.end());
            EXPECT_EQ(tail, Log({"onNetMessageSent", "playShot 0"}));
            EXPECT_EQ(g_shownAgainAtPlay, 1);
            EXPECT_EQ(ShotShownAgain, 1);
        }
        // Event 18 refills the chat log while the turn goes on.
        if (event == 18) {
            EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "fillChatLog"), g_calls.end());
        }
        // Whatever ended the turn, the hole map and the trail must be off again.
        EXPECT_EQ(HoleMapActive, 0);
        EXPECT_EQ(ShowTrail, 0);
    }
}

// The queued event ends the turn at its first poll, so the log holds the preparation and little
// else, and can be compared whole.
TEST_F(TurnRunTest, APreparationRunsBeforeTheFirstFrameAndSetsTheSwitches)
{
    TheShotSettings.power = 73;
    g_events = {2};
    // Counting starts here, so that number 2 below is the turn's own frame, where the switches are
    // already set.
    Presents = 0;
    OnPresent = [](int present) {
        if (present == 2) {
            EXPECT_EQ(HoleMapActive, 1);
            EXPECT_EQ(ShowTrail, 1);
            EXPECT_EQ(TrailAllowed, 1);
            EXPECT_EQ(ShowGreenOverlay, 1);
        }
    };
    EXPECT_EQ(Run(), 2);
    const Log expected = {"previewShot", "handleAimInput", "runShotPrediction", "classifyShotResult",
                          "updateGolferAction", "startGolferAction 5", "chooseHoleIntroCommentary 0",
                          "moveCameraToShot", "resetSwingMeter", "handleAimInput"};
    EXPECT_EQ(g_calls, expected);
    // The preparation copies the power of the shot settings to the meter.
    EXPECT_EQ(TheShotSettings.meterPower, 73);
    EXPECT_EQ(Presents, 2);  // the world alone, then one frame of the turn
    EXPECT_EQ(SwingMeter.meterVisible, 0);
}

// Each row after the first takes away one condition. The turn must then run on to event 2, with
// strokes and distance untouched.
TEST_F(TurnRunTest, TheStrokeKeysNeedCtrlBreakAnFKeyAndALocalGameWithTheCodeWord)
{
    struct Case {
        const char* name;
        bool enabled, network, fKey;
        uint8_t result;
    } cases[] = {
        {"all", true, false, true, TURN_STROKE},
        {"no code word", false, false, true, 2},
        {"network game", true, true, true, 2},
        {"no F key", true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeKeysEnabled = c.enabled ? 1 : 0;
        LocalNetPlayer = c.network ? &g_netPlayer : nullptr;
        Players[0].strokes = 5;
        Players[0].distance = 12345;
        g_polls = 0;
        g_events.clear();
        // The keys go down during the first present, so the next frame's input has them.
        // Ctrl+Break reaches a program as the cancel key, and HOST_KEY_F1 + 2 is F3.
        OnPresent = [&](int present) {
            if (present == 1) {
                if (c.fKey)
                    Press(HOST_KEY_F1 + 2);
                Press(HOST_KEY_CANCEL);
            }
            // Queued a present later than the keys, so that the event cannot end the turn before
            // they were read. It ends the rows in which the stroke keys do nothing.
            if (present == 2)
                g_events = {2};
        };
        const uint8_t r = Run();
        EXPECT_EQ(r, c.result);
        // F3 is two places after F1 and sets the strokes to 2; the distance becomes 0.
        EXPECT_EQ(Players[0].strokes, c.result == TURN_STROKE ? 2 : 5);
        EXPECT_EQ(Players[0].distance, c.result == TURN_STROKE ? 0 : 12345);
        Release(HOST_KEY_CANCEL);
        Release(HOST_KEY_F1 + 2);
        // A frame with the keys up, so that the next row does not begin with them held.
        Frame();
        ClearRecords();
    }
    LocalNetPlayer = nullptr;
}

// Flags of 0 make player 0 a computer player, and with g_remote at 0 it belongs to this machine.
// No event is queued: the shot itself ends the turn.
TEST_F(TurnRunTest, AComputerPlayerOfThisMachineShootsAtOnce)
{
    Players[0].flags = 0;
    for (int aborted = 0; aborted <= 1; aborted++) {
        g_shotResultOfPlay = aborted ? 2 : 0;
        // Raised beforehand to show that the turn clears it before playShot and leaves it clear.
        ShotShownAgain = 1;
        EXPECT_EQ(Run(), aborted ? TURN_ABORTED : TURN_STROKE);
        const Log tail(g_calls.end() - 4, g_calls.end());
        EXPECT_EQ(tail, Log({"previewShot", "moveCameraToShot", "resetSwingMeter", "playShot 1"}));
        EXPECT_EQ(g_shownAgainAtPlay, 0);
        EXPECT_EQ(ShotShownAgain, 0);
    }
}

TEST_F(TurnRunTest, QuitEndsTheTurnWithZero)
{
    // With no events queued and a human player, this request is the way out of the loop.
    OnPresent = [](int present) {
        if (present == 3)
            QuitGameRequested = 1;
    };
    EXPECT_EQ(Run(), TURN_ABORTED);
}

TEST_F(TurnRunTest, AChatLineShowsTheSendersNameForThreeSeconds)
{
    // Sender 1 is an index into the players, and player 1 has golfer 4, so the name comes from
    // that roster entry.
    std::string name(GolferRoster[4].name);
    g_chatText = "hello";
    g_chatSender = 1;
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    TurnMenuShowLatestChat(&menu);
    ASSERT_NE(menu.message, nullptr);
    EXPECT_EQ(std::string(menu.message), name + ": hello");
    // Some milliseconds may pass between the call and this check.
    EXPECT_LE(GetGameTime() - menu.messageTime, 5u);

    // Drawn until 3000 ms have passed, freed after the frame that passes them.
    const auto boxAt = [](int top) {
        for (const Quad& q : Quads)
            if (FrameAt(q) == FRAME_PLAIN_FACE && q.y0 == top)
                return true;
        return false;
    };
    const int boxTop = (2 * UiLayout[HudSpacing]) + FONT_SMALL_LINE;
    // The start time is moved instead of waiting: 2990 ms is just short of the limit, 3010 ms just
    // past it.
    menu.messageTime = GetGameTime() - 2990;
    TurnMenuDraw(&menu);
    EXPECT_NE(menu.message, nullptr);
    EXPECT_TRUE(boxAt(boxTop));
    menu.messageTime = GetGameTime() - 3010;
    TurnMenuDraw(&menu);
    EXPECT_EQ(menu.message, nullptr);

    // One line lower in skins games.
    GameType = GameTypeSkins;
    TurnMenuShowLatestChat(&menu);
    // Drops the quads of the earlier draws, so that the box found is from this one.
    Quads.clear();
    TurnMenuDraw(&menu);
    EXPECT_TRUE(boxAt(boxTop + FONT_SMALL_LINE + UiLayout[HudSpacing]));

    // A sender outside the session's players has no name to show.
    g_chatSender = 9;
    TurnMenuShowLatestChat(&menu);
    EXPECT_EQ(std::string(menu.message), "hello");
    g_chatText = nullptr;
    // A missing line also removes the message that was showing.
    TurnMenuShowLatestChat(&menu);
    EXPECT_EQ(menu.message, nullptr);
    TurnMenuDestroy(&menu);
}

// Panel 14 is opened for the turn but has no item in the list, so opening by id cannot choose it.
// The loop tries each id to show this.
TEST_F(TurnRunTest, ARemoteTurnWatchesAndNeverMakesTheReplayCameraCurrent)
{
    g_remote = 1;
    TurnMenu menu{};
    TurnMenuRemote(&menu);
    EXPECT_EQ(menu.defaultPanel, PanelTable[13]);
    EXPECT_EQ(PanelTable[14]->isOpen, 1);
    EXPECT_EQ(PanelTable[15]->isOpen, 0);
    TurnMenuOpenPanel(&menu, 2);
    EXPECT_EQ(menu.current, PanelTable[2]);
    Press(HOST_KEY_ESCAPE);
    TurnMenuHandleInput(&menu, Frame());
    EXPECT_EQ(menu.current, PanelTable[13]);
    for (int id = 0; id < PANEL_COUNT; id++) {
        TurnMenuOpenPanel(&menu, id);
        EXPECT_NE(menu.current, PanelTable[14]) << id;
    }
    TurnMenuDestroy(&menu);
    EXPECT_EQ(PanelTable[14]->isOpen, 0);
}

// The network and tour items open panels 24 and 9. Once those modes are gone, a list worked out
// from the present state would lack them, so closing must follow what is really open.
TEST_F(TurnRunTest, TheDestructorClosesWhatTheTurnOpenedEvenWhenTheGameChanged)
{
    LocalNetPlayer = &g_netPlayer;
    TourMode = 1;
    GameType = GameTypeStrokePlay;
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    EXPECT_EQ(PanelTable[24]->isOpen, 1);
    EXPECT_EQ(PanelTable[9]->isOpen, 1);
    // The network game is lost and the tour ends mid-turn.
    LocalNetPlayer = nullptr;
    TourMode = 0;
    GameType = GameTypeMatchPlay;
    TurnMenuDestroy(&menu);
    for (int id = 0; id < PANEL_COUNT; id++) {
        if (PanelTable[id]) {
            EXPECT_EQ(PanelTable[id]->isOpen, 0) << id;
        }
    }
    PanelClose(PanelTable[9]);  // closing a closed panel does nothing
    EXPECT_EQ(PanelTable[9]->isOpen, 0);
}

// Both roads build, run and destroy a menu of their own. Nothing clears the log after construction
// here, so the constructor's calls come first in it.
TEST_F(TurnRunTest, TheRoadsShowTheCursorAndReturnTheTurnsResult)
{
    g_events = {6};
    EXPECT_EQ(RunHumanTurn(), 6);
    // Built (the aim panel takes the stance), the cursor shown, then the turn runs. The
    // club panel's request for the swing animation is not part of this order.
    std::erase_if(g_calls, [](const std::string& c) { return c.rfind("requestAnimationGroup", 0) == 0; });
    // Stops the test before the two indexed reads if the log is too short.
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "startGolferAction 5");
    EXPECT_EQ(g_calls[1], "showMouseCursor 1");
    EXPECT_EQ(CurrentTurnMenu, nullptr);
    g_remote = 1;
    g_events = {4};
    g_calls.clear();
    // The result of a remote turn ended by event 4 is TURN_REMOTE_SHOT, and the shot is the last
    // thing logged.
    EXPECT_EQ(RunRemoteTurn(), TURN_REMOTE_SHOT);
    EXPECT_EQ(g_calls.back(), "playShot 0");
}

}  // namespace

namespace {

// Covers the choice made from the current player: a computer player shoots with the cursor hidden
// and no menu left behind, a local human gets the menu with the cursor shown, and a remote player
// is watched.
TEST_F(TurnRunTest, RunPlayerTurnShootsAtOnceForAComputerAndRunsAMenuOtherwise)
{
    Players[0].flags = 0;
    for (int aborted = 0; aborted <= 1; aborted++) {
        g_calls.clear();
        g_shotResultOfPlay = aborted ? 2 : 0;
        ShotShownAgain = 1;
        // A pending request to aim at the pin must be used up by the computer's shot.
        AimAtPinRequest = 1;
        EXPECT_EQ(RunPlayerTurn(), aborted ? TURN_ABORTED : TURN_STROKE);
        const Log expected = {"setAmbienceActive 1", "stopSpeech", "showMouseCursor 0", "previewShot",
                              "handleAimInput", "runShotPrediction", "updateGolferAction", "startGolferAction 5",
                              "chooseHoleIntroCommentary 0", "moveCameraToShot", "resetSwingMeter", "playShot 1"};
        // The whole order matters: the shot is aimed and predicted, then the camera moved and the
        // meter reset, and the shot is played last.
        EXPECT_EQ(g_calls, expected);
        EXPECT_EQ(g_shownAgainAtPlay, 0);
        EXPECT_EQ(ShotShownAgain, 0);
        EXPECT_EQ(AimAtPinRequest, 0);
        EXPECT_EQ(CurrentTurnMenu, nullptr);
    }

    // A human of this machine gets the turn menu; a player elsewhere is watched.
    Players[0].flags = PLAYER_HUMAN;
    g_calls.clear();
    g_events = {7};
    EXPECT_EQ(RunPlayerTurn(), 7);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "showMouseCursor 1"), g_calls.end());
    // The player is still flagged human, so being on another machine must outweigh that flag.
    g_remote = 1;
    g_events = {4};
    EXPECT_EQ(RunPlayerTurn(), TURN_REMOTE_SHOT);
    EXPECT_EQ(g_calls.back(), "playShot 0");
    EXPECT_EQ(CurrentTurnMenu, nullptr);
}

}  // namespace

namespace {

// The club selection, both option panels, the score card and the hole information close
// with Escape, back to the aim; Return is left to the panel and keeps it open.
TEST_F(TurnMenuTest, EscapeClosesATurnPanelAndReturnLeavesItOpen)
{
    // Item 7 exists just in stroke play; in another game type it could not be opened.
    GameType = GameTypeStrokePlay;
    TurnMenu menu{};
    TurnMenuConstruct(&menu);
    for (int id : {PANEL_CLUB_SELECT, PANEL_GAME_OPTIONS, PANEL_GRAPHICS_OPTIONS, 7, 8}) {
        for (int key : {HOST_KEY_ESCAPE, HOST_KEY_RETURN}) {
            SCOPED_TRACE(id);
            // After a Return round the panel is still open. Starting from the default gives every
            // round the same start, since choosing a panel that is already current would close it.
            TurnMenuSwitchPanel(&menu, menu.defaultPanel);
            TurnMenuOpenPanel(&menu, id);
            Panel* opened = menu.current;
            // Ends the test if the panel did not open, because the key would then go to another
            // panel and prove nothing.
            ASSERT_EQ(opened, PanelTable[id]);
            Frame();
            Press(key);
            TurnMenuHandleInput(&menu, Frame());
            Release(key);
            Frame();
            // Escape must lead to the default panel, while Return must leave the panel that was
            // opened.
            EXPECT_EQ(menu.current, key == HOST_KEY_ESCAPE ? menu.defaultPanel : opened) << key;
        }
    }
    TurnMenuDestroy(&menu);
}

}  // namespace
