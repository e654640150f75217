// The golfer action state machine: every action and state against recording entries,
// the idle animations and their cancel, the swing group choice; and with the library's
// own clips, the golfer placed at the ball and a whole swing stepped frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "host/system/clock.h"
#include "tests/fixtures/commentary_recorder.h"
#include "media/commentary/shot_commentary.h"
#include "network/network.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "scene/golfers/golfers.h"
#include "session/players.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/view/green_overlay.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/test_hole.h"
#include "tests/simulation/golfers/golfer_calls.h"

namespace {

// Runs the action state machine without real clips. The recording entries put library calls into
// Calls by name and arguments, and the flag Playing stands for a clip that is still running, so a
// test sets a state, steps it with UpdateGolferAction and looks at the state and calls left
// behind. One local golfer is created, and the base fixture is set up first and torn down last
// around everything else.
class GolferActionsTest : public InputWindowTest {
protected:
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetLibraryEntries();
        BindGolferRecorders();
        LibraryEntries.GroundZ_ = [](float, float) { return 0.0f; };
        ResetShotCommentaryClips(TheShotCommentary);
        SetRemotePlayersForTest(0);
        Players[0].golfer = 0;
        PlayerCount = 1;
        ASSERT_EQ(CreateGolfers(Players, nullptr, 1), 0);
        Calls.clear();
    }
    void TearDown() override
    {
        DestroyGolfers();
        ResetGolferModels();
        ResetWalkingGolfers();
        ResetNetworkForTest();
        ResetLibraryEntries();
        InputWindowTest::TearDown();
    }

    // The clip last started and its group's name.
    std::pair<std::string, int> LastStarted() const
    {
        // Searches from the newest call back. The recorded argument 1 is a group handle, so it is
        // turned back into a name through the animation store. An unknown handle gives "?", and no
        // started clip at all gives an empty name and -1.
        for (auto it = Calls.rbegin(); it != Calls.rend(); ++it)
            if (it->name == "StartGolferAnimation_") {
                const int group = it->args[1];
                std::string name = group == StdHandle ? "STD" : "?";
                for (int i = 0; i < AnimationStoreCount; ++i)
                    if (AnimationStore[i].handle == group)
                        name = AnimationGroupName(AnimationStore[i].group);
                return {name, it->args[2]};
            }
        return {"", -1};
    }

    InputState input{};
};

TEST_F(GolferActionsTest, EveryActionSetsItsStateAndPlaysItsClip)
{
    TheShotCommentary.swingGroup = 7;  // "HS"
    TheShotCommentary.firstSwingClip = 3;
    TheShotCommentary.retrievalClip = 2;
    TheShotSettings.shotType = 0;
    struct Case {
        int action;
        uint8_t state;
        const char* group;
        int clip;
    };
    // The three swing steps play consecutive clips from firstSwingClip: 3, 4, 5. The practice
    // swing does the same from its own start in PracticeClips, and takes group NS for shot type 0
    // although swingGroup is 7.
    const Case cases[] = {
        {GOLFER_ADDRESS_BALL, ACTION_ADDRESSING, "STD", 1},
        {GOLFER_ADDRESS_BALL_AGAIN, ACTION_ADDRESSING, "STD", 1},
        {GOLFER_SWING, ACTION_SWINGING, "HS", 3},
        {GOLFER_SWING_IMPACT, ACTION_SWINGING, "HS", 4},
        {GOLFER_SWING_FINISH, ACTION_SWINGING, "HS", 5},
        {GOLFER_TAKE_STANCE, ACTION_IN_STANCE, "STD", StanceClips[GROUP_NS]},
        {GOLFER_RETRIEVE_BALL, ACTION_RETRIEVING_BALL, "AT", 2},
        {GOLFER_CELEBRATE, ACTION_CELEBRATING, "TRO", 0},
        {GOLFER_PRACTICE_SWING, ACTION_PRACTICE_SWING, "NS", PracticeClips[GROUP_NS]},
        {GOLFER_PRACTICE_SWING_FINISH, ACTION_PRACTICE_SWING_FINISH, "NS", PracticeClips[GROUP_NS] + 1},
    };
    for (const Case& c : cases) {
        Calls.clear();
        StartGolferAction(c.action);
        EXPECT_EQ(GolferActionState, c.state) << c.action;
        const auto started = LastStarted();
        EXPECT_EQ(started.first, c.group) << c.action;
        EXPECT_EQ(started.second, c.clip) << c.action;
    }
    // The practice swing's own choice of group must not overwrite the one set for the real swing.
    EXPECT_EQ(TheShotCommentary.swingGroup, 7);
    // The stance tells the library about water.
    Calls.clear();
    StartGolferAction(GOLFER_TAKE_STANCE);
    EXPECT_EQ(Count("WaterGolfer_"), 1);
    // The neutral pose shows frame 0 of the walking group; walking changes only the state.
    Calls.clear();
    StartGolferAction(GOLFER_NEUTRAL_POSE);
    EXPECT_EQ(GolferActionState, ACTION_NEUTRAL_POSE);
    EXPECT_EQ(Loaded(), std::vector<std::string>({"GOLFER"}));
    EXPECT_EQ(Count("SetGolferFrame_"), 1);
    StartGolferAction(GOLFER_WALK);
    EXPECT_EQ(GolferActionState, ACTION_WALKING);
    const uint8_t before = GolferActionState;
    StartGolferAction(12);
    StartGolferAction(-1);
    EXPECT_EQ(GolferActionState, before);
    // A swing group above 28 from a peer's record loads nothing.
    TheShotCommentary.swingGroup = 200;
    Calls.clear();
    StartGolferAction(GOLFER_SWING);
    EXPECT_EQ(Count("LoadAnimationGroup_"), 0);
}

TEST_F(GolferActionsTest, EachStateStepsAsItShould)
{
    struct Case {
        uint8_t state;
        bool playing;
        int result;
        uint8_t after;
    };
    // The result is 1 for a swing still playing and for the step that turns a practice swing into
    // its finish. An ended swing or retrieval goes to idle, an ended practice finish back to the
    // stance, while celebrating, addressing and walking stay as they are with no clip playing.
    const Case cases[] = {
        {ACTION_IDLE, false, 0, ACTION_IDLE},
        {ACTION_NEUTRAL_POSE, true, 0, ACTION_NEUTRAL_POSE},
        {ACTION_SWINGING, true, 1, ACTION_SWINGING},
        {ACTION_SWINGING, false, 0, ACTION_IDLE},
        {ACTION_CELEBRATING, false, 0, ACTION_CELEBRATING},
        {ACTION_PRACTICE_SWING, true, 0, ACTION_PRACTICE_SWING},
        {ACTION_PRACTICE_SWING, false, 1, ACTION_PRACTICE_SWING_FINISH},
        {ACTION_PRACTICE_SWING_FINISH, true, 0, ACTION_PRACTICE_SWING_FINISH},
        {ACTION_PRACTICE_SWING_FINISH, false, 0, ACTION_IN_STANCE},
        {ACTION_RETRIEVING_BALL, true, 0, ACTION_RETRIEVING_BALL},
        {ACTION_RETRIEVING_BALL, false, 0, ACTION_IDLE},
        {ACTION_ADDRESSING, false, 0, ACTION_ADDRESSING},
        {ACTION_IN_STANCE, false, 0, ACTION_IN_STANCE},
        {ACTION_WALKING, false, 0, ACTION_WALKING},
    };
    for (const Case& c : cases) {
        GolferActionState = c.state;
        Playing = c.playing;
        // Set to now, so the thirty seconds before an idle animation cannot run out during the
        // step.
        IdleTimer = GetGameTime();
        EXPECT_EQ(UpdateGolferAction(&input), c.result) << int(c.state) << " " << c.playing;
        EXPECT_EQ(GolferActionState, c.after) << int(c.state) << " " << c.playing;
    }
    // In stance the golfer is placed again each step, with the water test.
    GolferActionState = ACTION_IN_STANCE;
    Calls.clear();
    UpdateGolferAction(&input);
    EXPECT_EQ(Count("WaterGolfer_"), 1);
    // Walking moves the walkers: the actor's model is placed.
    GolferActionState = ACTION_WALKING;
    Calls.clear();
    UpdateGolferAction(&input);
    EXPECT_EQ(Count("SetGolferPosition_"), 1);
}

TEST_F(GolferActionsTest, IdleComesAfterThirtySecondsAloneTwOnceOnATeeThenFwAndGwOnTheGreen)
{
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(8800, 8800, 11000, 11000, 4);
    hole.AddTee(4400, 4400);
    hole.Load(10000, 10000);
    SetVirtualTicksForTest(100);
    ASSERT_EQ(GetGameTime(), 101u) << "a read moves the virtual clock by 1 ms first";
    TheBallPosition = {4400, 0, 4400};
    StartGolferAction(GOLFER_ADDRESS_BALL);
    // Tests the pause at an exact length. The clock is set 1 ms low because reading it moves it
    // on: for 30000 it is set to 79999 and reads 80000, which is 30000 after IdleTimer and not yet
    // enough. The state is put back first, since the call before may have left an idle animation
    // running.
    auto idleAt = [&](uint32_t elapsed) {
        GolferActionState = ACTION_ADDRESSING;
        IdleTimer = 50000;
        SetVirtualTicksForTest(50000 + elapsed - 1);
        Calls.clear();
        PlayIdleAnimation();
        return GolferActionState == ACTION_IDLE_ANIMATION;
    };
    EXPECT_FALSE(idleAt(30000));
    EXPECT_TRUE(idleAt(30001));
    EXPECT_EQ(ExtraGroup, GROUP_TW);
    EXPECT_EQ(Loaded(), std::vector<std::string>({"TW"}));
    EXPECT_TRUE(idleAt(30001));
    EXPECT_EQ(ExtraGroup, GROUP_FW) << "the tee group once per address";
    IdleTimer = GetGameTime();
    // A new address allows the tee group again.
    StartGolferAction(GOLFER_ADDRESS_BALL);
    EXPECT_TRUE(idleAt(40000));
    EXPECT_EQ(ExtraGroup, GROUP_TW);
    EXPECT_TRUE(Loaded().empty()) << "still in the store";
    TheBallPosition = {9900, 0, 9900};
    EXPECT_TRUE(idleAt(40000));
    EXPECT_EQ(ExtraGroup, GROUP_GW);
    // Idle clips are drawn from 0..9 without repeats.
    EXPECT_GE(LastClip, 0);
    EXPECT_LE(LastClip, 9);
    // Speech keeps an idle animation waiting.
    CommentaryForTest.busyPolls = 1;
    EXPECT_FALSE(idleAt(40000));
    // A player of another machine never idles by himself here.
    SetRemotePlayersForTest(1);
    EXPECT_FALSE(idleAt(90000));
    // It follows the peer's message; a group above 28 from it is ignored.
    Calls.clear();
    ReceiveIdleAnimation(99, 1);
    EXPECT_EQ(Count("LoadAnimationGroup_"), 0);
    ReceiveIdleAnimation(GROUP_FW, 4);
    EXPECT_EQ(GolferActionState, ACTION_IDLE_ANIMATION);
    EXPECT_EQ(LastClip, 4);
}

TEST_F(GolferActionsTest, HeldKeysAndMouseMovesKeepResettingTheIdleTimer)
{
    // A reset writes the current time, which is at least 1000 here and grows with reads, hence the
    // checks for at least 1000 and not for equality. A timer left alone stays 0.
    SetVirtualTicksForTest(1000);
    GolferActionState = ACTION_IDLE;
    IdleTimer = 0;
    input.summary = INPUT_KEY_HELD;
    UpdateGolferAction(&input);
    EXPECT_GE(IdleTimer, 1000u);
    IdleTimer = 0;
    input.summary = INPUT_MOUSE_MOVED;
    UpdateGolferAction(&input);
    EXPECT_GE(IdleTimer, 1000u);
    IdleTimer = 0;
    input.summary = INPUT_KEY_PRESSED | INPUT_KEY_RELEASED;
    UpdateGolferAction(&input);
    EXPECT_EQ(IdleTimer, 0u) << "a press alone shows no held key";
    // A step without input counts as activity and resets the timer.
    UpdateGolferAction(nullptr);
    EXPECT_GE(IdleTimer, 1000u);
}

TEST_F(GolferActionsTest, ACancelledIdleRestoresGolferCameraAndViewFlags)
{
    GolferSpot = {100, 5, 200, 1234, 2258};
    GolferActionState = ACTION_IN_STANCE;
    TheCamera = {-1000, 300, -2000, 100, 200, 0};
    CameraDistance = 777;
    CameraHeight = 333;
    CurrentCameraMode = 3;
    TrailAllowed = 1;
    ShowGreenOverlay = 1;
    // Gives the cancel a clip to go back to: standard clip 5 must be started again at the end.
    RequestAnimationGroup(GROUP_STD);
    PlayStandardAnimation(5, 1);
    ReceiveIdleAnimation(GROUP_FW, 2);
    EXPECT_EQ(GolferActionState, ACTION_IDLE_ANIMATION);
    // The idle view has no trail or green overlay and uses camera mode 0, so these three have to
    // be saved as well.
    EXPECT_EQ(TrailAllowed, 0);
    EXPECT_EQ(ShowGreenOverlay, 0);
    EXPECT_EQ(CurrentCameraMode, 0);
    // While the clip plays and the player leaves the game alone, it goes on.
    Playing = true;
    input.summary = 0;
    EXPECT_EQ(UpdateGolferAction(&input), 1);
    // Both are changed while the idle runs; otherwise finding 100 and 777 afterwards would not
    // show that anything was put back.
    GolferSpot.x = 9;
    CameraDistance = 1;
    // A held key ends it and gives everything back.
    input.summary = INPUT_KEY_HELD;
    Calls.clear();
    // Playing is still true, so it is the key and not the clip's end that stops the idle.
    EXPECT_EQ(UpdateGolferAction(&input), 0);
    EXPECT_EQ(GolferActionState, ACTION_IN_STANCE);
    EXPECT_EQ(GolferSpot.x, 100);
    EXPECT_EQ(GolferSpot.z, 200);
    EXPECT_EQ(GolferSpot.heading, 1234);
    EXPECT_EQ(TheCamera.x, -1000);
    EXPECT_EQ(TheCamera.yaw, 200);
    EXPECT_EQ(CameraDistance, 777);
    EXPECT_EQ(CameraHeight, 333);
    EXPECT_EQ(CurrentCameraMode, 3);
    EXPECT_EQ(TrailAllowed, 1);
    EXPECT_EQ(ShowGreenOverlay, 1);
    EXPECT_EQ(LastStarted().second, 5) << "the clip played before the idle";
    // Without input it ends too (the machine stepped for a peer).
    ReceiveIdleAnimation(GROUP_FW, 3);
    EXPECT_EQ(UpdateGolferAction(nullptr), 0);
    EXPECT_EQ(GolferActionState, ACTION_IN_STANCE);
}

// The cases go through the rules in turn: putting, slope, sand under the ball, water under the
// golfer, spin, then shot type. A case has to keep the other conditions neutral, because the shot
// type decides only when nothing else applies.
TEST_F(GolferActionsTest, ChooseSwingGroupByLengthSlopeLieSpinAndShotType)
{
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(4400, 4400, 6600, 6600, 7);   // sand
    hole.SetLieRect(13200, 13200, 15400, 15400, 3);  // water
    // Heights only at the two points 110 units from the ball at (10000, 10000): beside
    // it at x - 110 and ahead of it at z - 110 (the aim 0 points toward -z).
    auto heights = [&](int32_t sideHeight, int32_t aheadHeight) {
        // The 30 units of slack round each point allow for rounding of the position asked for.
        // Elsewhere the ground is 0, the ball's spot included, so one height sets one difference.
        hole.SetHeight([=](double x, double z) {
            if (std::fabs(x - 9890) < 30 && std::fabs(z - 10000) < 30)
                return static_cast<double>(sideHeight);
            if (std::fabs(x - 10000) < 30 && std::fabs(z - 9890) < 30)
                return static_cast<double>(aheadHeight);
            return 0.0;
        });
    };
    hole.Load(20000, 20000);
    GolferSpot.heading = 0;  // aiming toward -z: ahead is (0, -110), the side (-110, 0)
    // The slope and the sand are looked up from this saved ball position, the water at GolferSpot,
    // so the two are moved separately below.
    TheSavedShotState.ballX = 10000;
    TheSavedShotState.ballZ = 10000;
    GolferSpot.x = 10000;
    GolferSpot.z = 10100;

    TheShotSettings.putting = 1;
    // Lengths are in 1/256 yard. Exactly 20 yards, 5120, still gives SP; 5123 is over it and gives
    // HP.
    TheTrajectory.shotLength = 20 * 256;
    EXPECT_EQ(ChooseSwingGroup(), GROUP_SP);
    TheTrajectory.shotLength = (20 * 256) + 3;  // 20.01 yards
    EXPECT_EQ(ChooseSwingGroup(), GROUP_HP);
    TheShotSettings.putting = 0;

    struct Slope {
        int32_t sideHeight, aheadHeight;
        int group;  // -1: a level stance
    };
    // side = h(ball) - h(side point), ahead = h(ahead point) - h(ball).
    const Slope slopes[] = {
        {-20, 0, -1}, {-21, 0, GROUP_US}, {20, 0, GROUP_DS_SLOPE}, {19, 0, -1},
        {0, 20, -1},  {0, 21, GROUP_UI},  {0, -20, GROUP_DI},      {0, -19, -1},
        {-30, 25, GROUP_US},  // the larger of the two decides
    };
    for (const Slope& s : slopes) {
        heights(s.sideHeight, s.aheadHeight);
        hole.Load(20000, 20000);
        const int expected = s.group >= 0 ? s.group : SwingGroupByShotType[0];
        EXPECT_EQ(ChooseSwingGroup(), expected) << s.sideHeight << " " << s.aheadHeight;
    }
    // Level again, so that no slope decides the lie and spin cases below.
    heights(0, 0);
    hole.Load(20000, 20000);
    TheSavedShotState.ballX = 5500;
    TheSavedShotState.ballZ = 5500;
    EXPECT_EQ(ChooseSwingGroup(), GROUP_BS);
    TheSavedShotState.ballX = 10000;
    TheSavedShotState.ballZ = 10000;
    GolferSpot.x = 14000;
    GolferSpot.z = 14000;
    EXPECT_EQ(ChooseSwingGroup(), GROUP_US) << "the golfer stands in water";
    GolferSpot.x = 10000;
    GolferSpot.z = 10100;
    TheShotSettings.spinState = 1;
    EXPECT_EQ(ChooseSwingGroup(), GROUP_FS);
    TheShotSettings.spinState = 2;
    EXPECT_EQ(ChooseSwingGroup(), GROUP_DS);
    TheShotSettings.spinState = 0;
    for (int type = 0; type < 12; ++type) {
        TheShotSettings.shotType = type;
        EXPECT_EQ(ChooseSwingGroup(), SwingGroupByShotType[type]) << type;
    }
    TheShotSettings.shotType = 77;  // read as a normal shot
    EXPECT_EQ(ChooseSwingGroup(), 4);
}

TEST_F(GolferActionsTest, TheStanceTellsTheLibraryTheGroundHeightAndWater)
{
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(13200, 13200, 15400, 15400, 3);
    hole.SetHeight([](double, double) { return 55.0; });
    hole.Load(20000, 20000);
    TheSavedShotState.ballX = 14000;
    TheSavedShotState.ballZ = 14000;
    GolferActionState = ACTION_IN_STANCE;
    Calls.clear();
    PlaceGolferInStance();
    ASSERT_EQ(Count("WaterGolfer_"), 1);
    for (const Call& c : Calls) {
        if (c.name == "WaterGolfer_") {
            // In library units 55 * 8192 / 440 = 1024. Argument 2 is 1 for water.
            EXPECT_EQ(c.args[1], static_cast<int>((55 * 8192.0) / 440.0));
            EXPECT_EQ(c.args[2], 1);
        }
    }
}

// With the library's own clips: where the golfer stands and how long a swing lasts.
class GolferClipsTest : public InputWindowTest {
protected:
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        library = std::make_unique<GolferLibrary>();
        LibraryEntries.GroundZ_ = [](float, float) { return 0.0f; };
        ResetShotCommentaryClips(TheShotCommentary);
        Players[0].golfer = 0;
        PlayerCount = 1;
        ASSERT_EQ(CreateGolfers(Players, nullptr, 1), 0);
        LoadGolferModel();
    }
    void TearDown() override
    {
        // The golfers and models go before the library they were made with, and the entries are
        // reset only after that.
        DestroyGolfers();
        ResetGolferModels();
        ResetWalkingGolfers();
        library.reset();
        ResetLibraryEntries();
        InputWindowTest::TearDown();
    }
    std::unique_ptr<GolferLibrary> library;
};

TEST_F(GolferClipsTest, AnAddressingGolferHasTheClubHeadAtTheBallAndShouldersAlongTheAim)
{
    const int16_t ballX = 12000, ballZ = 9000;
    // Tried at several aims because the golfer's place is worked back from the ball and the
    // heading; an error in the rotation could stay hidden at a single aim.
    for (int aim : {0, 1024, 2048, 3000}) {
        GolferSpot = {ballX, 0, ballZ, static_cast<int16_t>(aim), 0};
        StartGolferAction(GOLFER_ADDRESS_BALL);
        SetCurrentGolferPosition(GolferSpot.x, GolferSpot.height, GolferSpot.z, GolferSpot.facing);
        std::vector<PlacedFigure> figures;
        CollectFigures(&figures);
        const PlacedFigure* me = nullptr;
        for (const PlacedFigure& f : figures)
            if (f.handle == CurrentGolferModel())
                me = &f;
        ASSERT_NE(me, nullptr);
        auto game = [&](int joint) {
            // Three floats a joint. FigurePoint places the joint in the scene, and the conversion
            // below takes it back to game units with z counted down from 524288: a scene z of
            // 516096 is 8192 * 440 / 8192 = 440.
            const float* p = me->frame + (joint * 3);
            const SceneVector v = FigurePoint(*me, p[0], p[1], p[2]);
            return std::array<double, 3>{(v.x * 440.0) / 8192.0, (v.h * 440.0) / 8192.0, ((524288.0 - v.z) * 440.0) / 8192.0};
        };
        const auto head = game(JOINT_CLUB_HEAD);
        // The golfer's spot is truncated to whole units: within one unit in each direction.
        EXPECT_NEAR(head[0], ballX, 1.001) << aim;
        EXPECT_NEAR(head[2], ballZ, 1.001) << aim;
        EXPECT_NEAR(head[1], 0.0, 2.0) << aim;
        // Shoulders along the aim line, the left one toward the target.
        const auto left = game(JOINT_LEFT_SHOULDER), right = game(JOINT_RIGHT_SHOULDER);
        const double sx = left[0] - right[0], sz = left[2] - right[2];
        const double length = std::hypot(sx, sz);
        // Unit vector of the aim: the heading times 16 is the angle Sin16 takes, and aim 0 gives
        // (0, -1), toward -z.
        const double ax = Sin16(aim * 16) / 65536.0, az = -Cos16(aim * 16) / 65536.0;
        // The cosine of the angle between shoulders and aim: over 0.99 is within about 8 degrees,
        // and a golfer turned round would give a value near -1.
        EXPECT_GT(((sx * ax) + (sz * az)) / length, 0.99) << aim;
    }
}

TEST_F(GolferClipsTest, AWholeSwingIsBusyForItsFramesThenIdle)
{
    TheShotCommentary.swingGroup = GROUP_NS;
    TheShotCommentary.firstSwingClip = 0;
    SetVirtualTicksForTest(10000);
    // The clock jump comes first, then the library's timer restarts, so the jump is not counted as
    // part of the swing.
    LibraryEntries.ResetGolfTimer_();
    StartGolferAction(GOLFER_SWING);
    ASSERT_EQ(GolferActionState, ACTION_SWINGING);
    const int frames = ExtraAnimationFrames(0);
    ASSERT_GT(frames, 10);
    // Frames of 20 ms: busy while the clip's frames last at 30 a second.
    const uint32_t start = PeekVirtualTicksForTest();
    int busy = 0;
    InputState input{};
    // Steps the clock by hand until the swing reports its end. The count stops a clip that never
    // ends after about 10000 * 20 ms = 200 s of game time.
    while (UpdateGolferAction(&input) == 1 && busy < 10000) {
        ++busy;
        AdvanceVirtualClockForTest(20);
    }
    const double lasted = PeekVirtualTicksForTest() - start;
    // A clip of 60 frames should last 60 * 1000 / 30 = 2000 ms. The end is noticed only on a step,
    // so the time may be off a little; 45 ms is just over two steps.
    EXPECT_NEAR(lasted, (frames * 1000.0) / 30.0, 45.0);
    EXPECT_EQ(GolferActionState, ACTION_IDLE);
    // The impact and finish clips follow, each when the last ends.
    for (int step : {GOLFER_SWING_IMPACT, GOLFER_SWING_FINISH}) {
        // The step before left the state idle, so it is set back to swinging for the next clip.
        GolferActionState = ACTION_SWINGING;
        StartGolferAction(step);
        // firstSwingClip is 0, so the impact is clip 1 and the finish clip 2.
        EXPECT_EQ(LastClip, step == GOLFER_SWING_IMPACT ? 1 : 2);
        EXPECT_TRUE(IsGolferAnimating());
        while (UpdateGolferAction(&input) == 1)
            AdvanceVirtualClockForTest(20);
    }
    EXPECT_EQ(GolferActionState, ACTION_IDLE);
}

TEST_F(GolferClipsTest, TheRetrievalPutsTheLowestHandAtTheCup)
{
    PinPosition = {15000, 0, 16000};
    GolferSpot.heading = 700;
    TheShotCommentary.retrievalClip = 1;
    StartGolferAction(GOLFER_RETRIEVE_BALL);
    float a = 0, b = 0, c = 0;
    LibraryEntries.GetLowestHandOffset_(ExtraHandle, 1, &a, &b, &c);
    float h[3];
    // The offset from the golfer's spot to the hand, turned by the heading, 700 * 16 = 11200. Spot
    // plus offset must be the pin, so the golfer stands back from the cup by just that much.
    GetHandOffset(h, GolferSpot.heading * 16);
    EXPECT_NEAR(GolferSpot.x + h[0], PinPosition.x, 1.0);
    EXPECT_NEAR(GolferSpot.z + h[2], PinPosition.z, 1.0);
    EXPECT_LT(h[1], 3.0) << "the hand reaches the ground";
    EXPECT_EQ(GolferSpot.height, 4);
}

}  // namespace
