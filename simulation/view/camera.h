// The one camera that looks at the hole: its record, the fifteen modes a player chooses
// before a shot, the framing search that fits ball and pin on screen, the orbit round
// its target, the hand-over to the 3D library, the timed flight between two cameras,
// free look and the user's camera keys, and the library's static view.
// Angles are 12-bit (4096 per turn, << 4 for Angle16); a ground direction a is
// (sin a, -cos a). A camera with yaw a stands on the a side of its target and looks
// back at it. The record keeps x and z negated: every ground query and every hand-over
// takes them back first.
#pragma once

#include <cstdint>

#include "platform/core/fixed_math.h"

struct InputState;

struct CameraRecord {
    int32_t x;      // ground x, stored negated
    int32_t y;      // height, game units
    int32_t z;      // ground z, stored negated
    int16_t pitch;  // 12-bit; positive looks down
    int16_t yaw;    // 12-bit direction from the target to the camera
    int16_t roll;   // 12-bit; 0 in practice
};

enum CameraMode : uint8_t {
    CAMERA_BEHIND_GOLFER = 0,
    CAMERA_GOLFER_EYE = 1,
    CAMERA_AERIAL_PAN = 2,
    CAMERA_FAIRWAY = 3,
    CAMERA_GREEN = 4,
    CAMERA_GREEN_LEFT = 5,
    CAMERA_GREEN_RIGHT = 6,
    CAMERA_GREEN_HIGH = 7,
    CAMERA_GREEN_LEFT_HIGH = 8,
    CAMERA_GREEN_RIGHT_HIGH = 9,
    CAMERA_AERIAL_GREEN = 10,
    CAMERA_BEHIND_PIN = 11,
    CAMERA_BEHIND_GOLFER_GREEN = 12,
    CAMERA_END_OF_ARC = 13,
    CAMERA_FREE = 14,
};

struct CameraGroundPoint {
    int32_t x, z;
};

struct CameraPoint {
    int32_t x, height, z;
};

extern CameraRecord TheCamera;
extern uint8_t CurrentCameraMode;           // a CameraMode; 0 at start
extern CameraGroundPoint CameraTarget;      // the ground point the camera orbits
extern int32_t CameraDistance;              // the camera stands 2 x this from its target
extern int32_t CameraHeight;                // above the highest ground round it; 350 at start
extern int32_t ShotCameraHeight;            // base height of the framing search; 382 at start
extern int32_t DefaultCameraDistance;       // 110 until the first framing search, then 400
extern uint8_t StaticViewOn;                // the library's static view is on
extern CameraPoint CameraPosition;          // of the last ApplyCamera, unnegated
extern int32_t CameraYaw16, CameraPitch16;  // of the last ApplyCamera, Angle16
extern Matrix34 ViewMatrix;                 // world to view, of the last ApplyCamera
extern uint8_t GroundClearanceEachFrame;    // the play view keeps the camera above ground; 1
extern uint8_t ApplyCameraEachFrame;        // the play view applies the camera each frame; 1

// Chooses and places a mode: 0 on the green becomes 12, 12 off the green becomes 0.
void SetCameraMode(uint8_t mode);

// Framing search round a ground point: places the camera on the yaw the code gives
// (0 or more: that yaw; -1 from the pin, or the first waypoint from the tee spot; -2 the
// same +- 512 at random; -3 the aim; -4 the aim + 2048) at the nearest fit of ball and
// pin inside the display window. Flags: 0 doubles height and distance and allows 880;
// 2 allows 220, any other 440. With no fit the camera stays where the last try left it.
void SetupShotCamera(int16_t x, int16_t z, int16_t code, uint8_t flags);

// Places the camera from target, yaw, distance and height; the pitch by mode.
void RecomputeCamera();

// Builds the view matrix and hands camera and window to the library: replace 1 sets
// the single display window, 0 adds one for this frame. Never below 350 above ground.
void ApplyCamera(int replace);

// Camera height := the highest ground round it + CameraHeight.
void PutCameraAboveGround();

// Copies TheCamera into the record; nothing for null.
void CopyCamera(CameraRecord* destination);

// Flies the camera from one record to the other in duration ms of game time, a frame
// drawn and presented at each step; a key release or a quit cuts it short. Ends on `to`
// exactly. Nothing when either record is null.
void FlyCamera(const CameraRecord* from, const CameraRecord* to, int32_t duration);

// The camera for the coming shot, flown to in 3000 ms unless the camera is fixed.
void MoveCameraToShot();

// Free look in mode 14 until Enter or a left click (not while the right button is held).
void FreeLookCamera();

// One frame of the user's camera keys and drag, then RecomputeCamera.
void UserCameraStep(const InputState* input);
void UpdateUserCamera(const InputState* input);

// The camera keys of one frame for a mode; null input resets the held time.
void UserCameraControl(const InputState* input, uint8_t mode);

// Switches the library's static view on at the camera target, or off.
void SetStaticView(int on);

// The signed shortest difference d from a to b (Angle16): (a + d) mod 65536 = b.
int32_t AngleDifference(int32_t a, int32_t b);

// Projects points given in 1/16 game units through the library's last window: each
// result holds screen x, screen y and depth (negative: behind the camera), truncated.
struct ScreenPoint {
    int32_t x, y, depth, unused;
};
void ProjectToScreen(const FloatVector* points, ScreenPoint* results, int count);

// The direction from one ground point to another as a 12-bit angle.
int16_t GroundDirection(int32_t fromX, int32_t fromZ, int32_t toX, int32_t toZ);
// IntSqrt of the squared ground distance, the square taken in 64 bits.
int32_t GroundDistance(int32_t dx, int32_t dz);

// For tests: every camera global back to its start value.
void ResetCameraGlobals();
