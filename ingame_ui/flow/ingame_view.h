// What the in-game interface adds to the play view: the switch of the overhead hole
// map, the demo caption, and the fixed-camera switch.
#pragma once

#include <cstdint>

// While set the camera does not fly to the shot and a flight starts from the static view.
extern uint8_t FixedCameraMode;

// The hole-map overlay is on; a flight switches it off.
extern uint8_t HoleMapActive;

// The "Demo Mode" caption while the self-running demo runs.
void DrawDemoCaption();
