// The one camera, its angle helpers, the hand-over to the library and its static view.
#pragma once

#include <cstdint>

// 1 while the library's static view is on.
extern uint8_t StaticViewOn;

// Switches the library's static view on at the camera target, or off.
void SetStaticView(int on);

// The signed shortest difference d from a to b (Angle16): (a + d) mod 65536 = b.
int32_t AngleDifference(int32_t a, int32_t b);

// Hands the current camera to the library: replace 1 sets the single display window,
// 0 adds one for this frame.
void ApplyCamera(int replace);
