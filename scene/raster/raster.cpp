/*
 * Fills one triangle by testing each pixel centre in its bounding box against the three edges, and
 * hands the covered pixels to a callback with interpolated u and v. RasterTriangle settles the
 * winding first, because Inside and the TopLeft rule hold only for a positive area. No state is
 * kept between calls.
 */
#include "scene/raster/raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of a, b and the point; the sign tells the side.
double Edge(const RasterPoint& a, const RasterPoint& b, double px, double py)
{
    return (double{b.x} - a.x) * (py - a.y) - (double{b.y} - a.y) * (px - a.x);
}

// With the winding made positive (clockwise on a screen whose y grows downward), the top
// edge runs right and the left edges run up: pixels exactly on them belong to this triangle.
bool TopLeft(const RasterPoint& a, const RasterPoint& b)
{
    const double dy = double{b.y} - a.y;
    const double dx = double{b.x} - a.x;
    return (dy == 0.0 && dx > 0.0) || dy < 0.0;
}

// A pixel centre exactly on an edge shared by two triangles is thus drawn by one of them only.
bool Inside(double edge, bool topLeft)
{
    return edge > 0.0 || (edge == 0.0 && topLeft);
}

}  // namespace

void RasterTriangle(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c0, int width, int height,
                    RasterPixelFunction pixel, void* context)
{
    RasterPoint p0 = a;
    RasterPoint p1 = b;
    RasterPoint p2 = c0;
    double area = Edge(p0, p1, p2.x, p2.y);
    // A flat triangle covers nothing, and its area would be a zero divisor below.
    if (!std::isfinite(area) || area == 0.0)
        return;
    if (area < 0.0) {
        // Whole points are swapped, so u and v stay with their corners.
        std::swap(p1, p2);
        area = -area;
    }
    const double minX = std::min({double{p0.x}, double{p1.x}, double{p2.x}});
    const double maxX = std::max({double{p0.x}, double{p1.x}, double{p2.x}});
    const double minY = std::min({double{p0.y}, double{p1.y}, double{p2.y}});
    const double maxY = std::max({double{p0.y}, double{p1.y}, double{p2.y}});
    // Clamped to the target; a triangle wholly outside leaves an empty range.
    const int x0 = static_cast<int>(std::max(0.0, std::floor(minX)));
    const int y0 = static_cast<int>(std::max(0.0, std::floor(minY)));
    const int x1 = static_cast<int>(std::min(double(width - 1), std::ceil(maxX)));
    const int y1 = static_cast<int>(std::min(double(height - 1), std::ceil(maxY)));
    const bool top01 = TopLeft(p0, p1);
    const bool top12 = TopLeft(p1, p2);
    const bool top20 = TopLeft(p2, p0);
    for (int y = y0; y <= y1; ++y) {
        const double py = y + 0.5;
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            const double e01 = Edge(p0, p1, px, py);
            const double e12 = Edge(p1, p2, px, py);
            const double e20 = Edge(p2, p0, px, py);
            if (!Inside(e01, top01) || !Inside(e12, top12) || !Inside(e20, top20))
                continue;
            // Each edge's value is the weight of the corner opposite it.
            const double w0 = e12 / area;
            const double w1 = e20 / area;
            const double w2 = e01 / area;
            pixel(context, x, y, static_cast<float>(w0 * p0.u + w1 * p1.u + w2 * p2.u),
                  static_cast<float>(w0 * p0.v + w1 * p1.v + w2 * p2.v));
        }
    }
}
