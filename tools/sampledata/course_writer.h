// Writers of the course data the game reads: course list files, ground maps
// ("detect.gnd") and hole maps ("hole%02d.MAP"), and the display library's terrain of
// a hole. Each builds the file's bytes; WriteBytes puts them on disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simulation/course/hole_map.h"

struct CourseEntry {
    uint8_t number;
    int8_t kind;
    std::string folder;
    std::string name;
    std::string extraText;
    std::vector<std::pair<int16_t, int16_t>> slots;  // par, yards
};

// A course list file: count, then each course with its texts and slots.
std::vector<uint8_t> CourseListBytes(const std::vector<CourseEntry>& courses);

// A ground tile as 64 rows of 64 types (row = z).
using GroundTileTypes = std::vector<uint8_t>;

// A library of ground tiles being built for one course folder. Tiles are kept once:
// a pattern that is another tile turned or mirrored reuses it with that orientation.
class GroundTileLibrary {
public:
    struct Placement {
        int32_t tile;
        uint8_t swap;
        uint8_t flipZ;
        uint8_t flipX;
    };
    // The tile and orientation that show `blocks` (8 by 8 ground types, row = z, each
    // covering 8 by 8 local cells) in a map cell.
    Placement Place(const std::vector<uint8_t>& blocks);
    // Adds a tile as it stands (orientation 0) and returns its index.
    int32_t Add(const GroundTileTypes& types);
    int32_t TileCount() const { return static_cast<int32_t>(tiles_.size()); }
    // The "detect.gnd" bytes of every tile so far.
    std::vector<uint8_t> Bytes() const;

private:
    std::vector<GroundTileTypes> tiles_;
    std::map<std::vector<uint8_t>, int32_t> byBlocks_;
};

// What a hole map file holds; cells are width * height, row by row.
struct HoleMapContent {
    int32_t width = HOLE_MAP_SIDE;
    int32_t height = HOLE_MAP_SIDE;
    std::vector<MapTile> cells;
    struct Contour {
        std::vector<ContourSegment> segments;  // empty: the pin has no set
        std::vector<ContourPoint> points;
    };
    std::vector<Contour> contours;
    std::vector<HoleObject> objects;  // grouped by cell, as the cells' ranges say
    std::vector<TeeRecord> tees;
    std::vector<PinRecord> pins;
    std::vector<WaypointRecord> waypoints;
    std::vector<WaypointRecord> sparePointsA;
    std::vector<WaypointRecord> sparePointsB;
    std::vector<WaypointRecord> targets;
    int32_t windDirection = 0;
    uint8_t ambience = 0;
};

// The hole map file: the 81-byte header (its pointer slots zero), then every section.
std::vector<uint8_t> HoleMapBytes(const HoleMapContent& content);

// The library's terrain file (see scene/terrain/terrain_format.h): heights in game units, turned
// into library units here, one ground type per block, and the hole's objects as its
// hole map holds them (game units, turned likewise).
std::vector<uint8_t> TerrainBytes(int cells, int samplesPerCell, int blocksPerCell, const std::vector<double>& heights,
                                  const std::vector<uint8_t>& groundTypes,
                                  const std::vector<HoleObject>& objects = {});

// Writes bytes to a Linux path, creating its folders; false (with *error) on failure.
[[nodiscard]] bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
