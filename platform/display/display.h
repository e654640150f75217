// The one display record: what is up on the screen now (size, depth, the 3D library's
// driver and mode, state flags), the surfaces the library lends the front end, the game
// clock's pause bookkeeping, the back buffer's colour layout, the palette copy and the
// software cursor. Reached through TheDisplay, null while graphics are down.
#pragma once

#include "host/window/surface.h"

#include <cstdint>

struct GamePalette;
struct SpriteFrame;

// Bits of Display::flags.
enum DisplayFlags : uint32_t {
    NoFrame = 0x04,          // the window has no frame: no client offset in position conversions
    Windowed = 0x08,         // a windowed mode was chosen
    LibrarySurfaces = 0x10,  // the surfaces belong to the library: forgotten, never released
    FullScreen = 0x20,
    Inactive = 0x40,         // in the background: nothing drawn or presented, no input read
    CursorHidden = 0x100,    // no software cursor drawn
    ModeChanging = 1u << 23, // a display mode change is in progress
};

struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

struct Display {
    uint16_t width;          // pixels, 640 after creation
    uint16_t height;         // pixels, 480 after creation
    uint8_t bitsPerPixel;    // 8 after creation
    uint8_t driverIndex;     // in the library's driver table, 0xFF after creation
    uint16_t modeIndex;      // in the driver's mode list, 0xFFFF after creation
    uint32_t flags;          // DisplayFlags
    HostSurface* primarySurface;  // front-end display only
    HostSurface* backBuffer;      // front-end display only; set = the program draws itself
    HostDrawDevice* directDraw;   // front-end display only
    uint32_t pausedTotal;    // ms, sum of all completed pauses of the game clock
    uint32_t pauseStart;     // host tick at which the current pause began; 0 while running
    uint16_t redShift, greenShift, blueShift, alphaShift;  // lowest bit of each channel mask
    uint16_t redLoss, greenLoss, blueLoss, alphaLoss;      // 8 minus the bits of each mask
    GamePalette* gamePalette;
    int32_t cursorX, cursorY;  // last mouse position in screen coordinates
    SpriteFrame* cursorFrame;
    HostCaps driverCaps;     // hardware capabilities of the front-end display's device
    HostCaps emulationCaps;  // emulation capabilities of the same
    PaletteEntry paletteEntries[256];          // copy of the game palette's colours
};

extern Display* TheDisplay;

// Allocates the record once (reused when it exists) and resets it; null on failure after
// the "Cannot Open Direct Draw" box. The driver is not stored.
Display* CreateDisplayRecord(int driver);

// Brings graphics up for the start display; the record, or null on failure.
Display* InitGraphics(const char* commandLine);

// Takes graphics down and frees the record; nothing without one.
void ShutdownGraphics();

// Forgets the library's surfaces and releases the game palette; nothing without a record.
void ReleaseDisplay();

// Makes the desktop visible before a message box; nothing without a record or surfaces.
void FlipToGdi();

// Fills the shift and loss words from the back buffer's pixel format; nothing without
// a record or on the in-game display.
void ReadPixelFormat();
