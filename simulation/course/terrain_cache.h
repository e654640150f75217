// What the ball physics asks of the terrain at every step, kept per hole: heights at
// points, the ground normal and slope drift of each cell triangle, and of each map cell
// its ground tile, its blocked flag, its tee spots and whether any object stands in it
// or next to it. Each entry is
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

// The library's terrain height at (x, z), asked each time (GroundHeight without cache).
int32_t UncachedGroundHeight(int32_t x, int32_t z);
// The same, from the cache for a point inside the hole of the current hole.
int32_t CachedGroundHeight(int32_t x, int32_t z);

// LieAt's answer for a point inside the hole (0 < x, z < HOLE_EXTENT), or
// LIE_NOT_CACHED when the cache cannot tell (no hole, cells not 64 by 64).
constexpr int LIE_NOT_CACHED = -2;
int CachedLie(int16_t x, int16_t z);
// IsBlockedCell's answer, 1 or 0; -1 when the cache cannot tell.
int CachedBlockedCell(int16_t x, int16_t z);
// False only when no cell of the 3 by 3 around cell (cx, cz), each index outside the map
// taken as 0, holds an object; true also when the cache cannot tell.
bool ObjectsNearCell(int32_t cx, int32_t cz);

// What a roll step reads at the ball: the slope drift of GroundSlopeAt(x, z) and LieAt
// of (x, z) as 16-bit values.
struct RollTerrain {
    int32_t driftX, driftZ;
    int lie;
};
RollTerrain RollTerrainAt(int32_t x, int32_t z);

// What a step of the physics reads at its new point: IsBlockedCell of (x, z) as 16-bit
// values and GroundHeightIfLoaded of (x, z). When the cache answered (cached), also what
// the collision test and the next roll step read there, from the cell it found once:
// ObjectsNearCell of the point's cell and, into roll unless it is null, RollTerrainAt(x, z).
struct StepTerrain {
    bool blocked;
    bool cached;
    bool objectsNear;
    int32_t height;
};
StepTerrain StepTerrainAt(int32_t x, int32_t z, RollTerrain* roll);

// A hint, changing no answer: starts reading the memory StepTerrainAt(x, z, ...) will
// read, so that a step of the physics can compute while it arrives.
void PrefetchStepTerrain(int32_t x, int32_t z);

// Drops every entry and frees the memory (and any hold).
void ForgetTerrainCache();

// A run of the physics changes neither the hole nor its terrain: while it holds the
// cache, the queries trust it without checking it against the current hole each time.
// Hold checks it once; every hold is released before the run returns.
void HoldTerrainCache();
void ReleaseTerrainCache();
