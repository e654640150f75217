// Display modes: the front-end (start) display and the in-game display of the 3D library,
// the drivers, modes and rendering switches chosen for them in the install key, the
// switch between them, and the library's in-game textures.
#pragma once

#include "host/system/registry.h"
#include "scene/core/library_interface.h"

// One texture of a list handed to the library: a name under the driver's graphics folder
// and the id the game gives it. Lists end with a null name.
struct TextureListEntry {
    const char* name;
    int id;
};

// {"InGame\InGmTe00", 1}, {"InGame\InGmMe00", 0}; the in-game font loader may replace
// the first name. The sprite loader looks bitmap names up in it on the in-game display.
extern TextureListEntry InGameTextureTable[3];

// Rendering switches per driver ("DDOptions: %s", and "DDHWAccn" for the default driver).
// 1 when the stored 76-byte block was read, 0 when the driver's defaults were copied.
int LoadDriverOptions(const RegistryKey& key, int driver, GolfFlags* options);
GolfFlags GetDriverOptions(int driver);
void WriteDriverOptions(const RegistryKey& key, int driver, const GolfFlags& options);
void SaveDriverOptions(int driver, const GolfFlags* options);  // nothing for null

// The driver whose name equals the stored string exactly, or -1.
int FindDriverByRegistryName(const RegistryKey& key, const char* valueName);
// All three 0 first, then "%dx%dx%d" of the value when it exists.
void ReadResolutionValue(const RegistryKey& key, const char* valueName, int* width, int* height, int* bits);
void WriteResolutionValue(const RegistryKey& key, const char* valueName, int width, int height, int bits);
void WriteDriverNameValue(const RegistryKey& key, const char* valueName, int driver);
void SaveGameDisplay(int driver, int mode);
void SaveStartDisplay(int driver, int mode);

// The first mode of the driver with exactly these values, or -1 (a driver index beyond
// the table counts as driver 0).
int FindMode(int driver, int width, int height, int bits);
int GetGameDriver();          // "DDDriverGame", else 0
int GetStartDriver();         // "DDDriverStart", else the default driver
int GetGameMode(int driver);  // "DDResGame", else the first of the fall-back list, else -1
int GetStartMode(int driver); // "DDResStart", else 640x480x16 unless slow, else 640x480x8, else -1

// 0 when the display is set, nonzero on failure. The Ctrl key held asks for a window.
[[nodiscard]] int SetStartDisplay();
[[nodiscard]] int SetGameDisplay();

// 0 ok, 1 failed. A mode of -1 (none usable) fails without touching the display.
[[nodiscard]] int ApplyDisplayMode(int driver, int mode, int windowed, int frontEnd);
[[nodiscard]] int ChangeDisplayMode(int driver, int mode, int windowed, int frontEnd);

// "gfx2.8\" for a driver whose textures have at most 8 bits, else "gfx2.16\" (also when
// the display has no loaded driver); null before the libraries are loaded.
const char* GetDriverGfxDir();
// Loads each texture of the list into the library (graphics root + folder + name + ".RAW").
void LoadTextureList(const TextureListEntry* list);
// The first entry named exactly so, or null.
const TextureListEntry* FindTextureId(const char* name, const TextureListEntry* table);
