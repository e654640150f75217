/*
 * Checks how the wind is set up from its class and the hole, how it drifts with game time, and
 * what is reported to the library. InitWind sets the base values and the starting time, then each
 * UpdateWind moves strength and direction by random steps bounded by the time passed, and reports
 * the result, which the fixture records in Seen. The tests drive a virtual clock and seed the
 * generator, so steps can be repeated or computed by hand. ShotShownAgain stops the movement but
 * not the report.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/system/clock.h"
#include "platform/display/display.h"
#include "platform/display/library_entries.h"
#include "platform/core/random.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/weather.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/test_hole.h"

namespace {

struct WindCall {
    int strength = -1;
    int direction = -1;
    int calls = 0;
};
WindCall Seen;

constexpr uint32_t START = 50000;

class Wind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        Seen = WindCall{};
        LibraryEntries.SetWindStrength_ = [](int s, int d) {
            Seen.strength = s;
            Seen.direction = d;
            ++Seen.calls;
        };
        display = Display{};
        TheDisplay = &display;
        // With a virtual clock the time passed between two updates is what a test sets through
        // SetNow, not how long the run really takes.
        SetVirtualClockForTest(1);
        SetVirtualTicksForTest(START);
        hole.Load(14000, 5000);
        // InitWind takes the base direction from the hole's map, so this must be in place before a
        // test calls it.
        hole.map.windDirection = 0x2000;
        ShotShownAgain = 0;
    }
    void TearDown() override
    {
        LibraryEntries.SetWindStrength_ = nullptr;
        TheDisplay = nullptr;
        ShotShownAgain = 0;
        ResetClockForTest();
    }
    // The game time the next read of the clock gives.
    void SetNow(uint32_t ms) { SetVirtualTicksForTest(ms); }
    Display display;
    TestHole hole;
};

TEST_F(Wind, ClassesGiveTheBaseStrength)
{
    struct {
        uint8_t windClass;
        int32_t base;
        int reported;
    } cases[] = {{0, 0x4000, 2}, {1, 0x8000, 5}, {2, 0x10000, 10}};
    for (auto c : cases) {
        // Class 2 has to stay the last case: the check after the loop expects its 0x10000 to
        // survive an unknown class.
        WindClass = c.windClass;
        InitWind();
        EXPECT_EQ(TheWindState.baseStrength, c.base);
        EXPECT_EQ(TheWindState.currentStrength, c.base);
        EXPECT_EQ(TheWindState.gustRange, c.base >> 2);
        EXPECT_EQ(TheWindState.baseDirection, 0x2000);
        EXPECT_EQ(TheWindState.currentDirection, 0x2000);
        ShotShownAgain = 1;  // nothing moves: the report shows the base
        UpdateWind();
        ShotShownAgain = 0;
        // The expected reports fit strength * 10 / 0x10000 rounded down: 0x4000 gives 2.5 and so
        // 2, 0x8000 gives 5, 0x10000 gives 10.
        EXPECT_EQ(Seen.strength, c.reported);
        // The report turns the angle round from 0x4000 and scales a circle of 65536 down to 16384.
        // For 0x2000 that is 8192 * 16384 / 65536 = 2048; the mask keeps the result within one
        // circle.
        EXPECT_EQ(Seen.direction, ((0x4000 - 0x2000) * 16384 / 65536) & 0x3FFF);
    }
    // Another class keeps the strength the wind had.
    WindClass = 7;
    InitWind();
    EXPECT_EQ(TheWindState.baseStrength, 0x10000);
}

TEST_F(Wind, ATwoSecondGapMovesItAsMuchAsTwoHundredMilliseconds)
{
    WindClass = 1;
    WindState after[2];
    for (int i = 0; i < 2; ++i) {
        // The clock goes back to START before InitWind so the gap is counted from there, and the
        // seed is set after it so both updates draw the same numbers.
        SetNow(START);
        InitWind();
        SetRandomState(99);
        SetNow(START + (i == 0 ? 2000 : 200));
        UpdateWind();
        after[i] = TheWindState;
    }
    EXPECT_EQ(after[0].currentStrength, after[1].currentStrength);
    EXPECT_EQ(after[0].currentDirection, after[1].currentDirection);
    EXPECT_EQ(after[0].flightStrength, after[0].currentStrength);

    // And 20 ms moves it less: the random draws are the same, the bounds smaller.
    SetNow(START);
    InitWind();
    SetRandomState(99);
    // Reads the number UpdateWind will draw first, which is the one for the strength; seeding
    // again then puts the generator back.
    const int first = Random();
    SetRandomState(99);
    SetNow(START + 20);
    UpdateWind();
    // The gust range for class 1 is 0x2000, so r = 8192 * 20 / 200 + 1 = 820, and subtracting r >>
    // 1 = 410 centres the step on the base.
    const int32_t r = (TheWindState.gustRange * 20) / 200 + 1;
    EXPECT_EQ(TheWindState.currentStrength, 0x8000 + (first % r) - (r >> 1));
}

TEST_F(Wind, AShotShownAgainFreezesTheWindButStillReportsIt)
{
    WindClass = 2;
    InitWind();
    // The values differ from the base and from each other, so a write to one of them, or a copy
    // between them, would show.
    TheWindState.currentStrength = 0x12345;
    TheWindState.currentDirection = 0x2100;
    TheWindState.flightStrength = 0x11111;
    ShotShownAgain = 1;
    const uint32_t randomBefore = GetRandomState();
    SetNow(START + 150);
    UpdateWind();
    EXPECT_EQ(TheWindState.currentStrength, 0x12345);
    EXPECT_EQ(TheWindState.currentDirection, 0x2100);
    EXPECT_EQ(TheWindState.flightStrength, 0x11111);
    EXPECT_EQ(GetRandomState(), randomBefore);
    EXPECT_EQ(Seen.calls, 1);
    // On the scale of the first test 0x12345 would come to 11, but the report stops at 10.
    EXPECT_EQ(Seen.strength, 10);
    // The time stamp moves on even while frozen, so the frozen time is not counted as passed once
    // the wind moves again.
    EXPECT_GE(TheWindState.lastUpdate, static_cast<int32_t>(START + 150));
}

TEST_F(Wind, StrengthStaysPositiveAndReturnsToItsBand)
{
    WindClass = 0;
    InitWind();
    // The band for class 0 is 0x4000 plus or minus 0x1000. Outside it a step may be zero but must
    // not lead further away, hence LE here and GE below.
    TheWindState.currentStrength = 0x20000;  // far above base + gust
    uint32_t now = START;
    for (int i = 0; i < 50; ++i) {
        now += 200;
        SetNow(now);
        const int32_t before = TheWindState.currentStrength;
        UpdateWind();
        if (before > 0x4000 + 0x1000) {
            EXPECT_LE(TheWindState.currentStrength, before);
        }
    }
    TheWindState.currentStrength = 0;  // below the band: only rises
    for (int i = 0; i < 20; ++i) {
        now += 200;
        SetNow(now);
        const int32_t before = TheWindState.currentStrength;
        UpdateWind();
        if (before < 0x3000) {
            EXPECT_GE(TheWindState.currentStrength, before);
        }
    }
    // A band reaching below 0 (a damaged record) still never gives a negative strength.
    TheWindState.baseStrength = 0x100;
    TheWindState.gustRange = 0x10000;
    TheWindState.currentStrength = 10;
    for (int i = 0; i < 200; ++i) {
        now += 200;
        SetNow(now);
        UpdateWind();
        ASSERT_GE(TheWindState.currentStrength, 0);
        EXPECT_GE(Seen.strength, 0);
        EXPECT_LE(Seen.strength, 10);
    }
}

TEST_F(Wind, DirectionWandersAroundItsBase)
{
    WindClass = 1;
    InitWind();
    TheWindState.currentDirection = 0x2000 + 0x3000;  // far off: steps back toward the base
    uint32_t now = START;
    for (int i = 0; i < 400; ++i) {
        now += 200;
        SetNow(now);
        const int32_t before = TheWindState.currentDirection;
        UpdateWind();
        if (before - 0x2000 > 0x1000) {
            EXPECT_LT(TheWindState.currentDirection, before);
        }
    }
    // Within 0x1000 of the base the direction may step either way, so the last step can end a
    // little outside; 0x800 is the allowance for that.
    EXPECT_LE(std::abs(TheWindState.currentDirection - 0x2000), 0x1000 + 0x800);
}

}  // namespace
