// What the in-game interface adds to the play view: the overhead hole map and its
// markers, the demo caption, and the fixed-camera switch.
#pragma once

#include <cstdint>

// While set the camera does not fly to the shot and a flight starts from the static view.
extern uint8_t FixedCameraMode;

// The hole-map overlay is on; a flight switches it off.
extern uint8_t HoleMapActive;

// Inside the 3D bracket: the overhead map placed for this frame, or switched off.
void UpdateHoleMap();
// Inside the 3D bracket after the swing meter: tee, pin and path markers on the map.
void DrawHoleMapMarkers();
// The "Demo Mode" caption while the self-running demo runs.
void DrawDemoCaption();
