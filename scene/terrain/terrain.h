// The library's terrain of the loaded hole: vertex heights and 4-bit ground types on
// the hole's grid, in library units. Heights are bilinear between vertices and held at
// the edge values off the map, so any point has a height.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One object of the hole: kind 0 a tree, 1 a bush, 3 a rock, others posts.
struct SceneObject {
    int kind;
    float x, z;    // library units
    float top;     // height above the ground
    float radius;
};

struct SceneTerrain {
    int cells = 0;           // map cells per side
    int samplesPerCell = 0;  // vertex intervals per cell side
    int blocksPerCell = 0;   // ground-type blocks per cell side
    std::vector<float> heights;   // ((cells * samplesPerCell) + 1)^2, by depth row then X
    std::vector<uint8_t> ground;  // (cells * blocksPerCell)^2 types 0..15, by depth row then X
    std::vector<SceneObject> objects;
    float maxHeight = 0;  // highest vertex
};

enum class TerrainResult { OK, DAMAGED };

// Reads a terrain file's bytes; DAMAGED (and an empty terrain) for a wrong magic,
// version, sizes that do not match the file, or a height or object that is not a
// number; *fault (when given) then says what was wrong.
[[nodiscard]] TerrainResult ParseSceneTerrain(const uint8_t* data, size_t size, SceneTerrain* terrain,
                                              const char** fault = nullptr);

// Height in library units at library point (x, z).
float TerrainHeightAt(const SceneTerrain& terrain, float x, float z);

// Ground type 0..15 at library point (x, z), clamped to the map; 0 on an empty terrain.
int TerrainGroundTypeAt(const SceneTerrain& terrain, float x, float z);

// The colour (0xRRGGBB) of a ground type 0..15.
uint32_t GroundTypeColour(int type);
inline constexpr int GROUND_WATER = 3;

// The colour (0xRRGGBB) the terrain is drawn with at (x, z): its ground type's colour,
// lighter with height.
uint32_t TerrainShadeAt(const SceneTerrain& terrain, float x, float z);
