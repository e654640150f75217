// The library's side of the hole: the terrain of the hole LoadAHole_ named, read from
// the library's data folder, answering GroundZ_ and waiting to be drawn.
#pragma once

#include <cstdio>

#include "scene/terrain/terrain.h"

extern "C" {
// Reads the terrain of library course `course`, hole `hole` (1-based); a hole whose
// terrain is missing or damaged leaves nothing loaded. `flag` is taken and not used.
void LoadAHole_(int course, int hole, int flag);
// Releases the loaded hole; harmless with none.
void UnloadHole_();
// Height in library units at (x, z); off the map the edge height, with no hole 0.
float GroundZ_(float x, float z);
// Draws the loaded hole into every display window of the frame being built, then the
// overhead map (scene_frame.cpp).
void DisplayCurrentHole_();
}

// The library's data folder, ending in a backslash (set when the game uploads its paths).
void SceneSetDataFolder(const char* folder);
const char* SceneDataFolder();

// How the library opens its files; by default the path with '\' turned into '/'.
using SceneFileOpener = FILE* (*)(const char* path, const char* mode);
void SceneSetFileOpener(SceneFileOpener opener);

// The loaded hole's terrain, or null.
const SceneTerrain* SceneLoadedTerrain();
// Library course and hole of the loaded terrain (0, 0 with none).
int SceneLoadedCourse();
int SceneLoadedHole();
// Counts loads and unloads, so that what was built for a hole is not used for the next.
int SceneHoleGeneration();

// The holes the library keeps prepared after they are unloaded, found again by the path,
// size, time and identity of the terrain file (one written again is read again).
struct SceneHoleCacheStats {
    size_t reads = 0;  // terrain files read and prepared
    size_t hits = 0;   // loads served by a kept hole
    size_t kept = 0;   // holes kept, the loaded one included
    size_t bytes = 0;  // their memory
};
SceneHoleCacheStats SceneHoleCache();

// For tests: forgets the hole, the kept holes, the folder and the opener.
void ResetSceneHole();
