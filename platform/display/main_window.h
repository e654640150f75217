// The one main window, its window procedure and the message pump. The host delivers the
// window's events; MainWindowProc applies the game's table to them: keys become pending
// input events, Alt+F4 and the window manager's close request become request bit 0
// (never a close), and losing or regaining the foreground pauses or resumes the game.
#pragma once

#include "host/system/registry.h"

#include <cstdint>

// Bits of AppWindow::requestFlags.
constexpr uint32_t REQUEST_ALT_F4 = 0x1;  // Alt+F4 pressed or the window asked to close
constexpr uint32_t REQUEST_QUIT = 0x2;    // the in-game quit menu was confirmed

struct AppWindow {
    uint32_t requestFlags;       // REQUEST_ALT_F4, REQUEST_QUIT; both 0 at creation
    int window;                  // 1 while the host's main window exists
    int instance;                // as given to WinMain
    int previousInstance;
    const char* commandLine;     // as given to WinMain; not owned
    RegistryKey installKey;      // the open install key, closed when not open
};

extern AppWindow* TheAppWindow;

// The window's messages as the game's table knows them.
enum class WindowMessage {
    DESTROY,
    SIZE,               // param: WINDOW_SIZE_*
    ENABLE,             // param 0: disabled (a box owned by the window is up)
    CLOSE,              // the window manager asks to close the window
    ACTIVATE_APP,       // param nonzero: the program gained the foreground
    SET_CURSOR,
    DISPLAY_CHANGE,     // param: new screen width, extra: new screen height
    NC_PAINT,
    KEY_DOWN,           // param: virtual-key code; auto-repeats come as further downs
    KEY_UP,
    SYS_KEY_DOWN,       // a key pressed with Alt held; param: virtual-key code
    SYS_KEY_UP,
    SYS_COMMAND,        // param: WINDOW_COMMAND_*
    LEFT_BUTTON_DOWN,
    LEFT_BUTTON_UP,
    RIGHT_BUTTON_DOWN,
    RIGHT_BUTTON_UP,
    QUERY_NEW_PALETTE,
    OTHER,
};

constexpr uint32_t WINDOW_SIZE_RESTORED = 0;
constexpr uint32_t WINDOW_SIZE_MINIMIZED = 1;
constexpr uint32_t WINDOW_SIZE_MAXIMIZED = 2;

constexpr uint32_t WINDOW_COMMAND_SCREEN_SAVE = 1;
constexpr uint32_t WINDOW_COMMAND_MONITOR_POWER = 2;
constexpr uint32_t WINDOW_COMMAND_OTHER = 0;

// The main window's record, or null when another copy runs, the record cannot be made,
// the install paths cannot be read (their box is shown) or the window cannot be created.
[[nodiscard]] AppWindow* CreateMainWindow(int instance, int previousInstance, const char* commandLine,
                                          int showCommand);

// Destroys the window, closes the install key, frees the record, unlocks the CD door.
// Safe when nothing was created.
void DestroyMainWindow();

// The game's table for one message; the result the table gives it.
int MainWindowProc(WindowMessage message, uint32_t param, uint32_t extra);

// Dispatches every waiting host event and returns when none is left.
void PumpMessages();

// Told at the start of every pump, which every frame and every input read makes (the
// headless runner's watch for a run that no longer moves); null for none.
extern void (*PumpObserver)();

void OnAppActivate();
void OnAppDeactivate();

// For tests: make the next CreateMainWindow fail as if the window could not be created.
void SetMainWindowCreateFailsForTest(int fails);
