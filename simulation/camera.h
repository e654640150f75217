// The one camera and the library's static view.
#pragma once

#include <cstdint>

// 1 while the library's static view is on.
extern uint8_t StaticViewOn;

// Switches the library's static view on at the camera target, or off.
void SetStaticView(int on);
