/*
 * Checks how a shot's live globals go into TheSavedShotState and come back, and how that record
 * becomes a row of bytes. Most tests set the globals, call SaveShotState, change them and call
 * RestoreShotState; others write the record directly. The restore is more than a copy: it clamps
 * ranges, works out the putting flag from the club and takes the aim from one of two copies. This
 * state is global, so the fixture resets it before each of its tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "simulation/physics/ball_flight.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/test_hole.h"

namespace {

class ShotRecords : public ::testing::Test {
protected:
    void SetUp() override { ResetPhysicsGlobals(); }
};

TEST_F(ShotRecords, RestoreClampsPowerToZeroToHundred)
{
    struct {
        int32_t saved;
        int32_t restored;
    } cases[] = {{110, 100}, {101, 100}, {100, 100}, {55, 55}, {0, 0}, {-5, 0}, {-1000, 0}};
    for (auto c : cases) {
        TheShotSettings.power = c.saved;
        SaveShotState();
        // A value that no case expects, so a restore that left the power alone would fail.
        TheShotSettings.power = 77;
        RestoreShotState();
        EXPECT_EQ(TheShotSettings.power, c.restored) << c.saved;
    }
}

TEST_F(ShotRecords, PuttingFollowsTheRestoredClub)
{
    // Club 18 is the one club that must come back with putting set. The flag saved here is
    // inverted, so copying it back would fail for each club.
    for (int club = 0; club < CLUB_COUNT; ++club) {
        TheShotSettings.club = static_cast<uint8_t>(club);
        TheShotSettings.putting = club == 18 ? 0 : 1;  // the wrong way round on purpose
        SaveShotState();
        RestoreShotState();
        EXPECT_EQ(TheShotSettings.putting, club == 18 ? 1 : 0) << club;
    }
}

TEST_F(ShotRecords, SpinAmountAndShotTypeAreNotPartOfTheRecord)
{
    TheShotSettings.spinAmount = 100;
    TheShotSettings.shotType = 3;
    SaveShotState();
    TheShotSettings.spinAmount = 200;
    TheShotSettings.shotType = 9;
    RestoreShotState();
    EXPECT_EQ(TheShotSettings.spinAmount, 200);
    EXPECT_EQ(TheShotSettings.shotType, 9);
}

TEST_F(ShotRecords, EverySavedFieldComesBack)
{
    TheBallPosition = {1234, 56, 7890};
    TheTrajectory.landingX = 2222;
    TheTrajectory.landingZ = 3333;
    TheShotSettings.aim = 4000;
    TheBallFlight.elevation = 6181;
    TheWindState.baseDirection = 0x2345;
    TheWindState.flightStrength = 0x9000;
    TheShotSettings.club = 11;
    TheShotSettings.hookSlice = -42;
    TheBallFlight.heading = 0xC000;  // beyond int16: comes back sign-extended
    TheShotSettings.spinState = 2;
    TheShotSettings.power = 88;
    TheShotSettings.ballLieState = BALL_LIE_PLUGGED;
    SaveShotState();

    // Held in a local because ResetShotRecords comes next; putting it back gives the restore its
    // record again.
    const SavedShotState saved = TheSavedShotState;
    ResetShotRecords();
    TheSavedShotState = saved;
    TheWindState = WindState{};
    RestoreShotState();
    EXPECT_EQ(TheBallPosition.x, 1234);
    EXPECT_EQ(TheBallPosition.height, 56);
    EXPECT_EQ(TheBallPosition.z, 7890);
    EXPECT_EQ(TheTrajectory.landingX, 2222);
    EXPECT_EQ(TheTrajectory.landingZ, 3333);
    EXPECT_EQ(TheShotSettings.aim, 4000);
    EXPECT_EQ(TheBallFlight.elevation, 6181);
    EXPECT_EQ(TheWindState.baseDirection, 0x2345);
    EXPECT_EQ(TheWindState.flightStrength, 0x9000);
    EXPECT_EQ(TheShotSettings.club, 11);
    EXPECT_EQ(TheShotSettings.hookSlice, -42);
    // 0xC000 is 49152; read as a signed 16-bit value it is 49152 - 65536 = -16384.
    EXPECT_EQ(TheBallFlight.heading, -16384);
    EXPECT_EQ(TheShotSettings.spinState, 2);
    EXPECT_EQ(TheShotSettings.power, 88);
    EXPECT_EQ(TheShotSettings.ballLieState, BALL_LIE_PLUGGED);
}

TEST_F(ShotRecords, ARestoredRecordIsHeldToWhatTheGameCanProduce)
{
    // From a saved game or a peer: far off the map, a huge swing error, a gale.
    struct Case {
        // landingX feeds both landing coordinates. spinAmount is not in the record, so the loop
        // sets it in the live settings, and the restore clamps it there to 0..256.
        int32_t ballX, ballHeight, ballZ, landingX, hookSlice, spinAmount, wind;
        int32_t heldX, heldHeight, heldZ, heldLandingX, heldHookSlice, heldSpin, heldWind;
    } const cases[] = {
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
         28600, 32767, -440, -32768, -150, 256, 0x20000},
        {-441, -40000, 28601, 40000, 151, -1, -1, -440, -32768, 28600, 32767, 150, 0, 0},
        // The extremes of real shots pass unchanged.
        {-440, -32768, 28600, -32768, -150, 0, 0x16001, -440, -32768, 28600, -32768, -150, 0, 0x16001},
        {28600, 32767, 0, 32767, 150, 256, 0x20000, 28600, 32767, 0, 32767, 150, 256, 0x20000},
        {14080, 12, 25003, 14000, -37, 128, 0x9000, 14080, 12, 25003, 14000, -37, 128, 0x9000},
    };
    // Ball x and z are held to -440..28600, so -441 becomes -440 and 28601 becomes 28600. Height
    // and landing point are held to the int16_t range, hook/slice to -150..150 and wind to
    // 0..0x20000.
    for (const Case& c : cases) {
        TheSavedShotState.ballX = c.ballX;
        TheSavedShotState.ballHeight = c.ballHeight;
        TheSavedShotState.ballZ = c.ballZ;
        TheSavedShotState.landingX = c.landingX;
        TheSavedShotState.landingZ = c.landingX;
        TheSavedShotState.hookSlice = c.hookSlice;
        TheSavedShotState.windFlightStrength = c.wind;
        TheShotSettings.spinAmount = c.spinAmount;
        RestoreShotState();
        EXPECT_EQ(TheBallPosition.x, c.heldX) << c.ballX;
        EXPECT_EQ(TheBallPosition.height, c.heldHeight) << c.ballHeight;
        EXPECT_EQ(TheBallPosition.z, c.heldZ) << c.ballZ;
        EXPECT_EQ(TheTrajectory.landingX, c.heldLandingX) << c.landingX;
        EXPECT_EQ(TheTrajectory.landingZ, c.heldLandingX) << c.landingX;
        EXPECT_EQ(TheShotSettings.hookSlice, c.heldHookSlice) << c.hookSlice;
        EXPECT_EQ(TheShotSettings.spinAmount, c.heldSpin) << c.spinAmount;
        EXPECT_EQ(TheWindState.flightStrength, c.heldWind) << c.wind;
    }
}

TEST_F(ShotRecords, TheAimComesFromTheSixteenBitCopy)
{
    TheShotSettings.aim = -7;
    SaveShotState();
    EXPECT_EQ(TheSavedShotState.aimWide, -7);  // sign-extended
    // The two copies are made to disagree, so the result tells which one the restore reads.
    TheSavedShotState.aimWide = 1000;
    TheSavedShotState.aim = 2000;
    RestoreShotState();
    EXPECT_EQ(TheShotSettings.aim, 2000);
}

TEST_F(ShotRecords, PackedRecordIsFiftyOneLittleEndianBytesInOrder)
{
    SavedShotState s{};
    s.ballX = 0x01020304;
    s.ballHeight = -2;
    s.ballZ = 0x0A0B0C0D;
    s.landingX = 5;
    s.landingZ = 6;
    s.aimWide = -1;
    s.elevation = 0x1234;
    s.windBaseDirection = 0x4000;
    s.windFlightStrength = 0x10000;
    s.club = 18;
    s.hookSlice = -150;
    s.heading = -16384;
    s.spinState = 1;
    s.power = 100;
    s.aim = 0x0FFF;
    s.ballLieState = 2;
    // One byte more than the packed size, so that a write past the end changes the 0xEE in the
    // last byte.
    uint8_t bytes[SAVED_SHOT_STATE_SIZE + 1];
    std::memset(bytes, 0xEE, sizeof bytes);
    PackSavedShotState(s, bytes);
    EXPECT_EQ(bytes[SAVED_SHOT_STATE_SIZE], 0xEE) << "writes past 51 bytes";
    const uint8_t start[] = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(bytes, start, sizeof start));
    EXPECT_EQ(bytes[36], 18);        // club
    // -150 is 0xFFFFFF6A in 32 bits, so its low byte is 0x6A. The field takes offsets 37 to 40,
    // which puts the heading at 41.
    EXPECT_EQ(bytes[37], 0x6A);      // hook/slice -150
    EXPECT_EQ(bytes[41], 0x00);      // heading 0xC000, low byte first
    EXPECT_EQ(bytes[42], 0xC0);
    EXPECT_EQ(bytes[43], 1);         // spin state
    EXPECT_EQ(bytes[44], 100);       // power
    EXPECT_EQ(bytes[48], 0xFF);      // aim 0x0FFF
    EXPECT_EQ(bytes[49], 0x0F);
    EXPECT_EQ(bytes[50], 2);         // lie state

    SavedShotState back{};
    // Reading back has to bring the signs back too, and a wind of 0x10000 would be lost if only
    // two bytes were kept.
    UnpackSavedShotState(bytes, back);
    EXPECT_EQ(0, std::memcmp(&back.ballX, &s.ballX, 4));
    EXPECT_EQ(back.ballHeight, -2);
    EXPECT_EQ(back.aimWide, -1);
    EXPECT_EQ(back.windFlightStrength, 0x10000);
    EXPECT_EQ(back.hookSlice, -150);
    EXPECT_EQ(back.heading, -16384);
    EXPECT_EQ(back.power, 100);
    EXPECT_EQ(back.aim, 0x0FFF);
    EXPECT_EQ(back.ballLieState, 2);
}

TEST(ShotHeading, AimPlusThreeQuartersOfATurn)
{
    // An aim has 4096 steps to a turn and a heading 65536, so the result is aim * 16 + 0xC000,
    // kept to 16 bits. Aim 1024 gives 0x4000 + 0xC000 = 0x10000, which wraps to 0. Aims 4095 and
    // -1 are the same direction, so both give 0xBFF0.
    EXPECT_EQ(HeadingFromAim(0), 0xC000);
    EXPECT_EQ(HeadingFromAim(1024), 0);
    EXPECT_EQ(HeadingFromAim(4095), 0xBFF0);
    EXPECT_EQ(HeadingFromAim(-1), 0xBFF0);
}

}  // namespace
