#include "simulation/camera.h"

uint8_t StaticViewOn = 0;

// Standing in until the camera is built: only the flag follows.
void SetStaticView(int on)
{
    StaticViewOn = on ? 1 : 0;
}

int32_t AngleDifference(int32_t a, int32_t b)
{
    int32_t d = b - a;
    if (d > 32768 || d < -32768)
        d = static_cast<int16_t>(65536 - d);
    if (((a + d) & 0xFFFF) != b)
        d = -d;
    return d;
}

// Standing in until the camera is built: nothing to hand over yet.
void ApplyCamera(int) {}
