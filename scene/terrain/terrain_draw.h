// The land's drawing data, made from the loaded hole's terrain: the mipmapped colour
// map of the ground-type blocks and the per-vertex light. Built when a hole is first
// drawn, again when the water switch or the sun changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/core/scene_view.h"

#include <memory>

struct SceneTerrain;

// Builds (or keeps) the data for the loaded hole of that generation (SceneHoleGeneration).
void PrepareTerrainRender(int generation, int translucentWater);

// The drawing data of one hole, kept by the library's hole cache while another hole is loaded.
struct PreparedTerrainRender;
// Moves the data built for `terrain` out, for the cache; null when none was built for it.
std::shared_ptr<PreparedTerrainRender> TakeTerrainRender(const SceneTerrain* terrain);
// Makes data once built for `terrain` the loaded hole's, of that generation; what differs
// (the water switch, the sun) is made again by the next PrepareTerrainRender.
void AdoptTerrainRender(std::shared_ptr<PreparedTerrainRender> prepared, const SceneTerrain* terrain, int generation);
size_t PreparedTerrainRenderBytes(const PreparedTerrainRender& prepared);
// Drops the data of an unloaded hole; the sun stays.
void ForgetTerrainRender();
// For tests: the sun back to the upper left as well.
void ResetTerrainRender();
size_t TerrainRenderBytes();

// The map's colour of the ground at a point (the overhead map), 0xRRGGBB.
uint32_t TerrainMapColour(float x, float z);
// Toward the sun: library X, Z and height, of length 1.
SceneVector GroundLightDirection();
