// Install paths: the install key that `setup` writes names the hard-disk install folder
// and the CD folder, and for each kind of data which of the two holds it. The key is
// opened when the main window is made and stays open for the run (the display choices are
// written into it too). The CD drive's door is locked while the game runs.
#pragma once

#include "host/system/registry.h"

// The install key under LOCAL_MACHINE.
inline constexpr const char INSTALL_KEY[] = "SOFTWARE\\Tarnbeck Studios\\Quarvel Golf 2\\F1.5";
inline constexpr const char VERSION_LABEL[] = "F1.5";

// Paths are built in buffers of this size; a root may take at most MAX_DATA_ROOT_LENGTH
// characters of it, leaving the rest for the subfolders and file names callers append.
constexpr int PATH_BUFFER_SIZE = 512;
constexpr int MAX_DATA_ROOT_LENGTH = 255;

// The argument of GetDataRoot.
enum DataKind {
    DATA_CD = 0,
    DATA_HD = 1,
    DATA_GFX2 = 2,      // bitmaps, palettes, fonts, sprite sets
    DATA_GOLFDATA = 3,  // the 3D library's data
    DATA_COURSES = 4,
    DATA_SFX = 5,       // sound samples
    DATA_COMM = 6,      // commentary speech
    DATA_AVI = 7,       // movies
    DATA_TEXT = 8,      // language files
};

// The two roots, heap strings owned here from ReadInstallPaths until CloseInstallKey.
extern char* CdPath;
extern char* HdPath;
// 1 while the CD drive's door is locked.
extern int CdDriveHandle;

// A new heap string (freed with MemFree) with the value's text, or null when the key or
// name is null or not open, the value is missing or not a plain string. Always terminated.
[[nodiscard]] char* QueryRegistryString(const RegistryKey* key, const char* valueName);

// Opens the install key into TheAppWindow and reads both roots; 0 on success, nonzero
// after the "Not Installed Correctly" box (the key is then closed again).
[[nodiscard]] int ReadInstallPaths();

// CdPath or HdPath itself (not a copy) for the kind; null before ReadInstallPaths.
const char* GetDataRoot(int kind);

// Closes the install key, frees both roots and clears them.
void CloseInstallKey();

// 1 locks the CD drive's door, 0 unlocks it.
void LockCdDrive(int lock);
