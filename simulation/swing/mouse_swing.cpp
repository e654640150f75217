/*
 * Plays a swing from mouse movement. The controller treats the club as a mass on an angle:
 * vertical mouse speed drives it up to the top and back down, and sideways movement shifts the
 * accuracy. When the angle falls below the address angle, the speed there becomes the power, and
 * power and accuracy go into TheShotSettings. ResetMouseSwing has to come before the first step,
 * as it sets the constants and begins the swing. BeginMouseSwing takes over mouse, cursor and
 * view, and EndMouseSwing gives them back.
 */
#include "simulation/swing/mouse_swing.h"

#include <cmath>
#include <cstdio>

#include "ingame_ui/turn/swing_view.h"
#include "media/commentary/shot_commentary.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"

namespace {

constexpr uint8_t SWING_GROUP = 21;
constexpr uint8_t START_GROUP = 4;
constexpr int KEY_LEFT_BUTTON = 1;
constexpr int KEY_ESCAPE = 27;
// One clip per shot type; types 2 and 3 share clip 3.
constexpr int CLIPS[12] = {0, 1, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11};

int32_t Now() { return static_cast<int32_t>(GetGameTime()); }

int ScreenHeight() { return TheDisplay && TheDisplay->height ? TheDisplay->height : 480; }
int ScreenWidth() { return TheDisplay && TheDisplay->width ? TheDisplay->width : 640; }

void ShowSwingClipFrame(int32_t clip, int32_t frame)
{
    SetCurrentGolferFrame(clip, frame);
}

}  // namespace

int MouseSwingClip(int shotType, int putting)
{
    if (putting)
        return 12;
    return shotType >= 0 && shotType < 12 ? CLIPS[shotType] : CLIPS[0];
}

void MouseSwingController::ApplySwingFrame()
{
    // The lower limit is applied last, so a frame count of 0 still gives frame 0.
    if (frame > frameCount - 1)
        frame = frameCount - 1;
    if (frame < 0)
        frame = 0;
    ShowSwingClipFrame(TheShotCommentary.firstSwingClip, frame);
}

void MouseSwingController::DrawMouseSwingNeedle()
{
    // After the swing the angle is -1000, which must not reach the needle.
    if (!(flags & MOUSE_SWING_ACTIVE))
        return;
    ApplySwingFrame();
    SetSwingNeedle(static_cast<int>((angle * 100.0f) / topAngle), static_cast<int>(accuracy));
}

// Returns 0 only on the step that completes the swing; an inactive, waiting or zero-length step
// gives 1 as well.
int MouseSwingController::StepMouseSwing(const InputState* input)
{
    now = Now();
    const int32_t ms = now - lastTime;
    stepSeconds = static_cast<float>(ms) / 1000.0f;
    // Updated before the early returns, so the time spent waiting does not count as one long step
    // when the mouse starts to move.
    lastTime = now;
    if (!(flags & MOUSE_SWING_ACTIVE))
        return 1;
    const int32_t deltaX = input ? input->deltaX : 0;
    const int32_t deltaY = input ? input->deltaY : 0;
    // The swing starts with the first vertical movement of at least 2; smaller jitter is ignored.
    if ((flags & MOUSE_SWING_WAITING) && deltaY <= 1)
        return 1;
    // Two steps in one millisecond: nothing to integrate.
    if (ms <= 0)
        return 1;
    const float vy = static_cast<float>(deltaY) / stepSeconds;
    const float vx = static_cast<float>(deltaX) / stepSeconds;
    flags &= ~MOUSE_SWING_WAITING;

    const float height = static_cast<float>(ScreenHeight());
    // Integrates in steps of 10 ms plus the rest, 25 ms as 10, 10 and 5, so that a slow frame does
    // not make one coarse step.
    for (int32_t left = ms; left > 0; left -= 10) {
        const float h = left >= 10 ? 0.01f : static_cast<float>(left) / 1000.0f;
        // Sideways movement spoils or corrects the accuracy; without it the swing
        // drifts back toward straight.
        if (deltaX != 0)
            accuracy -= gain * 250.0f * accuracyFactor * vx * h * 0.125f;
        else
            accuracy -= ((accuracy - 1024.0f) * h) / 0.5f;
        // The limits lie 475 on either side of the straight value 1024.
        if (accuracy < 549.0f)
            accuracy = 549.0f;
        if (accuracy > 1499.0f)
            accuracy = 1499.0f;
        // Positive vertical movement gives a negative drive and speed, which raises the angle
        // below: the backswing. At 2400 pixels a second, height 480 and h = 0.01 the drive is
        // -125, a speed change of -1.25.
        drive = (gain * -1.0f * vy) / (height * h);
        // A drive below 1 counts as no movement. The club then brakes, losing a tenth of its speed
        // in each 10 ms step.
        if (static_cast<int32_t>(drive) != 0)
            force = mass * drive;
        else
            force = (-mass * angularSpeed) / 0.1f;
        newSpeed = ((mass * angularSpeed) + (force * h)) / mass;
        angleStep = (angularSpeed + newSpeed) * 0.5f * h;
        angle -= angleStep;
        angularSpeed = newSpeed;
    }
    // The club stops at the top, so the downswing builds its speed from zero and not against what
    // is left of the backswing.
    if (angle > topAngle) {
        angle = topAngle;
        angularSpeed = 0.0f;
    }
    if (angle < addressAngle) {
        angle = endAngle;
        impactSpeed = angularSpeed;
        TheShotSettings.accuracy = static_cast<int16_t>(accuracy);
        // A speed of 34 is power 100 and 17 is power 50; a faster swing counts up to 105.
        int32_t power = static_cast<int32_t>((std::fabs(impactSpeed) * 100.0f) / 34.0f);
        if (power > 105)
            power = 105;
        TheShotSettings.power = power;
        SwingMeter.powerMark = power;
        EndMouseSwing();
        StartPracticeFinishIfFlagged(*this);
        return 0;
    }
    // The clip follows the angle, with its last frame at the top: 31 frames at half the top angle
    // show frame 15.
    frame = static_cast<int32_t>((static_cast<float>(frameCount - 1) * angle) / topAngle);
    if (frame < 0)
        frame = 0;
    return 1;
}

void MouseSwingController::StartMouseSwingClip()
{
    const int clip = MouseSwingClip(TheShotSettings.shotType, TheShotSettings.putting);
    TheShotCommentary.swingGroup = SWING_GROUP;
    TheShotCommentary.firstSwingClip = clip;
    StartGolferAction(GOLFER_SWING);
    frameCount = ExtraAnimationFrames(clip);
    // At least one frame keeps frameCount - 1 from going negative in the frame calculations.
    if (frameCount < 1)
        frameCount = 1;
    frame = 0;
    ShowSwingClipFrame(clip, 0);
}

void MouseSwingController::BeginMouseSwing()
{
    accuracy = 1024.0f;
    topReached = 0;
    // The waiting flag holds the club at address until the mouse moves.
    flags |= MOUSE_SWING_ACTIVE | MOUSE_SWING_WAITING;
    angle = addressAngle;
    SwingMeter.powerMark = -19;
    StartMouseSwingClip();
    angularSpeed = 0.0f;
    impactSpeed = 0.0f;
    ShowMouseCursor(0);
    SetMouseMode(1);
    SetCursorPosClient(ScreenWidth() / 2, ScreenHeight() / 2);
    FreezeViewForSwing();
    // Taken last, so that the time spent on the set-up is not part of the first step.
    lastTime = Now();
}

void MouseSwingController::CancelMouseSwing()
{
    // Beginning first puts angle, speed and accuracy back to their start values; ending then
    // releases mouse, cursor and view.
    BeginMouseSwing();
    EndMouseSwing();
    TheShotSettings.power = 0;
}

void MouseSwingController::EndMouseSwing()
{
    // A value far outside the swing marks that none is running.
    angle = -1000.0f;
    flags &= ~MOUSE_SWING_ACTIVE;
    SwingMeter.needle = METER_REST;
    ShowMouseCursor(1);
    SetMouseMode(0);
    ResumeViewAfterSwing();
}

void MouseSwingController::ResetMouseSwing()
{
    // This call already begins a swing and takes the mouse. The mass must still be set before the
    // first step, which divides by it.
    InitSwingPhysics(*this);
    mass = 10.0f;
    // Replaces the end angle of -0.3 times the top angle just set by InitSwingPhysics.
    endAngle = addressAngle;
    lastTime = Now();
}

void MouseSwingController::ShutdownMouseSwing()
{
    SetMouseMode(0);
}

void MouseSwingController::ClearSwingControllerFlag()
{
    flags &= ~MOUSE_SWING_PRACTICE;
}

void MouseSwingController::SwingControllerNop()
{
}

void SetSwingControllerFlag(MouseSwingController& controller, int on)
{
    if (on)
        controller.flags |= MOUSE_SWING_PRACTICE;
    else
        controller.flags &= ~MOUSE_SWING_PRACTICE;
}

void StartPracticeFinishIfFlagged(MouseSwingController& controller)
{
    if (controller.flags & MOUSE_SWING_PRACTICE)
        StartGolferAction(GOLFER_PRACTICE_SWING_FINISH);
}

void InitSwingPhysics(MouseSwingController& c)
{
    c.angleScale = 1.2f;
    c.fullAngle = 7.5384f;
    c.accuracyFactor = 1.0f;
    // The top is 3.7692 and the limit 1.5 times that, 5.6538.
    c.topAngle = c.fullAngle * 0.5f;
    c.gain = 0.25f;
    c.limitAngle = c.topAngle * 1.5f;
    c.addressAngle = 0.0f;
    c.endAngle = c.topAngle * -0.3f;
    // Must follow the angle values, as the swing starts from addressAngle.
    c.BeginMouseSwing();
}

void SetSwingNeedle(int percent, int accuracy)
{
    if (percent < METER_REST)
        percent = METER_REST;
    if (percent > 118)
        percent = 118;
    SwingMeter.needle = percent;
    // Maps the accuracy to a signed mark: 1024 gives 0, and the controller's limits 549 and 1499
    // give -23 and 23.
    const int mark = ((accuracy - 1024) * 100) / 2048;
    SwingMeter.accuracyBand = mark;
    // The mark is never 0: a straight swing is stored as 1, while the band keeps the 0.
    SwingMeter.accuracyMark = mark == 0 ? 1 : mark;
}

void SetSwingFrameAndNeedle(int percent, int accuracy, int frame)
{
    ShowSwingClipFrame(TheShotCommentary.firstSwingClip, frame);
    SetSwingNeedle(percent, accuracy);
}

void RunMouseSwingLoop()
{
    TheShotCommentary.swingAccuracy = 1024;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.power = 0;
    TheShotCommentary.swingGroup = START_GROUP;
    TheShotCommentary.firstSwingClip = 0;
    StartGolferAction(GOLFER_SWING);
    MouseSwingController controller;
    controller.ResetMouseSwing();
    for (;;) {
        const InputState* input = ReadInputFor("the mouse swing");
        if (!input || (input->keys[KEY_ESCAPE].state & KEY_HELD)) {
            // Leaving gives back the mouse mode, the cursor and the view.
            controller.EndMouseSwing();
            TheShotSettings.power = 0;
            break;
        }
        // While the button stays down the swing begins again every frame, so it gets under way
        // only after the release.
        if (input->keys[KEY_LEFT_BUTTON].state & KEY_HELD) {
            // The swing starts again; the frame is shown as it stands.
            controller.BeginMouseSwing();
            PresentFrame();
            continue;
        }
        // The finished swing has already stored its result and released the mouse, so the loop
        // just ends.
        if (controller.StepMouseSwing(input) == 0)
            break;
        // Address gives frame 10 and the top of the swing, two thirds of the limit angle, gives
        // 17.
        int f = static_cast<int>((controller.angle * 11.0f) / controller.limitAngle + 10.0f);
        if (f < 0)
            f = 0;
        Begin2DDrawing();
        SetSwingFrameAndNeedle(static_cast<int>((controller.angle * 100.0f) / controller.topAngle),
                               TheShotSettings.accuracy, f);
        controller.DrawMouseSwingNeedle();
        char text[32];
        std::snprintf(text, sizeof text, "Frame: %d", f);
        PrintTextAt(20, 50, text);
        End2DDrawing();
        PresentFrame();
    }
}
