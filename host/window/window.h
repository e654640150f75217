// The one main window, its event queue, the cursor, and presenting frames.
//
// Every call works under both backends. The null backend has no window on screen: it
// keeps the window's state, takes its input from the BIRDWOOD_INPUT script and presents
// frames only to the BIRDWOOD_FRAMES folder; like a window manager, it gives the
// application the foreground (ACTIVATE 1) when the window is shown or restored and takes
// it away (ACTIVATE 0) when the window is minimised or hidden. The sdl backend starts
// SDL's video when the window is created and stops it when the window is destroyed.
//
// Coordinates: the client area is the size the window was last given (HostCreateWindow,
// HostSetWindowMode), whatever the window really covers on the screen: frames are scaled
// to it, and mouse positions come back in its pixels. "Screen" positions are the client
// origin (HostGetClientOrigin) plus client positions.
//
// Call order: the game pumps (HostPumpEvents), then drains (HostPollEvent) until empty.
#pragma once

#include <cstdint>

enum class HostWindowMode {
    WINDOWED,             // a window of the client size, framed by the window manager
    FULL_SCREEN_DESKTOP,  // covers the desktop; frames are scaled into it, aspect kept
};

enum class HostEventKind {
    KEY_DOWN,      // key: virtual-key code; systemKey, repeat as below
    KEY_UP,        // key, systemKey
    CHAR,          // character: a typed character (Unicode code point)
    MOUSE_MOVE,    // x, y: new cursor position in client pixels
    ACTIVATE,      // active: 1 when the application gained the foreground, 0 when it lost it
    CLOSE,         // the window manager asks the window to close (Alt+F4 on Linux)
    SCREEN_SAVER,  // the system asks to start the screen saver or power the monitor down (only
                   // the null script sends it; the sdl window keeps the screen saver off itself)
};

// One event. Only the fields its kind names mean anything; the others are 0.
struct HostEvent {
    HostEventKind kind = HostEventKind::KEY_DOWN;
    int key = 0;          // 1..255 (virtual_keys.h); mouse buttons are keys 1 (left) and 2 (right)
    int systemKey = 0;    // 1 when Alt is held (Alt itself included) or the key is F10; never for mouse buttons
    int repeat = 0;       // 1 for the key-down of an auto-repeat
    uint32_t character = 0;
    int x = 0;
    int y = 0;
    int active = 0;
};

// Creates the main window, hidden, with the given title, client size and mode. Returns 1,
// or 0 with HostWindowError() set (a second window, no display, a damaged input script).
[[nodiscard]] int HostCreateWindow(const char* title, int clientWidth, int clientHeight, HostWindowMode mode);

// Destroys the window and forgets its queued events and held keys. Safe without a window.
void HostDestroyWindow();

// 1 while the main window exists.
int HostWindowExists();

// While no main window exists: a stand-in that keeps the keyboard for a program that must
// see keys without a window of its own. The sdl backend shows a small window with the
// title; the null backend goes on playing the input script from where the last main
// window left it, and so does the next main window. Held keys and queued events start
// empty. 1 when open; 0 while the main window exists or when it cannot be shown
// (HostWindowError()). Creating the main window closes it.
[[nodiscard]] int HostOpenKeyWindow(const char* title);
void HostCloseKeyWindow();  // safe when none is open
int HostKeyWindowOpen();

// The reason of the last failure of HostCreateWindow, HostSetWindowMode or HostPresentFrame.
const char* HostWindowError();

// Gives the window a new client size and mode; 1 on success, 0 without a window or on failure.
[[nodiscard]] int HostSetWindowMode(int clientWidth, int clientHeight, HostWindowMode mode);

void HostSetWindowTitle(const char* title);
void HostShowWindow();      // shows it (and raises it)
void HostHideWindow();
void HostMinimiseWindow();
void HostRestoreWindow();   // back from minimised, shown

// State of the window as last set or reported by the window manager.
int HostWindowIsVisible();
int HostWindowIsMinimised();
HostWindowMode HostCurrentWindowMode();
void HostGetClientSize(int* width, int* height);  // 0, 0 without a window

// Screen position of the client area's top-left corner; 0, 0 without a window and in
// full-screen mode.
void HostGetClientOrigin(int* x, int* y);

// Size of the desktop the window is on (the null backend answers 1024 by 768).
void HostGetScreenSize(int* width, int* height);

// Takes what the backend has (window-system events, or the input script's events that are
// due on the host clock) into the queue. Without a window (or a key window) nothing arrives.
void HostPumpEvents();

// Takes the oldest queued event; 1 when one was taken, 0 when the queue is empty.
int HostPollEvent(HostEvent* event);

// 1 when the key (virtual-key code, 1 and 2 for the mouse buttons) is held at this moment,
// as the events pumped so far tell.
int HostIsKeyHeld(int key);

// Relative mouse mode: the pointer is grabbed and hidden and moves without limit; the
// cursor position keeps counting the movement, and HostSetCursorPosition puts it back.
void HostSetRelativeMouseMode(int on);
int HostRelativeMouseMode();

// Shows (1) or hides (0) the system cursor over the window.
void HostShowCursor(int show);
int HostCursorShown();

// Cursor position in screen coordinates (see above); placing it moves the pointer.
void HostGetCursorPosition(int* x, int* y);
void HostSetCursorPosition(int x, int y);

// Presents one frame: width x height pixels, 32-bit 0x00RRGGBB, rows top to bottom with
// no padding. The sdl backend scales it into the window as the client area; both backends save it to the
// BIRDWOOD_FRAMES folder when set; the virtual clock advances by its frame step. Works
// without a window (then only the folder sees it). 1 on success, 0 with HostWindowError().
[[nodiscard]] int HostPresentFrame(const uint32_t* pixels, int width, int height);

// Number of frames presented since the start (or the last reset).
uint32_t HostPresentedFrameCount();

// Whether the frame being built, the next one presented, will be seen: always on the sdl
// backend; on the null backend only when BIRDWOOD_FRAMES is set and BIRDWOOD_FRAMES_EVERY
// keeps that frame's number. Nobody looks at the others, so they need not be drawn.
// Decided once per frame; the two variables are read once, at the first question.
int HostNextFrameSeen();
// For tests that set BIRDWOOD_FRAMES or BIRDWOOD_FRAMES_EVERY themselves: read them
// again at the next question (ResetWindowForTest does it too).
void HostReadFrameEnvironmentForTest();
// Presents a frame nobody sees (HostNextFrameSeen() gave 0): counted and timed as any
// other, but neither shown nor saved. 1 on success, 0 with HostWindowError() for a bad size.
[[nodiscard]] int HostPresentUnseenFrame(int width, int height);
// Saves the next presented frame as a BMP file at path (also when BIRDWOOD_FRAMES does
// not keep it): that frame counts as seen. Null or "" forgets a request not yet served.
// A failed write makes that HostPresentFrame give 0 with the reason.
void HostSaveNextFrameAs(const char* path);
// For tests that read back what was drawn: with `on` every frame counts as seen. Kept
// across ResetWindowForTest.
void HostSetEveryFrameSeenForTest(int on);

// For tests: puts an event into the queue as if the backend had delivered it (key events
// also change the held keys), moves the null window's client origin, and forgets every
// window, event, cursor and frame state (the frame count restarts at 1).
void HostPushEventForTest(const HostEvent& event);
void SetNullClientOriginForTest(int x, int y);
void ResetWindowForTest();
