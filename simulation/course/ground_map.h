// The ground map ("detect.gnd" of a course folder): a library of square ground tiles of
// 64 by 64 cells of 4 bits, the lie. Each map cell of the hole names a tile and one of
// eight orientations; the ground type at a point is read through them.
#pragma once

#include <cstdint>

struct HoleMap;

constexpr uint32_t GROUND_TILE_BYTES = 2048;  // 64 rows of 32 bytes
constexpr int GROUND_TILE_SIDE = 64;

struct GroundMap {
    uint8_t* data;       // the whole file in one block, null when nothing is loaded
    uint32_t tileCount;  // whole tiles in the block
};

extern GroundMap* CurrentGroundMap;  // ground map of the loaded hole

// Rows indexed by 4 * swap + 2 * flipZ + flipX: a0, b0, ax, az, bx, bz. Local cell
// (lx, lz) reads tile cell x' = a0 + ax*lx + az*lz, z' = b0 + bx*lx + bz*lz.
extern const int8_t TileOrientationTable[8][6];

// Reads the file whole into the record. A file that cannot be opened prints
// "ERROR Load Ground: Cannot open file '%s'" and ends the program with exit code 1.
// A file that has stood unchanged for a while is kept as read, and loading it again,
// unchanged (same identity, size and last change), gives the kept block: the data is
// shared and must not be written.
GroundMap* LoadGround(GroundMap* groundMap, const char* path);
// Takes a block of the memory module as the record's data (for tests and writers).
void AttachGround(GroundMap* groundMap, uint8_t* block, uint32_t size);
// Frees the record's data, or lets go of a kept block.
void FreeGround(GroundMap* groundMap);

// 1 when every cell of the map names a tile that the ground map holds.
[[nodiscard]] int GroundCoversMap(const GroundMap* groundMap, const HoleMap* holeMap);

// Ground type 0..15 at (x, z) in game units; points are clamped to the map. A map
// without cells, or a cell naming a tile the ground map lacks, gives 0.
uint8_t GetGroundType(const GroundMap* groundMap, const HoleMap* holeMap, int32_t x, int32_t z);

// 1 when a point of the line (x1, z1)-(x2, z2), sampled every 176 units, has that type.
int LineHasGroundType(const GroundMap* groundMap, uint8_t type, const HoleMap* holeMap, int32_t x1, int32_t z1,
                      int32_t x2, int32_t z2);
