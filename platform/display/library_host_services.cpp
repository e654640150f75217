/*
 * Fills one table of function pointers with the host's calls and hands out a read-only reference
 * to it. Host functions go in directly, except for two local adapters: one turns a full-screen
 * flag into a window mode, the other combines two host calls into one position.
 */
#include "platform/display/library_host_services.h"

#include "host/system/clock.h"
#include "host/system/files.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/window/window.h"

namespace {

int SetWindowMode(int clientWidth, int clientHeight, int fullScreen)
{
    return HostSetWindowMode(clientWidth, clientHeight,
                             fullScreen ? HostWindowMode::FULL_SCREEN_DESKTOP : HostWindowMode::WINDOWED);
}

// A cursor at screen position 700, 400 over a client area starting at 300, 100 gives 400, 300.
// Left of or above the client area the result is negative.
void CursorClientPosition(int* x, int* y)
{
    int screenX = 0;
    int screenY = 0;
    int originX = 0;
    int originY = 0;
    HostGetCursorPosition(&screenX, &screenY);
    HostGetClientOrigin(&originX, &originY);
    *x = screenX - originX;
    *y = screenY - originY;
}

SceneHostServices MakeServices()
{
    // The braces zero the table first, so a service without an assignment below is null rather
    // than garbage.
    SceneHostServices services{};
    services.size = sizeof(SceneHostServices);
    services.createDrawDevice = HostCreateDrawDevice;
    services.destroyDrawDevice = HostDestroyDrawDevice;
    services.setDeviceVideoMemory = HostSetDeviceVideoMemory;
    services.createScreenSurfaces = HostCreateScreenSurfaces;
    services.releaseSurface = HostReleaseSurface;
    services.lockSurface = HostLockSurface;
    services.unlockSurface = HostUnlockSurface;
    services.isSurfaceLost = HostIsSurfaceLost;
    services.restoreSurface = HostRestoreSurface;
    services.blt = HostBlt;
    services.createPalette = HostCreatePalette;
    services.releasePalette = HostReleasePalette;
    services.getPaletteEntries = HostGetPaletteEntries;
    services.attachPalette = HostAttachPalette;
    services.getSurfacePalette = HostGetSurfacePalette;
    services.presentSurface = HostPresentSurface;
    services.setWindowMode = SetWindowMode;
    services.getClientSize = HostGetClientSize;
    services.showWindow = HostShowWindow;
    services.getCursorClientPosition = CursorClientPosition;
    services.openFile = HostOpenFile;
    services.tickCount = HostTickCount;
    services.frameWillBeShown = HostNextFrameSeen;
    return services;
}

}  // namespace

const SceneHostServices& LibraryHostServices()
{
    // The static is built on the first call and lives until the program ends, so its address may
    // be kept.
    static const SceneHostServices services = MakeServices();
    return services;
}
