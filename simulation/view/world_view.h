// The world view of every in-game frame: the camera and window handed to the library,
// the ball with its shadow, the other players' balls, the flag, the trail and the green
// lines placed, the hole drawn, and the screen points of the ball's ground and the pin
// that the camera searches read. Also the aim of the shot and the golfer's facing.
#pragma once

#include <cstdint>

#include "simulation/view/camera.h"

struct DisplayWindowRecord {
    int16_t x, y, width, height;  // screen pixels
    float zoom;                   // 1.0
    float aspect;                 // (width x screen height) / (height x screen width)
};

struct DrawnBall {
    int16_t x, height, z;
};

struct ScreenMarker {
    int16_t x, y;
};

struct ScreenMarkerPair {
    ScreenMarker ground;  // the ground under the ball
    ScreenMarker pin;     // the pin's corner
};

extern DisplayWindowRecord DisplayWindow;  // handed over with the camera; 640 x 480 at start
extern DrawnBall DrawnBallPosition;        // where the ball sprite is drawn
extern uint8_t BallHeightFromFlight;       // set in a flight: the ball keeps its height
extern uint8_t AimAtPinRequest;            // every heading update aims at the pin while set; 1
extern uint8_t AimFromTeeRequest;          // the next heading update re-derives the facing
extern uint8_t HoldShotHeading;            // heading updates do nothing while set
extern int16_t PinAim;                     // the last aim computed toward the pin or first waypoint
extern ScreenMarkerPair ScreenMarkers;     // of the last ComputeScreenMarkers
extern const uint8_t OtherBallColours[4];  // marker sprite values of players 0 to 3
extern CameraRecord PreviousCamera;        // the camera of the previous drawn frame

// One frame of the 3D view: 0 everything, 1 nothing, 2 only the swing meter, 3 returns.
void DrawGameView(int mode);

// Hands DisplayWindow and the camera of the last ApplyCamera to the library: 1 makes it
// the single window, 0 adds it to this frame's windows.
void ApplyViewWindow(int replace);

// The library draws the hole.
void DisplayHole();

// Aims the shot at the pin while asked, re-derives the facing once when asked, and
// places the golfer. The flag does not change the result.
void UpdateShotHeading(int flag);

// Markers of the other players' balls that are in play and at least 4 yards away.
void DrawOtherBalls();

// Screen points of the ground under the ball and of the pin through the last camera.
void ComputeScreenMarkers(int flag);

// Discards pending input after a view or a menu.
void ClearViewInput();

// DisplayWindow := the whole screen, zoom 1 and aspect 1.
void SetFullDisplayWindow();

// Begin2DDrawing, DrawGameView(0), End2DDrawing, PresentFrame.
void DrawAndPresentPlayView();

// For tests: every world-view global back to its start value.
void ResetWorldViewGlobals();
