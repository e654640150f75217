#include "simulation/camera.h"

uint8_t StaticViewOn = 0;

// Standing in until the camera is built: only the flag follows.
void SetStaticView(int on)
{
    StaticViewOn = on ? 1 : 0;
}
