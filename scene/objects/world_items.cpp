// The flag, lines, polygons and sprites, and the small billboards they are drawn with.
// Everything is depth-tested against the land; lines lie on it with a depth bias.
#include "scene/objects/world_items.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "scene/terrain/hole_scene.h"
#include "scene/core/library_interface.h"
#include "scene/core/scene_render.h"
#include "scene/core/scene_entries.h"

namespace {

constexpr float FLAG_POLE = 2048.0f;      // 2.5 yards
constexpr float FLAG_CLOTH_HIGH = 600.0f;
constexpr float FLAG_CLOTH_LONG = 820.0f;
constexpr float CUP_RADIUS = 97.0f;       // 4.25 inches
// Biases multiply 1/distance in the depth test. A line at 1000 still shows over ground at 995
// (0.001006 against 0.001005) but is hidden by ground at 990.
constexpr float LINE_BIAS = 1.006f;       // lines win over the ground they lie on
constexpr float ITEM_BIAS = 1.002f;

// SetLines_ copies the caller's records straight into this struct, so the order and size of its
// three 32-bit fields are part of the library's interface.
struct LineSegment {
    uint32_t first, second, colour;
};

// Holds its own copy of the corners and the glass table, so the caller may reuse its memory once
// PlacePolyInWorld_ returns.
struct PlacedPolygon {
    SceneVector corners[SCENE_MAX_POLYGON_CORNERS];
    int count;
    int colour;
    bool glassy;
    uint8_t glass[LIBRARY_GLASS_TABLE_SIZE];
};

struct PlacedSprite {
    SceneVector at;
    float width, height;
    int kind, value;
};

// The flag's stored height stays 0, as DrawFlag asks the land for it at each draw. The segments
// index linePoints, so the two lists must be filled and cleared together.
struct WorldItems {
    bool flagPlaced = false;
    SceneVector flag{};
    int flagState = 0;
    std::vector<SceneVector> linePoints;
    std::vector<LineSegment> lineSegments;
    std::vector<PlacedPolygon> polygons;
    std::vector<PlacedSprite> sprites;
};

WorldItems Items;

// The finite test and the limit together keep NaN, infinity and huge values out of the projection.
bool Sane(float v)
{
    return std::isfinite(v) && std::fabs(v) <= SCENE_MAX_COORDINATE;
}

bool SanePoint(float x, float z, float h)
{
    return Sane(x) && Sane(z) && Sane(h);
}

// How a pixel of an item is painted.
struct Paint {
    const RenderPass* pass;
    uint32_t rgb;
    uint32_t raw;          // the library's own value, used when nothing changes it
    // Set for library colours, whose raw value can go to the surface without a trip through RGB.
    // Paints built from a plain RGB leave it false and raw unused.
    bool useRaw;
    int strength;          // 256 opaque
    const uint8_t* glass;  // translucency table, or null
    bool writeDepth;
    float bias;

    // Takes the first case that fits: glass, then partial strength, then opaque. A paint with a
    // glass table therefore never looks at strength.
    void operator()(int x, int y, float iw) const
    {
        const RenderSurface& surface = *pass->surface;
        float* depth = surface.DepthRow(y) + x;
        // The bias counts only in this comparison; the depth stored further down is the true one,
        // so later items are not tested against a shifted value.
        if (!(iw * bias > *depth))
            return;
        const FogState& fog = pass->fog;
        const int amount = fog.on ? FogAmount(fog, 1.0f / iw) : 0;
        uint32_t value;
        if (glass) {
            const uint32_t below = surface.Get(x, y);
            if (surface.bitsPerPixel == 8) {
                value = glass[below & 0xFF];
            } else {
                const uint32_t over = (uint32_t{glass[0]} << 16) | (uint32_t{glass[1]} << 8) | glass[2];
                // Only the overlay is fogged, since the pixel read back is already in its drawn
                // colour. The strength is stretched so that 255 means fully opaque.
                value = surface.Pack(MixColour(surface.Unpack(below), Fogged(fog, over, amount), glass[3] + (glass[3] >> 7)));
            }
        } else if (strength < 256) {
            value = surface.Pack(MixColour(surface.Unpack(surface.Get(x, y)), Fogged(fog, rgb, amount), strength));
        } else {
            // The raw value holds only while no fog falls on the pixel; otherwise the colour has
            // to be mixed in RGB and packed again.
            value = (useRaw && amount == 0) ? raw : surface.Pack(Fogged(fog, rgb, amount));
        }
        surface.Put(x, y, value);
        // Glass and the discs leave the depth alone, so they tint what lies behind without hiding
        // items drawn later.
        if (writeDepth)
            *depth = iw;
    }
};

struct PaintSpan {
    const Paint* paint;
    void operator()(const RasterSpan& s) const
    {
        float iw = s.iw;
        for (int x = s.x0; x < s.x1; ++x, iw += s.diw)
            (*paint)(x, s.y, iw);
    }
};

// The mask keeps as many bits of the colour as a pixel has. Glass turns off depth writing, while
// an opaque item writes its depth.
Paint LibraryPaint(const RenderPass& pass, int colour, const uint8_t* glass, float bias)
{
    return {&pass, LibraryColourToRgb(colour), static_cast<uint32_t>(colour) & (pass.surface->bitsPerPixel == 8 ? 0xFFu : 0xFFFFu),
            true, 256, glass, glass == nullptr, bias};
}

RasterVertex InView(const RenderPass& pass, const SceneVector& p)
{
    const SceneVector v = ToViewSpace(*pass.view, p.x, p.z, p.h);
    return {v.x, v.z, v.h, {0, 0, 0}};
}

void DrawPoint(const RenderPass& pass, const SceneVector& p, const Paint& paint)
{
    const RasterVertex v = InView(pass, p);
    // Stops before the projection, which divides by the distance.
    if (v.z < SCENE_NEAR_PLANE)
        return;
    const ProjectedVertex s = ProjectVertex(*pass.view, v);
    // About 0.2 yard across when near, never less than 2 by 2 pixels: fifty read as a splash.
    constexpr float POINT_WORLD_SIZE = 0.2f * 44.0f * 8192.0f / 440.0f;
    // The size constant comes to 163.84 units. With a focal length of 500 a point at 8192 is 10
    // pixels across; at 81920 it would be 1, so the minimum of 2 takes over.
    float across = pass.view->focal * POINT_WORLD_SIZE / v.z;
    // The negated test sends NaN to the minimum as well. The cap of 64 then bounds the pixel loops
    // for a point right before the camera.
    if (!(across >= 2.0f))
        across = 2.0f;
    if (across > 64.0f)
        across = 64.0f;
    const int size = static_cast<int>(across);
    // Half the size is taken off to centre the square: at 100.3 a size of 2 covers pixels 99 and
    // 100.
    const int x0 = ToPixel(std::floor(s.x - (size * 0.5f)));
    const int y0 = ToPixel(std::floor(s.y - (size * 0.5f)));
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            if (x >= pass.clip.left && x < pass.clip.right && y >= pass.clip.top && y < pass.clip.bottom)
                paint(x, y, s.iw);
}

void DrawFlag(const RenderPass& pass)
{
    if (!Items.flagPlaced)
        return;
    const SceneView& view = *pass.view;
    const float ground = GroundZ_(Items.flag.x, Items.flag.z);
    const SceneVector base{Items.flag.x, Items.flag.z, ground};
    // The cup is drawn for either flag state, lifted 4 units off the ground and squashed to look
    // like it lies flat.
    DrawWorldDisc(pass, {base.x, base.z, base.h + 4.0f}, CUP_RADIUS, 2.0f, 0.35f, 0x181818, 256);
    // Any state but 0 ends here, leaving the cup without pole or cloth.
    if (Items.flagState != 0)
        return;
    RasterVertex b = InView(pass, base);
    if (b.z < SCENE_NEAR_PLANE)
        return;
    // Never shorter than 2% of the window, so that it shows from the tee.
    const float pixels = (view.focal * FLAG_POLE) / b.z;
    const float least = 0.02f * view.height;
    // In a window 1000 high the least is 20 pixels, so a pole that would be 5 is scaled by 4. The
    // cloth uses the same scale and keeps its proportions.
    const float scale = pixels < least ? least / pixels : 1.0f;
    const float height = FLAG_POLE * scale;
    RasterVertex t = InView(pass, {base.x, base.z, base.h + height});
    // The second term is 0.6 pixel turned into units at this distance, so a far pole stays about
    // 1.2 pixels wide.
    const float half = std::fmax(12.0f * scale, (0.6f * b.z) / view.focal);
    const Paint pole{&pass, 0xF4F4F0, 0, false, 256, nullptr, true, ITEM_BIAS};
    // Widened along view-space x, so the pole shows its full width from whatever side it is seen.
    RasterVertex poleCorners[4] = {b, b, t, t};
    poleCorners[0].x -= half;
    poleCorners[1].x += half;
    poleCorners[2].x += half;
    poleCorners[3].x -= half;
    RasterPolygon(view, pass.clip, poleCorners, 4, PaintSpan{&pole});
    // The cloth hangs from the top toward the window's right.
    const float clothHigh = FLAG_CLOTH_HIGH * scale;
    const float clothLong = FLAG_CLOTH_LONG * scale;
    // The offsets are in view space, so the cloth does not turn with the camera. The free edge
    // runs from 15% to 85% of its height, which gives the taper.
    RasterVertex cloth[4] = {t, t, t, t};
    cloth[1].x += clothLong;
    cloth[1].y -= clothHigh * 0.15f;
    cloth[2].x += clothLong;
    cloth[2].y -= clothHigh * 0.85f;
    cloth[3].y -= clothHigh;
    const Paint red{&pass, 0xE02020, 0, false, 256, nullptr, true, ITEM_BIAS};
    RasterPolygon(view, pass.clip, cloth, 4, PaintSpan{&red});
}

void DrawSprite(const RenderPass& pass, const PlacedSprite& s)
{
    // The larger side counts, whatever its sign: -40 by 30 gives a radius of 20.
    const float radius = std::fmax(std::fabs(s.width), std::fabs(s.height)) * 0.5f;
    // This pair is a flat, see-through dark patch, not a ball, and must be tested before the
    // general case for kind 0.
    if (s.kind == 0 && s.value == 5) {
        DrawWorldDisc(pass, {s.at.x, s.at.z, s.at.h + 2.0f}, radius, 2.0f, 0.4f, 0x000000, 100);
        return;
    }
    if (s.kind == 2 && s.value >= 18 && s.value <= 21) {
        static const uint32_t MARKERS[4] = {0xFFE020, 0xF02020, 0x20E0F0, 0xFF8010};
        // The dark disc goes first and the coloured one over it leaves a rim. This works at equal
        // depth because discs write none, so the second passes the same test as the first.
        DrawWorldDisc(pass, s.at, radius * 1.3f, 5.0f, 1.0f, 0x101010, 256);
        DrawWorldDisc(pass, s.at, radius, 3.0f, 1.0f, MARKERS[s.value - 18], 256);
        return;
    }
    // A ball sits on the point it is given.
    const uint32_t colour = s.kind == 0 ? 0xFFFFFF : 0xD0D0D0;
    // Raised by its radius so that the lower edge, not the centre, meets the point.
    DrawWorldDisc(pass, {s.at.x, s.at.z, s.at.h + radius}, radius, 2.0f, 1.0f, colour, 256);
}

}  // namespace

// Draws an ellipse facing the screen at one depth, the centre's, so land cutting through it hides
// it by that depth alone. ToViewSpace returns the distance ahead in h and the height in z.
void DrawWorldDisc(const RenderPass& pass, SceneVector centre, float radius, float minPixels, float squash,
                   uint32_t rgb, int strength)
{
    const SceneView& view = *pass.view;
    const SceneVector p = ToViewSpace(view, centre.x, centre.z, centre.h);
    // The negated test refuses a negative radius and NaN together.
    if (p.h < SCENE_NEAR_PLANE || !(radius >= 0.0f))
        return;
    const float iw = 1.0f / p.h;
    const float sx = view.centreX + (view.focal * p.x * iw);
    const float sy = view.centreY - (view.focal * p.z * iw);
    float rx = view.focal * radius * iw;
    // A minimum of 2 pixels means a half width of at least 1. The squashed height gets the same
    // floor, so a far, flat disc does not vanish.
    if (rx < minPixels * 0.5f)
        rx = minPixels * 0.5f;
    float ry = rx * squash;
    if (ry < minPixels * 0.5f)
        ry = minPixels * 0.5f;
    if (!(rx < 4096.0f) || !(ry < 4096.0f))
        return;
    const Paint paint{&pass, rgb, 0, false, strength, nullptr, false, ITEM_BIAS};
    // Takes the rows whose centres lie inside: a centre of 10 with a half height of 2 gives rows 8
    // to 11. The columns below follow the same rule.
    const int y0 = std::max(pass.clip.top, ToPixel(std::ceil(sy - ry - 0.5f)));
    const int y1 = std::min(pass.clip.bottom, ToPixel(std::ceil(sy + ry - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        const float dy = ((y + 0.5f) - sy) / ry;
        // The half width of the ellipse on this row. The floor of 0 keeps a rounding error at the
        // rim from reaching the square root.
        const float half = rx * std::sqrt(std::fmax(0.0f, 1.0f - (dy * dy)));
        const int x0 = std::max(pass.clip.left, ToPixel(std::ceil(sx - half - 0.5f)));
        const int x1 = std::min(pass.clip.right, ToPixel(std::ceil(sx + half - 0.5f)));
        for (int x = x0; x < x1; ++x)
            paint(x, y, iw);
    }
}

// Each corner is put on the land by its own x and z, 6 units up, and the given heights are
// ignored. Between corners the shape is flat, so uneven ground can rise through it. No depth is
// written.
void DrawGroundPolygon(const RenderPass& pass, const SceneVector* corners, int count, uint32_t rgb, int strength)
{
    RasterVertex v[SCENE_MAX_POLYGON_CORNERS];
    // Corners past the limit are dropped, which keeps the loop within v.
    count = count > SCENE_MAX_POLYGON_CORNERS ? SCENE_MAX_POLYGON_CORNERS : count;
    for (int i = 0; i < count; ++i)
        v[i] = InView(pass, {corners[i].x, corners[i].z, GroundZ_(corners[i].x, corners[i].z) + 6.0f});
    const Paint paint{&pass, rgb, 0, false, strength, nullptr, false, LINE_BIAS};
    RasterPolygon(*pass.view, pass.clip, v, count, PaintSpan{&paint});
}

void DrawWorldItems(const RenderPass& pass)
{
    DrawFlag(pass);
    // Lines and polygons go down in the order they were handed over, so a glass polygon tints
    // those before it. Sprites come last.
    for (const LineSegment& s : Items.lineSegments) {
        // Repeats the check made in SetLines_, since a wrong index would read past the list.
        if (s.first >= Items.linePoints.size() || s.second >= Items.linePoints.size())
            continue;
        const Paint paint = LibraryPaint(pass, static_cast<int>(s.colour), nullptr, LINE_BIAS);
        RasterLine(*pass.view, pass.clip, InView(pass, Items.linePoints[s.first]), InView(pass, Items.linePoints[s.second]),
                   paint);
    }
    for (const PlacedPolygon& polygon : Items.polygons) {
        const Paint paint = LibraryPaint(pass, polygon.colour, polygon.glassy ? polygon.glass : nullptr, ITEM_BIAS);
        // The count picks the shape: one corner is a point, two a line, and three or more a filled
        // polygon.
        if (polygon.count == 1) {
            DrawPoint(pass, polygon.corners[0], paint);
        } else if (polygon.count == 2) {
            RasterLine(*pass.view, pass.clip, InView(pass, polygon.corners[0]), InView(pass, polygon.corners[1]), paint);
        } else {
            RasterVertex v[SCENE_MAX_POLYGON_CORNERS];
            for (int i = 0; i < polygon.count; ++i)
                v[i] = InView(pass, polygon.corners[i]);
            RasterPolygon(*pass.view, pass.clip, v, polygon.count, PaintSpan{&paint});
        }
    }
    for (const PlacedSprite& sprite : Items.sprites)
        DrawSprite(pass, sprite);
}

// Clearing a vector keeps its memory, so the next frame fills the lists without allocating again.
void ClearFrameItems()
{
    Items.linePoints.clear();
    Items.lineSegments.clear();
    Items.polygons.clear();
    Items.sprites.clear();
}

void ResetWorldItems()
{
    Items = WorldItems{};
}

// Counts capacity and not size, so the figure does not fall after ClearFrameItems.
size_t WorldItemBytes()
{
    return (Items.linePoints.capacity() * sizeof(SceneVector)) + (Items.lineSegments.capacity() * sizeof(LineSegment))
           + (Items.polygons.capacity() * sizeof(PlacedPolygon)) + (Items.sprites.capacity() * sizeof(PlacedSprite));
}

// Segments are counted but their points are not, so a set of points without a usable segment adds
// nothing.
int WorldItemCount()
{
    return (Items.flagPlaced ? 1 : 0) + static_cast<int>(Items.lineSegments.size() + Items.polygons.size()
                                                         + Items.sprites.size());
}

extern "C" {

void SetLines_(const WorldVertex* points, int pointCount, const void* segments, int segmentCount)
{
    // The old lines go before the input is checked, so null pointers or a count of zero serve to
    // remove them.
    Items.linePoints.clear();
    Items.lineSegments.clear();
    if (!points || !segments || pointCount <= 0 || segmentCount <= 0)
        return;
    pointCount = pointCount > SCENE_MAX_LINE_POINTS ? SCENE_MAX_LINE_POINTS : pointCount;
    segmentCount = segmentCount > SCENE_MAX_LINE_SEGMENTS ? SCENE_MAX_LINE_SEGMENTS : segmentCount;
    bool usable[SCENE_MAX_LINE_POINTS];
    for (int i = 0; i < pointCount; ++i) {
        // An unusable point is still stored, because leaving it out would shift the indexes the
        // segments use.
        usable[i] = SanePoint(points[i].x, points[i].z, points[i].h);
        Items.linePoints.push_back({points[i].x, points[i].z, points[i].h});
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(segments);
    for (int i = 0; i < segmentCount; ++i) {
        LineSegment s;
        // Copied byte by byte because the caller's records come untyped and need not be aligned.
        std::memcpy(&s, bytes + (static_cast<size_t>(i) * sizeof s), sizeof s);
        // A segment naming a point past the count, or a point that is not a number, is left out.
        if (s.first >= static_cast<uint32_t>(pointCount) || s.second >= static_cast<uint32_t>(pointCount)
            || !usable[s.first] || !usable[s.second])
            continue;
        Items.lineSegments.push_back(s);
    }
}

void SetFlagPosition_(float x, float z, int shown)
{
    // A bad position leaves the flag as it was. No height is taken, as the land gives it.
    if (!Sane(x) || !Sane(z))
        return;
    Items.flagPlaced = true;
    Items.flag = {x, z, 0.0f};
    // A value of 1 leaves only the cup; any other value brings the pole and cloth.
    Items.flagState = shown == 1 ? 1 : 0;
}

void RemoveFlag_()
{
    Items.flagPlaced = false;
}

void PlacePolyInWorld_(const WorldVertex* vertices, int count, int colour, const uint8_t* glassTable, int /*a*/,
                       int /*b*/, int /*c*/)
{
    if (!vertices || count < 1 || static_cast<int>(Items.polygons.size()) >= SCENE_MAX_ITEMS)
        return;
    PlacedPolygon polygon{};
    // Corners past the eighth are cut off unread, while a bad one among those kept drops the whole
    // polygon.
    polygon.count = count > SCENE_MAX_POLYGON_CORNERS ? SCENE_MAX_POLYGON_CORNERS : count;
    for (int i = 0; i < polygon.count; ++i) {
        if (!SanePoint(vertices[i].x, vertices[i].z, vertices[i].h))
            return;
        polygon.corners[i] = {vertices[i].x, vertices[i].z, vertices[i].h};
    }
    polygon.colour = colour;
    polygon.glassy = glassTable != nullptr;
    // A given table must have all LIBRARY_GLASS_TABLE_SIZE bytes readable, whatever the pixel
    // depth.
    if (glassTable)
        std::memcpy(polygon.glass, glassTable, sizeof polygon.glass);
    Items.polygons.push_back(polygon);
}

void PlaceSpriteInWorld_(float x, float z, float h, float width, float height, int kind, int value)
{
    // Negative sizes pass, since DrawSprite takes their absolute value. A full list drops the new
    // sprite and keeps the earlier ones.
    if (!SanePoint(x, z, h) || !std::isfinite(width) || !std::isfinite(height) || std::fabs(width) > 1e6f
        || std::fabs(height) > 1e6f || static_cast<int>(Items.sprites.size()) >= SCENE_MAX_ITEMS)
        return;
    Items.sprites.push_back({{x, z, h}, width, height, kind, value});
}

}  // extern "C"
