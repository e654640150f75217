// The hole's objects up to the look-ahead distance: trees as a trunk and a crown sized
// by their top and radius, bushes as low crowns, rocks as grey lumps, anything else as a
// post; with their shadows on the ground away from the sun. In a wind, with windy trees
// on, crowns sway with the host's clock.
#include <cmath>

#include "scene/terrain/hole_scene.h"
#include "scene/golfers/golfers.h"
#include "scene/core/scene_render.h"
#include "scene/terrain/scene_weather.h"
#include "scene/terrain/terrain_draw.h"

namespace {

constexpr int KIND_TREE = 0;
constexpr int KIND_BUSH = 1;
constexpr int KIND_ROCK = 3;

struct SolidSpan {
    const RenderPass* pass;
    uint32_t rgb;
    // Depth is kept as 1/distance, so a larger value is nearer, and iw grows by diw at each pixel
    // to follow the slant of the shape.
    void operator()(const RasterSpan& s) const
    {
        const RenderSurface& surface = *pass->surface;
        float* depth = surface.DepthRow(s.y);
        // Packed once for the span, as without fog the colour is the same at each pixel. With fog
        // it is mixed per pixel from the distance 1 / iw.
        const uint32_t plain = surface.Pack(rgb);
        float iw = s.iw;
        for (int x = s.x0; x < s.x1; ++x, iw += s.diw) {
            if (!(iw > depth[x]))
                continue;
            surface.Put(x, s.y,
                        pass->fog.on ? surface.Pack(Fogged(pass->fog, rgb, FogAmount(pass->fog, 1.0f / iw))) : plain);
            depth[x] = iw;
        }
    }
};

// ToViewSpace leaves the height in z and the distance ahead in h, while a raster vertex keeps them
// in y and z, hence the swap.
RasterVertex InView(const RenderPass& pass, float x, float z, float h)
{
    const SceneVector v = ToViewSpace(*pass.view, x, z, h);
    return {v.x, v.z, v.h, {0, 0, 0}};
}

// An upright oval facing the camera around a view-space point: 8 corners the whole
// oval, fewer its upper half.
void Oval(const RenderPass& pass, const RasterVertex& centre, float across, float high, int corners, uint32_t rgb)
{
    RasterVertex v[8];
    const int n = corners;
    for (int i = 0; i < n; ++i) {
        // Eight corners go round the full circle in steps of 45 degrees. Fewer spread over the
        // upper half with both ends included: 5 give 0, 45, 90, 135 and 180 degrees. The count
        // must be from 2 to 8, the size of v.
        const float a = (n == 8) ? (i * 0.78539816f) : (i * 3.14159265f / (n - 1));
        v[i] = centre;
        v[i].x += std::cos(a) * across;
        v[i].y += std::sin(a) * high;
    }
    RasterPolygon(*pass.view, pass.clip, v, n, SolidSpan{&pass, rgb});
}

void Upright(const RenderPass& pass, const RasterVertex& base, const RasterVertex& top, float half, uint32_t rgb)
{
    RasterVertex v[4] = {base, base, top, top};
    v[0].x -= half;
    v[1].x += half;
    v[2].x += half;
    v[3].x -= half;
    RasterPolygon(*pass.view, pass.clip, v, 4, SolidSpan{&pass, rgb});
}

// Decides which value of DrawObjects' moving an object is drawn under. In still air nothing sways,
// so trees and bushes belong to the still layer too.
bool Sways(const RenderPass& pass, int kind)
{
    return (kind == KIND_TREE || kind == KIND_BUSH) && ObjectsMove(pass);
}

}  // namespace

int ObjectsMove(const RenderPass& pass)
{
    return FlagOn(pass, GOLF_FLAG_WINDY_TREES) && CurrentSceneWeather().windStrength > 0 ? 1 : 0;
}

void DrawObjects(const RenderPass& pass, int moving)
{
    const SceneTerrain* terrain = SceneLoadedTerrain();
    if (!terrain)
        return;
    const SceneView& view = *pass.view;
    // Squared once, so that the distance tests below need no square root.
    const float reach = pass.objectDistance * pass.objectDistance;
    const SceneVector sun = GroundLightDirection();
    const int wind = CurrentSceneWeather().windStrength;
    // Shadows lie under everything, so they go down with the still layer.
    if (!moving && FlagOn(pass, GOLF_FLAG_TREE_SHADOWS)) {
        for (const SceneObject& o : terrain->objects) {
            const float dx = o.x - view.eye.x, dz = o.z - view.eye.z;
            if ((dx * dx) + (dz * dz) > reach)
                continue;
            // A taller object throws its shadow further: a top of 2000 moves the centre by 700
            // times the sun's ground vector.
            const float lean = o.top * 0.35f;
            const float cx = o.x - (sun.x * lean), cz = o.z - (sun.z * lean);
            SceneVector corners[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = {cx + (std::cos(i * 0.78539816f) * o.radius * 1.1f),
                              cz + (std::sin(i * 0.78539816f) * o.radius * 1.1f), 0.0f};
            // The corner heights are left at 0 because DrawGroundPolygon takes them from the land.
            // A strength of 90 out of 256 darkens the ground by about a third.
            DrawGroundPolygon(pass, corners, 8, 0x000000, 90);
        }
    }
    for (size_t index = 0; index < terrain->objects.size(); ++index) {
        const SceneObject& o = terrain->objects[index];
        if (Sways(pass, o.kind) != (moving != 0) || SceneTreeHidden(o, view.eye))
            continue;
        const float dx = o.x - view.eye.x, dz = o.z - view.eye.z;
        if ((dx * dx) + (dz * dz) > reach)
            continue;
        const float ground = GroundZ_(o.x, o.z);
        const RasterVertex base = InView(pass, o.x, o.z, ground);
        // The margin of one diameter lets an object go on when its foot is only a little behind
        // the near plane.
        if (base.z < SCENE_NEAR_PLANE - (o.radius * 2.0f))
            continue;
        float sway = 0.0f;
        // The phase comes from the place in the whole list, so neighbours swing out of step and
        // skipped objects do not disturb the others. With wind 10 and radius 200 the crown moves
        // at most 50 units to either side.
        if (Sways(pass, o.kind))
            sway = std::sin((pass.ticks * 0.0021f) + (index * 1.7f)) * wind * o.radius * 0.025f;
        if (o.kind == KIND_TREE) {
            const RasterVertex trunkTop = InView(pass, o.x, o.z, ground + (o.top * 0.5f));
            Upright(pass, base, trunkTop, std::fmax(20.0f, o.radius * 0.12f), 0x5E4026);
            RasterVertex crown = InView(pass, o.x, o.z, ground + (o.top * 0.68f));
            crown.x += sway;
            // Centred at 0.68 of the top and reaching 0.32 either way, the crown runs from 0.36 of
            // the height to exactly the top.
            Oval(pass, crown, o.radius, o.top * 0.32f, 8, 0x2A5E26);
            crown.x -= o.radius * 0.2f;
            crown.y += o.top * 0.08f;
            Oval(pass, crown, o.radius * 0.6f, o.top * 0.18f, 8, 0x3A7A32);
        } else if (o.kind == KIND_BUSH) {
            RasterVertex crown = InView(pass, o.x, o.z, ground + (o.top * 0.5f));
            crown.x += sway;
            Oval(pass, crown, o.radius, o.top * 0.5f, 8, 0x386E2E);
        } else if (o.kind == KIND_ROCK) {
            // Five corners give a half oval with its flat side on the ground.
            Oval(pass, base, o.radius, o.top, 5, 0x8A8A84);
        } else {
            const RasterVertex top = InView(pass, o.x, o.z, ground + std::fmax(o.top, 400.0f));
            Upright(pass, base, top, std::fmax(15.0f, o.radius * 0.3f), 0xE8E8E0);
        }
    }
}
