// What the phases of the 3D renderer share while one window is drawn: the view, the
// surface, the fog, the switches and the time. The frame (scene_frame.cpp) runs the
// phases in a fixed order: the still layer (sky, land, still objects), then what moves
// (swaying trees, balloons, the flag, lines, polygons, sprites), then the rain.
#pragma once

#include <cstdint>

#include "scene/core/library_interface.h"
#include "scene/raster/raster3d.h"
#include "scene/raster/render_surface.h"
#include "scene/core/scene_view.h"

struct FogState {
    bool on = false;
    uint32_t colour = 0;       // 0xRRGGBB
    int strength[3] = {};      // per channel at the far distance, 0..256, red first
    float nearDistance = 0;
    float invRange = 0;        // 1 / (far - near)
};

struct RenderPass {
    const SceneView* view = nullptr;
    const RenderSurface* surface = nullptr;
    ClipRect clip{};
    FogState fog;
    GolfFlags flags{};
    uint32_t ticks = 0;            // host milliseconds
    uint32_t frame = 0;            // frames presented so far
    float objectDistance = 0;      // look-ahead, library units
};

inline bool FlagOn(const RenderPass& pass, int index)
{
    return pass.flags.values[index] > 0;
}

// Fog at a depth: 0..256 of the fog's own strength.
inline int FogAmount(const FogState& fog, float depth)
{
    const float t = (depth - fog.nearDistance) * fog.invRange;
    if (!(t > 0.0f))
        return 0;
    return t >= 1.0f ? 256 : static_cast<int>(t * 256.0f);
}

// A colour seen through `amount` (0..256) of the fog.
inline uint32_t Fogged(const FogState& fog, uint32_t rgb, int amount)
{
    if (!fog.on || amount <= 0)
        return rgb;
    uint32_t result = 0;
    for (int c = 0; c < 3; ++c) {
        const int shift = 16 - (8 * c);
        const int a = static_cast<int>((rgb >> shift) & 0xFF);
        const int b = static_cast<int>((fog.colour >> shift) & 0xFF);
        const int k = (fog.strength[c] * amount) >> 8;
        result |= static_cast<uint32_t>(a + (((b - a) * k) >> 8)) << shift;
    }
    return result;
}

// Phases, each drawing into the pass's window.
void DrawSky(const RenderPass& pass);
void DrawTerrain(const RenderPass& pass);
// Objects that sway in the wind move; with `moving` 0 the others are drawn, with 1 these.
void DrawObjects(const RenderPass& pass, int moving);
int ObjectsMove(const RenderPass& pass);
void DrawBalloons(const RenderPass& pass);
void DrawWorldItems(const RenderPass& pass);
void DrawRain(const RenderPass& pass);

// A billboard facing the camera: a disc of `radius` (library units, never under
// minPixels on screen) at a world point, flattened by `squash` (1 round), in a colour,
// translucent by `strength` (256 opaque). Depth-tested against the land.
void DrawWorldDisc(const RenderPass& pass, SceneVector centre, float radius, float minPixels, float squash,
                   uint32_t rgb, int strength);
// A flat polygon lying on the ground (corners' heights from the land plus a bias),
// translucent by strength.
void DrawGroundPolygon(const RenderPass& pass, const SceneVector* corners, int count, uint32_t rgb, int strength);
