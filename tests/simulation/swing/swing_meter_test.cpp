/*
 * Runs the swing meter without a player and checks what it leaves in the shot settings, the
 * commentary record and the meter's own state. A swing advances frame by frame inside
 * RunMeterSwing, so tests that need a key act through the library's onPresent callback, which runs
 * between frames. The remaining tests call the layout, arc, hit-test, wind and drawing functions
 * directly. Nearly all of this works on globals, which the fixture must reset before it binds the
 * library entries, loads the hole and computes the layout. The pixel values belong to a 640x480
 * display.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/window/virtual_keys.h"
#include "media/commentary/shot_commentary.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/view/camera.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/input_window.h"
#include "tests/simulation/golfers/golfer_calls.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

int SwingometerCalls[2];  // on, off

// Puts captureless lambdas behind the library entries that the meter calls, which is why the
// counters live at namespace scope. The counters are cleared here, so they add up over all swings
// of one test but never across tests. The glass colour stub writes only the first byte of the
// table.
void BindMeterEntries()
{
    SwingometerCalls[0] = SwingometerCalls[1] = 0;
    LibraryEntries.PauseGolf_ = [](int) {};
    LibraryEntries.SwingometerTime_ = [](int, int, int, int, int on) { ++SwingometerCalls[on ? 0 : 1]; };
    LibraryEntries.SetGlassColour_ = [](int, int, int, int, uint8_t* table) { table[0] = 1; };
}

class MeterTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;

    // The global resets come before the bindings and the layout, so that nothing set up here is
    // wiped again. The pin is at z 6000 and the ball at z 26000 with the same x, a straight line
    // of 20000 along z. Club 7 is the starting club, and a test may call Club again.
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetSwingMeterGlobals();
        BindMeterEntries();
        BindGolferRecorders();
        hole.FillLie(0);
        hole.Load(14000, 6000);
        TheBallPosition = {14000, 0, 26000};
        InitSwingMeterLayout();
        Club(7);
    }

    // Keeps the roster's bag and the shot settings on the same club and derives the putting flag
    // from it. Power goes back to 100, so a swing never starts from the power that the previous
    // one left.
    void Club(uint8_t club)
    {
        Players[0].clubSlot = 2;
        GolferRoster[0].bag[0] = club;
        TheShotSettings.club = club;
        TheShotSettings.putting = club == CLUB_ID_PUTTER;
        TheShotSettings.power = 100;
    }
};

}  // namespace

// The top of the backswing must not depend on how long a club takes. The expected marks agree with
// a scale that has 0 % at 1024 and 100 % 2048 units further up: (3262 - 1024) * 100 / 2048 is
// 109.28, cut to 109, and (656 - 1024) * 100 / 2048 is -17.97, cut to -17.
TEST_F(MeterTest, FullBackswingGivesPower109ForEveryClub)
{
    for (int club = 0; club < 19; ++club) {
        const int32_t T = SWING_TIMES[club];
        const int32_t top = BackswingPosition(T, T);
        EXPECT_GE(top, 3261) << club;
        EXPECT_LE(top, 3263) << club;
        // Past the swing time the position holds at the top, while one tick before it is still
        // lower, so the peak is reached at T itself.
        EXPECT_EQ(BackswingPosition(T + 40, T), top);
        EXPECT_LT(BackswingPosition(T - 1, T), top);
    }
    // The swing on the clock, nobody pressing: the full top and, without a second press,
    // the start mark as the accuracy.
    for (uint8_t club : {0, 9, 18}) {
        Club(club);
        RunMeterSwing(0);
        EXPECT_GE(TheShotCommentary.swingPower, 3261);
        EXPECT_LE(TheShotCommentary.swingPower, 3263);
        EXPECT_EQ(TheShotSettings.power, 109);
        EXPECT_EQ(SwingMeter.powerMark, 109);
        EXPECT_EQ(TheShotSettings.accuracy, 656);
        EXPECT_EQ(TheShotCommentary.swingAccuracy, 656);
        EXPECT_EQ(SwingMeter.accuracyMark, -17);
        EXPECT_EQ(SwingMeter.needle, METER_REST);
    }
    // Three swings ran since SetUp cleared the counters, so each one switched the swingometer on
    // once and off once.
    EXPECT_EQ(SwingometerCalls[0], 3);
    EXPECT_EQ(SwingometerCalls[1], 3);
}

// Both ends are exclusive: 550 to 1498 is accepted, 549 and 1499 are not.
TEST_F(MeterTest, PressWindow)
{
    EXPECT_FALSE(AcceptsAccuracyPress(549));
    EXPECT_TRUE(AcceptsAccuracyPress(550));
    EXPECT_TRUE(AcceptsAccuracyPress(1498));
    EXPECT_FALSE(AcceptsAccuracyPress(1499));
}

TEST_F(MeterTest, SecondPressNearTheBottomFixesTheAccuracy)
{
    bool pressed = false;
    library.onPresent = [&] {
        // Waiting for a power mark above 0 keeps the press out of the backswing, where it would
        // cut the power instead of setting the accuracy. The flag limits it to one press, although
        // several frames may fall in this needle range.
        if (!pressed && SwingMeter.powerMark > 0 && SwingMeter.needle <= 5 && SwingMeter.needle > -10) {
            RecordKeyDown(HOST_KEY_RETURN);
            pressed = true;
        }
    };
    RunMeterSwing(0);
    RecordKeyUp(HOST_KEY_RETURN);
    // Without a press the swing would end with the accuracy 656, so the checks below mean
    // something only if the key really went down.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(TheShotSettings.power, 109);
    EXPECT_GT(TheShotSettings.accuracy, 549);
    EXPECT_LT(TheShotSettings.accuracy, 1499);
    EXPECT_NE(TheShotSettings.accuracy, 656);
    EXPECT_EQ(TheShotCommentary.swingAccuracy, TheShotSettings.accuracy);
    EXPECT_EQ(SwingMeter.accuracyBand, MeterPercent(TheShotSettings.accuracy));
}

// The press on frame 10 comes well before the top, so the power ends between 0 and 100 instead of
// at 109. The mark on the dial is the percentage of the raw swing position kept for the
// commentary.
TEST_F(MeterTest, EarlyPressStopsTheBackswingShort)
{
    library.onPresent = [&] {
        if (library.framesPresented == 10)
            RecordKeyDown(HOST_KEY_RETURN);
    };
    RunMeterSwing(0);
    RecordKeyUp(HOST_KEY_RETURN);
    EXPECT_GT(TheShotSettings.power, 0);
    EXPECT_LT(TheShotSettings.power, 100);
    EXPECT_EQ(SwingMeter.powerMark, MeterPercent(TheShotCommentary.swingPower));
}

// The key is already down when the swing begins and comes up on frame 6. If that counted as a
// press, the backswing would stop early and the power would fall short of 109.
TEST_F(MeterTest, StyleZeroIgnoresAKeyHeldAtTheStart)
{
    RecordKeyDown(HOST_KEY_RETURN);
    library.onPresent = [&] {
        if (library.framesPresented == 6)
            RecordKeyUp(HOST_KEY_RETURN);
    };
    RunMeterSwing(0);
    EXPECT_EQ(TheShotSettings.power, 109);
}

// In style 1 the release ends the backswing: the key is down from frame 4 to frame 14, too short a
// time to reach full power.
TEST_F(MeterTest, StyleOneSwingsWhileTheKeyIsHeld)
{
    library.onPresent = [&] {
        if (library.framesPresented == 4)
            RecordKeyDown(HOST_KEY_RETURN);
        if (library.framesPresented == 14)
            RecordKeyUp(HOST_KEY_RETURN);
    };
    RunMeterSwing(1);
    EXPECT_GT(TheShotSettings.power, 0);
    EXPECT_LT(TheShotSettings.power, 100);
}

// An accuracy of 1024 is a straight hit. Lower values give a positive raw deviation and higher
// ones a negative one, which then goes through the curve for full shots or for putts.
TEST_F(MeterTest, FinishSwingTurnsAccuracyIntoHookSliceAndPowerLoss)
{
    struct Case {
        int16_t accuracy;
        int32_t raw;
    };
    for (const Case c : {Case{1024, 0}, Case{656, 114}, Case{1499, -150}, Case{1100, -24}}) {
        TheShotSettings.putting = 0;
        TheShotSettings.power = 100;
        TheShotSettings.accuracy = c.accuracy;
        FinishSwing();
        const int32_t curved = FullShotHookSliceCurve(c.raw);
        EXPECT_EQ(TheShotSettings.hookSlice, curved) << c.accuracy;
        // The loss in percent is the size of the curved deviation divided by 8 in whole numbers,
        // so a deviation of 80 costs 10 % and one below 8 costs nothing.
        EXPECT_EQ(TheShotSettings.power, 100 - (100 * (std::abs(curved) / 8)) / 100) << c.accuracy;
        EXPECT_EQ(TheShotCommentary.swingAccuracy, c.accuracy);
        // The same 2048 is expected in every case although the final power differs, so the
        // commentary gets the power from before the loss.
        EXPECT_EQ(TheShotCommentary.swingPower, 2048);
    }
    // A putt: its own curve, no power loss.
    TheShotSettings.putting = 1;
    TheShotSettings.power = 40;
    TheShotSettings.accuracy = 656;
    FinishSwing();
    EXPECT_EQ(TheShotSettings.hookSlice, PuttHookSliceCurve(114));
    EXPECT_EQ(TheShotSettings.power, 40);
    // A power that is negative stays positive: half of it is still negative, so 2.
    TheShotSettings.putting = 0;
    TheShotSettings.power = -10;
    TheShotSettings.accuracy = 656;
    FinishSwing();
    EXPECT_EQ(TheShotSettings.power, 2);
}

// Method 9 does not run the meter. It replaces the accuracy 700 with the centre value 1024, which
// gives no hook or slice and therefore takes nothing off the 77.
TEST_F(MeterTest, OtherMethodsKeepThePowerAndSwingStraight)
{
    TheShotSettings.power = 77;
    TheShotSettings.accuracy = 700;
    TakeSwing(9);
    EXPECT_EQ(TheShotSettings.accuracy, 1024);
    EXPECT_EQ(TheShotSettings.hookSlice, 0);
    EXPECT_EQ(TheShotSettings.power, 77);
}

TEST_F(MeterTest, LayoutFollowsTheDisplay)
{
    EXPECT_EQ(MeterLayout.r, 50);
    EXPECT_EQ(MeterLayout.cx, 557);
    EXPECT_EQ(MeterLayout.cy, 423);
    // The layout is worked out only on request, so it is computed again after the size changes.
    // Everything grows by 1024 / 640 = 1.6: radius 50 becomes 80, 557 becomes 891.2 and 423
    // becomes 676.8, each to the nearest pixel.
    TheDisplay->width = 1024;
    TheDisplay->height = 768;
    InitSwingMeterLayout();
    EXPECT_EQ(MeterLayout.r, 80);
    EXPECT_EQ(MeterLayout.cx, 891);
    EXPECT_EQ(MeterLayout.cy, 677);
    EXPECT_EQ(MeterLayout.sx, 9);
    EXPECT_EQ(MeterLayout.sy, 26);
}

// Percentages run from the bottom of the dial over the left side to the top, 1.8 degrees each. So
// -17 lies 30.6 degrees to the right of the bottom: 28 * sin is 14 and 28 * cos is 24, giving 571,
// 447. Points to the left and at the top come out one pixel short of the radius, as in 557 - 27 =
// 530.
TEST_F(MeterTest, ArcPoints)
{
    struct Case {
        int percent, ring, x, y;
    };
    // Inner radius 28, outer 49 at 640x480.
    for (const Case c : {Case{0, 0, 557, 451}, Case{50, 0, 530, 423}, Case{100, 0, 557, 396},
                         Case{-17, 0, 571, 447}, Case{0, 1, 557, 472}, Case{50, 1, 509, 423}}) {
        int32_t x = 0, y = 0;
        MeterArcPoint(c.percent, c.ring, x, y);
        EXPECT_EQ(x, c.x) << c.percent << " ring " << c.ring;
        EXPECT_EQ(y, c.y) << c.percent << " ring " << c.ring;
    }
}

TEST_F(MeterTest, HitTestsOnTheirBorders)
{
    EXPECT_TRUE(IsPointInMeterCentre(557 + 22, 423));
    EXPECT_FALSE(IsPointInMeterCentre(557 + 23, 423));
    EXPECT_TRUE(IsPointInsideMeterArc(557, 423 - 48));
    EXPECT_FALSE(IsPointInsideMeterArc(557, 423 - 49));
    // The wind button, left of the meter: x 438..499, y 398..448, borders excluded, only
    // with the wind panel.
    EXPECT_FALSE(IsPointInMeterButton(439, 410));
    SwingMeter.windometerOn = 1;
    EXPECT_TRUE(IsPointInMeterButton(439, 410));
    EXPECT_FALSE(IsPointInMeterButton(438, 410));
    EXPECT_TRUE(IsPointInMeterButton(498, 447));
    EXPECT_FALSE(IsPointInMeterButton(499, 410));
    EXPECT_FALSE(IsPointInMeterButton(470, 398));
    EXPECT_FALSE(IsPointInMeterButton(470, 448));
    EXPECT_LT(MeterLayout.panelX + MeterLayout.panelW, MeterLayout.cx - MeterLayout.r) << "off the meter";
}

// A full turn of 65536 is cut into 32 sectors of 2048, counted from 0x8000 after taking off the
// camera yaw times 16. A yaw of 1024 therefore cancels a direction offset of 16384. The difference
// wraps and is rounded down, so one unit below a border belongs to the sector before it, and one
// below sector 0 to sector 31.
TEST_F(MeterTest, WindSectors)
{
    struct Case {
        int32_t direction;
        int16_t yaw;
        int sector;
    };
    for (const Case c : {Case{0x8000, 0, 0}, Case{0x8000 + 2047, 0, 0}, Case{0x8000 + 2048, 0, 1},
                         Case{0x8000 - 1, 0, 31}, Case{0x8000 - 2048, 0, 31}, Case{0x8000 - 2049, 0, 30},
                         Case{0x8000 + 65536, 0, 0}, Case{0x8000 - 65536 - 1, 0, 31},
                         Case{0x8000 + 16384, 1024, 0}, Case{0x8000 + 16383, 1024, 31}, Case{0, 0, 16}}) {
        TheWindState.currentDirection = c.direction;
        TheCamera.yaw = c.yaw;
        EXPECT_EQ(WindSectorForCamera(), c.sector) << c.direction << " yaw " << c.yaw;
    }
    TeeSpot.x = 14000;
    TeeSpot.z = 26000;
    PinPosition.x = 14000;
    PinPosition.z = 6000;
    // The hole version measures against the line from pin to tee, here 26000 - 6000 = 20000 along
    // z. Clearing the low four bits leaves a multiple of 16, the precision of a 4096-step yaw, so
    // that the sector border falls exactly on this value.
    const int32_t towardTee = VectorAngle(IntVector{0, 0, 20000}) & ~0xF;
    TheWindState.currentDirection = towardTee + 0x8000;
    EXPECT_EQ(WindSectorForHole(), 0);
    TheWindState.currentDirection = towardTee + 0x8000 - 1;
    EXPECT_EQ(WindSectorForHole(), 31);
}

// Only the direction from the centre counts: 20 pixels to the left reads as 50 % and 20 pixels up
// as 100 %. This shot allows at most 100, so the 150 read at the centre is cut down.
TEST_F(MeterTest, PowerFromAngleIsCappedByTheShotType)
{
    SetPowerFromAngle(557 - 20, 423);
    EXPECT_EQ(TheShotSettings.power, 50);
    EXPECT_EQ(SwingMeter.presetMark, 50);
    SetPowerFromAngle(557, 423 - 20);
    EXPECT_EQ(TheShotSettings.power, 100);
    SetPowerFromAngle(557, 423);  // the centre reads as 150
    EXPECT_EQ(TheShotSettings.power, 100);
    SetPowerFromAngle(557 + 1, 400);  // right of the centre: ignored
    EXPECT_EQ(TheShotSettings.power, 100);
}

// Lies from -1 to 14 have an entry in the table. Frame 0 is the icon for lie 4 and also the answer
// for a lie outside that range.
TEST_F(MeterTest, LieIcons)
{
    EXPECT_EQ(LieIconFrame(-1), 1);
    EXPECT_EQ(LieIconFrame(0), 2);
    EXPECT_EQ(LieIconFrame(4), 0);
    EXPECT_EQ(LieIconFrame(14), 11);
    EXPECT_EQ(LieIconFrame(15), 0);
    EXPECT_EQ(LieIconFrame(-2), 0);
    EXPECT_EQ(LieIconFrame(99), 0);
}

// Recorded arguments are floats, so the integer constants are converted before comparing. Both are
// small enough for a float to hold exactly.
TEST_F(MeterTest, DrawingBandsAndMarks)
{
    DrawSwingMeter();
    EXPECT_EQ(library.Count("DrawPoly_"), 0);  // hidden
    ShowSwingMeter();
    SwingMeter.needle = 50;
    DrawSwingMeter();
    const std::vector<RecordedCall> calls = library.Calls("DrawPoly_");
    ASSERT_FALSE(calls.empty());
    // The backing square first, two corners in the panel mode, green.
    EXPECT_EQ(calls[0].args[0], 2.0f);
    EXPECT_EQ(calls[0].args[1], 3.0f);
    EXPECT_EQ(calls[0].args[3], float(0x10117));
    int quads = 0;
    for (const RecordedCall& call : calls) {
        if (call.args[3] != float(0xb))
            continue;
        ++quads;
        // Corner coordinates follow as x, y pairs from the fifth argument on. None of them may lie
        // outside the dial's radius of 50.
        for (int i = 0; i < 4; ++i) {
            const float x = call.args[4 + 2 * i], y = call.args[5 + 2 * i];
            EXPECT_LE((x - 557) * (x - 557) + (y - 423) * (y - 423), 50.0f * 50.0f);
        }
    }
    // The band from -18 to 50 in 2 % steps, the needle and the preset mark.
    EXPECT_EQ(quads, 34 + 2);
}
