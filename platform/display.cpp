// Stands in for the display record's start-up until the display issue builds it: the
// record is created and reset as the real start display would leave it.
#include "platform/display.h"

#include "host/message_box.h"
#include "platform/library_entries.h"
#include "platform/memory.h"

#include <cstring>

Display* TheDisplay = nullptr;

namespace {

// Standing in for a bound library until the library binding is built: every entry the
// game may call once a driver is up answers as an empty scene would.
void StandInCloseCompositeFile()
{
}

int StandInNearestColour(int red, int green, int blue, int /*mode*/)
{
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void StandInGlassColour(int, int, int, int, GlassTable* table)
{
    if (table)
        std::memset(table->entries, 0, sizeof table->entries);
}

void StandInLoadHole(int, int, int)
{
}

void StandInUnloadHole()
{
}

float StandInGroundZ(float, float)
{
    return 0.0f;
}

void BindStandInLibrary()
{
    LibraryEntries.CloseCompositeFile_ = StandInCloseCompositeFile;
    LibraryEntries.GetNearestColourRender_ = StandInNearestColour;
    LibraryEntries.SetGlassColour_ = StandInGlassColour;
    LibraryEntries.LoadAHole_ = StandInLoadHole;
    LibraryEntries.UnloadHole_ = StandInUnloadHole;
    LibraryEntries.GroundZ_ = StandInGroundZ;
}

} // namespace

Display* CreateDisplayRecord(int /*driver*/)
{
    if (!TheDisplay) {
        TheDisplay = static_cast<Display*>(MemNew(sizeof(Display)));
        if (!TheDisplay) {
            FlipToGdi();
            HostMessageBox("Screen Error", "Cannot Open Direct Draw");
            return nullptr;
        }
        std::memset(TheDisplay, 0, sizeof(Display));
    }
    Display& display = *TheDisplay;
    display.flags = (display.flags & ~((1u << 23) - 1u)) | LibrarySurfaces;
    display.flags &= ~static_cast<uint32_t>(ModeChanging);
    display.primarySurface = nullptr;
    display.backBuffer = nullptr;
    display.directDraw = nullptr;
    display.gamePalette = nullptr;
    display.cursorFrame = nullptr;
    display.driverIndex = 0xFF;
    display.modeIndex = 0xFFFF;
    display.width = 640;
    display.height = 480;
    display.bitsPerPixel = 8;
    display.pausedTotal = 0;
    display.pauseStart = 0;
    return TheDisplay;
}

// Standing in: the stand-in library is bound and no mode is set yet.
Display* InitGraphics(const char* /*commandLine*/)
{
    if (TheDisplay)
        ShutdownGraphics();
    BindStandInLibrary();
    Display* display = CreateDisplayRecord(0);
    if (!display)
        ResetLibraryEntries();
    return display;
}

// Standing in: only the record exists to be taken down.
void ShutdownGraphics()
{
    if (!TheDisplay)
        return;
    ReleaseDisplay();
    Display* display = TheDisplay;
    TheDisplay = nullptr;
    MemFree(display);
    ResetLibraryEntries();
}

// Standing in: there is no game palette to release yet.
void ReleaseDisplay()
{
    if (!TheDisplay)
        return;
    if (TheDisplay->flags & LibrarySurfaces) {
        TheDisplay->primarySurface = nullptr;
        TheDisplay->backBuffer = nullptr;
        TheDisplay->directDraw = nullptr;
    }
}

// Standing in: no display ever takes the screen from the desktop yet.
void FlipToGdi()
{
}
