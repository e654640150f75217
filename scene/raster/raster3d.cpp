/*
 * Walks a convex polygon's edges in order, keeping the corners at or beyond the near plane and
 * adding one with interpolated attributes wherever an edge crosses it.
 */
#include "scene/raster/raster3d.h"

int ClipToNearPlane(const RasterVertex* in, int count, RasterVertex* out)
{
    if (count < 1 || count > 8)
        return 0;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const RasterVertex& a = in[i];
        const RasterVertex& b = in[(i + 1) % count];
        const bool aIn = a.z >= SCENE_NEAR_PLANE;
        const bool bIn = b.z >= SCENE_NEAR_PLANE;
        if (aIn)
            out[n++] = a;
        if (aIn != bIn) {
            // The ends lie on opposite sides here, so their depths differ and the divisor is not
            // zero.
            const float t = (SCENE_NEAR_PLANE - a.z) / (b.z - a.z);
            RasterVertex c;
            c.x = a.x + ((b.x - a.x) * t);
            c.y = a.y + ((b.y - a.y) * t);
            c.z = SCENE_NEAR_PLANE;
            for (int k = 0; k < RASTER_ATTRIBUTES; ++k)
                c.a[k] = a.a[k] + ((b.a[k] - a.a[k]) * t);
            out[n++] = c;
        }
    }
    return n;
}
