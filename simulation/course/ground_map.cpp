// Tiles are 64 rows (z) of 64 cells (x), two cells a byte, the even cell in the low
// four bits.
#include "simulation/course/ground_map.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/system/files.h"
#include "platform/core/memory.h"
#include "simulation/course/data_error.h"
#include "simulation/course/hole_map.h"

GroundMap* CurrentGroundMap = nullptr;

const int8_t TileOrientationTable[8][6] = {
    {0, 0, 1, 0, 0, 1},      {63, 0, -1, 0, 0, 1},   {0, 63, 1, 0, 0, -1},  {63, 63, -1, 0, 0, -1},
    {63, 0, 0, -1, 1, 0},    {63, 63, 0, -1, -1, 0}, {0, 0, 0, 1, 1, 0},    {0, 63, 0, 1, -1, 0},
};

namespace {

// Ground files kept as read: the holes of a course share one ground file, and a tour
// loads each of them four times. A kept block is shared by the records that load it
// (nothing writes a ground map's data) and freed only when it leaves the list.
struct KeptGround {
    std::string path;
    HostFileStamp stamp;
    uint8_t* block = nullptr;
    uint32_t size = 0;
    int users = 0;  // records holding the block
};

// The ground files of a few courses, the last used first. Never destroyed: the blocks
// still kept when the program ends stay reachable to the end, as a leak checker expects.
constexpr size_t KEPT_GROUND_FILES = 4;
std::vector<KeptGround>& KeptGrounds = *new std::vector<KeptGround>;

KeptGround* FindKept(const uint8_t* block)
{
    for (KeptGround& k : KeptGrounds)
        if (block && k.block == block)
            return &k;
    return nullptr;
}

// Moves entry i to the front and drops unused entries beyond the bound, oldest first.
void UseKept(size_t i)
{
    KeptGround used = KeptGrounds[i];
    KeptGrounds.erase(KeptGrounds.begin() + static_cast<std::ptrdiff_t>(i));
    KeptGrounds.insert(KeptGrounds.begin(), used);
    for (size_t n = KeptGrounds.size(); n-- > 1 && KeptGrounds.size() > KEPT_GROUND_FILES;) {
        if (KeptGrounds[n].users > 0)
            continue;
        MemFree(KeptGrounds[n].block);
        KeptGrounds.erase(KeptGrounds.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

}  // namespace

GroundMap* LoadGround(GroundMap* groundMap, const char* path)
{
    groundMap->data = nullptr;
    groundMap->tileCount = 0;
    HostFileStamp before;
    const bool settled = HostSettledFileStamp(path, &before);
    if (settled) {
        for (size_t i = 0; i < KeptGrounds.size(); ++i) {
            if (KeptGrounds[i].path != path || !(KeptGrounds[i].stamp == before))
                continue;
            KeptGrounds[i].users += 1;
            AttachGround(groundMap, KeptGrounds[i].block, KeptGrounds[i].size);
            UseKept(i);
            return groundMap;
        }
    }
    uint32_t size = 0;
    uint8_t* data = static_cast<uint8_t*>(LoadFile(path, &size));
    if (!data)
        EndWithDataError("ERROR Load Ground: Cannot open file '%s'\n", path);
    AttachGround(groundMap, data, size);
    // Kept only when the file stood unchanged while it was read.
    HostFileStamp after;
    if (settled && HostSettledFileStamp(path, &after) && after == before) {
        // An older version of the same file is of no more use once no record holds it.
        for (size_t i = KeptGrounds.size(); i-- > 0;) {
            if (KeptGrounds[i].path == path && KeptGrounds[i].users == 0) {
                MemFree(KeptGrounds[i].block);
                KeptGrounds.erase(KeptGrounds.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        KeptGrounds.push_back(KeptGround{path, before, data, size, 1});
        UseKept(KeptGrounds.size() - 1);
    }
    return groundMap;
}

void AttachGround(GroundMap* groundMap, uint8_t* block, uint32_t size)
{
    groundMap->data = block;
    groundMap->tileCount = block ? size / GROUND_TILE_BYTES : 0;
}

void FreeGround(GroundMap* groundMap)
{
    if (KeptGround* kept = FindKept(groundMap->data))
        kept->users -= 1;
    else
        MemFree(groundMap->data);
    groundMap->data = nullptr;
    groundMap->tileCount = 0;
}

int GroundCoversMap(const GroundMap* groundMap, const HoleMap* holeMap)
{
    const int32_t cellCount = holeMap->tiles ? holeMap->width * holeMap->height : 0;
    for (int32_t i = 0; i < cellCount; ++i) {
        const int32_t tile = holeMap->tiles[i].groundTile;
        if (tile < 0 || static_cast<uint32_t>(tile) >= groundMap->tileCount)
            return 0;
    }
    return 1;
}

uint8_t GetGroundType(const GroundMap* groundMap, const HoleMap* holeMap, int32_t x, int32_t z)
{
    const int32_t width = holeMap->width;
    const int32_t height = holeMap->height;
    if (x < 0)
        x = 0;
    if (x >= width * MAP_CELL_SIZE)
        x = (width * MAP_CELL_SIZE) - 1;
    if (z < 0)
        z = 0;
    if (z >= height * MAP_CELL_SIZE)
        z = (height * MAP_CELL_SIZE) - 1;
    const int32_t tx = x / MAP_CELL_SIZE;
    const int32_t tz = z / MAP_CELL_SIZE;
    const MapTile* cell = MapGetTile(holeMap, tx, tz);
    if (!cell || !groundMap || !groundMap->data || cell->groundTile < 0
        || static_cast<uint32_t>(cell->groundTile) >= groundMap->tileCount)
        return 0;
    const uint8_t* tile = groundMap->data + (GROUND_TILE_BYTES * static_cast<uint32_t>(cell->groundTile));
    int32_t lx = ((x - (MAP_CELL_SIZE * tx)) * width) / MAP_CELL_SIZE;
    int32_t lz = ((z - (MAP_CELL_SIZE * tz)) * height) / MAP_CELL_SIZE;
    // Only 64-cell maps load; a hand-made wider one must still stay inside its tile.
    if (lx > GROUND_TILE_SIDE - 1)
        lx = GROUND_TILE_SIDE - 1;
    if (lz > GROUND_TILE_SIDE - 1)
        lz = GROUND_TILE_SIDE - 1;
    const int row = (4 * (cell->swap != 0)) + (2 * (cell->flipZ != 0)) + (cell->flipX != 0);
    const int8_t* o = TileOrientationTable[row];
    const int32_t tileX = o[0] + (o[2] * lx) + (o[3] * lz);
    const int32_t tileZ = o[1] + (o[4] * lx) + (o[5] * lz);
    const uint8_t pair = tile[(32 * tileZ) + (tileX / 2)];
    return (tileX % 2 == 0) ? (pair & 0x0F) : (pair >> 4);
}

int LineHasGroundType(const GroundMap* groundMap, uint8_t type, const HoleMap* holeMap, int32_t x1, int32_t z1,
                      int32_t x2, int32_t z2)
{
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dz = static_cast<int64_t>(z2) - z1;
    int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>((dx * dx) + (dz * dz))));
    if (d == 0)
        d = 1;
    for (int64_t k = 0; k <= d; k += 176) {
        const int32_t x = static_cast<int32_t>(x1 + ((k * dx) / d));
        const int32_t z = static_cast<int32_t>(z1 + ((k * dz) / d));
        if (GetGroundType(groundMap, holeMap, x, z) == type)
            return 1;
    }
    return 0;
}
