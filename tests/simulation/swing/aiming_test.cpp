/*
 * Feeds hand-built input frames to HandleAimInput and checks the aim, power and spin it leaves in
 * TheShotSettings. Click tests first choose the ground point that the stubbed display call will
 * answer, then run RunShotPrediction and measure where TheTrajectory lands. AimInput carries the
 * hold's start and last frame time from one call to the next, so tests move those fields back to
 * stand for elapsed time and pass a null input between two holds. These globals outlive a test,
 * which is why SetUp puts them back before each one.
 */
#include <gtest/gtest.h>

#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/swing/aiming.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "tests/fixtures/input_window.h"
#include "tests/simulation/golfers/golfer_calls.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

// Windows virtual-key codes, used directly as indexes into InputState::keys. Indexes 1 and 2 of
// the same array are the left and right mouse buttons.
constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, SHIFT = 16, INSERT = 45;

// The ground point that the 3D view answers for any pixel; (-1, -1) for the sky.
float GroundX = -1.0f, GroundZ = -1.0f;

InputState Keys(std::initializer_list<int> held)
{
    InputState in{};
    for (int k : held)
        in.keys[k].state = KEY_HELD;
    return in;
}

class AimTest : public InputWindowTest {
protected:
    TestHole hole;
    RecordingLibrary library;

    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetSwingMeterGlobals();
        // The map answers (-1, -1), so a click is never taken as a map point and goes on to the 3D
        // view.
        LibraryEntries.GetWorldMapPosition_ = [](float, float, float* x, float* z) { *x = *z = -1.0f; };
        // The stub captures nothing and reads the namespace-scope floats, so a test can move the
        // point after SetUp has installed it.
        LibraryEntries.ScreenToWorld_ = [](float, float, float* x, float* z) {
            *x = GroundX;
            *z = GroundZ;
        };
        GroundX = GroundZ = -1.0f;
        BindGolferRecorders();
        hole.FillLie(0);
        hole.Load(14000, 6000);
        Ball(14000, 26000, 9);
        // Null input comes last, so a key hold left in AimInput by an earlier test does not run on
        // into this one.
        HandleAimInput(nullptr);
    }

    // Puts the ball down with a fresh shot at half power and aim 0. Bag index 0 is slot 2, so the
    // roster, the slot and the shot agree on the club. The save comes last because a later restore
    // must bring back this shot, not the one before it.
    void Ball(int32_t x, int32_t z, uint8_t club)
    {
        TheBallPosition = {x, 0, z};
        TheShotSettings = ShotSettings{};
        TheShotSettings.club = club;
        TheShotSettings.putting = club == 18;
        TheShotSettings.power = 50;
        TheShotSettings.aim = 0;
        Players[0].clubSlot = 2;
        GolferRoster[0].bag[0] = club;
        SaveShotState();
    }

    // Points the 3D view's answer at a ground point in game units.
    static void GroundAt(int32_t x, int32_t z)
    {
        // 440 game units are 8192 view units, and z runs the other way: z = 0 gives 524288 and z =
        // 28160 gives 0. HandleAimInput has to undo both to get the point back.
        GroundX = (static_cast<float>(x) * 8192.0f) / 440.0f;
        GroundZ = 524288.0f - (static_cast<float>(z) * 8192.0f) / 440.0f;
    }

    // A click: the press frame and the release frame.
    int Click(int x, int y)
    {
        InputState in{};
        in.mouseX = x;
        in.mouseY = y;
        in.keys[1].state = KEY_PRESSED | KEY_HELD;
        // Both frames are ORed together, so the result is 1 whichever of the two made the change.
        int changed = HandleAimInput(&in);
        in.keys[1].state = KEY_RELEASED;
        changed |= HandleAimInput(&in);
        return changed;
    }

    static int32_t Yards(int32_t dx, int32_t dz)
    {
        // One yard is 44 units and the division drops the fraction, so a result of 4 covers
        // anything below 5 yards. The squares are summed in 32 signed bits, which limits the
        // distance to about 46000 units.
        return IntSqrt(static_cast<uint32_t>((dx * dx) + (dz * dz))) / 44;
    }
};

}  // namespace

TEST_F(AimTest, HeldKeyAcceleratesOverThreeSeconds)
{
    const InputState right = Keys({RIGHT});
    EXPECT_EQ(HandleAimInput(&right), 1);
    // The first frame turns by a step of 4, and the golfer's heading follows the aim.
    EXPECT_EQ(TheShotSettings.aim, 4);
    EXPECT_EQ(GolferSpot.heading, 4);
    // Long after the hold began, a frame counts its own milliseconds.
    AimInput.holdStart -= 5000;
    // Moving lastTime back makes the next frame at least 300 ms long. The expected turn uses the
    // measured dt, because the clock also moves on by itself.
    AimInput.lastTime -= 300;
    const int32_t before = AimInput.lastTime;
    const int16_t aim = TheShotSettings.aim;
    EXPECT_EQ(HandleAimInput(&right), 1);
    const int32_t dt = AimInput.lastTime - before;
    // A full turn is 4096 steps and takes 20 seconds at full speed: 300 ms gives 300 * 4096 /
    // 20000 = 61 steps.
    EXPECT_EQ(TheShotSettings.aim, aim + (dt << 12) / 20000);
    // Left turns the other way and wraps below 0.
    const InputState left = Keys({LEFT});
    TheShotSettings.aim = 2;
    EXPECT_EQ(HandleAimInput(&left), 1);
    // 2 - 4 = -2, which wraps to 4094.
    EXPECT_EQ(TheShotSettings.aim, 4094);
    // Nothing held, nothing changed.
    const InputState none = Keys({});
    EXPECT_EQ(HandleAimInput(&none), 0);
}

TEST_F(AimTest, PowerStopsAtItsLimitsAndPuttsMoveAThirdAsFast)
{
    const InputState up = Keys({UP}), down = Keys({DOWN});
    TheShotSettings.power = 100;
    // At the limit the call still answers 1, although the power stays where it was.
    EXPECT_EQ(HandleAimInput(&up), 1);
    EXPECT_EQ(TheShotSettings.power, 100);
    TheShotSettings.power = 0;
    HandleAimInput(nullptr);
    EXPECT_EQ(HandleAimInput(&down), 1);
    EXPECT_EQ(TheShotSettings.power, 0);
    // A slow first frame still moves one step.
    TheShotSettings.power = 50;
    HandleAimInput(nullptr);
    EXPECT_EQ(HandleAimInput(&up), 1);
    EXPECT_EQ(TheShotSettings.power, 51);
    EXPECT_EQ(TheShotSettings.meterPower, 51);
    for (int putting : {0, 1}) {
        TheShotSettings.putting = static_cast<uint8_t>(putting);
        TheShotSettings.power = 50;
        AimInput.holdStart -= 5000;
        AimInput.lastTime -= 700;
        const int32_t before = AimInput.lastTime;
        EXPECT_EQ(HandleAimInput(&up), 1);
        const int32_t dt = AimInput.lastTime - before;
        // Full speed covers 100 percent in 7 seconds, so 700 ms gives 10. A putt divides that
        // whole number by 3 and moves 3.
        int32_t d = (dt * 100) / 7000;
        if (putting)
            d /= 3;
        EXPECT_EQ(TheShotSettings.power, 50 + d) << putting;
    }
}

TEST_F(AimTest, SpinIsCappedAndFallsBackToNone)
{
    const InputState more = Keys({SHIFT, LEFT}), less = Keys({SHIFT, RIGHT});
    EXPECT_EQ(HandleAimInput(&more), 1);
    EXPECT_EQ(TheShotSettings.spinState, 1);
    EXPECT_EQ(TheShotSettings.spinAmount, 1);
    EXPECT_EQ(TheShotSettings.spinChanged, 1);
    EXPECT_EQ(TheShotSettings.aim, 0);  // Shift: no turn
    // 256 is the cap: one more step leaves it there and still answers 1.
    TheShotSettings.spinAmount = 256;
    EXPECT_EQ(HandleAimInput(&more), 1);
    EXPECT_EQ(TheShotSettings.spinAmount, 256);
    TheShotSettings.spinAmount = 0;
    HandleAimInput(nullptr);
    EXPECT_EQ(HandleAimInput(&less), 1);
    // Taking spin away at 0 clears the state too, instead of going negative or over to the
    // opposite spin.
    EXPECT_EQ(TheShotSettings.spinState, 0);
    EXPECT_EQ(TheShotSettings.spinAmount, 0);
    // No spin on a putt.
    TheShotSettings.putting = 1;
    EXPECT_EQ(HandleAimInput(&more), 0);
    EXPECT_EQ(TheShotSettings.spinState, 0);
}

TEST_F(AimTest, RightButtonDragShapesTheShot)
{
    InputState in{};
    in.mouseX = 300;
    in.mouseY = 200;
    in.keys[2].state = KEY_PRESSED | KEY_HELD;
    // The press frame only sets the starting point of the drag; the movement is measured in the
    // next frame.
    HandleAimInput(&in);
    in.keys[2].state = KEY_HELD;
    in.keys[1].state = KEY_HELD;
    in.mouseX = 200;
    EXPECT_EQ(HandleAimInput(&in), 1);
    EXPECT_EQ(AimInput.dragging, 1);
    // 100 pixels of a 640-pixel display in a 20 ms frame.
    EXPECT_EQ(TheShotSettings.spinState, 1);
    // Multiplying before dividing keeps the precision: 100 * 4 * 4 * 20 / 640 = 50, then 50 * 256
    // / 3000 = 4.
    EXPECT_EQ(TheShotSettings.spinAmount, ((100 * 4 * 4 * 20 / 640) << 8) / 3000);
}

TEST_F(AimTest, ClickInTheViewLandsBesideThePoint)
{
    // 20 yards to the side and 150 yards towards the pin, about 151 yards from the ball.
    const int32_t x = 14000 + 20 * 44, z = 26000 - 150 * 44;
    GroundAt(x, z);
    EXPECT_EQ(Click(320, 300), 1);
    // The prediction is run again here, so the landing belongs to the aim and power the click left
    // behind.
    RunShotPrediction();
    EXPECT_LE(Yards(TheTrajectory.landingX - x, TheTrajectory.landingZ - z), 4);
    EXPECT_EQ(TheShotSettings.meterPower, TheShotSettings.power);
    EXPECT_EQ(AimInput.armed, 0);
}

TEST_F(AimTest, ClickWithInsertRunsOnlyThePowerSearch)
{
    // The point lies 40 yards off the line to the pin, so a search that also turned the golfer
    // would leave an aim other than 0.
    GroundAt(14000 + 40 * 44, 26000 - 100 * 44);
    InputState in{};
    in.mouseX = 320;
    in.mouseY = 300;
    in.keys[INSERT].state = KEY_HELD;
    in.keys[1].state = KEY_PRESSED | KEY_HELD;
    HandleAimInput(&in);
    in.keys[1].state = KEY_RELEASED;
    EXPECT_EQ(HandleAimInput(&in), 1);
    EXPECT_EQ(TheShotSettings.aim, 0);  // still at the pin, not at the point
}

TEST_F(AimTest, PuttKeepsItsAimAtThePoint)
{
    hole.FillLie(4);
    // FillLie is followed by Load, as in SetUp, so the hole is loaded with the new lie. Ball then
    // replaces the club with 18, which turns putting on.
    hole.Load(14000, 6000);
    Ball(14000, 26000, 18);
    const int32_t x = 14000 + 3 * 44, z = 26000 - 10 * 44;
    GroundAt(x, z);
    EXPECT_EQ(Click(320, 300), 1);
    // VectorAngle's low 16 bits are one turn, and the shift brings them to the 4096 steps of aim:
    // 0x4000, a quarter turn, becomes 1024.
    EXPECT_EQ(TheShotSettings.aim, (VectorAngle(IntVector{x - 14000, 0, z - 26000}) & 0xFFFF) >> 4);
    RunShotPrediction();
    EXPECT_LE(Yards(TheTrajectory.landingX - x, TheTrajectory.landingZ - z), 2);
}

TEST_F(AimTest, ClickOnTheSkyChangesNothing)
{
    // Neither value is one that Ball sets, so a reset would show up as well as a new aim. The
    // ground point is still SetUp's (-1, -1).
    TheShotSettings.aim = 123;
    TheShotSettings.power = 66;
    EXPECT_EQ(Click(320, 20), 0);
    EXPECT_EQ(TheShotSettings.aim, 123);
    EXPECT_EQ(TheShotSettings.power, 66);
}

TEST_F(AimTest, NearestTrajectoryPoint)
{
    TheTrajectory.count = 0;
    EXPECT_EQ(NearestTrajectoryPoint(0, 0), -1);
    TheTrajectory.count = 4;
    TheTrajectory.points[0] = {100, 0, 100};
    TheTrajectory.points[1] = {110, 0, 100};
    // The height of 50 must not count. From (80, 100) this point is 10 away on the ground against
    // 20 for point 0, but with its height it would be about 51 away and lose.
    TheTrajectory.points[2] = {90, 50, 100};
    TheTrajectory.points[3] = {110, 0, 100};
    EXPECT_EQ(NearestTrajectoryPoint(100, 100), 0);
    EXPECT_EQ(NearestTrajectoryPoint(100 + 5, 100), 0);  // a tie with point 1: the first
    // Points 1 and 3 are the same, so the lower index wins here too.
    EXPECT_EQ(NearestTrajectoryPoint(120, 100), 1);
    EXPECT_EQ(NearestTrajectoryPoint(80, 100), 2);
}
