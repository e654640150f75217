/*
 * Answers point questions about the loaded hole. Lies and blocked cells are asked of the terrain
 * cache first and worked out from CurrentHoleMap and CurrentGroundMap when it cannot tell; heights
 * go through the cache alone. The area and line scans are built on LieAt and GroundHeight, so they
 * follow the same path. With no hole map a lie reads as rough and a cell as blocked.
 */
#include "simulation/course/terrain_query.h"

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_cache.h"

PinPositionRecord PinPosition;
TeeSpotRecord TeeSpot;

namespace {

// Cell indices for the interpolating queries: a negative index becomes 0 and one at
// the last column or row or beyond steps back one, so that index + 1 is a cell.
int32_t ClampInterpolationIndex(int32_t index, int32_t side)
{
    if (index < 0)
        return 0;
    // Needs a side of at least 2. With 64 columns, 63 and 70 both become 62, so 62 and 63 are the
    // pair read.
    if (index >= side - 1)
        return side - 2;
    return index;
}

// The sum is formed in 64 bits and then cut to 32. The full diagonal of the hole still fits: 2 *
// 28160 * 28160 = 1585971200.
uint32_t SquaredDistance(int64_t dx, int64_t dz)
{
    // IntSqrt takes its argument as an unsigned 32-bit value.
    return static_cast<uint32_t>((dx * dx) + (dz * dz));
}

}  // namespace

int32_t GroundHeight(int32_t x, int32_t z)
{
    return CachedGroundHeight(x, z);
}

int32_t GroundHeightIfLoaded(int32_t x, int32_t z)
{
    return CurrentHoleMap ? GroundHeight(x, z) : 0;
}

int32_t MaxGroundHeightAround(int32_t x, int32_t z)
{
    int32_t highest = GroundHeight(x, z);
    // The offset of 660 is one and a half cells. Only these corners and the centre are sampled, so
    // a peak between them is not seen.
    const int32_t around[4][2] = {{x - 660, z - 660}, {x + 660, z - 660}, {x - 660, z + 660}, {x + 660, z + 660}};
    for (const auto& point : around) {
        const int32_t h = GroundHeight(point[0], point[1]);
        if (h > highest)
            highest = h;
    }
    return highest;
}

LieType LieAt(int16_t x, int16_t z)
{
    // This test comes before the cache because CachedLie answers for points inside the hole only.
    if (x <= 0 || x >= HOLE_EXTENT || z <= 0 || z >= HOLE_EXTENT)
        return 2;
    const int cached = CachedLie(x, z);
    if (cached != LIE_NOT_CACHED)
        return cached;
    const HoleMap* map = CurrentHoleMap;
    if (!map)
        return 2;
    // A tee spot matches on its exact coordinates and wins over the ground type; one unit away the
    // ground map decides.
    for (int32_t i = 0; i < map->teeCount; ++i)
        if (map->tees[i].x == x && map->tees[i].z == z)
            return -1;
    if (!CurrentGroundMap)
        return 2;
    return GetGroundType(CurrentGroundMap, map, x, z);
}

bool IsBlockedCell(int16_t x, int16_t z)
{
    const int cached = CachedBlockedCell(x, z);
    if (cached >= 0)
        return cached != 0;
    const HoleMap* map = CurrentHoleMap;
    if (!map)
        return true;
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    if (tx < 0 || tx >= map->width || tz < 0 || tz >= map->height)
        return true;
    const MapTile* cell = MapGetTile(map, tx, tz);
    return !cell || cell->blocked != 0;
}

int32_t RelativeHeightInCell(int32_t x, int32_t z, int32_t h)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map)
        return 100;
    const int32_t tx = ClampInterpolationIndex(x / MAP_CELL_SIZE, map->width);
    const int32_t tz = ClampInterpolationIndex(z / MAP_CELL_SIZE, map->height);
    const MapTile* cell = MapGetTile(map, tx, tz);
    // A loaded map never has an empty range; a cell made by hand answers "no cell".
    if (!cell || cell->highHeight == cell->lowHeight)
        return 100;
    // Worked in 64 bits so the product cannot overflow. For a range of 100 to 300, h = 150 gives
    // 50 * 255 / 200 = 63; heights outside the range are clamped below.
    const int64_t v = ((static_cast<int64_t>(h) - cell->lowHeight) * 255)
                      / (static_cast<int64_t>(cell->highHeight) - cell->lowHeight);
    if (v < 0)
        return 0;
    if (v > 255)
        return 255;
    return static_cast<int32_t>(v);
}

int32_t CellValueBilinear(int32_t x, int32_t z)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles)
        return 0;
    const int32_t qx = x / MAP_CELL_SIZE;
    const int32_t qz = z / MAP_CELL_SIZE;
    const int32_t tx = ClampInterpolationIndex(qx, map->width);
    const int32_t tz = ClampInterpolationIndex(qz, map->height);
    const MapTile* c00 = MapGetTile(map, tx, tz);
    const MapTile* c10 = MapGetTile(map, tx + 1, tz);
    const MapTile* c01 = MapGetTile(map, tx, tz + 1);
    const MapTile* c11 = MapGetTile(map, tx + 1, tz + 1);
    // The blend needs all four cells, so a single missing one gives 0.
    if (!c00 || !c10 || !c01 || !c11)
        return 0;
    const int32_t l00 = c00->ambientLevel;
    const int32_t l10 = c10->ambientLevel;
    const int32_t l01 = c01->ambientLevel;
    const int32_t l11 = c11->ambientLevel;
    const int32_t fx = x - (MAP_CELL_SIZE * qx);
    const int32_t fz = z - (MAP_CELL_SIZE * qz);
    // Blends along x on both edges, then along z between them. Levels 100 and 144 with fx = 110
    // give 100 + 44 * 110 / 440 = 111.
    const int32_t top = l00 + (((l10 - l00) * fx) / MAP_CELL_SIZE);
    const int32_t bottom = l01 + (((l11 - l01) * fx) / MAP_CELL_SIZE);
    return top + (((bottom - top) * fz) / MAP_CELL_SIZE);
}

int WaterOrGreenNear(int32_t x, int32_t z, int32_t r)
{
    if (r <= 0)
        return 0;
    // Scans a square, not a circle, and leaves out the far edges: r = 220 tests offsets -220,
    // -110, 0 and 110 on each axis, 16 points.
    for (int32_t px = x - r; px < x + r; px += 110) {
        for (int32_t pz = z - r; pz < z + r; pz += 110) {
            const LieType lie = LieAt(static_cast<int16_t>(px), static_cast<int16_t>(pz));
            if (lie == 3 || lie == 4)
                return 1;
        }
    }
    return 0;
}

int TargetZoneHit(int32_t x, int32_t z)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || map->targetCount <= 0 || !map->targets)
        return 0;
    for (int32_t i = 0; i < map->targetCount; ++i) {
        const int64_t dx = static_cast<int64_t>(map->targets[i].x) - x;
        const int64_t dz = static_cast<int64_t>(map->targets[i].z) - z;
        // A cheap box test before the squared distance. A target whose corner of the box lies
        // beyond 440 falls through to the next one.
        if (dx > 440 || dx < -440 || dz > 440 || dz < -440)
            continue;
        const int64_t d2 = (dx * dx) + (dz * dz);
        // The limits are 220 and 440 squared, both exclusive. The first target within 440 decides,
        // even if a later one is nearer.
        if (d2 < 48400)
            return 1;
        if (d2 < 193600)
            return 2;
    }
    return 0;
}

void UpdateDistanceToPin()
{
    const int64_t dx = static_cast<int64_t>(PinPosition.x) - TheBallPosition.x;
    const int64_t dz = static_cast<int64_t>(PinPosition.z) - TheBallPosition.z;
    TheTrajectory.distanceToPin = IntSqrt(SquaredDistance(dx, dz));
}

int32_t DistanceToLieAlongLine(LieType type, int32_t x1, int32_t z1, int32_t x2, int32_t z2)
{
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dz = static_cast<int64_t>(z2) - z1;
    const int32_t length = IntSqrt(SquaredDistance(dx, dz));
    // Guards the divisions below; a line without length has no direction to step in.
    if (length == 0)
        return HOLE_EXTENT;
    const int32_t stepX = static_cast<int32_t>((dx * 88) / length);
    const int32_t stepZ = static_cast<int32_t>((dz * 88) / length);
    int32_t x = x1;
    int32_t z = z1;
    // The count grows by 110 while the point moves about 88. A 1000-unit line along x is tested at
    // 10 points, the last 792 from the start, and a match at the third, 176 along, returns 220.
    for (int32_t counted = 0; counted < length; counted += 110) {
        if (LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z)) == type)
            return counted;
        x += stepX;
        z += stepZ;
    }
    return HOLE_EXTENT;
}

void ResetTerrainGlobals()
{
    PinPosition = {};
    TeeSpot = {};
}
