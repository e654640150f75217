#include "simulation/terrain_cache.h"

#include <vector>

#include "platform/fixed_math.h"
#include "platform/library_entries.h"
#include "simulation/ground_map.h"
#include "simulation/hole_map.h"
#include "simulation/terrain_query.h"

namespace {

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// What the entries were computed from.
struct Source {
    const HoleMap* map;
    const MapTile* tiles;
    const GroundMap* ground;
    const uint8_t* groundData;
    decltype(LibraryEntries.GroundZ_) heights;
    bool operator==(const Source&) const = default;
};

struct SlopeEntry {
    GroundSlope slope;
    uint8_t known;
};

struct CellFacts {
    const uint8_t* tile;        // null: the cell's ground type is 0
    const int8_t* orientation;  // the cell's row of TileOrientationTable
    uint8_t blocked;
    uint8_t objectsNear;
};

// The one cache, of the current hole.
struct TerrainCache {
    Source source{};
    std::vector<SlopeEntry> slopes;  // two triangles per map cell, filled one by one
    std::vector<CellFacts> cells;    // all cells at once
    bool cellsTried = false;         // cells built, or the map is not one the cache serves
};

TerrainCache Cache;

// Makes the cache that of the current hole; false with no hole loaded.
bool Refresh()
{
    const HoleMap* map = CurrentHoleMap;
    if (!map)
        return false;
    const Source now{map, map->tiles, CurrentGroundMap, CurrentGroundMap ? CurrentGroundMap->data : nullptr,
                     LibraryEntries.GroundZ_};
    if (!(now == Cache.source)) {
        ForgetTerrainCache();
        Cache.source = now;
    }
    return true;
}

// The cell facts of the current hole, or null when the cache does not serve its map
// (no cells, or not the 64 by 64 cells of every loaded hole).
const CellFacts* Cells()
{
    if (!Refresh())
        return nullptr;
    if (!Cache.cellsTried) {
        Cache.cellsTried = true;
        const HoleMap* map = CurrentHoleMap;
        if (!map->tiles || map->width != HOLE_MAP_SIDE || map->height != HOLE_MAP_SIDE)
            return nullptr;
        const GroundMap* ground = CurrentGroundMap;
        Cache.cells.resize(HOLE_MAP_SIDE * HOLE_MAP_SIDE);
        for (int32_t tz = 0; tz < HOLE_MAP_SIDE; ++tz) {
            for (int32_t tx = 0; tx < HOLE_MAP_SIDE; ++tx) {
                const MapTile* cell = MapGetTile(map, tx, tz);
                CellFacts& facts = Cache.cells[(tz * HOLE_MAP_SIDE) + tx];
                facts.tile = nullptr;
                if (ground && ground->data && cell->groundTile >= 0
                    && static_cast<uint32_t>(cell->groundTile) < ground->tileCount)
                    facts.tile = ground->data + (GROUND_TILE_BYTES * static_cast<uint32_t>(cell->groundTile));
                const int row = (4 * (cell->swap != 0)) + (2 * (cell->flipZ != 0)) + (cell->flipX != 0);
                facts.orientation = TileOrientationTable[row];
                facts.blocked = cell->blocked != 0;
                facts.objectsNear = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dz = -1; dz <= 1; ++dz) {
                        const MapTile* near = GetMapCell(tx + dx, tz + dz);
                        if (near && near->objectCountInCell > 0)
                            facts.objectsNear = 1;
                    }
            }
        }
    }
    return Cache.cells.empty() ? nullptr : Cache.cells.data();
}

}  // namespace

void ComputeGroundSlope(int32_t x, int32_t z, GroundSlope& out)
{
    const int32_t x0 = (x / 440) * 440;
    const int32_t z0 = (z / 440) * 440;
    const int32_t lx = x - x0;
    const int32_t lz = z - z0;
    const int32_t h00 = GroundHeightIfLoaded(x0, z0);
    const int32_t h10 = GroundHeightIfLoaded(x0 + 440, z0);
    const int32_t h01 = GroundHeightIfLoaded(x0, z0 + 440);
    const int32_t h11 = GroundHeightIfLoaded(x0 + 440, z0 + 440);
    IntVector first, second;
    if (lx < lz) {
        first = {-440, h00 - h10, 0};
        second = {0, h01 - h00, 440};
    } else {
        first = {440, h11 - h01, 0};
        second = {0, h10 - h11, -440};
    }
    IntVector cross, n;
    FixedCrossProduct(first, second, cross);
    FixedNormalise(cross, n);
    out.normal[0] = n.x;
    out.normal[1] = n.y;
    out.normal[2] = n.z;

    const int32_t m = IntSqrt(static_cast<uint32_t>(n.x * n.x + n.z * n.z));
    if (m > 0) {
        const int32_t a = FixedArcTan(Abs((n.y * 2048) / m)) << 4;
        // The fixed 1024 in place of gravity: the flight's gravity does not enter the roll.
        const int32_t k = ((Sin16(a + 0x4000) >> 4) * 1024) >> 12;
        out.driftX = ((n.x * k) >> 2) / 50;
        out.driftZ = ((n.z * k) >> 2) / 50;
    } else {
        out.driftX = 0;
        out.driftZ = 0;
    }
}

GroundSlope GroundSlopeAt(int32_t x, int32_t z)
{
    const int32_t cx = x / 440;
    const int32_t cz = z / 440;
    // Off the cells (or with no hole, where every height is 0) it is computed each time.
    if (cx < 0 || cx >= HOLE_MAP_SIDE || cz < 0 || cz >= HOLE_MAP_SIDE || !Refresh()) {
        GroundSlope slope;
        ComputeGroundSlope(x, z, slope);
        return slope;
    }
    // The triangle is all the slope depends on besides the cell: lx < lz picks it.
    const bool upper = (x - (cx * 440)) < (z - (cz * 440));
    if (Cache.slopes.empty())
        Cache.slopes.resize(2 * HOLE_MAP_SIDE * HOLE_MAP_SIDE);
    SlopeEntry& entry = Cache.slopes[(2 * ((cz * HOLE_MAP_SIDE) + cx)) + (upper ? 1 : 0)];
    if (!entry.known) {
        ComputeGroundSlope(x, z, entry.slope);
        entry.known = 1;
    }
    return entry.slope;
}

int CachedGroundType(int32_t x, int32_t z)
{
    const CellFacts* cells = Cells();
    if (!cells || x < 0 || z < 0 || x >= HOLE_EXTENT || z >= HOLE_EXTENT)
        return -1;
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    const CellFacts& facts = cells[(tz * HOLE_MAP_SIDE) + tx];
    if (!facts.tile)
        return 0;
    const int32_t lx = ((x - (MAP_CELL_SIZE * tx)) * HOLE_MAP_SIDE) / MAP_CELL_SIZE;
    const int32_t lz = ((z - (MAP_CELL_SIZE * tz)) * HOLE_MAP_SIDE) / MAP_CELL_SIZE;
    const int8_t* o = facts.orientation;
    const int32_t tileX = o[0] + (o[2] * lx) + (o[3] * lz);
    const int32_t tileZ = o[1] + (o[4] * lx) + (o[5] * lz);
    const uint8_t pair = facts.tile[(32 * tileZ) + (tileX / 2)];
    return (tileX % 2 == 0) ? (pair & 0x0F) : (pair >> 4);
}

int CachedBlockedCell(int16_t x, int16_t z)
{
    const CellFacts* cells = Cells();
    if (!cells)
        return -1;
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    if (tx < 0 || tx >= HOLE_MAP_SIDE || tz < 0 || tz >= HOLE_MAP_SIDE)
        return 1;
    return cells[(tz * HOLE_MAP_SIDE) + tx].blocked;
}

bool ObjectsNearCell(int32_t cx, int32_t cz)
{
    const CellFacts* cells = Cells();
    if (!cells || cx < 0 || cx >= HOLE_MAP_SIDE || cz < 0 || cz >= HOLE_MAP_SIDE)
        return true;
    return cells[(cz * HOLE_MAP_SIDE) + cx].objectsNear != 0;
}

void ForgetTerrainCache()
{
    Cache = TerrainCache{};
}
