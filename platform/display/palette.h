// The game palette: loaded from JASC-PAL files of the graphics root, kept in the display
// record and written into the palettes of the front-end surfaces. The system-palette
// steps of the window (realising into a device context, handing the system palette
// back) have no meaning on Linux and do nothing beyond their checks.
#pragma once

#include <cstddef>

struct PaletteEntry;

// The game palette object: its 256 colours as last loaded.
struct GamePalette;

enum class PaletteFileResult {
    OK,
    NOT_A_PALETTE,  // the first word is not "JASC-PAL", or the version or count is missing
};

// Reads JASC-PAL text: the colours i < N and i < 256 that the text holds go into
// entries (flags 0); entries it does not reach keep their values. *read (when given)
// is the number of colours taken. A damaged colour line ends the reading there.
[[nodiscard]] PaletteFileResult ParsePaletteText(const char* text, size_t length, PaletteEntry* entries, int* read);

// Loads graphics root + name and makes it the game palette; a missing file is reported
// and leaves the palette as it was.
void LoadPaletteFile(const char* name);

// 1 when done, 0 without a window, display record or game palette.
int RealizeGamePalette();

// 1 when done, 0 without a window, display record or identity palette.
int RestoreSystemPalette();

// RestoreSystemPalette, then deletes and clears the game palette.
void FreeGamePalette();

void CreateIdentityPalette();
void DeleteIdentityPalette();

// For tests: 1 while the identity palette exists.
int IdentityPaletteExists();
