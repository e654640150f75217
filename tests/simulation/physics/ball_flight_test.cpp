/*
 * Fires shots through the ball simulation on a small built hole and checks the resulting path,
 * then runs single flight and roll steps on hand-set state to pin down their arithmetic. Input and
 * output pass through globals: Shot fills the settings and saves them, SimulateShot plays the
 * saved shot, and the tests read TheTrajectory for the points and TheBallFlight for the end state.
 * The step tests bypass the shot and write TheBallFlight themselves. Since the globals outlive a
 * test, both fixtures reset them first, and several tests put the switches they changed back by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/fixed_math.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/test_hole.h"

namespace {

constexpr int32_t TEE_X = 14080;
// A yard is 44 units, so this is 568.25 yards and TEE_X is 320, both without a remainder in 16
// fraction bits. A value off the multiples of 11 would be rounded, and the checks for an exact
// start point could miss by a unit.
constexpr int32_t TEE_Z = 25003;  // a multiple of 11: exact in 16.16 yards and back

class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        hole.FillLie(5);
        // The pin stands on the tee's own x, 20003 units (about 454 yards) toward -z, so a shot
        // with aim 0 heads straight for it.
        hole.Load(14080, 5000);
        // A default full drive, ready for SimulateShot; a test that wants another shot calls Shot
        // again and overwrites it.
        Shot(0, 100, 0);
    }
    // A shot toward -z (aim 0) from the tee spot, saved as the callers of SimulateShot do.
    void Shot(uint8_t club, int32_t power, int32_t shotType, int32_t hookSlice = 0)
    {
        TheBallPosition = {TEE_X, 0, TEE_Z};
        TheShotSettings.aim = 0;
        TheShotSettings.power = power;
        TheShotSettings.club = club;
        TheShotSettings.putting = club == 18;
        TheShotSettings.shotType = shotType;
        TheShotSettings.hookSlice = hookSlice;
        Players[0].clubSlot = 2;
        GolferRoster[0].bag[0] = club;
        // Saved last, so the record holds the values set above. A test that alters settings or
        // wind after Shot has to save again or write the saved record directly.
        SaveShotState();
    }
    // Copies the points in use, because the next run overwrites TheTrajectory.
    std::vector<TrajectoryPoint> Points() const
    {
        return std::vector<TrajectoryPoint>(TheTrajectory.points, TheTrajectory.points + TheTrajectory.count);
    }
    TestHole hole;
};

TEST_F(Flight, ADriveFliesBouncesAndRollsToRest)
{
    SimulateShot(false);
    const Trajectory& tr = TheTrajectory;
    ASSERT_GT(tr.count, 20);
    EXPECT_LT(tr.count, SIMULATION_MAX_STEPS);
    EXPECT_GT(tr.carryPoints, 10);
    EXPECT_LT(tr.carryPoints, tr.count);
    EXPECT_GT(tr.highestHeight, 100);
    EXPECT_EQ(tr.collisionKind, 0);
    EXPECT_EQ(tr.points[0].x, TEE_X);
    // Straight down the z axis, at rest with the roll stopped.
    const TrajectoryPoint& last = tr.points[tr.count - 1];
    EXPECT_NEAR(last.x, TEE_X, 100);
    EXPECT_LT(last.z, TEE_Z - 150 * 44);
    EXPECT_EQ(tr.landingX, last.x);
    EXPECT_EQ(tr.landingZ, last.z);
    EXPECT_EQ(TheSavedShotState.landingZ, last.z);
    const int32_t dx = last.x - tr.points[0].x, dz = last.z - tr.points[0].z;
    // The length is in yards with 8 fraction bits: 4400 units are 100 yards, and 4400 * 2560 / 440
    // gives 25600, which is 100 * 256.
    EXPECT_EQ(tr.shotLength, (IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz)) * 2560) / 440);
    EXPECT_EQ(TheBallFlight.rolling, 1);
    // A roll counts as stopped at a speed of 1000 or less, so a small remainder may be left at
    // rest.
    EXPECT_LE(std::abs(TheBallFlight.speed), 1000);
}

TEST_F(Flight, AHostileRecordFliesLikeTheHeldOne)
{
    // Every shaped and plain shot of a hostile record gives the path of its held values.
    for (uint8_t spinState : {0, 1, 2}) {
        for (int32_t hookSlice : {INT32_MIN, INT32_MAX}) {
            Shot(3, 100, 0);
            TheShotSettings.spinState = spinState;
            TheShotSettings.spinAmount = INT32_MAX;
            TheSavedShotState.spinState = spinState;
            // Written straight into the saved record, after Shot has saved, so that the run itself
            // has to hold the value in range.
            TheSavedShotState.hookSlice = hookSlice;
            TheSavedShotState.windFlightStrength = INT32_MAX;
            SimulateShot(false);
            const std::vector<TrajectoryPoint> hostile = Points();

            Shot(3, 100, 0);
            TheShotSettings.spinState = spinState;
            // The limits that the extremes above must be held to: 256 for the spin amount, 150
            // either way for the hook or slice, and 0x20000 for the wind.
            TheShotSettings.spinAmount = 256;
            TheSavedShotState.spinState = spinState;
            TheSavedShotState.hookSlice = hookSlice < 0 ? -150 : 150;
            TheSavedShotState.windFlightStrength = 0x20000;
            SimulateShot(false);
            ASSERT_GT(TheTrajectory.count, 20);
            const std::vector<TrajectoryPoint> held = Points();
            // The sizes must match before the bytes are compared, or memcmp could read past the
            // end of the shorter path.
            ASSERT_EQ(hostile.size(), held.size()) << int(spinState) << " " << hookSlice;
            EXPECT_EQ(std::memcmp(hostile.data(), held.data(), held.size() * sizeof(TrajectoryPoint)), 0);
        }
    }
}

TEST_F(Flight, TwoRunsGiveTheSameTrajectoryByteForByte)
{
    Shot(2, 93, 0, -40);
    TheShotSettings.spinState = 1;
    // A run moves the spin amount toward 256, so starting at 256 leaves it unchanged and the
    // second run begins with the same spin.
    TheShotSettings.spinAmount = 256;
    TheWindState.currentDirection = 0x3000;
    TheWindState.flightStrength = 0xC000;
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    hole.SetHeight([](double x, double z) { return (x - 14000) * 0.05 + (z - 14000) * 0.02; });
    hole.Load(14080, 5000);
    // Shot saved before the spin, wind and slope were set, so the record is taken again here.
    SaveShotState();
    SimulateShot(false);
    const Trajectory first = TheTrajectory;
    // No new Shot in between: the run must start from the saved record and not from where the
    // first run left the ball.
    SimulateShot(false);
    EXPECT_EQ(0, std::memcmp(first.points, TheTrajectory.points, sizeof first.points));
    EXPECT_EQ(first.count, TheTrajectory.count);
    EXPECT_EQ(first.carryPoints, TheTrajectory.carryPoints);
    EXPECT_EQ(first.shotLength, TheTrajectory.shotLength);
}

TEST_F(Flight, APredictionStopsOnTheGroundAndLeavesTheSettings)
{
    Shot(12, 90, 0, -30);
    TheShotSettings.spinState = 2;
    // With a hook of 30 out of 150, the run adds (156 * 30) / 150 = 31 to this, which gives the
    // 131 expected below.
    TheShotSettings.spinAmount = 100;
    TheShotSettings.meterPower = 77;
    TheShotSettings.accuracy = 1000;
    SaveShotState();
    const ShotSettings before = TheShotSettings;
    SimulateShot(true);
    const ShotSettings& after = TheShotSettings;
    EXPECT_EQ(after.aim, before.aim);
    EXPECT_EQ(after.power, before.power);
    EXPECT_EQ(after.meterPower, before.meterPower);
    EXPECT_EQ(after.hookSlice, before.hookSlice);
    EXPECT_EQ(after.spinState, before.spinState);
    EXPECT_EQ(after.putting, before.putting);
    EXPECT_EQ(after.club, before.club);
    EXPECT_EQ(after.shotType, before.shotType);
    EXPECT_EQ(after.accuracy, before.accuracy);
    EXPECT_EQ(after.ballLieState, before.ballLieState);
    // The spin amount is not restored: it creeps toward 256.
    EXPECT_EQ(after.spinAmount, 100 + ((256 - 100) * 30) / 150);
    EXPECT_EQ(TheBallPosition.z, TEE_Z);

    // The flight ends exactly on the flat ground, before any bounce.
    const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
    EXPECT_EQ(last.height, 0);
    EXPECT_EQ(TheBallFlight.bounceCount, 0);
    // The same shot as a real run goes on after the landing, so it has more points than its carry.
    SimulateShot(false);
    EXPECT_GT(TheTrajectory.count, TheTrajectory.carryPoints);
}

// The first point is the ball's own spot and the second is already nearer the hole. A putt has no
// flight, so its carry count and highest height stay 0.
TEST_F(Flight, APuttStartsAtTheBallAndMovesFromTheSecondStep)
{
    hole.FillLie(4);
    Shot(18, 30, 0);
    SimulateShot(false);
    ASSERT_GT(TheTrajectory.count, 2);
    EXPECT_EQ(TheTrajectory.points[0].x, TEE_X);
    EXPECT_EQ(TheTrajectory.points[0].z, TEE_Z);
    EXPECT_EQ(TheTrajectory.points[0].height, 0);
    EXPECT_LT(TheTrajectory.points[1].z, TEE_Z);
    EXPECT_EQ(TheTrajectory.carryPoints, 0);
    EXPECT_EQ(TheTrajectory.highestHeight, 0);
}

// A putt must not take its height from whatever flight ran before it: a network
// replay on a machine with another history has to give the same record.
TEST_F(Flight, APuttDoesNotInheritTheLastFlightsHeight)
{
    hole.FillLie(4);
    Shot(18, 30, 0);
    SimulateShot(false);
    const Trajectory fresh = TheTrajectory;

    Shot(0, 100, 0);
    SimulateShot(true);
    // A prediction over flat ground ends at height 0, which could hide a leftover; a height set by
    // hand makes sure there is one to inherit.
    TheBallFlight.flightHeight = 5 << 16;
    Shot(18, 30, 0);
    SimulateShot(false);
    EXPECT_EQ(TheTrajectory.highestHeight, 0);
    EXPECT_EQ(TheTrajectory.highestIndex, 0);
    EXPECT_EQ(fresh.count, TheTrajectory.count);
    // Compares the whole array, so nothing the drive wrote may remain beyond the putt's last point
    // either.
    EXPECT_EQ(0, std::memcmp(fresh.points, TheTrajectory.points, sizeof fresh.points));
}

TEST_F(Flight, TheStopRule)
{
    hole.FillLie(4);
    for (int32_t power : {5, 20, 60}) {
        Shot(18, power, 0);
        SimulateShot(false);
        EXPECT_EQ(TheBallFlight.rolling, 1);
        EXPECT_LE(TheBallFlight.speed, 1000) << power;
        // Staying under the step limit shows that the speed rule ended the run.
        EXPECT_LT(TheTrajectory.count, SIMULATION_MAX_STEPS);
        // One step less and the ball was still faster: the last two points differ.
        const TrajectoryPoint& a = TheTrajectory.points[TheTrajectory.count - 2];
        const TrajectoryPoint& b = TheTrajectory.points[TheTrajectory.count - 1];
        EXPECT_TRUE(a.x != b.x || a.z != b.z) << power;
    }
}

TEST_F(Flight, ASlowBallInTheLipZoneIsPulledIn)
{
    hole.FillLie(4);
    // The pin is 440 units, or ten yards, ahead of the ball.
    hole.Load(TEE_X, TEE_Z - 10 * 44);
    PredictionMode = 0;
    int holed = 0;
    // Which powers drop is left open. Each putt must either be holed or come to rest at least 10
    // units from the pin, and the count afterwards makes sure that at least one was holed.
    for (int32_t power = 1; power <= 40; ++power) {
        Shot(18, power, 0);
        SimulateShot(false);
        const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
        const int32_t d = IntSqrt(static_cast<uint32_t>((last.x - PinPosition.x) * (last.x - PinPosition.x) +
                                                        (last.z - PinPosition.z) * (last.z - PinPosition.z)));
        if (TheTrajectory.holedMarker != 0) {
            ++holed;
            EXPECT_EQ(last.height, PinPosition.height - 20);
            // The holed point directly follows the marked one: with a marker of 30 the last index
            // is 31 and the count 32.
            EXPECT_EQ(TheTrajectory.count, TheTrajectory.holedMarker + 2);
        } else {
            EXPECT_GE(d, 10) << "stopped in the lip zone at power " << power;
        }
    }
    EXPECT_GT(holed, 0);
    PredictionMode = 1;
}

TEST_F(Flight, AChipInStaysInTheCup)
{
    // A pitch that drops into the cup from the air: the holed point is the run's last,
    // 20 units under the pin, and neither lands nor hits the flagstick it stands in.
    hole.FillLie(4);
    // About twelve yards, matched to the club and power below so that the ball comes down at the
    // cup; changing one of them means finding the others again.
    hole.Load(TEE_X, TEE_Z - 530);
    Shot(14, 30, 0);
    PredictionMode = 0;
    SimulateShot(false);
    PredictionMode = 1;
    const Trajectory& tr = TheTrajectory;
    ASSERT_NE(tr.holedMarker, 0);
    EXPECT_EQ(tr.count, tr.holedMarker + 2);
    const TrajectoryPoint& last = tr.points[tr.count - 1];
    // The holed point is set exactly on the pin, so equality is checked and not nearness.
    EXPECT_EQ(last.x, PinPosition.x);
    EXPECT_EQ(last.z, PinPosition.z);
    EXPECT_EQ(last.height, PinPosition.height - 20);
    EXPECT_EQ(tr.collisionKind, 0);
    EXPECT_EQ(TheBallFlight.bounceCount, 0);
}

TEST_F(Flight, TheRunEndsAtNineteenNinetyFiveSteps)
{
    // Beyond the tee the ground lies lower than any 16-bit height: the ball never lands.
    hole.SetHeight([](double, double z) { return z > TEE_Z - 2 ? 0.0 : -40000.0; });
    hole.Load(14080, 5000);
    Shot(17, 10, 6);  // a lob wedge's high lob, barely moving sideways
    SimulateShot(false);
    // With no landing to end it, the run stops at the step limit, and the write index must not
    // pass it either.
    EXPECT_EQ(TheTrajectory.count, SIMULATION_MAX_STEPS);
    EXPECT_EQ(TheTrajectory.writeIndex, SIMULATION_MAX_STEPS);
    EXPECT_EQ(TheBallFlight.bounceCount, 0);
}

TEST_F(Flight, ABlockedCellEndsTheRunAsAHardHit)
{
    // The wall is one cell deep: 25003 / 440 is row 56, so row 46 is blocked, from z 20240 to
    // 20679, in every column so that no sideways drift gets round it.
    for (int tx = 0; tx < HOLE_MAP_SIDE; ++tx)  // a wall across the fairway
        hole.SetBlocked(tx, TEE_Z / 440 - 10, true);
    SimulateShot(false);
    EXPECT_EQ(TheTrajectory.collisionKind, 2);
    const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
    EXPECT_EQ(last.z / 440, TEE_Z / 440 - 10);
}

TEST_F(Flight, WaterStopsTheRollAndTakesNoBounce)
{
    // Water from 120 yards on: the drive lands in it.
    hole.SetLieRect(440, 440, 27000, TEE_Z - 120 * 44, 3);
    SimulateShot(false);
    const Trajectory& tr = TheTrajectory;
    // Restitution 0: nothing rises after the landing, and the first water roll step
    // stops the ball.
    for (int i = tr.carryPoints; i < tr.count; ++i)
        EXPECT_LE(tr.points[i].height, 0) << i;
    EXPECT_LE(tr.count - tr.carryPoints, 12);
    // Exactly 0, where other lies may leave up to 1000: a roll step in water takes all the speed.
    EXPECT_EQ(TheBallFlight.speed, 0);
    const TrajectoryPoint& last = tr.points[tr.count - 1];
    EXPECT_EQ(LieAt(last.x, last.z), 3);
}

// Player 1's golfer, where the test puts him.
TrajectoryPoint StandingGolfer;
// Takes the place of OtherGolferSpot for the test. For anyone but player 1 it returns false and
// leaves x and z unwritten.
bool GolferOfPlayerOne(int player, int32_t& x, int32_t& z)
{
    if (player != 1)
        return false;
    x = StandingGolfer.x;
    z = StandingGolfer.z;
    return true;
}

// A run looks the golfers up once, before its first step: another player's golfer in the
// way turns a real putt back, the shooter's own never does.
TEST_F(Flight, AnotherPlayersGolferInThePathTurnsThePuttBack)
{
    hole.FillLie(4);
    Shot(18, 60, 0);
    SimulateShot(false);
    const std::vector<TrajectoryPoint> free = Points();
    int standAt = 0;
    // Finds the first point at least 700 units down the free path, about 16 yards; the bound on
    // the index keeps a short putt from running off the end, and the assertion below then fails.
    while (standAt + 1 < static_cast<int>(free.size()) && TEE_Z - free[standAt].z < 700)
        ++standAt;
    ASSERT_LT(standAt + 5, static_cast<int>(free.size())) << "the putt must roll well past the golfer";
    StandingGolfer = free[standAt];

    const GolferSpotQuery walkingGolfers = OtherGolferSpot;
    OtherGolferSpot = GolferOfPlayerOne;
    PlayerCount = 2;
    PredictionMode = 0;
    // Shooter 0 meets another player's golfer; for shooter 1 the same golfer is his own, and the
    // path must equal the free one byte for byte.
    for (const int shooter : {0, 1}) {
        CurrentPlayer = shooter;
        Shot(18, 60, 0);
        SimulateShot(false);
        if (shooter == 1) {
            const std::vector<TrajectoryPoint> own = Points();
            ASSERT_EQ(own.size(), free.size()) << "the shooter's own golfer is no obstacle";
            EXPECT_EQ(0, std::memcmp(own.data(), free.data(), free.size() * sizeof(TrajectoryPoint)));
            continue;
        }
        EXPECT_EQ(TheBallFlight.lastHitObject, &GolferObject());
        ASSERT_GT(TheTrajectory.count, standAt);
        const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
        // The shot runs toward -z, so a greater z is nearer the tee.
        EXPECT_GT(last.z, StandingGolfer.z) << "the ball comes to rest short of the golfer";
    }
    CurrentPlayer = 0;
    PlayerCount = 1;
    PredictionMode = 1;
    OtherGolferSpot = walkingGolfers;
}

TEST_F(Flight, EarlySandBouncePlugsTheBall)
{
    hole.FillLie(7);
    Shot(14, 100, 0);
    SimulateShot(false);
    // A prediction restores this field, so the plugged state is looked for after a real run.
    EXPECT_EQ(TheShotSettings.ballLieState, BALL_LIE_PLUGGED);
}

TEST_F(Flight, BackspinOnTheGreenComesBack)
{
    hole.FillLie(4);
    Shot(15, 60, 9);
    SimulateShot(false);
    const Trajectory& tr = TheTrajectory;
    ASSERT_GT(tr.count, tr.carryPoints + 3);
    // The carry count also serves as the index of the landing point.
    const int32_t landing = tr.points[tr.carryPoints].z;
    const TrajectoryPoint& last = tr.points[tr.count - 1];
    EXPECT_GT(last.z, landing) << "the ball runs back toward the golfer";

    // The same club and power without the spin shot type must run on away from the golfer, so the
    // return above comes from the spin.
    Shot(15, 60, 0);
    SimulateShot(false);
    EXPECT_LT(TheTrajectory.points[TheTrajectory.count - 1].z, TheTrajectory.points[TheTrajectory.carryPoints].z);
}

// Wind and side spin grow with a weight of time * 33 / 256, held at 100. At time 800 it would be
// 103, so 100 applies and x moves 51200 + 390 + 468; at time 80 it is 10, giving 51200 + 39 + 46.
// After a bounce only the 51200 of plain speed remains.
TEST(FlightStepUnits, WindAndSideSpinOnlyOnTheFirstFlight)
{
    struct {
        uint8_t bounceCount;
        uint8_t wind;
        int32_t time;
        int32_t dx;
    } cases[] = {
        {0, 1, 800, ((65536 * (25600 >> 8)) >> 7) + ((1000 * 100) >> 8) + ((300 * 100) >> 6)},
        {0, 0, 800, ((65536 * (25600 >> 8)) >> 7) + ((300 * 100) >> 6)},
        {0, 1, 80, ((65536 * (25600 >> 8)) >> 7) + ((1000 * ((80 * 33) >> 8)) >> 8) + ((300 * ((80 * 33) >> 8)) >> 6)},
        {1, 1, 800, (65536 * (25600 >> 8)) >> 7},
        {0, 1, 0, ((1000 * 0) >> 8)},  // no move at time 0, weight 0
    };
    for (auto c : cases) {
        TheBallFlight = BallFlightState{};
        BallFlightState& f = TheBallFlight;
        f.bounceCount = c.bounceCount;
        f.time = c.time;
        // 25600 / 12 is 2133, whose square shifted by 16 is 69. Starting from 25669 the drag is
        // again 69, so the step lands exactly on 25600.
        f.speed = 25600 + ((25600 / 12) * (25600 / 12) >> 16);  // drag brings it to 25600
        f.headingCos = 65536;
        f.windX = 1000;
        f.sideSpinX = 300;
        WindOnFlight = c.wind;
        FlightStep();
        EXPECT_EQ(f.speed, 25600);
        EXPECT_EQ(f.positionX, c.dx) << int(c.bounceCount) << " " << int(c.wind) << " " << c.time;
        EXPECT_EQ(f.time, c.time + 4);
    }
    WindOnFlight = 0;
}

TEST(FlightStepUnits, HeightHalvesAfterABounce)
{
    for (uint8_t bounces : {0, 1}) {
        TheBallFlight = BallFlightState{};
        BallFlightState& f = TheBallFlight;
        f.bounceCount = bounces;
        f.time = 40;
        f.launchSpeed = 20000.0f;
        f.verticalFactor = 2000;
        f.gravity = 1024;
        FlightStep();
        // The rise is 97655 and the fall 6400, so h is 91255; the step stores it times 16 before
        // the first bounce and times 8 after.
        const int64_t h = ((((20000LL * 2000) >> 10) * 40) >> 4) - ((4LL * 1024 * 40 * 40) >> 10);
        EXPECT_EQ(f.flightHeight, bounces == 0 ? h * 16 : h * 8);
    }
    // Long flights: the gravity term is taken in 64 bits.
    TheBallFlight = BallFlightState{};
    // Here 4 * 2000 * 4000 * 4000 is 128 thousand million, far past 32 bits, while the stored
    // result of -2000000000 still fits.
    TheBallFlight.time = 4000;
    TheBallFlight.gravity = 2000;
    FlightStep();
    EXPECT_EQ(TheBallFlight.flightHeight, static_cast<int32_t>(-((4LL * 2000 * 4000 * 4000) >> 10) * 16));
}

class Roll : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        hole.FillLie(4);
        // Rising 1 unit in 10 toward +x.
        hole.SetHeight([](double x, double) { return x * 0.1; });
        hole.Load(14000, 5000);
        // Any count above 0 will do: a roll step at count 0 does not move the ball.
        TheTrajectory.count = 5;
        BallFlightState& f = TheBallFlight;
        f.rolling = 1;
        f.previousX = 14000 + 300;
        f.previousZ = 14000 + 100;
        f.speed = 5000;
        f.headingCos = 0;
        // Heads straight down -z, so a move in x can come only from the slope.
        f.headingSin = -65536;
    }
    TestHole hole;
};

TEST_F(Roll, SlopeDriftRunsDownhillOnlyWithSlopeOnRoll)
{
    SlopeOnRoll = 0;
    RollStep();
    const int32_t plainX = TheBallFlight.positionX;
    // The drift is worked out even with the switch off; it is just not added to the position.
    EXPECT_LT(TheBallFlight.slopeDriftX, 0);
    EXPECT_EQ(TheBallFlight.slopeDriftZ, 0);
    EXPECT_EQ(plainX, 0);

    // Position and speed are set back so that the second step starts like the first and its x
    // holds one step's drift.
    TheBallFlight.positionX = 0;
    TheBallFlight.speed = 5000;
    SlopeOnRoll = 1;
    RollStep();
    EXPECT_EQ(TheBallFlight.positionX, TheBallFlight.slopeDriftX);
    EXPECT_EQ(TheBallFlight.lipPull, 0);
    EXPECT_EQ(TheBallFlight.rollValuesSet, 1);
    SlopeOnRoll = 0;
}

TEST_F(Roll, ResistanceByLieAndWeather)
{
    struct {
        int lie;
        int weather;
        int32_t resistance;
    } cases[] = {{4, 0, 40}, {4, 2, 280}, {0, 1, 12000}, {9, 0, 9000}, {3, 0, 1000}};
    for (auto c : cases) {
        hole.FillLie(c.lie);
        GameOptions.weatherKind = static_cast<int16_t>(c.weather);
        TheBallFlight.speed = 3000;
        RollStep();
        EXPECT_EQ(TheBallFlight.rollResistance, c.resistance) << c.lie;
        // Drag takes 137 * 50 / 1500 = 4, leaving 2996. The green then gives 2956, or 2716 in
        // weather 2, and a resistance of 9000 or 12000 stops the ball at 0 and not below. Water
        // gives 0 although its 1000 alone would leave 1996.
        const int32_t dragged = 3000 - (((3000 * 3000) / 65536) * 50) / 1500;
        const int32_t expected = c.lie == 3 ? 0 : (dragged > c.resistance ? dragged - c.resistance : 0);
        EXPECT_EQ(TheBallFlight.speed, expected) << c.lie;
    }
    GameOptions.weatherKind = 0;
}

TEST_F(Roll, NoMoveWhileTheCountIsZero)
{
    TheTrajectory.count = 0;
    RollStep();
    EXPECT_EQ(TheBallFlight.positionX, 0);
    EXPECT_EQ(TheBallFlight.positionZ, 0);
}

// One bounce costs 15 but sixteen cost 252, so the loss is not a flat 15 each. At seventeen the
// volume would fall below zero and is held there.
TEST(BounceVolume, FadesAndHoldsAtZero)
{
    EXPECT_EQ(BounceVolume(1), 255 - 15);
    EXPECT_EQ(BounceVolume(16), 3);
    EXPECT_EQ(BounceVolume(17), 0);
    EXPECT_EQ(BounceVolume(40), 0);
}

}  // namespace
