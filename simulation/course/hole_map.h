// The hole map: the game's own description of the hole being played, read from the
// hole's ".MAP" file. A grid of map cells of 440 game units, each naming a ground tile
// with its orientation, a height range, a blocked flag and the objects standing in it;
// contour sets of the green per pin; tees, pins, waypoints, targets and objects.
// A loaded map has been checked whole: 64 by 64 cells, every count, range and index
// inside its arrays, so the queries may trust it.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t MAP_CELL_SIZE = 440;   // game units per map cell
constexpr int32_t HOLE_MAP_SIDE = 64;    // cells per side of every hole map
constexpr uint32_t HOLE_MAP_HEADER_SIZE = 81;
constexpr uint32_t MAP_TILE_SIZE = 33;
constexpr uint32_t HOLE_OBJECT_SIZE = 21;
constexpr uint32_t TEE_RECORD_SIZE = 9;
constexpr uint32_t POINT_RECORD_SIZE = 8;

struct MapTile {
    int32_t baseHeight;
    int32_t groundTile;         // index of the ground tile in the ground map
    uint8_t swap;               // orientation of the ground tile, 0 or 1 each
    uint8_t flipZ;
    uint8_t flipX;
    uint8_t blocked;            // nonzero: out of play
    uint8_t ambientLevel;       // interpolated for the ambient sound level
    int16_t firstObject;        // first object standing in this cell
    int16_t objectCountInCell;  // objects from firstObject standing in this cell
    int32_t lowHeight;          // height range of the cell; never equal
    int32_t spare1;
    int32_t highHeight;
    int32_t spare2;
};

struct ContourPoint {
    int32_t x;  // game units in the file, library units once the hole is loaded
    int32_t z;
    int32_t height;
};

struct ContourSegment {
    uint16_t first;   // point indices, below pointCount
    uint16_t second;
};

struct ContourSet {
    uint16_t segmentCount;
    uint16_t pointCount;
    ContourSegment* segments;
    ContourPoint* points;
};

struct TeeRecord {
    uint8_t kind;  // 1 the professionals' tee, 0 the amateurs'
    int32_t x;
    int32_t z;
};

struct PinRecord {
    int32_t x;
    int32_t z;
};

struct WaypointRecord {
    int32_t x;
    int32_t z;
};

struct HoleObject {
    uint8_t kind;     // object class: how the ball reacts
    int32_t top;      // height of the object
    int32_t radius;
    int32_t spare;
    int32_t x;
    int32_t z;
};

struct HoleMap {
    int32_t width;              // cells in x
    int32_t height;             // cells in z
    MapTile* tiles;             // width * height, cell (tx, tz) at tz * width + tx
    int32_t contourSetCount;
    ContourSet** contourSets;   // entry i belongs to pin i; may be null
    int32_t targetCount;
    WaypointRecord* targets;
    int32_t teeCount;
    TeeRecord* tees;
    int32_t objectCount;
    HoleObject* objects;        // grouped by the cell that holds them
    int32_t pinCount;
    PinRecord* pins;
    int32_t waypointCount;
    int32_t spareCountA;
    int32_t spareCountB;
    WaypointRecord* waypoints;  // in playing order
    WaypointRecord* sparePointsA;
    WaypointRecord* sparePointsB;
    int32_t windDirection;      // Angle16
    uint8_t ambience;           // 0..3, 2 after a reset
};

extern HoleMap* CurrentHoleMap;        // the loaded hole, null when none
extern ContourSet* CurrentContourSet;  // contour set of the current pin, or null

enum class HoleMapResult { OK, MISSING, DAMAGED };

// The hole's area: its 28160-unit square, edges included, with one map cell around it
// (-439..-1 still truncate to cell 0). Every point a map holds lies there, and the shot
// arithmetic relies on it (positions in 16 bits, squared distances in 32).
constexpr int32_t HOLE_AREA_LOW = -MAP_CELL_SIZE;
constexpr int32_t HOLE_AREA_HIGH = (HOLE_MAP_SIDE + 1) * MAP_CELL_SIZE;
constexpr bool InHoleArea(int64_t x, int64_t z)
{
    return x >= HOLE_AREA_LOW && x <= HOLE_AREA_HIGH && z >= HOLE_AREA_LOW && z <= HOLE_AREA_HIGH;
}
// Contour heights, like every height of a ball's path, fit 16 bits.
constexpr bool InHeightRange(int64_t h)
{
    return h >= -32768 && h <= 32767;
}

// Zeroes every count and pointer (frees nothing); wind 0, ambience 2.
void MapReset(HoleMap* map);
// MapReset, then MapLoadFile when a name is given. A missing or damaged file leaves the
// reset, empty map.
HoleMap* MapReload(HoleMap* map, const char* name);
// Reads name + ".MAP" into a reset map. MISSING or DAMAGED leave it reset; a damaged file
// is named with its reason on stderr.
HoleMapResult MapLoadFile(HoleMap* map, const char* name);
// Reads a hole map file's bytes into a reset map; DAMAGED leaves it reset and says why in
// reason (when given). Checks the 64 by 64 grid, every section against the size,
// ground-tile indexes not negative, object ranges, contour point indexes and each cell's
// height range, that every tee, pin, waypoint, target, contour point and object lies in
// the hole's area, and each object's top (a height) and radius (0 up to the area's
// width); any nonzero orientation byte is taken as 1.
[[nodiscard]] HoleMapResult ParseHoleMap(HoleMap* map, const uint8_t* data, uint32_t size,
                                         std::string* reason = nullptr);

// Cell (tx, tz), or null outside the map or when it has no cells.
MapTile* MapGetTile(const HoleMap* map, int32_t tx, int32_t tz);
void MapFreeContours(HoleMap* map);
// Frees every array, then MapReset. MapDestroy is the same (the caller frees the record).
void MapClear(HoleMap* map);
void MapDestroy(HoleMap* map);

// Cell of CurrentHoleMap, an index outside the map taken as 0 (each on its own).
MapTile* GetMapCell(int32_t tx, int32_t tz);
// Tee or pin i modulo their count; null without a map or without tees (pins).
TeeRecord* GetTeeRecord(int32_t i);
PinRecord* GetPinRecord(int32_t i);

// A default cell, as constructed before the file is read over it.
MapTile DefaultMapTile(int32_t baseHeight);
