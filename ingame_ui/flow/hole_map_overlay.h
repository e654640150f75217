// The overhead map of the hole during a turn: a window on the left edge of the screen in
// which the display library draws the hole from above, turned so that the tee is at the
// bottom and the pin at the top, with the predicted flight and every player's ball. The
// view is prepared once per hole and does not follow the ball; whether the map shows is
// decided afresh every frame.
#pragma once

#include <cstdint>

struct HoleMapViewRecord {
    int32_t width, height, x, y;  // the window, screen pixels
    int32_t centreX, centreZ;     // library units, cut to integers
    int32_t angle;                // library angle, 16384 a turn, 0..16383
    float scale;
};
extern HoleMapViewRecord HoleMapView;

// Library colours of players 0..3 (yellow, red, cyan, orange) and white (entry 4).
inline constexpr int HOLE_MAP_COLOUR_COUNT = 5;
extern int32_t HoleMapColours[HOLE_MAP_COLOUR_COUNT];

// After the hole's tee and pin are set: the colours, the window, the centre between the
// reference tee and the pin, and the turn that puts the pin above the tee.
void SetupHoleMap();
// 1 while a turn runs, the ball is off the green and the map option is on.
int HoleMapShown();
// Every frame before the hole is displayed: the map placed, or switched off.
void UpdateHoleMap();
// Inside the 3D bracket: tee and pin, the predicted path, the balls; nothing while the
// map is not shown.
void DrawHoleMapMarkers();

// The map angle for a tee-to-pin ground vector (game x and z).
int32_t HoleMapAngle(int32_t dx, int32_t dz);

// For tests: the view and the colours back to zero.
void ResetHoleMapForTest();
