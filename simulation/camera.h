// The camera: angle helpers of the camera modes, and handing the camera to the 3D library.
#pragma once

#include <cstdint>

// The signed shortest difference d from a to b (Angle16): (a + d) mod 65536 = b.
int32_t AngleDifference(int32_t a, int32_t b);

// Hands the current camera to the library: replace 1 sets the single display window,
// 0 adds one for this frame.
void ApplyCamera(int replace);
