// The back buffer as the 3D renderer writes it: locked pixels, a depth buffer of the
// screen's size (1 / depth along the view axis, 0 at infinity) and, at 8 bits, the
// table that turns a colour into the nearest palette index. Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/core/scene_local.h"

struct RenderSurface {
    SceneTarget target;
    float* depth = nullptr;          // width * height, row by row
    const uint8_t* toIndex = nullptr;  // 32768 entries by 5-5-5 colour, 8 bits only
    const uint32_t* palette = nullptr;  // 256 entries, 8 bits only
    int bitsPerPixel = 16;

    uint8_t* Row(int y) const { return target.pixels + (static_cast<size_t>(y) * target.pitch); }
    float* DepthRow(int y) const { return depth + (static_cast<size_t>(y) * target.width); }

    // The pixel value of a colour.
    uint32_t Pack(uint32_t rgb) const
    {
        if (bitsPerPixel == 8)
            return toIndex[(((rgb >> 19) & 0x1F) << 10) | (((rgb >> 11) & 0x1F) << 5) | ((rgb >> 3) & 0x1F)];
        return (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F);
    }
    uint32_t PackRgb(int r, int g, int b) const
    {
        return Pack((static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b));
    }
    void Put(int x, int y, uint32_t value) const
    {
        if (bitsPerPixel == 8) {
            Row(y)[x] = static_cast<uint8_t>(value);
        } else {
            const uint16_t wide = static_cast<uint16_t>(value);
            std::memcpy(Row(y) + (x * 2), &wide, 2);
        }
    }
    uint32_t Get(int x, int y) const
    {
        if (bitsPerPixel == 8)
            return Row(y)[x];
        uint16_t wide;
        std::memcpy(&wide, Row(y) + (x * 2), 2);
        return wide;
    }
    // The colour a pixel value shows.
    uint32_t Unpack(uint32_t value) const
    {
        if (bitsPerPixel == 8)
            return palette[value & 0xFF];
        const uint32_t r = (value >> 11) & 0x1F, g = (value >> 5) & 0x3F, b = value & 0x1F;
        return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
};

// Mixes `over` into `below` by strength 0..256.
inline uint32_t MixColour(uint32_t below, uint32_t over, int strength)
{
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((below >> shift) & 0xFF);
        const int b = static_cast<int>((over >> shift) & 0xFF);
        result |= static_cast<uint32_t>(a + (((b - a) * strength) >> 8)) << shift;
    }
    return result;
}

// Locks the back buffer and readies the depth buffer and colour table; 0 without a
// back buffer. Every BeginRender is ended by EndRender.
[[nodiscard]] int BeginRender(RenderSurface* surface);
void EndRender();
// The same over a scratch target of the screen's size and format, never shown.
[[nodiscard]] int BeginScratchRender(RenderSurface* surface);

// A library colour value (5-6-5, or a palette index at 8 bits) as 0xRRGGBB.
uint32_t LibraryColourToRgb(int value);

// Bytes the renderer holds for the screen (depth buffer, colour table).
size_t RenderSurfaceBytes();
// Releases them (power down, tests).
void FreeRenderSurface();
