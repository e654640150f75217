// The land: the height grid drawn in blocks of 16 by 16 quads, culled against the
// window's frustum, front to back, each block at a level of detail by its distance. A
// block next to a coarser one lays its shared edge on the coarser block's edge, so no
// cracks open between levels. Colour comes per pixel from a mipmapped map of the
// ground-type blocks; light per vertex from slope and sun. Beyond the map the land
// goes on flat at its edge heights, in rough, to the horizon.
#include "scene/terrain/terrain_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_render.h"
#include "scene/terrain/terrain_format.h"

namespace {

// Has to stay a power of two: steps double from 1 up to this number, and each must divide a full
// block evenly.
constexpr int BLOCK_QUADS = 16;
constexpr int MAX_COLOUR_LEVELS = 7;
constexpr uint32_t UNLIT = 0x01000000;  // texel flag: drawn without the sun's light
constexpr double HORIZON = 2000000.0;
constexpr uint32_t WATER_BED = 0x4A5A34;
// The bit just above each of the three lit channels, which start at bits 0, 20 and 40 in
// TerrainSpan::Walk.
constexpr uint64_t LIT_OVERFLOW = (uint64_t{1} << 48) | (uint64_t{1} << 28) | (uint64_t{1} << 8);

struct ColourLevel {
    int size = 0;
    std::vector<uint32_t> texels;  // 0x0LRRGGBB, L the unlit flag
};

// What is built once from a terrain and then read by each frame. PrepareTerrainRender fills it,
// and Take and Adopt move it out and in whole. The terrain is borrowed, not owned, so this must be
// cleared or moved out before that terrain goes away.
struct TerrainRender {
    const SceneTerrain* terrain = nullptr;
    int generation = -1;
    // -1 differs from both 0 and 1, so the first comparison finds a change.
    int translucentWater = -1;
    // In the order X, Z, height, pointing from the ground towards the sun.
    SceneVector light{-0.5f, 0.5f, 0.7f};
    bool lightChanged = true;
    int steps = 0;        // quads per side
    float quadSize = 0;   // library units
    std::vector<ColourLevel> colour;
    float texelSize = 0;  // library units per texel of level 0
    std::vector<uint16_t> vertexLight;  // 256 = full light
    int blocksPerSide = 0;
    // Lowest and highest vertex of a block; culling, distance and the choice of colour level rest
    // on them.
    std::vector<float> blockLow, blockHigh;
};

TerrainRender Render;

// Depends on the position alone, so a block's shade is the same whenever the map is rebuilt.
uint32_t Hash(uint32_t a, uint32_t b)
{
    uint32_t h = (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Water returns early, with the flag that keeps the sun off it and without the wobble. Other types
// shift their three channels by the same -6..6, so brightness changes more than hue.
uint32_t Texel(int type, int column, int row, bool translucentWater)
{
    uint32_t rgb = GroundTypeColour(type);
    if (type == GROUND_WATER)
        return UNLIT | (translucentWater ? MixColour(rgb, WATER_BED, 90) : rgb);
    // Rough and fairways are mown and grown unevenly: a little shade per block.
    const int wobble = static_cast<int>(Hash(static_cast<uint32_t>(column), static_cast<uint32_t>(row)) % 13) - 6;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int c = static_cast<int>((rgb >> shift) & 0xFF) + wobble;
        c = c < 0 ? 0 : (c > 255 ? 255 : c);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// Level 0 has one texel per ground block; a further level averages squares of 2 by 2 from the
// level before it.
void BuildColourMap(const SceneTerrain& terrain, bool translucentWater)
{
    Render.colour.clear();
    const int side = terrain.cells * terrain.blocksPerCell;
    ColourLevel base;
    base.size = side;
    base.texels.resize(static_cast<size_t>(side) * side);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            base.texels[(static_cast<size_t>(row) * side) + column] =
                Texel(terrain.ground[(static_cast<size_t>(row) * side) + column], column, row, translucentWater);
    Render.colour.push_back(std::move(base));
    // Seven levels take a side of 512 down to 8. An odd side loses its last row and column when
    // halved: 5 becomes 2.
    while (Render.colour.size() < MAX_COLOUR_LEVELS && Render.colour.back().size > 1) {
        const ColourLevel& fine = Render.colour.back();
        ColourLevel coarse;
        coarse.size = fine.size / 2;
        coarse.texels.resize(static_cast<size_t>(coarse.size) * coarse.size);
        for (int row = 0; row < coarse.size; ++row) {
            for (int column = 0; column < coarse.size; ++column) {
                uint32_t sum[3] = {};
                int unlit = 0;
                for (int k = 0; k < 4; ++k) {
                    const uint32_t t = fine.texels[(static_cast<size_t>((row * 2) + (k / 2)) * fine.size) + (column * 2)
                                                   + (k % 2)];
                    unlit += (t & UNLIT) ? 1 : 0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (t >> (16 - (8 * c))) & 0xFF;
                }
                // Two unlit texels of four are enough to make the coarse one unlit; a single water
                // texel only tints it.
                coarse.texels[(static_cast<size_t>(row) * coarse.size) + column] =
                    (unlit >= 2 ? UNLIT : 0) | ((sum[0] / 4) << 16) | ((sum[1] / 4) << 8) | (sum[2] / 4);
            }
        }
        // Pushing may move the vector's storage and leave the reference fine dangling, so it comes
        // after the last read through it.
        Render.colour.push_back(std::move(coarse));
    }
    Render.texelSize = static_cast<float>(TERRAIN_CELL_SIZE) / terrain.blocksPerCell;
}

// Clamping lets callers ask for a neighbour one step beyond the map and get the edge vertex.
// Render.terrain must be set.
float HeightAt(int row, int column)
{
    const int side = Render.steps + 1;
    row = std::clamp(row, 0, Render.steps);
    column = std::clamp(column, 0, Render.steps);
    return Render.terrain->heights[(static_cast<size_t>(row) * side) + column];
}

// Light 0..~300 of a surface with that normal (X, Z, H; any length).
int LightOf(double nx, double nz, double nh)
{
    // The callers pass nh = 1, so the length cannot be 0.
    const double length = std::sqrt((nx * nx) + (nz * nz) + (nh * nh));
    double d = ((nx * Render.light.x) + (nz * Render.light.z) + (nh * Render.light.h)) / length;
    // Slopes turned away from the sun keep the ambient part, 0.45 * 256 = 115. One facing it
    // squarely gets 299, brighter than its own colour, and the pixel loop holds the channels at
    // 255.
    d = d < 0.0 ? 0.0 : d;
    // Ambient light and the sun, so that flat ground shows its own colour.
    return static_cast<int>((0.45 + (0.72 * d)) * 256.0);
}

// Takes the slope at a vertex from its neighbours on both sides. A surface's upward normal is
// (-dh/dx, -dh/dz, 1). Steps and quadSize must be set first.
void BuildLight()
{
    const int side = Render.steps + 1;
    Render.vertexLight.resize(static_cast<size_t>(side) * side);
    const double span = 2.0 * Render.quadSize;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const double dhdx = (HeightAt(r, c + 1) - HeightAt(r, c - 1)) / span;
            // Rows run with the depth, against Z.
            const double dhdz = -(HeightAt(r + 1, c) - HeightAt(r - 1, c)) / span;
            Render.vertexLight[(static_cast<size_t>(r) * side) + c] =
                static_cast<uint16_t>(LightOf(-dhdx, -dhdz, 1.0));
        }
    }
    Render.lightChanged = false;
}

// Rounds the number of blocks up, so the last row and column may be partial: 100 steps make 7
// blocks, the last with 4 quads.
void BuildBlocks()
{
    Render.blocksPerSide = (Render.steps + BLOCK_QUADS - 1) / BLOCK_QUADS;
    const size_t count = static_cast<size_t>(Render.blocksPerSide) * Render.blocksPerSide;
    Render.blockLow.assign(count, 0.0f);
    Render.blockHigh.assign(count, 0.0f);
    for (int br = 0; br < Render.blocksPerSide; ++br) {
        for (int bc = 0; bc < Render.blocksPerSide; ++bc) {
            float low = 1e30f, high = -1e30f;
            // The end is included, as neighbouring blocks share their edge vertices; without it
            // the box would miss the block's last row of quads.
            for (int r = br * BLOCK_QUADS; r <= std::min(Render.steps, (br + 1) * BLOCK_QUADS); ++r)
                for (int c = bc * BLOCK_QUADS; c <= std::min(Render.steps, (bc + 1) * BLOCK_QUADS); ++c) {
                    low = std::min(low, HeightAt(r, c));
                    high = std::max(high, HeightAt(r, c));
                }
            Render.blockLow[(static_cast<size_t>(br) * Render.blocksPerSide) + bc] = low;
            Render.blockHigh[(static_cast<size_t>(br) * Render.blocksPerSide) + bc] = high;
        }
    }
}

// True when the box lies wholly outside one side of the window's frustum.
bool OutsideFrustum(const RenderPass& pass, float x0, float x1, float d0, float d1, float h0, float h1)
{
    const SceneView& v = *pass.view;
    // The window's sides as slopes from the view axis. Comparing x with kl * p.h instead of x /
    // p.h with kl avoids a division and keeps the test meaningful for corners behind the eye.
    const float kl = (pass.clip.left - v.centreX) / v.focal;
    const float kr = (pass.clip.right - v.centreX) / v.focal;
    const float kt = (v.centreY - pass.clip.top) / v.focal;
    const float kb = (v.centreY - pass.clip.bottom) / v.focal;
    bool allNear = true, allLeft = true, allRight = true, allAbove = true, allBelow = true;
    // The three low bits of i choose the corner's X, depth and height. The box is dropped only if
    // one plane has all eight corners outside. A box beyond a corner of the window may be kept,
    // which costs time but changes no picture.
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? x1 : x0;
        const float z = static_cast<float>(TERRAIN_DEPTH_ORIGIN) - ((i & 2) ? d1 : d0);
        const float h = (i & 4) ? h1 : h0;
        const SceneVector p = ToViewSpace(v, x, z, h);
        allNear = allNear && p.h < SCENE_NEAR_PLANE;
        allLeft = allLeft && p.x < kl * p.h;
        allRight = allRight && p.x > kr * p.h;
        allAbove = allAbove && p.z > kt * p.h;
        allBelow = allBelow && p.z < kb * p.h;
    }
    return allNear || allLeft || allRight || allAbove || allBelow;
}

// Written for speed: most of a frame's pixels pass through here.
struct TerrainSpan {
    // Both pointers are borrowed: the texels belong to a level of Render.colour, which must not be
    // rebuilt while spans are drawn. The size is that level's side.
    const RenderPass* pass;
    const uint32_t* texels;
    int size;

    // The exact perspective division is done every 8 pixels; the texel, light and depth
    // of the pixels between are interpolated along the run.
    template <bool EIGHT, bool FOG>
    void Walk(const RasterSpan& s) const
    {
        const RenderSurface& surface = *pass->surface;
        float* depth = surface.DepthRow(s.y);
        uint8_t* row = surface.Row(s.y);
        const FogState& fog = pass->fog;
        const int last = size - 1;
        const float edge = static_cast<float>(last);
        for (int x = s.x0; x < s.x1;) {
            // A span of 20 pixels goes in runs of 8, 8 and 4. The start k is counted from the
            // span's beginning each time, so rounding does not pile up from run to run.
            const int n = (s.x1 - x) < 8 ? (s.x1 - x) : 8;
            const float k = static_cast<float>(x - s.x0);
            // The far end is the run's last pixel, not the one after it. The inverse depth is thus
            // not taken beyond the span, where it could reach 0.
            const float k1 = k + static_cast<float>(n - 1);
            const float iw0 = s.iw + (s.diw * k), iw1 = s.iw + (s.diw * k1);
            const float w0 = 1.0f / iw0, w1 = 1.0f / iw1;
            // Attributes arrive divided by depth, since only then are they linear on the screen;
            // multiplying by w brings back the texel position and the light.
            const float u0 = (s.a[0] + (s.da[0] * k)) * w0, u1 = (s.a[0] + (s.da[0] * k1)) * w1;
            const float v0 = (s.a[1] + (s.da[1] * k)) * w0, v1 = (s.a[1] + (s.da[1] * k1)) * w1;
            const float l0 = (s.a[2] + (s.da[2] * k)) * w0, l1 = (s.a[2] + (s.da[2] * k1)) * w1;
            // A run of one pixel has no interval to divide by.
            const float step = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
            const float du = (u1 - u0) * step, dv = (v1 - v0) * step, dl = (l1 - l0) * step, dw = (w1 - w0) * step;
            float iw = iw0, u = u0, v = v0, l = l0, w = w0;
            // The interpolants advance in the loop header, so that the continue for a hidden pixel
            // still moves them on.
            for (int i = 0; i < n; ++i, ++x, iw += s.diw, u += du, v += dv, l += dl, w += dw) {
                // The greater inverse depth is nearer. At equal depth the pixel already there
                // stays, and the negated form also turns away NaN.
                if (!(iw > depth[x]))
                    continue;
                // Compared as floats first, so that no value at a run's far end converts wild.
                const int tu = u >= 0.0f ? (u < edge ? static_cast<int>(u) : last) : 0;
                const int tv = v >= 0.0f ? (v < edge ? static_cast<int>(v) : last) : 0;
                const uint32_t t = texels[(tv * size) + tu];
                // 256 stands for a factor of 1. The cap of 400 keeps a lit channel at or below
                // 398, so it overflows by a single bit, which is what the clamp below relies on.
                const uint64_t light = (t & UNLIT) ? 256u : (l > 0.0f ? (l < 400.0f ? static_cast<uint64_t>(l) : 400u) : 0u);
                // The three channels lit in one multiply, 20 bits apart (a channel times
                // the light stays under 2^20), each held at 255.
                uint64_t lit = ((((static_cast<uint64_t>(t) & 0xFF0000) << 24) | ((static_cast<uint64_t>(t) & 0xFF00) << 12)
                                 | (t & 0xFF))
                                * light)
                               >> 8;
                const uint64_t over = lit & LIT_OVERFLOW;
                // An overflow bit less itself shifted down by 8 is 0xFF in that channel: 300 is
                // 0x12C, its overflow bit 0x100 becomes 0xFF, and the low eight bits fill to 255.
                // Later masks drop the overflow bit.
                lit |= over - (over >> 8);
                if (FOG || EIGHT) {
                    uint32_t rgb = static_cast<uint32_t>((((lit >> 40) & 0xFF) << 16) | (((lit >> 20) & 0xFF) << 8)
                                                         | (lit & 0xFF));
                    if (FOG)
                        rgb = Fogged(fog, rgb, FogAmount(fog, w));
                    if (EIGHT) {
                        row[x] = static_cast<uint8_t>(surface.Pack(rgb));
                    } else {
                        const uint16_t value = static_cast<uint16_t>(
                            (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F));
                        std::memcpy(row + (x * 2), &value, 2);
                    }
                } else {
                    // With neither fog nor an 8-bit surface, the channels go straight from their
                    // wide fields to 5-6-5: 43 is 40 + 3, and 22 is 20 + 2.
                    const uint16_t value = static_cast<uint16_t>((((lit >> 43) & 0x1F) << 11)
                                                                 | (((lit >> 22) & 0x3F) << 5) | ((lit >> 3) & 0x1F));
                    std::memcpy(row + (x * 2), &value, 2);
                }
                depth[x] = iw;
            }
        }
    }

    // Chooses one of four compiled loops per span, so that fog and pixel format need no test per
    // pixel.
    void operator()(const RasterSpan& s) const
    {
        const bool eight = pass->surface->bitsPerPixel == 8;
        if (pass->fog.on)
            eight ? Walk<true, true>(s) : Walk<false, true>(s);
        else
            eight ? Walk<true, false>(s) : Walk<false, false>(s);
    }
};

// A grid corner both in view space for the rasteriser and in map terms. The latter serve the
// skirts and the light per triangle; worldD is the depth D, not Z.
struct GridVertex {
    RasterVertex v;
    float worldX, worldD, height;
    float light;
};

// Step in quads between drawn vertices. It doubles past 40000, 80000, 160000 and 320000 units, so
// a distance of 100000 gives 4. A partial block stays at 1, because a larger step might not divide
// it.
int BlockStep(float distance, int size)
{
    if (size != BLOCK_QUADS)
        return 1;
    int step = 1;
    float reach = 40000.0f;
    while (step < BLOCK_QUADS && distance > reach) {
        step *= 2;
        reach *= 2.0f;
    }
    return step;
}

// Distance from the eye to the nearest point of the block's box, and 0 inside it. An axis adds
// nothing while the eye lies within the box's range on it.
float BlockDistance(const SceneView& v, int br, int bc)
{
    const float x0 = bc * BLOCK_QUADS * Render.quadSize, x1 = x0 + (BLOCK_QUADS * Render.quadSize);
    const float d0 = br * BLOCK_QUADS * Render.quadSize, d1 = d0 + (BLOCK_QUADS * Render.quadSize);
    const float ed = static_cast<float>(TERRAIN_DEPTH_ORIGIN) - v.eye.z;
    const float dx = v.eye.x < x0 ? x0 - v.eye.x : (v.eye.x > x1 ? v.eye.x - x1 : 0.0f);
    const float dd = ed < d0 ? d0 - ed : (ed > d1 ? ed - d1 : 0.0f);
    const size_t index = (static_cast<size_t>(br) * Render.blocksPerSide) + bc;
    const float dh = v.eye.h < Render.blockLow[index]
                         ? Render.blockLow[index] - v.eye.h
                         : (v.eye.h > Render.blockHigh[index] ? v.eye.h - Render.blockHigh[index] : 0.0f);
    return std::sqrt((dx * dx) + (dd * dd) + (dh * dh));
}

void DrawSkirtQuad(const RenderPass& pass, const GridVertex& a, const GridVertex& b, float ox, float od,
                   float ox2, float od2);

// Paints one colour with the same depth test as the land, so skirts and blocks hide each other
// properly in whatever order they come. Fog is worked out exactly per pixel here.
struct FlatSpan {
    const RenderPass* pass;
    uint32_t rgb;
    void operator()(const RasterSpan& s) const
    {
        const RenderSurface& surface = *pass->surface;
        float* depth = surface.DepthRow(s.y);
        const uint32_t plain = surface.Pack(rgb);
        float iw = s.iw;
        for (int x = s.x0; x < s.x1; ++x, iw += s.diw) {
            if (!(iw > depth[x]))
                continue;
            const uint32_t value =
                pass->fog.on ? surface.Pack(Fogged(pass->fog, rgb, FogAmount(pass->fog, 1.0f / iw))) : plain;
            surface.Put(x, s.y, value);
            depth[x] = iw;
        }
    }
};

// Takes the depth D and turns it back into Z for the view. The attributes start at 0; DrawBlock
// fills them in, and FlatSpan does not read them.
RasterVertex ViewVertex(const RenderPass& pass, double x, double d, double h)
{
    const SceneVector p = ToViewSpace(*pass.view, static_cast<float>(x),
                                      static_cast<float>(TERRAIN_DEPTH_ORIGIN - d), static_cast<float>(h));
    return {p.x, p.z, p.h, {0, 0, 0}};
}

// Stretches the edge from a to b out to the horizon at unchanged height: a along (ox, od) and b
// along (ox2, od2), both in X and depth. Passing the same vertex twice makes a triangle, which the
// corners and the empty map use.
void DrawSkirtQuad(const RenderPass& pass, const GridVertex& a, const GridVertex& b, float ox, float od, float ox2,
                   float od2)
{
    RasterVertex corners[4] = {
        ViewVertex(pass, a.worldX, a.worldD, a.height),
        ViewVertex(pass, b.worldX, b.worldD, b.height),
        ViewVertex(pass, b.worldX + (ox2 * HORIZON), b.worldD + (od2 * HORIZON), b.height),
        ViewVertex(pass, a.worldX + (ox * HORIZON), a.worldD + (od * HORIZON), a.height),
    };
    RasterPolygon(*pass.view, pass.clip, corners, 4, FlatSpan{&pass, MixColour(GroundTypeColour(1), 0, 16)});
}

// Neighbour steps come in the order lower row, higher row, lower column, higher column, with 0 off
// the map. The block reads Render's heights and light, so PrepareTerrainRender must have run for
// this hole.
void DrawBlock(const RenderPass& pass, int br, int bc, int step, const int neighbourStep[4], int level)
{
    const int r0 = br * BLOCK_QUADS, c0 = bc * BLOCK_QUADS;
    const int rows = std::min(BLOCK_QUADS, Render.steps - r0), columns = std::min(BLOCK_QUADS, Render.steps - c0);
    // These divide evenly, since BlockStep gives a step above 1 only to full blocks.
    const int nr = rows / step, nc = columns / step;
    const ColourLevel& colour = Render.colour[level];
    // Texels of this level per library unit: across the map, worldX * texelScale runs from 0 to
    // the level's side.
    const float texelScale = static_cast<float>(colour.size) / (Render.steps * Render.quadSize);
    const bool gouraud = FlagOn(pass, GOLF_FLAG_GROUND_GOURAUD);
    // Rows are always BLOCK_QUADS + 1 entries apart; a coarse step simply leaves the rest
    // unfilled.
    GridVertex grid[(BLOCK_QUADS + 1) * (BLOCK_QUADS + 1)];
    const int side = Render.steps + 1;
    for (int i = 0; i <= nr; ++i) {
        for (int j = 0; j <= nc; ++j) {
            const int r = r0 + (i * step), c = c0 + (j * step);
            float h = HeightAt(r, c);
            float light = Render.vertexLight[(static_cast<size_t>(r) * side) + c];
            // On an edge shared with a coarser block, lie on its straight edge.
            const int edge = i == 0 ? 0 : (i == nr ? 1 : (j == 0 ? 2 : (j == nc ? 3 : -1)));
            // A corner vertex lies on two edges, so both are tried. Elsewhere the second entry is
            // -1 or repeats the first, and the repeat gives the same result because it starts
            // again from the stored heights.
            for (int e : {edge, (j == 0 ? 2 : (j == nc ? 3 : -1))}) {
                // The finer block does the adjusting: a neighbour with an equal or smaller step
                // needs nothing from this side, and the 0 off the map is never larger.
                if (e < 0 || neighbourStep[e] <= step)
                    continue;
                const int coarse = neighbourStep[e];
                const bool alongRow = e < 2;
                const int position = alongRow ? c : r;
                // Finds the coarse neighbour's vertices around this one. At position 6 beside a
                // step of 4 they are 4 and 8, t is 0.5, and the height is half way between theirs.
                const int low = (position / coarse) * coarse;
                // The neighbour has this vertex too, so it stays where it is.
                if (low == position)
                    continue;
                const float t = static_cast<float>(position - low) / coarse;
                const int lr = alongRow ? r : low, lc = alongRow ? low : c;
                const int hr = alongRow ? r : low + coarse, hc = alongRow ? low + coarse : c;
                h = HeightAt(lr, lc) + ((HeightAt(hr, hc) - HeightAt(lr, lc)) * t);
                const float la = Render.vertexLight[(static_cast<size_t>(std::min(lr, Render.steps)) * side) + std::min(lc, Render.steps)];
                const float lb = Render.vertexLight[(static_cast<size_t>(std::min(hr, Render.steps)) * side) + std::min(hc, Render.steps)];
                // Light follows the same line as height, so that shading does not show a seam
                // where the levels meet.
                light = la + ((lb - la) * t);
            }
            GridVertex& g = grid[(i * (BLOCK_QUADS + 1)) + j];
            g.worldX = c * Render.quadSize;
            g.worldD = r * Render.quadSize;
            g.height = h;
            g.light = light;
            g.v = ViewVertex(pass, g.worldX, g.worldD, h);
            // The order texel column, texel row, light is the one TerrainSpan::Walk reads.
            g.v.a[0] = g.worldX * texelScale;
            g.v.a[1] = g.worldD * texelScale;
            g.v.a[2] = light;
        }
    }
    const TerrainSpan span{&pass, colour.texels.data(), colour.size};
    for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
            const GridVertex& a = grid[(i * (BLOCK_QUADS + 1)) + j];
            const GridVertex& b = grid[(i * (BLOCK_QUADS + 1)) + j + 1];
            const GridVertex& c = grid[((i + 1) * (BLOCK_QUADS + 1)) + j];
            const GridVertex& d = grid[((i + 1) * (BLOCK_QUADS + 1)) + j + 1];
            // Both triangles share the diagonal from a to d; a and b lie on the row of smaller
            // depth, c and d on the next.
            RasterVertex first[3] = {a.v, b.v, d.v};
            RasterVertex second[3] = {a.v, d.v, c.v};
            if (!gouraud) {
                // One light per triangle, from its own slope.
                const double s = Render.quadSize * step;
                // The second slope is not negated because depth runs against Z: a rise along the
                // depth is a fall along Z, and the two signs cancel.
                const float l1 = static_cast<float>(LightOf(-(b.height - a.height) / s, (d.height - b.height) / s, 1.0));
                const float l2 = static_cast<float>(LightOf(-(d.height - c.height) / s, (c.height - a.height) / s, 1.0));
                for (RasterVertex& v : first)
                    v.a[2] = l1;
                for (RasterVertex& v : second)
                    v.a[2] = l2;
            }
            RasterPolygon(*pass.view, pass.clip, first, 3, span);
            RasterPolygon(*pass.view, pass.clip, second, 3, span);
        }
    }
    // The map's edge goes on to the horizon.
    const float diag = 0.70710678f;
    // Skirts start from the vertices just drawn, at their adjusted heights, so they meet the land
    // without a gap.
    if (br == 0)
        for (int j = 0; j < nc; ++j)
            DrawSkirtQuad(pass, grid[j], grid[j + 1], 0, -1, 0, -1);
    if (br == Render.blocksPerSide - 1)
        for (int j = 0; j < nc; ++j)
            DrawSkirtQuad(pass, grid[(nr * (BLOCK_QUADS + 1)) + j], grid[(nr * (BLOCK_QUADS + 1)) + j + 1], 0, 1, 0, 1);
    if (bc == 0)
        for (int i = 0; i < nr; ++i)
            DrawSkirtQuad(pass, grid[i * (BLOCK_QUADS + 1)], grid[(i + 1) * (BLOCK_QUADS + 1)], -1, 0, -1, 0);
    if (bc == Render.blocksPerSide - 1)
        for (int i = 0; i < nr; ++i)
            DrawSkirtQuad(pass, grid[(i * (BLOCK_QUADS + 1)) + nc], grid[((i + 1) * (BLOCK_QUADS + 1)) + nc], 1, 0, 1, 0);
    // Corners: the wedge between two edges' skirts.
    const auto corner = [&](const GridVertex& g, float ax, float ad, float bx, float bd) {
        // Each wedge is split at its diagonal. A single triangle between the two directions would
        // cut the corner at about 0.7 of the horizon's distance; diag makes the diagonal a unit
        // vector so that it reaches the full way.
        DrawSkirtQuad(pass, g, g, ax, ad, (ax + bx) * diag, (ad + bd) * diag);
        DrawSkirtQuad(pass, g, g, (ax + bx) * diag, (ad + bd) * diag, bx, bd);
    };
    // Four separate tests and no else, because on a map of a single block that block has all four
    // corners.
    if (br == 0 && bc == 0)
        corner(grid[0], 0, -1, -1, 0);
    if (br == 0 && bc == Render.blocksPerSide - 1)
        corner(grid[nc], 0, -1, 1, 0);
    if (br == Render.blocksPerSide - 1 && bc == 0)
        corner(grid[nr * (BLOCK_QUADS + 1)], 0, 1, -1, 0);
    if (br == Render.blocksPerSide - 1 && bc == Render.blocksPerSide - 1)
        corner(grid[(nr * (BLOCK_QUADS + 1)) + nc], 0, 1, 1, 0);
}

}  // namespace

// Brings Render up to date and has to run before DrawTerrain. It rebuilds only what changed:
// everything for a new generation, the colour map for another water setting, the light for another
// sun.
void PrepareTerrainRender(int generation, int translucentWater)
{
    const SceneTerrain* terrain = SceneLoadedTerrain();
    if (!terrain) {
        ForgetTerrainRender();
        return;
    }
    // Compares generations and not pointers, since a new hole may lie at the address of an old
    // one.
    const bool newHole = generation != Render.generation;
    if (newHole) {
        Render.terrain = terrain;
        Render.generation = generation;
        Render.steps = terrain->cells * terrain->samplesPerCell;
        Render.quadSize = static_cast<float>(TERRAIN_CELL_SIZE) / terrain->samplesPerCell;
        // Reads the terrain, steps and quadSize set just above, as BuildLight does further down.
        BuildBlocks();
        Render.lightChanged = true;
    }
    if (newHole || translucentWater != Render.translucentWater) {
        BuildColourMap(*terrain, translucentWater != 0);
        Render.translucentWater = translucentWater;
    }
    if (Render.lightChanged)
        BuildLight();
}

// Holds the built maps of one hole while they are away from Render.
struct PreparedTerrainRender {
    TerrainRender render;
};

// Moves the built maps out so that they can be kept with their terrain. Returns null, and changes
// nothing, unless Render was built for this very terrain. Afterwards Render has no hole until it
// is prepared again or adopts one.
std::shared_ptr<PreparedTerrainRender> TakeTerrainRender(const SceneTerrain* terrain)
{
    if (!terrain || Render.terrain != terrain || Render.colour.empty())
        return nullptr;
    auto prepared = std::make_shared<PreparedTerrainRender>();
    prepared->render = std::move(Render);
    // Moving empties the vectors but only copies the pointer and numbers, so Render has to be
    // reset whole. The sun is the scene's and not the hole's, so it is put back.
    Render = TerrainRender{};
    Render.light = prepared->render.light;
    return prepared;
}

// Puts kept maps back without rebuilding them. The terrain must have the same content as the one
// they were built from, though its address and generation may differ. The maps are moved, so other
// holders of the pointer are left with an emptied object.
void AdoptTerrainRender(std::shared_ptr<PreparedTerrainRender> prepared, const SceneTerrain* terrain, int generation)
{
    if (!prepared || !terrain)
        return;
    // The scene's sun has to be saved before the move overwrites Render.
    const SceneVector light = Render.light;
    const SceneVector builtFor = prepared->render.light;
    const bool built = !prepared->render.lightChanged && !prepared->render.vertexLight.empty();
    Render = std::move(prepared->render);
    Render.terrain = terrain;
    // With this generation PrepareTerrainRender sees no new hole and rebuilds only for a changed
    // sun or water setting.
    Render.generation = generation;
    Render.light = light;
    // The light was built for the sun of its time: it stands only for the same sun.
    Render.lightChanged = !built || builtFor.x != light.x || builtFor.z != light.z
                          || builtFor.h != light.h;
}

size_t PreparedTerrainRenderBytes(const PreparedTerrainRender& prepared)
{
    const TerrainRender& r = prepared.render;
    // Counts capacity, the memory really held, at 2 bytes per light value and 4 per height or
    // texel.
    size_t bytes = (r.vertexLight.capacity() * 2) + ((r.blockLow.capacity() + r.blockHigh.capacity()) * 4);
    for (const ColourLevel& level : r.colour)
        bytes += level.texels.capacity() * 4;
    return bytes;
}

// Drops the hole but keeps the sun, where ResetTerrainRender returns to the default sun as well.
void ForgetTerrainRender()
{
    const SceneVector light = Render.light;
    Render = TerrainRender{};
    Render.light = light;
}

void ResetTerrainRender()
{
    Render = TerrainRender{};
}

size_t TerrainRenderBytes()
{
    size_t bytes = (Render.vertexLight.capacity() * 2) + ((Render.blockLow.capacity() + Render.blockHigh.capacity()) * 4);
    for (const ColourLevel& level : Render.colour)
        bytes += level.texels.capacity() * 4;
    return bytes;
}

// Reads the finest colour level with no sunlight, the unlit flag masked off. Points off the map
// take the nearest edge block, and with no map built the answer is plain rough.
uint32_t TerrainMapColour(float x, float z)
{
    const SceneTerrain* terrain = Render.terrain;
    if (!terrain || Render.colour.empty())
        return GroundTypeColour(1);
    const ColourLevel& level = Render.colour[0];
    const float d = static_cast<float>(TERRAIN_DEPTH_ORIGIN) - z;
    int column = static_cast<int>(x / Render.texelSize);
    int row = static_cast<int>(d / Render.texelSize);
    column = std::clamp(column, 0, level.size - 1);
    row = std::clamp(row, 0, level.size - 1);
    return level.texels[(static_cast<size_t>(row) * level.size) + column] & 0xFFFFFF;
}

SceneVector GroundLightDirection()
{
    return Render.light;
}

// Works in two passes: the first gives every block its step and gathers those to draw, the second
// draws them. The passes are apart because a block needs its neighbours' steps to close its edges.
void DrawTerrain(const RenderPass& pass)
{
    const SceneView& v = *pass.view;
    if (!Render.terrain) {
        // No hole: flat rough from the eye to the horizon.
        GridVertex g{};
        // The fan is centred below or above the eye at height 0, in eight wedges of 45 degrees.
        g.worldX = v.eye.x;
        g.worldD = TERRAIN_DEPTH_ORIGIN - v.eye.z;
        for (int k = 0; k < 8; ++k) {
            const double a0 = (k * 3.14159265358979323846) / 4.0, a1 = ((k + 1) * 3.14159265358979323846) / 4.0;
            DrawSkirtQuad(pass, g, g, static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0)),
                          static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1)));
        }
        return;
    }
    struct Visible {
        float distance;
        int br, bc, step;
    };
    std::vector<Visible> visible;
    const int n = Render.blocksPerSide;
    std::vector<int> steps(static_cast<size_t>(n) * n);
    for (int br = 0; br < n; ++br) {
        for (int bc = 0; bc < n; ++bc) {
            const float distance = BlockDistance(v, br, bc);
            const int rows = std::min(BLOCK_QUADS, Render.steps - (br * BLOCK_QUADS));
            const int columns = std::min(BLOCK_QUADS, Render.steps - (bc * BLOCK_QUADS));
            const int step = BlockStep(distance, std::min(rows, columns));
            // Stored before the culling test, since a culled block may still border a drawn one.
            steps[(static_cast<size_t>(br) * n) + bc] = step;
            const size_t index = (static_cast<size_t>(br) * n) + bc;
            // Blocks at the map's edge are kept even when their box is out of view, because their
            // skirts reach far beyond it.
            const bool edge = br == 0 || bc == 0 || br == n - 1 || bc == n - 1;
            if (!edge && OutsideFrustum(pass, bc * BLOCK_QUADS * Render.quadSize, (bc * BLOCK_QUADS + columns) * Render.quadSize,
                                        br * BLOCK_QUADS * Render.quadSize, (br * BLOCK_QUADS + rows) * Render.quadSize,
                                        Render.blockLow[index], Render.blockHigh[index]))
                continue;
            visible.push_back({distance, br, bc, step});
        }
    }
    // Near blocks first, so that land hidden behind them fails the depth test before its colour is
    // worked out. The stable sort keeps grid order at equal distances.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
    for (const Visible& b : visible) {
        const auto stepAt = [&](int r, int c) {
            return (r < 0 || c < 0 || r >= n || c >= n) ? 0 : steps[(static_cast<size_t>(r) * n) + c];
        };
        const int neighbours[4] = {stepAt(b.br - 1, b.bc), stepAt(b.br + 1, b.bc), stepAt(b.br, b.bc - 1),
                                   stepAt(b.br, b.bc + 1)};
        // A coarser colour level where a pixel spans several ground blocks: seen at a
        // grazing angle a pixel stretches along the view by distance / height.
        const size_t index = (static_cast<size_t>(b.br) * n) + b.bc;
        const float above = std::fabs(v.eye.h - Render.blockHigh[index]);
        // The sine of the viewing angle, roughly, with a floor of 1/16 so that an eye level with
        // the land does not divide by 0 below.
        const float grazing = std::fmax(above / std::fmax(b.distance, 1.0f), 0.0625f);
        // Ground blocks covered by one pixel. At distance 80000, focal length 500, grazing 0.0625
        // and texels of 1024 units it is 2.5; one halving leaves 1.25 and chooses level 1.
        float footprint = b.distance / (v.focal * grazing * Render.texelSize);
        int level = 0;
        while (footprint >= 2.0f && level + 1 < static_cast<int>(Render.colour.size())) {
            footprint *= 0.5f;
            ++level;
        }
        DrawBlock(pass, b.br, b.bc, b.step, neighbours, level);
    }
}

// Takes y as up and stores X, Z, height at unit length. The sum is made in doubles so that large
// floats do not overflow. A zero or non-finite direction leaves the former sun in place.
extern "C" void SetGroundLightDirection_(float x, float y, float z)
{
    const double length = std::sqrt((double{x} * x) + (double{y} * y) + (double{z} * z));
    if (!std::isfinite(length) || length < 1e-6)
        return;
    Render.light = {static_cast<float>(x / length), static_cast<float>(z / length), static_cast<float>(y / length)};
    // Only marks the light as old; PrepareTerrainRender rebuilds it, so several calls before it
    // cost one rebuild.
    Render.lightChanged = true;
}
