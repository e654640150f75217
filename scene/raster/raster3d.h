// The 3D scanline rasteriser: triangles in view space are clipped against the near
// plane, projected, and walked row by row inside a clip rectangle with the top-left
// rule; each span is handed to the caller with 1/depth and up to three attributes
// divided by depth, so that the caller interpolates them perspective-correctly.
// Single-threaded and deterministic: the same triangles give the same pixels.
#pragma once

#include <cmath>

#include "scene/core/scene_view.h"

inline constexpr int RASTER_ATTRIBUTES = 3;

// A screen coordinate as a whole pixel, held far outside any screen so that a point
// projected from the edge of the near plane (or a NaN) never overflows the conversion.
inline int ToPixel(float v)
{
    if (!(v > -1e8f))
        return -100000000;
    if (!(v < 1e8f))
        return 100000000;
    return static_cast<int>(v);
}

struct RasterVertex {
    float x, y, z;  // view space: right, up, depth
    float a[RASTER_ATTRIBUTES];
};

struct ClipRect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// What a span callback receives: row y, pixels [x0, x1), and at x0's centre 1/depth and
// each attribute / depth, with their steps per pixel.
struct RasterSpan {
    int y, x0, x1;
    float iw, diw;
    float a[RASTER_ATTRIBUTES], da[RASTER_ATTRIBUTES];
};

struct ProjectedVertex {
    float x, y, iw;
    float a[RASTER_ATTRIBUTES];
};

// The window's projection applied to a view-space vertex in front of the near plane.
inline ProjectedVertex ProjectVertex(const SceneView& v, const RasterVertex& p)
{
    const float iw = 1.0f / p.z;
    ProjectedVertex out{v.centreX + (v.focal * p.x * iw), v.centreY - (v.focal * p.y * iw), iw, {}};
    for (int i = 0; i < RASTER_ATTRIBUTES; ++i)
        out.a[i] = p.a[i] * iw;
    return out;
}

// Clips a convex polygon (count up to 8) to depth >= SCENE_NEAR_PLANE; the new count.
int ClipToNearPlane(const RasterVertex* in, int count, RasterVertex* out);

template <class SpanFunction>
void RasterProjectedTriangle(const ProjectedVertex& p0, const ProjectedVertex& p1, const ProjectedVertex& p2,
                             const ClipRect& clip, SpanFunction&& span)
{
    const float area = ((p1.x - p0.x) * (p2.y - p0.y)) - ((p2.x - p0.x) * (p1.y - p0.y));
    if (!(std::fabs(area) > 1e-6f))
        return;
    const float inv = 1.0f / area;
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
    auto gradX = [&](float q0, float q1, float q2) { return (((q1 - q0) * e2y) - ((q2 - q0) * e1y)) * inv; };
    auto gradY = [&](float q0, float q1, float q2) { return (((q2 - q0) * e1x) - ((q1 - q0) * e2x)) * inv; };
    const float diwdx = gradX(p0.iw, p1.iw, p2.iw), diwdy = gradY(p0.iw, p1.iw, p2.iw);
    float dadx[RASTER_ATTRIBUTES], dady[RASTER_ATTRIBUTES];
    for (int i = 0; i < RASTER_ATTRIBUTES; ++i) {
        dadx[i] = gradX(p0.a[i], p1.a[i], p2.a[i]);
        dady[i] = gradY(p0.a[i], p1.a[i], p2.a[i]);
    }
    // Vertices by height: top, middle, bottom.
    const ProjectedVertex* t = &p0;
    const ProjectedVertex* m = &p1;
    const ProjectedVertex* b = &p2;
    if (m->y < t->y)
        std::swap(t, m);
    if (b->y < t->y)
        std::swap(t, b);
    if (b->y < m->y)
        std::swap(m, b);
    int yStart = ToPixel(std::ceil(t->y - 0.5f));
    int yEnd = ToPixel(std::ceil(b->y - 0.5f));
    if (yStart < clip.top)
        yStart = clip.top;
    if (yEnd > clip.bottom)
        yEnd = clip.bottom;
    const float longSlope = (b->x - t->x) / (b->y - t->y);
    // The middle vertex lies left of the long edge when the turn t -> m -> b is one way.
    const bool middleLeft = ((m->x - t->x) * (b->y - t->y)) - ((b->x - t->x) * (m->y - t->y)) < 0.0f;
    RasterSpan s;
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = y + 0.5f;
        const float xLong = t->x + ((yc - t->y) * longSlope);
        float xShort;
        if (yc < m->y)
            xShort = (m->y - t->y) > 0.0f ? t->x + ((yc - t->y) * (m->x - t->x) / (m->y - t->y)) : m->x;
        else
            xShort = (b->y - m->y) > 0.0f ? m->x + ((yc - m->y) * (b->x - m->x) / (b->y - m->y)) : m->x;
        const float xl = middleLeft ? xShort : xLong;
        const float xr = middleLeft ? xLong : xShort;
        int x0 = ToPixel(std::ceil(xl - 0.5f));
        int x1 = ToPixel(std::ceil(xr - 0.5f));
        if (x0 < clip.left)
            x0 = clip.left;
        if (x1 > clip.right)
            x1 = clip.right;
        if (x0 >= x1)
            continue;
        const float dx = (x0 + 0.5f) - p0.x;
        const float dy = yc - p0.y;
        s.y = y;
        s.x0 = x0;
        s.x1 = x1;
        s.iw = p0.iw + (diwdx * dx) + (diwdy * dy);
        s.diw = diwdx;
        for (int i = 0; i < RASTER_ATTRIBUTES; ++i) {
            s.a[i] = p0.a[i] + (dadx[i] * dx) + (dady[i] * dy);
            s.da[i] = dadx[i];
        }
        span(s);
    }
}

// A convex polygon in view space (3 to 8 corners), clipped and drawn as a fan.
template <class SpanFunction>
void RasterPolygon(const SceneView& view, const ClipRect& clip, const RasterVertex* corners, int count,
                   SpanFunction&& span)
{
    RasterVertex clipped[16];
    const int n = ClipToNearPlane(corners, count, clipped);
    if (n < 3)
        return;
    ProjectedVertex p[16];
    for (int i = 0; i < n; ++i)
        p[i] = ProjectVertex(view, clipped[i]);
    for (int i = 1; i + 1 < n; ++i)
        RasterProjectedTriangle(p[0], p[i], p[i + 1], clip, span);
}

// The window's drawing rectangle.
inline ClipRect WindowClip(const SceneView& v)
{
    return {v.clipLeft, v.clipTop, v.clipRight, v.clipBottom};
}

// A line between two view-space points, one pixel wide; calls pixel(x, y, iw) for each
// of its pixels inside the clip.
template <class PixelFunction>
void RasterLine(const SceneView& view, const ClipRect& clip, RasterVertex a, RasterVertex b, PixelFunction&& pixel)
{
    if (a.z < SCENE_NEAR_PLANE && b.z < SCENE_NEAR_PLANE)
        return;
    if (a.z < SCENE_NEAR_PLANE || b.z < SCENE_NEAR_PLANE) {
        RasterVertex& n = a.z < SCENE_NEAR_PLANE ? a : b;
        const RasterVertex& f = a.z < SCENE_NEAR_PLANE ? b : a;
        const float t = (SCENE_NEAR_PLANE - n.z) / (f.z - n.z);
        n.x += (f.x - n.x) * t;
        n.y += (f.y - n.y) * t;
        n.z = SCENE_NEAR_PLANE;
    }
    const ProjectedVertex p = ProjectVertex(view, a);
    const ProjectedVertex q = ProjectVertex(view, b);
    const float dx = q.x - p.x, dy = q.y - p.y;
    float steps = std::ceil(std::fmax(std::fabs(dx), std::fabs(dy)));
    if (!(steps < 8192.0f))
        steps = 8192.0f;
    const int n = static_cast<int>(steps) + 1;
    for (int i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const int x = ToPixel(std::floor(p.x + (dx * t)));
        const int y = ToPixel(std::floor(p.y + (dy * t)));
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
            continue;
        pixel(x, y, p.iw + ((q.iw - p.iw) * t));
    }
}
