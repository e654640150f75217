// What the game places in the world: the flag (kept until moved or removed), the lines
// of SetLines_ and the sprites and polygons placed since Begin3D_ (both dropped at
// End3D_, so a grid that is no longer handed over vanishes).
#pragma once

#include <cstddef>

inline constexpr int SCENE_MAX_LINE_POINTS = 950;
inline constexpr int SCENE_MAX_LINE_SEGMENTS = 950;
inline constexpr int SCENE_MAX_ITEMS = 4096;         // sprites and polygons per frame
inline constexpr int SCENE_MAX_POLYGON_CORNERS = 8;

// Drops the lines, sprites and polygons of the frame (End3D_).
void ClearFrameItems();
// For tests: no flag either.
void ResetWorldItems();
size_t WorldItemBytes();
// 1 while the flag or anything of the frame is placed.
int WorldItemCount();
