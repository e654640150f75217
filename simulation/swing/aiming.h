// Aiming input while a human player prepares a shot: keys turn the aim and change the
// power and the shaped-shot spin (holding a key speeds it up over three seconds), the
// right button drags the spin, and a click aims so that the predicted landing falls on
// the ground point clicked.
#pragma once

#include <cstdint>

struct InputState;

struct AimInputState {
    uint32_t lastKeyMask;  // Left, Right, Up, Down, Home, End, Insert, Delete: bits 0..7
    int32_t holdStart;     // game ms
    int32_t lastTime;
    int32_t armed;         // 1 after a left press: a click or drag aims only while armed
    int32_t dragging;      // 1 while the right button shapes the shot
    int32_t lastClickX, lastClickY;  // (-1, -1) for none
};

extern AimInputState AimInput;

// Null resets the aiming state and returns 0; with input, 1 when aim, power or spin
// changed or a click was handled.
int HandleAimInput(const InputState* input);

// Aims the shot at a ground point (game units); returns 1.
int AimAtPoint(int32_t x, int32_t z);

// The predicted path of the shot as it stands, for the trail.
void RunShotPrediction();

// Index of the path point nearest to (x, z) on the ground, the first of equals; -1 for
// an empty path.
int NearestTrajectoryPoint(int32_t x, int32_t z);

// The ground point under a screen pixel, game units: the overhead map's first, then the
// 3D view's; 0 when the pixel shows no ground.
int GroundPointUnderCursor(int screenX, int screenY, int32_t& x, int32_t& z);
