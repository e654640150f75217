/*
 * Creates, resets and frees the single Display record and runs the start-up and shutdown sequences
 * around it. InitGraphics sets the library folders, loads the libraries, has SetStartDisplay bring
 * up a driver and mode, then shows the logos; when the load or the start display fails it cleans
 * up and returns null. ShutdownGraphics does nothing without a record, so InitGraphics itself
 * handles failures that come before one exists. ReadPixelFormat turns the back buffer's channel
 * masks into shifts and losses.
 */
#include "platform/display/display.h"

#include "host/system/clock.h"
#include "host/window/message_box.h"
#include "platform/display/cursor.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "platform/display/palette.h"

#include <cstdio>
#include <cstring>
#include <new>

Display* TheDisplay = nullptr;

namespace {

// Shift: zero bits below the lowest set bit; loss: 8 minus the run of set bits from there.
void MaskLayout(uint32_t mask, uint16_t* shift, uint16_t* loss)
{
    // The scan below needs a set bit to stop at, so an empty mask is answered first.
    if (mask == 0) {
        *shift = 0;
        *loss = 8;
        return;
    }
    int low = 0;
    // A mask of 0x07E0 has its lowest set bit at 5 and a run of 6, giving shift 5 and loss 2.
    while (!(mask & (1u << low)))
        ++low;
    int bits = 0;
    // The limit of 32 ends the run for a mask that reaches the top bit, such as 0xFF000000.
    while (low + bits < 32 && (mask & (1u << (low + bits))))
        ++bits;
    *shift = static_cast<uint16_t>(low);
    *loss = static_cast<uint16_t>(8 - bits);
}

}  // namespace

Display* CreateDisplayRecord(int /*driver*/)
{
    // The record is built in a MemNew block, so ShutdownGraphics has to call the destructor itself
    // and hand the block to MemFree.
    if (!TheDisplay) {
        void* block = MemNew(sizeof(Display));
        if (!block) {
            FlipToGdi();
            HostMessageBox("Screen Error", "Cannot Open Direct Draw");
            return nullptr;
        }
        TheDisplay = new (block) Display{};
    }
    Display& display = *TheDisplay;
    // The mask covers bits 0 to 22 and leaves bit 23, ModeChanging, which the next line clears.
    display.flags = (display.flags & ~((1u << 23) - 1u)) | LibrarySurfaces;
    display.flags &= ~static_cast<uint32_t>(ModeChanging);
    display.primarySurface = nullptr;
    display.backBuffer = nullptr;
    display.directDraw = nullptr;
    display.gamePalette = nullptr;
    display.cursorFrame = nullptr;
    // ChangeDisplayMode stores the real index once a mode is up; SetDisplayDriver compares with
    // this field to tell whether a driver is already in use.
    display.driverIndex = 0xFF;
    display.modeIndex = 0xFFFF;
    display.width = 640;
    display.height = 480;
    display.bitsPerPixel = 8;
    display.pausedTotal = 0;
    display.pauseStart = 0;
    return TheDisplay;
}

Display* InitGraphics(const char* commandLine)
{
    if (TheDisplay)
        ShutdownGraphics();
    CreateIdentityPalette();
    CopyCommandLineForLibrary(commandLine);
    // Both folders must be set before the load, which builds its file names from them.
    char folder[LIBRARY_PATH_SIZE];
    std::snprintf(folder, sizeof folder, "%sGOLFDATA\\", GetDataRoot(DATA_HD));
    SetDllPath(folder);
    std::snprintf(folder, sizeof folder, "%sGOLFDATA\\", GetDataRoot(DATA_GOLFDATA));
    SetDataPath(folder);
    TheLibraryBlock = LoadDisplayLibraries(TheAppWindow ? TheAppWindow->window : 0);
    if (!TheLibraryBlock) {
        ShutdownGraphics();
        DeleteIdentityPalette();
        return nullptr;
    }
    if (SetStartDisplay() != 0) {
        // A start that failed before the record existed would leave the libraries
        // loaded, since ShutdownGraphics only acts on a record: unload them here.
        const bool hadRecord = TheDisplay != nullptr;
        ShutdownGraphics();
        if (!hadRecord) {
            UnloadDisplayLibraries();
            DeleteIdentityPalette();
        }
        return nullptr;
    }
    ShowDriverLogos();
    return TheDisplay;
}

void ReleaseDisplay()
{
    if (!TheDisplay)
        return;
    FreeGamePalette();
    if (TheDisplay->flags & LibrarySurfaces) {
        TheDisplay->primarySurface = nullptr;
        TheDisplay->backBuffer = nullptr;
        TheDisplay->directDraw = nullptr;
    }
}

void ShutdownGraphics()
{
    if (!TheDisplay)
        return;
    // ReleaseDisplay works through TheDisplay, so it has to run before the pointer is cleared.
    ReleaseDisplay();
    Display* display = TheDisplay;
    TheDisplay = nullptr;
    display->~Display();
    MemFree(display);
    UnloadDisplayLibraries();
    HostSleep(1000);
    UnclipCursor();
    DeleteIdentityPalette();
}

void FlipToGdi()
{
    if (TheDisplay && TheDisplay->directDraw)
        (void)HostFlipToGdiSurface(TheDisplay->directDraw);
}

void ReadPixelFormat()
{
    if (!TheDisplay || !TheDisplay->directDraw || !TheDisplay->backBuffer)
        return;
    HostPixelFormat format{};
    if (HostGetPixelFormat(TheDisplay->backBuffer, &format) != DD_OK)
        return;
    Display& display = *TheDisplay;
    if (format.flags & HOST_PF_ALPHAPIXELS) {
        MaskLayout(format.alphaMask, &display.alphaShift, &display.alphaLoss);
    } else {
        display.alphaShift = 0;
        display.alphaLoss = 0;
    }
    if (format.flags & HOST_PF_RGB) {
        MaskLayout(format.redMask, &display.redShift, &display.redLoss);
        MaskLayout(format.greenMask, &display.greenShift, &display.greenLoss);
        MaskLayout(format.blueMask, &display.blueShift, &display.blueLoss);
    } else {
        display.redShift = display.greenShift = display.blueShift = 0;
        display.redLoss = display.greenLoss = display.blueLoss = 0;
    }
}
