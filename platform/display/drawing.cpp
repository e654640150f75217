/*
 * Finishes each frame and does the simple 2D fills, with every step choosing between two paths by
 * the display record. When TheDisplay has a back buffer, the code blits to that surface itself;
 * otherwise it calls the matching entry in LibraryEntries, after checking that the entry is bound.
 * A frame is drawn first, then PresentFrame adds the cursor, shows the result and pumps messages.
 * Colours for back buffer fills come from MakeColour, which follows the pixel format or palette of
 * the current display.
 */
#include "platform/display/drawing.h"

#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"

#include <cstdlib>

namespace {

int WindowId()
{
    return TheAppWindow ? TheAppWindow->window : 0;
}

// The library shows the back buffer; while no library entry is bound (the stand-in
// display) the front-end back buffer is presented straight to the host window.
void CopyToScreen()
{
    if (LibraryEntries.CopyToScreen_)
        LibraryEntries.CopyToScreen_(WindowId());
    else if (TheDisplay && TheDisplay->backBuffer)
        (void)HostPresentSurface(TheDisplay->backBuffer);
}

}  // namespace

void PresentFrame()
{
    // An inactive display shows nothing, but messages are still pumped so that the window keeps
    // responding.
    if (!TheDisplay || (TheDisplay->flags & Inactive)) {
        PumpMessages();
        return;
    }
    Display& d = *TheDisplay;
    if (!(d.flags & CursorHidden)) {
        int x = 0, y = 0;
        HostGetCursorPosition(&x, &y);
        if (x != d.cursorX || y != d.cursorY) {
            d.cursorX = x;
            d.cursorY = y;
        }
        if (d.backBuffer) {
            // The record keeps the position in screen coordinates; only these local copies are
            // converted to client coordinates for drawing.
            x = d.cursorX;
            y = d.cursorY;
            ScreenToClientPos(&x, &y);
            DrawCursor(d.backBuffer, x, y, d.width, d.height);
        }
    }
    // Without a back buffer the library draws the cursor, so its state is set again on each frame,
    // before the copy to the screen.
    if (!d.backBuffer) {
        if (d.flags & CursorHidden) {
            if (LibraryEntries.DisableSoftwareCursor_)
                LibraryEntries.DisableSoftwareCursor_();
        } else if (LibraryEntries.EnableSoftwareCursor_) {
            LibraryEntries.EnableSoftwareCursor_(WindowId());
        }
    }
    CopyToScreen();
    PumpMessages();
}

void PresentAndClear()
{
    PresentFrame();
    ClearScreen();
}

void ClearScreen()
{
    if (!TheDisplay)
        return;
    if (TheDisplay->backBuffer) {
        (void)HostBlt(TheDisplay->backBuffer, nullptr, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_WAIT,
                      MakeColour(0, 0, 0));
    } else if (LibraryEntries.ClearBackBuffer_) {
        LibraryEntries.ClearBackBuffer_();
    }
}

void Begin2DDrawing()
{
    if (TheDisplay && !(TheDisplay->flags & Inactive) && LibraryEntries.Begin2D_)
        LibraryEntries.Begin2D_();
}

void End2DDrawing()
{
    if (TheDisplay && !(TheDisplay->flags & Inactive) && LibraryEntries.End2D_)
        LibraryEntries.End2D_();
}

void ClampRectToScreen(DrawRect* rect)
{
    if (!TheDisplay || !rect)
        return;
    if (rect->left < 0)
        rect->left = 0;
    if (rect->top < 0)
        rect->top = 0;
    if (rect->right > TheDisplay->width)
        rect->right = TheDisplay->width;
    if (rect->bottom > TheDisplay->height)
        rect->bottom = TheDisplay->height;
}

void FillRectangle(DrawRect* rect, uint32_t colour)
{
    if (!TheDisplay || !rect)
        return;
    // The caller's rectangle is changed: on a 640x480 display {-10, 20, 700, 500} becomes {0, 20,
    // 640, 480}.
    ClampRectToScreen(rect);
    if (TheDisplay->backBuffer) {
        const HostRect r{rect->left, rect->top, rect->right, rect->bottom};
        (void)HostBlt(TheDisplay->backBuffer, &r, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_WAIT, colour);
        return;
    }
    if (!LibraryEntries.DrawPoly_)
        return;
    const float l = static_cast<float>(rect->left), t = static_cast<float>(rect->top);
    const float r = static_cast<float>(rect->right), b = static_cast<float>(rect->bottom);
    const ScreenVertex corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    // The library takes separate channels, so 0xFF8000 is passed as 255, 128, 0. Colour 0 is used
    // when the lookup entry is not bound.
    const int libraryColour = LibraryEntries.GetNearestColourRender_
                                  ? LibraryEntries.GetNearestColourRender_((colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                                                                           colour & 0xFF, 0)
                                  : 0;
    LibraryEntries.DrawPoly_(corners, 4, libraryColour, nullptr, 0);
}

void FillRectangleTranslucent(DrawRect* rect, uint32_t colour)
{
    // Without a back buffer this returns before clamping, so the rectangle stays unchanged, unlike
    // in FillRectangle.
    if (!TheDisplay || !TheDisplay->backBuffer || !rect)
        return;
    ClampRectToScreen(rect);
    // The host blends a fill half and half: the constant alpha of 127 the fill asks for.
    const HostRect r{rect->left, rect->top, rect->right, rect->bottom};
    (void)HostBlt(TheDisplay->backBuffer, &r, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_ALPHA_HALF | HOST_BLT_WAIT,
                  colour);
}

uint32_t NearestPaletteIndex(const PaletteEntry* entries, int red, int green, int blue)
{
    uint32_t best = 0;
    // Larger than the greatest possible distance for 8-bit channels, 3 * 255 = 765, so entry 0
    // always replaces it. The table must hold 256 entries.
    int bestDistance = 0x7FFFFFFF;
    for (uint32_t i = 0; i < 256; i++) {
        const int d = std::abs(red - entries[i].red) + std::abs(green - entries[i].green) +
                      std::abs(blue - entries[i].blue);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

uint32_t MakeColour(int red, int green, int blue)
{
    if (!TheDisplay || !TheDisplay->primarySurface)
        return (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    const Display& d = *TheDisplay;
    // Each channel drops its low bits and moves into place. With losses 3, 2, 3 and shifts 11, 5,
    // 0, the colour (255, 128, 0) gives 31 << 11 | 32 << 5 = 0xFC00.
    if (d.bitsPerPixel > 8)
        return ((static_cast<uint32_t>(red) >> d.redLoss) << d.redShift) |
               ((static_cast<uint32_t>(green) >> d.greenLoss) << d.greenShift) |
               ((static_cast<uint32_t>(blue) >> d.blueLoss) << d.blueShift);
    // The colours the primary surface really shows.
    HostPalette* palette = nullptr;
    HostPaletteEntry entries[256];
    // The palette is read anew on each call, so an index is only good while that palette stays in
    // place. A failed read gives index 0.
    if (HostGetSurfacePalette(d.primarySurface, &palette) != DD_OK || !palette ||
        HostGetPaletteEntries(palette, 0, 256, entries) != DD_OK)
        return 0;
    PaletteEntry shown[256];
    for (int i = 0; i < 256; i++)
        shown[i] = PaletteEntry{entries[i].red, entries[i].green, entries[i].blue, entries[i].flags};
    return NearestPaletteIndex(shown, red, green, blue);
}

const char* GetGfxDir()
{
    if (!TheDisplay)
        return nullptr;
    return TheDisplay->bitsPerPixel <= 8 ? "gfx2.8\\" : "gfx2.16\\";
}
