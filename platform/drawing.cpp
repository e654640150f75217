#include "platform/drawing.h"

#include "platform/display.h"
#include "platform/main_window.h"

#include <cstdlib>

// Standing in until the host surfaces land: nothing is drawn, messages are pumped.
void PresentFrame()
{
    PumpMessages();
}

void PresentAndClear()
{
    PresentFrame();
    ClearScreen();
}

// Standing in: there is no back buffer yet.
void ClearScreen()
{
}

// Standing in: no library is bound yet.
void Begin2DDrawing()
{
}

// Standing in: no library is bound yet.
void End2DDrawing()
{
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

// Standing in for the fill itself until the surfaces land: only the clamp is done.
void FillRectangle(DrawRect* rect, uint32_t /*colour*/)
{
    ClampRectToScreen(rect);
}

// Standing in: only the clamp is done.
void FillRectangleTranslucent(DrawRect* rect, uint32_t /*colour*/)
{
    if (!TheDisplay || !TheDisplay->backBuffer)
        return;
    ClampRectToScreen(rect);
}

uint32_t NearestPaletteIndex(const PaletteEntry* entries, int red, int green, int blue)
{
    uint32_t best = 0;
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
    if (d.bitsPerPixel > 8)
        return ((static_cast<uint32_t>(red) >> d.redLoss) << d.redShift) |
               ((static_cast<uint32_t>(green) >> d.greenLoss) << d.greenShift) |
               ((static_cast<uint32_t>(blue) >> d.blueLoss) << d.blueShift);
    return NearestPaletteIndex(d.paletteEntries, red, green, blue);
}

const char* GetGfxDir()
{
    if (!TheDisplay)
        return nullptr;
    return TheDisplay->bitsPerPixel <= 8 ? "gfx2.8\\" : "gfx2.16\\";
}
