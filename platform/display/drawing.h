// Frame presentation and the 2D drawing of the front-end and in-game displays. On the
// front-end display the program draws on the back buffer itself; on the in-game display
// (no back buffer in the record) it asks the 3D library to draw.
#pragma once

#include <cstdint>

struct PaletteEntry;

// A rectangle in display pixels; right and bottom exclusive.
struct DrawRect {
    int32_t left, top, right, bottom;
};

// Shows the finished frame (with the cursor) and pumps messages.
void PresentFrame();

// PresentFrame, then ClearScreen.
void PresentAndClear();

// Clears the back buffer to black.
void ClearScreen();

// Bracket the 2D drawing of an in-game frame.
void Begin2DDrawing();
void End2DDrawing();

// Clamps the rectangle to the display in place, then fills it with the colour (a pixel
// value from MakeColour on the front end, 0xRRGGBB in game).
void FillRectangle(DrawRect* rect, uint32_t colour);
// Front end only: a half-translucent fill of the clamped rectangle.
void FillRectangleTranslucent(DrawRect* rect, uint32_t colour);

// Left and top below 0 become 0, right and bottom beyond the display its size.
void ClampRectToScreen(DrawRect* rect);

// The display's value for a colour: 0xRRGGBB in library mode, the 5-6-5 pixel on deeper
// displays, the nearest palette index on a palette display.
uint32_t MakeColour(int red, int green, int blue);

// The index of the entry nearest to the colour (sum of channel distances; ties keep the
// lower index; an exact match ends the search).
uint32_t NearestPaletteIndex(const PaletteEntry* entries, int red, int green, int blue);

// "gfx2.8\" up to 8 bits per pixel, else "gfx2.16\"; null without a display record.
const char* GetGfxDir();
