/*
 * Checks the searches that choose a shot's power and aim by trial, the helpers around them and the
 * automatic shot set-up. A typical test builds a hole, places the ball, runs a search and reads
 * the answer from TheShotSettings; some then simulate the chosen shot to see where it ends. Ball,
 * settings, saved record and players are shared globals, so order matters: lies and waypoints are
 * set before the hole is loaded, and the record is saved after the settings it must hold.
 * Distances run at 44 units to the yard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ingame_ui/kit/ui_frame.h"
#include "media/commentary/shot_commentary.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/course/terrain_query.h"
#include "simulation/shot/waypoints.h"
#include "tests/fixtures/test_hole.h"

namespace {

// IntSqrt is given a uint32_t, so the sum of squares must stay below 2^32. Points 28600 apart on
// both axes give 1,635,920,000, which fits.
int32_t Distance(int32_t ax, int32_t az, int32_t bx, int32_t bz)
{
    const int64_t dx = bx - ax, dz = bz - az;
    return IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
}

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        SetUiFrameInterruptAfter(-1);
        hole.FillLie(5);
    }
    void TearDown() override { SetUiFrameInterruptAfter(-1); }

    // Starts from fresh ShotSettings, so a test that needs its own aim sets it after this call and
    // saves again; otherwise a later restore would bring back the aim saved here. Club slot 2
    // stands for bag[0], which puts the tested club in the player's hand.
    void Ball(int32_t x, int32_t z, uint8_t club)
    {
        TheBallPosition = {x, 0, z};
        TheShotSettings = ShotSettings{};
        TheShotSettings.club = club;
        TheShotSettings.putting = club == 18;
        TheShotSettings.power = 100;
        Players[0].clubSlot = 2;
        GolferRoster[0].bag[0] = club;
        SaveShotState();
    }
    void Computer(uint8_t category)
    {
        Players[0].flags = 0;
        GolferRoster[0].category = category;
        GolferRoster[0].swingMethod = 2;
    }
    TestHole hole;
};

TEST_F(Search, FullPowerKeptWhenTheTargetIsOutOfReach)
{
    hole.Load(14000, 1000);
    Ball(14000, 26000, 0);
    TheShotSettings.aim = 0;
    SaveShotState();
    EXPECT_EQ(SearchShotPower(false), 0);
    EXPECT_EQ(TheShotSettings.power, 100);
    EXPECT_EQ(TheShotSettings.aim, 0);
    // A human's full shot: the stored distance is 5 yards short of the pin.
    EXPECT_EQ(TheTrajectory.distanceToPin, 25000 - 220);
    EXPECT_EQ(Searching, 0);
}

TEST_F(Search, PowerComesDownToLandShortOfANearTarget)
{
    hole.Load(14000, 26000 - 100 * 44);
    Ball(14000, 26000, 0);
    EXPECT_EQ(SearchShotPower(false), 0);
    const int32_t power = TheShotSettings.power;
    EXPECT_LT(power, 100);
    EXPECT_GT(power, 1);
    // The chosen power lands on a good lie no farther than a few steps past the target.
    SaveShotState();
    SimulateShot(true);
    const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
    // This compares the length of the shot, not its gap to the target, with 4400 units: it must be
    // between 3520 and 5280.
    EXPECT_LT(std::abs(Distance(14000, 26000, last.x, last.z) - 100 * 44), 20 * 44);
}

// A computer ball on a small patch of good lie, with every landing in the club's reach on a
// lie the search does not accept (the bank of a raised green under a cross wind, say): the
// only good landings were taps of a few units onto the patch itself, and the ball crept
// along it stroke after stroke. Such taps are no shot; the search keeps its full power.
TEST_F(Search, ATapOntoTheBallsOwnPatchIsNoGoodLanding)
{
    // The ball lies 30 units from the forward edge of the one good cell.
    constexpr int32_t BALL_X = 14000, BALL_Z = 59 * 440 + 30;
    // Ball clears the aim, so this runs after each Ball call. The 16-bit angle is shifted right by
    // 4 to give a 12-bit aim.
    const auto aimAlongTheHole = [this] {
        Computer(0);
        TheShotSettings.aim = static_cast<int16_t>((VectorAngle(IntVector{0, 0, -140 * 44}) & 0xFFFF) >> 4);
        SaveShotState();
    };
    hole.FillLie(0);
    // Cell 59 starts at z 25960 and the ball lies at 25990, so going down the hole only the first
    // 30 units are on lie 5.
    hole.SetCellLie(BALL_X / 440, BALL_Z / 440, 5);
    hole.Load(BALL_X, BALL_Z - 140 * 44);
    Ball(BALL_X, BALL_Z, 11);
    aimAlongTheHole();
    EXPECT_EQ(SearchShotPower(false), 0);
    EXPECT_EQ(TheShotSettings.power, 100);

    // A patch long enough for a real shot is still taken: power comes down onto it.
    hole.SetLieRect(BALL_X, BALL_Z - 40 * 44, BALL_X, BALL_Z, 5);
    hole.Load(BALL_X, BALL_Z - 140 * 44);
    Ball(BALL_X, BALL_Z, 11);
    aimAlongTheHole();
    EXPECT_EQ(SearchShotPower(false), 0);
    EXPECT_LT(TheShotSettings.power, 100);
    SaveShotState();
    SimulateShot(false);
    const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
    EXPECT_GT(Distance(BALL_X, BALL_Z, last.x, last.z), 20 * 44);
    EXPECT_EQ(LieAt(last.x, last.z), 5);
}

TEST_F(Search, AnInterruptedSearchReturnsOneAtOnce)
{
    hole.Load(14000, 26000 - 100 * 44);
    Ball(14000, 26000, 0);
    // The frame call after the number set is the one that stops the search: the third here, the
    // sixth below. Searching has to be cleared on this early exit too.
    SetUiFrameInterruptAfter(2);
    EXPECT_EQ(SearchShotPower(false), 1);
    EXPECT_EQ(UiFrameCalls(), 3);
    EXPECT_EQ(Searching, 0);

    hole.FillLie(4);
    hole.Load(14000, 20000);
    Ball(14000, 21000, 18);
    Computer(0);
    SetUiFrameInterruptAfter(5);
    EXPECT_EQ(SearchShotAimAndPower(0), 1);
    EXPECT_EQ(UiFrameCalls(), 6);
}

TEST_F(Search, PuttingSweepTakesTheLowestPowerOfTheNearest)
{
    hole.FillLie(4);
    hole.Load(14000, 20000 - 12 * 44);
    Ball(14000, 20000, 18);
    Computer(2);
    TheShotSettings.aim = static_cast<int16_t>((VectorAngle(IntVector{0, 0, -12 * 44}) & 0xFFFF) >> 4);
    SaveShotState();

    // The distances the sweep sees, trial by trial.
    int32_t seen[101] = {};
    PredictionMode = 1;
    TrackPinDistance = 1;
    SlopeOnRoll = 0;
    for (int32_t power = 100; power >= 1; --power) {
        TheShotSettings.power = power;
        SetupLaunch();
        SimulateShot(false);
        // Must be read before RestoreShotState, which writes the saved landing point over the one
        // just simulated.
        seen[power] = Distance(TheTrajectory.landingX, TheTrajectory.landingZ, PinPosition.x, PinPosition.z);
        RestoreShotState();
    }
    int32_t best = 30000, bestPower = 150;
    // Going down with <= gives ties to the lower power: if 40 and 39 both end 12 units from the
    // pin, 39 is kept.
    for (int32_t power = 100; power >= 1; --power)
        if (seen[power] <= best) {
            best = seen[power];
            bestPower = power;
        }
    for (int32_t power = 1; power < bestPower; ++power)
        EXPECT_GT(seen[power], best) << "a lower power reaches the same distance: " << power;

    Ball(14000, 20000, 18);
    Computer(2);
    EXPECT_EQ(SearchShotAimAndPower(1), 0);
    EXPECT_EQ(TheShotSettings.power, bestPower);
    EXPECT_EQ(TrackPinDistance, 1) << "power only leaves the tracking on";
    EXPECT_EQ(SlopeOnRoll, 0);
    EXPECT_EQ(UiFrameCalls(), 100);
}

TEST_F(Search, APinOutOfAllReachGivesPowerOneHundredNotOneFifty)
{
    hole.FillLie(4);
    // The pin is 26000 units off on both axes, about 36,770 in a straight line, which is more than
    // the 30000 the sweep in the test above starts from.
    hole.Load(27000, 27000);
    Ball(1000, 1000, 18);
    Computer(0);
    EXPECT_EQ(SearchShotAimAndPower(1), 0);
    EXPECT_EQ(TheShotSettings.power, 100);
}

TEST_F(Search, ProfessionalRefinementEndsNearThePin)
{
    hole.FillLie(4);
    hole.SetHeight([](double x, double) { return x * 0.03; });
    hole.Load(14000, 20000 - 8 * 44);
    Ball(14000, 20000, 18);
    Computer(CATEGORY_PROFESSIONAL);
    EXPECT_EQ(SearchShotAimAndPower(0), 0);
    const int calls = UiFrameCalls();
    EXPECT_GT(calls, 100) << "the bisection pumps frames too";
    // 100 calls go to the power sweep, and the aim search may add up to 750.
    EXPECT_LE(calls, 100 + 15 * 50);
    EXPECT_GE(TheShotSettings.power, 0);
    EXPECT_LE(TheShotSettings.power, 100);
    EXPECT_EQ(TrackPinDistance, 0);
    // The full search leaves tracking off and slope on, the reverse of what the power-only call
    // leaves.
    EXPECT_EQ(SlopeOnRoll, 1);

    // The chosen putt, followed with the slope, ends close to the pin.
    SaveShotState();
    TrackPinDistance = 1;
    SimulateShot(false);
    EXPECT_LT(Distance(TheTrajectory.landingX, TheTrajectory.landingZ, PinPosition.x, PinPosition.z), 2 * 44);
}

TEST_F(Search, AmateurSweepStopsPastThePin)
{
    hole.FillLie(4);
    hole.Load(14000, 20000 - 8 * 44);
    Ball(14000, 20000, 18);
    Computer(0);
    EXPECT_EQ(SearchShotAimAndPower(0), 0);
    const int sweep = UiFrameCalls() - 100;
    EXPECT_GT(sweep, 0);
    EXPECT_LT(sweep, 255) << "the sweep ends once it has passed the pin";
    const int32_t aim = TheShotSettings.aim;
    const int32_t pinAim = (VectorAngle(IntVector{0, 0, -8 * 44}) & 0xFFFF) >> 4;
    // Aims wrap at 4096, so the difference is folded into -2048..2047 first. Aim 4090 against pin
    // aim 0 gives (6138 & 4095) - 2048 = -6, not 4090.
    EXPECT_LE(std::abs(((aim - pinAim + 2048) & 4095) - 2048), 256);
    EXPECT_EQ(TrackPinDistance, 0);
}

TEST_F(Search, PredictionDropsPointsInBlockedCells)
{
    hole.Load(14000, 1000);
    // Row 59 - 8 = 51 is blocked across the whole map, so the flight cannot pass beside it. Rows
    // fall along the shot, so the last point kept must be in row 52.
    for (int tx = 0; tx < HOLE_MAP_SIDE; ++tx)
        hole.SetBlocked(tx, 26000 / 440 - 8, true);
    Ball(14000, 26000, 0);
    PredictShot();
    ASSERT_GE(TheTrajectory.count, 1);
    const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
    EXPECT_FALSE(IsBlockedCell(last.x, last.z));
    EXPECT_EQ(last.z / 440, 26000 / 440 - 7);
}

TEST_F(Search, ClassifyTheResult)
{
    hole.Load(14000, 10000);
    TheBallPosition = {14000, 0, 14000};
    // A collision settles the class whatever the direction: kind 1 gives 2, kinds 2 and 5 give 3.
    // Without one, 5 steps off the pin's direction gives 0 and 13 steps gives 1; 4091 and 4083 are
    // the same offsets to the other side. Aim 2048 points straight away from the pin, yet a
    // nearest approach of 9 still gives 0.
    struct {
        uint8_t collisionKind;
        int32_t lastAim;  // direction of the last point, 12 bits
        int32_t nearest;
        uint8_t resultClass;
    } cases[] = {
        {1, 0, 28160, 2}, {2, 0, 28160, 3}, {5, 0, 0, 3},
        {0, 0, 28160, 0}, {0, 4091, 28160, 0}, {0, 5, 28160, 0},
        {0, 13, 28160, 1}, {0, 4083, 28160, 1}, {0, 2048, 9, 0},
    };
    for (auto c : cases) {
        const double a = c.lastAim * 6.283185307 / 4096;
        TheTrajectory.count = 2;
        TheTrajectory.points[1] = {static_cast<int16_t>(14000 + std::lround(4000 * std::sin(a))), 0,
                                   static_cast<int16_t>(14000 - std::lround(4000 * std::cos(a)))};
        TheTrajectory.collisionKind = c.collisionKind;
        TheTrajectory.nearestApproach = c.nearest;
        ClassifyShotResult();
        EXPECT_EQ(TheTrajectory.resultClass, c.resultClass) << c.lastAim;
    }
}

TEST(PreferredLandingLie, ByLie)
{
    TestHole hole;
    for (int lie = 0; lie < 16; ++lie) {
        hole.FillLie(lie);
        hole.Load(14000, 14000);
        const bool good = lie == 4 || lie == 5 || lie == 10 || lie == 14;
        EXPECT_EQ(IsPreferredLandingLie(5000, 5000), good ? 1 : 0) << lie;
    }
    // Lie 0 was refused in the loop, so the tee at this spot is what turns the answer to 1.
    hole.AddTee(5000, 5000);
    hole.FillLie(0);
    hole.Load(14000, 14000);
    EXPECT_EQ(IsPreferredLandingLie(5000, 5000), 1);
}

TEST(AngleHelpers, AngleDifference)
{
    // The result is b - a wrapped to 16 bits: 65000 - 100 = 64900 becomes 64900 - 65536 = -636. An
    // exact half turn from 0 to 32768 stays positive.
    struct {
        int32_t a, b, d;
    } cases[] = {{100, 65000, -636}, {65000, 100, 636}, {0, 0, 0}, {0, 32768, 32768},
                 {1000, 3000, 2000}, {3000, 1000, -2000}, {0, 40000, -25536}};
    for (auto c : cases)
        EXPECT_EQ(AngleDifference(c.a, c.b), c.d) << c.a << " " << c.b;
}

TEST(RuleHelpers, RandomBelow)
{
    SetRandomState(1);
    EXPECT_EQ(RandomBelow(32767), 16838 % 32767);
    for (int n : {1, 2, 3, 7, 100, 32767}) {
        for (int i = 0; i < 200; ++i) {
            const int v = RandomBelow(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
    EXPECT_EQ(RandomBelow(1), 0);
    EXPECT_EQ(RandomBelow(0), 0) << "no division by zero";
    EXPECT_EQ(RandomBelow(65536), 0) << "65536 is 0 as a 16-bit value";
    // Seeding again repeats the first draw, 16838. Only the low 16 bits of 65546 count, which is
    // 10, so the result is 8.
    SetRandomState(1);
    EXPECT_EQ(RandomBelow(65536 + 10), 16838 % 10);
}

class Waypoints : public Search {};

TEST_F(Waypoints, ReachByClassAndClub)
{
    hole.AddWaypoint(14000, 20000 - 150 * 44);
    hole.Load(14000, 1000);
    Ball(14000, 20000, 12);  // iron 7
    struct {
        uint8_t playerClass;
        uint8_t reachable;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {6, 0}};
    for (auto c : cases) {
        GolferRoster[0].playerClass = c.playerClass;
        EXPECT_EQ(WaypointReachable(0, 0), c.reachable) << int(c.playerClass);
    }
    TheShotSettings.club = 0;  // the driver carries it for every class
    for (uint8_t c : {0, 1, 2, 3, 4, 5}) {
        GolferRoster[0].playerClass = c;
        EXPECT_EQ(WaypointReachable(0, 0), 1) << int(c);
    }
    // Exactly the carry is not enough: the carry must exceed the yards.
    hole.waypoints[0] = {14000, 20000 - 140 * 44};
    hole.Load(14000, 1000);
    TheShotSettings.club = 12;
    GolferRoster[0].playerClass = 0;
    EXPECT_EQ(WaypointReachable(0, 0), 0);
    GolferRoster[0].playerClass = 3;  // carries 132
    EXPECT_EQ(WaypointReachable(0, 0), 0);
    hole.waypoints[0] = {14000, 20000 - 130 * 44};
    hole.Load(14000, 1000);
    EXPECT_EQ(WaypointReachable(0, 0), 1);
    // An index at the count means the pin.
    EXPECT_EQ(WaypointReachable(1, 0), 0);
}

TEST_F(Waypoints, SkillErrorAppliedToTheAim)
{
    // No waypoint is added, so index 0 equals the count and means the pin.
    hole.Load(14000, 20000 - 150 * 44);
    Ball(14000, 20000, 15);  // the sand wedge never errs
    TheShotSettings.aim = 100;
    GolferRoster[0].playerClass = 4;
    EXPECT_EQ(WaypointReachable(0, 1), 1);
    EXPECT_EQ(TheShotSettings.aim, 100);
    EXPECT_EQ(TheShotCommentary.swingAccuracy, 1024);

    // A long iron of a weak golfer: an error within the bound.
    TheShotSettings.club = 6;
    Players[0].score = 20;  // far over par: class 4 - 2 = 2
    for (uint32_t seed = 1; seed < 50; ++seed) {
        SetRandomState(seed);
        TheShotSettings.aim = 1000;
        EXPECT_EQ(WaypointReachable(0, 1), 1);
        // 6600 * 2560 / 440 = 38400, which is 150 yards times 256. Then e = 151 * 2 / 100 = 3 and
        // bound = 2 + 3 * 2 * 2 = 14, so the aim may move by 13 steps at most.
        const int32_t d256 = ((150 * 44) * 2560) / 440;
        const int32_t e = ((d256 / 256 + 1) * 2) / 100;
        const int32_t bound = 2 + e * 2 * 2;
        EXPECT_LT(std::abs(TheShotSettings.aim - 1000), bound);
        EXPECT_EQ(TheShotCommentary.swingAccuracy, 1024 + (TheShotSettings.aim - 1000));
    }
}

}  // namespace

#include "simulation/view/world_view.h"

namespace {

// Adds a long hole to the search fixture, with targets in line at z 20400, 13800 and 7200, so that
// moving the ball or changing the club changes which is in reach. The base SetUp runs first, so
// its reset and lie fill come before the hole is loaded.
class AutoShot : public Search {
protected:
    void SetUp() override
    {
        Search::SetUp();
        // Waypoints 150 and 300 yards down the hole from a tee at z 27000, the pin beyond.
        hole.AddWaypoint(14000, 27000 - 150 * 44);
        hole.AddWaypoint(14000, 27000 - 300 * 44);
        hole.AddTee(14000, 27000);
        hole.Load(14000, 27000 - 450 * 44);
        TeeSpot = {14000, 27000};
        Computer(CATEGORY_PROFESSIONAL);
        GolferRoster[0].playerClass = 0;
    }
};

TEST_F(AutoShot, TheFarthestReachableWaypointIsTheTarget)
{
    Ball(14000, 27000, 0);  // the driver carries 250: waypoint 0, not waypoint 1 or the pin
    Players[0].waypointIndex = 0;
    AimFromTeeRequest = 1;
    PrepareAutoShot();
    EXPECT_EQ(Players[0].waypointIndex, 0);
    EXPECT_EQ(AimFromTeeRequest, 0);
    EXPECT_EQ(TheShotSettings.aim, 0) << "straight down the hole at the waypoint";

    // With the putter the pin is the target whatever can be reached.
    Ball(14000, 27000 - 440 * 44, 18);
    Players[0].waypointIndex = 1;
    // Not the pin's direction, so the aim check below fails if the putt merely copies PinAim.
    PinAim = 123;
    PrepareAutoShot();
    EXPECT_EQ(Players[0].waypointIndex, 2);
    // A computer's putt goes to the putting search, which aims at the pin.
    EXPECT_EQ(TheShotSettings.aim, (VectorAngle(IntVector{0, 0, -10 * 44}) & 0xFFFF) >> 4);

    // A waypoint index past the hole's waypoints becomes 1.
    Ball(14000, 20000, 0);
    // From z 20000 waypoint 1 is about 140 yards ahead and the pin about 290, beyond the driver's
    // 250, so the index stays at 1.
    Players[0].waypointIndex = 5;
    PrepareAutoShot();
    EXPECT_EQ(Players[0].waypointIndex, 1);
}

TEST_F(AutoShot, WithoutTheTeeRequestTheAimIsThePinAim)
{
    Ball(14000, 20000, 12);
    Players[0].waypointIndex = 0;
    AimFromTeeRequest = 0;
    PinAim = 77;
    PrepareAutoShot();
    EXPECT_EQ(TheShotSettings.aim, 77);
}

TEST_F(AutoShot, PreviewTakesTheClubInTheHandAndClassifies)
{
    Ball(14000, 27000, 0);
    GolferRoster[0].bag[3] = 12;  // slot 5: iron 7
    Players[0].clubSlot = 5;
    // This goes into the saved record, so a plain restore would bring 40 back; the preview must
    // still end with 0.
    TheShotSettings.hookSlice = 40;
    SaveShotState();
    AimFromTeeRequest = 1;
    // ClassifyTheResult expects only classes 0 to 3, so a 9 that is gone afterwards shows that the
    // preview classified the shot.
    TheTrajectory.resultClass = 9;
    PreviewShot();
    EXPECT_EQ(TheShotSettings.club, 12);
    EXPECT_EQ(TheShotSettings.hookSlice, 0);
    EXPECT_EQ(DrawnBallPosition.x, 14000);
    EXPECT_EQ(DrawnBallPosition.z, 27000);
    EXPECT_EQ(TheBallPosition.z, 27000) << "the ball is back where it lies";
    EXPECT_LE(TheTrajectory.resultClass, 1);
    EXPECT_GT(TheTrajectory.count, 20) << "followed to rest";
}

}  // namespace
