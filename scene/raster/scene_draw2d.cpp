// The library's 2D drawing on its back buffer: textures loaded from ".RAW" files and
// drawn as quads, filled polygons and rectangles, translucency through glass tables,
// and the library's colour values.
#include "scene/core/scene_entries.h"
#include "scene/core/scene_local.h"

#include "scene/raster/raster.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Sizes the corner array on DrawPoly_'s stack; larger counts are refused there.
constexpr int MAX_POLYGON_CORNERS = 64;

// Keeps the top 5, 6 and 5 bits of the channels: 0xFF8040 gives 31, 32 and 8, packed as 0xFC08.
uint16_t To565(uint32_t rgb)
{
    return static_cast<uint16_t>((((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F));
}

// Fills the low bits from the top ones, so white comes back as 0xFFFFFF and To565 returns the
// value it started from. 0xFC08 becomes 0xFF8242.
uint32_t From565(uint32_t value)
{
    const uint32_t r = (value >> 11) & 0x1F;
    const uint32_t g = (value >> 5) & 0x3F;
    const uint32_t b = value & 0x1F;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

uint32_t Blend(uint32_t below, uint32_t over, int strength)
{
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((below >> shift) & 0xFF);
        const int b = static_cast<int>((over >> shift) & 0xFF);
        // Strength runs 0 to 255, and 255 gives exactly the upper colour. Each channel stays
        // between its two inputs, so nothing spills into its neighbour: 200 towards 100 at 128 is
        // 200 - 50 = 150.
        result |= static_cast<uint32_t>(a + ((b - a) * strength) / 255) << shift;
    }
    return result;
}

// Nearest display entries of 4-4-4 colours, rebuilt when the display palette changes.
struct NearestCache {
    uint32_t palette[256] = {};
    // Needed beside the palette copy, whose initial zeros would otherwise match an all-black
    // display palette and leave the index unbuilt.
    bool valid = false;
    uint8_t index[4096] = {};
};
NearestCache Nearest;

void RefreshNearest()
{
    uint32_t palette[256];
    SceneReadPalette(palette);
    if (Nearest.valid && std::memcmp(palette, Nearest.palette, sizeof palette) == 0)
        return;
    std::memcpy(Nearest.palette, palette, sizeof palette);
    for (int i = 0; i < 4096; ++i) {
        // Multiplying by 17 spreads 0..15 evenly over 0..255: 8 gives 136 and 15 gives 255.
        const int r = ((i >> 8) & 0xF) * 17;
        const int g = ((i >> 4) & 0xF) * 17;
        const int b = (i & 0xF) * 17;
        Nearest.index[i] = static_cast<uint8_t>(SceneNearestIndex(palette, r, g, b));
    }
    Nearest.valid = true;
}

// Takes the top four bits of each channel, so 0xFF8040 looks up entry 0xF84. RefreshNearest must
// have run for the current palette.
uint8_t NearestOf(uint32_t rgb)
{
    return Nearest.index[(((rgb >> 20) & 0xF) << 8) | (((rgb >> 12) & 0xF) << 4) | ((rgb >> 4) & 0xF)];
}

// What TexturePixel needs for each pixel, passed through the rasteriser's untyped context; it
// lives on DrawXTexture_'s stack while the triangles are drawn.
struct TextureDraw {
    SceneTarget target;
    const SceneTexture* texture;
    int keyed;
};

void TexturePixel(void* context, int x, int y, float u, float v)
{
    const TextureDraw& draw = *static_cast<const TextureDraw*>(context);
    const SceneTexture& texture = *draw.texture;
    int tu = static_cast<int>(std::floor(u));
    int tv = static_cast<int>(std::floor(v));
    // Interpolation can land on or past the last texel, so the edge texel is repeated: at width
    // 64, u = 64.0 reads column 63.
    tu = tu < 0 ? 0 : (tu >= texture.width ? texture.width - 1 : tu);
    tv = tv < 0 ? 0 : (tv >= texture.height ? texture.height - 1 : tv);
    const uint16_t texel = texture.pixels[static_cast<size_t>(tv) * texture.width + tu];
    const uint32_t rgb = texture.bitsPerPixel == 8 ? texture.palette[texel & 0xFF] : From565(texel);
    // The key is the colour black, not a palette index, so every black entry of an 8-bit texture
    // is transparent.
    if (draw.keyed && rgb == 0)
        return;
    // A 16-bit texel goes to a 16-bit target unchanged; the other pairings pass through 0xRRGGBB.
    if (draw.target.bitsPerPixel == 16)
        SceneWritePixel(draw.target, x, y, texture.bitsPerPixel == 16 ? texel : To565(rgb));
    else
        SceneWritePixel(draw.target, x, y, NearestOf(rgb));
}

struct FillDraw {
    SceneTarget target;
    uint32_t colour;
    // Null for a solid fill. Otherwise the layout depends on the target: 256 replacement indices
    // at 8 bits, or red, green, blue and strength at 16.
    const uint8_t* glass;
};

void FillPixel(void* context, int x, int y, float, float)
{
    const FillDraw& draw = *static_cast<const FillDraw*>(context);
    if (!draw.glass) {
        SceneWritePixel(draw.target, x, y, draw.colour);
        return;
    }
    // Glass depends on what is already there, so a pixel visited twice would be tinted twice; the
    // top-left rule prevents that along the shared edges of a fan.
    const uint32_t below = SceneReadPixel(draw.target, x, y);
    if (draw.target.bitsPerPixel == 8) {
        SceneWritePixel(draw.target, x, y, draw.glass[below & 0xFF]);
        return;
    }
    const uint32_t over = (uint32_t{draw.glass[0]} << 16) | (uint32_t{draw.glass[1]} << 8) | draw.glass[2];
    SceneWritePixel(draw.target, x, y, To565(Blend(From565(below), over, draw.glass[3])));
}

// Reads a whole file through the host; empty on failure.
std::vector<uint8_t> ReadWholeFile(const char* path)
{
    std::vector<uint8_t> bytes;
    const SceneHostServices* host = SceneHost();
    if (!host || !path)
        return bytes;
    FILE* file = host->openFile(path, "rb");
    if (!file)
        return bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // The error flag has to be read before the stream is closed. A partial read is then thrown
    // away, so the parser never sees half a file as whole.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        bytes.clear();
    return bytes;
}

// Puts the low byte first whatever the machine's byte order or the pointer's alignment: 0x40, 0x01
// gives 320.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Parses a ".RAW" texture; 0 for anything damaged or short.
int ParseRawTexture(const std::vector<uint8_t>& bytes, SceneTexture* texture)
{
    // The size test comes first, since the magic and the fields after it are read straight from
    // the buffer.
    if (bytes.size() < static_cast<size_t>(RAW_TEXTURE_HEADER_SIZE) ||
        std::memcmp(bytes.data(), RAW_TEXTURE_MAGIC, 4) != 0)
        return 0;
    const int width = U16(bytes.data() + 4);
    const int height = U16(bytes.data() + 6);
    const int bits = U16(bytes.data() + 8);
    if (width < 1 || height < 1 || width > RAW_TEXTURE_MAX_SIDE || height > RAW_TEXTURE_MAX_SIDE ||
        (bits != 8 && bits != 16))
        return 0;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t paletteBytes = bits == 8 ? 768 : 0;
    // An 8-bit 64 by 64 texture needs the header, 768 palette bytes and 4096 texels. Extra bytes
    // at the end are accepted, and all reads below stay within this size.
    const size_t needed = RAW_TEXTURE_HEADER_SIZE + paletteBytes + count * (bits / 8);
    if (bytes.size() < needed)
        return 0;
    texture->width = width;
    texture->height = height;
    texture->bitsPerPixel = bits;
    texture->pixels.assign(count, 0);
    const uint8_t* data = bytes.data() + RAW_TEXTURE_HEADER_SIZE;
    if (bits == 8) {
        for (int i = 0; i < 256; ++i)
            texture->palette[i] =
                (uint32_t{data[i * 3]} << 16) | (uint32_t{data[i * 3 + 1]} << 8) | data[i * 3 + 2];
        data += paletteBytes;
        for (size_t i = 0; i < count; ++i)
            texture->pixels[i] = data[i];
    } else {
        for (size_t i = 0; i < count; ++i)
            texture->pixels[i] = U16(data + i * 2);
    }
    return 1;
}

// The drawing modes of the swing meter: a quad seen through the glass table given
// (the colour is not used), and a two-corner panel tinted by a colour number.
constexpr int DRAW_MODE_PANEL = 0x10117;

struct PanelTint {
    int red, green, blue;
};

// Colour numbers other than 3 and 4 share the grey tint.
PanelTint PanelTintFor(int colour)
{
    switch (colour) {
    case 3:
        return {128, 255, 128};
    case 4:
        return {255, 0, 0};
    default:
        return {160, 160, 160};
    }
}

}  // namespace

void SceneFreeTextures()
{
    for (SceneTexture& texture : Scene.textures)
        texture = SceneTexture{};
    // Makes the next 8-bit texture draw rebuild its lookup even if the palette is the same.
    Nearest.valid = false;
}

extern "C" {

int LoadXTexture_(int id, const char* path, int /*flags*/)
{
    if (id < 0 || id >= LIBRARY_MAX_TEXTURES)
        return 0;
    // Parsed into a local first, so a failed load leaves the slot's earlier texture in place.
    SceneTexture loaded;
    if (!ParseRawTexture(ReadWholeFile(path), &loaded))
        return 0;
    Scene.textures[id] = std::move(loaded);
    return 1;
}

// Draws one quad whose corners must follow its outline. Bad arguments and slots without a texture
// are ignored.
void DrawXTexture_(const TexturedVertex* vertices, int count, int textureId, int keyed)
{
    if (!vertices || count != 4 || textureId < 0 || textureId >= LIBRARY_MAX_TEXTURES ||
        Scene.textures[textureId].bitsPerPixel == 0)
        return;
    // When the frame will not be seen, the target is only touched and no pixel work is done.
    if (!SceneFrameSeen()) {
        (void)SceneTouchTarget();
        return;
    }
    TextureDraw draw{};
    if (!SceneLockTarget(&draw.target))
        return;
    // TexturePixel relies on this lookup at 8 bits, so it is brought up to date before the first
    // triangle.
    if (draw.target.bitsPerPixel == 8)
        RefreshNearest();
    draw.texture = &Scene.textures[textureId];
    draw.keyed = keyed;
    RasterPoint p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = {vertices[i].x, vertices[i].y, vertices[i].u, vertices[i].v};
    // The quad is split along the diagonal from corner 0 to corner 2, which both triangles share
    // without drawing its pixels twice.
    RasterTriangle(p[0], p[1], p[2], draw.target.width, draw.target.height, TexturePixel, &draw);
    RasterTriangle(p[0], p[2], p[3], draw.target.width, draw.target.height, TexturePixel, &draw);
    SceneUnlockTarget();
}

// Fills an outline, or the rectangle between two corners, with a solid colour or through glass. A
// null table means solid, except in panel mode, which makes its own table.
void DrawPoly_(const ScreenVertex* vertices, int count, int colour, const uint8_t* glassTable, int mode)
{
    if (!vertices || count < 2 || count > MAX_POLYGON_CORNERS)
        return;
    if (!SceneFrameSeen()) {
        (void)SceneTouchTarget();
        return;
    }
    // Declared outside the branch because the fill still reads it through draw.glass during
    // rasterising.
    uint8_t panelGlass[LIBRARY_GLASS_TABLE_SIZE];
    if (mode == DRAW_MODE_PANEL) {
        // A half-translucent panel over the view, tinted by the meter's colour number.
        const PanelTint tint = PanelTintFor(colour);
        SetGlassColour_(tint.red, tint.green, tint.blue, 128, panelGlass);
        glassTable = panelGlass;
    }
    RasterPoint corners[MAX_POLYGON_CORNERS];
    int cornerCount = count;
    if (count == 2) {
        // Two corners: the rectangle between them.
        const float left = vertices[0].x < vertices[1].x ? vertices[0].x : vertices[1].x;
        const float right = vertices[0].x < vertices[1].x ? vertices[1].x : vertices[0].x;
        const float top = vertices[0].y < vertices[1].y ? vertices[0].y : vertices[1].y;
        const float bottom = vertices[0].y < vertices[1].y ? vertices[1].y : vertices[0].y;
        corners[0] = {left, top, 0, 0};
        corners[1] = {right, top, 0, 0};
        corners[2] = {right, bottom, 0, 0};
        corners[3] = {left, bottom, 0, 0};
        cornerCount = 4;
    } else {
        for (int i = 0; i < count; ++i)
            corners[i] = {vertices[i].x, vertices[i].y, 0, 0};
    }
    FillDraw draw{};
    if (!SceneLockTarget(&draw.target))
        return;
    // Keeps only the bits a pixel of this target can hold.
    draw.colour = static_cast<uint32_t>(colour) & (draw.target.bitsPerPixel == 8 ? 0xFFu : 0xFFFFu);
    draw.glass = glassTable;
    // A fan from corner 0: four corners give triangles 0-1-2 and 0-2-3. It expects a convex
    // outline, as overlapping triangles would apply glass twice.
    for (int i = 1; i + 1 < cornerCount; ++i)
        RasterTriangle(corners[0], corners[i], corners[i + 1], draw.target.width, draw.target.height, FillPixel,
                       &draw);
    SceneUnlockTarget();
}

// Returns a value in the form DrawPoly_ takes as its colour: a palette index at 8 bits, found by a
// fresh search of the current palette, or 5-6-5 otherwise.
int GetNearestColourRender_(int red, int green, int blue, int /*mode*/)
{
    red &= 0xFF;
    green &= 0xFF;
    blue &= 0xFF;
    if (Scene.bitsPerPixel == 8) {
        uint32_t palette[256];
        SceneReadPalette(palette);
        return SceneNearestIndex(palette, red, green, blue);
    }
    return To565((static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
                 static_cast<uint32_t>(blue));
}

// Fills the table FillPixel reads. Its layout follows the screen depth, and at 8 bits its entries
// follow the palette, so a table has to be made again when either changes.
void SetGlassColour_(int red, int green, int blue, int strength, uint8_t* table)
{
    if (!table)
        return;
    red &= 0xFF;
    green &= 0xFF;
    blue &= 0xFF;
    // Strength is clamped while the colours above wrap: 300 becomes strength 255 but red 44.
    strength = strength < 0 ? 0 : (strength > 255 ? 255 : strength);
    // The caller's buffer must hold LIBRARY_GLASS_TABLE_SIZE bytes at either depth, even though 16
    // bits uses just the first four.
    std::memset(table, 0, LIBRARY_GLASS_TABLE_SIZE);
    if (Scene.bitsPerPixel == 8) {
        // Each palette entry seen through the glass, as the nearest entry.
        uint32_t palette[256];
        SceneReadPalette(palette);
        const uint32_t over = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) |
                              static_cast<uint32_t>(blue);
        for (int i = 0; i < 256; ++i) {
            // Blending once per palette entry here leaves a single lookup for each pixel drawn.
            const uint32_t seen = Blend(palette[i], over, strength);
            table[i] = static_cast<uint8_t>(
                SceneNearestIndex(palette, (seen >> 16) & 0xFF, (seen >> 8) & 0xFF, seen & 0xFF));
        }
        return;
    }
    // At 16 bits the table carries the colour and strength; the blend is done per pixel.
    table[0] = static_cast<uint8_t>(red);
    table[1] = static_cast<uint8_t>(green);
    table[2] = static_cast<uint8_t>(blue);
    table[3] = static_cast<uint8_t>(strength);
}

}  // extern "C"
