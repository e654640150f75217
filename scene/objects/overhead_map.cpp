// The overhead map: the ground types seen from above in a window of its own, drawn after
// the 3D windows, turned so that the library direction `angle` points up; at scale 1.0
// the window's height spans the whole map. Points and segments go onto it at once.
#include "scene/objects/overhead_map.h"

#include <cmath>

#include "scene/terrain/hole_scene.h"
#include "scene/raster/raster3d.h"
#include "scene/raster/render_surface.h"
#include "scene/core/scene_entries.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/terrain/terrain_format.h"

namespace {

constexpr double MAP_SIZE = 524288.0;  // 64 cells
constexpr uint32_t MAP_FRAME = 0x202020;

// The up vector has length 1, which both conversions below rely on. SetMapPosition_ fills all
// fields together; DisableMap_ clears only the switch.
struct MapState {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    double centreX = 0, centreZ = 0;
    double upX = 0, upZ = 1;        // library direction shown upward
    double unitsPerPixel = 1;
};

MapState Map;

bool Shown()
{
    return Map.enabled && Scene.flags.values[GOLF_FLAG_OVERHEAD_MAP] > 0;
}

// Library point under a screen position (pixel centre at +0.5).
void ScreenToMap(double sx, double sy, double* x, double* z)
{
    // Offsets are taken from the window's centre, and dy is turned over because screen y grows
    // downward while the map's up is positive.
    const double dx = (sx - (Map.x + (Map.width * 0.5))) * Map.unitsPerPixel;
    const double dy = ((Map.y + (Map.height * 0.5)) - sy) * Map.unitsPerPixel;
    // Right of up is a quarter turn clockwise of it.
    *x = Map.centreX + (dx * Map.upZ) + (dy * Map.upX);
    *z = Map.centreZ - (dx * Map.upX) + (dy * Map.upZ);
}

// The inverse of ScreenToMap: dot products with the right and up directions recover the offsets,
// which works only while the up vector has length 1.
void MapToScreen(double x, double z, double* sx, double* sy)
{
    const double rx = x - Map.centreX, rz = z - Map.centreZ;
    const double dx = ((rx * Map.upZ) - (rz * Map.upX)) / Map.unitsPerPixel;
    const double dy = ((rx * Map.upX) + (rz * Map.upZ)) / Map.unitsPerPixel;
    *sx = Map.x + (Map.width * 0.5) + dx;
    *sy = Map.y + (Map.height * 0.5) - dy;
}

// Depth is counted from TERRAIN_DEPTH_ORIGIN toward smaller z. The near sides belong to the map
// and the far sides do not, so x = 524288 is already off it.
bool OnMap(double x, double z)
{
    const double d = TERRAIN_DEPTH_ORIGIN - z;
    return x >= 0.0 && x < MAP_SIZE && d >= 0.0 && d < MAP_SIZE;
}

struct MapClip {
    int left, top, right, bottom;
};

// Cuts the window to the render target. A window wholly outside gives a left past the right, or a
// top past the bottom, and the pixel loops then run zero times.
MapClip ClipOf(const RenderSurface& s)
{
    MapClip c{Map.x, Map.y, Map.x + Map.width, Map.y + Map.height};
    c.left = c.left < 0 ? 0 : c.left;
    c.top = c.top < 0 ? 0 : c.top;
    c.right = c.right > s.target.width ? s.target.width : c.right;
    c.bottom = c.bottom > s.target.height ? s.target.height : c.bottom;
    return c;
}

// With a glass table the given value is ignored. At 8 bits the table maps the pixel below straight
// to its result; at other depths its first three bytes are a colour and the fourth its strength.
void PutMapPixel(const RenderSurface& s, const MapClip& c, int x, int y, uint32_t value, const uint8_t* glass)
{
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom)
        return;
    if (glass) {
        const uint32_t below = s.Get(x, y);
        if (s.bitsPerPixel == 8) {
            value = glass[below & 0xFF];
        } else {
            const uint32_t over = (uint32_t{glass[0]} << 16) | (uint32_t{glass[1]} << 8) | glass[2];
            // The added top bit stretches the strength from 0..255 to 0..256, so 255 becomes a
            // full 256 while 127 stays 127.
            value = s.Pack(MixColour(s.Unpack(below), over, glass[3] + (glass[3] >> 7)));
        }
    }
    s.Put(x, y, value);
}

void MapSegment(const RenderSurface& s, const MapClip& c, const WorldVertex& a, const WorldVertex& b, uint32_t value,
                const uint8_t* glass)
{
    double ax, ay, bx, by;
    MapToScreen(a.x, a.z, &ax, &ay);
    MapToScreen(b.x, b.z, &bx, &by);
    // One step per pixel along the longer axis leaves no gaps: from (10, 10) to (14, 12) takes 4
    // steps, on rows 10, 10, 11, 11 and 12.
    const double steps = std::ceil(std::fmax(std::fabs(bx - ax), std::fabs(by - ay)));
    // Written as negated comparisons so that NaN is refused too. The limits also bound the loop
    // and keep the coordinates within the range of an int.
    if (!(steps < 4096.0) || !(std::fabs(ax) < 1e7) || !(std::fabs(ay) < 1e7))
        return;
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        // Both ends falling on one point give zero steps, and a single pixel is still drawn
        // without dividing by zero.
        const double t = steps > 0 ? i / steps : 0.0;
        PutMapPixel(s, c, ToPixel(std::floor(ax + ((bx - ax) * t))), ToPixel(std::floor(ay + ((by - ay) * t))),
                    value, glass);
    }
}

// The border is one pixel outside half: a half of 1 gives a 3 by 3 core in a 5 by 5 square, and 2
// gives 5 by 5 in 7 by 7.
void MapMarker(const RenderSurface& s, const MapClip& c, const WorldVertex& at, int half, uint32_t value,
               uint32_t border)
{
    double sx, sy;
    MapToScreen(at.x, at.z, &sx, &sy);
    if (!(std::fabs(sx) < 8192.0) || !(std::fabs(sy) < 8192.0))
        return;
    const int cx = ToPixel(static_cast<float>(std::floor(sx))), cy = ToPixel(static_cast<float>(std::floor(sy)));
    for (int y = cy - half - 1; y <= cy + half + 1; ++y)
        for (int x = cx - half - 1; x <= cx + half + 1; ++x) {
            const bool edge = x == cx - half - 1 || x == cx + half + 1 || y == cy - half - 1 || y == cy + half + 1;
            PutMapPixel(s, c, x, y, edge ? border : value, nullptr);
        }
}

}  // namespace

void DrawOverheadMap()
{
    // Checked before BeginRender, since each successful BeginRender here is paired with an
    // EndRender.
    if (!Shown() || !SceneFrameSeen())
        return;
    RenderSurface s;
    if (!BeginRender(&s))
        return;
    const MapClip c = ClipOf(s);
    const uint32_t frame = s.Pack(MAP_FRAME);
    for (int y = c.top; y < c.bottom; ++y) {
        for (int x = c.left; x < c.right; ++x) {
            double wx, wz;
            ScreenToMap(x + 0.5, y + 0.5, &wx, &wz);
            // Tested against the window's own edges, not the clip, so a window hanging off the
            // target shows no frame along the cut. Pixels off the terrain keep what was there.
            if (x == Map.x || y == Map.y || x == Map.x + Map.width - 1 || y == Map.y + Map.height - 1)
                s.Put(x, y, frame);
            else if (OnMap(wx, wz))
                s.Put(x, y, s.Pack(TerrainMapColour(static_cast<float>(wx), static_cast<float>(wz))));
        }
    }
    EndRender();
}

void ResetOverheadMap()
{
    Map = MapState{};
}

extern "C" {

void SetMapPosition_(int width, int height, int x, int y, float centreX, float centreZ, int angle, float scale)
{
    // Bad values turn the map off instead of keeping the previous one. The bounds also keep sums
    // such as x + width small.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || std::abs(x) > 4096 || std::abs(y) > 4096
        || !std::isfinite(centreX) || !std::isfinite(centreZ) || std::fabs(centreX) > 1e8f
        || std::fabs(centreZ) > 1e8f) {
        Map.enabled = false;
        return;
    }
    Map.enabled = true;
    Map.x = x;
    Map.y = y;
    Map.width = width;
    Map.height = height;
    Map.centreX = centreX;
    Map.centreZ = centreZ;
    // A full turn is 16384, and the mask wraps negative angles: 0 puts +x up, 4096 puts +z up, and
    // -4096 becomes 12288, which puts -z up.
    const double a = ((angle & 0x3FFF) * 2.0 * 3.14159265358979323846) / 16384.0;
    Map.upX = std::cos(a);
    Map.upZ = std::sin(a);
    const double zoom = (std::isfinite(scale) && scale > 0.0f) ? scale : 1.0;
    // Only the height sets the scale: 256 pixels at scale 1 give 2048 units per pixel, and scale 2
    // gives 1024. A scale that is zero, negative or not finite counts as 1.
    Map.unitsPerPixel = MAP_SIZE / (height * zoom);
}

void DisableMap_()
{
    Map.enabled = false;
}

void DrawMapPoly_(const WorldVertex* vertices, int count, int colour, const uint8_t* glassTable, int mode)
{
    if (!vertices || count < 1 || count > 64 || !Shown())
        return;
    // Heights are not checked because the map uses only x and z.
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].z))
            return;
    // Before a frame has been seen only the target is touched, and the points of this call are not
    // kept for later.
    if (!SceneFrameSeen()) {
        (void)SceneTouchTarget();
        return;
    }
    RenderSurface s;
    if (!BeginRender(&s))
        return;
    const MapClip c = ClipOf(s);
    const uint32_t black = s.Pack(0x000000);
    // This test comes first, so -1 overrides the mode, the count and the glass table.
    if (colour == -1) {
        // Our own highlight: white in a black border, a size larger than the markers.
        MapMarker(s, c, vertices[0], 2, s.Pack(0xFFFFFF), black);
    } else if (mode == -3 || count == 1) {
        // A marker shows the point it is given, whatever follows it.
        MapMarker(s, c, vertices[0], 1, static_cast<uint32_t>(colour) & (s.bitsPerPixel == 8 ? 0xFFu : 0xFFFFu), black);
    } else {
        // An open chain: 4 points give 3 segments, and a caller wanting a closed outline must
        // repeat the first point.
        for (int i = 0; i + 1 < count; ++i)
            MapSegment(s, c, vertices[i], vertices[i + 1],
                       static_cast<uint32_t>(colour) & (s.bitsPerPixel == 8 ? 0xFFu : 0xFFFFu), glassTable);
    }
    EndRender();
}

void GetWorldMapPosition_(float screenX, float screenY, float* x, float* z)
{
    // Stays -1 when the map is hidden or the point is outside the window or the terrain. No point
    // on the map has a negative x, so x alone tells a miss.
    float rx = -1.0f, rz = -1.0f;
    if (Shown() && std::isfinite(screenX) && std::isfinite(screenY) && screenX >= Map.x
        && screenX < Map.x + Map.width && screenY >= Map.y && screenY < Map.y + Map.height) {
        double wx, wz;
        ScreenToMap(screenX, screenY, &wx, &wz);
        if (OnMap(wx, wz)) {
            rx = static_cast<float>(wx);
            rz = static_cast<float>(wz);
        }
    }
    if (x)
        *x = rx;
    if (z)
        *z = rz;
}

}  // extern "C"
