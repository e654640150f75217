// The bound entries of the 3D display library: every call the game makes into the
// library goes through this table, filled by the binding when a driver is powered up.
// Entries must not be called while no driver is up. Units are the library's
// (X = x * 8192 / 440, Z = 524288 - z * 8192 / 440, heights like X).
#pragma once

#include "scene/scene_entries.h"

#include <cstdint>

// A translucency table the library fills for one colour and strength.
struct GlassTable {
    uint8_t entries[256];
};

struct LibraryEntryTable {
    // Frame and 2D drawing of the in-game display.
    decltype(&::Begin2D_) Begin2D_;
    decltype(&::End2D_) End2D_;
    decltype(&::CopyToScreen_) CopyToScreen_;
    decltype(&::ClearBackBuffer_) ClearBackBuffer_;
    decltype(&::EnableSoftwareCursor_) EnableSoftwareCursor_;
    decltype(&::DisableSoftwareCursor_) DisableSoftwareCursor_;
    decltype(&::LoadXTexture_) LoadXTexture_;
    decltype(&::DrawXTexture_) DrawXTexture_;
    decltype(&::DrawPoly_) DrawPoly_;
    void (*CloseCompositeFile_)();
    // Library colour value nearest to (red, green, blue).
    int (*GetNearestColourRender_)(int red, int green, int blue, int mode);
    void (*SetGlassColour_)(int red, int green, int blue, int strength, GlassTable* table);
    // Loads the scene of a hole (library course, 1-based hole); nothing is reported.
    void (*LoadAHole_)(int course, int hole, int flag);
    // Releases the loaded hole; harmless with none.
    void (*UnloadHole_)();
    // Height of the terrain at a point, also off the map.
    float (*GroundZ_)(float x, float z);
    // Wind for the moving scenery: strength 0..10, direction at 16384 per turn.
    void (*SetWindStrength_)(int strength, int direction);
    // Rain level 0..10.
    void (*SetRain_)(int level);
    // 1 shows the scenery's balloons.
    void (*EnableBalloons_)(int on);
    // Fog colours A and B (red, green, blue each) and its near and far distances.
    void (*SetFogging_)(int redA, int greenA, int blueA, int redB, int greenB, int blueB, float nearDistance,
                        float farDistance);
    void (*NoFogging_)();
};

extern LibraryEntryTable LibraryEntries;

// Empties the table (every entry null), as before the first binding.
void ResetLibraryEntries();
