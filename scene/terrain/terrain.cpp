// Terrain sampling. Rows of the grid follow the depth D = 524288 - Z, so a point the
// game converts from its own (x, z) lands in the block and vertex square of its cell.
#include "scene/terrain/terrain.h"

#include <cmath>
#include <cstring>

#include "scene/terrain/terrain_format.h"

namespace {

// Far beyond any land: a height past it is damage, not terrain.
constexpr float TERRAIN_MAX_HEIGHT = 4194304.0f;

// Puts the bytes together low byte first, so the result does not depend on the host's byte order
// or on the alignment of p.
uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Builds the bits low byte first and copies them into the float; reading through a cast pointer
// would break the aliasing rules and need an aligned address.
float ReadFloat(const uint8_t* p)
{
    const uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
                          | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A position along one axis, in grid steps, held inside the grid of that many steps.
double ClampToGrid(double position, int steps)
{
    if (!(position > 0.0))  // also catches NaN
        return 0.0;
    if (position > steps)
        return steps;
    return position;
}

double GridPosition(double value, double unitsPerStep, int steps)
{
    return ClampToGrid(value / unitsPerStep, steps);
}

}  // namespace

// Compares the file's size with what its header implies before it reads the grids, then checks the
// values one by one. The terrain pointer must not be null. On success *fault is left as it was.
TerrainResult ParseSceneTerrain(const uint8_t* data, size_t size, SceneTerrain* terrain, const char** fault)
{
    *terrain = SceneTerrain{};
    const auto damaged = [fault](const char* why) {
        if (fault)
            *fault = why;
        return TerrainResult::DAMAGED;
    };
    if (!data || size < TERRAIN_HEADER_SIZE)
        return damaged("shorter than its header");
    if (std::memcmp(data, TERRAIN_MAGIC, 4) != 0)
        return damaged("not a terrain file");
    const int version = ReadU16(data + 4);
    if (version != TERRAIN_VERSION && version != TERRAIN_VERSION_WITHOUT_OBJECTS)
        return damaged("unknown version");
    const int cells = ReadU16(data + 6);
    const int samples = ReadU16(data + 8);
    const int blocks = ReadU16(data + 10);
    // The zero tests come first because the remainders divide by these numbers. Exact division
    // keeps a quad and a ground block a whole number of units wide.
    if (cells == 0 || samples == 0 || blocks == 0 || TERRAIN_CELL_SIZE % samples != 0
        || TERRAIN_CELL_SIZE % blocks != 0)
        return damaged("impossible grid sizes");
    // Intervals need one vertex more than their number: 2 cells of 4 samples have 9 vertices a
    // side, 81 in all.
    const size_t vertexSide = static_cast<size_t>(cells) * samples + 1;
    const size_t vertexCount = vertexSide * vertexSide;
    const size_t blockSide = static_cast<size_t>(cells) * blocks;
    const size_t blockCount = blockSide * blockSide;
    // Ground types are packed two to a byte, rounded up: 9 blocks take 5 bytes.
    const size_t grids = TERRAIN_HEADER_SIZE + (vertexCount * 4) + ((blockCount + 1) / 2);
    size_t objectCount = 0;
    if (version == TERRAIN_VERSION) {
        // The object count itself must lie inside the file before it can be read.
        if (size < grids + 2)
            return damaged("shorter than its grids");
        objectCount = ReadU16(data + grids);
    }
    const size_t expected = grids + (version == TERRAIN_VERSION ? 2 + (objectCount * TERRAIN_OBJECT_SIZE) : 0);
    if (size != expected)
        return damaged(size < expected ? "truncated" : "longer than its contents");

    // Filled apart from *terrain, so that a bad height or object found halfway leaves the caller
    // the empty terrain set at the top.
    SceneTerrain result;
    result.cells = cells;
    result.samplesPerCell = samples;
    result.blocksPerCell = blocks;
    result.heights.resize(vertexCount);
    const uint8_t* p = data + TERRAIN_HEADER_SIZE;
    for (size_t i = 0; i < vertexCount; ++i, p += 4) {
        result.heights[i] = ReadFloat(p);
        if (!std::isfinite(result.heights[i]) || std::fabs(result.heights[i]) > TERRAIN_MAX_HEIGHT)
            return damaged("a height that is not a number");
        // The first vertex sets the maximum outright; otherwise a map wholly below 0 would keep
        // the default 0 as its highest point.
        if (i == 0 || result.heights[i] > result.maxHeight)
            result.maxHeight = result.heights[i];
    }
    result.ground.resize(blockCount);
    // The low half of a byte comes first: 0x52 gives type 2, then type 5. Here p stands just past
    // the heights, where the loop above left it.
    for (size_t i = 0; i < blockCount; ++i)
        result.ground[i] = (i % 2 == 0) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4);
    p = data + grids + 2;
    for (size_t i = 0; i < objectCount; ++i, p += TERRAIN_OBJECT_SIZE) {
        // A record is a kind byte followed by four floats, which are therefore unaligned and go
        // through ReadFloat.
        const SceneObject object{p[0], ReadFloat(p + 1), ReadFloat(p + 5), ReadFloat(p + 9), ReadFloat(p + 13)};
        // Objects stand on the map or near it, and no taller or wider than a hill.
        const double reach = (2.0 * TERRAIN_CELL_SIZE * cells) + TERRAIN_DEPTH_ORIGIN;
        if (!std::isfinite(object.x) || !std::isfinite(object.z) || !std::isfinite(object.top)
            || !std::isfinite(object.radius) || std::fabs(object.x) > reach || std::fabs(object.z) > reach
            || !(object.top >= 0.0f) || object.top > TERRAIN_MAX_HEIGHT || !(object.radius >= 0.0f)
            || object.radius > TERRAIN_MAX_HEIGHT)
            return damaged("an object that is not a number or out of reach");
        result.objects.push_back(object);
    }
    *terrain = std::move(result);
    return TerrainResult::OK;
}

// Finds the quad under the point and blends its four corners, along the row first and then between
// rows. With corners 0 and 10 above 20 and 30, half way along and a quarter down, the rows give 5
// and 25 and the result is 10.
float TerrainHeightAt(const SceneTerrain& terrain, float x, float z)
{
    if (terrain.heights.empty())
        return 0.0f;
    const int steps = terrain.cells * terrain.samplesPerCell;
    const double step = static_cast<double>(TERRAIN_CELL_SIZE) / terrain.samplesPerCell;
    double column, row;
    const int samples = terrain.samplesPerCell;
    if (samples > 0 && (samples & (samples - 1)) == 0) {
        // A step of a power of two (every terrain file has one) has an exact reciprocal, and
        // a product with it is the quotient, bit for bit, without the wait of a division.
        static_assert((TERRAIN_CELL_SIZE & (TERRAIN_CELL_SIZE - 1)) == 0, "the cell size is a power of two");
        const double perUnit = samples / static_cast<double>(TERRAIN_CELL_SIZE);
        column = ClampToGrid(x * perUnit, steps);
        row = ClampToGrid((static_cast<double>(TERRAIN_DEPTH_ORIGIN) - z) * perUnit, steps);
    } else {
        column = GridPosition(x, step, steps);
        row = GridPosition(static_cast<double>(TERRAIN_DEPTH_ORIGIN) - z, step, steps);
    }
    int c0 = static_cast<int>(column);
    int r0 = static_cast<int>(row);
    // A point on or past the far edge has position steps, which has no quad of its own. Taking the
    // last quad makes the fraction 1: with 64 steps, 64.0 becomes quad 63 and fraction 1.0, the
    // edge vertex itself.
    if (c0 >= steps)
        c0 = steps - 1;
    if (r0 >= steps)
        r0 = steps - 1;
    const double fc = column - c0;
    const double fr = row - r0;
    const size_t side = static_cast<size_t>(steps) + 1;
    const double h00 = terrain.heights[(r0 * side) + c0];
    const double h01 = terrain.heights[(r0 * side) + c0 + 1];
    const double h10 = terrain.heights[((r0 + 1) * side) + c0];
    const double h11 = terrain.heights[((r0 + 1) * side) + c0 + 1];
    const double top = h00 + ((h01 - h00) * fc);
    const double bottom = h10 + ((h11 - h10) * fc);
    return static_cast<float>(top + ((bottom - top) * fr));
}

// Gives the type of the block that holds the point, with no blending, since types are labels and
// not amounts.
int TerrainGroundTypeAt(const SceneTerrain& terrain, float x, float z)
{
    if (terrain.ground.empty())
        return 0;
    const int side = terrain.cells * terrain.blocksPerCell;
    const double blockSize = static_cast<double>(TERRAIN_CELL_SIZE) / terrain.blocksPerCell;
    int column = static_cast<int>(GridPosition(x, blockSize, side));
    int row = static_cast<int>(GridPosition(static_cast<double>(TERRAIN_DEPTH_ORIGIN) - z, blockSize, side));
    // The far edge itself belongs to the last block, as in TerrainHeightAt.
    if (column >= side)
        column = side - 1;
    if (row >= side)
        row = side - 1;
    return terrain.ground[(static_cast<size_t>(row) * side) + column];
}

uint32_t GroundTypeColour(int type)
{
    // Rough darkening with severity, water, green, fairways, sand and the other lies.
    static const uint32_t GROUND_COLOURS[16] = {
        0x4C8C3C, 0x3F7A32, 0x336628, 0x2E5FA8, 0x8CDC5C, 0x5AB446, 0xE0D096, 0xD8C486,
        0xCCB878, 0xC0AC6C, 0x62BC4A, 0x8A7A5A, 0x7A7A7A, 0x9A8A6A, 0x58B040, 0x505050,
    };
    // The mask keeps the index inside the table for whatever int comes in; 16 reads entry 0.
    return GROUND_COLOURS[type & 15];
}

uint32_t TerrainShadeAt(const SceneTerrain& terrain, float x, float z)
{
    const uint32_t base = GroundTypeColour(TerrainGroundTypeAt(terrain, x, z));
    // One shade step per 8 cells of height (a cell is 10 yards), at most a quarter brighter.
    double lift = TerrainHeightAt(terrain, x, z) / (8.0 * TERRAIN_CELL_SIZE);
    // Ground below 0 keeps its plain colour, and the limit is reached at 2 cells of height.
    if (lift < 0.0)
        lift = 0.0;
    if (lift > 0.25)
        lift = 0.25;
    uint32_t colour = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double channel = static_cast<double>((base >> shift) & 0xFF);
        // Moves the channel towards 255 by the fraction lift: 92 at 0.25 becomes 92 + 163 * 0.25,
        // cut to 132.
        const uint32_t lit = static_cast<uint32_t>(channel + ((255.0 - channel) * lift));
        colour |= (lit > 255 ? 255u : lit) << shift;
    }
    return colour;
}
