// The game palette: loaded from JASC-PAL files of the graphics root, kept in the display
// record, realised into the window and handed back to the system on deactivation.
#pragma once

// Loads graphics root + name and makes it the game palette.
void LoadPaletteFile(const char* name);

// 1 when done, 0 without a window, display record or game palette.
int RealizeGamePalette();

// 1 when done, 0 without a window, display record or identity palette.
int RestoreSystemPalette();

// RestoreSystemPalette, then forgets the game palette.
void FreeGamePalette();

void CreateIdentityPalette();
void DeleteIdentityPalette();
