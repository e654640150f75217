// Terrain queries: what the ground is like at a point of the loaded hole. Coordinates
// are game units (44 per yard, 440 per map cell; the hole spans 0 < x, z < 28160).
// Heights come from the display library's terrain, lies from the ground and hole maps.
#pragma once

#include <cstdint>

// The lie at a point: -1 on a tee spot, 0..2 rough, 3 water, 4 green, 5 fairway,
// 6..9 sand, 10..15 other surfaces. Outside the hole or with no hole loaded: 2.
using LieType = int;

constexpr int32_t HOLE_EXTENT = 28160;

struct PinPositionRecord {
    int16_t x;
    int16_t height;
    int16_t z;
};

struct TeeSpotRecord {
    int16_t x;
    int16_t z;
};

extern PinPositionRecord PinPosition;  // pin of the current hole (set by the hole start)
extern TeeSpotRecord TeeSpot;          // tee position of the current golfer

// Height of the library's terrain at (x, z), also off the map.
int32_t GroundHeight(int32_t x, int32_t z);
// GroundHeight when a hole map is loaded, else 0.
int32_t GroundHeightIfLoaded(int32_t x, int32_t z);
// Highest GroundHeight of (x, z) and (x +- 660, z +- 660).
int32_t MaxGroundHeightAround(int32_t x, int32_t z);
LieType LieAt(int16_t x, int16_t z);
// True outside the map, for a cell that cannot be fetched and for a blocked cell.
bool IsBlockedCell(int16_t x, int16_t z);
// Where h lies in the height range of the cell under (x, z): 0..255; 100 without a cell.
int32_t RelativeHeightInCell(int32_t x, int32_t z, int32_t h);
// The cells' ambient level interpolated at (x, z): 0..255; 0 without a hole map.
int32_t CellValueBilinear(int32_t x, int32_t z);
// 1 when water or green lies within r of (x, z) on a 110-unit grid.
int WaterOrGreenNear(int32_t x, int32_t z, int32_t r);
// Target-challenge scoring: 1 within 220 units of the first target inside its 440 box,
// 2 within 440, else 0.
int TargetZoneHit(int32_t x, int32_t z);
// Distance from TheBallPosition to the pin into TheTrajectory's distance to the pin.
void UpdateDistanceToPin();
// The counted distance (110 per 88-unit step) to the first point of the line with that
// lie, or 28160.
int32_t DistanceToLieAlongLine(LieType type, int32_t x1, int32_t z1, int32_t x2, int32_t z2);

// For tests: pin and tee spot back to zero.
void ResetTerrainGlobals();
