// The start of a hole (pin of the day, tee, ball, camera, golfer) and the fly-by paths
// and loop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ui_frame.h"
#include "tests/fixtures/commentary_recorder.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/memory.h"
#include "platform/core/random.h"
#include "scene/terrain/hole_scene.h"
#include "session/game_options.h"
#include "session/session_driver.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/view/hole_flyby.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/hole_start.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/graphics_install.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sample_courses.h"

namespace {

// Gives the loaded test hole pins and contour sets of chosen counts. The map only borrows pointers
// into these vectors, so they are members that live as long as the hole, and Pins must set the
// map's pointers again whenever it refills them.
class ChoosePinTest : public ::testing::Test {
protected:
    TestHole hole;
    std::vector<PinRecord> pins;
    std::vector<ContourSet> sets;
    std::vector<ContourSet*> setPointers;

    void SetUp() override
    {
        ResetPlayViewGlobals();
        hole.Load(0, 0);
    }

    // Pin i stands at x 1000 + 1000 * i, z 2000 + 500 * i, so a position tells which pin was
    // taken. The contour sets stay empty because the tests compare only their addresses. Those
    // addresses are collected after the assign, which may move the sets.
    void Pins(int count, int contourSets)
    {
        pins.clear();
        for (int i = 0; i < count; ++i)
            pins.push_back({1000 + 1000 * i, 2000 + 500 * i});
        sets.assign(contourSets, ContourSet{});
        setPointers.clear();
        for (auto& s : sets)
            setPointers.push_back(&s);
        hole.map.pins = pins.data();
        hole.map.pinCount = count;
        hole.map.contourSets = setPointers.empty() ? nullptr : setPointers.data();
        hole.map.contourSetCount = contourSets;
    }
};

}  // namespace

// Index 7 with three pins means pin 1, at (2000, 2500), while PinIndex itself keeps the 7. The
// ground is x / 100 high, so the pin's height of about 20 confirms that it was sampled at this pin
// and not at pin 0 or 2, where it would be 10 or 30.
TEST_F(ChoosePinTest, IndexModuloThePinCount)
{
    hole.SetHeight([](double x, double) { return x / 100; });
    Pins(3, 3);
    PinIndex = 7;
    ChoosePin();
    EXPECT_EQ(PinIndex, 7);
    EXPECT_EQ(PinPosition.x, 2000);
    EXPECT_EQ(PinPosition.z, 2500);
    EXPECT_NEAR(PinPosition.height, 20, 1);
    EXPECT_EQ(CurrentContourSet, &sets[1]);
}

TEST_F(ChoosePinTest, ChosenOnceAtRandomThenKept)
{
    Pins(3, 3);
    // The value 0xFF stands for no choice made yet. Only then is a random pin drawn; the fixed
    // random state makes the draw the same on each run.
    PinIndex = 0xFF;
    SetRandomState(12345);
    ChoosePin();
    const uint8_t chosen = PinIndex;
    EXPECT_LT(chosen, 3);
    for (int i = 0; i < 5; ++i) {
        ChoosePin();
        EXPECT_EQ(PinIndex, chosen);
    }
    Pins(2, 2);  // the next hole takes the same index modulo its own count
    // An index of 2 kept from the three-pin hole selects pin 0 here, since 2 modulo 2 is 0.
    // PinIndex is not rewritten to the reduced value.
    ChoosePin();
    EXPECT_EQ(PinIndex, chosen);
    EXPECT_EQ(PinPosition.x, pins[chosen % 2].x);
}

// The contour set is looked up with the reduced pin index. Pin 2 has no partner when there is one
// set, but index 3 wraps to pin 0, which has one. The last step starts with a set still selected,
// so it also shows that choosing a pin clears the old pointer.
TEST_F(ChoosePinTest, PinsBeyondTheContourSetsHaveNone)
{
    Pins(3, 1);
    PinIndex = 2;
    ChoosePin();
    EXPECT_EQ(CurrentContourSet, nullptr);
    PinIndex = 3;
    ChoosePin();
    EXPECT_EQ(CurrentContourSet, &sets[0]);
    Pins(3, 0);
    ChoosePin();
    EXPECT_EQ(CurrentContourSet, nullptr);
}

// Runs the whole hole start on a written sample install. Globals are first filled with values from
// an imagined earlier hole, so a step that was skipped leaves a wrong value behind.
TEST(PrepareHole, PutsBallCameraAndGolferOnTheFirstTee)
{
    GraphicsInstall graphics("prepare-hole", false);
    std::string error;
    ASSERT_TRUE(WriteSampleCourses(graphics.install.hdRoot, &error)) << error;
    ResetPlayViewGlobals();
    UseSceneLibrary();
    SceneSetDataFolder((graphics.install.hdRoot + "GOLFDATA\\").c_str());
    BuildCourseListFrom(graphics.install.hdRoot.c_str());
    const Course* course = Courses->head;
    // The list also holds courses of other kinds, so the walk stops at the first normal one.
    while (course && course->kind != COURSE_KIND_NORMAL)
        course = course->next;
    ASSERT_NE(course, nullptr);
    CourseNumber = static_cast<uint8_t>(course->number);
    HoleNumber = 2;
    // Whatever the previous hole left.
    CurrentCameraMode = CAMERA_GREEN;
    BallHeightFromFlight = 1;
    TheShotSettings.aim = 1234;
    PinIndex = 0xFF;
    PrepareHole();
    ASSERT_NE(CurrentHoleMap, nullptr);
    const TeeRecord& tee = CurrentHoleMap->tees[0];
    // The map keeps 32-bit coordinates and the play globals 16-bit ones. The cast loses nothing,
    // because the loader admits tees no further out than 28600.
    EXPECT_EQ(TeeSpot.x, static_cast<int16_t>(tee.x));
    EXPECT_EQ(TeeSpot.z, static_cast<int16_t>(tee.z));
    EXPECT_EQ(TheBallPosition.x, TeeSpot.x);
    EXPECT_EQ(TheBallPosition.z, TeeSpot.z);
    const int32_t ground = GroundHeightIfLoaded(TeeSpot.x, TeeSpot.z);
    EXPECT_EQ(TheBallPosition.height, ground);
    // With ground at height 0, the height checks would also pass if nothing had ever set the
    // heights.
    EXPECT_NE(ground, 0);
    EXPECT_EQ(CameraTarget.x, TeeSpot.x);
    EXPECT_EQ(CameraTarget.z, TeeSpot.z);
    EXPECT_EQ(CurrentCameraMode, CAMERA_BEHIND_GOLFER);
    EXPECT_EQ(GolferSpot.x, TeeSpot.x);
    EXPECT_EQ(GolferSpot.z, TeeSpot.z);
    EXPECT_EQ(GolferSpot.height, ground);
    // The golfer takes both directions from the shot's aim, which PrepareHole leaves as it was:
    // the aim set above arrives in heading and facing alike. Aiming anew from the tee is only
    // requested, by the flag checked below.
    EXPECT_EQ(GolferSpot.heading, 1234);
    EXPECT_EQ(GolferSpot.facing, 1234);
    EXPECT_EQ(BallHeightFromFlight, 0);
    EXPECT_EQ(AimFromTeeRequest, 1);
    ASSERT_LT(PinIndex, CurrentHoleMap->pinCount);
    EXPECT_EQ(PinPosition.x, static_cast<int16_t>(CurrentHoleMap->pins[PinIndex].x));
    // The hole goes before the course list it was loaded through, and the scene's own hole last,
    // so the next test finds no loaded state.
    UnloadHole();
    ResetCourseGlobals();
    ResetSceneHole();
}

// Fly-by paths.

namespace {

// Fairway everywhere with a square of green around (14000, 4000), where the tests put the pin. The
// square must be set after the fill, which would otherwise cover it.
class FlyByPathTest : public ::testing::Test {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        ResetPlayViewGlobals();
        hole.FillLie(5);
        hole.SetLieRect(13000, 3000, 15000, 5000, 4);  // the green round the pin
    }

    // Switches forced allocation failure off even when a test stopped early at a failed assertion;
    // otherwise the next test would inherit it.
    void TearDown() override { FailMemNewForTest(-1); }

    // For paths whose record was allocated by the builders: FreeTimedPath releases the keys and
    // hands the record back, and MemFree then releases the record. Paths on the stack need only
    // the first step.
    static void Free(TimedPath* path)
    {
        if (path)
            MemFree(FreeTimedPath(path));
    }
};

}  // namespace

// The length is 400 units in 4000 ms, so the speed is 100 units a second, and the key at 100 units
// falls at 1000 ms. Every key takes the CameraHeight of the moment of building.
TEST_F(FlyByPathTest, KeysAtConstantSpeed)
{
    CameraHeight = 420;
    const PathPoint points[] = {{0, 0}, {100, 0}, {400, 0}};
    TimedPath path{};
    ASSERT_EQ(BuildTimedPath(&path, points, 3, 4000), &path);
    EXPECT_EQ(path.speed, 100);
    EXPECT_EQ(path.keyCount, 3);
    const int32_t times[] = {0, 1000, 4000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path.keys[i].time, times[i]);
        EXPECT_EQ(path.keys[i].x, points[i].x);
        EXPECT_EQ(path.keys[i].height, 420);
    }
    struct {
        int32_t t, x;
    } samples[] = {{0, 0}, {500, 50}, {1000, 100}, {2500, 250}, {3999, 399}, {4000, 400}, {9000, 400}};
    // Results are cut to whole units: at 3999 ms the point is at 399.9 and the sample gives 399.
    // Times past the end stay on the last key.
    for (auto s : samples)
        EXPECT_EQ(SamplePath(&path, s.t).x, s.x) << s.t;
    EXPECT_EQ(FreeTimedPath(&path), &path);
    EXPECT_EQ(path.keys, nullptr);
    EXPECT_EQ(path.keyCount, 0);
}

// The length is about 2.4 units in four seconds, well under one unit a second, so the whole-number
// speed becomes 0. The middle key then gets time 0 as well, and only the last keeps the full
// duration. Sampling must skip the first stretch, which lasts no time, and not divide by its
// duration.
TEST_F(FlyByPathTest, AShortPathHasSpeedZero)
{
    const PathPoint points[] = {{0, 0}, {1, 0}, {2, 1}};
    TimedPath path{};
    ASSERT_NE(BuildTimedPath(&path, points, 3, 4000), nullptr);
    EXPECT_EQ(path.speed, 0);
    EXPECT_EQ(path.keys[0].time, 0);
    EXPECT_EQ(path.keys[1].time, 0);
    EXPECT_EQ(path.keys[2].time, 4000);
    // From the second-to-last point to the last over the whole duration.
    EXPECT_EQ(SamplePath(&path, 0).x, 1);
    EXPECT_EQ(SamplePath(&path, 2000).z, 0);
    EXPECT_EQ(SamplePath(&path, 4000).z, 1);
    FreeTimedPath(&path);
}

TEST_F(FlyByPathTest, SamplesLandOnWholeValuesExactly)
{
    // 420 units in 3000 ms: at 1250 ms the point is 175 exactly, and 245 before the end.
    const PathPoint points[] = {{0, 0}, {420, -420}};
    TimedPath path{};
    ASSERT_NE(BuildTimedPath(&path, points, 2, 3000), nullptr);
    // An intermediate result a hair below 175 would be cut to 174, so the calculation must not
    // lose anything before the cut. The z axis checks the same for a negative distance.
    EXPECT_EQ(SamplePath(&path, 1250).x, 175);
    EXPECT_EQ(SamplePath(&path, 1250).z, -175);
    EXPECT_EQ(SamplePath(&path, 1750).x, 245);
    FreeTimedPath(&path);
}

// The look-at path runs from the professionals' tee over the waypoints to the pin and omits only
// the waypoint on the green, giving four keys. The camera path also omits the last waypoint, so
// only its start and the first waypoint remain.
TEST_F(FlyByPathTest, WaypointsOnTheGreenAndTheLastAreLeftOut)
{
    hole.AddWaypoint(14000, 16000);
    hole.AddWaypoint(14000, 4500);  // on the green
    hole.AddWaypoint(14200, 9000);  // the last
    hole.tees.push_back({0, 14000, 20000});
    hole.tees.push_back({1, 14100, 21000});
    hole.Load(14000, 4000);
    TeeSpot = {14100, 21000};  // the professionals' tee: the camera starts where it is
    // The camera record keeps x and z negated, so this one stands at (14100, 21500), 500 units
    // behind the tee.
    TheCamera = {-14100, 500, -21500, 0, 2048, 0};
    TimedPath* lookAt = BuildLookAtPath(30000);
    TimedPath* camera = BuildCameraPath(30000);
    ASSERT_NE(lookAt, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(lookAt->keyCount, 4);
    EXPECT_EQ(lookAt->keys[0].x, 14100);
    EXPECT_EQ(lookAt->keys[0].z, 21000);
    EXPECT_EQ(lookAt->keys[1].z, 16000);
    EXPECT_EQ(lookAt->keys[2].z, 9000);
    EXPECT_EQ(lookAt->keys[3].z, 4000);
    ASSERT_EQ(camera->keyCount, 2);
    EXPECT_EQ(camera->keys[0].z, 21500);
    EXPECT_EQ(camera->keys[1].z, 16000);
    EXPECT_EQ(camera->keys[1].time, 30000);
    Free(lookAt);
    Free(camera);
}

// The odd coordinates show that the midpoint is cut to whole units: 28001 / 2 gives 14000 and
// 25001 / 2 gives 12500.
TEST_F(FlyByPathTest, WithoutWaypointsTheCameraFliesToTheMidpoint)
{
    hole.tees.push_back({1, 14001, 21001});
    hole.Load(14000, 4000);
    TeeSpot = {14001, 21001};
    TheCamera = {-14000, 500, -22000, 0, 2048, 0};
    TimedPath* camera = BuildCameraPath(30000);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->keyCount, 2);
    EXPECT_EQ(camera->keys[1].x, (14001 + 14000) / 2);
    EXPECT_EQ(camera->keys[1].z, (21001 + 4000) / 2);
    Free(camera);
}

// Here the professionals' tee, the one of kind 1, is not where play starts. Building the camera
// path moves the global camera behind that tee and takes its start from there, so the expected
// values are read from TheCamera after the build.
TEST_F(FlyByPathTest, AProTeeAwayFromTheTeeSpotStartsFromItsShotCamera)
{
    hole.tees.push_back({0, 14000, 20000});
    hole.tees.push_back({1, 14000, 22000});
    hole.Load(14000, 4000);
    TeeSpot = {14000, 20000};
    TheCamera = {-1000, 500, -1000, 0, 0, 0};
    // Taken before either build, because BuildCameraPath may change CameraHeight. The look-at path
    // is built first and so still carries the old height; the order of the two builds matters.
    const int32_t heightBefore = CameraHeight;
    TimedPath* lookAt = BuildLookAtPath(30000);
    TimedPath* camera = BuildCameraPath(30000);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->keys[0].x, -TheCamera.x);
    EXPECT_EQ(camera->keys[0].z, -TheCamera.z);
    EXPECT_GT(camera->keys[0].z, 22000);  // behind the professionals' tee
    EXPECT_EQ(lookAt->keys[0].z, 22000);
    EXPECT_EQ(lookAt->keys[0].height, heightBefore);
    EXPECT_EQ(camera->keys[0].height, CameraHeight);
    Free(lookAt);
    Free(camera);
}

TEST_F(FlyByPathTest, FailedAllocationsGiveNoPath)
{
    hole.Load(14000, 4000);
    for (int failing = 0; failing < 2; ++failing) {
        FailMemNewForTest(failing);  // the record, then its keys
        EXPECT_EQ(BuildLookAtPath(30000), nullptr) << failing;
        // Armed again before the second build, so that both builders count from their own first
        // allocation.
        FailMemNewForTest(failing);
        EXPECT_EQ(BuildCameraPath(30000), nullptr) << failing;
    }
    FailMemNewForTest(-1);
    EXPECT_EQ(FreeTimedPath(nullptr), nullptr);
}

TEST_F(FlyByPathTest, CameraLooksFromItsPathAtTheOther)
{
    const PathPoint look[] = {{1000, 1000}, {1000, 0}};
    const PathPoint cam[] = {{1000, 2000}, {1000, 1000}};
    // Set before each build because the keys copy it: the point looked at is 100 high and the
    // camera 600.
    CameraHeight = 100;
    TimedPath lookAt{}, camera{};
    ASSERT_NE(BuildTimedPath(&lookAt, look, 2, 1000), nullptr);
    CameraHeight = 600;
    ASSERT_NE(BuildTimedPath(&camera, cam, 2, 1000), nullptr);
    // Halfway through, the camera is at z 1500 and looks at z 500 from 500 units higher. That
    // gives the vector (500, 0, -1000) below, and a positive pitch means looking down.
    ApplyFlyByCamera(500, &lookAt, &camera);
    EXPECT_EQ(TheCamera.x, -1000);
    EXPECT_EQ(TheCamera.z, -1500);
    EXPECT_EQ(CameraHeight, 600);
    EXPECT_NEAR(TheCamera.yaw, 2048, 1);  // the camera stands on the +z side of what it looks at
    EXPECT_EQ(TheCamera.pitch, static_cast<int16_t>(VectorAngle(IntVector{500, 0, -1000}) >> 4));
    EXPECT_GT(TheCamera.pitch, 0);
    FreeTimedPath(&lookAt);
    FreeTimedPath(&camera);
}

// The fly-by loop.

namespace {

// A straight hole with the tee at z 20000, waypoints at 12000 and 8000 and the pin at 4000. The
// camera begins at z 20800 and, as the last waypoint is left out of its path, flies to 12000.
class FlyByTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        hole.FillLie(5);
        hole.AddWaypoint(14000, 12000);
        hole.AddWaypoint(14000, 8000);
        hole.tees.push_back({1, 14000, 20000});
        hole.Load(14000, 4000);
        TeeSpot = {14000, 20000};
        TheBallPosition = {14000, 0, 20000};
        TheCamera = {-14000, 500, -20800, 0, 2048, 0};
        GameOptions.effectsVolume = 180;
        GameOptions.speechVolume = 200;
        CommentaryEnabled = 1;
        HoleNumber = 4;
        SetUiFrameInterruptAfter(-1);
    }

    // Both test hooks are global, so they are switched off before the window fixture is taken
    // down.
    void TearDown() override
    {
        FailMemNewForTest(-1);
        SetUiFrameInterruptAfter(-1);
        InputWindowTest::TearDown();
    }

    uint32_t TimedFlyBy()
    {
        const uint32_t start = GetGameTime();
        HoleFlyBy();
        return GetGameTime() - start;
    }
};

}  // namespace

// The flight lasts as long as the spoken phrase only if there is one, commentary is on and the
// speech volume is above 0. Otherwise it takes 30 seconds. Up to 200 ms more are allowed.
TEST_F(FlyByTest, LastsAsLongAsTheIntroduction)
{
    struct {
        int phrase;
        uint8_t commentary;
        int16_t speechVolume;
        uint32_t duration;
    } cases[] = {{12000, 1, 200, 12000}, {0, 1, 200, 30000}, {12000, 0, 200, 30000}, {12000, 1, 0, 30000}};
    for (auto c : cases) {
        // Starts the record of commentary calls afresh, so the count of one stop holds for each
        // case. The frame count is not restarted, hence the difference from before.
        ListenToCommentaryForTest();
        CommentaryForTest.phraseDuration = c.phrase;
        CommentaryEnabled = c.commentary;
        GameOptions.speechVolume = c.speechVolume;
        const int before = library.framesPresented;
        const uint32_t elapsed = TimedFlyBy();
        EXPECT_GE(elapsed, c.duration) << c.phrase;
        EXPECT_LT(elapsed, c.duration + 200) << c.phrase;
        EXPECT_GT(library.framesPresented - before, static_cast<int>(c.duration / 40));
        // With commentary off nothing opens and nothing is said.
        EXPECT_EQ(CommentaryForTest.commentator, c.commentary ? -2 : COMMENTATOR_NONE);
        EXPECT_EQ(CommentaryForTest.category, 0);
        // The phrase spoken is the hole number, 4 from SetUp. A speech volume of 0 does not
        // prevent it from being requested; only switching commentary off does.
        EXPECT_EQ(CommentaryForTest.lastPhrase, c.commentary ? 4 : -1);
        EXPECT_EQ(CommentaryForTest.stopCalls, 1);  // only the one before it starts
        EXPECT_EQ(GameOptions.effectsVolume, 180);
        EXPECT_FALSE(TheDisplay->flags & CursorHidden);
    }
}

TEST_F(FlyByTest, CameraMovesDownTheHole)
{
    std::vector<int32_t> zs;
    library.onPresent = [&] { zs.push_back(-TheCamera.z); };
    HoleFlyBy();
    // Makes sure there are enough frames for the comparison of neighbours below to mean something.
    ASSERT_GT(zs.size(), 100u);
    EXPECT_GT(zs.front(), 19000);
    EXPECT_LT(zs.back(), 12100);  // it ends at the last waypoint but one
    for (size_t i = 1; i < zs.size(); ++i)
        EXPECT_LE(zs[i], zs[i - 1]);
}

TEST_F(FlyByTest, AKeyEndsItAndStopsTheSpeech)
{
    CameraRecord atKey{};
    library.onPresent = [&] {
        if (library.framesPresented == 10) {
            RecordKeyDown(HOST_KEY_SPACE);
            atKey = TheCamera;
        }
    };
    const uint32_t elapsed = TimedFlyBy();
    EXPECT_LT(elapsed, 1000u);
    // The key arrives while frame 10 is presented, and no further frame follows. The second stop
    // call is the one that cuts the speech short; the first comes before each flight.
    EXPECT_EQ(library.framesPresented, 10);
    EXPECT_EQ(CommentaryForTest.stopCalls, 2);
    EXPECT_EQ(TheCamera.z, atKey.z);  // where the last frame put it
}

TEST_F(FlyByTest, AQuitEndsItAtOnce)
{
    SetUiFrameInterruptAfter(5);
    const uint32_t elapsed = TimedFlyBy();
    EXPECT_LT(elapsed, 1000u);
    EXPECT_EQ(library.framesPresented, 5);
    EXPECT_EQ(CommentaryForTest.stopCalls, 2);
}

TEST_F(FlyByTest, AFailedAllocationFliesNothing)
{
    // Two paths with a record and keys each make four allocations, and each is made to fail in
    // turn. Nothing may be shown, and the effects volume must still be the player's own.
    for (int failing = 0; failing < 4; ++failing) {
        library.framesPresented = 0;
        FailMemNewForTest(failing);
        HoleFlyBy();
        EXPECT_EQ(library.framesPresented, 0) << failing;
        EXPECT_EQ(GameOptions.effectsVolume, 180);
    }
}

TEST_F(FlyByTest, TheWaitForTheSpeechGivesUp)
{
    CommentaryForTest.phraseDuration = 1000;
    // The speech reports busy five times after the flight's own time is over. A count back at 0
    // shows that the loop kept asking until it was idle.
    CommentaryForTest.busyPolls = 5;
    uint32_t elapsed = TimedFlyBy();
    EXPECT_GE(elapsed, 1000u);
    EXPECT_LT(elapsed, 1300u);
    EXPECT_EQ(CommentaryForTest.busyPolls, 0);

    // A speech that stays busy may hold the hole up for FLYBY_SPEECH_WAIT_MS at most, on top of
    // the phrase's duration.
    CommentaryForTest.busyPolls = -1;  // never idle
    elapsed = TimedFlyBy();
    EXPECT_GE(elapsed, 1000u + FLYBY_SPEECH_WAIT_MS);
    EXPECT_LT(elapsed, 1300u + FLYBY_SPEECH_WAIT_MS);
}

// A hole map without pins (or tees) is refused by the loader, so the hole start never
// takes a pin modulo nothing.
TEST(PrepareHoleDeathTest, AHoleWithoutPinsEndsTheProgramBeforeThePinIsChosen)
{
    // The expected message is matched against standard error only, so the child joins standard
    // output to it with dup2 before calling PrepareHole.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GraphicsInstall graphics("prepare-no-pins", false);
    std::string error;
    ASSERT_TRUE(WriteSampleCourses(graphics.install.hdRoot, &error)) << error;
    for (const bool noTees : {false, true}) {
        GroundTileLibrary tiles;
        HoleMapContent map = BuildHoleFiles(SampleCourses()[0].holes[0].design, &tiles).map;
        if (noTees) {
            map.tees.clear();
        } else {
            // The contour sets go together with the pins they belong to, so the file lacks both
            // and not just one.
            map.pins.clear();
            map.contours.clear();
        }
        // Overwrites the course's first hole in the install. File names count holes from 1 and
        // HoleNumber from 0, so hole01 is hole 0 below.
        ASSERT_TRUE(WriteBytes(graphics.install.hdRoot + "BIRDWOOD/hole01.MAP", HoleMapBytes(map), &error)) << error;
        ResetPlayViewGlobals();
        UseSceneLibrary();
        BuildCourseListFrom(graphics.install.hdRoot.c_str());
        CourseNumber = static_cast<uint8_t>(SampleCourses()[0].entry.number);
        HoleNumber = 0;
        // The threadsafe child runs the test again in a process of its own and leaves
        // through exit(): it removes its own copy of the install on the way out.
        EXPECT_EXIT((graphics.install.RemoveFolderAtExit(), dup2(2, 1), PrepareHole()), testing::ExitedWithCode(1),
                    "ERROR cannot Load Map data")
            << noTees;
        // PrepareHole ran only in the child process, so the parent has no hole to unload, just its
        // course list.
        ResetCourseGlobals();
    }
}
