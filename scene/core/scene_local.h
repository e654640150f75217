// The library's own state, shared by its sources: the block and host services of the
// game, the powered-up driver's display (drawing device, screen surfaces, palette), the
// rendering switches, the textures and the frame bracket.
#pragma once

#include "scene/core/library_interface.h"

#include <cstdint>
#include <vector>

struct SceneTexture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;              // 0: no texture under this id
    std::vector<uint16_t> pixels;      // 5-6-5 values, or palette indices at 8 bits
    uint32_t palette[256] = {};        // 0xRRGGBB, 8-bit textures
};

struct SceneState {
    LibraryBlock* block = nullptr;
    const SceneHostServices* host = nullptr;
    int powered = 0;
    char dllFolder[512] = {};

    HostDrawDevice* device = nullptr;
    HostSurface* primary = nullptr;
    HostSurface* backBuffer = nullptr;
    HostPalette* palette = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int windowed = 0;
    int videoMemory = 0;

    GolfFlags flags = {};
    LoadSampleLibraryFunction loadSampleLibrary = nullptr;
    FreeSampleLibraryFunction freeSampleLibrary = nullptr;
    SampleLibrary* sounds = nullptr;  // "SFX\SCENE" through the game's loader: 0 the cheat chime
    PlaySampleFunction playSample = nullptr;

    int active = 1;
    int in2D = 0;
    int in3D = 0;
    int softwareCursor = 0;
    int cheats = 0;

    SceneTexture textures[LIBRARY_MAX_TEXTURES];
};

extern SceneState Scene;

// The services the game gave, or null before PreInitialise_ accepted them.
const SceneHostServices* SceneHost();

// Whether the frame being built will be seen (the host tells); an unseen frame gets no
// pixels, while windows, camera, clocks and every state the game reads move as usual.
bool SceneFrameSeen();
// Times the back buffer was locked for drawing or cleared, since the last reset: what
// rasterising was done.
uint32_t SceneDrawCount();

// The back buffer's pixels while locked; null without one.
struct SceneTarget {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
[[nodiscard]] int SceneLockTarget(SceneTarget* target);
// What a drawing entry does to the back buffer on a frame nobody sees: locked and let go
// at once, so that a lost screen is restored as drawing would restore it. 1 when it locked.
int SceneTouchTarget();
void SceneUnlockTarget();
// A pixel of a locked target: a palette index at 8 bits, else a 5-6-5 value; the caller
// keeps x and y inside it.
uint32_t SceneReadPixel(const SceneTarget& t, int x, int y);
void SceneWritePixel(const SceneTarget& t, int x, int y, uint32_t value);

// The current 8-bit palette as 0xRRGGBB (black without one); 0 when there is none.
int SceneReadPalette(uint32_t rgb[256]);
// Index of the nearest entry (sum of channel distances; ties keep the lower index).
int SceneNearestIndex(const uint32_t rgb[256], int red, int green, int blue);

// Releases the textures (PowerDown_).
void SceneFreeTextures();

// The default block of the one driver: elements below 0 are the switches not offered.
const GolfFlags& SceneDefaultOptions();

// The driver this library describes, as Analyse_ fills it.
void SceneFillDriver(DriverEntry* driver);

