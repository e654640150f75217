/*
 * Checks how the shot settings, club, lie, weather and wind become the ball's state at the moment
 * of launch. Most tests change a few globals from a known full-power shot, call SetupLaunch and
 * read TheBallFlight; the hook/slice curves, the shot shape and the shot type tables are also
 * tested directly. Expected values are often written as the integer formula itself, because the
 * order of multiplying, dividing and shifting decides how they round.
 */
#include <gtest/gtest.h>

#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/test_hole.h"

namespace {

constexpr int32_t BALL_X = 14000;

// The launch speed of a full-power shot from its speed before the power scale.
float AtFullPower(float speed)
{
    // Power 100 cancels the division by 100, which leaves the speed times 255: 121 becomes 30855.
    return static_cast<float>((100 * static_cast<double>(speed) * 255.0) / 100.0);
}
constexpr int32_t BALL_Z = 20000;

// Starts each test from a plain shot: the driver at full power and normal shot type, aimed at 0,
// from a hole filled with lie 5.
class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        hole.FillLie(5);
        hole.Load(14000, 6000);
        TheBallPosition = {BALL_X, 0, BALL_Z};
        TheShotSettings.aim = 0;
        TheShotSettings.power = 100;
        TheShotSettings.club = 0;
        TheShotSettings.shotType = 0;
    }
    // Changes the lie of the 440-unit cell that holds the ball, which is column 31 and row 45. The
    // tests launch straight after it, with no new hole.Load.
    void SetLieAtBall(int lie) { hole.SetCellLie(BALL_X / 440, BALL_Z / 440, lie); }
    TestHole hole;
};

TEST_F(Launch, HumanPuttsLaunchAtThirtyTwoBeforeScaling)
{
    TheShotSettings.club = 18;
    // 10 yards from the pin: a meter swing gets 32 / 3 * 170 / 100.
    PinPosition.x = static_cast<int16_t>(BALL_X);
    // 440 units are 10 yards at 44 units to the yard.
    PinPosition.z = static_cast<int16_t>(BALL_Z - 440);
    SetupLaunch();
    EXPECT_EQ(ShortPuttFlag, 1);
    // 32 / 3 * 170 / 100 is about 18.13, and the factor 255 of full power makes it 4624.
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, AtFullPower(((32.0f / 3) * 170) / 100));
    EXPECT_EQ(TheBallFlight.elevation, 0);
    EXPECT_EQ(TheBallFlight.rolling, 1);

    // 20 yards: 32 * 0.5 * 30 * 0.0625 = 30.
    PinPosition.z = static_cast<int16_t>(BALL_Z - 880);
    SetupLaunch();
    EXPECT_EQ(ShortPuttFlag, 0);
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 30.0f * 255.0f);
    // 30 * 255 * 256 / 50 gives a ball speed of 39168.
    EXPECT_EQ(TheBallFlight.speed, static_cast<int32_t>((30.0f * 255.0f * 256) / 50));

    // A mouse swing never gets the short-putt scale.
    GolferRoster[0].swingMethod = 2;
    // The pin goes back to 10 yards, where the meter swing got the short-putt scale, so only the
    // swing method differs from the first case.
    PinPosition.z = static_cast<int16_t>(BALL_Z - 440);
    SetupLaunch();
    EXPECT_EQ(ShortPuttFlag, 0);
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 30.0f * 255.0f);
}

TEST_F(Launch, ComputerPuttErrorByClass)
{
    TheShotSettings.club = 18;
    // Without PLAYER_HUMAN in the flags the player counts as a computer golfer.
    Players[0].flags = 0;
    GolferRoster[0].swingMethod = 2;  // no short-putt scale: speed * 0.9375
    PinPosition.z = static_cast<int16_t>(BALL_Z - 2000);
    for (uint32_t seed = 1; seed < 40; ++seed) {
        GolferRoster[0].playerClass = 0;
        SetRandomState(seed);
        SetupLaunch();
        // Class 0 makes no error, so each seed must give the same launch speed, 7650.
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, static_cast<float>(32 * 0.5 * 30 * 0.0625 * 255.0)) << seed;
    }
    // Class 4: d in 0..4; r 0 or 1 adds it (32..36), r 2 takes it off (32 at 30 or less).
    GolferRoster[0].playerClass = 4;
    // The range check alone would also pass if the error never occurred or went only one way, so
    // the test records that both directions turn up among the seeds.
    bool sawHigher = false, sawLower = false;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        SetRandomState(seed);
        SetupLaunch();
        // Dividing by the fixed factors recovers the base speed, 32 plus the error. Taking off 1
        // gives 31, while taking off 2 or more would reach 30 and returns to 32, so 31 is the
        // lowest value possible.
        const double base = TheBallFlight.launchSpeed / (0.5 * 30 * 0.0625 * 255.0);
        EXPECT_TRUE(base >= 31 - 0.001 && base <= 36 + 0.001) << base;
        sawHigher |= base > 32.5;
        sawLower |= base < 31.5;
    }
    EXPECT_TRUE(sawHigher);
    EXPECT_TRUE(sawLower);
}

// The machine that plays a computer's putt keeps the error it drew; another machine,
// under any random state, launches with that error and draws nothing.
TEST_F(Launch, AComputerPuttReplaysWithTheShootersDrawnError)
{
    TheShotSettings.club = 18;
    Players[0].flags = 0;
    GolferRoster[0].playerClass = 4;
    GolferRoster[0].swingMethod = 2;
    PinPosition.z = static_cast<int16_t>(BALL_Z - 2000);
    const double scale = 0.5 * 30 * 0.0625 * 255.0;
    for (uint32_t seed = 1; seed < 60; ++seed) {
        SetRandomState(seed);
        SetupLaunch();
        const float shooter = TheBallFlight.launchSpeed;
        // The launch leaves the error it drew in LastPuttLaunchError, which is what another
        // machine needs to repeat the putt.
        const int8_t drawn = LastPuttLaunchError;
        ASSERT_NE(drawn, NO_LAUNCH_ERROR);
        EXPECT_FLOAT_EQ(shooter, static_cast<float>((32 + drawn) * scale)) << seed;

        // The replay starts from a different random state, so an equal speed can only come from
        // the forced error. The state is read before the launch so that a draw would show up as a
        // change.
        SetRandomState(seed * 7919 + 3);
        const uint32_t before = GetRandomState();
        ForcedPuttLaunchError = drawn;
        SetupLaunch();
        // The forced error stays in place until it is cleared; left set, it would replace the draw
        // of the next seed.
        ForcedPuttLaunchError = NO_LAUNCH_ERROR;
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, shooter) << seed;
        EXPECT_EQ(GetRandomState(), before) << "nothing drawn";

        // The replaying machine may hold the shooter as a human: the error still holds.
        Players[0].flags = PLAYER_HUMAN;
        ForcedPuttLaunchError = drawn;
        SetupLaunch();
        ForcedPuttLaunchError = NO_LAUNCH_ERROR;
        Players[0].flags = 0;
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, shooter) << "replayed as a human " << seed;
        EXPECT_EQ(GetRandomState(), before) << "nothing drawn";
    }
    // A shooter that drew nothing: the replay of a computer draws nothing either.
    SetRandomState(5);
    const uint32_t state = GetRandomState();
    // Zero is a real error value and differs from NO_LAUNCH_ERROR: it makes the computer launch at
    // exactly 32 without drawing, although its class would normally draw.
    ForcedPuttLaunchError = 0;
    SetupLaunch();
    ForcedPuttLaunchError = NO_LAUNCH_ERROR;
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, static_cast<float>(32 * scale));
    EXPECT_EQ(GetRandomState(), state);
    // A human's putt draws nothing and carries no error.
    Players[0].flags = PLAYER_HUMAN;
    SetupLaunch();
    EXPECT_EQ(LastPuttLaunchError, NO_LAUNCH_ERROR);
}

TEST_F(Launch, ElevationFromClubLieShotTypeAndWeather)
{
    // Percentages multiply before the division, and each division rounds down. Heavy rough gives
    // 1861 * 56 / 100 = 1042; with weather 2 the percentage is first cut to 50, which gives 930. A
    // type that is not allowed keeps its own percentage but loses three bits: the Low Chip row is
    // 12841 >> 3 = 1605.
    struct {
        uint8_t club;
        int lie;
        int shotType;
        int weather;
        uint8_t lieState;
        int32_t elevation;
    } cases[] = {
        {0, 5, 0, 0, 0, 1861},
        {0, 2, 0, 0, 0, (1861 * 100 * 56) / 10000},            // heavy rough: 56 %
        {0, 2, 0, 2, 0, (1861 * 100 * ((90 * 56) / 100)) / 10000},  // and weather 2: 90 % of that
        {0, 8, 0, 0, 0, (1861 * 100 * 75) / 10000},            // sand 8 counts as 6
        {0, 5, 3, 0, 0, 1861 >> 3},                            // type 3 not allowed for the driver
        {8, 5, 3, 0, 0, 4021},                                 // but allowed for iron 3
        {15, 5, 2, 0, 0, (8561 * 150) / 100 >> 3},             // Low Chip not allowed for the SW
        {14, 5, 6, 0, 0, (8386 * 125) / 100 >> 3},             // High Lob not allowed for iron 9
        {16, 5, 6, 0, 0, (9106 * 125) / 100},                  // allowed for the PW
        {12, 6, 0, 0, 2, (6946 * 100 * 50) / 10000},           // plugged: the club's plugged %
        {0, -1, 0, 0, 0, 1861},                                // the tee spot
    };
    for (auto c : cases) {
        TheShotSettings.club = c.club;
        TheShotSettings.shotType = c.shotType;
        TheShotSettings.ballLieState = c.lieState;
        GameOptions.weatherKind = static_cast<int16_t>(c.weather);
        // The player holds the club of the shot.
        Players[0].clubSlot = 2;
        // Slot 2 is the first club of the bag, bag[0]. It has to match the shot's club here,
        // because the allowed types are looked up by the club in the hand.
        GolferRoster[0].bag[0] = c.club;
        if (c.lie == -1) {
            // Unlike a cell's lie, the tee is followed by a new load. It also stays in the hole
            // from here on, so this case comes last in the table.
            hole.AddTee(BALL_X, BALL_Z);
            hole.Load(14000, 6000);
        } else {
            SetLieAtBall(c.lie);
        }
        SetupLaunch();
        EXPECT_EQ(TheBallFlight.elevation, c.elevation) << int(c.club) << " lie " << c.lie << " type " << c.shotType;
    }
}

TEST_F(Launch, AllowedShotTypesFollowTheClubInTheHand)
{
    // The shot says iron 3, the player's slot holds the driver: type 3 is not allowed.
    TheShotSettings.club = 8;
    TheShotSettings.shotType = 3;
    Players[0].clubSlot = 2;
    GolferRoster[0].bag[0] = 0;
    SetupLaunch();
    // The elevation still comes from the shot's iron 3, but the driver in the hand forbids type 3,
    // so 4021 is cut to an eighth, 502.
    EXPECT_EQ(TheBallFlight.elevation, 4021 >> 3);
    // An empty slot falls back to the shot's own club.
    GolferRoster[0].bag[0] = CLUB_NONE;
    SetupLaunch();
    EXPECT_EQ(TheBallFlight.elevation, 4021);
    // A slot past the club area the same.
    Players[0].clubSlot = 200;
    SetupLaunch();
    EXPECT_EQ(TheBallFlight.elevation, 4021);
}

TEST_F(Launch, SteepLoftRaisesGravity)
{
    // Gravity stays at 1024 up to an elevation of 5460, about 30 degrees, and grows with the
    // excess. Club 10 is over by 1, which rounds down to no increase; club 12 is over by 1486,
    // which adds 139.
    struct {
        uint8_t club;
        int16_t gravity;
    } cases[] = {{0, 1024}, {10, 1024 + (1 * 1024) / 10924}, {12, 1024 + ((6946 - 5460) * 1024) / 10924},
                 {17, 1024 + ((10186 - 5460) * 1024) / 10924}};
    for (auto c : cases) {
        TheShotSettings.club = c.club;
        GolferRoster[0].bag[0] = c.club;
        SetupLaunch();
        EXPECT_EQ(TheBallFlight.gravity, c.gravity) << int(c.club);
    }
}

TEST_F(Launch, SandBandsAndTheirCorrection)
{
    SetLieAtBall(6);
    // The hook/slice size picks a band, and its factor is then corrected by -(q / 100) in whole
    // steps. At a band's own threshold q is 100 and takes off 1, between thresholds it rounds to
    // nothing, and past the last threshold q turns negative and adds: -200 gives +2.
    struct {
        int32_t hookSlice;
        int32_t factor;
    } cases[] = {
        {0, 99},     // band 1 with the correction -1: 99 for every club
        {22, 100},   // 100 * (22 - 23) / (0 - 23) = 4: no correction
        {-23, 69},   // band 2 (70) at its own threshold: -1
        {30, 70},
        {31, 49},
        {60, 3},     // band 5 of the driver (3): q = 100 * (60 - 75) / (56 - 75) = 78
        {100, 3 + 0},
        {150, 3 + 2},  // past the last threshold: q = 100 * 50 / -25 = -200
    };
    for (auto c : cases) {
        TheShotSettings.hookSlice = c.hookSlice;
        SetupLaunch();
        // The factor is a percentage of the driver's speed of 121, so 99 gives 119.79 before the
        // power scale.
        const float expected = AtFullPower((static_cast<float>(c.factor) * 121.0f) / 100.0f);
        EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, expected) << c.hookSlice;
    }
}

TEST_F(Launch, SpeedHeadingAndWind)
{
    // Aim counts 4096 to the circle, so 1024 is a quarter turn, and it corresponds to heading 0 in
    // the flight state.
    TheShotSettings.aim = 1024;  // +x
    TheWindState.currentDirection = 0x4000;
    TheWindState.flightStrength = 0x8000;
    SetupLaunch();
    EXPECT_EQ(TheBallFlight.heading, 0);
    EXPECT_EQ(TheBallFlight.headingCos, 65536);
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 121.0f * 255.0f);
    // The float product is cut to an integer before it is divided by 50; dividing first could
    // round differently.
    EXPECT_EQ(TheBallFlight.speed, static_cast<int32_t>(static_cast<float>(Cos16(1861) >> 8) * (121.0f * 255.0f)) / 50);
    EXPECT_EQ(TheBallFlight.verticalFactor, Sin16(1861) >> 4);
    EXPECT_EQ(TheBallFlight.launchX, (BALL_X << 16) / 44);
    EXPECT_EQ(TheBallFlight.positionZ, (BALL_Z << 16) / 44);
    // The wind direction is turned by 0xC000 and wrapped to 16 bits, which puts 0x4000 at angle 0,
    // the same axis as heading 0.
    const int32_t t = (0x4000 + 0xC000) & 0xFFFF;
    EXPECT_EQ(TheBallFlight.windX, (Cos16(t) * (0x8000 >> 8)) >> 7);
    EXPECT_EQ(TheBallFlight.windZ, (Sin16(t) * (0x8000 >> 8)) >> 7);
    // The saved heading is the unshaped one.
    TheShotSettings.spinState = 1;
    TheShotSettings.spinAmount = 256;
    SetupLaunch();
    // The heading is saved before the shot shape turns it, so the saved one stays 0 while the
    // flight starts at -2560.
    EXPECT_EQ(TheSavedShotState.heading, 0);
    EXPECT_EQ(TheBallFlight.heading, -2560);
}

TEST_F(Launch, AWindDirectionNearTheIntLimitsBlowsAsItsAngle)
{
    // A peer's or a map's direction may lie anywhere: only its angle counts.
    TheWindState.flightStrength = 0x8000;
    // The launch offsets the direction by 0xC000, and for values close to INT32_MAX that sum would
    // overflow an int if the angle were not reduced first.
    for (int32_t direction : {0x1234, -0x1234, INT32_MAX - 9468, INT32_MIN + 5, INT32_MAX, INT32_MIN}) {
        TheWindState.currentDirection = direction;
        SetupLaunch();
        const int32_t windX = TheBallFlight.windX;
        const int32_t windZ = TheBallFlight.windZ;
        // The low 16 bits hold the whole angle, so the shortened direction must give the same wind
        // as the full one.
        TheWindState.currentDirection = static_cast<int16_t>(direction & 0xFFFF);
        SetupLaunch();
        EXPECT_EQ(windX, TheBallFlight.windX) << direction;
        EXPECT_EQ(windZ, TheBallFlight.windZ) << direction;
    }
}

TEST_F(Launch, PowerZeroStillLaunches)
{
    TheShotSettings.power = 0;
    SetupLaunch();
    // The power scale alone would give 0 here; the launch speed is 1 instead.
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 1.0f);
}

TEST(HookSliceCurves, FullShotAndPutt)
{
    // The full-shot curve doubles values up to 37, then falls back to 38 and rises by 171/256 per
    // unit: 111 gives 38 + 48 = 86 and 150 gives 112. The putt curve stays at 84/256 of the input
    // up to 111, is still 36 at 112 and reaches 150 at the end.
    struct {
        int32_t raw, full, putt;
    } cases[] = {
        {0, 0, 0},
        {37, 74, (37 * 84) >> 8},
        {38, 38, (38 * 84) >> 8},
        {111, 38 + ((73 * 171) >> 8), (111 * 84) >> 8},
        {112, 38 + ((74 * 171) >> 8), 36},
        {150, 112, 150},
    };
    for (auto c : cases) {
        EXPECT_EQ(FullShotHookSliceCurve(c.raw), c.full) << c.raw;
        // Both curves mirror around zero, so a hook and a slice of equal size are bent equally.
        EXPECT_EQ(FullShotHookSliceCurve(-c.raw), -c.full) << -c.raw;
        EXPECT_EQ(PuttHookSliceCurve(c.raw), c.putt) << c.raw;
        EXPECT_EQ(PuttHookSliceCurve(-c.raw), -c.putt) << -c.raw;
    }
    EXPECT_EQ(FullShotHookSliceCurve(37), 74);
    EXPECT_EQ(FullShotHookSliceCurve(38), 38);
    // The two Map functions apply the curves to the shared setting in place, so calling one twice
    // would bend the value twice.
    TheShotSettings.hookSlice = -37;
    MapFullShotHookSlice();
    EXPECT_EQ(TheShotSettings.hookSlice, -74);
    TheShotSettings.hookSlice = 150;
    MapPuttHookSlice();
    EXPECT_EQ(TheShotSettings.hookSlice, 150);
}

// Calls ApplyShotShape without a hole or a launch, so the fixture sets the club and the starting
// heading that SetupLaunch would otherwise provide.
class ShotShape : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        TheShotSettings.club = 0;  // side strength 41
        TheBallFlight.heading = 0;
    }
};

TEST_F(ShotShape, PlainShots)
{
    TheShotSettings.spinAmount = 10;
    ApplyShotShape();
    // A plain shot, with spinState 0, gets the full spin amount of 256 whatever was set before.
    EXPECT_EQ(TheShotSettings.spinAmount, 256);
    EXPECT_EQ(TheBallFlight.heading, 0);
    EXPECT_EQ(TheBallFlight.sideSpinX, 0);
    EXPECT_EQ(TheBallFlight.sideSpinZ, 0);

    // Negative hook/slice turns the full shot by -((h * 750) >> 8) and pulls to heading - 0x4000.
    TheShotSettings.hookSlice = -50;
    ApplyShotShape();
    const int64_t h = (50 * 800) >> 8;  // 156
    // 156 * 750 >> 8 is 457, so the full shot starts 457 angle units to the negative side.
    const int32_t heading = static_cast<int32_t>(-((h * 750) >> 8));
    EXPECT_EQ(TheBallFlight.heading, heading);
    // Here k is 156 * 41 / 2 = 3198. The positive side below uses 192 in place of 128, which gives
    // 4797, so the same hook/slice curves harder that way.
    const int64_t k = (h * (41 << 15)) >> 16;
    EXPECT_EQ(TheBallFlight.sideSpinX, static_cast<int32_t>(((Cos16(heading - 0x4000) * k) >> 7) / 50));
    EXPECT_EQ(TheBallFlight.sideSpinZ, static_cast<int32_t>(((Sin16(heading - 0x4000) * k) >> 7) / 50));

    // Positive: a full shot does not turn, a putt does.
    TheBallFlight.heading = 0;
    TheShotSettings.hookSlice = 50;
    ApplyShotShape();
    EXPECT_EQ(TheBallFlight.heading, 0);
    const int64_t kp = (h * 41 * 192 * 256) >> 16;
    EXPECT_EQ(TheBallFlight.sideSpinZ, static_cast<int32_t>(((Sin16(0x4000) * kp) >> 7) / 50));

    TheShotSettings.club = 18;
    TheShotSettings.putting = 1;
    ApplyShotShape();
    // A putt turns twice as far per unit as a full shot, 1500 against 750, and does so in both
    // directions: 156 * 1500 >> 8 is 914.
    EXPECT_EQ(TheBallFlight.heading, static_cast<int32_t>((h * 1500) >> 8));
    // The heading goes back to 0 so that the next turn can be read on its own.
    TheBallFlight.heading = 0;
    TheShotSettings.hookSlice = -50;
    ApplyShotShape();
    EXPECT_EQ(TheBallFlight.heading, static_cast<int32_t>(-((h * 1500) >> 8)));
}

TEST_F(ShotShape, ShapedShotsStartToOneSideAndCurveBack)
{
    // State 1 starts to the negative side and state 2 to the positive. In the last two rows -56 *
    // 1800 >> 8 rounds down to -394, so the start flips to the other side: +394 for state 1 and
    // -394 for state 2.
    struct {
        uint8_t state;
        int32_t hookSlice;
        int32_t heading;
    } cases[] = {
        {1, 0, -2560},
        {2, 0, 2560},
        {1, -10, -2560},
        {2, 10, 2560},
        // h = (100 * 800) >> 8 = 312 exceeds 256: t goes negative and is kept so.
        {1, 100, static_cast<int32_t>((-(((256 - 312) * 1800) >> 8) * 256) >> 8)},
        {2, -100, static_cast<int32_t>(((((256 - 312) * 1800) >> 8) * 256) >> 8)},
    };
    for (auto c : cases) {
        TheBallFlight.heading = 0;
        TheShotSettings.spinState = c.state;
        TheShotSettings.spinAmount = 256;
        TheShotSettings.hookSlice = c.hookSlice;
        ApplyShotShape();
        EXPECT_EQ(TheBallFlight.heading, c.heading) << int(c.state) << " " << c.hookSlice;
        // The side force points a quarter turn from the starting heading, back across the line of
        // the shot.
        const int32_t towards = c.state == 1 ? TheBallFlight.heading + 0x4000 : TheBallFlight.heading - 0x4000;
        const int64_t side = TheBallFlight.sideStrength;
        EXPECT_EQ(TheBallFlight.sideSpinX, static_cast<int32_t>(((Cos16(towards) * (side >> 8)) >> 7) / 50));
    }
}

TEST_F(ShotShape, SpinAmountCreepsTowardFullStrength)
{
    TheShotSettings.spinState = 1;
    TheShotSettings.spinAmount = 100;
    TheShotSettings.hookSlice = -75;
    ApplyShotShape();
    // Each call moves the amount toward 256 by the hook/slice size over 150 of what is missing.
    // With 75 that is half: 100 becomes 178, and the second call adds 39 to give 217.
    EXPECT_EQ(TheShotSettings.spinAmount, 100 + (156 * 75) / 150);
    ApplyShotShape();
    EXPECT_EQ(TheShotSettings.spinAmount, 178 + (78 * 75) / 150);
    int32_t value = 512;
    ScaleBySpinAmount(value);
    // Scaling treats 256 as the whole, so 512 at an amount of 217 becomes 434.
    EXPECT_EQ(value, (512 * 217) >> 8);
}

}  // namespace

namespace {

TEST_F(Launch, ClubAndShotTypeFromOutsideAreCheckedBeforeTheyIndex)
{
    // A peer's or a saved game's values outside the tables read as the driver's Normal shot.
    TheShotSettings.club = 200;
    TheShotSettings.shotType = 99;
    // With the bag slot empty, the check of allowed types falls back to the shot's own club, so
    // the value 200 reaches that lookup as well.
    GolferRoster[0].bag[0] = CLUB_NONE;
    SetupLaunch();
    EXPECT_EQ(TheBallFlight.elevation, 1861);
    EXPECT_FLOAT_EQ(TheBallFlight.launchSpeed, 121.0f * 255.0f);
    // A negative type has to be caught too, not only one past the end of the table.
    TheShotSettings.shotType = -4;
    SetupLaunch();
    EXPECT_EQ(TheBallFlight.elevation, 1861);
    EXPECT_EQ(LieLoftPercent(255, 2), LieLoftPercent(0, 2));
}

}  // namespace

TEST(ShotTypeTables, EveryCellOfTheClubAndLieTables)
{
    // Allowed types per club id, then per lie -1..15, as digit strings.
    const char* const clubs[19] = {"01",         "01",     "01",      "01",      "01",  "01",     "01",
                                   "01",         "013",    "0123",    "0123",    "013", "0139",   "01379",
                                   "01379",      "01345689ab", "01369", "0135679", "0"};
    // Row 0 stands for lie -1, so row l is lie l - 1; the failure message below takes that offset
    // off again.
    const char* const lies[17] = {"0123456789ab", "0123456789ab", "01234678ab", "01234678ab", "",
                                  "0123456789ab", "0123456789ab", "0ab", "0ab", "0ab", "0ab",
                                  "0123456789ab", "0123456789ab", "0123456789ab", "0123456789ab",
                                  "0123456789ab", "01"};
    // Returns 1 or 0 to match the table cells. Types 10 and 11 are written as a and b, so that
    // each type takes one character.
    auto has = [](const char* set, int t) {
        const char digit = static_cast<char>(t < 10 ? '0' + t : 'a' + (t - 10));
        for (const char* p = set; *p; ++p)
            if (*p == digit)
                return 1;
        return 0;
    };
    for (int c = 0; c < CLUB_TABLE_ROWS; ++c)
        for (int t = 0; t < SHOT_TYPE_COUNT; ++t)
            EXPECT_EQ(ShotTypeAllowedByClub[c][t], has(clubs[c], t)) << c << " " << t;
    for (int l = 0; l < LIE_TABLE_ROWS; ++l)
        for (int t = 0; t < SHOT_TYPE_COUNT; ++t)
            EXPECT_EQ(ShotTypeAllowedByLie[l][t], has(lies[l], t)) << (l - 1) << " " << t;
    // Both at once, and nothing outside them.
    EXPECT_EQ(ShotTypeAllowed(15, 6, 10), 1);
    // Club 15 allows type 1, but lie 6 allows only 0, 10 and 11, and both tables have to agree.
    EXPECT_EQ(ShotTypeAllowed(15, 6, 1), 0);
    EXPECT_EQ(ShotTypeAllowed(0, -1, 1), 1);
    // Each of these goes one step past a limit: clubs run from 0 to 18, lies from -1 to 15 and
    // types from 0 to 11. The answer must be 0, not a read outside the tables.
    EXPECT_EQ(ShotTypeAllowed(19, 0, 0), 0);
    EXPECT_EQ(ShotTypeAllowed(0, 16, 0), 0);
    EXPECT_EQ(ShotTypeAllowed(0, -2, 0), 0);
    EXPECT_EQ(ShotTypeAllowed(0, 0, 12), 0);
}
