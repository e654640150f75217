// The moving camera: the timed flight between two cameras, the flight to the coming
// shot, free look, and the user's camera keys and mouse drag.
#include "simulation/view/camera.h"

#include <algorithm>

#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/ui_frame.h"
#include "media/sound/sound_manager.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"

namespace {

// Both times are renewed on every step with no camera key down, so a hold is measured from the
// last idle step. The anchor is where the mouse stood when the drag began.
struct UserControlState {
    uint32_t heldSince;   // game time the camera keys went down
    uint32_t lastFrame;   // game time of the previous step
    bool anchored;        // a drag is under way
    int32_t anchorX, anchorY;
};

UserControlState Control;

bool Held(const InputState& input, int key)
{
    return (input.keys[key].state & KEY_HELD) != 0;
}

bool Pressed(const InputState& input, int key)
{
    return (input.keys[key].state & KEY_PRESSED) != 0;
}

int32_t Scaled(int64_t value, int64_t numerator, int64_t denominator)
{
    // Multiplies in 64 bits first and cuts towards zero: a step of 20 with 1650 / 7000 gives 4,
    // while a step of 4 gives 0.
    return static_cast<int32_t>((value * numerator) / denominator);
}

int32_t Interpolate(int32_t from, int32_t change, int64_t t, int64_t duration)
{
    // The duration must not be zero; FlyCamera leaves its loop before it gets here in that case.
    return from + static_cast<int32_t>((static_cast<int64_t>(change) * t) / duration);
}

int16_t AngleChange(int16_t from, int16_t to)
{
    // Takes the short way round: from 4000 to 100 is 196, not -3900.
    return static_cast<int16_t>(AngleDifference((from * 16) & 0xFFFF, (to * 16) & 0xFFFF) >> 4);
}

bool SameCamera(const CameraRecord& a, const CameraRecord& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.pitch == b.pitch && a.yaw == b.yaw && a.roll == b.roll;
}

void StoreDistanceToPin()
{
    TheTrajectory.distanceToPin = GroundDistance(CameraTarget.x - PinPosition.x, CameraTarget.z - PinPosition.z);
}

}  // namespace

void FlyCamera(const CameraRecord* from, const CameraRecord* to, int32_t duration)
{
    // Neither record may be TheCamera itself, since the loop overwrites it while still reading
    // both; callers pass copies.
    if (!from || !to)
        return;
    const int16_t pitchChange = AngleChange(from->pitch, to->pitch);
    const int16_t yawChange = AngleChange(from->yaw, to->yaw);
    const int16_t rollChange = AngleChange(from->roll, to->roll);
    // Any key release ends the flight, so input from before it is cleared first.
    ClearInput();
    const uint32_t start = GetGameTime();
    for (;;) {
        const InputState* input = ReadInput();
        const int64_t t = static_cast<int64_t>(GetGameTime() - start);
        if (t >= duration || QuitGameRequested || (input && (input->summary & INPUT_KEY_RELEASED)))
            break;
        TheCamera.x = Interpolate(from->x, to->x - from->x, t, duration);
        TheCamera.y = Interpolate(from->y, to->y - from->y, t, duration);
        TheCamera.z = Interpolate(from->z, to->z - from->z, t, duration);
        TheCamera.pitch = static_cast<int16_t>(Interpolate(from->pitch, pitchChange, t, duration));
        TheCamera.yaw = static_cast<int16_t>(Interpolate(from->yaw, yawChange, t, duration));
        TheCamera.roll = static_cast<int16_t>(Interpolate(from->roll, rollChange, t, duration));
        if (SameCamera(TheCamera, *to))
            break;
        DrawAndPresentPlayView();
        // Comes after the drawing, because CameraPosition holds the last applied camera and not
        // the record just interpolated.
        SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                         TheCamera.roll);
        UpdateAmbience();
        UpdateWind();
    }
    // Also reached when the flight is cut short, so the camera never stays halfway.
    TheCamera = *to;
    DrawAndPresentPlayView();
}

void MoveCameraToShot()
{
    CameraRecord before, after;
    // Must be copied before the placements below overwrite the record. They put the camera at its
    // goal at once; the flight then starts over from this copy, while a fixed camera simply stays
    // at the goal.
    CopyCamera(&before);
    const PlayerRecord* player = ShotPlayer();
    if (player && !(player->flags & PLAYER_HUMAN))
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 1);
    // Choosing the current mode again also lets modes 0 and 12 swap to suit the ball's new lie.
    SetCameraMode(CurrentCameraMode);
    CopyCamera(&after);
    if (!FixedCameraMode)
        FlyCamera(&before, &after, 3000);
}

void FreeLookCamera()
{
    // Set directly and not through SetCameraMode, which would reset the pitch and place the camera
    // itself.
    CurrentCameraMode = CAMERA_FREE;
    CameraTarget = {TheBallPosition.x, TheBallPosition.z};
    SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 1);
    DrawAndPresentPlayView();
    // From here the camera turns on the spot.
    CameraDistance = 0;
    // The camera becomes its own target at distance 0, so RecomputeCamera keeps it in place while
    // the yaw changes. The signs undo the negated storage.
    CameraTarget = {-TheCamera.x, -TheCamera.z};
    ClearInput();
    while (!QuitGameRequested) {
        InputState* input = ReadInputFor("the free look camera");
        // A frame the pump took over (quit menu, end of the demo) moves no camera; a
        // quit ends the loop at its test.
        if (!RunUiFrame(input))
            UserCameraStep(input);
        DrawAndPresentPlayView();
        // A left press with the right button held belongs to the height drag, so it does not end
        // free look.
        if (input && (Pressed(*input, HOST_KEY_RETURN)
                      || (Pressed(*input, HOST_KEY_MOUSE_LEFT) && !Held(*input, HOST_KEY_MOUSE_RIGHT))))
            break;
    }
}

void UserCameraStep(const InputState* input)
{
    UserCameraControl(input, CurrentCameraMode);
    // The controls change only target, distance, height, yaw and pitch; this turns them into a
    // position, and in modes 4 to 9 and 12 it replaces the pitch.
    RecomputeCamera();
    GroundClearanceEachFrame = 1;
}

void UpdateUserCamera(const InputState* input)
{
    UserCameraStep(input);
}

void UserCameraControl(const InputState* input, uint8_t mode)
{
    const uint32_t now = GetGameTime();
    // Page Up and Page Down are not listed, so held alone they work with the fixed step of 20.
    static constexpr int CAMERA_KEYS[] = {HOST_KEY_LEFT,   HOST_KEY_RIGHT,  HOST_KEY_UP,         HOST_KEY_DOWN,
                                          HOST_KEY_HOME,   HOST_KEY_END,    HOST_KEY_INSERT,     HOST_KEY_DELETE,
                                          HOST_KEY_MOUSE_LEFT, HOST_KEY_MOUSE_RIGHT};
    bool anyHeld = false;
    if (input)
        for (int key : CAMERA_KEYS)
            anyHeld = anyHeld || Held(*input, key);
    int32_t step = 20;
    if (!anyHeld) {
        Control = {now, now, false, 0, 0};
        if (!input)
            return;
    } else {
        const int64_t frameTime = static_cast<int64_t>(now - Control.lastFrame);
        const int64_t heldTime = static_cast<int64_t>(now - Control.heldSince);
        step = static_cast<int32_t>(frameTime);
        // The step moves from 20 to the frame time over three seconds of holding. With 50 ms
        // frames it is 35 after 1500 ms and 50 from 3000 ms on.
        if (heldTime < 3000)
            step = static_cast<int32_t>(20 + ((frameTime - 20) * heldTime) / 3000);
        Control.lastFrame = now;
    }

    const int32_t screenWidth = TheDisplay ? TheDisplay->width : 640;
    const int32_t screenHeight = TheDisplay ? TheDisplay->height : 480;
    int32_t heightChange = 0, forward = 0, turn = 0, pitchChange = 0;
    const bool left = Held(*input, HOST_KEY_MOUSE_LEFT), right = Held(*input, HOST_KEY_MOUSE_RIGHT);
    if (left || right) {
        // The anchor stays put until both buttons are up, so a mouse held still away from it keeps
        // the camera moving. On a screen 480 high, 120 pixels up equals one key step.
        if (!Control.anchored) {
            Control.anchored = true;
            Control.anchorX = input->mouseX;
            Control.anchorY = input->mouseY;
        }
        const int64_t dx = Control.anchorX - input->mouseX;
        const int64_t dy = Control.anchorY - input->mouseY;
        if (right && left) {
            heightChange = static_cast<int32_t>((dy * 4 * step) / screenHeight);
        } else if (right) {
            forward = static_cast<int32_t>((dy * 4 * step) / screenHeight);
            turn = static_cast<int32_t>((dx * 4 * step) / screenWidth);
            if (mode == CAMERA_FREE)
                turn = -turn;
        }
    } else {
        Control.anchored = false;
    }
    const bool shift = Held(*input, HOST_KEY_SHIFT);
    // With shift the up and down keys change the height instead, adding to whatever the drag gave.
    int32_t& upDown = shift ? heightChange : forward;
    if (Held(*input, HOST_KEY_UP))
        upDown += step;
    if (Held(*input, HOST_KEY_DOWN))
        upDown -= step;
    if (Held(*input, HOST_KEY_RIGHT))
        turn += step;
    if (Held(*input, HOST_KEY_LEFT))
        turn -= step;
    if (Held(*input, HOST_KEY_PAGE_DOWN))
        pitchChange += step;
    if (Held(*input, HOST_KEY_PAGE_UP))
        pitchChange -= step;

    // These two modes accept only turning; their distance of 0, pitch and height stay as placed.
    if (mode != CAMERA_GOLFER_EYE && mode != CAMERA_AERIAL_GREEN) {
        // A pitch below zero wraps to the top of the circle and is taken as 0: 3 - 7 becomes 4092,
        // then 0. Values from 513 to 3072 stop at 512.
        int32_t pitch = (TheCamera.pitch + Scaled(pitchChange, 4096, 11000)) & 4095;
        if (pitch > 3072)
            pitch = 0;
        else if (pitch > 512)
            pitch = 512;
        if (mode == CAMERA_FREE) {
            const int64_t m = (static_cast<int64_t>(forward) * 28160) / 25000;
            // Forward is away from the yaw's side, hence the signs opposite to those of the orbit.
            // Shifting by 16 moves the target by m itself, 22 units for a step of 20. A blocked
            // cell leaves the target where it was.
            const int32_t x = CameraTarget.x - static_cast<int32_t>((Sin16(TheCamera.yaw * 16) * m) >> 16);
            const int32_t z = CameraTarget.z + static_cast<int32_t>((Cos16(TheCamera.yaw * 16) * m) >> 16);
            if (!IsBlockedCell(static_cast<int16_t>(x), static_cast<int16_t>(z)))
                CameraTarget = {x, z};
        } else {
            CameraDistance = std::clamp(CameraDistance - Scaled(forward, 1650, 7000), 110, 1760);
        }
        StoreDistanceToPin();
        CameraHeight = std::clamp(CameraHeight + Scaled(heightChange, 650, 7000), 350, 1000);
        TheCamera.pitch = static_cast<int16_t>(std::clamp(pitch, 0, 512));
    }
    // Wraps instead of stopping: yaw 2 with a turn of -20 goes back 7 to 4091.
    TheCamera.yaw = static_cast<int16_t>((TheCamera.yaw + Scaled(turn, 4096, 11000)) & 4095);
}
