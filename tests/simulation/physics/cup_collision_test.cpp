/*
 * Checks what happens when the ball's path meets the cup, an object on the map, the flagstick,
 * another golfer or water. No ball is flown here: the fixtures write the last trajectory points
 * and the flight state by hand, a test calls one step of the physics, and the outcome is read back
 * from the globals TheTrajectory and TheBallFlight. Because the physics steps change those
 * globals, a case sets them up again unless it means to test what the previous call left behind.
 * Objects added to the hole are tested only after hole.Load has run again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/fixed_math.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "tests/fixtures/test_hole.h"

namespace {

constexpr int16_t PIN_X = 14000;
constexpr int16_t PIN_Z = 14000;

class Cup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because the physics state is global and would otherwise carry over
        // from the previous test. PredictionMode is then set to 0 for a real run, since in
        // prediction the flagstick is not hit; TearDown puts 1 back for the tests that follow.
        ResetPhysicsGlobals();
        hole.FillLie(4);
        hole.Load(PIN_X, PIN_Z);
        PredictionMode = 0;
    }
    void TearDown() override { PredictionMode = 1; }

    // A rolling ball whose last two written points are a and b.
    void RollThrough(TrajectoryPoint previous, TrajectoryPoint current, int32_t speed)
    {
        // Both records are replaced whole, so markers, spin and the last hit object from an
        // earlier case cannot leak into this one. With writeIndex at 1, point 1 is the newest, and
        // a point added by the cup lands at index 2.
        TheTrajectory = Trajectory{};
        TheTrajectory.points[0] = previous;
        TheTrajectory.points[1] = current;
        TheTrajectory.writeIndex = 1;
        TheTrajectory.count = 1;
        TheBallFlight = BallFlightState{};
        TheBallFlight.rolling = 1;
        TheBallFlight.speed = speed;
        TheBallFlight.current = current;
        TheBallFlight.ground = current;
        TheBallFlight.heading = 0;
        // Map units become 16.16 fixed-point yards at 44 units to the yard: x = 14100 is 320.45
        // yards, stored as 21001309.
        TheBallFlight.positionX = static_cast<int32_t>((static_cast<int64_t>(current.x) << 16) / 44);
        TheBallFlight.positionZ = static_cast<int32_t>((static_cast<int64_t>(current.z) << 16) / 44);
    }
    TestHole hole;
};

TEST_F(Cup, PinDistanceToSegment)
{
    // The distance is measured to the nearest place on the segment, not to its end points: the
    // first case has both ends 100 units away and still gives 4.
    struct {
        TrajectoryPoint a, b;
        int32_t d;
    } cases[] = {
        {{PIN_X - 100, 0, PIN_Z + 4}, {PIN_X + 100, 0, PIN_Z + 4}, 4},   // passes 4 units off
        {{PIN_X + 30, 0, PIN_Z}, {PIN_X + 50, 0, PIN_Z}, 30},            // nearest end
        {{PIN_X + 7, 0, PIN_Z}, {PIN_X + 7, 0, PIN_Z}, 7},               // one point: its own distance
        {{PIN_X, 0, PIN_Z}, {PIN_X, 0, PIN_Z}, 0},
        {{PIN_X, 30, PIN_Z}, {PIN_X, 30, PIN_Z}, 30},                    // the height counts
    };
    for (auto c : cases)
        EXPECT_EQ(PinDistanceToSegment(c.a, c.b), c.d) << c.a.x - PIN_X;
}

TEST_F(Cup, APuttDropsUpToFifteenThousandAndHopsAbove)
{
    // Passing 4 units from the pin is close enough to drop; at 5 units the lip test below already
    // gets a different result.
    const TrajectoryPoint before{PIN_X - 100, 0, PIN_Z + 4};
    const TrajectoryPoint after{PIN_X + 100, 0, PIN_Z + 4};

    // 15000 is the highest speed at which a rolling ball still drops, and 15001 below is the first
    // that hops.
    RollThrough(before, after, 15000);
    EXPECT_EQ(CupTest(), CupResult::HOLED);
    EXPECT_EQ(TheTrajectory.holedMarker, 1);
    // Dropping appends a point: count and writeIndex go from 1 to 2, and the new point lies at the
    // pin, 20 units below its height, so the path ends inside the cup.
    EXPECT_EQ(TheTrajectory.count, 2);
    EXPECT_EQ(TheTrajectory.writeIndex, 2);
    EXPECT_EQ(TheTrajectory.points[2].x, PIN_X);
    EXPECT_EQ(TheTrajectory.points[2].height, PinPosition.height - 20);
    EXPECT_EQ(TheBallFlight.speed, 0);

    RollThrough(before, after, 15001);
    EXPECT_EQ(CupTest(), CupResult::HOPPED);
    EXPECT_EQ(TheTrajectory.holedMarker, 0);
    EXPECT_EQ(TheTrajectory.hopMarker, 2);
    EXPECT_EQ(TheBallFlight.rolling, 0);
    // A hop halves the speed with a shift, so 15001 becomes 7500. The elevation falls as the hop
    // speed rises: 23 * 7500 * 256 / 14000 is 3154, and 10294 - 3154 is 7140.
    EXPECT_EQ(TheBallFlight.speed, 15001 >> 1);
    EXPECT_EQ(TheBallFlight.elevation, 10294 - (23 * 7500 * 256) / 14000);  // 7140
    EXPECT_EQ(TheBallFlight.elevation, 7140);
}

TEST_F(Cup, HopSpeedsAndElevations)
{
    // The hop speed is half the incoming speed but at most 9500. Both 19000 and 19001 give 9500,
    // yet only the faster one gets the flat elevation 0x900, so that choice depends on the
    // incoming speed. For 18000 the formula gives 10294 - 3785 = 6509.
    struct {
        int32_t speed, hopSpeed, elevation;
    } cases[] = {
        {25000, 9500, 0x900},
        {19001, 9500, 0x900},
        {19000, 9500, 10294 - (23 * 9500 * 256) / 14000},
        {18000, 9000, 6509},
    };
    for (auto c : cases) {
        RollThrough({PIN_X - 100, 0, PIN_Z}, {PIN_X + 100, 0, PIN_Z}, c.speed);
        // Wind and side spin start out nonzero so that the zeros checked below prove the hop
        // cleared them.
        WindOnFlight = 1;
        TheBallFlight.sideSpinX = 55;
        EXPECT_EQ(CupTest(), CupResult::HOPPED) << c.speed;
        EXPECT_EQ(TheBallFlight.speed, c.hopSpeed) << c.speed;
        EXPECT_EQ(TheBallFlight.elevation, c.elevation) << c.speed;
        // The division is done in integers before the cast, so a hop speed of 9500 gives exactly
        // 2887.
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, static_cast<float>((c.hopSpeed << 11) / 6738));
        EXPECT_EQ(TheBallFlight.bounceCount, 1);
        EXPECT_EQ(TheBallFlight.time, 4);
        EXPECT_EQ(TheBallFlight.sideSpinX, 0);
        EXPECT_EQ(WindOnFlight, 0);
    }
}

TEST_F(Cup, AFlyingBallOnlyDropsWhenSlow)
{
    // A rolling ball hops at 16000, but a flying one passes over the cup: no hop marker is set and
    // its speed stays as it was.
    RollThrough({PIN_X - 100, 0, PIN_Z}, {PIN_X + 100, 0, PIN_Z}, 16000);
    TheBallFlight.rolling = 0;
    EXPECT_EQ(CupTest(), CupResult::NONE);
    EXPECT_EQ(TheTrajectory.hopMarker, 0);
    EXPECT_EQ(TheBallFlight.speed, 16000);

    RollThrough({PIN_X - 100, 0, PIN_Z}, {PIN_X + 100, 0, PIN_Z}, 9000);
    TheBallFlight.rolling = 0;
    EXPECT_EQ(CupTest(), CupResult::HOLED);

    // Flying through the lip zone does nothing.
    RollThrough({PIN_X - 100, 0, PIN_Z + 7}, {PIN_X + 100, 0, PIN_Z + 7}, 9000);
    TheBallFlight.rolling = 0;
    EXPECT_EQ(CupTest(), CupResult::NONE);
    EXPECT_EQ(TheTrajectory.lipMarker, 0);
}

TEST_F(Cup, TheLipPullsTowardTheCup)
{
    // The pull is a third of 1024 times a cosine; adding 0x4000, a quarter turn, makes the sine a
    // cosine. At 5 units the full 1024 / 3 = 341 remains, while at 9 units the angle is no longer
    // zero and the pull is weaker.
    struct {
        int32_t d;
        int32_t pull;
    } cases[] = {{5, 341}, {9, ((((Sin16((FixedArcTan((4 * 2048) / 10) << 4) + 0x4000) >> 4) * 1024) >> 12)) / 3}};
    for (auto c : cases) {
        // Using the same point twice makes the segment distance equal to the point's own distance
        // from the pin, which is c.d.
        const TrajectoryPoint at{static_cast<int16_t>(PIN_X + c.d), 0, PIN_Z};
        RollThrough(at, at, 500);
        const int32_t x0 = TheBallFlight.positionX;
        EXPECT_EQ(CupTest(), CupResult::LIP) << c.d;
        EXPECT_EQ(TheBallFlight.lipPull, c.pull) << c.d;
        EXPECT_EQ(TheTrajectory.lipMarker, 1);
        EXPECT_EQ(TheBallFlight.windowCounter, 1);
        EXPECT_EQ(TheBallFlight.rollValuesSet, 1);
        EXPECT_LT(TheBallFlight.positionX, x0) << "pulled toward the pin at lower x";
        // The point already written keeps its values.
        EXPECT_EQ(TheTrajectory.points[1].x, PIN_X + c.d);
    }
}

class Collisions : public Cup {
protected:
    // Places a ball in the air at one spot, above ground of height 0. RollThrough marks the ball
    // as rolling, so that flag has to be cleared after the call. The fresh state also forgets the
    // last hit object, which lets a test hit the same tree several times.
    void Flying(int16_t x, int16_t height, int16_t z)
    {
        RollThrough({x, height, z}, {x, height, z}, 20000);
        TheBallFlight.rolling = 0;
        TheBallFlight.hitGuard = 0;
        TheBallFlight.ground = {x, 0, z};
    }
};

TEST_F(Collisions, TreeTopTrunkAndMiss)
{
    hole.AddObject(0, 10000, 10000, 400, 100);
    hole.Load(PIN_X, PIN_Z);
    const HoleObject& tree = CurrentHoleMap->objects[0];

    Flying(10050, 300, 10000);  // top half, 50 from the centre
    // A hit returns the distance from the centre as a fraction of the radius in 256ths, here 50 *
    // 256 / 100 = 128, and a miss returns 0.
    EXPECT_EQ(CollideWithObject(tree), (50 << 8) / 100);
    EXPECT_EQ(TheTrajectory.collisionKind, 1);
    EXPECT_EQ(TheBallFlight.lastHitObject, &tree);
    EXPECT_EQ(TheBallFlight.hitGuard, 1);

    Flying(10010, 100, 10000);  // lower half within 15 % of the radius: the trunk
    // The bit 0x8000 marks a hit within 15 % of the radius. It also keeps a hit at the very
    // centre, whose fraction is 0, apart from a miss.
    EXPECT_EQ(CollideWithObject(tree), ((10 << 8) / 100) | 0x8000);
    EXPECT_EQ(TheTrajectory.collisionKind, 2);

    Flying(10050, 100, 10000);  // lower half away from the trunk
    EXPECT_EQ(CollideWithObject(tree), 0);
    Flying(10050, 400, 10000);  // above the top
    EXPECT_EQ(CollideWithObject(tree), 0);
    Flying(10100, 300, 10000);  // on the radius: outside
    EXPECT_EQ(CollideWithObject(tree), 0);
}

TEST_F(Collisions, TheLargestObjectAMapHoldsIsHitWithoutOverflow)
{
    // The top and radius at the map reader's bounds; under the sanitizers nothing overflows.
    hole.AddObject(0, 14000, 14000, 32767, 29040);
    hole.Load(PIN_X, PIN_Z);
    const HoleObject& tree = CurrentHoleMap->objects[0];
    Flying(14100, 20000, 14000);  // above half the top: the top half
    // The fraction 100 * 256 / 29040 rounds down to 0, so only the 0x8000 bit shows that this is a
    // hit. That bit depends on the distance alone; the height still makes it collision kind 1.
    EXPECT_EQ(CollideWithObject(tree), ((100 << 8) / 29040) | 0x8000);
    EXPECT_EQ(TheTrajectory.collisionKind, 1);
    Flying(28000, 30000, 28000);  // 19800 from the centre, inside the radius
    // 14000 units off on both axes is 19798.99 from the centre, cut to 19798, and the fraction is
    // 174.
    EXPECT_EQ(CollideWithObject(tree), (19798 << 8) / 29040);
}

TEST_F(Collisions, TheSameObjectIsNeverHitTwiceInARow)
{
    hole.AddObject(3, 10000, 10000, 400, 100);
    hole.Load(PIN_X, PIN_Z);
    const HoleObject& rock = CurrentHoleMap->objects[0];
    Flying(10000, 100, 10000);
    // Flying is not called between the two checks, so the second one meets the object remembered
    // by the first.
    EXPECT_NE(CollideWithObject(rock), 0);
    EXPECT_EQ(CollideWithObject(rock), 0);
}

TEST_F(Collisions, KindsSetTheirCollisionKind)
{
    // At 20 % of the radius and in the lower half, kinds 1 and 6 still give collision kind 1,
    // where a kind 0 tree would be missed. Kind 7 is hit without setting a collision kind, and
    // kinds 8 and 200 are not hit.
    struct {
        uint8_t kind;
        uint8_t collisionKind;
        bool hits;
    } cases[] = {{1, 1, true}, {6, 1, true}, {2, 2, true}, {5, 2, true}, {3, 2, true},
                 {4, 2, true}, {7, 0, true}, {8, 0, false}, {200, 0, false}};
    for (auto c : cases) {
        hole.objects.clear();
        hole.AddObject(c.kind, 10000, 10000, 400, 100);
        hole.Load(PIN_X, PIN_Z);
        Flying(10020, 100, 10000);
        // The reloaded object may lie at the same address as the one before it, and a remembered
        // pointer would then make it count as already hit.
        TheBallFlight.lastHitObject = nullptr;
        const int32_t hit = CollideWithObject(CurrentHoleMap->objects[0]);
        EXPECT_EQ(hit != 0, c.hits) << int(c.kind);
        EXPECT_EQ(TheTrajectory.collisionKind, c.collisionKind) << int(c.kind);
    }
}

TEST_F(Collisions, GuardUntilFourHundredFortyUnitsFromTheHit)
{
    hole.AddObject(3, 10000, 10000, 400, 100);
    hole.Load(PIN_X, PIN_Z);
    Flying(10000, 100, 10000);
    TheBallFlight.hitGuard = 1;
    // The ball is 400 units from the hit point, so the guard still blocks a collision even at the
    // object's centre. Moving the hit point to 9560 makes it exactly 440, which is enough.
    TheBallFlight.hitPointX = 9600;
    TheBallFlight.hitPointZ = 10000;
    EXPECT_EQ(CollideWithObjects(), 0);
    EXPECT_EQ(TheBallFlight.hitGuard, 1);
    TheBallFlight.hitPointX = 9560;
    EXPECT_NE(CollideWithObjects(), 0);
}

TEST_F(Collisions, TheThreeByThreeCellsXOuterZInner)
{
    // Two objects the ball touches at once: one in the cell to the left and above
    // (x offset -1, z offset +1) and one in the cell below (x offset 0, z offset -1).
    // x runs outer, so the left cell's object is hit first.
    hole.AddObject(1, 10100, 10130, 400, 300);  // cell (22, 23), 260 from the ball
    // This object is nearer to the ball than the first one, so a search by distance would return
    // kind 3; getting kind 1 shows that the scan order decides.
    hole.AddObject(3, 10180, 9670, 400, 300);   // cell (23, 21), 210 from the ball
    hole.Load(PIN_X, PIN_Z);
    Flying(10170, 100, 9880);  // cell (23, 22)
    EXPECT_NE(CollideWithObjects(), 0);
    EXPECT_EQ(TheBallFlight.lastHitObject->kind, 1);
    EXPECT_EQ(TheTrajectory.collisionKind, 1);
}

TEST_F(Collisions, FlagstickOnlyInRealRunsNotWithThePutter)
{
    Flying(PIN_X + 3, 100, PIN_Z);
    TheShotSettings.club = 15;
    EXPECT_NE(CollideWithObjects(), 0);
    EXPECT_EQ(TheBallFlight.lastHitObject, &FlagstickObject());
    EXPECT_EQ(TheTrajectory.collisionKind, 2);

    Flying(PIN_X + 3, 100, PIN_Z);
    TheShotSettings.club = 18;
    EXPECT_EQ(CollideWithObjects(), 0);

    Flying(PIN_X + 3, 100, PIN_Z);
    TheShotSettings.club = 15;
    PredictionMode = 1;
    EXPECT_EQ(CollideWithObjects(), 0);

    // Prediction is switched off again first, since otherwise the miss below would not show that a
    // holed shot is what removes the flagstick.
    PredictionMode = 0;
    ShotHoled = 1;
    Flying(PIN_X + 3, 100, PIN_Z);
    EXPECT_EQ(CollideWithObjects(), 0);
    ShotHoled = 0;
}

// Answers the query for golfer spots: player 1 stands at (10000, 10000), and for other players it
// returns false, meaning there is no golfer to hit.
bool TwoGolfers(int player, int32_t& x, int32_t& z)
{
    if (player == 1) {
        x = 10000;
        z = 10000;
        return true;
    }
    return false;
}

TEST_F(Collisions, OtherPlayersGolfers)
{
    // OtherGolferSpot is a global function pointer, so the previous one is kept and put back at
    // the end of the test.
    const GolferSpotQuery walkingGolfers = OtherGolferSpot;
    OtherGolferSpot = TwoGolfers;
    PlayerCount = 2;
    Flying(10020, 100, 10000);
    EXPECT_NE(CollideWithObjects(), 0);
    EXPECT_EQ(TheBallFlight.lastHitObject, &GolferObject());
    EXPECT_EQ(TheTrajectory.collisionKind, 0) << "a golfer sets no collision kind";

    // The current player's own golfer is never tested.
    CurrentPlayer = 1;
    // With player 1 now current, the only other golfer is player 0, for whom TwoGolfers returns
    // false, so nothing is hit.
    Flying(10020, 100, 10000);
    EXPECT_EQ(CollideWithObjects(), 0);
    CurrentPlayer = 0;

    // Above the golfer's 200 units.
    Flying(10020, 250, 10000);
    EXPECT_EQ(CollideWithObjects(), 0);
    OtherGolferSpot = walkingGolfers;
}

TEST_F(Collisions, ReboundKeepsTenToTwentyPercent)
{
    // The part of the speed that is kept is 20 - fraction / 25 percent: 0 gives 20, 125 gives 15
    // and 255 gives 10. The 0x8000 bit is masked off before the division.
    struct {
        int32_t hit;
        int64_t percent;
    } cases[] = {{0 | 0x8000, 20}, {255, 10}, {125, 15}};
    for (auto c : cases) {
        Flying(10000, 100, 10000);
        TheBallFlight.stepDeltaX = 30;
        TheBallFlight.stepDeltaHeight = -40;
        TheBallFlight.stepDeltaZ = 0;
        TheBallFlight.elevation = 4000;
        TheShotSettings.aim = 100;
        TheTrajectory.collisionKind = 2;
        ReboundFromObject(c.hit);
        // The step (30, -40, 0) is 50 long, which gives a base of 7272; a central hit keeps 20 %
        // of it, 1454 after rounding down.
        const int64_t base = (50LL * 50 * 10 * 128) / 440;
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, static_cast<float>((base * (20 - (c.hit & 0x7FFF) / 25)) / 100));
        EXPECT_EQ((base * c.percent) / 100, static_cast<int64_t>(TheBallFlight.launchSpeed)) << c.hit;
        // A full circle of aim is 4096, so half a turn added to 100 gives 2148.
        EXPECT_EQ(TheShotSettings.aim, 2148) << "a hard hit sends the ball back";
        EXPECT_EQ(TheBallFlight.time, 0);
        EXPECT_EQ(TheBallPosition.x, 10000);
        EXPECT_EQ(TheBallPosition.height, 100);
    }
}

TEST_F(Collisions, ARollingBallLosesItsSpeedOnKindTwo)
{
    hole.AddObject(2, 10000, 10000, 400, 100);
    hole.Load(PIN_X, PIN_Z);
    Flying(10000, 0, 10000);
    // Flying has just cleared this flag, so it must be set after that call. The ball does move by
    // 30 units a step, so the zero speed below comes from the collision and not from a ball at
    // rest.
    TheBallFlight.rolling = 1;
    TheBallFlight.stepDeltaX = 30;
    const int32_t hit = CollideWithObjects();
    ASSERT_NE(hit, 0);
    ReboundFromObject(hit);
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 0.0f);
    EXPECT_EQ(TheBallFlight.speed, 0);
    EXPECT_EQ(TheBallFlight.rolling, 0);
}

TEST_F(Collisions, BallInWater)
{
    hole.SetCellLie(10, 10, 3);
    // Cell 10 starts at 4400 on each axis, so 4600 lies within the cell that has lie 3.
    TheBallPosition = {10 * 440 + 200, 0, 10 * 440 + 200};
    BallVisible = 1;
    CheckBallInWater();
    EXPECT_EQ(BallInWater, 1);
    EXPECT_EQ(BallVisible, 0);
    // Both flags are put back by hand, or the second check would only see what the first one left.
    BallInWater = 0;
    BallVisible = 1;
    TheBallPosition = {20 * 440, 0, 10 * 440 + 200};
    CheckBallInWater();
    EXPECT_EQ(BallInWater, 0);
    EXPECT_EQ(BallVisible, 1);
}

}  // namespace
