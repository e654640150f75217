// The cameras of the television view windows during a flight: each window moves on
// through its script as the ball passes its switch points, and its camera is placed by
// the view type (fixed, chasing the ball, or at the top of the flight turning after it).
#pragma once

#include <cstdint>

extern uint8_t ViewCamerasRunning;  // set at the strike, cleared at the end of the flight
extern int16_t ChaseDistance;       // 660 at the start of every flight

// Once a frame for each window, before the frame's DrawGameView: adds the window.
void UpdateViewWindowCamera(int window);

// The first-camera placement of view kinds 0 to 9; the camera mode is kept.
void PlaceViewCamera(int kind);

// For tests: as at start.
void ResetViewCameras();
