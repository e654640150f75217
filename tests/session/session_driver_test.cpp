// The session driver on a fixture hole: scripted turns stand in for the shots, a
// recording network fake plays the host (with a remote player and a scripted poll when
// a test wants one), and the calls are compared in order.
#include "ingame_ui/flow/panel_runs.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/system/clock.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "network/game_messages.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/memory.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rounds_field.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "ingame_ui/turn/player_turn.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "tests/session/session_state.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/hole_start.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_display.h"

namespace {

constexpr int LIE_FAIRWAY = 5;
constexpr int LIE_GREEN = 4;

// What one scripted stroke leaves: the ball this far short of the pin along x (0 holed).
struct Shot {
    int32_t shortOfPin;
    bool water = false;
};

class SessionDriverTest;
SessionDriverTest* g_test = nullptr;
std::vector<std::string> g_log;

void Log(const std::string& what) { g_log.push_back(what); }

class SessionDriverTest : public ::testing::Test {
public:
    // Strokes of each player on every hole (the last one holes); empty: 3 strokes each.
    std::vector<std::vector<Shot>> plan;
    // Per turn, before the stroke: a test's own step (quit, check state).
    std::function<void(int turn)> onTurn;
    // The answer of the turn (1 a stroke) unless a test changes it.
    std::function<int(int turn)> turnResult;
    // Players not played on this machine (bit n), and the scripted poll.
    uint32_t remote = 0;
    std::deque<NetEventReport> poll;
    int turns = 0;
    int holesLoaded = 0;
    std::vector<int> holesScored;
    std::vector<StrokeReport> strokesHeard;
    std::vector<int> turnPlayers;
    uint32_t loadTime = 0, pinTime = 0;

protected:
    GolferLibrary golfers_;
    TestDisplay display_{640, 480, 16};
    RecordingLibrary view_;  // the boards draw the view under them

    void SetUp() override
    {
        SetPanelRunAnswer(1);
        ResetSessionState();
        ResetStrokeRules();
        ResetSessionDriverGlobals();
        ResetTargetStats();
        ResetShotRecords();
        ResetPlayShotGlobals();
        ResetFlightWatchGlobals();
        ResetCompetitionState();
        ResetCourseGlobals();
        ResetGolferModels();
        ResetGolferActions();
        ResetWalkingGolfers();
        ResetWind();
        SetVirtualClockForTest(1);
        UseSceneLibrary();
        BindGolferEntries();
        view_.Bind();
        g_log.clear();
        g_test = this;

        Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
        CourseListInit(Courses);
        const char* names[3] = {"LINKS", "RANGE", "TARGETS"};
        for (int k = 0; k < 3; ++k) {
            Course* c = CreateCourse(names[k], names[k], "", static_cast<int8_t>(k), static_cast<uint32_t>(k + 1), 18);
            for (int h = 0; h < 18; ++h)
                c->holes[h].par = 4;
            CourseListAdd(Courses, c);
        }
        CourseNumber = 1;
        HoleNumber = 0;
        NineSelection = 1;
        GameType = GameTypeStrokePlay;
        GameOptions.commentator = 3;
        GameOptions.computerShotsShown = 0;
        GameOptions.SkinBase = 50;
        GameOptions.SkinValue = 50;
        PlayerCount = 2;
        for (int i = 0; i < 4; ++i) {
            Players[i] = PlayerRecord{};
            Players[i].golfer = static_cast<uint8_t>(10 + i);
        }

        SessionDriverCalls& calls = SessionDriverCallsForTest();
        calls.switchToNextHole = [] {
            Log("SwitchToNextHole");
            g_test->LoadFixtureHole();
        };
        calls.runPlayerTurn = [] { return g_test->Turn(); };
        calls.holeIntroScreen = [] {
            Log("HoleIntroScreen");
            AimFromTeeRequest = 1;
        };
        calls.showMatchHoleResult = [](int local) { Log("ShowMatchHoleResult " + std::to_string(local)); };
        calls.showStrokeHoleResult = [] { Log("ShowStrokeHoleResult"); };
        calls.runMessagePanel = [](const char* text) { Log(std::string("Message ") + text); };
        calls.runCardPanel = [] { Log("RunCardPanel"); };
        calls.askOptimiseAtStart = [] { Log("AskOptimiseAtStart"); };
        calls.showEndOfRoundResults = [] { Log("ShowEndOfRoundResults"); };
        calls.walkGolferToBall = [](int p) { Log("WalkToBall " + std::to_string(p)); };
        calls.walkGolferToWaitingSpot = [](int p) { Log("WalkToWaitingSpot " + std::to_string(p)); };
        calls.walkGolferOffGreen = [](int p) { Log("WalkOffGreen " + std::to_string(p)); };
        calls.stopGolferWalking = [](int p) { Log("StopWalking " + std::to_string(p)); };
        calls.presentPlayView = [] {};
        StrokeRuleCalls& rules = StrokeRuleCallsForTest();
        rules.showStrokeHoleResult = [] {};
        rules.postShotMenu = [] { return 0; };

        SessionNetworkCalls& net = SessionNetworkCallsForTest();
        net.sendWeather = [] { Log("NETMSG_WEATHER"); };
        net.sendSkinsState = [](uint32_t) { Log("NETMSG_SKINS_STATE"); };
        net.sendGameSetup = [](uint32_t) { Log("NETMSG_GAME_SETUP"); };
        net.sendCourseHole = [](uint32_t) { Log("NETMSG_COURSE_HOLE"); };
        net.sendPinPosition = [](int32_t, int32_t, int32_t) {
            g_test->pinTime = GetGameTime();
            Log("NETMSG_PIN_POSITION");
        };
        net.sendCurrentPlayer = [](int p) { Log("NETMSG_CURRENT_PLAYER " + std::to_string(p)); };
        net.sendAllPlayers = [] { Log("players"); };
        net.sendRoundState = [] { Log("NETMSG_ROUND_STATE"); };
        net.sendSignal = [](uint8_t type) {
            Log(type == NETMSG_TURN_DONE ? "NETMSG_TURN_DONE"
                                         : (type == NETMSG_END_TURN_LOOP ? "NETMSG_END_TURN_LOOP" : "signal"));
        };
        net.sendWalkToBall = [](int p) { Log("NETMSG_WALK_TO_BALL " + std::to_string(p)); };
        net.sendWalkToWaitingSpot = [](int p) { Log("NETMSG_WALK_TO_WAITING_SPOT " + std::to_string(p)); };
        net.sendWalkOffGreen = [](int p) { Log("NETMSG_WALK_OFF_GREEN " + std::to_string(p)); };
        net.refreshSessionDesc = [](NetConnection*) { Log("RefreshSessionDesc"); };
        net.waitForPlayerRecords = [] {
            Log("records barrier");
            return 1;
        };
        net.waitForPlayersReady = [](int) {
            Log("ready barrier");
            return 0;
        };
        net.pollNetwork = [] {
            if (g_test->poll.empty())
                return NetEventReport{NETEV_TURN_DONE, 7};
            const NetEventReport e = g_test->poll.front();
            g_test->poll.pop_front();
            return e;
        };
        net.isPlayerLocal = [](int p) { return (g_test->remote >> p) & 1 ? 0 : 1; };
        net.isHost = [] { return 1; };
        net.networkConnection = [] { return static_cast<NetConnection*>(nullptr); };
        net.machineOfPlayer = [](int p) { return static_cast<uint32_t>(100 + p); };
        net.hostMachine = [] { return 7u; };

        SessionObserver observer{};
        observer.holeScored = [](void*, int hole) { g_test->holesScored.push_back(hole); };
        observer.strokeRecorded = [](void*, const StrokeReport& r) { g_test->strokesHeard.push_back(r); };
        SetSessionObserver(&observer);
    }

    void TearDown() override
    {
        SetPanelRunAnswer(0);
        RemoveHole();
        ResetSessionDriverGlobals();
        ResetStrokeRules();
        ResetTargetStats();
        ResetCourseGlobals();
        ResetClockForTest();
        g_test = nullptr;
    }

    // A fairway with a green round the pins; a pro tee (kind 1) and an amateur tee.
    void LoadFixtureHole()
    {
        ++holesLoaded;
        loadTime = GetGameTime();
        std::vector<uint8_t> lies(64 * 64, LIE_FAIRWAY);
        for (int a = 9; a <= 15; ++a)
            for (int b = 9; b <= 15; ++b)
                lies[a * 64 + b] = LIE_GREEN;
        InstallHole(UniformHoleMap(lies), UniformGroundBytes());
        SelectCourseHole(CourseNumber, HoleNumber);
        const TeeRecord& tee = CurrentHoleMap->tees[0];
        TeeSpot = {static_cast<int16_t>(tee.x), static_cast<int16_t>(tee.z)};
        ChoosePin();
        TheBallPosition = {tee.x, 0, tee.z};
    }

    int Turn()
    {
        const int turn = turns++;
        const int c = CurrentPlayer;
        turnPlayers.push_back(c);
        Log("RunPlayerTurn " + std::to_string(c));
        if (onTurn)
            onTurn(turn);
        const int result = turnResult ? turnResult(turn) : 1;
        if (result != 1 || ((remote >> c) & 1))
            return result;
        const std::vector<Shot> fallback = {{3000}, {300}, {0}};
        const std::vector<Shot>& shots = c < static_cast<int>(plan.size()) ? plan[c] : fallback;
        const int k = Players[c].strokes < static_cast<int32_t>(shots.size()) ? Players[c].strokes
                                                                             : static_cast<int>(shots.size()) - 1;
        const Shot shot = shots[k];
        TheBallPosition.x = PinPosition.x - shot.shortOfPin;
        TheBallPosition.z = PinPosition.z;
        PinDistance256 = (shot.shortOfPin * 2560) / 440;
        BallInWater = shot.water ? 1 : 0;
        ShotOutOfBounds = 0;
        AfterShotLieState = 0;
        TheTrajectory.shotLength = 0;
        return 1;
    }

    // The log's entries from the first with this text on, up to (not including) the first
    // with `until` after it.
    static std::vector<std::string> Between(const std::string& from, const std::string& until)
    {
        std::vector<std::string> part;
        bool in = false;
        for (const std::string& e : g_log) {
            if (!in && e == from)
                in = true;
            else if (in && e == until)
                break;
            if (in)
                part.push_back(e);
        }
        return part;
    }

    static int CountOf(const std::string& what)
    {
        int n = 0;
        for (const std::string& e : g_log)
            n += e == what;
        return n;
    }
};

TEST_F(SessionDriverTest, AStrokeGameOfTwoEndsWithTheSessionOverAfterTheNine)
{
    PlayGameSession();
    EXPECT_EQ(SessionOver, 1);
    EXPECT_EQ(holesScored, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Players[0].score, 9 * (3 - 4));
    EXPECT_EQ(Players[1].score, 9 * (3 - 4));
    EXPECT_EQ(CountOf("ShowEndOfRoundResults"), 1);
    EXPECT_EQ(CountOf("HoleIntroScreen"), 9);
}

TEST_F(SessionDriverTest, AStaleRoundStateInTheLastBarrierDoesNotPlayAHolePastTheNine)
{
    // Another machine's round state from before the ninth hole was scored, arriving in the
    // barrier after that hole's last stroke, clears the flag the scoring set.
    SessionNetworkCallsForTest().waitForPlayersReady = [](int) {
        Log("ready barrier");
        if (HoleNumber == 9)
            RoundFinished = 0;
        return 0;
    };
    PlayGameSession();
    EXPECT_EQ(SessionOver, 1);
    EXPECT_EQ(holesScored, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CountOf("ShowEndOfRoundResults"), 1);
    EXPECT_EQ(CountOf("HoleIntroScreen"), 9);
}

TEST_F(SessionDriverTest, EveryMatchGameEndsWithTheSessionOverAndTheRulesTotals)
{
    // Side A holes in 3, side B in 4: a front-nine match is over after five holes (5 up
    // with 4 to play); the skins all go to player 0.
    const std::vector<Shot> three = {{3000}, {300}, {0}};
    const std::vector<Shot> four = {{3000}, {1000}, {300}, {0}};
    struct Case {
        uint8_t type;
        int16_t players;
        size_t holes;
    };
    for (const Case& c : {Case{GameTypeMatchPlay, 2, 5}, Case{GameTypeSkins, 3, 9}, Case{GameTypeFourball, 4, 5},
                          Case{GameTypeFoursomes, 4, 5}}) {
        SCOPED_TRACE(int(c.type));
        ResetStrokeRules();
        StrokeRuleCallsForTest().showStrokeHoleResult = [] {};
        StrokeRuleCallsForTest().postShotMenu = [] { return 0; };
        holesScored.clear();
        GameType = c.type;
        PlayerCount = c.players;
        plan = c.type == GameTypeMatchPlay ? std::vector<std::vector<Shot>>{three, four}
                                           : std::vector<std::vector<Shot>>{three, three, four, four};
        if (c.type == GameTypeSkins)
            plan = {three, four, four};
        PlayGameSession();
        EXPECT_EQ(SessionOver, 1);
        EXPECT_EQ(holesScored.size(), c.holes);
        if (c.type == GameTypeSkins) {
            EXPECT_EQ(Players[0].skinsMoney, 3 * 50 + 3 * 100 + 3 * 150);
            EXPECT_EQ(Players[1].skinsMoney, 0);
            EXPECT_EQ(Players[2].skinsMoney, 0);
        } else {
            EXPECT_EQ(Players[0].score, 5);
            EXPECT_EQ(HoleWinner, 0);
        }
    }
}

TEST_F(SessionDriverTest, TheHostSendsAndMeetsInTheOrderOfAGame)
{
    GameType = GameTypePractice;  // one hole on an ordinary course
    PlayerCount = 1;
    plan = {{{0}}};
    PlayGameSession();
    const std::vector<std::string> expected = {
        // Session start.
        "NETMSG_WEATHER", "NETMSG_SKINS_STATE", "NETMSG_GAME_SETUP", "records barrier",
        // Round start.
        "ready barrier", "NETMSG_COURSE_HOLE", "ready barrier",
        // Before the hole.
        "NETMSG_COURSE_HOLE", "ready barrier", "SwitchToNextHole", "NETMSG_PIN_POSITION", "ready barrier",
        // Turn start.
        "ready barrier", "NETMSG_SKINS_STATE", "NETMSG_CURRENT_PLAYER 0", "records barrier", "HoleIntroScreen",
        "ready barrier", "RunPlayerTurn 0",
        // Turn end on the shooter's machine.
        "players", "NETMSG_SKINS_STATE", "NETMSG_ROUND_STATE", "NETMSG_COURSE_HOLE", "NETMSG_END_TURN_LOOP",
        "NETMSG_CURRENT_PLAYER 0", "NETMSG_TURN_DONE", "WalkOffGreen 0", "NETMSG_WALK_OFF_GREEN 0",
        "ready barrier"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(holesLoaded, 1);
}

TEST_F(SessionDriverTest, TheHoleLoadStaysOnScreenThreeSecondsBeforeThePin)
{
    GameType = GameTypePractice;
    PlayerCount = 1;
    PlayGameSession();
    EXPECT_GE(pinTime - loadTime, 3000u);
}

TEST_F(SessionDriverTest, WalksToTheWaitingSpotWhileATeeShotIsDueThenToTheBallThenOffTheGreen)
{
    GameType = GameTypePractice;
    // Player 0 lies 3000 units short after the tee shot, then on the green, then holes.
    plan = {{{3000}, {300}, {0}}, {{3000}, {300}, {0}}};
    PlayGameSession();
    std::vector<std::string> walks;
    for (const std::string& e : g_log)
        if (e.rfind("Walk", 0) == 0)
            walks.push_back(e);
    ASSERT_GE(walks.size(), 4u);
    // Player 1 still has to tee off after player 0's tee shot.
    EXPECT_EQ(walks[0], "WalkToWaitingSpot 0");
    // Nobody left on the tee: to the ball on the fairway; from the green off it.
    EXPECT_EQ(walks[1], "WalkToBall 1");
    EXPECT_EQ(walks[2], "WalkOffGreen 1");
    EXPECT_EQ(walks[3], "WalkOffGreen 0");
}

TEST_F(SessionDriverTest, EachGolferTeesOffFromTheTeeOfHisCategory)
{
    GameType = GameTypePractice;
    GolferRoster[10].category = CATEGORY_PROFESSIONAL;
    GolferRoster[11].category = CATEGORY_AMATEUR;
    std::vector<std::pair<int, int>> tees;
    onTurn = [&](int) {
        const PlayerRecord& p = Players[CurrentPlayer];
        if (p.strokes == 0)
            tees.emplace_back(p.ballX, p.ballY);
    };
    PlayGameSession();
    ASSERT_EQ(tees.size(), 2u);
    const int pro = GolferRoster[Players[0].golfer].category == CATEGORY_PROFESSIONAL ? 0 : 1;
    EXPECT_EQ(tees[static_cast<size_t>(turnPlayers[0] == pro ? 0 : 1)], (std::pair<int, int>{1000, 2000}));
    EXPECT_EQ(tees[static_cast<size_t>(turnPlayers[0] == pro ? 1 : 0)], (std::pair<int, int>{1100, 2100}));
}

TEST_F(SessionDriverTest, ComputerShotsAreShownOnlyWhenAskedOrInTheDemo)
{
    GameType = GameTypePractice;
    PlayerCount = 1;
    std::vector<int> shown;
    onTurn = [&](int) { shown.push_back((Players[CurrentPlayer].flags & PLAYER_SHOW_SHOT) ? 1 : 0); };
    PlayGameSession();
    GameOptions.computerShotsShown = 1;
    PlayGameSession();
    GameOptions.computerShotsShown = 0;
    DemoMode = 1;
    PlayGameSession();
    Players[0].flags = PLAYER_HUMAN;
    DemoMode = 0;
    PlayGameSession();
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SessionDriverTest, AfterARehitTheSamePlayerPlaysAgainWithTheSameClub)
{
    GameType = GameTypePractice;
    PlayerCount = 2;
    int menus = 0;
    StrokeRuleCallsForTest().postShotMenu = [] {
        // The first stroke of the hole is played again.
        static int calls = 0;
        if (calls++ == 0)
            ShotReplayPending = 1;
        return 0;
    };
    std::vector<int> clubs;
    onTurn = [&](int turn) {
        clubs.push_back(TheShotSettings.club);
        if (turn == 0)
            TheShotSettings.club = 12;  // the club the player chose
        (void)menus;
    };
    PlayGameSession();
    ASSERT_GE(turnPlayers.size(), 3u);
    EXPECT_EQ(turnPlayers[1], turnPlayers[0]);
    EXPECT_EQ(clubs[1], 12);
    EXPECT_NE(turnPlayers[2], turnPlayers[0]);
}

TEST_F(SessionDriverTest, PracticeOnThePracticeCourseRepeatsItsCount)
{
    GameType = GameTypePractice;
    PlayerCount = 1;
    CourseNumber = 2;
    GameOptions.practiceRepeats = 3;
    PlayGameSession();
    EXPECT_EQ(holesLoaded, 3);
    EXPECT_EQ(GameOptions.practiceRepeats, 0);
    // A finished count (or a bad one) plays the hole once and stays at 0.
    holesLoaded = 0;
    PlayGameSession();
    EXPECT_EQ(holesLoaded, 1);
    EXPECT_EQ(GameOptions.practiceRepeats, 0);
    GameOptions.practiceRepeats = -4;
    holesLoaded = 0;
    PlayGameSession();
    EXPECT_EQ(holesLoaded, 1);
    EXPECT_EQ(GameOptions.practiceRepeats, 0);
}

TEST_F(SessionDriverTest, PracticeOnAnOrdinaryCourseAndTheDemoPlayOneHole)
{
    GameType = GameTypePractice;
    PlayGameSession();
    EXPECT_EQ(holesLoaded, 1);
    for (uint8_t type : {GameTypeStrokePlay, GameTypeMatchPlay, GameTypeSkins, GameTypeFourball}) {
        SCOPED_TRACE(type);
        GameType = type;
        PlayerCount = type == GameTypeFourball ? 4 : 2;
        DemoMode = 1;
        holesLoaded = 0;
        PlayGameSession();
        EXPECT_EQ(holesLoaded, 1);
        EXPECT_EQ(SessionOver, 1);
    }
}

TEST_F(SessionDriverTest, OnTheTargetCourseEveryShotIsFromThePlayersOwnTee)
{
    GameType = GameTypePractice;
    CourseNumber = 3;
    GameOptions.targetShots = 2;
    std::vector<std::pair<int, int>> from;
    onTurn = [&](int) { from.emplace_back(Players[CurrentPlayer].ballX, Players[CurrentPlayer].ballY); };
    PlayGameSession();
    ASSERT_EQ(from.size(), 4u);
    for (size_t i = 0; i < from.size(); ++i) {
        const TeeRecord* tee = GetTeeRecord(turnPlayers[i]);
        ASSERT_NE(tee, nullptr);
        EXPECT_EQ(from[i], (std::pair<int, int>{tee->x, tee->z})) << i;
    }
    ASSERT_NE(TargetStatsHolder, nullptr);
    EXPECT_EQ(TargetStatsCount(*TargetStatsHolder), 2);
}

TEST_F(SessionDriverTest, ABackNineGameStartsAtHoleNine)
{
    NineSelection = 2;
    PlayGameSession();
    ASSERT_FALSE(holesScored.empty());
    EXPECT_EQ(holesScored.front(), 9);
    EXPECT_EQ(holesScored.back(), 17);
}

// The course screen's hole (third here) is where practice plays; every round game starts
// at the first hole of its nine whatever the screen showed.
TEST_F(SessionDriverTest, OnlyPracticeStartsOnTheHoleTheCourseScreenChose)
{
    struct Case {
        uint8_t type;
        int16_t players;
        uint8_t nine;
        int first;
    };
    for (const Case& c : {Case{GameTypePractice, 1, 1, 2}, Case{GameTypeStrokePlay, 2, 1, 0},
                          Case{GameTypeMatchPlay, 2, 1, 0}, Case{GameTypeSkins, 2, 1, 0},
                          Case{GameTypeMatchPlay, 2, 2, 9}}) {
        SCOPED_TRACE(std::to_string(c.type) + " nine " + std::to_string(c.nine));
        ResetStrokeRules();
        GameType = c.type;
        PlayerCount = c.players;
        HoleNumber = 2;
        NineSelection = c.nine;
        int first = -1;
        onTurn = [&](int) {
            if (first < 0)
                first = HoleNumber;
            QuitGameRequested = 1;
        };
        PlayGameSession();
        QuitGameRequested = 0;
        EXPECT_EQ(first, c.first);
    }
    onTurn = nullptr;
}

TEST_F(SessionDriverTest, LeavingEndsEveryLoop)
{
    // The game left during a turn: no stroke is booked and the session returns.
    onTurn = [](int turn) {
        if (turn == 2)
            QuitGameRequested = 1;
    };
    PlayGameSession();
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(holesScored.empty());

    // An aborted turn ends the session.
    QuitGameRequested = 0;
    turns = 0;
    onTurn = nullptr;
    turnResult = [](int turn) { return turn == 1 ? 0 : 1; };
    PlayGameSession();
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(SessionOver, 1);

    // A hole introduction that leaves HoleNumber at 18.
    turns = 0;
    turnResult = nullptr;
    SessionDriverCallsForTest().holeIntroScreen = [] { HoleNumber = 18; };
    PlayGameSession();
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(SessionOver, 1);
}

TEST_F(SessionDriverTest, ARemotePlayersTurnWaitsForItsMachine)
{
    GameType = GameTypePractice;
    remote = 1u << 1;
    Players[1].flags = PLAYER_HUMAN;
    turnResult = [](int) { return CurrentPlayer == 1 ? 2 : 1; };
    // Results and texts are shown; TURN_DONE and END_TURN_LOOP from a third machine, or
    // from an unknown sender, are ignored; player 1's machine ends the hole and the turn.
    poll = {{NETEV_NONE, 0},         {NETEV_SHOW_MATCH_RESULT, 101}, {NETEV_SHOW_HOLE_RESULT, 101},
            {NETEV_MULLIGAN, 101},   {NETEV_GIMMIE, 101},            {NETEV_DROP, 101},
            {NETEV_REHIT, 101},      {NETEV_TURN_DONE, 55},          {NETEV_END_TURN_LOOP, 55},
            {NETEV_TURN_DONE, 0},    {NETEV_END_TURN_LOOP, 101},     {NETEV_TURN_DONE, 101}};
    PlayGameSession();
    std::vector<std::string> wait = Between("StopWalking 1", "ready barrier");
    const std::vector<std::string> expected = {
        "StopWalking 1",
        "ShowMatchHoleResult 0",
        "ShowStrokeHoleResult",
        std::string("Message ") + InGameText(38, 6),
        std::string("Message ") + InGameText(38, 5),
        std::string("Message ") + InGameText(38, 8),
        std::string("Message ") + InGameText(38, 7),
    };
    EXPECT_EQ(wait, expected);
    EXPECT_TRUE(poll.empty());
    EXPECT_EQ(CountOf("RunPlayerTurn 1"), 1);
    EXPECT_EQ(CountOf("NETMSG_TURN_DONE"), 1) << "only player 0's own turn";
}

// A shot shown from another machine is told to the observer once its machine ends the
// turn, with the hole it ended: every machine prints the same strokes.
TEST_F(SessionDriverTest, AnotherMachinesStrokeIsHeardWhenItsTurnEnds)
{
    GameType = GameTypePractice;
    remote = 1u << 1;
    Players[1].flags = PLAYER_HUMAN;
    turnResult = [](int) { return CurrentPlayer == 1 ? TURN_REMOTE_SHOT : 1; };
    poll = {{NETEV_END_TURN_LOOP, 101}, {NETEV_TURN_DONE, 101}};
    PlayGameSession();
    int heard = 0;
    for (const StrokeReport& r : strokesHeard) {
        if (r.player != 1)
            continue;
        ++heard;
        EXPECT_EQ(r.hole, 0);
        EXPECT_EQ(r.holeComplete, 1);
    }
    EXPECT_EQ(heard, 1);
    EXPECT_NE(std::find(holesScored.begin(), holesScored.end(), 0), holesScored.end());
}

TEST_F(SessionDriverTest, TheHostEndsTheTurnOfAPlayerWhoseMachineWentAway)
{
    GameType = GameTypePractice;
    remote = 1u << 1;
    Players[1].flags = PLAYER_HUMAN;
    turnResult = [](int) { return CurrentPlayer == 1 && g_test->remote ? 2 : 1; };
    SessionNetworkCallsForTest().pollNetwork = [] {
        // The machine is gone: its slot is a computer player of the host from now on.
        Players[1].flags = 0;
        g_test->remote = 0;
        return NetEventReport{NETEV_PLAYER_LOST, 0};
    };
    PlayGameSession();
    const std::vector<std::string> wait = Between("StopWalking 1", "ready barrier");
    EXPECT_EQ(wait, (std::vector<std::string>{"StopWalking 1", "NETMSG_TURN_DONE"}));
    EXPECT_EQ(SessionOver, 1);
    EXPECT_EQ(holesScored, (std::vector<int>{0}));
}

// The machine goes after its shot reached this one but before its report: the replay left
// the ball at rest, so the host books that stroke and plays the player on from there, and
// reports the turn itself. A report whose record came before the loss is not booked again;
// a shot out of bounds is played again from where it was hit, as on the shooter's machine.
class LostShotTest : public SessionDriverTest {
protected:
    static inline bool recordCame = false;
    static inline bool outOfBounds = false;
    // The loss is heard before the seat is taken over, which then comes without an event.
    static inline bool lossBeforeTakeOver = false;
    static inline int quietPolls = 0;

    void PlayLostShot()
    {
        GameType = GameTypePractice;
        remote = 1u << 1;
        Players[1].flags = PLAYER_HUMAN;
        turnResult = [](int) {
            if (CurrentPlayer != 1 || !g_test->remote)
                return 1;
            // The received shot, replayed: the ball rests 300 short of the pin.
            TheBallPosition.x = PinPosition.x - 300;
            TheBallPosition.z = PinPosition.z;
            PinDistance256 = (300 * 2560) / 440;
            BallInWater = 0;
            ShotOutOfBounds = outOfBounds ? 1 : 0;
            AfterShotLieState = 0;
            return TURN_REMOTE_SHOT;
        };
        onTurn = [this](int) {
            if (CurrentPlayer == 1 && !remote && strokesOnTakeOver < 0) {
                strokesOnTakeOver = Players[1].strokes;
                ballOnTakeOver = Players[1].ballX;
            }
        };
        quietPolls = 0;
        SessionNetworkCallsForTest().pollNetwork = [] {
            if (lossBeforeTakeOver) {
                if (quietPolls++ == 0)
                    return NetEventReport{NETEV_PLAYER_LOST, 0};
                Players[1].flags = 0;
                g_test->remote = 0;
                // Nothing more comes; a wait that never ends is cut short here.
                if (quietPolls > 1000)
                    QuitGameRequested = 1;
                return NetEventReport{NETEV_NONE, 0};
            }
            if (recordCame && g_test->remote) {
                // The lost machine's report: the stroke booked there, at the same rest.
                Players[1].strokes = 1;
                Players[1].ballX = static_cast<int16_t>(PinPosition.x - 300);
            }
            Players[1].flags = 0;
            g_test->remote = 0;
            return NetEventReport{NETEV_PLAYER_LOST, 0};
        };
        PlayGameSession();
        if (outOfBounds) {
            // Played again from the tee, with the penalty stroke.
            EXPECT_EQ(strokesOnTakeOver, 2);
            EXPECT_EQ(ballOnTakeOver, TeeSpot.x);
        } else {
            EXPECT_EQ(strokesOnTakeOver, 1);
            EXPECT_EQ(ballOnTakeOver, PinPosition.x - 300);
        }
        const std::vector<std::string> wait = Between("StopWalking 1", "ready barrier");
        EXPECT_EQ(std::count(wait.begin(), wait.end(), "NETMSG_TURN_DONE"), 1);
        EXPECT_EQ(std::count(wait.begin(), wait.end(), "players"), recordCame ? 0 : 1);
        EXPECT_EQ(SessionOver, 1);
    }

    int32_t strokesOnTakeOver = -1;
    int16_t ballOnTakeOver = 0;
};

TEST_F(LostShotTest, TheHostBooksTheShotOfAMachineLostBeforeItsReport)
{
    recordCame = false;
    outOfBounds = false;
    PlayLostShot();
}

TEST_F(LostShotTest, AStrokeAlreadyReportedIsNotBookedAgain)
{
    recordCame = true;
    outOfBounds = false;
    PlayLostShot();
}

TEST_F(LostShotTest, ALostShotOutOfBoundsIsPlayedAgainWithItsPenalty)
{
    recordCame = false;
    outOfBounds = true;
    PlayLostShot();
    outOfBounds = false;
}

TEST_F(LostShotTest, ASeatTakenOverAfterItsLossWasHeardStillEndsTheWait)
{
    recordCame = false;
    outOfBounds = false;
    lossBeforeTakeOver = true;
    PlayLostShot();
    lossBeforeTakeOver = false;
    EXPECT_LE(quietPolls, 1000) << "the wait went on past the loss";
}

TEST_F(SessionDriverTest, AResumedGameSkipsTheNewRoundAndHoleSteps)
{
    ResumingSave = 1;
    GameType = GameTypeStrokePlay;
    HoleNumber = 4;
    CurrentPlayer = 1;
    Players[0].ballX = 3000;
    Players[0].ballY = 4000;
    Players[0].strokes = 2;
    Players[0].score = -1;
    Players[1].ballX = 3100;
    Players[1].ballY = 4100;
    Players[1].strokes = 1;
    Players[1].score = 2;
    std::vector<std::pair<int, int>> first;
    onTurn = [&](int turn) {
        if (turn == 0)
            first = {{CurrentPlayer, Players[CurrentPlayer].ballX}, {Players[0].strokes, Players[1].strokes}};
    };
    PlayGameSession();
    EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{1, 3100}, {2, 1}}));
    EXPECT_EQ(holesScored.front(), 4);
    // One introduction fewer: the resumed hole has none.
    EXPECT_EQ(CountOf("HoleIntroScreen"), 4);
    EXPECT_EQ(ResumingSave, 0);
}

TEST_F(SessionDriverTest, AResumedRoundPlaysWithTheScoreRowsItsSetUpMadeActive)
{
    // The set the round's own set-up makes active: set 2 only for round 2 of a tour
    // stroke-play event.
    struct Case {
        uint8_t tour, championship, type, stage;
        int set;
    };
    const Case cases[] = {
        {0, 0, GameTypeStrokePlay, 1, 1}, {1, 0, GameTypeStrokePlay, 5, 1}, {1, 0, GameTypeStrokePlay, 4, 2},
        {1, 0, GameTypeStrokePlay, 3, 1}, {1, 0, GameTypeStrokePlay, 2, 1}, {0, 1, GameTypeStrokePlay, 2, 1},
        {1, 0, GameTypeMatchPlay, 4, 1},  {1, 0, GameTypeMatchPlay, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tour " << int(c.tour) << " stage " << int(c.stage));
        TourMode = c.tour;
        ChampionshipMode = c.championship;
        GameType = c.type;
        CompetitionState.CompetitionStage = c.stage;
        EXPECT_EQ(ScoreRowSetForRound(), c.set);
        (void)CopyStageScoreTable(c.set == 1 ? 2 : 1);
        int16_t unbroken[15][10];
        (void)CopyStageScoreTable(c.set);
        std::memcpy(unbroken, CompetitionState.ScoreRows, sizeof unbroken);
        (void)CopyStageScoreTable(c.set == 1 ? 2 : 1);
        ResumingSave = 1;
        QuitGameRequested = 1;  // the session start alone
        PlayGameSession();
        QuitGameRequested = 0;
        ResumingSave = 0;
        EXPECT_EQ(std::memcmp(unbroken, CompetitionState.ScoreRows, sizeof unbroken), 0);
    }
}

TEST_F(SessionDriverTest, SavedValuesAreCheckedBeforeTheyIndex)
{
    GameOptions.mulliganOption = 9;
    Players[1].golfer = 200;
    GolferRoster[10].teeOrder = 3;
    QuitGameRequested = 0;
    turnResult = [](int) { return 0; };
    PlayGameSession();
    EXPECT_EQ(Players[0].mulliganRule, 0);
    EXPECT_EQ(Players[0].mulligansAllowed, 0);
    EXPECT_EQ(GolferRoster[10].teeOrder, 0);
    GameOptions.mulliganOption = 4;
    PlayGameSession();
    EXPECT_EQ(Players[0].mulliganRule, 2);
    EXPECT_EQ(Players[0].mulligansAllowed, 20);
}

}  // namespace
