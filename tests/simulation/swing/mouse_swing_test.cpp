/*
 * Plays a mouse-driven swing one frame at a time and checks the club's angle and speed, then the
 * power and accuracy it writes to TheShotSettings. ResetMouseSwing takes the mouse and waits for a
 * pull; StepMouseSwing then answers 1 while the swing goes on and 0 once the club has come
 * through. Most tests therefore begin with a small downward pull to leave the waiting state.
 * Ending or cancelling the swing has to give the mouse mode back.
 */
#include <gtest/gtest.h>

#include "platform/core/game_clock.h"
#include "host/window/virtual_keys.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "simulation/swing/mouse_swing.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "tests/fixtures/input_window.h"
#include "tests/simulation/golfers/golfer_calls.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

class MouseSwingTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;
    MouseSwingController swing;

    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetSwingMeterGlobals();
        // The pause and timing calls do nothing here, so a swing runs on the virtual clock alone.
        LibraryEntries.PauseGolf_ = [](int) {};
        LibraryEntries.SwingometerTime_ = [](int, int, int, int, int) {};
        BindGolferRecorders();
        hole.FillLie(0);
        hole.Load(14000, 6000);
        TheBallPosition = {14000, 0, 26000};
        // The swing starts last, once the hole is loaded and the ball is in place.
        swing.ResetMouseSwing();
    }

    // One frame of ms milliseconds with that mouse movement.
    int Step(int ms, int dx, int dy)
    {
        InputState in{};
        in.deltaX = dx;
        in.deltaY = dy;
        // Each read of the virtual clock moves it on by a millisecond: the step's own
        // read comes one after this one.
        swing.lastTime = static_cast<int32_t>(GetGameTime()) + 1 - ms;
        return swing.StepMouseSwing(&in);
    }
};

}  // namespace

TEST_F(MouseSwingTest, ResetWaitsForAPullOfTwoPixels)
{
    EXPECT_TRUE(swing.flags & MOUSE_SWING_ACTIVE);
    EXPECT_TRUE(swing.flags & MOUSE_SWING_WAITING);
    EXPECT_EQ(swing.endAngle, swing.addressAngle);
    EXPECT_EQ(TheInput->mouseMode, 1);
    EXPECT_EQ(Step(20, 0, 1), 1);
    EXPECT_TRUE(swing.flags & MOUSE_SWING_WAITING);
    EXPECT_EQ(swing.angle, 0.0f);
    // Only a downward pull counts: 30 pixels upward leave the swing waiting, although 2 pixels
    // down start it.
    EXPECT_EQ(Step(20, 0, -30), 1);
    EXPECT_TRUE(swing.flags & MOUSE_SWING_WAITING);
    EXPECT_EQ(Step(20, 0, 2), 1);
    EXPECT_FALSE(swing.flags & MOUSE_SWING_WAITING);
    EXPECT_GT(swing.angle, 0.0f);
}

TEST_F(MouseSwingTest, LongFrameIsIntegratedInTenMillisecondSteps)
{
    ASSERT_EQ(Step(20, 0, 5), 1);
    // The copy is taken after the first pull, so both calculations start from the same moving
    // club.
    MouseSwingController copy = swing;
    ASSERT_EQ(Step(25, 0, 40), 1);
    // The same frame by hand: 10 ms, 10 ms and 5 ms.
    const float vy = 40.0f / 0.025f;
    for (float h : {0.01f, 0.01f, 0.005f}) {
        // The step length divides here and multiplies again below, so each driven step adds the
        // same speed, -gain * 1600 / 480, and the 5 ms step counts as much as a 10 ms one. When
        // the drive truncates to 0 the club is braked instead and loses a tenth of its speed in 10
        // ms.
        const float drive = (copy.gain * -1.0f * vy) / (480.0f * h);
        const float force = static_cast<int32_t>(drive) != 0 ? copy.mass * drive : (-copy.mass * copy.angularSpeed) / 0.1f;
        const float next = ((copy.mass * copy.angularSpeed) + (force * h)) / copy.mass;
        // The angle moves by the average of the old and new speed. It is subtracted because a
        // downward pull gives a negative speed and has to raise the club.
        copy.angle -= (copy.angularSpeed + next) * 0.5f * h;
        copy.angularSpeed = next;
    }
    EXPECT_FLOAT_EQ(swing.angle, copy.angle);
    EXPECT_FLOAT_EQ(swing.angularSpeed, copy.angularSpeed);
}

TEST_F(MouseSwingTest, ZeroMillisecondStepMovesNothing)
{
    ASSERT_EQ(Step(20, 0, 5), 1);
    const float angle = swing.angle;
    // 50 pixels in 0 ms have no usable speed, so the step must leave the angle alone and keep the
    // swing going.
    EXPECT_EQ(Step(0, 0, 50), 1);
    EXPECT_EQ(swing.angle, angle);
}

TEST_F(MouseSwingTest, AngleStopsAtTheTop)
{
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Step(20, 0, 60), 1);
    EXPECT_EQ(swing.angle, swing.topAngle);
    // The speed is cleared at the stop too, so the downswing does not first have to overcome the
    // pull.
    EXPECT_EQ(swing.angularSpeed, 0.0f);
    EXPECT_EQ(swing.frame, swing.frameCount - 1);
}

TEST_F(MouseSwingTest, HardPushThroughGivesAtMost105)
{
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(Step(20, 0, 60), 1);
    int result = 1;
    // The limit of 100 frames makes a swing that never comes through fail at the assertion below
    // instead of looping forever.
    for (int i = 0; i < 100 && result == 1; ++i)
        result = Step(20, 0, -400);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(TheShotSettings.power, 105);
    EXPECT_EQ(SwingMeter.powerMark, 105);
    EXPECT_FALSE(swing.flags & MOUSE_SWING_ACTIVE);
    EXPECT_EQ(TheInput->mouseMode, 0);
    EXPECT_EQ(TheShotSettings.accuracy, 1024);  // no sideways movement
}

TEST_F(MouseSwingTest, NoSpeedAtImpactGivesPowerZero)
{
    ASSERT_EQ(Step(20, 0, 5), 1);
    // Places the club just past the ball and standing still. With no mouse movement the braking
    // force is 0 as well, so the next step ends the swing with nothing to turn into power.
    swing.angle = -0.001f;
    swing.angularSpeed = 0.0f;
    EXPECT_EQ(Step(20, 0, 0), 0);
    EXPECT_EQ(TheShotSettings.power, 0);
}

TEST_F(MouseSwingTest, SidewaysAccuracyStaysInRangeAndDriftsBack)
{
    ASSERT_EQ(Step(20, 0, 5), 1);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Step(20, 500, 1), 1);
    // The range is 475 to either side of 1024: movement to the right stops at 549, to the left at
    // 1499.
    EXPECT_EQ(swing.accuracy, 549.0f);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Step(20, -500, 1), 1);
    EXPECT_EQ(swing.accuracy, 1499.0f);
    // Five seconds without sideways movement bring it back to straight.
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(Step(20, 0, 1), 1);
    EXPECT_NEAR(swing.accuracy, 1024.0f, 1.0f);
}

TEST_F(MouseSwingTest, CancelGivesBackTheMouseAndTheCursor)
{
    // A power other than 0 shows that cancelling clears it.
    TheShotSettings.power = 80;
    swing.CancelMouseSwing();
    EXPECT_EQ(TheInput->mouseMode, 0);
    EXPECT_FALSE(TheDisplay->flags & CursorHidden);
    EXPECT_FALSE(swing.flags & MOUSE_SWING_ACTIVE);
    EXPECT_EQ(TheShotSettings.power, 0);
    EXPECT_EQ(SwingMeter.needle, METER_REST);
}

TEST_F(MouseSwingTest, EscapeEndsTheLoopThroughEndMouseSwing)
{
    // SetUp has already started a swing on this controller, so it is shut down before the loop
    // runs one of its own.
    swing.ShutdownMouseSwing();
    TheShotSettings.power = 80;
    // The loop returns only when the swing is over, so the key must be down before the call. It is
    // released afterwards so that it does not stay held.
    RecordKeyDown(HOST_KEY_ESCAPE);
    RunMouseSwingLoop();
    RecordKeyUp(HOST_KEY_ESCAPE);
    EXPECT_EQ(TheInput->mouseMode, 0);
    EXPECT_FALSE(TheDisplay->flags & CursorHidden);
    EXPECT_EQ(TheShotSettings.power, 0);
    EXPECT_EQ(TheShotSettings.accuracy, 1024);
}

TEST_F(MouseSwingTest, NeedleFollowsTheClub)
{
    // The needle is drawn straight from the fields, so no step is needed: half of the top angle is
    // 50, and 205 above straight is an accuracy mark of 10.
    swing.angle = swing.topAngle / 2.0f;
    swing.accuracy = 1024.0f + 205.0f;
    swing.DrawMouseSwingNeedle();
    EXPECT_EQ(SwingMeter.needle, 50);
    EXPECT_EQ(SwingMeter.accuracyMark, 10);
    // A needle value of 500 is held at 118, and a straight 1024 gives mark 1, not 0.
    SetSwingNeedle(500, 1024);
    EXPECT_EQ(SwingMeter.needle, 118);
    EXPECT_EQ(SwingMeter.accuracyMark, 1);
    EXPECT_EQ(MouseSwingClip(2, 0), 3);
    EXPECT_EQ(MouseSwingClip(2, 1), 12);
    // The second argument selects a different clip for the same first one, and a first argument of
    // 40 answers 0.
    EXPECT_EQ(MouseSwingClip(40, 0), 0);
}
