// The binding of the 3D display library: finding and loading its libraries in the
// install's "GOLFDATA\" folder, collecting and sorting their drivers, binding the entries
// of the chosen driver's library, switching drivers, its folders, the drivers' logos at
// start-up, and unloading.
#pragma once

#include "scene/core/library_interface.h"

#include <string>
#include <vector>

inline constexpr int DLL_LIST_SIZE = 100;
inline constexpr int LIBRARY_PATH_SIZE = 512;
inline constexpr int DRIVER_LOGO_MS = 2000;

// The program's block; TheLibraryBlock points at it once the libraries are loaded.
extern LibraryBlock* TheLibraryBlock;
LibraryBlock& ProgramLibraryBlock();
extern int PowerUpWord;

// " " + the first 254 characters lower-cased, with NUL, CR, LF, '-' and '/' made spaces.
void CopyCommandLineForLibrary(const char* commandLine);

// The DLL folder and the library's data folder (each ending in a backslash). Once a
// driver is up the library's composite file is closed and the paths uploaded again.
void SetDllPath(const char* path);
void SetDataPath(const char* path);
const char* GetDllPath();
const char* GetDataPath();  // "" before any

// Loads "SCENE3DFX.DLL" (when present) then "SCENEDD.DLL" from the DLL folder, offers each
// the start-up calls and collects their drivers, sorted. The block, or null when
// "models.gss", the folder's libraries or "SCENEDD.DLL" are missing or nothing loaded.
[[nodiscard]] LibraryBlock* LoadDisplayLibraries(int window);

// The load order of a folder's listing: "SCENE3DFX.DLL" first when present, then
// "SCENEDD.DLL", compared without regard to case; other libraries are not loaded. Empty
// without "SCENEDD.DLL".
std::vector<std::string> OrderDisplayLibraries(const std::vector<std::string>& listing);

// The libraries of the last load, in load order, and whether each is still loaded.
struct LoadedDll {
    std::string name;
    bool loaded;
};
std::vector<LoadedDll> LoadedDisplayLibraries();

// Sorts the block's drivers by type, then by upper-cased name.
void SortDrivers(LibraryBlock* block);

// Binds every entry of CurrentModule; a missing one ends the program with exit code 1.
void BindDisplayLibrary();

// 1 when the driver is up (powering the old one down and the new one up), 0 for a bad index.
[[nodiscard]] int SelectDriver(int index);

// SelectDriverMode_ of the bound library, or 0 for a mode outside -1..modeCount-1.
[[nodiscard]] int SelectDriverMode(int window, int mode);

// The first driver of type 300, else 0.
int FindDefaultDriver();

// 0 when the driver is up with a display record, 1 on failure. The driver already up
// changes nothing.
[[nodiscard]] int SetDisplayDriver(int index);

// Shows each driver's logo for DRIVER_LOGO_MS of game time.
void ShowDriverLogos();

// Powers the driver down and frees every library.
void UnloadDisplayLibraries();

// 1 while a driver is powered up (entries may be called).
int DisplayLibraryReady();

// The program's export, found by the library if it looks: it does nothing.
extern "C" void TestFunc_();

// For tests: unloads and forgets the folders and the block.
void ResetDisplayLibraryForTest();
