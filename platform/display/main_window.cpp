/*
 * Makes and destroys the application window with its record, and turns host events into window
 * messages. Start-up takes the instance lock, then builds the record, reads the install paths and
 * makes the window; a failure after the lock is held unwinds through DestroyMainWindow, which
 * tests what exists. PumpMessages empties the host's event queue into MainWindowProc, which
 * records keys, notes close requests and switches the game between active and inactive. The
 * display may not exist yet when messages arrive, so the handlers test for it.
 */
#include "platform/display/main_window.h"

#include "host/system/clock.h"
#include "host/system/instance_lock.h"
#include "host/window/message_box.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/library_calls.h"
#include "platform/core/memory.h"
#include "platform/display/palette.h"

#include <new>
#include <string>

AppWindow* TheAppWindow = nullptr;
void (*PumpObserver)() = nullptr;

namespace {

HostInstanceLock g_instanceLock;
int g_createFailsForTest = 0;

// The client size the window is made with; the display set-up gives it its real size.
constexpr int INITIAL_CLIENT_WIDTH = 640;
constexpr int INITIAL_CLIENT_HEIGHT = 480;

// The record was built by placement new in a MemNew block, so its destructor is called by hand
// before MemFree. The caller must have checked that there is a record.
void FreeAppWindowRecord()
{
    AppWindow* record = TheAppWindow;
    TheAppWindow = nullptr;
    record->~AppWindow();
    MemFree(record);
}

// Shows the window as the display wants it: full screen, or framed at the display's size.
void ShowWindowForDisplay()
{
    // TheDisplay is read without a test, so callers check it first. The framed mode is set again
    // on every call, full screen only when the window is not already in it.
    HostShowWindow();
    if (!(TheDisplay->flags & FullScreen))
        (void)HostSetWindowMode(TheDisplay->width, TheDisplay->height, HostWindowMode::WINDOWED);
    else if (HostCurrentWindowMode() != HostWindowMode::FULL_SCREEN_DESKTOP)
        (void)HostSetWindowMode(TheDisplay->width, TheDisplay->height, HostWindowMode::FULL_SCREEN_DESKTOP);
}

} // namespace

AppWindow* CreateMainWindow(int instance, int previousInstance, const char* commandLine, int /*showCommand*/)
{
    // Another copy holds the lock: end without making anything.
    const int locked = HostAcquireInstanceLock(&g_instanceLock);
    // 0 means that another copy holds the lock and ends quietly; a negative value means that
    // taking the lock failed and is reported.
    if (locked == 0)
        return nullptr;
    if (locked < 0) {
        const std::string text = std::string("Cannot create the main window: ") + HostInstanceLockError();
        HostMessageBox("Quarvel Golf Error", text.c_str());
        return nullptr;
    }

    void* block = MemNew(sizeof(AppWindow));
    if (!block) {
        // With no record yet, this skips the window and record steps but still releases the lock.
        DestroyMainWindow();
        return nullptr;
    }
    TheAppWindow = new (block) AppWindow{};
    TheAppWindow->requestFlags = 0;
    TheAppWindow->window = 0;
    TheAppWindow->instance = instance;
    TheAppWindow->previousInstance = previousInstance;
    TheAppWindow->commandLine = commandLine;

    if (ReadInstallPaths() != 0) {
        DestroyMainWindow();
        return nullptr;
    }

    // The window is made hidden; the display set-up shows and sizes it.
    if (g_createFailsForTest ||
        !HostCreateWindow("Quarvel Golf 2", INITIAL_CLIENT_WIDTH, INITIAL_CLIENT_HEIGHT, HostWindowMode::WINDOWED)) {
        // A window that cannot be made is reported here: the caller shows no box for it.
        const std::string text =
            std::string("Cannot create the main window: ") + (g_createFailsForTest ? "test" : HostWindowError());
        HostMessageBox("Quarvel Golf Error", text.c_str());
        DestroyMainWindow();
        return nullptr;
    }
    // This mark is set only once the window exists. DestroyMainWindow tests it, so a failed start
    // skips the mode change, the waits and the window's destruction.
    TheAppWindow->window = 1;
    HostHideWindow();
    return TheAppWindow;
}

// May be called from any stage of start-up: the window, the record and the lock are handled
// separately.
void DestroyMainWindow()
{
    if (TheAppWindow && TheAppWindow->window) {
        PumpMessages();
        int width = 0;
        int height = 0;
        // The size is read before the mode changes, so the window leaves full screen with the
        // client size it had.
        HostGetClientSize(&width, &height);
        (void)HostSetWindowMode(width, height, HostWindowMode::WINDOWED);
        HostSleep(500);
        // Events raised by the mode change are handled while the window still exists.
        PumpMessages();
        HostDestroyWindow();
        // Cleared before the last pump, while the record stays, so a late close request still has
        // a place to put its flag.
        TheAppWindow->window = 0;
        HostSleep(500);
        PumpMessages();
    }
    // A record can exist without a window, when the install paths or the window creation failed.
    if (TheAppWindow) {
        CloseInstallKey();
        FreeAppWindowRecord();
    }
    LockCdDrive(0);
    // The lock goes last, so another copy is refused until the rest of this one is torn down.
    HostReleaseInstanceLock(&g_instanceLock);
}

int MainWindowProc(WindowMessage message, uint32_t param, [[maybe_unused]] uint32_t extra)
{
    switch (message) {
    case WindowMessage::DESTROY:
        return 0;
    case WindowMessage::SIZE:
        // While the game is inactive a size change must not bring the window back. OnAppActivate
        // clears the flag before it restores the window for the same reason.
        if ((param == WINDOW_SIZE_RESTORED || param == WINDOW_SIZE_MAXIMIZED) && TheDisplay &&
            !(TheDisplay->flags & Inactive))
            ShowWindowForDisplay();
        return 0;
    case WindowMessage::ENABLE:
        if (param == 0)
            OnAppDeactivate();
        else
            OnAppActivate();
        return 0;
    case WindowMessage::CLOSE:
        // The window is never closed from outside. On Linux the window manager takes
        // Alt+F4 and sends a close request instead, so that request is Alt+F4 here.
        if (TheAppWindow)
            TheAppWindow->requestFlags |= REQUEST_ALT_F4;
        return 0;
    case WindowMessage::ACTIVATE_APP:
        if (param != 0)
            OnAppActivate();
        else
            OnAppDeactivate();
        return 0;
    case WindowMessage::SET_CURSOR:
        // The pointer is hidden again each time, and the 1 returned marks the message as handled.
        HostShowCursor(0);
        return 1;
    case WindowMessage::DISPLAY_CHANGE:
        // The cursor stays confined to the screen, whatever its new size.
        ClipCursorToScreen();
        HostShowWindow();
        return 0;
    case WindowMessage::NC_PAINT:
        HostShowCursor(0);
        return 0;
    case WindowMessage::KEY_DOWN:
        RecordKeyDown(static_cast<int>(param));
        return 0;
    case WindowMessage::KEY_UP:
        RecordKeyUp(static_cast<int>(param));
        return 0;
    case WindowMessage::SYS_KEY_DOWN:
        if (!TheAppWindow)
            return 0;
        // Alt+F4 only leaves a request bit, and F10 and Return are passed over. For another key,
        // Alt is recorded as down, not the key itself.
        if (param == HOST_KEY_F4)
            TheAppWindow->requestFlags |= REQUEST_ALT_F4;
        else if (param != HOST_KEY_F10 && param != HOST_KEY_RETURN)
            RecordKeyDown(HOST_KEY_ALT);
        return 0;
    case WindowMessage::SYS_KEY_UP:
        if (!TheAppWindow)
            return 0;
        if (param != HOST_KEY_F4)
            RecordKeyUp(HOST_KEY_ALT);
        return 0;
    case WindowMessage::SYS_COMMAND:
        // No screen saver and no monitor power-down while the game has the foreground.
        return 0;
    case WindowMessage::LEFT_BUTTON_DOWN:
        // Mouse buttons share the key record with the keyboard, under key codes of their own.
        RecordKeyDown(HOST_KEY_MOUSE_LEFT);
        return 0;
    case WindowMessage::LEFT_BUTTON_UP:
        RecordKeyUp(HOST_KEY_MOUSE_LEFT);
        return 0;
    case WindowMessage::RIGHT_BUTTON_DOWN:
        RecordKeyDown(HOST_KEY_MOUSE_RIGHT);
        return 0;
    case WindowMessage::RIGHT_BUTTON_UP:
        RecordKeyUp(HOST_KEY_MOUSE_RIGHT);
        return 0;
    case WindowMessage::QUERY_NEW_PALETTE:
        return RealizeGamePalette();
    case WindowMessage::OTHER:
        return 0;
    }
    return 0;
}

void PumpMessages()
{
    // The observer runs once per call, before the host's events are collected, even when none are
    // waiting.
    if (PumpObserver)
        PumpObserver();
    HostPumpEvents();
    HostEvent event;
    while (HostPollEvent(&event)) {
        switch (event.kind) {
        case HostEventKind::KEY_DOWN:
        case HostEventKind::KEY_UP: {
            const bool down = event.kind == HostEventKind::KEY_DOWN;
            const uint32_t key = static_cast<uint32_t>(event.key);
            // Mouse buttons are tested before the system-key mark, so a click with Alt held still
            // counts as a click.
            if (event.key == HOST_KEY_MOUSE_LEFT)
                MainWindowProc(down ? WindowMessage::LEFT_BUTTON_DOWN : WindowMessage::LEFT_BUTTON_UP, 0, 0);
            else if (event.key == HOST_KEY_MOUSE_RIGHT)
                MainWindowProc(down ? WindowMessage::RIGHT_BUTTON_DOWN : WindowMessage::RIGHT_BUTTON_UP, 0, 0);
            else if (event.systemKey)
                MainWindowProc(down ? WindowMessage::SYS_KEY_DOWN : WindowMessage::SYS_KEY_UP, key, 0);
            else
                MainWindowProc(down ? WindowMessage::KEY_DOWN : WindowMessage::KEY_UP, key, 0);
            break;
        }
        case HostEventKind::ACTIVATE:
            MainWindowProc(WindowMessage::ACTIVATE_APP, event.active ? 1u : 0u, 0);
            break;
        case HostEventKind::CLOSE:
            MainWindowProc(WindowMessage::CLOSE, 0, 0);
            break;
        case HostEventKind::SCREEN_SAVER:
            MainWindowProc(WindowMessage::SYS_COMMAND, WINDOW_COMMAND_SCREEN_SAVE, 0);
            break;
        case HostEventKind::CHAR:
        case HostEventKind::MOUSE_MOVE:
            // Typed characters and the pointer are read by polling, not through the table.
            MainWindowProc(WindowMessage::OTHER, 0, 0);
            break;
        }
    }
}

// Undoes OnAppDeactivate: the input state is cleared, the clock runs again, and the window is
// restored and shown before the 3D library is activated. Without a display only the input, clock
// and cursor steps run.
void OnAppActivate()
{
    ResetInput();
    PauseClock(0);
    if (TheDisplay) {
        TheDisplay->flags &= ~static_cast<uint32_t>(Inactive);
        RealizeGamePalette();
        HostRestoreWindow();
        ShowWindowForDisplay();
        CallActivate3D();
    }
    ClipCursorToScreen();
}

void OnAppDeactivate()
{
    // A button released over another window may never be reported here, so both are recorded as up
    // before the input state is cleared.
    RecordKeyUp(HOST_KEY_MOUSE_LEFT);
    RecordKeyUp(HOST_KEY_MOUSE_RIGHT);
    ResetInput();
    PauseClock(1);
    if (TheDisplay) {
        // Set before the window is minimised, so that size messages from then on do not show it
        // again.
        TheDisplay->flags |= Inactive;
        RestoreSystemPalette();
        CallDisableSoftwareCursor();
        CallDeactivate3D();
        HostMinimiseWindow();
    }
    UnclipCursor();
}

// Any non-zero value makes CreateMainWindow take its failure path without calling the host. It
// stays in force until set back to 0.
void SetMainWindowCreateFailsForTest(int fails)
{
    g_createFailsForTest = fails;
}
