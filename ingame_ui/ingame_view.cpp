#include "ingame_ui/ingame_view.h"

uint8_t FixedCameraMode = 0;
// Standing in until the overhead map is built: the switch only.
uint8_t HoleMapActive = 0;

// Standing in until the overhead map is built: no map on screen.
void UpdateHoleMap()
{
}

void DrawHoleMapMarkers()
{
}

// Standing in until the in-game panels are built: no caption.
void DrawDemoCaption()
{
}
