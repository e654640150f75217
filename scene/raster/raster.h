// The software rasteriser of the library's 2D drawing: triangles filled by pixel centre
// with the top-left rule (two triangles sharing an edge cover each pixel once), flat or
// with interpolated texel positions, clipped to the target.
#pragma once

#include <cstdint>

struct RasterPoint {
    float x;
    float y;
    float u;  // texel position; ignored by flat fills
    float v;
};

// Called for every covered pixel with the interpolated texel position.
using RasterPixelFunction = void (*)(void* context, int x, int y, float u, float v);

// Visits the pixels of the triangle inside 0..width-1, 0..height-1.
void RasterTriangle(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, int width, int height,
                    RasterPixelFunction pixel, void* context);
