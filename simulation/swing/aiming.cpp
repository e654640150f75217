/*
 * Turns one frame of keys and mouse into changes of aim, spin and power in TheShotSettings, while
 * AimInput carries the hold times and the last click from frame to frame. A left click goes
 * through GroundPointUnderCursor to AimAtPoint, which runs the shot prediction again and again and
 * halves the power range until the landing fits the point. HandleAimInput with null clears the
 * carried state, so that an old hold or drag does not reach into the next shot.
 */
#include "simulation/swing/aiming.h"

#include "platform/display/display.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/launch.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/swing_meter.h"

AimInputState AimInput{0, 0, 0, 0, 0, -1, -1};

namespace {

constexpr int KEY_LEFT_BUTTON = 1;
constexpr int KEY_RIGHT_BUTTON = 2;
constexpr int KEY_SHIFT = 16;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int MASK_KEYS[8] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_HOME, KEY_END, KEY_INSERT, KEY_DELETE};

int Held(const InputState* in, int key) { return (in->keys[key].state & KEY_HELD) != 0; }
int Pressed(const InputState* in, int key) { return (in->keys[key].state & KEY_PRESSED) != 0; }
int Released(const InputState* in, int key) { return (in->keys[key].state & KEY_RELEASED) != 0; }

int32_t Direction(int32_t dx, int32_t dz) { return (VectorAngle(IntVector{dx, 0, dz}) & 0xFFFF) >> 4; }

int32_t Distance(int32_t dx, int32_t dz)
{
    const int64_t square = (static_cast<int64_t>(dx) * dx) + (static_cast<int64_t>(dz) * dz);
    // The square is capped before the cast; without the cap a long distance would wrap to a short
    // one.
    return IntSqrt(square > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(square));
}

struct Landing {
    int32_t direction, distance;
};

// Writes its trial power and aim into the global settings and reads the landing back from
// TheTrajectory, so the caller has to set the final values itself.
Landing PredictWithPower(int32_t power, int16_t aim)
{
    TheShotSettings.power = power;
    TheShotSettings.aim = aim;
    RunShotPrediction();
    const int32_t dx = TheTrajectory.landingX - TheBallPosition.x;
    const int32_t dz = TheTrajectory.landingZ - TheBallPosition.z;
    return {Direction(dx, dz), Distance(dx, dz)};
}

}  // namespace

int GroundPointUnderCursor(int screenX, int screenY, int32_t& x, int32_t& z)
{
    // The pair (-1, -1) marks no hit. The second lookup runs only while both values are untouched,
    // and x and z are left alone when 0 is returned.
    float X = -1.0f, Z = -1.0f;
    if (LibraryEntries.GetWorldMapPosition_)
        LibraryEntries.GetWorldMapPosition_(static_cast<float>(screenX), static_cast<float>(screenY), &X, &Z);
    if (X == -1.0f && Z == -1.0f && LibraryEntries.ScreenToWorld_)
        LibraryEntries.ScreenToWorld_(static_cast<float>(screenX), static_cast<float>(screenY), &X, &Z);
    if (X == -1.0f && Z == -1.0f)
        return 0;
    // 8192 world units make one map cell of 440 game units, and Z runs the other way from 524288,
    // which is 64 cells. X = 16384 gives x = 880; Z = 516096 gives z = 440.
    x = static_cast<int32_t>((X * 440.0f) / 8192.0f);
    z = static_cast<int32_t>(((524288.0f - Z) * 440.0f) / 8192.0f);
    return 1;
}

int HandleAimInput(const InputState* input)
{
    ShotSettings& shot = TheShotSettings;
    AimInputState& s = AimInput;
    if (!input) {
        shot.spinChanged = 0;
        s.lastKeyMask = 0;
        s.holdStart = 0;
        s.lastTime = 0;
        s.armed = 0;
        s.dragging = 0;
        shot.aim = static_cast<int16_t>(shot.aim & 0xFFF);
        s.lastClickX = -1;
        s.lastClickY = -1;
        GolferSpot.heading = shot.aim;
        return 0;
    }

    shot.spinChanged = 0;
    int changed = 0;

    // How many milliseconds this frame counts for: held keys speed up over 3 s.
    const int32_t now = static_cast<int32_t>(GetGameTime());
    uint32_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (Held(input, MASK_KEYS[i]))
            mask |= 1u << i;
    int32_t rate = 20;
    // Any change in the set of held keys starts the ramp again at 20 ms. With 50 ms frames, a key
    // held for 1500 ms counts (1500 * 30) / 3000 + 20 = 35 ms, and from 3000 ms on the full 50.
    if (mask != 0 && mask == s.lastKeyMask) {
        const int32_t dt = now - s.lastTime;
        s.lastTime = now;
        rate = dt;
        if (now - s.holdStart < 3000)
            rate = (((now - s.holdStart) * (dt - 20)) / 3000) + 20;
    } else {
        s.lastKeyMask = mask;
        rate = 20;
        s.holdStart = now;
        s.lastTime = now;
    }

    int hasTurn = 0, hasSpin = 0, hasPower = 0;
    int32_t spinInput = 0, turnInput = 0, powerInput = 0;

    const int32_t cursorX = input->mouseX, cursorY = input->mouseY;
    const int leftPressed = Pressed(input, KEY_LEFT_BUTTON);
    const int leftHeld = Held(input, KEY_LEFT_BUTTON);
    const int leftReleased = Released(input, KEY_LEFT_BUTTON);
    const int rightHeld = Held(input, KEY_RIGHT_BUTTON);
    if (leftPressed) {
        s.dragging = 0;
        s.armed = 1;
    }
    // Both the press and the release of the right button set a new origin, so a spin drag starts
    // from zero offset.
    if (leftPressed || Pressed(input, KEY_RIGHT_BUTTON) || Released(input, KEY_RIGHT_BUTTON)) {
        s.lastClickX = cursorX;
        s.lastClickY = cursorY;
    }
    if (leftHeld || rightHeld || leftReleased) {
        if (s.lastClickX == -1 && s.lastClickY == -1) {
            s.lastClickX = cursorX;
            s.lastClickY = cursorY;
        }
        const int32_t dx = s.lastClickX - cursorX;
        const int32_t dy = s.lastClickY - cursorY;
        // Forgetting the keys while a button is in use keeps the next frame's rate at 20, so a key
        // held meanwhile does not speed up.
        s.lastKeyMask = 0;
        if (leftHeld || leftReleased) {
            // Spin by mouse needs the right button together with the left one. The origin does not
            // follow the cursor, so the offset acts as a speed and adds spin every frame it is
            // kept. With 640 pixels of width and a rate of 20, 64 pixels to the left give an input
            // of 32.
            if (rightHeld) {
                s.dragging = 1;
                const int width = TheDisplay && TheDisplay->width ? TheDisplay->width : 640;
                spinInput = static_cast<int32_t>((static_cast<int64_t>(dx) * 4 * 4 * rate) / width);
                hasSpin = spinInput != 0;
            } else if (!s.dragging && s.armed) {
                if (leftReleased)
                    s.armed = 0;
                int32_t x = 0, z = 0;
                // While the button is held only a moved cursor is handled, which spares the many
                // predictions of AimAtPoint; the release is handled even without movement.
                if ((dx != 0 || dy != 0 || leftReleased) && GroundPointUnderCursor(cursorX, cursorY, x, z)) {
                    // With Insert held the pixel still has to show ground, but the point is not
                    // used: the power search runs instead.
                    if (Held(input, KEY_INSERT))
                        (void)SearchShotPower(false);
                    else
                        AimAtPoint(x, z);
                    changed = 1;
                    s.lastClickX = cursorX;
                    s.lastClickY = cursorY;
                    s.dragging = 0;
                }
            }
        }
    }

    const int left = Held(input, KEY_LEFT), right = Held(input, KEY_RIGHT);
    // With Shift the left and right keys shape the spin in place of turning, and replace any spin
    // from the mouse; up and down do nothing then.
    if (Held(input, KEY_SHIFT)) {
        if (left) {
            spinInput = rate;
            hasSpin = 1;
        } else if (right) {
            spinInput = -rate;
            hasSpin = 1;
        }
    } else {
        if (left || right) {
            turnInput = rate;
            hasTurn = 1;
        }
        if (Held(input, KEY_UP) || Held(input, KEY_DOWN)) {
            powerInput = rate;
            hasPower = 1;
        }
    }

    if (hasTurn) {
        // A full turn of 4096 takes 20000 ms of counted time: a rate of 20 gives 81920 / 20000 = 4
        // steps. With both keys held the two changes cancel out.
        const int32_t d = (turnInput << 12) / 20000;
        int32_t aim = shot.aim;
        if (left)
            aim -= d;
        if (right)
            aim += d;
        // The mask wraps the circle in both directions: 2 - 4 gives 4094.
        shot.aim = static_cast<int16_t>(aim & 0xFFF);
        GolferSpot.heading = shot.aim;
        changed = 1;
    }
    if (hasSpin && !shot.putting) {
        const int32_t d = (spinInput << 8) / 3000;
        shot.spinChanged = 1;
        // The first input picks the side, 1 for positive and 2 for negative, and the amount then
        // grows from zero on that side.
        if (shot.spinState == 0) {
            shot.spinState = spinInput > 0 ? 1 : 2;
            shot.spinAmount = 0;
        }
        if (shot.spinState == 1)
            shot.spinAmount += d;
        else
            shot.spinAmount -= d;
        if (shot.spinAmount > SPIN_AMOUNT_FULL)
            shot.spinAmount = SPIN_AMOUNT_FULL;
        // Going back through zero ends the spin instead of changing sides: in state 1 an amount of
        // 3 with a step of -5 gives amount 0 and state 0, and the next input chooses a side anew.
        if (shot.spinAmount < 0) {
            shot.spinAmount = 0;
            shot.spinState = 0;
        }
        changed = 1;
    }
    if (hasPower) {
        // 100 points take 7000 ms, so a rate of 20 rounds to 0; the minimum of 1 below keeps the
        // keys working on short frames. When putting, the step is a third.
        int32_t d = (powerInput * 100) / 7000;
        if (shot.putting)
            d /= 3;
        if (d < 1)
            d = 1;
        if (Held(input, KEY_DOWN)) {
            shot.power -= d;
            if (shot.power < 0)
                shot.power = 0;
        }
        if (Held(input, KEY_UP)) {
            // The upper limit depends on the shot type, so it is looked up through the checked
            // index.
            const int32_t highest = ShotTypeTable[ShotTypeIndex()].highestPower;
            shot.power += d;
            if (shot.power > highest)
                shot.power = highest;
        }
        shot.meterPower = shot.power;
        changed = 1;
    }
    return changed;
}

// Searches power 0..100 by halving, in at most seven rounds of three predictions each. It ends
// when hi and lo are neighbours and takes hi. A point out of reach moves lo up to 99 and leaves
// the power at 100.
int AimAtPoint(int32_t x, int32_t z)
{
    ShotSettings& shot = TheShotSettings;
    const int32_t bx = TheBallPosition.x, bz = TheBallPosition.z;
    int16_t aim = static_cast<int16_t>(Direction(x - bx, z - bz));
    const int16_t a0 = aim;
    GolferSpot.heading = aim;
    const int32_t D = Distance(x - bx, z - bz);
    int32_t hi = 100, lo = 0;
    for (;;) {
        const int32_t mid = (hi + lo) / 2;
        GolferSpot.heading = aim;
        if (mid == hi || mid == lo)
            break;
        const Landing atHi = PredictWithPower(hi, aim);
        const Landing atMid = PredictWithPower(mid, aim);
        const Landing atLo = PredictWithPower(lo, aim);
        if (atLo.distance <= D && D < atMid.distance) {
            // Adds the miss in direction to the aim: wanting 1000 and landing at 1010 moves the
            // aim by -10. Putts skip this and stay aimed straight at the point.
            if (!shot.putting)
                aim = static_cast<int16_t>(aim + static_cast<int16_t>(a0 - atLo.direction));
            hi = mid;
        } else {
            if (!shot.putting)
                aim = static_cast<int16_t>(aim + static_cast<int16_t>(a0 - atHi.direction));
            lo = mid;
        }
    }
    shot.aim = aim;
    shot.power = hi;
    shot.meterPower = hi;
    return 1;
}

void RunShotPrediction()
{
    // Slope counts only in pro arc mode and wind not at all, so the predicted path can differ from
    // the real shot.
    SlopeOnRoll = ProArcMode ? 1 : 0;
    WindOnFlight = 0;
    PredictShot();
    // PredictWithPower reads the landing after this call, so the restored state must not include
    // TheTrajectory.
    RestoreShotState();
    ResetSwingMeter();
}

int NearestTrajectoryPoint(int32_t x, int32_t z)
{
    const Trajectory& tr = TheTrajectory;
    // The count is capped at the array size so that the loop stays inside the points.
    const int count = tr.count < TRAJECTORY_MAX_POINTS ? tr.count : TRAJECTORY_MAX_POINTS;
    int best = -1;
    int64_t bestSquare = 0;
    for (int i = 0; i < count; ++i) {
        const int64_t dx = tr.points[i].x - x, dz = tr.points[i].z - z;
        const int64_t square = (dx * dx) + (dz * dz);
        if (best < 0 || square < bestSquare) {
            best = i;
            bestSquare = square;
        }
    }
    return best;
}
