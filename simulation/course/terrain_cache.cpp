#include "simulation/course/terrain_cache.h"

#include <array>
#include <vector>

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"

namespace {

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// A height of the library's terrain at one point of the hole; x < 0 marks no entry.
struct HeightEntry {
    int16_t x, z;
    int32_t height;
};
constexpr int HEIGHT_ENTRIES = 1 << 16;

// One map cell. Its ground tile is read as in GetGroundType: with tileX and tileZ the
// tile cell the orientation gives for local cell (lx, lz), the nibble index
// tileZ * 64 + tileX is first + acrossX * lx + acrossZ * lz; its half is the byte, its
// low bit the nibble. One cell is one cache line: a roll step reads all of it.
struct alignas(64) CellFacts {
    const uint8_t* tile;  // null: the cell's ground type is 0
    int16_t first, acrossX, acrossZ;  // at most 127 * 64 + 127 from the orientation table
    uint8_t blocked;
    uint8_t objectsNear;    // an object in this cell or one next to it
    uint8_t teeInCell;      // a tee spot lies in this cell
    uint8_t slopeKnown[2];  // by triangle: 1 where lx < lz
    GroundSlope slopes[2];
};
static_assert(sizeof(CellFacts) == 64);

// The one cache, of the current hole, and what it was filled from.
struct TerrainCache {
    const HoleMap* map = nullptr;
    const MapTile* tiles = nullptr;
    const GroundMap* ground = nullptr;
    const uint8_t* groundData = nullptr;
    decltype(LibraryEntries.GroundZ_) heights = nullptr;
    std::vector<HeightEntry> heightsAt;  // by the low 8 bits of x and of z (HeightSlot)
    std::vector<CellFacts> cells;        // empty when the map is not one the cache serves
    bool cellsTried = false;
    bool held = false;  // a run of the physics holds it: the hole cannot change meanwhile
};

TerrainCache Cache;

// The local ground cell of an offset 0..439 into a map cell: offset * 64 / 440.
constexpr std::array<uint8_t, MAP_CELL_SIZE> LOCAL_CELL = [] {
    std::array<uint8_t, MAP_CELL_SIZE> table{};
    for (int32_t d = 0; d < MAP_CELL_SIZE; ++d)
        table[d] = static_cast<uint8_t>((d * GROUND_TILE_SIDE) / MAP_CELL_SIZE);
    return table;
}();

// Starts the cache again for the current hole (not null).
[[gnu::noinline]] void Renew(const HoleMap* map, const GroundMap* ground)
{
    ForgetTerrainCache();
    Cache.map = map;
    Cache.tiles = map->tiles;
    Cache.ground = ground;
    Cache.groundData = ground ? ground->data : nullptr;
    Cache.heights = LibraryEntries.GroundZ_;
}

// Makes the cache that of the current hole; false with no hole loaded.
inline bool Refresh()
{
    if (Cache.held)
        return true;
    const HoleMap* map = CurrentHoleMap;
    const GroundMap* ground = CurrentGroundMap;
    if (map == Cache.map && ground == Cache.ground && LibraryEntries.GroundZ_ == Cache.heights && map
        && map->tiles == Cache.tiles && (!ground || ground->data == Cache.groundData))
        return true;
    if (!map)
        return false;
    Renew(map, ground);
    return true;
}

[[gnu::noinline]] void BuildCells()
{
    Cache.cellsTried = true;
    const HoleMap* map = CurrentHoleMap;
    if (!map->tiles || map->width != HOLE_MAP_SIDE || map->height != HOLE_MAP_SIDE)
        return;
    const GroundMap* ground = CurrentGroundMap;
    Cache.cells.assign(HOLE_MAP_SIDE * HOLE_MAP_SIDE, CellFacts{});
    for (int32_t i = 0; i < HOLE_MAP_SIDE * HOLE_MAP_SIDE; ++i) {
        const MapTile& cell = map->tiles[i];
        CellFacts& facts = Cache.cells[i];
        if (ground && ground->data && cell.groundTile >= 0 && static_cast<uint32_t>(cell.groundTile) < ground->tileCount)
            facts.tile = ground->data + (GROUND_TILE_BYTES * static_cast<uint32_t>(cell.groundTile));
        const int row = (4 * (cell.swap != 0)) + (2 * (cell.flipZ != 0)) + (cell.flipX != 0);
        const int8_t* o = TileOrientationTable[row];
        facts.first = static_cast<int16_t>((o[1] * GROUND_TILE_SIDE) + o[0]);
        facts.acrossX = static_cast<int16_t>((o[4] * GROUND_TILE_SIDE) + o[2]);
        facts.acrossZ = static_cast<int16_t>((o[5] * GROUND_TILE_SIDE) + o[3]);
        facts.blocked = cell.blocked != 0;
    }
    // The collision's walk takes a neighbour index outside the map as 0, each on its own,
    // so the 3 by 3 is the three columns of the three rows: rows first, then columns.
    auto index = [](int32_t t) { return (t < 0 || t >= HOLE_MAP_SIDE) ? 0 : t; };
    uint8_t across[HOLE_MAP_SIDE * HOLE_MAP_SIDE];
    for (int32_t tz = 0; tz < HOLE_MAP_SIDE; ++tz) {
        const MapTile* row = &map->tiles[tz * HOLE_MAP_SIDE];
        for (int32_t tx = 0; tx < HOLE_MAP_SIDE; ++tx)
            across[(tz * HOLE_MAP_SIDE) + tx] = (row[index(tx - 1)].objectCountInCell > 0)
                                                | (row[tx].objectCountInCell > 0)
                                                | (row[index(tx + 1)].objectCountInCell > 0);
    }
    for (int32_t tz = 0; tz < HOLE_MAP_SIDE; ++tz)
        for (int32_t tx = 0; tx < HOLE_MAP_SIDE; ++tx)
            Cache.cells[(tz * HOLE_MAP_SIDE) + tx].objectsNear = across[(index(tz - 1) * HOLE_MAP_SIDE) + tx]
                                                                 | across[(tz * HOLE_MAP_SIDE) + tx]
                                                                 | across[(index(tz + 1) * HOLE_MAP_SIDE) + tx];
    // LieAt answers -1 only on a tee spot, and only inside the hole.
    for (int32_t i = 0; i < map->teeCount; ++i) {
        const TeeRecord& tee = map->tees[i];
        if (tee.x > 0 && tee.x < HOLE_EXTENT && tee.z > 0 && tee.z < HOLE_EXTENT)
            Cache.cells[((tee.z / MAP_CELL_SIZE) * HOLE_MAP_SIDE) + (tee.x / MAP_CELL_SIZE)].teeInCell = 1;
    }
}

[[gnu::noinline]] void AllocateHeights()
{
    Cache.heightsAt.assign(HEIGHT_ENTRIES, HeightEntry{-1, -1, 0});
}

// The cells of the current hole, or null when the cache does not serve its map (no
// hole, no cells, or not the 64 by 64 cells of every loaded hole).
inline CellFacts* Cells()
{
    if (!Refresh())
        return nullptr;
    if (!Cache.cellsTried)
        BuildCells();
    return Cache.cells.empty() ? nullptr : Cache.cells.data();
}

bool InsideHole(int32_t x, int32_t z)
{
    return x > 0 && x < HOLE_EXTENT && z > 0 && z < HOLE_EXTENT;
}

// The slope at (x, z) in cell (cx, cz) of the cells.
const GroundSlope& SlopeIn(CellFacts& facts, int32_t cx, int32_t cz, int32_t x, int32_t z)
{
    // Besides the cell, the triangle is all the slope depends on: lx < lz picks it.
    const int upper = (x - (cx * MAP_CELL_SIZE)) < (z - (cz * MAP_CELL_SIZE)) ? 1 : 0;
    if (!facts.slopeKnown[upper]) {
        ComputeGroundSlope(x, z, facts.slopes[upper]);
        facts.slopeKnown[upper] = 1;
    }
    return facts.slopes[upper];
}

// LieAt of (x, z) inside the hole, in cell (tx, tz) of the cells.
inline int LieIn(const CellFacts& facts, int32_t tx, int32_t tz, int32_t x, int32_t z)
{
    if (facts.teeInCell) {
        const HoleMap* map = CurrentHoleMap;
        for (int32_t i = 0; i < map->teeCount; ++i)
            if (map->tees[i].x == x && map->tees[i].z == z)
                return -1;
    }
    if (!CurrentGroundMap)
        return 2;
    if (!facts.tile)
        return 0;
    const int32_t lx = LOCAL_CELL[x - (MAP_CELL_SIZE * tx)];
    const int32_t lz = LOCAL_CELL[z - (MAP_CELL_SIZE * tz)];
    const int32_t nibble = facts.first + (facts.acrossX * lx) + (facts.acrossZ * lz);
    const uint8_t pair = facts.tile[nibble >> 1];
    return (nibble & 1) ? (pair >> 4) : (pair & 0x0F);
}

// The slot of a point: the low 8 bits of x and of z, laid out in squares of 16 by 16
// points so that the points of a roll or of neighbouring trials share cache lines.
inline uint32_t HeightSlot(int32_t x, int32_t z)
{
    const uint32_t ux = static_cast<uint32_t>(x);
    const uint32_t uz = static_cast<uint32_t>(z);
    // Bits 4..7 of x, then the low 8 bits of z, then bits 0..3 of x.
    return ((ux & 0xF0) << 8) | ((uz & 0xFF) << 4) | (ux & 0xF);
}

// A point not in its slot: the library is asked and the slot is the point's from now on.
[[gnu::noinline]] int32_t FillHeight(int32_t x, int32_t z)
{
    if (Cache.heightsAt.empty())
        AllocateHeights();
    HeightEntry& entry = Cache.heightsAt[HeightSlot(x, z)];
    entry.height = UncachedGroundHeight(x, z);
    entry.x = static_cast<int16_t>(x);
    entry.z = static_cast<int16_t>(z);
    return entry.height;
}

// The height at (x, z) inside the hole. Every step asks: the lookup is kept inline and
// the filling out of line.
[[gnu::always_inline]] inline int32_t HeightIn(int32_t x, int32_t z)
{
    if (!Cache.heightsAt.empty()) {
        const HeightEntry& entry = Cache.heightsAt[HeightSlot(x, z)];
        if (entry.x == x && entry.z == z)
            return entry.height;
    }
    return FillHeight(x, z);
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
    const int32_t cx = x / MAP_CELL_SIZE;
    const int32_t cz = z / MAP_CELL_SIZE;
    CellFacts* cells = Cells();
    // Off the cells, or with no hole (where every height is 0), it is computed each time.
    if (!cells || cx < 0 || cx >= HOLE_MAP_SIDE || cz < 0 || cz >= HOLE_MAP_SIDE) {
        GroundSlope slope;
        ComputeGroundSlope(x, z, slope);
        return slope;
    }
    return SlopeIn(cells[(cz * HOLE_MAP_SIDE) + cx], cx, cz, x, z);
}

int32_t UncachedGroundHeight(int32_t x, int32_t z)
{
    const int32_t libraryX = static_cast<int32_t>((static_cast<int64_t>(x) * 8192) / 440);
    const int32_t libraryZ = static_cast<int32_t>(524288 - ((static_cast<int64_t>(z) * 8192) / 440));
    const float h = LibraryEntries.GroundZ_(static_cast<float>(libraryX), static_cast<float>(libraryZ));
    return static_cast<int32_t>(h * 440.0f * (1.0f / 8192.0f));
}

int32_t CachedGroundHeight(int32_t x, int32_t z)
{
    if (x < 0 || x >= HOLE_EXTENT || z < 0 || z >= HOLE_EXTENT || !Refresh())
        return UncachedGroundHeight(x, z);
    return HeightIn(x, z);
}

int CachedLie(int16_t x, int16_t z)
{
    const CellFacts* cells = Cells();
    if (!cells || !InsideHole(x, z))
        return LIE_NOT_CACHED;
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    return LieIn(cells[(tz * HOLE_MAP_SIDE) + tx], tx, tz, x, z);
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

namespace {

[[gnu::noinline]] StepTerrain UncachedStepTerrain(int32_t x, int32_t z)
{
    return {IsBlockedCell(static_cast<int16_t>(x), static_cast<int16_t>(z)), false, true, GroundHeightIfLoaded(x, z)};
}

[[gnu::noinline]] RollTerrain UncachedRollTerrain(int32_t x, int32_t z)
{
    const GroundSlope slope = GroundSlopeAt(x, z);
    return {slope.driftX, slope.driftZ, LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z))};
}

}  // namespace

StepTerrain StepTerrainAt(int32_t x, int32_t z, RollTerrain* roll)
{
    CellFacts* cells = Cells();
    if (!cells || !InsideHole(x, z))
        return UncachedStepTerrain(x, z);
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    CellFacts& facts = cells[(tz * HOLE_MAP_SIDE) + tx];
    const StepTerrain out{facts.blocked != 0, true, facts.objectsNear != 0, HeightIn(x, z)};
    if (roll) {
        const GroundSlope& slope = SlopeIn(facts, tx, tz, x, z);
        *roll = {slope.driftX, slope.driftZ, LieIn(facts, tx, tz, x, z)};
    }
    return out;
}

void PrefetchStepTerrain(int32_t x, int32_t z)
{
    // Only the height: the next point is most often in the cell of the last, and every
    // slot is inside the table, whatever the point.
    if (!Cache.heightsAt.empty())
        __builtin_prefetch(Cache.heightsAt.data() + HeightSlot(x, z));
}

RollTerrain RollTerrainAt(int32_t x, int32_t z)
{
    CellFacts* cells = Cells();
    if (!cells || !InsideHole(x, z))
        return UncachedRollTerrain(x, z);
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    CellFacts& facts = cells[(tz * HOLE_MAP_SIDE) + tx];
    const GroundSlope& slope = SlopeIn(facts, tx, tz, x, z);
    return {slope.driftX, slope.driftZ, LieIn(facts, tx, tz, x, z)};
}

void ForgetTerrainCache()
{
    Cache = TerrainCache{};
}

void HoldTerrainCache()
{
    Cache.held = false;
    Cache.held = Cells() != nullptr;
}

void ReleaseTerrainCache()
{
    Cache.held = false;
}
