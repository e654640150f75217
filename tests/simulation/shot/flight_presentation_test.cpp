// Showing a shot: the impact particles, the view scripts and their windows, the view
// cameras, the flight loop on a built path, the shot sequence's order of calls, and the
// computer's aim and the water drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/two_line_notice.h"
#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "platform/core/fixed_math.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/shot/ball_drop.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/view_cameras.h"
#include "simulation/view/view_scripts.h"
#include "simulation/shot/waypoints.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

// Where the built paths start, unless a test passes another point. A cell is 440 units, so the
// start lies in column 10000 / 440 = 22, row 20000 / 440 = 45, and the tests find the cell under
// point i as (START_Z - i * step) / 440. North is falling z.
constexpr int16_t START_X = 10000, START_Z = 20000;

// A straight path north from the start, rising to a top and falling back to the ground.
void BuildPath(int count, int top = 10, int16_t startX = START_X, int16_t startZ = START_Z, int step = 60)
{
    // Clearing the whole record first drops what an earlier build or a test left in fields not set
    // below, such as the holed marker. The count must be at least 1, because the last point is
    // read after the loop.
    TheTrajectory = Trajectory{};
    TheTrajectory.count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        // Heights climb by 40 a point to the top and fall by 40 after it. With the top at 10,
        // point 9 is at 360, point 10 at 400 and point 11 at 360. Point 20 is back at 0, and the
        // clamp on the next line keeps later points there rather than below the ground.
        const int h = i < top ? i * 40 : (top * 40) - ((i - top) * 40);
        TheTrajectory.points[i] = {startX, static_cast<int16_t>(h < 0 ? 0 : h), static_cast<int16_t>(startZ - (i * step))};
    }
    const TrajectoryPoint& last = TheTrajectory.points[count - 1];
    TheTrajectory.landingX = last.x;
    TheTrajectory.landingZ = last.z;
    // The whole path counts as carry, so there is no early bounce unless a test lowers this
    // number, as the chase camera test does with 20.
    TheTrajectory.carryPoints = static_cast<int16_t>(count);
    // A path shorter than its climb has its highest point at the end: 5 points with a top of 10
    // give index 4. This keeps the index inside the points that were written.
    TheTrajectory.highestIndex = static_cast<int16_t>(top < count ? top : count - 1);
    // The ball is placed before the state is saved. A test that changes the shot settings after
    // building the path, and needs them to hold through the flight, saves again itself.
    TheBallPosition = {startX, 0, startZ};
    SaveShotState();
}

// Takes the place of the shot code's neighbours by filling TheShotCalls with fakes that write down
// their calls as short strings. The fakes are lambdas without captures, so everything they share
// with a test has to be static. Tests compare the strings for order and count, and use the frame
// and clock stored with each call to prove that two things happened in the same frame or a given
// time apart.
struct Recorder {
    // Grows in step with frames and ticks, which Add alone extends, so an index found in this list
    // is good for the other two.
    static std::vector<std::string> calls;
    static std::vector<int> frames;       // frames presented when each call came
    static std::vector<uint32_t> ticks;   // the clock then
    // Null outside a running test. Add then stores frame 0 instead of reading a library that no
    // longer exists.
    static const RecordingLibrary* library;
    // The answer given for whichever player is asked about: 1 for a player at this machine, 0 for
    // a remote one.
    static int local;
    // What the fake computer aim returns. A 1 means the aim was interrupted, and PlayShot then
    // abandons the shot.
    static int aimResult;
    // The switches as they stood at the moment of the simulation call. PlayShot changes some of
    // them back afterwards, so a check made after it returns would see the wrong values.
    static uint8_t windInside, slopeInside, proArcInside, predictionInside, trackInside;
    // How many more updates report the golfer as busy. The fake counts it down, so 2 gives the
    // answers 1, 1, 0.
    static int busyFrames;

    static void Add(const std::string& s)
    {
        calls.push_back(s);
        frames.push_back(library ? library->framesPresented : 0);
        ticks.push_back(PeekVirtualTicksForTest());
    }
    // Empties only the record. The settings for the fakes' answers stay, so a test can fly twice
    // and change just one of them in between.
    static void Clear()
    {
        calls.clear();
        frames.clear();
        ticks.clear();
    }
    // Fills the table and starts an empty record. The entries that are asked over and over, such
    // as the golfer update, the commentary state and the interface frame, leave no entry;
    // otherwise the exact lists in the sequence test would depend on the number of frames.
    static void Install()
    {
        Clear();
        ShotCalls& c = TheShotCalls;
        c.isPlayerLocal = [](int) { return local; };
        c.netSendPlayerRecord = [] { Add("player"); };
        c.netSendGolferProfile = [] { Add("golfer"); };
        c.packShotState = [](uint8_t*) { Add("pack"); };
        c.netSendShot = [](const uint8_t*) { Add("shot"); };
        c.clearEffectQueue = [] { Add("clear-effects"); };
        c.sendEffectQueue = [] { Add("send-effects"); };
        c.flushEffects = [](int p) { Add("flush " + std::to_string(p)); };
        c.playEffect = [](int s, int, int) { Add("effect " + std::to_string(s)); };
        c.playEffect3D = [](int s, int, int, int) { Add("effect3d " + std::to_string(s)); };
        c.playMenuSound = [](const InputState*) {};
        c.fillShotAnalysis = [](int w) { Add("analysis " + std::to_string(w)); };
        c.chooseShotCommentary = [] { Add("choose"); };
        // Tells a call with input from one with null. The shot sequence ends with the null form,
        // recorded as plain "idle".
        c.idleCommentary = [](const InputState* input) { Add(input ? "idle input" : "idle"); };
        c.setCommentator = [](int n) { Add("commentator " + std::to_string(n)); };
        c.setPhraseCategory = [](int n) { Add("category " + std::to_string(n)); };
        c.sayPhrase = [](int n) { Add("say " + std::to_string(n)); };
        // 1 means that nothing is being said, so waits for speech end at once. The out-of-bounds
        // test swaps in 0 to make those waits run to their limit.
        c.getCommentaryState = [] { return 1; };
        c.stopSpeech = [] { Add("stop-speech"); };
        c.startGolferAction = [](int a) { Add("action " + std::to_string(a)); };
        // The comma expression counts down and then yields 1; at zero the count is left alone and
        // the golfer is free.
        c.updateGolferAction = [](const InputState*) { return busyFrames > 0 ? (--busyFrames, 1) : 0; };
        c.stopGolferAnimation = [] {
            Add("stop-animation");
            busyFrames = 0;  // the golfers' state machine then reports him free
        };
        c.pauseWalkingGolfers = [](int p) { Add("walkers " + std::to_string(p)); };
        c.pauseGolf = [](int p) { Add("pause-golf " + std::to_string(p)); };
        c.takeSwing = [](int m) { Add("swing " + std::to_string(m)); };
        c.computerAim = [] {
            Add("aim");
            return aimResult;
        };
        // The switches are copied while PlayShot is still inside its simulation step. No path is
        // computed here, so the trajectory stays as the test built it.
        c.simulateShot = [](bool) {
            windInside = WindOnFlight;
            slopeInside = SlopeOnRoll;
            proArcInside = ProArcMode;
            predictionInside = PredictionMode;
            trackInside = TrackPinDistance;
            Add("simulate");
        };
        c.watchBallFlight = [] { Add("watch"); };
        c.runQuitMenu = [] { Add("quit-menu"); };
        c.runUiFrame = [](const InputState*) { return 0; };
    }
    // Finds the first exact match, or -1. Whole strings are compared, so "flush 1" does not find
    // "flush 10". The result may index frames and ticks only when the call is known to have come.
    static int IndexOf(const std::string& s)
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == s)
                return static_cast<int>(i);
        return -1;
    }
    // Counts exact matches over the whole record since the last clear; tests use it to show that a
    // point was flushed once and not twice.
    static int CountOf(const std::string& s)
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == s ? 1 : 0;
        return n;
    }
};
std::vector<std::string> Recorder::calls;
std::vector<int> Recorder::frames;
std::vector<uint32_t> Recorder::ticks;
const RecordingLibrary* Recorder::library = nullptr;
int Recorder::local = 1;
int Recorder::aimResult = 0;
uint8_t Recorder::windInside, Recorder::slopeInside, Recorder::proArcInside, Recorder::predictionInside,
    Recorder::trackInside;
int Recorder::busyFrames = 0;

// Queues a key going down with no key-up to follow, so the key counts as held from then on. That
// is how one push of Up walks the dropped ball all the way to its limit. Pushed from inside a
// frame, it is read in the next one.
void PushKey(int key)
{
    HostEvent e;
    e.kind = HostEventKind::KEY_DOWN;
    e.key = key;
    HostPushEventForTest(e);
}

// The red, green, blue and mode of the last colour lookup. It lives outside the fixture because
// the fake lookup captures nothing.
std::vector<int> ColourAsked;

// Runs the real flight, view, particle and drop code against a flat test hole, with drawing
// recorded by the library and the neighbours replaced by Recorder. A test usually builds a path,
// changes the hole and loads it again, sets the players and the script, and then calls one entry
// point. Steering during a flight is done from the present hook or from a replaced call, since the
// loop does not return until the flight is over.
class FlightTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetPlayShotGlobals();
        ResetFlightWatchGlobals();
        ResetViewScripts();
        ResetViewCameras();
        ResetImpactParticles();
        TheShotCommentary = ShotCommentaryRecord{};
        ResetShotCommentaryClips(TheShotCommentary);
        // Here -1 stands for no remark. A test fills in just the phrases it wants to hear, and the
        // rest of the flight stays silent.
        TheShotCommentary.firstCommentator = -1;
        TheShotCommentary.firstCategory = -1;
        TheShotCommentary.phraseAtPoint5 = -1;
        TheShotCommentary.phraseInFlight = -1;
        TheShotCommentary.phraseOnLanding = -1;
        TheShotCommentary.replyPhrase = -1;
        TheShotCommentary.secondCategory = -1;
        // Far past the longest path built here, which has 400 points, so the ball is not hidden by
        // this record unless a test asks for it.
        TheShotCommentary.hiddenBallPoint = 10000;
        // Ground, heights and objects are described first and then loaded. A test that changes the
        // hole afterwards has to call Load again for the change to reach the game's terrain.
        hole.FillLie(5);
        hole.SetHeight([](double, double) { return 0.0; });
        hole.Load(START_X, 4000);
        Players[0].flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT;
        Recorder::local = 1;
        Recorder::aimResult = 0;
        Recorder::busyFrames = 0;
        Recorder::library = &library;
        Recorder::Install();
        ColourAsked.clear();
        // Whatever colour is asked for, the answer is 77, so the particle test can recognise the
        // looked-up value in the burst and again in the drawing call.
        LibraryEntries.GetNearestColourRender_ = [](int r, int g, int b, int mode) {
            ColourAsked = {r, g, b, mode};
            return 77;
        };
    }

    void TearDown() override
    {
        // The entries and the call table are global and outlive the fixture, so they are emptied
        // here. The library is a member of the fixture, and a Recorder still pointing at it would
        // read a destroyed object in the next test.
        LibraryEntries.GetNearestColourRender_ = nullptr;
        library.onPresent = nullptr;
        Recorder::library = nullptr;
        ResetShotCalls();
        CloseTwoLineNotice();
        InputWindowTest::TearDown();
    }
};

// Particles.

TEST_F(FlightTest, ASplashSpreadsItsFiftyParticlesFromAimLess1536AndDrawsOnePointEach)
{
    BuildPath(20);
    TheShotSettings.aim = 2000;
    // The burst starts at the playback point, here the last of the 20.
    TheTrajectory.playbackIndex = 19;
    StartImpactParticles(IMPACT_WATER);
    ASSERT_EQ(TheImpactBurst.active, 1);
    EXPECT_EQ(TheImpactBurst.particles[0].aim, 2000 - 1536);
    // Integer division spreads the fan: particle 1 gets 3072 / 50 = 61, so aim 525, and particle
    // 49 gets 150528 / 50 = 3010, so aim 3474. With 4096 units to a turn, the fan covers about
    // three quarters of the circle.
    for (int i = 0; i < IMPACT_PARTICLE_COUNT; ++i)
        EXPECT_EQ(TheImpactBurst.particles[i].aim, 2000 - 1536 + (i * 3072) / 50);
    EXPECT_EQ(ColourAsked, (std::vector<int>{176, 176, 255, -3}));
    EXPECT_EQ(TheImpactBurst.colour, 77);

    // Only calls made from here on count. A particle that dies in the step is not drawn, so the
    // number of drawing calls is compared with the live count and not with 50.
    library.Clear();
    StepImpactParticles();
    DrawImpactParticles();
    const std::vector<RecordedCall> polys = library.Calls("PlacePolyInWorld_");
    ASSERT_EQ(static_cast<int>(polys.size()), TheImpactBurst.liveCount);
    ASSERT_FALSE(polys.empty());
    EXPECT_EQ(library.polys.back().size(), 1u);
    EXPECT_EQ(polys[0].args, (std::vector<float>{1, 77, 0, 1, -3}));
}

// Steps one particle by hand through the ball's own flight step and expects the same result from
// the particle code, which ties the two together: a change to FlightStep moves the particles too.
TEST_F(FlightTest, AParticleStepIsTheBallsFlightStepOfABouncedFlight)
{
    BuildPath(20);
    TheShotSettings.aim = 1024;
    StartImpactParticles(IMPACT_SAND);
    // A copy taken before the step, because stepping the burst overwrites the positions the hand
    // calculation starts from.
    const ImpactParticle p = TheImpactBurst.particles[7];
    const int16_t gravity = TheBallFlight.gravity;

    // Starts from the current flight state, so fields the particle does not carry keep the values
    // that the particle step will also find.
    BallFlightState f = TheBallFlight;
    f.positionX = p.positionX;
    f.positionZ = p.positionZ;
    f.launchSpeed = static_cast<float>(p.launchSpeed);
    f.speed = p.speed;
    f.verticalFactor = p.verticalFactor;
    f.headingCos = p.headingCos;
    f.headingSin = p.headingSin;
    f.bounceCount = 1;
    f.time = 8;
    f.gravity = gravity;
    // FlightStep works on the global state, so the hand-made one is swapped in, stepped and
    // swapped out again. Without putting the old state back, the particle step below would start
    // from different values and the comparison would mean nothing.
    const BallFlightState kept = TheBallFlight;
    TheBallFlight = f;
    FlightStep();
    const BallFlightState byHand = TheBallFlight;
    TheBallFlight = kept;

    StepImpactParticles();
    EXPECT_EQ(TheImpactBurst.particles[7].positionX, byHand.positionX);
    EXPECT_EQ(TheImpactBurst.particles[7].positionZ, byHand.positionZ);
    EXPECT_EQ(TheImpactBurst.particles[7].speed, p.speed) << "the speed is not stored back";
    // The step works through the global aim and leaves the last particle's value, that of index
    // 49, behind. Code that still needs the player's aim must not read it after a burst has run.
    EXPECT_EQ(TheShotSettings.aim, TheImpactBurst.particles[49].aim) << "the shot's aim is overwritten";
}

TEST_F(FlightTest, ParticlesDieBelowTheGroundAndTheBurstEnds)
{
    BuildPath(20);
    // Strong gravity brings the particles down quickly. The limit of 1000 steps keeps a burst that
    // failed to end from hanging the test.
    TheBallFlight.gravity = 1024;
    StartImpactParticles(IMPACT_WATER);
    int frames = 0;
    while (TheImpactBurst.active && frames < 1000) {
        StepImpactParticles();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(TheImpactBurst.liveCount, 0);
    library.Clear();
    DrawImpactParticles();
    EXPECT_EQ(library.Count("PlacePolyInWorld_"), 0);
}

TEST_F(FlightTest, KindsZeroAndSevenStartNothingAndANewBurstReplacesTheOld)
{
    BuildPath(20);
    // 0 and 7 lie just outside the kinds that start a burst. A splash is started first each time,
    // to show that such a kind also ends a burst already running.
    for (uint8_t kind : {uint8_t{0}, uint8_t{7}}) {
        StartImpactParticles(IMPACT_WATER);
        StartImpactParticles(kind);
        EXPECT_EQ(TheImpactBurst.active, 0) << int{kind};
        library.Clear();
        DrawImpactParticles();
        EXPECT_EQ(library.Count("PlacePolyInWorld_"), 0);
    }
    StartImpactParticles(IMPACT_WATER);
    TheShotSettings.aim = 0;
    StartImpactParticles(IMPACT_SAND);
    // Sand's fan begins 1280 before the aim, where water's begins 1536 before it. From aim 0 that
    // is a negative number, and it is stored without being wrapped round.
    EXPECT_EQ(TheImpactBurst.particles[0].aim, -1280);
}

// View scripts.

TEST_F(FlightTest, EveryScriptParsesIntoItsWindows)
{
    BuildPath(100);
    // The window count by script index: 19 to 21 split the screen in two, 22 to 24 in three, and
    // the rest use one window. The path of 100 points makes a percentage in a script easy to read
    // as a point index.
    const int windows[VIEW_SCRIPT_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 1, 1};
    for (int s = 0; s < VIEW_SCRIPT_COUNT; ++s) {
        ViewScriptIndex = static_cast<uint8_t>(s);
        BuildViewWindows();
        EXPECT_EQ(ViewWindowCount, windows[s]) << "script " << s;
    }
    ViewScriptIndex = 22;
    BuildViewWindows();
    EXPECT_EQ(ViewWindows[0].viewType, 4);
    EXPECT_EQ(ViewWindows[0].switchPoint, 5);
    EXPECT_EQ(ViewWindows[1].viewType, 2);
    EXPECT_EQ(ViewWindows[1].viewStart, 5) << "the second window starts at the first's switch point";
    EXPECT_EQ(ViewWindows[1].switchPoint, 99) << "101 % runs to the last point";
    EXPECT_EQ(ViewWindows[2].viewType, 0);
    // After the first view has been taken, the script position rests on the entry to be read next,
    // here the chase view, type 5.
    EXPECT_EQ(ViewScripts[22][ViewWindows[0].scriptPosition], 5);
    EXPECT_EQ(ViewWindows[0].frameless, 0);
}

TEST_F(FlightTest, AnUnknownScriptIndexReadsAsTheDefaultAndIsKept)
{
    BuildPath(100);
    // 28 is the first index past the table and 255 the largest the byte can hold. Only the
    // window's own script number falls back to the default; the stored index stays as it was set.
    for (int index : {28, 200, 255}) {
        ViewScriptIndex = static_cast<uint8_t>(index);
        BuildViewWindows();
        EXPECT_EQ(ViewWindowCount, 1);
        EXPECT_EQ(ViewWindows[0].script, VIEW_SCRIPT_DEFAULT);
        EXPECT_EQ(ViewScriptIndex, index);
    }
}

TEST_F(FlightTest, WindowRectanglesRoundToTheDriversStep)
{
    BuildPath(100);
    ViewScriptIndex = 22;
    BuildViewWindows();
    EXPECT_EQ(ViewWindows[0].x, 0);
    EXPECT_EQ(ViewWindows[0].width, 320);
    EXPECT_EQ(ViewWindows[1].x, 320);
    EXPECT_EQ(ViewWindows[1].y, 240);
    EXPECT_EQ(ViewWindows[1].width, 320);
    EXPECT_EQ(ViewWindows[1].height, 240);
    EXPECT_EQ(ViewLayoutStep(), 1) << "no driver: step 1";

    // The driver's step: at 640 x 480 every edge is a multiple of 8 already; at 800 x 600
    // the middle line moves up to 296, the upper window shrinks to it and the lower one
    // grows, reaching the bottom. A step of 0 counts as 1.
    static LibraryBlock block;
    block = LibraryBlock{};
    block.currentDriver = 0;
    // The library block and the display size are global and are put back after the loop. The
    // checks in between do not leave the test when they fail, so the restoring lines are reached
    // either way.
    LibraryBlock* const kept = TheLibraryBlock;
    TheLibraryBlock = &block;
    const int keptWidth = TheDisplay->width, keptHeight = TheDisplay->height;
    struct Case {
        int width, height, step;
        int16_t left[4], lowerRight[4], upperRight[4];
    } cases[] = {
        {640, 480, 8, {0, 0, 320, 480}, {320, 240, 320, 240}, {320, 0, 320, 240}},
        {640, 480, 0, {0, 0, 320, 480}, {320, 240, 320, 240}, {320, 0, 320, 240}},
        {800, 600, 8, {0, 0, 400, 600}, {400, 296, 400, 304}, {400, 0, 400, 296}},
        {800, 600, 1, {0, 0, 400, 600}, {400, 300, 400, 300}, {400, 0, 400, 300}},
        {800, 600, 0, {0, 0, 400, 600}, {400, 300, 400, 300}, {400, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        block.drivers[0].viewLayoutStep = c.step;
        TheDisplay->width = c.width;
        TheDisplay->height = c.height;
        BuildViewWindows();
        const int16_t* expected[3] = {c.left, c.lowerRight, c.upperRight};
        for (int i = 0; i < 3; ++i) {
            // With step 8, the middle of 600 lines, 300, goes down to 37 * 8 = 296, and the lower
            // window gets 600 - 296 = 304. The middle column, 400, is 50 * 8 and stays.
            const ViewWindow& w = ViewWindows[i];
            EXPECT_EQ((std::vector<int>{w.x, w.y, w.width, w.height}),
                      (std::vector<int>{expected[i][0], expected[i][1], expected[i][2], expected[i][3]}))
                << c.width << "x" << c.height << " step " << c.step << " window " << i;
        }
    }
    TheDisplay->width = keptWidth;
    TheDisplay->height = keptHeight;
    TheLibraryBlock = kept;
}

TEST_F(FlightTest, HighestFlightPointTakesTheFirstOfTiesAndNeverAPointAtOrBelowZero)
{
    BuildPath(30, 10);
    // The range ends before it begins, so nothing is searched and the start index comes back.
    EXPECT_EQ(HighestFlightPoint(5, 3), 5);
    EXPECT_EQ(HighestFlightPoint(0, 30), 10);
    // Points 10 and 12 are now both at 400. A search from 0 keeps the first of them, and one from
    // 11 can only find the second.
    TheTrajectory.points[12].height = TheTrajectory.points[10].height;
    EXPECT_EQ(HighestFlightPoint(0, 30), 10);
    EXPECT_EQ(HighestFlightPoint(11, 30), 12);
    // The heights run from 0 down to -29. None is above zero, so the start index 4 is the answer.
    for (int i = 0; i < 30; ++i)
        TheTrajectory.points[i].height = static_cast<int16_t>(-i);
    EXPECT_EQ(HighestFlightPoint(4, 30), 4);
}

TEST_F(FlightTest, TypeSeventeenBecomesEighteenForPuttsAndShortShots)
{
    BuildPath(30);
    TheBallPosition = {1000, 0, 1000};
    TheTrajectory.landingX = 1000 + 4000;
    // The two landings differ by one unit of z. With 4000 across, 399 still counts as a short shot
    // and 400 does not.
    TheTrajectory.landingZ = 1000 - 399;
    EXPECT_EQ(PickViewType(17), 18);
    TheTrajectory.landingZ = 1000 - 400;
    EXPECT_EQ(PickViewType(17), 17);
    // The landing is still the long one, so the change to 18 comes from the putt alone. Type 5
    // then passes through untouched, which shows that putting affects only the type that has a
    // substitute.
    TheShotSettings.putting = 1;
    EXPECT_EQ(PickViewType(17), 18);
    EXPECT_EQ(PickViewType(5), 5);
    FixedCameraMode = 1;
    EXPECT_EQ(PickViewType(VIEW_TYPE_AUTOMATIC), 4);
    FixedCameraMode = 0;
}

TEST_F(FlightTest, TheAutomaticViewPicksFromItsListWithoutRepeats)
{
    BuildPath(30);
    TheShotSettings.putting = 0;
    // A path ending on lie 3, water, narrows the automatic choice to 18 and 7. The pick can vary,
    // so it is made ten times.
    TheShotCommentary.played.endLie = 3;
    for (int i = 0; i < 10; ++i) {
        const int t = PickViewType(VIEW_TYPE_AUTOMATIC);
        EXPECT_TRUE(t == 18 || t == 7) << t;
    }
    TheShotCommentary.played.endLie = 5;
    std::vector<int> picks;
    // The picks are collected first and neighbours compared afterwards: the rule is that a view
    // does not follow itself, not that it never returns.
    for (int i = 0; i < 30; ++i)
        picks.push_back(PickViewType(VIEW_TYPE_AUTOMATIC));
    for (size_t i = 1; i < picks.size(); ++i)
        EXPECT_NE(picks[i], picks[i - 1]);
}

TEST_F(FlightTest, TheChaseCameraStandsFurtherBackAfterAnEarlyBounceButNotForAPutt)
{
    BuildPath(100);
    TheTrajectory.carryPoints = 20;
    ViewScriptIndex = 4;
    BuildViewWindows();
    ViewCamerasRunning = 1;
    // No flight loop runs here, so the playback point is set by hand. Point 50 is past the tee
    // view's switch point, which makes the update move on, and past the 20 points of carry, which
    // makes the bounce early.
    TheTrajectory.playbackIndex = 50;
    UpdateViewWindowCamera(0);  // moves on to the chase view
    EXPECT_EQ(ViewWindows[0].viewType, 5);
    EXPECT_EQ(ChaseDistance, 860);
    // The distance is set to 660 again before the putt. Otherwise the 860 from the first update
    // would hide whether the second one changed anything.
    ChaseDistance = 660;
    TheShotSettings.putting = 1;
    UpdateViewWindowCamera(0);
    EXPECT_EQ(ChaseDistance, 660);
}

TEST_F(FlightTest, TypeSeventeenEndsJustAfterTheTopWhenMoreFollows)
{
    BuildPath(100, 40);
    ViewScriptIndex = 7;  // (4, 5), (17, 101), (5, 101)
    BuildViewWindows();
    ViewCamerasRunning = 1;
    // Point 6 is just past the first view's switch point of 5, so one update moves the window to
    // its second view.
    TheTrajectory.playbackIndex = 6;
    UpdateViewWindowCamera(0);
    ASSERT_EQ(ViewWindows[0].viewType, 17);
    // The top is at point 40 and the view ends one point later, which hands over to the chase view
    // that follows in the script.
    EXPECT_EQ(ViewWindows[0].switchPoint, 41);
    // Script 6 ends with 17: its switch point stays at the end.
    ViewScriptIndex = 6;
    BuildViewWindows();
    TheTrajectory.playbackIndex = 6;
    UpdateViewWindowCamera(0);
    ASSERT_EQ(ViewWindows[0].viewType, 17);
    EXPECT_EQ(ViewWindows[0].switchPoint, 99);
}

// The window's view start stays where its first view began: the high-point camera of a
// later view stands beside the middle between it and the switch point.
TEST_F(FlightTest, AHighPointViewLooksFromBesideTheWholeStretchSinceTheWindowBegan)
{
    BuildPath(100, 40);
    ViewScriptIndex = 2;  // (4, 5), (18, 101)
    BuildViewWindows();
    ViewCamerasRunning = 1;
    TheTrajectory.playbackIndex = 30;
    // The high-point camera turns to the drawn ball and not to the path, so both are set to the
    // same point.
    DrawnBallPosition = {TheTrajectory.points[30].x, TheTrajectory.points[30].height, TheTrajectory.points[30].z};
    UpdateViewWindowCamera(0);
    ASSERT_EQ(ViewWindows[0].viewType, 18);
    EXPECT_EQ(ViewWindows[0].viewStart, 0);
    EXPECT_EQ(ViewWindows[0].switchPoint, 99);
    const int32_t middle = (TheTrajectory.points[0].z + TheTrajectory.points[99].z) / 2;
    // TheCamera holds x and z negated, hence the signs. The middle lies between z 20000 and z
    // 14060, at 17030.
    EXPECT_NEAR(-TheCamera.z, middle, 2);
    EXPECT_NEAR(std::abs(-TheCamera.x - START_X), 880, 2) << "880 beside the flight line";
    // The top point is at 40 * 40 = 1600, so the camera stands at 3136.
    EXPECT_EQ(TheCamera.y, TheTrajectory.points[40].height + 1536);
    // The second window of script 22 keeps the first's switch point as its start.
    ViewScriptIndex = 22;
    BuildViewWindows();
    TheTrajectory.playbackIndex = 50;
    UpdateViewWindowCamera(1);
    EXPECT_EQ(ViewWindows[1].viewStart, 5);
}

TEST_F(FlightTest, AHighPointCameraHoldsStillWhileTheBallPassesWithin150Units)
{
    BuildPath(100, 40);
    ViewScriptIndex = 6;  // (4, 5), (17, 101)
    BuildViewWindows();
    ViewCamerasRunning = 1;
    TheTrajectory.playbackIndex = 20;
    const TrajectoryPoint& far = TheTrajectory.points[20];
    DrawnBallPosition = {far.x, far.height, far.z};
    UpdateViewWindowCamera(0);
    ASSERT_EQ(ViewWindows[0].viewType, 17);
    // A copy, since the later updates write to TheCamera. At point 20 the ball is 20 * 60 = 1200
    // units from the top point, well outside the range in which the camera holds still.
    const CameraRecord looking = TheCamera;
    EXPECT_EQ(-looking.z, TheTrajectory.points[40].z) << "at the top of the flight";
    // Under the camera, 140 units off: the angles stay as they were.
    TheTrajectory.playbackIndex = 40;
    DrawnBallPosition = {static_cast<int16_t>(START_X + 140), 0, TheTrajectory.points[40].z};
    UpdateViewWindowCamera(0);
    EXPECT_EQ(TheCamera.yaw, looking.yaw);
    EXPECT_EQ(TheCamera.pitch, looking.pitch);
    EXPECT_EQ(TheCamera.x, looking.x);
    // 160 off, it turns to the ball again.
    DrawnBallPosition = {static_cast<int16_t>(START_X + 160), 0, TheTrajectory.points[40].z};
    UpdateViewWindowCamera(0);
    EXPECT_NE(TheCamera.yaw, looking.yaw);
}

TEST_F(FlightTest, PlaceViewCameraKeepsTheCameraMode)
{
    BuildPath(100);
    CurrentCameraMode = 7;
    PlaceViewCamera(0);
    EXPECT_EQ(CurrentCameraMode, 7);
    EXPECT_EQ(ShotCameraHeight, 350);
}

TEST_F(FlightTest, TheSideSpotSearchIsBoundedAndRestoresTheBall)
{
    BuildPath(100);
    // Placed over the ball in the camera's negated coordinates, with the angles at zero so that
    // the steps can be worked out below.
    TheCamera = {-START_X, 400, -START_Z, 0, 0, 0};
    const BallPosition kept = TheBallPosition;
    // Two points in opposite far corners cannot both come into view, so the search has to stop at
    // its own limit. It moves the ball while it tests a spot, which is why the ball's position is
    // checked afterwards.
    FindSideCameraSpot(-100000, -100000, 100000, 100000, -1000);  // never both on screen
    EXPECT_EQ(TheBallPosition.x, kept.x);
    EXPECT_EQ(TheBallPosition.z, kept.z);
    // After 64 steps of 44 the camera stays at the last: 63 steps along its yaw.
    EXPECT_EQ(TheCamera.z, -START_Z + ((Cos16(0) * (63 * 44)) >> 15));
    // 63 * 44 is 2772 units in all. At yaw 0 the sine is 0, so the whole way is along z and x does
    // not change.
    EXPECT_EQ(TheCamera.x, -START_X - ((Sin16(0) * (63 * 44)) >> 15));
}

TEST_F(FlightTest, TypesTenAndElevenStraightBelowTheTopDoNotDivideByZero)
{
    BuildPath(100);
    // The highest point and the landing both coincide with the start, so the horizontal distances
    // these two views work from are zero.
    TheTrajectory.highestIndex = 0;
    TheTrajectory.landingX = TheTrajectory.points[0].x;
    TheTrajectory.landingZ = TheTrajectory.points[0].z;
    SetupViewCamera(10, 0);
    SetupViewCamera(11, 0);
    EXPECT_EQ(ViewWindows[0].groundClearance, 0);
}

TEST_F(FlightTest, APathEndingInABlockedCellSelectsScript27AtItsFirstBlockedPoint)
{
    BuildPath(100);
    hole.SetBlocked(START_X / 440, (START_Z - (30 * 60)) / 440, true);
    hole.SetBlocked(START_X / 440, (START_Z - (99 * 60)) / 440, true);
    hole.Load(START_X, 4000);
    // It is the blocked last point that makes the shot out of bounds; the blocked cell on the way
    // only decides where the view begins. A path blocked in the middle alone is handled
    // differently, as a later test shows.
    CheckFlightOutOfBounds();
    EXPECT_EQ(ShotOutOfBounds, 1);
    EXPECT_EQ(ViewScriptIndex, VIEW_SCRIPT_OUT_OF_BOUNDS);
    // Point 30 is at z 18200, in row 41, which reaches from 18040 to 18479. Point 25 at 18500 is
    // still outside and point 26 at 18440 is the first inside, so the result falls within these
    // bounds.
    EXPECT_GE(FirstBlockedPoint, 25);
    EXPECT_LE(FirstBlockedPoint, 30);
}

// The flight.

TEST_F(FlightTest, TenPointsEndAfter500MsAndTheLandingPhraseFollows)
{
    BuildPath(10, 5);
    TheShotCommentary.phraseOnLanding = 44;
    TheShotCommentary.phraseInFlight = 33;
    TheShotCommentary.aimed.startLie = 5;
    ViewScriptIndex = 22;
    WatchBallFlight();
    EXPECT_EQ(Recorder::CountOf("say 33"), 1);
    EXPECT_EQ(Recorder::CountOf("say 44"), 1);
    EXPECT_EQ(Recorder::CountOf("effect 1"), 1) << "the strike, fairway and a driver";
    // Counted from 1, because the ball starts on point 0 and does not pass it.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(Recorder::CountOf("flush " + std::to_string(i)), 1) << i;
    EXPECT_EQ(ViewScriptIndex, SavedViewScriptIndex);
    EXPECT_EQ(TheBallPosition.x, TheTrajectory.points[9].x);
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[9].z);
    EXPECT_EQ(ViewCamerasRunning, 0);
    EXPECT_EQ(BallHeightFromFlight, 0);

    // The last point (9) is passed 450 ms after the strike; the target reaches the count in
    // the first frame 500 ms after it, and the landing phrase follows in that frame.
    const int strike = Recorder::IndexOf("effect 1");
    const int last = Recorder::IndexOf("flush 9");
    const int landing = Recorder::IndexOf("say 44");
    EXPECT_LT(last, landing);
    // Nine points at 50 ms each make 450 ms. Point 10 does not exist, so from 500 ms on the target
    // has reached the count.
    EXPECT_GE(Recorder::ticks[last] - Recorder::ticks[strike], 450u);
    EXPECT_LT(Recorder::ticks[last] - Recorder::ticks[strike], 500u);
    const uint32_t elapsed = Recorder::ticks[landing] - Recorder::ticks[strike];
    // The mean length of a frame between the two calls, used as the tolerance below. They cannot
    // share a frame, since one comes before 500 ms and the other after, so the divisor is not
    // zero.
    const uint32_t frame = (Recorder::ticks[landing] - Recorder::ticks[last]) /
                           static_cast<uint32_t>(Recorder::frames[landing] - Recorder::frames[last]);
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 500u + frame + 5u) << "a frame lasts " << frame << " ms";
    // The half-flight phrase in the frame in which twice the target first exceeds 10,
    // before that frame's points are walked.
    const int half = Recorder::IndexOf("say 33");
    const int sixth = Recorder::IndexOf("flush 6");
    // At target 5, twice the target is 10 and not yet more than the 10 points. At 6 it is 12, so
    // the phrase belongs to the frame that passes point 6.
    EXPECT_EQ(Recorder::frames[half], Recorder::frames[sixth]);
    EXPECT_LT(half, sixth);
    EXPECT_LT(Recorder::frames[Recorder::IndexOf("flush 5")], Recorder::frames[half]);
}

TEST_F(FlightTest, ATwoSecondFrameFlushesEveryPassedPointOnceAndStillSaysPointFive)
{
    BuildPath(100, 50);
    TheShotCommentary.phraseAtPoint5 = 55;
    TheShotCommentary.aimed.startLie = 5;
    ViewScriptIndex = 4;
    // The present hook captures nothing, so its flag is static, and it is reset here because a
    // static keeps its value when the test runs again in the same process.
    static bool slowed;
    slowed = false;
    // The first frame drawn after the strike takes 2 s.
    library.onPresent = [] {
        if (FlightStarted && !slowed) {
            slowed = true;
            // 2000 ms at 50 ms a point is 40 points. The frame's own time can add one more, which
            // gives the bounds of 40 and 41 below.
            AdvanceVirtualClockForTest(2000);
        }
    };
    WatchBallFlight();
    ASSERT_TRUE(slowed);
    for (int i = 1; i < 100; ++i)
        EXPECT_EQ(Recorder::CountOf("flush " + std::to_string(i)), 1) << i;
    const int frame = Recorder::frames[Recorder::IndexOf("flush 1")];
    int inFrame = 0;
    for (size_t i = 0; i < Recorder::calls.size(); ++i)
        inFrame += (Recorder::frames[i] == frame && Recorder::calls[i].rfind("flush ", 0) == 0) ? 1 : 0;
    EXPECT_GE(inFrame, 40);
    EXPECT_LE(inFrame, 41);
    EXPECT_EQ(Recorder::CountOf("say 55"), 1);
    // The target leaps over 5 without ever being equal to it, so the remark must hang on passing
    // the point.
    EXPECT_EQ(Recorder::frames[Recorder::IndexOf("say 55")], frame);
}

TEST_F(FlightTest, ASkipByKeyJumpsToTheEndSilentlyAndEndsTheFrameAfter)
{
    BuildPath(100, 50);
    TheShotCommentary.phraseAtPoint5 = 55;
    TheShotCommentary.phraseInFlight = 33;
    TheShotCommentary.phraseOnLanding = 44;
    TheShotCommentary.secondCategory = 3;
    TheShotCommentary.secondPhrase = 66;
    TheShotSettings.aim = 1000;  // not along the path: the landing camera looks this way
    SaveShotState();
    ViewScriptIndex = 4;
    static bool pressed;
    pressed = false;
    library.onPresent = [] {
        // Point 20 is chosen to lie after the remark at point 5 and before the half-way one at 50,
        // so each phrase shows on which side of the skip it falls.
        if (!pressed && FlightPointTarget >= 20) {
            pressed = true;
            PushKey(HOST_KEY_SPACE);
        }
    };
    WatchBallFlight();
    ASSERT_TRUE(pressed);
    const int skip = Recorder::IndexOf("stop-speech");
    ASSERT_GE(skip, 0);
    EXPECT_EQ(Recorder::CountOf("stop-animation"), 1);
    // A search that starts at position 0 and must match there is a test for a prefix. From the
    // stop of the speech to the end no point may be flushed.
    for (size_t i = skip; i < Recorder::calls.size(); ++i)
        EXPECT_NE(Recorder::calls[i].rfind("flush ", 0), 0u) << "a skip flushes nothing: " << Recorder::calls[i];
    EXPECT_EQ(Recorder::CountOf("say 55"), 1) << "said before the skip";
    EXPECT_EQ(Recorder::CountOf("say 33"), 0);
    EXPECT_EQ(Recorder::CountOf("say 44"), 0);
    EXPECT_EQ(Recorder::CountOf("say 66"), 0);
    EXPECT_EQ(library.framesPresented, Recorder::frames[skip] + 1) << "the loop ends the frame after the skip";
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[99].z);
    // The landing camera: at the landing point, looking back along the shot.
    const CameraRecord after = TheCamera;
    // Builds the expected landing camera with the real function. It overwrites TheCamera, so the
    // camera the flight left had to be copied first.
    SetupShotCamera(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ), -3, 1);
    EXPECT_EQ(after.x, TheCamera.x);
    EXPECT_EQ(after.z, TheCamera.z);
    EXPECT_EQ(after.yaw, TheCamera.yaw);
}

TEST_F(FlightTest, ASkipBeforeTheStrikeSkipsTheStrikeSound)
{
    BuildPath(100, 50);
    TheShotCommentary.phraseAtPoint5 = 55;
    ViewScriptIndex = 4;
    Recorder::busyFrames = 1000;  // the swing is still running
    // The key goes in at each frame, so the first one that reads input skips while the golfer is
    // still swinging. The busy count of 1000 would otherwise hold the strike back.
    library.onPresent = [] { PushKey(HOST_KEY_SPACE); };
    WatchBallFlight();
    // The blank in the prefix matters: it keeps sounds placed in the hole, recorded as "effect3d",
    // out of this check.
    for (const std::string& call : Recorder::calls)
        EXPECT_NE(call.rfind("effect ", 0), 0u) << call;
    EXPECT_EQ(Recorder::CountOf("action 3"), 0) << "no impact clip";
    EXPECT_EQ(Recorder::CountOf("say 55"), 1) << "the jump passes point 5";
    EXPECT_EQ(ViewCamerasRunning, 0);
    EXPECT_LE(library.framesPresented, 3);
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[99].z);
}

TEST_F(FlightTest, TheTimeInTheQuitMenuIsLeftOutOfTheFlight)
{
    // The long path needs the shorter step. With 30 units, point 399 is at z 8030; with the usual
    // 60 it would be at -3940, off the hole.
    BuildPath(400, 100, START_X, START_Z, 30);
    ViewScriptIndex = 4;
    static bool pressed;
    pressed = false;
    library.onPresent = [] {
        if (!pressed && FlightPointTarget >= 20) {
            pressed = true;
            PushKey('Q');
        }
    };
    // Replaces the recorder's entry but still records, so the call can be counted. Passing time
    // here stands for a player who leaves the menu open.
    TheShotCalls.runQuitMenu = [] {
        Recorder::Add("quit-menu");
        AdvanceVirtualClockForTest(10000);  // 200 points of flight
    };
    WatchBallFlight();
    EXPECT_EQ(Recorder::CountOf("quit-menu"), 1);
    EXPECT_EQ(Recorder::CountOf("stop-speech"), 0) << "the Q key is no skip";
    // The ball goes on where it was: no frame passes more than a point or two.
    std::map<int, int> perFrame;
    // Flushed points are gathered by the frame they came in. If the menu's ten seconds counted as
    // flight, one frame would hold about 200 of them.
    for (size_t i = 0; i < Recorder::calls.size(); ++i)
        if (Recorder::calls[i].rfind("flush ", 0) == 0)
            ++perFrame[Recorder::frames[i]];
    int most = 0;
    for (const auto& f : perFrame)
        most = std::max(most, f.second);
    EXPECT_LE(most, 2);
    for (int i = 1; i < 400; ++i)
        ASSERT_EQ(Recorder::CountOf("flush " + std::to_string(i)), 1) << i;
}

TEST_F(FlightTest, APlayerWhoseShotsAreNotShownSkipsAfterTheFirstFrame)
{
    BuildPath(200, 50);
    TheShotCommentary.phraseAtPoint5 = 55;
    TheShotCommentary.phraseOnLanding = 44;
    // Human, but without the flag for showing shots, so the flight skips itself and no key is
    // needed.
    Players[0].flags = PLAYER_HUMAN;
    WatchBallFlight();
    EXPECT_EQ(Recorder::CountOf("stop-speech"), 1);
    EXPECT_EQ(Recorder::CountOf("say 55"), 1) << "the jump passes point 5";
    EXPECT_EQ(Recorder::CountOf("say 44"), 0);
    EXPECT_EQ(Recorder::IndexOf("flush 100"), -1) << "a skip flushes nothing";
}

TEST_F(FlightTest, ALocalReplaySaysNothing)
{
    BuildPath(10, 5);
    TheShotCommentary.phraseOnLanding = 44;
    TheShotCommentary.phraseAtPoint5 = 55;
    ShotShownAgain = 1;
    WatchBallFlight();
    EXPECT_EQ(Recorder::CountOf("say 44"), 0);
    EXPECT_EQ(Recorder::CountOf("say 55"), 0);
    // The second flight differs only in the player being remote; the shot is still marked as shown
    // again. It takes both a replay and a local player to silence the remarks.
    Recorder::Clear();
    Recorder::local = 0;
    WatchBallFlight();
    EXPECT_EQ(Recorder::CountOf("say 44"), 1) << "a remote shot is commented here too";
}

TEST_F(FlightTest, LeavingTheGameInTheFlightEndsAtOnceWithTheCamerasStopped)
{
    BuildPath(100, 30);
    ViewScriptIndex = 22;
    // Differs from the current script, so that a restore on the way out would show up as 3.
    SavedViewScriptIndex = 3;
    // A launch burst is asked for, to show that none is left active when the flight is broken off.
    TheShotCommentary.launchParticles = 1;
    TheShotCommentary.launchParticleKind = IMPACT_WATER;
    QuitGameRequested = 1;
    WatchBallFlight();
    EXPECT_EQ(ShotResult, 2);
    EXPECT_EQ(ViewScriptIndex, 22) << "the script is not restored";
    EXPECT_EQ(ViewCamerasRunning, 0);
    EXPECT_EQ(BallHeightFromFlight, 0);
    EXPECT_EQ(TheImpactBurst.active, 0);
}

TEST_F(FlightTest, OutOfBoundsPutsTheBallBackUnderItsNotice)
{
    BuildPath(60, 20);
    hole.SetBlocked(START_X / 440, (START_Z - (59 * 60)) / 440, true);
    hole.Load(START_X, 4000);
    // Chosen away from the path's start, so the check can tell that the ball goes back to the
    // player's recorded spot and lie and not to point 0.
    Players[0].ballX = 9000;
    Players[0].ballY = 21000;
    Players[0].lie = 1;
    TheShotCommentary.phraseOnLanding = 44;
    WatchBallFlight();
    EXPECT_EQ(ShotOutOfBounds, 1);
    EXPECT_EQ(Recorder::CountOf("say 44"), 0) << "no landing remark";
    EXPECT_EQ(Recorder::IndexOf("category 12") >= 0, true);
    EXPECT_EQ(TheBallPosition.x, 9000);
    EXPECT_EQ(TheBallPosition.z, 21000);
    EXPECT_EQ(TheShotSettings.ballLieState, 1);
}

// The counterpart of a shot out of bounds. The path crosses blocked cells but ends clear of them,
// so no penalty is flagged; the flight stops at the cell and the ball returns to where the path
// began, with the landing remark still spoken.
TEST_F(FlightTest, ABallThatEntersABlockedCellRestsWhereItStarted)
{
    BuildPath(60, 20);
    // Blocked under points 30 to 40 only: the path ends outside again.
    for (int i = 30; i <= 40; ++i)
        hole.SetBlocked(START_X / 440, (START_Z - (i * 60)) / 440, true);
    hole.Load(START_X, 4000);
    // Point 59 is at z 16460, in row 37, while points 30 to 40 block rows 41 and 40. If the end
    // were blocked too, the shot would count as out of bounds and this test would check the wrong
    // case.
    ASSERT_FALSE(IsBlockedCell(START_X, static_cast<int16_t>(START_Z - (59 * 60))));
    TheShotCommentary.phraseOnLanding = 44;
    WatchBallFlight();
    EXPECT_EQ(ShotOutOfBounds, 0);
    EXPECT_EQ(BallInBlockedCell, 1);
    EXPECT_EQ(TheBallPosition.x, START_X);
    EXPECT_EQ(TheBallPosition.z, START_Z);
    EXPECT_EQ(Recorder::CountOf("say 44"), 1) << "landed there";
    EXPECT_EQ(Recorder::IndexOf("flush 50"), -1) << "the flight ends at the cell";
}

TEST_F(FlightTest, TheFixedCameraUsesScriptZeroOffModeZeroAndTheStaticView)
{
    BuildPath(40, 10);
    FixedCameraMode = 1;
    // A camera mode other than 0 is needed for the fixed camera to replace the golfer's script;
    // the end of the test shows mode 0 leaving it alone.
    CurrentCameraMode = 3;
    ViewScriptIndex = 22;
    SavedViewScriptIndex = 22;
    library.Clear();
    WatchBallFlight();
    EXPECT_EQ(ViewWindowCount, 1);
    EXPECT_EQ(ViewWindows[0].script, 0);
    const std::vector<RecordedCall> statics = library.Calls("NewStaticViewMode_");
    ASSERT_EQ(statics.size(), 2u) << "on at the ball, off at the end";
    EXPECT_EQ(statics[1].args[3], 0.0f);
    // A cell of 440 game units is 8192 in the library, and z is flipped over 64 cells, 64 * 8192 =
    // 524288. The start becomes 81920000 / 440 = 186181 and 524288 - 372363 = 151925, both by
    // integer division.
    EXPECT_EQ(statics[0].args, (std::vector<float>{static_cast<float>((START_X * 8192) / 440),
                                                   static_cast<float>(524288 - (START_Z * 8192) / 440), 0.0f, 1.0f}));
    EXPECT_EQ(StaticViewOn, 0) << "off at the end";
    EXPECT_EQ(ViewScriptIndex, 22);
    // The landing camera.
    const CameraRecord after = TheCamera;
    SetupShotCamera(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ), -3, 1);
    EXPECT_EQ(after.x, TheCamera.x);
    EXPECT_EQ(after.z, TheCamera.z);
    // In mode 0 the golfer's script stays.
    CurrentCameraMode = 0;
    WatchBallFlight();
    EXPECT_EQ(ViewWindowCount, 3);
    FixedCameraMode = 0;
}

TEST_F(FlightTest, AnInactiveDisplayDrawsNothingWhileTheBallMoves)
{
    BuildPath(40, 10);
    TheDisplay->flags |= Inactive;
    library.Clear();
    WatchBallFlight();
    // Cleared straight after the flight, so that the shared display is active again for whatever
    // follows.
    TheDisplay->flags &= ~Inactive;
    EXPECT_EQ(library.Count("Begin2D_"), 0);
    EXPECT_EQ(library.Count("DisplayCurrentHole_"), 0);
    EXPECT_EQ(library.framesPresented, 0);
    // The flight runs by the clock and not by drawing: the points are passed and flushed even
    // though no frame is presented.
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(Recorder::CountOf("flush " + std::to_string(i)), 1) << i;
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[39].z);
}

TEST_F(FlightTest, OutOfBoundsShowsItsNoticeOnceWhenNothingIsSaidAndGivesUpOnStuckSpeech)
{
    BuildPath(40, 10);
    Players[0].ballX = 9000;
    Players[0].ballY = 21000;
    // The flag is set by hand because the handler is called on its own here, without a flight to
    // detect the boundary.
    ShotOutOfBounds = 1;
    uint32_t before = PeekVirtualTicksForTest();
    EXPECT_EQ(HandleOutOfBounds(), 1);
    EXPECT_EQ(library.framesPresented, 1) << "the notice, drawn once";
    EXPECT_GE(PeekVirtualTicksForTest() - before, 2000u) << "then held for 2 s";
    EXPECT_LT(PeekVirtualTicksForTest() - before, 2500u);
    EXPECT_EQ(OpenNotice(), nullptr);
    // The remark is built up in three calls, and the speaker and category have to be set before
    // the phrase. The phrase is one of two, so either is accepted.
    const std::vector<std::string> remark(Recorder::calls.begin(), Recorder::calls.begin() + 3);
    EXPECT_EQ(remark[0], "commentator -1");
    EXPECT_EQ(remark[1], "category 12");
    EXPECT_TRUE(remark[2] == "say 38" || remark[2] == "say 18") << remark[2];

    // A streamer that never ends: each wait gives up after a minute of game time.
    TheShotCalls.getCommentaryState = [] { return 0; };
    library.framesPresented = 0;
    before = PeekVirtualTicksForTest();
    EXPECT_EQ(HandleOutOfBounds(), 1);
    const uint32_t spent = PeekVirtualTicksForTest() - before;
    // Two waits of 60000 ms and the 2000 ms hold make 122000. Frames go on being presented
    // meanwhile, so the screen does not freeze.
    EXPECT_GE(spent, 122000u);
    EXPECT_LT(spent, 125000u);
    EXPECT_GT(library.framesPresented, 1);
    EXPECT_EQ(TheBallPosition.x, 9000);
    ShotOutOfBounds = 0;
    EXPECT_EQ(HandleOutOfBounds(), 0);
}

TEST_F(FlightTest, ALandingInWaterUsesScript27AtCountLess2AndHidesTheBall)
{
    BuildPath(60, 20);
    // Lie 3 is water. The rectangle reaches two cells, 880 units, to each side of the last point,
    // so the ball is well inside it.
    hole.SetLieRect(START_X - 880, START_Z - (59 * 60) - 880, START_X + 880, START_Z - (59 * 60) + 880, 3);
    hole.Load(START_X, 4000);
    ShotOutOfBounds = 0;
    CheckWaterView();
    // The count less 2: 60 - 2 = 58, the last point but one.
    EXPECT_EQ(FirstBlockedPoint, 58);
    EXPECT_EQ(ViewScriptIndex, VIEW_SCRIPT_OUT_OF_BOUNDS);
    WatchBallFlight();
    EXPECT_EQ(BallInWater, 1);
    EXPECT_EQ(BallVisible, 0);
}

TEST_F(FlightTest, AHoledBallIsNoLongerDrawn)
{
    BuildPath(10, 5);
    TheTrajectory.holedMarker = 9;
    WatchBallFlight();
    EXPECT_EQ(ShotHoled, 1);
    EXPECT_EQ(BallVisible, 0);
}

TEST_F(FlightTest, TheStrikeSampleTable)
{
    // Putting decides before the lie does. On lies 1 and 5 the club picks one of two samples, and
    // on lie 5 the change falls between clubs 5 and 6. An unknown lie of -1 sounds like lie 5.
    struct Case {
        int lie, club, putting, sample;
    } cases[] = {{5, 18, 1, 6}, {7, 0, 0, 5}, {1, 3, 0, 3}, {1, 8, 0, 4}, {5, 5, 0, 1}, {5, 6, 0, 2}, {-1, 0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StrikeSample(c.lie, c.club, c.putting), c.sample) << c.lie << " " << c.club;
}

// The shot sequence.

// Every road, with and without a quit before the swing's end, for a player 4 and 5
// strokes over par: the calls and messages in order, the switches inside the simulation
// and after it, and the result.
TEST_F(FlightTest, TheShotSequenceByRoad)
{
    enum Road { LOCAL_HUMAN, LOCAL_COMPUTER, REMOTE, SHOWN_AGAIN };
    const char* const roadNames[] = {"local human", "local computer", "remote", "shown again"};
    // What a shot made here goes through after the swing. The shot is packed before the simulation
    // runs, and the effects it collected are sent before the packed shot itself.
    const std::vector<std::string> computed = {"clear-effects", "player", "golfer", "pack", "simulate", "analysis 1",
                                               "choose", "send-effects", "shot"};
    // The walkers and the golf are held while the computer aims and released in the same order
    // afterwards.
    const std::vector<std::string> computerAim = {"walkers 1", "pause-golf 1", "aim", "walkers 0", "pause-golf 0"};
    const std::vector<std::string> humanSwing = {"analysis 0", "swing 0"};
    HoleSlot slot{4, 380};
    CurrentHoleSlot = &slot;
    GameOptions.proArcOption = 1;
    TourMode = 0;
    int cases = 0;
    for (Road road : {LOCAL_HUMAN, LOCAL_COMPUTER, REMOTE, SHOWN_AGAIN}) {
        for (int quit : {0, 1}) {
            for (int overPar : {4, 5}) {
                ++cases;
                const std::string name = std::string(roadNames[road]) + (quit ? ", quit" : "") + ", over par " +
                                         std::to_string(overPar);
                // Installing again in each round empties the record, so each list is compared from
                // its beginning.
                Recorder::Install();
                Recorder::local = road == REMOTE ? 0 : 1;
                // 9 is no value the switches take. Finding it afterwards proves that the
                // simulation was not run.
                Recorder::windInside = Recorder::slopeInside = Recorder::proArcInside = 9;
                Players[0].flags = static_cast<uint8_t>((road == LOCAL_COMPUTER ? 0 : PLAYER_HUMAN) | PLAYER_SHOW_SHOT);
                // The slot's par is 4, so the player has taken 8 or 9 strokes.
                Players[0].strokes = static_cast<int16_t>(4 + overPar);
                ShotShownAgain = road == SHOWN_AGAIN ? 1 : 0;
                QuitGameRequested = static_cast<uint8_t>(quit);
                // Wind and slope begin switched off, so finding them on can only be PlayShot's
                // doing.
                WindOnFlight = SlopeOnRoll = 0;
                ProArcMode = 1;
                PredictionMode = 1;
                TrackPinDistance = 0;
                // Remote and repeated shots are shown with this script and leave it current, which
                // is why 9 is expected for them below and 22 for the rest.
                ReplayViewScriptIndex = 9;
                ViewScriptIndex = 22;
                PlayShot(1);

                const bool plays = road == LOCAL_HUMAN || road == LOCAL_COMPUTER;
                const bool simulated = plays && !quit;
                std::vector<std::string> expected;
                if (road == LOCAL_HUMAN)
                    expected = humanSwing;
                if (road == LOCAL_COMPUTER)
                    expected = computerAim;
                if (simulated)
                    expected.insert(expected.end(), computed.begin(), computed.end());
                // A quit keeps the flight from being watched on all four roads, but only a shot
                // played here reports it as result 2.
                if (!quit)
                    expected.push_back("watch");
                expected.push_back("idle");
                EXPECT_EQ(Recorder::calls, expected) << name;
                EXPECT_EQ(ShotResult, plays && quit ? 2 : 0) << name;
                EXPECT_EQ(SavedViewScriptIndex, 22) << name;
                EXPECT_EQ(ViewScriptIndex, plays ? 22 : 9) << name;
                if (simulated) {
                    // A computer more than 4 over par plays without wind, slope and the pro arc:
                    // at 9 strokes the three are off, at 8 they are on. A human is not helped in
                    // this way.
                    const uint8_t on = (road == LOCAL_COMPUTER && overPar > 4) ? 0 : 1;
                    EXPECT_EQ(Recorder::windInside, on) << name;
                    EXPECT_EQ(Recorder::slopeInside, on) << name;
                    EXPECT_EQ(Recorder::proArcInside, on) << name;
                    EXPECT_EQ(Recorder::predictionInside, 0) << name;
                    EXPECT_EQ(Recorder::trackInside, 1) << name;
                    EXPECT_EQ(WindOnFlight, on) << name;
                    EXPECT_EQ(SlopeOnRoll, on) << name;
                    EXPECT_EQ(ProArcMode, 1) << "the option again after the simulation, " << name;
                } else {
                    EXPECT_EQ(Recorder::windInside, 9) << name;
                    EXPECT_EQ(WindOnFlight, 0) << name;
                    EXPECT_EQ(SlopeOnRoll, 0) << name;
                }
                EXPECT_EQ(PredictionMode, 1) << name;
                EXPECT_EQ(TrackPinDistance, 0) << name;
            }
        }
    }
    EXPECT_EQ(cases, 16);
    QuitGameRequested = 0;
    ShotShownAgain = 0;
    GameOptions.proArcOption = 0;
    ProArcMode = 0;
    // The slot is a local variable, so the global pointer is cleared before it goes out of scope.
    CurrentHoleSlot = nullptr;
}

TEST_F(FlightTest, AKeyEndsTheComputersWaitAtOnce)
{
    Players[0].flags = PLAYER_SHOW_SHOT;
    // The key is queued during the aim and is therefore waiting when the computer's two-second
    // pause begins, which ends after less than 100 ms.
    TheShotCalls.computerAim = [] {
        PushKey(HOST_KEY_SPACE);
        return 0;
    };
    const uint32_t before = PeekVirtualTicksForTest();
    PlayShot(0);
    EXPECT_LT(PeekVirtualTicksForTest() - before, 100u);
    EXPECT_EQ(ShotResult, 0);
}

TEST_F(FlightTest, AnInterruptedComputerAimAbandonsTheShot)
{
    Players[0].flags = PLAYER_SHOW_SHOT;
    Recorder::aimResult = 1;
    PlayShot(0);
    EXPECT_EQ(ShotResult, 2);
    EXPECT_EQ(Recorder::IndexOf("simulate"), -1);
    EXPECT_EQ(Recorder::IndexOf("watch"), -1);
    EXPECT_EQ(Recorder::IndexOf("idle"), -1);
    // The last call after an interrupted aim is still the release of the pause. Without it the
    // golf would stay held after the shot was given up.
    EXPECT_EQ(Recorder::calls.back(), "pause-golf 0");
}

TEST_F(FlightTest, AComputerShowsItsShotForTwoSecondsOfGameTimeFromBeforeItsAim)
{
    Players[0].flags = PLAYER_SHOW_SHOT;
    TheShotCalls.computerAim = [] {
        // The aim uses up 500 ms of the two seconds. If the wait began after the aim, the total
        // would be at least 2500 and fail the upper bound.
        AdvanceVirtualClockForTest(500);
        return 0;
    };
    const uint32_t before = PeekVirtualTicksForTest();
    PlayShot(0);
    const uint32_t after = PeekVirtualTicksForTest();
    EXPECT_GE(after - before, 2000u);
    EXPECT_LT(after - before, 2200u);
}

// Computer aim and the drop.

TEST_F(FlightTest, AComputerWithThePutterAimsAtThePinWithoutSearching)
{
    TheShotCalls = ShotCalls{};
    ResetShotCalls();
    int frames = 0;
    // The lambda cannot capture the local counter, so it reaches it through a static pointer, set
    // anew on each run.
    static int* counter;
    counter = &frames;
    TheShotCalls.runUiFrame = [](const InputState*) {
        ++*counter;
        return 0;
    };
    hole.AddWaypoint(START_X, 15000);
    hole.Load(START_X, 4000);
    TheBallPosition = {START_X, 0, 6000};
    TheShotSettings.club = CLUB_ID_PUTTER;
    Players[0].waypointIndex = 0;
    EXPECT_EQ(ComputerAim(), 0);
    // There is one waypoint, with index 0; the index equal to the count, 1, stands for the pin.
    EXPECT_EQ(Players[0].waypointIndex, 1) << "index count: the pin";
    EXPECT_EQ(frames, 0);
}

TEST_F(FlightTest, ANegativeWaypointIndexCountsAsZero)
{
    ResetShotCalls();
    static int frames;
    frames = 0;
    // Objects on the way make the search pump frames. Reporting an interruption after 100 of them
    // bounds the test should the search not settle.
    TheShotCalls.runUiFrame = [](const InputState*) {
        ++frames;
        return frames > 100 ? 1 : 0;
    };
    hole.AddWaypoint(START_X, 15000);
    hole.AddObject(1, START_X, 12000, 2000, 600);
    hole.AddObject(1, START_X, 8000, 2000, 600);
    hole.Load(START_X, 4000);
    TheBallPosition = {START_X, 0, START_Z};
    TheShotSettings.club = 0;
    Players[0].waypointIndex = -5;
    (void)ComputerAim();
    EXPECT_GE(Players[0].waypointIndex, 0);
}

TEST_F(FlightTest, AComputerWithEveryLineBlockedAimsAtItsOwnWaypointAndCanBeInterrupted)
{
    ResetShotCalls();
    static int frames;
    static int interruptAt;
    frames = 0;
    // The frame count is raised before it is compared, so 0 never matches and the first search
    // runs through undisturbed.
    interruptAt = 0;
    TheShotCalls.runUiFrame = [](const InputState*) {
        ++frames;
        return frames == interruptAt ? 1 : 0;
    };
    hole.AddWaypoint(START_X, 15000);
    hole.AddWaypoint(START_X, 10000);
    hole.AddObject(0, START_X, 18000, 2000, 1200);  // a tree across every line north
    hole.Load(START_X, 4000);
    TheBallPosition = {START_X, 0, START_Z};
    TheShotSettings.club = 0;
    Players[0].waypointIndex = 1;
    EXPECT_EQ(ComputerAim(), 0);
    EXPECT_EQ(Players[0].waypointIndex, 1) << "its own";
    EXPECT_GE(frames, 2) << "a frame after each failed test (pin, waypoint 1)";
    // The frame pump reports the quit menu at the first failed test.
    frames = 0;
    interruptAt = 1;
    Players[0].waypointIndex = 0;
    EXPECT_EQ(ComputerAim(), 1);
    EXPECT_EQ(frames, 1);
    // An interrupted search leaves the player's waypoint as it was, so nothing half-decided is
    // kept for the next try.
    EXPECT_EQ(Players[0].waypointIndex, 0);
}

// A ball lying on its own waypoint, with nothing farther in the club's reach, aims on at
// the next waypoint: aiming at the waypoint it lies on only nudged it, stroke after stroke.
TEST_F(FlightTest, AComputerOnItsOwnWaypointAimsAtTheNextOne)
{
    ResetShotCalls();
    TheShotCalls.runUiFrame = [](const InputState*) { return 0; };
    hole.AddWaypoint(START_X, 15000);
    hole.AddWaypoint(START_X, 10000);
    hole.Load(START_X, 4000);
    TheShotSettings.club = 17;  // 75 yards at most: neither waypoint 1 nor the pin is in reach
    // The first ball lies 20 units from waypoint 0 and counts as having reached it, so the next
    // one is taken. The second lies 200 units beyond the reach and still aims at waypoint 0.
    struct Case {
        int32_t ballZ;
        int16_t target;
    } cases[] = {{15020, 1}, {15000 + WAYPOINT_REACHED + 200, 0}};
    for (const Case& c : cases) {
        TheBallPosition = {START_X, 0, c.ballZ};
        // Set again for each case, because ComputerAim writes its choice into the same field.
        Players[0].waypointIndex = 0;
        EXPECT_EQ(ComputerAim(), 0);
        EXPECT_EQ(Players[0].waypointIndex, c.target) << "ball at z " << c.ballZ;
    }
}

TEST_F(FlightTest, AHumanDropWalksPastWetPointsWithUpAndTakesThePointWithEnter)
{
    BuildPath(60, 10);
    // A water cell whose surroundings hold points 13 to 30, and the water the ball landed
    // in, near from point 42 on.
    hole.SetLieRect(START_X, 18500, START_X, 18900, 3);
    hole.SetLieRect(START_X, 16460, START_X, 17150, 3);
    hole.Load(START_X, 4000);
    const int limit = LastDryPathPoint();
    // The second water fills rows 37 and 38, up to z 17159. Point 42 is at 17480, and 330 less is
    // 17150, in the water; point 41 at 17540 gives 17210 and is clear.
    ASSERT_EQ(limit, 41);
    ASSERT_NE(WaterOrGreenNear(TheTrajectory.points[20].x, TheTrajectory.points[20].z, 330), 0);
    Players[0].flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT;
    static std::vector<int> stood;
    static int frame;
    stood.clear();
    frame = 0;
    // The drop calls this once a frame, so the fake serves as the test's own step: it notes where
    // the ball stands and sends the keys at chosen frames.
    TheShotCalls.playMenuSound = [](const InputState*) {
        ++frame;
        stood.push_back(TheBallPosition.z);
        if (frame == 1)
            PushKey(HOST_KEY_UP);
        // 60 frames leave the ball ample time to walk to the limit, so Enter finds it standing
        // there.
        if (frame == 60)
            PushKey(HOST_KEY_RETURN);
    };
    PlaceBallManually();
    EXPECT_EQ(frame, 61) << "Enter is read in the frame after";
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[limit].z) << "Up held walks to the limit and stops";
    EXPECT_EQ(stood.front(), TheTrajectory.points[0].z) << "a human starts where he played from";
    for (int z : stood)
        for (int i = 1; i < 60; ++i)
            if (z == TheTrajectory.points[i].z) {
                const TrajectoryPoint& p = TheTrajectory.points[i];
                EXPECT_EQ(WaterOrGreenNear(p.x, p.z, 330), 0) << "stood by the water at point " << i;
            }
    EXPECT_EQ(OpenNotice(), nullptr);
}

// Moving the mouse up walks the selection toward the end of the path, down back toward
// the start, jumping over the points by the water either way.
TEST_F(FlightTest, AHumanDropFollowsTheMouseAndJumpsTheWetPoints)
{
    BuildPath(60, 10);
    hole.SetLieRect(START_X, 18500, START_X, 18900, 3);
    hole.SetLieRect(START_X, 16460, START_X, 17150, 3);
    hole.Load(START_X, 4000);
    ASSERT_EQ(LastDryPathPoint(), 41);
    const auto wet = [](int i) {
        return WaterOrGreenNear(TheTrajectory.points[i].x, TheTrajectory.points[i].z, 330) != 0;
    };
    // The stretch by the first water.
    static int before, after;
    before = 0;
    // Finds the last dry point before the first water, and the loop further on finds the first dry
    // one behind it. By the measure of 330 units these are points 12 and 31.
    while (!wet(before + 1))
        ++before;
    after = before + 1;
    while (wet(after))
        ++after;
    // The stretch must be wide enough that a jump cannot pass for an ordinary step, and there must
    // be dry points to walk on both sides of it.
    ASSERT_GT(before, 5);
    ASSERT_GT(after, before + 10);
    ASSERT_LT(after, 41);
    Players[0].flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT;
    static std::vector<int> stood;
    static int frame, phase;
    stood.clear();
    frame = 0;
    phase = 0;
    const auto moveMouse = [](int y) {
        HostEvent e;
        e.kind = HostEventKind::MOUSE_MOVE;
        e.x = 320;
        e.y = y;
        HostPushEventForTest(e);
    };
    // The frame fake captures nothing, so it reaches the mouse helper through a static function
    // pointer.
    static void (*move)(int);
    move = moveMouse;
    move(240);  // the drop starts with the cursor at the centre
    TheShotCalls.playMenuSound = [](const InputState*) {
        ++frame;
        AdvanceVirtualClockForTest(100);  // frames of 100 ms and a bit: 24 pixels make one step
        // Turns the ball's z back into a point index, which works because no two points of the
        // path share a z. It stays -1 if the ball is on none of them.
        int at = -1;
        for (int i = 0; i < 60 && at < 0; ++i)
            if (TheBallPosition.z == TheTrajectory.points[i].z)
                at = i;
        stood.push_back(at);
        // The phases run 0 for moving up the path, 1 for moving back and 2 for done. Each change
        // waits until the ball has crossed the water, so both jumps are certain to have been made.
        if (phase == 0 && at >= after)
            phase = 1;
        if (phase == 1 && at <= before) {
            phase = 2;
            PushKey(HOST_KEY_RETURN);
        }
        if (phase == 0)
            move(240 - 24);
        else if (phase == 1)
            move(240 + 24);
        // Ends the drop if the phases are never completed; the check on the phase then fails
        // instead of the test hanging.
        if (frame > 200)
            QuitGameRequested = 1;
    };
    PlaceBallManually();
    QuitGameRequested = 0;
    EXPECT_EQ(phase, 2);
    // Each frame's step comes from the mouse movement read at its start: one more step
    // down after the last check, then Return.
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[before - 1].z);
    EXPECT_EQ(stood.front(), 0);
    size_t jumpUp = 0, jumpDown = 0;
    // Looks for a frame pair that goes from the near side straight to the far side, and then for
    // the reverse pair later on.
    for (size_t k = 0; k + 1 < stood.size(); ++k) {
        if (!jumpUp && stood[k] == before && stood[k + 1] == after)
            jumpUp = k + 1;
        if (jumpUp && k > jumpUp && stood[k] == after && stood[k + 1] == before)
            jumpDown = k + 1;
    }
    EXPECT_NE(jumpUp, 0u) << "up from the last dry point straight to the next";
    EXPECT_NE(jumpDown, 0u) << "and down again";
    for (size_t k = 1; k < stood.size(); ++k) {
        EXPECT_FALSE(wet(stood[k])) << "stood by the water at " << stood[k];
        // The jump over the water, from 12 to 31, is the largest move allowed between two frames.
        EXPECT_LE(std::abs(stood[k] - stood[k - 1]), after - before) << "one step at a time";
    }
}

TEST_F(FlightTest, AQuitEndsTheDrop)
{
    BuildPath(40, 10);
    hole.SetLieRect(START_X - 2000, START_Z - (39 * 60) - 2000, START_X + 2000, START_Z - (30 * 60) + 330, 3);
    hole.Load(START_X, 4000);
    Players[0].flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT;
    static int frames;
    frames = 0;
    TheShotCalls.runUiFrame = [](const InputState*) {
        // The flag and the return value go together: the third interface frame asks to leave, and
        // the drop has to stop in that same frame.
        if (++frames == 3)
            QuitGameRequested = 1;
        return frames == 3 ? 1 : 0;
    };
    PlaceBallManually();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(OpenNotice(), nullptr);
    // The drop takes the mouse for relative movement. Leaving early must still give it back and
    // show the cursor, or the menus that follow would have no pointer.
    EXPECT_EQ(HostRelativeMouseMode(), 0);
    EXPECT_EQ(HostCursorShown(), 1);
    QuitGameRequested = 0;
}

TEST_F(FlightTest, ADropWithoutADryPointEndsAtTheStartOfThePath)
{
    BuildPath(40, 10);
    // With water everywhere no point is dry, and the search falls back to index 0 instead of
    // reporting an error.
    hole.FillLie(3);
    hole.Load(START_X, 4000);
    EXPECT_EQ(LastDryPathPoint(), 0);
    Players[0].flags = PLAYER_SHOW_SHOT;  // a computer
    PlaceBallManually();
    EXPECT_EQ(TheBallPosition.x, TheTrajectory.points[0].x);
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[0].z);
    EXPECT_EQ(OpenNotice(), nullptr);
}

// A dropped ball takes the lie of where it was put, not of the stroke into the water.
TEST_F(FlightTest, ADroppedBallLiesWhereItWasPut)
{
    struct {
        int dropGround;      // the ground under the path's start
        uint8_t strokeLie;   // the lie the stroke into the water was played from
        uint8_t expected;
    } cases[] = {
        {1, BALL_LIE_SAND, BALL_LIE_NORMAL},
        {1, BALL_LIE_PLUGGED, BALL_LIE_NORMAL},
        {6, BALL_LIE_NORMAL, BALL_LIE_SAND},
    };
    for (const auto& c : cases) {
        BuildPath(40, 10);
        hole.FillLie(3);
        // Only the cells round the start are dry ground and the rest is water, so the computer's
        // drop has to end there, on the ground under test.
        hole.SetLieRect(START_X - 300, START_Z - 300, START_X + 300, START_Z + 300, c.dropGround);
        hole.Load(START_X, 4000);
        Players[0].flags = PLAYER_SHOW_SHOT;  // a computer drops at once
        // Set after the path is built and chosen to differ from the expected lie, so a value
        // carried over from the stroke would be noticed.
        TheShotSettings.ballLieState = c.strokeLie;
        PlaceBallManually();
        EXPECT_EQ(TheShotSettings.ballLieState, c.expected) << c.dropGround << " " << int(c.strokeLie);
    }
}

TEST_F(FlightTest, AComputerDropsOneDryStepBackFromTheLimit)
{
    BuildPath(40, 10);
    // Water round the last twenty points.
    hole.SetLieRect(START_X - 1320, START_Z - (39 * 60) - 1320, START_X + 1320, START_Z - (25 * 60), 3);
    hole.Load(START_X, 4000);
    const int limit = LastDryPathPoint();
    // The limit must be above 1 so that one step back is still a point after the start, which
    // tells this rule from the fallback to index 0.
    ASSERT_GT(limit, 1);
    ASSERT_LT(limit, 39);
    Players[0].flags = PLAYER_SHOW_SHOT;
    PlaceBallManually();
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[limit - 1].z);
}

// The shot analysis.

TEST_F(FlightTest, ObjectsOnALineCountByKindAndHeightOncePerCell)
{
    // Kinds 0 and 3 count at any height, kind 1 only when its top is above 400, and kind 2 not
    // even at 5000.
    struct Case {
        uint8_t kind;
        int32_t top;
        int counted;
    } cases[] = {{0, 10, 1}, {3, 10, 1}, {1, 400, 0}, {1, 401, 1}, {2, 5000, 0}};
    for (const Case& c : cases) {
        // A new hole for each case, so the objects of earlier cases do not add to the count. The
        // object at START_X + 100 is still in column 22, the one the line runs along.
        TestHole line;
        line.FillLie(5);
        line.AddObject(c.kind, START_X + 100, 15000, c.top, 200);
        line.Load(START_X, 4000);
        EXPECT_EQ(CountObjectsOnLine(START_X, START_Z, START_X, 10000), c.counted) << int{c.kind} << " " << c.top;
        EXPECT_EQ(CountObjectsOnLine(START_X, START_Z, START_X + 8000, START_Z), 0);
    }
    // Puts the fixture's own hole back in place of the last one loaded by the loop.
    hole.Load(START_X, 4000);
}

TEST_F(FlightTest, TheAnalysisOfAPathAndTheParticlesItAsksFor)
{
    BuildPath(60, 20);
    hole.SetLieRect(START_X - 880, START_Z - (59 * 60) - 880, START_X + 880, START_Z - (59 * 60) + 880, 3);
    // The start cell alone gets lie 1, rough, so start and end lies differ and a mix-up of the two
    // would show.
    hole.SetCellLie(START_X / 440, START_Z / 440, 1);
    hole.Load(START_X, 4000);
    TheShotSettings.power = 87;
    // Argument 1 fills the played record, and ChooseShotCommentary works from it, so the analysis
    // has to come first.
    FillShotAnalysis(1);
    EXPECT_EQ(TheShotCommentary.played.startX, START_X);
    EXPECT_EQ(TheShotCommentary.played.endZ, TheTrajectory.points[59].z);
    EXPECT_EQ(TheShotCommentary.played.startLie, 1);
    EXPECT_EQ(TheShotCommentary.played.endLie, 3);
    EXPECT_EQ(TheShotCommentary.played.power, 87);
    ChooseShotCommentary();
    EXPECT_EQ(TheShotCommentary.landingParticleKind, IMPACT_WATER);
    EXPECT_EQ(TheShotCommentary.landingParticlePoint, 58);
    EXPECT_EQ(TheShotCommentary.hiddenBallPoint, 58);
    EXPECT_EQ(TheShotCommentary.launchParticles, 1u);
    EXPECT_EQ(TheShotCommentary.launchParticleKind, 2) << "from the rough";
    // A poor shot from the rough, then the water's own remark.
    EXPECT_EQ(TheShotCommentary.firstCategory, 26);
    EXPECT_TRUE(TheShotCommentary.phraseOnLanding == 135 || TheShotCommentary.phraseOnLanding == 141 ||
                TheShotCommentary.phraseOnLanding == 143) << TheShotCommentary.phraseOnLanding;
    EXPECT_EQ(TheShotCommentary.secondCategory, 12);

    // The record is changed by hand and the choice made again without a new analysis, which would
    // read the water back from the hole.
    TheShotCommentary.played.endLie = 5;
    TheShotCommentary.played.startLie = 5;
    ChooseShotCommentary();
    EXPECT_EQ(TheShotCommentary.hiddenBallPoint, 160) << "never hidden";
    EXPECT_EQ(TheShotCommentary.launchParticles, 0u);
    // A holed ball is hidden one point before the marker, 59 - 1 = 58, although its lie gives no
    // reason to hide it.
    TheTrajectory.holedMarker = 59;
    ChooseShotCommentary();
    EXPECT_EQ(TheShotCommentary.hiddenBallPoint, 58);
}

}  // namespace

TEST_F(FlightTest, OutOfBoundsCrowdSoundsFromThreeCornersOfTheHole)
{
    BuildPath(40, 10);
    ShotOutOfBounds = 1;
    // The crowd sounds are tied to the commentary being switched on; the other out-of-bounds tests
    // do not switch it on.
    ShotCommentaryOn = 1;
    static std::vector<std::vector<int>> effects;
    effects.clear();
    TheShotCalls.playEffect3D = [](int s, int v, int x, int z) { effects.push_back({s, v, x, z}); };
    EXPECT_EQ(HandleOutOfBounds(), 1);
    // The hole is 64 cells of 440 units wide, 28160, so the sounds come from three of its corners.
    // The whole list is compared, so their order counts as well.
    const std::vector<std::vector<int>> expected = {{23, 255, 0, 0}, {21, 255, 28160, 0}, {22, 255, 0, 28160}};
    EXPECT_EQ(effects, expected);
    ShotCommentaryOn = 0;
    ShotOutOfBounds = 0;
}
