// The after-shot menu: what it offers by the rules, what each choice does to the
// records (foursomes' two as well), and its ways out: Escape and a click outside, a
// computer's drop and wait, the replay, the game left.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/post_shot_menu.h"
#include "network/network.h"
#include "platform/core/game_clock.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/swing/aiming.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace flow_test;
using namespace ingame_test;

// Runs the after-shot menu on a uniform fairway hole and checks what it offers and what a choice
// does to the player records, the ball and the aim. A test sets the rules and the stroke's start,
// scripts input by frame through Keys or EachFrame, and then calls PostShotMenu, which blocks
// until the screen ends. A player without PLAYER_HUMAN needs no input. The results are read from
// the session's globals and from the fakes, which list the screens with their item ids, the
// choices taken and the calls made. The scripts count from the present number at which they are
// set, so they are installed just before the call.
constexpr int LIE_FAIRWAY = 5;
constexpr int16_t PIN_X = 5000, PIN_Z = 5000;

class PostShotTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        InstallHole(UniformHoleMap({LIE_FAIRWAY}), UniformGroundBytes());
        // The pin's height of 7 differs from the ball's 0, so a holed ball shows that it took over
        // the height too.
        PinPosition = {PIN_X, 7, PIN_Z};
        // Far beyond the gimme limit, so no gimme is offered unless a test brings the ball closer.
        Players[0].distance = 10000;
        Players[0].ballX = 6000;
        Players[0].ballY = 6000;
        // The record's ballY is the map's z, so the ball and the record start at the same spot.
        TheBallPosition = {6000, 0, 6000};
        FromFairway();
    }

    // The stroke's first point: the fairway, or the hole's tee spot.
    static void FromFairway()
    {
        TheTrajectory.points[0] = {};
        TheTrajectory.points[0].x = 9000;
        TheTrajectory.points[0].z = 9000;
        // A single point is enough, since these tests use the trajectory just for where the stroke
        // began.
        TheTrajectory.count = 1;
    }
    static void FromTee()
    {
        TheTrajectory.points[0] = {};
        // The start is put exactly on the first tee spot, which is what makes mulligan rule 1
        // offer its item.
        TheTrajectory.points[0].x = static_cast<int16_t>(CurrentHoleMap->tees[0].x);
        TheTrajectory.points[0].z = static_cast<int16_t>(CurrentHoleMap->tees[0].z);
        TheTrajectory.count = 1;
    }

    // Keys tapped one per frame from the next frame on.
    static void Keys(std::vector<int> keys)
    {
        const int base = Presents;
        OnPresent = [keys, base](int present) {
            // The present right after the call is base + 1, which gives index 0 and the first key.
            // Once the list is used up nothing more is tapped.
            const int i = present - base - 1;
            if (i >= 0 && i < static_cast<int>(keys.size()))
                Tap(keys[static_cast<size_t>(i)]);
        };
    }

    // Calls the function at each frame with its number from the next frame on (1 first).
    static void EachFrame(std::function<void(int frame)> f)
    {
        const int base = Presents;
        OnPresent = [f, base](int present) { f(present - base); };
    }

    static std::string LastScreen()
    {
        return Fakes.screens.empty() ? "" : Fakes.screens.back();
    }
};

TEST_F(PostShotTest, TheItemsFollowTheRules)
{
    // The ids are listed in row order: 0 Continue, 1 Rehit, 2 Drop, 3 Replay, 6 the gimme and 5
    // the mulligan. In the water Rehit and Drop stand in place of Continue. A gimme needs
    // GIMME_ON, a ball in bounds and a distance below 512. Mulligan rule 1 asks for a stroke from
    // the tee, rule 2 for fewer used than allowed, and rule 3 for neither; rules 0 and 7 give
    // none.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* ids;
    } cases[] = {
        {"plain", [] {}, "0,3"},
        {"in the water", [] { BallInWater = 1; }, "1,2,3"},
        {"gimmes on, 511", [] { GimmeState = GIMME_ON; Players[0].distance = 511; }, "0,3,6"},
        {"gimmes on, 512", [] { GimmeState = GIMME_ON; Players[0].distance = 512; }, "0,3"},
        {"an offer left from the last ball", [] { GimmeState = GIMME_OFFERED; }, "0,3"},
        {"gimmes off, 511", [] { Players[0].distance = 511; }, "0,3"},
        {"out of bounds, 511", [] { GimmeState = GIMME_ON; Players[0].distance = 511; ShotOutOfBounds = 1; }, "0,3"},
        {"water and a gimme", [] { BallInWater = 1; GimmeState = GIMME_ON; Players[0].distance = 100; }, "1,2,3,6"},
        {"rule 0 from the tee", [] { MulligansOn = 1; Players[0].mulliganRule = 0; FromTee(); }, "0,3"},
        {"rule 1 from the tee", [] { MulligansOn = 1; Players[0].mulliganRule = 1; FromTee(); }, "0,3,5"},
        {"rule 1 from the fairway", [] { MulligansOn = 1; Players[0].mulliganRule = 1; }, "0,3"},
        {"rule 2, 4 of 5 used", [] {
             // One of the five is left, so the item is still there; the next case uses up the last
             // one and loses it.
             MulligansOn = 1;
             Players[0].mulliganRule = 2;
             Players[0].mulligansAllowed = 5;
             Players[0].mulligansUsed = 4;
         }, "0,3,5"},
        {"rule 2, 5 of 5 used", [] {
             MulligansOn = 1;
             Players[0].mulliganRule = 2;
             Players[0].mulligansAllowed = 5;
             Players[0].mulligansUsed = 5;
         }, "0,3"},
        {"rule 3 from the fairway", [] { MulligansOn = 1; Players[0].mulliganRule = 3; }, "0,3,5"},
        {"rule 3, mulligans off", [] { MulligansOn = 0; Players[0].mulliganRule = 3; }, "0,3"},
        {"rule 7", [] { MulligansOn = 1; Players[0].mulliganRule = 7; FromTee(); }, "0,3"},
        {"gimme and mulligan", [] {
             // Both extras at once fix their order: the gimme's row comes before the mulligan's.
             GimmeState = GIMME_ON;
             Players[0].distance = 300;
             MulligansOn = 1;
             Players[0].mulliganRule = 3;
         }, "0,3,6,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A computer's screen: no keys needed, it closes by itself.
        Players[0] = PlayerRecord{};
        Players[0].golfer = 3;
        Players[0].distance = 10000;
        BallInWater = 0;
        ShotOutOfBounds = 0;
        GimmeState = GIMME_OFF;
        MulligansOn = 0;
        FromFairway();
        Fakes.screens.clear();
        // The case's changes come after the defaults, so they win, and nothing from the case
        // before carries over.
        c.set();
        const std::string ids = c.ids;
        (void)PostShotMenu();
        ASSERT_FALSE(Fakes.screens.empty());
        EXPECT_EQ(LastScreen(), "postshot 0 " + ids);
    }
}

TEST_F(PostShotTest, AHoledPlayerGetsTheStrokeResultInstead)
{
    // The finished flag is what turns the call to the stroke result; the Return then takes its
    // Continue.
    Players[0].flags = PLAYER_HUMAN | PLAYER_FINISHED;
    Players[0].strokes = 3;
    Keys({HOST_KEY_RETURN});
    EXPECT_EQ(PostShotMenu(), 0);
    ASSERT_EQ(Fakes.screens.size(), 1u);
    EXPECT_EQ(Fakes.screens[0], "holeresult 0 0,3");
    EXPECT_TRUE(Logged("playScoreCommentary"));
}

// Each choice as a human makes it with the keys, alone and in foursomes.
TEST_F(PostShotTest, EachChoiceTakesTheStrokeBackAsItSays)
{
    struct Case {
        const char* name;
        bool foursomes;
        bool water;
        // On dry land the rows are Continue, Replay and the extra, so two Downs reach a mulligan
        // or gimme. In the water they are Rehit, Drop, Replay and the mulligan, which takes three.
        std::vector<int> keys;  // to the row, then Return
        int strokes;            // the side's first player's (or the player's) strokes after
        int32_t distance;       // both records'
        int16_t ballX, ballZ;
        uint8_t lie;
        int16_t replayPending;
        int16_t gimme;
        int used;
        int message;
        int result;
    };
    // The place before the stroke differs from the ball's 6000 and from the drop, so the position
    // afterwards tells which of them was used.
    constexpr int16_t PRE_X = 7000, PRE_Z = 7100;
    constexpr int32_t PRE_DISTANCE = 9000;
    // The drop: 1320 and 1760 units from the pin, 2200 in all, 50 yards.
    constexpr int16_t DROP_X = PIN_X + 1320, DROP_Z = PIN_Z + 1760;
    // Distances count 256 to the yard, so the drop's 50 yards are 12800. No input holds that
    // number: the menu must work it out from the dropped ball and the pin.
    constexpr int32_t DROP_DISTANCE = 50 * 256;
    const int R = HOST_KEY_RETURN, D = HOST_KEY_DOWN;
    // Every case starts at 5 strokes. Rehit, drop and gimme leave them, a mulligan takes one back,
    // and a mulligan after a ball in the water takes two, down to 3. Rehit and mulligan go back to
    // the old spot and leave ShotReplayPending at 1; drop and gimme leave it at 0.
    const Case cases[] = {
        {"rehit", false, true, {R}, 5, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON, 0, NETMSG_REHIT, 0},
        {"drop", false, true, {D, R}, 5, DROP_DISTANCE, DROP_X, DROP_Z, 2, 0, GIMME_ON, 0, NETMSG_DROP, 0},
        {"mulligan", false, false, {D, D, R}, 4, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON, 1, NETMSG_MULLIGAN, 0},
        {"mulligan into water", false, true, {D, D, D, R}, 3, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON, 1,
         NETMSG_MULLIGAN, 0},
        {"gimme", false, false, {D, D, R}, 5, 0, PIN_X, PIN_Z, 0, 0, GIMME_TAKEN, 0, NETMSG_GIMMIE, 1},
        {"foursomes rehit", true, true, {R}, 5, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON, 0, NETMSG_REHIT, 0},
        {"foursomes drop", true, true, {D, R}, 5, DROP_DISTANCE, DROP_X, DROP_Z, 2, 0, GIMME_ON, 0, NETMSG_DROP, 0},
        {"foursomes mulligan", true, false, {D, D, R}, 4, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON, 1,
         NETMSG_MULLIGAN, 0},
        {"foursomes mulligan into water", true, true, {D, D, D, R}, 3, PRE_DISTANCE, PRE_X, PRE_Z, 1, 1, GIMME_ON,
         1, NETMSG_MULLIGAN, 0},
        {"foursomes gimme", true, false, {D, D, R}, 5, 0, PIN_X, PIN_Z, 0, 0, GIMME_TAKEN, 0, NETMSG_GIMMIE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayers();
        const bool gimme = c.gimme == GIMME_TAKEN;
        GameType = c.foursomes ? GameTypeFoursomes : GameTypeStrokePlay;
        PlayerCount = c.foursomes ? 4 : 1;
        // In foursomes the side's second player played it.
        CurrentPlayer = c.foursomes ? 1 : 0;
        for (int i = 0; i < 4; i++) {
            Players[i].golfer = static_cast<uint8_t>(3 + i);
            Players[i].flags = PLAYER_HUMAN;
            Players[i].strokes = 5;
            // 300 is under the gimme limit and 20000 is over it, so the gimme row appears only in
            // the cases that take it.
            Players[i].distance = gimme ? 300 : 20000;
            Players[i].ballX = 6000;
            Players[i].ballY = 6000;
            Players[i].lie = 0;
            // Rule 0 keeps the mulligan out of the gimme cases, so the third row is the gimme
            // there and the mulligan elsewhere.
            Players[i].mulliganRule = gimme ? 0 : 3;
        }
        BallInWater = c.water ? 1 : 0;
        ShotOutOfBounds = 0;
        GimmeState = GIMME_ON;
        MulligansOn = 1;
        ShotReplayPending = 0;
        PreStrokeX = PRE_X;
        // PreStrokeY holds the map's z, in the same way as ballY in the player record.
        PreStrokeY = PRE_Z;
        PreStrokeDistance = PRE_DISTANCE;
        // The saved state supplies the lie of 1 and the aim of 700 that a rehit or mulligan must
        // bring back.
        TheSavedShotState = SavedShotState{};
        TheSavedShotState.ballX = PRE_X;
        TheSavedShotState.ballZ = PRE_Z;
        TheSavedShotState.ballLieState = 1;
        TheSavedShotState.aimWide = 700;
        TheSavedShotState.aim = 700;
        // The request, heading, key mask and hold start get values that the aim reset has to
        // change, so a skipped reset shows up below.
        AimAtPinRequest = 1;
        PinAim = 0;
        GolferSpot.heading = 99;
        AimInput.lastKeyMask = 5;
        AimInput.holdStart = 1234;
        // The spot and lie the faked drop will give; cases that don't drop must not end up with
        // them.
        Fakes.dropX = DROP_X;
        Fakes.dropZ = DROP_Z;
        Fakes.dropLie = 2;
        Fakes.log.clear();
        Keys(c.keys);

        const int result = PostShotMenu();

        EXPECT_EQ(result, c.result);
        const PlayerRecord& first = Players[0];
        // In stroke play this is the same record as first; in foursomes it is the partner who
        // played the ball.
        const PlayerRecord& mover = Players[CurrentPlayer];
        EXPECT_EQ(first.strokes, c.strokes);
        if (c.foursomes) {
            EXPECT_EQ(Players[1].strokes, c.strokes) << "the partner's strokes follow the first player's";
            EXPECT_EQ(Players[0].distance, Players[1].distance);
            EXPECT_EQ(Players[2].strokes, 5) << "the other side is untouched";
            EXPECT_EQ(Players[2].distance, gimme ? 300 : 20000);
        }
        // A holed ball is checked through the ball itself, its distance and the finished flag. No
        // aim is checked, as no further stroke follows.
        if (gimme) {
            EXPECT_EQ(TheBallPosition.x, PIN_X);
            EXPECT_EQ(TheBallPosition.z, PIN_Z);
            EXPECT_EQ(TheBallPosition.height, 7);
            EXPECT_EQ(PinDistance256, 0);
            EXPECT_EQ(mover.flags & PLAYER_HOLE_STATE_MASK, PLAYER_FINISHED);
            if (c.foursomes) {
                EXPECT_EQ(Players[0].flags & PLAYER_HOLE_STATE_MASK, PLAYER_FINISHED);
            }
        } else {
            EXPECT_EQ(mover.distance, c.distance);
            EXPECT_EQ(mover.ballX, c.ballX);
            EXPECT_EQ(mover.ballY, c.ballZ);
            EXPECT_EQ(mover.lie, c.lie);
            if (c.foursomes) {
                EXPECT_EQ(Players[0].ballX, c.ballX) << "the partner's ball is the player's";
                EXPECT_EQ(Players[0].ballY, c.ballZ);
                EXPECT_EQ(Players[0].lie, c.lie);
            }
            EXPECT_EQ(PinAim, 700) << "the aim reset to the restored aim";
            EXPECT_EQ(AimAtPinRequest, 0);
            EXPECT_EQ(GolferSpot.heading, 700) << "the aim heading as a new turn sets it";
            EXPECT_EQ(AimInput.lastKeyMask, 0u);
            EXPECT_EQ(AimInput.holdStart, 0);
        }
        EXPECT_EQ(ShotReplayPending, c.replayPending);
        EXPECT_EQ(GimmeState, c.gimme);
        // The used mulligan is counted on the record of the player who made the stroke.
        EXPECT_EQ(mover.mulligansUsed, c.used);
        EXPECT_TRUE(Logged("sendSignal " + std::to_string(c.message)));
    }
}

TEST_F(PostShotTest, EscapeOrAClickOutsideTakesTheFirstItem)
{
    // Two ways to leave without picking a row. Either must act like the first row, which is Rehit
    // for a ball in the water and Continue on dry land.
    Players[0].flags = PLAYER_HUMAN;
    BallInWater = 1;
    PreStrokeX = 7000;
    PreStrokeY = 7000;
    Keys({HOST_KEY_ESCAPE});
    (void)PostShotMenu();
    ASSERT_EQ(Fakes.choices.size(), 1u);
    EXPECT_EQ(Fakes.choices[0], "postshot 1") << "Rehit, the first row in the water";

    Fakes.choices.clear();
    BallInWater = 0;
    EachFrame([](int frame) {
        // The point lies away from the menu's rows, so the click counts as one outside.
        if (frame == 1)
            Click(100, 300);
    });
    (void)PostShotMenu();
    ASSERT_EQ(Fakes.choices.size(), 1u);
    EXPECT_EQ(Fakes.choices[0], "postshot 0");
    EXPECT_EQ(BallInWater, 0);
}

TEST_F(PostShotTest, AComputerInTheWaterDropsAtOnceAndWaitsForTheGolferAndTheCommentary)
{
    BallInWater = 1;
    Fakes.dropX = 5500;
    Fakes.dropZ = 5500;
    TheFlowCalls.placeBallManually = [] {
        TheBallPosition.x = Fakes.dropX;
        TheBallPosition.z = Fakes.dropZ;
        Fakes.log.push_back("drop at " + std::to_string(Presents));
    };

    // Quiet at once: the 1500 ms decide.
    uint32_t start = GetGameTime();
    (void)PostShotMenu();
    EXPECT_TRUE(Logged("drop at 1")) << "the drop comes in the first frame";
    EXPECT_GE(GetGameTime() - start, POST_SHOT_COMPUTER_MS);
    EXPECT_EQ(Fakes.screens.back(), "postshot 0 1,2,3") << "the computer is offered what a human would be";
    EXPECT_EQ(Players[0].ballX, 5500);

    // A long speech and a long animation hold the screen past them.
    BallInWater = 1;
    // The two counts differ, so one wait ends before the other, and both have to reach 0 before
    // the screen may close.
    Fakes.commentaryBusyPolls = 400;
    Fakes.animatingPolls = 300;
    start = GetGameTime();
    (void)PostShotMenu();
    EXPECT_EQ(Fakes.commentaryBusyPolls, 0);
    EXPECT_EQ(Fakes.animatingPolls, 0);
}

TEST_F(PostShotTest, TheReplayShowsTheShotAgainAndPutsTheCameraBack)
{
    Players[0].flags = PLAYER_HUMAN;
    // A marker value: finding 77 again after the replay shows that the camera record was put back.
    TheCamera.yaw = 77;
    TheBallPosition = {6100, 0, 6200};
    const int R = HOST_KEY_RETURN, D = HOST_KEY_DOWN;

    // No view chosen: nothing is shown, the menu stays and Continue follows.
    Fakes.replayAnswer = 0;
    // Down and Return pick Replay, then Up and Return pick Continue. Both runs below use the same
    // keys, so just the replay menu's answer differs.
    const auto script = [=](int frame) {
        if (frame == 1)
            Tap(D);
        if (frame == 2)
            Tap(R);
        if (frame == 3)
            Tap(HOST_KEY_UP);
        if (frame == 4)
            Tap(R);
    };
    EachFrame(script);
    (void)PostShotMenu();
    EXPECT_EQ(Fakes.playShots, 0);
    EXPECT_TRUE(Logged("runReplayMenu"));
    EXPECT_EQ(TheCamera.yaw, 77);
    const std::vector<std::string> asked = {"postshot 3", "postshot 0"};
    EXPECT_EQ(Fakes.choices, asked);

    // A view: the shot is shown again inside ShotShownAgain, the camera set up at the
    // ball toward the pin, then the camera record comes back.
    Fakes.replayAnswer = 1;
    // Logged searches the whole log, so entries of the first run would otherwise satisfy the
    // checks on the second.
    Fakes.log.clear();
    EachFrame(script);
    (void)PostShotMenu();
    EXPECT_EQ(Fakes.playShots, 1);
    // The flag must be 1 while the shot plays and 0 afterwards, so that the next real stroke is
    // not taken for a replay.
    EXPECT_EQ(Fakes.shownAgainAtPlay, 1);
    EXPECT_EQ(ShotShownAgain, 0);
    EXPECT_TRUE(Logged("playShot 0"));
    EXPECT_TRUE(Logged("setupShotCamera 6100 6200 -1 1"));
    EXPECT_TRUE(Logged("recomputeCamera"));
    EXPECT_EQ(TheCamera.yaw, 77);

    // The menu is the same one after the replay: Replay stays highlighted, so a second
    // Return replays again.
    Fakes.replayAnswer = 0;
    Fakes.choices.clear();
    // One Down serves two Returns. If the highlight went back to the top after a replay, the
    // second Return would pick Continue and the list would end early.
    EachFrame([=](int frame) {
        if (frame == 1)
            Tap(D);
        if (frame == 2 || frame == 3)
            Tap(R);
        if (frame == 4)
            Tap(HOST_KEY_UP);
        if (frame == 5)
            Tap(R);
    });
    (void)PostShotMenu();
    const std::vector<std::string> again = {"postshot 3", "postshot 3", "postshot 0"};
    EXPECT_EQ(Fakes.choices, again);
}

TEST_F(PostShotTest, LeavingTheGameEndsItAtOnce)
{
    Players[0].flags = PLAYER_HUMAN;
    EachFrame([](int frame) {
        if (frame == 1)
            QuitGameRequested = 1;
    });
    EXPECT_EQ(PostShotMenu(), 0);
    // The flag is raised during the first present and no second one follows, so the menu leaves
    // without closing frames and without taking a choice.
    EXPECT_EQ(Presents, 1);
    EXPECT_TRUE(Fakes.choices.empty());
}

TEST_F(PostShotTest, ATourRaisesTheLongestDrive)
{
    GolferRoster[3].longestDrive = 250;
    // Lengths count 256 to the yard. This one is a single step short of 281 yards, and the
    // expected 280 shows that the fraction is dropped and not rounded.
    Players[0].lastShotLength = (280 * 256) + 255;
    (void)PostShotMenu();
    EXPECT_EQ(GolferRoster[3].longestDrive, 250) << "outside a competition";
    TourMode = 1;
    (void)PostShotMenu();
    EXPECT_EQ(GolferRoster[3].longestDrive, 280);
    // 200 yards is less than the 280 now on record, which must stay.
    Players[0].lastShotLength = 200 * 256;
    (void)PostShotMenu();
    EXPECT_EQ(GolferRoster[3].longestDrive, 280) << "a shorter one leaves it";
}

}  // namespace
