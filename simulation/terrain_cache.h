// What the ball physics asks of the terrain at every step, kept per hole: the ground
// normal and slope drift of each cell triangle, and of each map cell its ground tile,
// its blocked flag and whether any object stands in it or next to it. Each entry is
// filled on first use by the very arithmetic it stands for, so a cached answer is the
// answer without the cache, bit for bit.
//
// The cache notes the hole map, cells, ground map and height source it was filled from
// and starts again when any of them differs. A hole load or unload forgets it and frees
// its memory; so must anything that changes the heights or the cells of a loaded hole in
// place (the tests' hand-made holes do).
#pragma once

#include <cstdint>

struct GroundSlope {
    int32_t normal[3];       // length 4096
    int32_t driftX, driftZ;  // what the slope adds to a rolling ball's step
};

// The ground normal and slope drift of the cell triangle under (x, z), game units,
// computed from the four heights of the cell's corners.
void ComputeGroundSlope(int32_t x, int32_t z, GroundSlope& out);
// The same, from the cache when a hole is loaded.
GroundSlope GroundSlopeAt(int32_t x, int32_t z);

// GetGroundType of the current maps at (x, z), 0 <= x, z < HOLE_EXTENT; -1 when the
// cache cannot tell (no cells, cells not 64 by 64, a point outside).
int CachedGroundType(int32_t x, int32_t z);
// IsBlockedCell's answer, 1 or 0; -1 when the cache cannot tell.
int CachedBlockedCell(int16_t x, int16_t z);
// False only when no cell of the 3 by 3 around cell (cx, cz), each index outside the map
// taken as 0, holds an object; true also when the cache cannot tell.
bool ObjectsNearCell(int32_t cx, int32_t cz);

// Drops every entry and frees the memory.
void ForgetTerrainCache();
