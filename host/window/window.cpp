/*
 * Keeps one process-wide record of the window, the input and the frame count, and passes the real
 * work to whichever backend is current. Backends report back through HostQueueBackendEvent and the
 * HostNote functions, so queue, held keys and visibility change during a pump or a backend call,
 * and HostPollEvent then drains the queue. Setters record their value even without a window where
 * it can be applied later, and HostCreateWindow applies it. Each presented frame is numbered
 * first, then timed, shown and saved under that number. Failures leave their reason in one shared
 * string.
 */
#include "host/window/window.h"

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/window/frame_file.h"
#include "host/sound/sound.h"
#include "host/window/virtual_keys.h"
#include "host/window/window_local.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {
// Copied whole to roll back a failed create or mode change, so a field added here is restored with
// the others. HostCreateWindow names the fields it carries over; a new one starts at its default
// there unless added to that list.
struct WindowState {
    bool exists = false;
    int clientWidth = 0;
    int clientHeight = 0;
    HostWindowMode mode = HostWindowMode::WINDOWED;
    int visible = 0;
    int minimised = 0;
    int relativeMouse = 0;
    int cursorShown = 1;
    int cursorX = 0;  // client pixels, while no window can tell
    int cursorY = 0;
};

WindowState g_window;
std::deque<HostEvent> g_queue;
// Indexed by key code; slot 0 stays false because every writer and reader demands a key above 0.
bool g_held[HOST_KEY_COUNT] = {};
uint32_t g_framesPresented = 0;
std::string g_error;
bool g_frameErrorReported = false;
bool g_keyWindow = false;

// Asked anew at each call rather than stored, so a change of the current backend takes effect with
// the next call.
const HostWindowBackend& Backend()
{
    return CurrentHostBackend() == HostBackend::SDL ? SdlWindowBackend() : NullWindowBackend();
}

// Queue and held keys go together: a key left held after its key-up was dropped from the queue
// would stay down until pressed and released again.
void ForgetInput()
{
    g_queue.clear();
    for (bool& held : g_held)
        held = false;
}

bool g_everyFrameSeen = false;
std::string g_saveNextAs;  // the next presented frame's picture, "" for none

// BIRDWOOD_FRAMES and BIRDWOOD_FRAMES_EVERY, read once: the seen-or-not question is asked
// for every draw call, and a walk of the environment each time was a tenth of a headless run.
struct FrameEnvironment {
    bool read = false;
    std::string folder;  // "" keeps no frame
    uint32_t every = 1;
};
FrameEnvironment g_frameEnvironment;

// Fills a local copy and stores it with read already true, so later calls return the stored record
// without touching the environment. "5" gives every = 5, while "0", "-3" or plain text leave it at
// 1.
const FrameEnvironment& FrameEnv()
{
    if (!g_frameEnvironment.read) {
        FrameEnvironment e;
        e.read = true;
        if (const char* folder = std::getenv(HOST_ENV_FRAMES))
            e.folder = folder;
        // A long run keeps every n-th frame only; a value that is not a number keeps them all.
        if (const char* every = std::getenv(HOST_ENV_FRAMES_EVERY); every && *every) {
            const long n = std::strtol(every, nullptr, 10);
            if (n > 1)
                e.every = n > static_cast<long>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(n);
        }
        g_frameEnvironment = e;
    }
    return g_frameEnvironment;
}

// The answer of HostNextFrameSeen for the frame being built, decided once per frame.
struct SeenAnswer {
    // The answer holds only while valid is set and both frame and backend still match; a new frame
    // outdates it without anyone clearing it.
    bool valid = false;
    uint32_t frame = 0;  // the frames presented when it was decided
    HostBackend backend = HostBackend::NULL_HOST;
    int seen = 0;
};
SeenAnswer g_seen;

// Whether the frames folder keeps frame `number`.
bool FolderKeepsFrame(uint32_t number)
{
    const FrameEnvironment& e = FrameEnv();
    if (e.folder.empty())
        return false;
    // Frame numbers start at 1, so with every = 3 the kept frames are 3, 6, 9 and frame 1 is not
    // among them.
    return e.every <= 1 || number % e.every == 0;
}

bool FrameSizeValid(int width, int height)
{
    if (width <= 0 || height <= 0 || width > HOST_MAX_FRAME_SIDE || height > HOST_MAX_FRAME_SIDE) {
        g_error = "a frame needs pixels and a size of 1 to " + std::to_string(HOST_MAX_FRAME_SIDE) + " on each side";
        return false;
    }
    return true;
}

// Expects g_framesPresented to count this frame already, as it is both the number tested and the
// number saved under. A frame the folder doesn't keep is a success.
int SaveFrameToFolder(const uint32_t* pixels, int width, int height)
{
    if (!FolderKeepsFrame(g_framesPresented))
        return 1;
    std::string error;
    if (HostSaveFrameInFolder(FrameEnv().folder.c_str(), g_framesPresented, pixels, width, height, error))
        return 1;
    g_error = error;
    // Said once: a full disk would otherwise repeat it every frame.
    if (!g_frameErrorReported) {
        std::fprintf(stderr, "birdwood: %s\n", error.c_str());
        g_frameErrorReported = true;
    }
    return 0;
}
}

void HostQueueBackendEvent(const HostEvent& event)
{
    if ((event.kind == HostEventKind::KEY_DOWN || event.kind == HostEventKind::KEY_UP) && event.key > 0 &&
        event.key < HOST_KEY_COUNT)
        g_held[event.key] = event.kind == HostEventKind::KEY_DOWN;
    if (event.kind == HostEventKind::ACTIVATE)
        HostSoundSetApplicationActive(event.active);
    if (event.kind == HostEventKind::MOUSE_MOVE) {
        g_window.cursorX = event.x;
        g_window.cursorY = event.y;
    }
    g_queue.push_back(event);
}

// Reads the table without pumping, unlike HostIsKeyHeld, so a backend can ask in the middle of its
// own pump without starting another.
int HostKeyHeldState(int key)
{
    return (key > 0 && key < HOST_KEY_COUNT && g_held[key]) ? 1 : 0;
}

void HostClientCursorForBackend(int* x, int* y)
{
    *x = g_window.cursorX;
    *y = g_window.cursorY;
}

// Only records the state and doesn't call the backend, so a backend can report a change without
// being asked to make it again.
void HostNoteWindowVisible(int visible)
{
    g_window.visible = visible ? 1 : 0;
}

void HostNoteWindowMinimised(int minimised)
{
    g_window.minimised = minimised ? 1 : 0;
}

void HostClientSizeForBackend(int* width, int* height)
{
    *width = g_window.clientWidth;
    *height = g_window.clientHeight;
}

int HostCreateWindow(const char* title, int clientWidth, int clientHeight, HostWindowMode mode)
{
    if (g_window.exists) {
        g_error = "the main window already exists";
        return 0;
    }
    if (clientWidth <= 0 || clientHeight <= 0) {
        g_error = "the window needs a client size above 0";
        return 0;
    }
    // The key window closes before the main one is built and is not reopened if the build fails.
    // The 1 marks this handover; HostCloseKeyWindow passes 0.
    if (g_keyWindow) {
        Backend().closeKeyWindow(1);
        g_keyWindow = false;
    }
    // The backend reads the client size back while it builds the window; the cursor
    // settings made before the window existed carry over to it.
    const WindowState before = g_window;
    WindowState fresh;
    fresh.clientWidth = clientWidth;
    fresh.clientHeight = clientHeight;
    fresh.mode = mode;
    fresh.relativeMouse = before.relativeMouse;
    fresh.cursorShown = before.cursorShown;
    fresh.cursorX = before.cursorX;
    fresh.cursorY = before.cursorY;
    g_window = fresh;
    // Cleared before the backend's create, so events queued while the window is being built
    // survive.
    ForgetInput();
    std::string error;
    if (!Backend().create(title ? title : "", clientWidth, clientHeight, mode, error)) {
        // Brings back the old cursor settings along with the rest; the input forgotten above stays
        // forgotten.
        g_window = before;
        g_error = error;
        return 0;
    }
    // Set only after success, so until then calls such as HostPumpEvents still act as if there
    // were no window.
    g_window.exists = true;
    // Only settings that differ from the defaults, cursor shown and relative mouse off, need
    // passing to a new window.
    if (!g_window.cursorShown)
        Backend().showCursor(0);
    if (g_window.relativeMouse)
        Backend().setRelativeMouse(1);
    return 1;
}

void HostDestroyWindow()
{
    if (!g_window.exists)
        return;
    Backend().destroy();
    // Resets the cursor settings too: relative mouse mode or a hidden cursor must be set again for
    // the next window. Clearing after the backend's destroy also drops events it queued on the way
    // out.
    g_window = WindowState{};
    ForgetInput();
}

int HostWindowExists()
{
    return g_window.exists ? 1 : 0;
}

int HostOpenKeyWindow(const char* title)
{
    if (g_window.exists) {
        g_error = "the main window exists";
        return 0;
    }
    // An open key window is kept as it is: the new title is ignored and its input is not cleared.
    if (g_keyWindow)
        return 1;
    ForgetInput();
    std::string error;
    if (!Backend().openKeyWindow(title ? title : "", error)) {
        g_error = error;
        return 0;
    }
    g_keyWindow = true;
    return 1;
}

void HostCloseKeyWindow()
{
    if (!g_keyWindow)
        return;
    Backend().closeKeyWindow(0);
    g_keyWindow = false;
    ForgetInput();
}

int HostKeyWindowOpen()
{
    return g_keyWindow ? 1 : 0;
}

// A later success doesn't clear the text, so it means something only right after a failure. The
// pointer belongs to g_error and may dangle once another error is stored.
const char* HostWindowError()
{
    return g_error.c_str();
}

int HostSetWindowMode(int clientWidth, int clientHeight, HostWindowMode mode)
{
    if (!g_window.exists) {
        g_error = "no main window";
        return 0;
    }
    if (clientWidth <= 0 || clientHeight <= 0) {
        g_error = "the window needs a client size above 0";
        return 0;
    }
    // The new size is stored before the backend call because the backend can read it through
    // HostClientSizeForBackend; on failure the whole record goes back.
    const WindowState before = g_window;
    g_window.clientWidth = clientWidth;
    g_window.clientHeight = clientHeight;
    g_window.mode = mode;
    std::string error;
    if (!Backend().setMode(clientWidth, clientHeight, mode, error)) {
        g_window = before;
        g_error = error;
        return 0;
    }
    return 1;
}

void HostSetWindowTitle(const char* title)
{
    if (g_window.exists)
        Backend().setTitle(title ? title : "");
}

void HostShowWindow()
{
    if (!g_window.exists)
        return;
    Backend().show();
    // Written after the backend call, so these values win over anything the backend noted during
    // it.
    g_window.visible = 1;
    g_window.minimised = 0;
}

void HostHideWindow()
{
    if (!g_window.exists)
        return;
    // Leaves minimised alone, so a window can be both hidden and minimised until it is shown or
    // restored.
    Backend().hide();
    g_window.visible = 0;
}

void HostMinimiseWindow()
{
    if (!g_window.exists)
        return;
    Backend().minimise();
    g_window.minimised = 1;
}

void HostRestoreWindow()
{
    if (!g_window.exists)
        return;
    Backend().restore();
    g_window.visible = 1;
    g_window.minimised = 0;
}

int HostWindowIsVisible()
{
    return g_window.visible;
}

int HostWindowIsMinimised()
{
    return g_window.minimised;
}

HostWindowMode HostCurrentWindowMode()
{
    return g_window.mode;
}

void HostGetClientSize(int* width, int* height)
{
    *width = g_window.clientWidth;
    *height = g_window.clientHeight;
}

// Both outputs are written before the backend is asked, so the caller has 0, 0 whenever it isn't.
void HostGetClientOrigin(int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (g_window.exists && g_window.mode == HostWindowMode::WINDOWED)
        Backend().clientOrigin(x, y);
}

void HostGetScreenSize(int* width, int* height)
{
    Backend().screenSize(width, height);
}

void HostPumpEvents()
{
    if (g_window.exists || g_keyWindow)
        Backend().pump();
}

int HostPollEvent(HostEvent* event)
{
    if (g_queue.empty())
        return 0;
    *event = g_queue.front();
    g_queue.pop_front();
    return 1;
}

int HostIsKeyHeld(int key)
{
    if (key <= 0 || key >= HOST_KEY_COUNT)
        return 0;
    // "Now" is what the window system has told so far: take in what it has waiting.
    HostPumpEvents();
    // The pump only adds to the queue, so the events it took in still wait for HostPollEvent.
    return g_held[key] ? 1 : 0;
}

void HostSetRelativeMouseMode(int on)
{
    g_window.relativeMouse = on ? 1 : 0;
    if (g_window.exists)
        Backend().setRelativeMouse(g_window.relativeMouse);
}

int HostRelativeMouseMode()
{
    return g_window.relativeMouse;
}

void HostShowCursor(int show)
{
    g_window.cursorShown = show ? 1 : 0;
    if (g_window.exists)
        Backend().showCursor(g_window.cursorShown);
}

int HostCursorShown()
{
    return g_window.cursorShown;
}

void HostGetCursorPosition(int* x, int* y)
{
    // The recorded position is the starting value, and stands when there is no window to ask. With
    // the origin at 100, 50 and the cursor at client 10, 20 the result is 110, 70.
    int clientX = g_window.cursorX;
    int clientY = g_window.cursorY;
    if (g_window.exists)
        Backend().cursorPosition(&clientX, &clientY);
    int originX = 0;
    int originY = 0;
    HostGetClientOrigin(&originX, &originY);
    *x = originX + clientX;
    *y = originY + clientY;
}

void HostSetCursorPosition(int x, int y)
{
    int originX = 0;
    int originY = 0;
    HostGetClientOrigin(&originX, &originY);
    // The reverse of HostGetCursorPosition: screen 110 with an origin of 100 is stored as client
    // 10. It may be negative or beyond the client area, as nothing clamps it here.
    g_window.cursorX = x - originX;
    g_window.cursorY = y - originY;
    if (g_window.exists)
        Backend().setCursorPosition(g_window.cursorX, g_window.cursorY);
}

int HostPresentFrame(const uint32_t* pixels, int width, int height)
{
    if (!pixels) {
        g_error = "a frame needs pixels and a size of 1 to " + std::to_string(HOST_MAX_FRAME_SIDE) + " on each side";
        return 0;
    }
    if (!FrameSizeValid(width, height))
        return 0;
    // Counted before anything can fail, so a frame that couldn't be shown or saved still uses up
    // its number. The steps below all run whatever the earlier ones gave; any failure makes the
    // result 0, and the last one's reason remains.
    ++g_framesPresented;
    HostClockFramePresented();
    HostSoundFramePresented();
    int result = 1;
    if (g_window.exists) {
        std::string error;
        if (!Backend().present(pixels, width, height, error)) {
            g_error = error;
            result = 0;
        }
    }
    if (!SaveFrameToFolder(pixels, width, height))
        result = 0;
    if (!g_saveNextAs.empty()) {
        std::string error;
        // The request is cleared before the write, so a failed write is not tried again with the
        // next frame.
        const std::string path = g_saveNextAs;
        g_saveNextAs.clear();
        if (!HostWriteBmp24(path.c_str(), pixels, width, height, error)) {
            g_error = error;
            result = 0;
        }
    }
    return result;
}

uint32_t HostPresentedFrameCount()
{
    return g_framesPresented;
}

int HostNextFrameSeen()
{
    const HostBackend backend = CurrentHostBackend();
    if (g_seen.valid && g_seen.frame == g_framesPresented && g_seen.backend == backend)
        return g_seen.seen;
    // The count goes up when a frame is presented, so the one being built is g_framesPresented +
    // 1: after 5 frames with every = 3, frame 6 is kept and must be drawn.
    const bool seen = g_everyFrameSeen || !g_saveNextAs.empty() || backend == HostBackend::SDL
                      || FolderKeepsFrame(g_framesPresented + 1);
    g_seen = SeenAnswer{true, g_framesPresented, backend, seen ? 1 : 0};
    return g_seen.seen;
}

void HostReadFrameEnvironmentForTest()
{
    g_frameEnvironment = FrameEnvironment{};
    // The stored answer may rest on the old variables, so it goes with them.
    g_seen.valid = false;
}

// Leaves the sound's frame call out, and a picture asked for by HostSaveNextFrameAs keeps waiting
// for the next HostPresentFrame.
int HostPresentUnseenFrame(int width, int height)
{
    if (!FrameSizeValid(width, height))
        return 0;
    ++g_framesPresented;
    HostClockFramePresented();
    return 1;
}

void HostSaveNextFrameAs(const char* path)
{
    g_saveNextAs = path ? path : "";
    // The current frame may already have been answered as unseen; without this it would stay so
    // despite the request.
    g_seen.valid = false;
}

void HostSetEveryFrameSeenForTest(int on)
{
    g_everyFrameSeen = on != 0;
    g_seen.valid = false;
}

void HostPushEventForTest(const HostEvent& event)
{
    HostQueueBackendEvent(event);
}

void SetNullClientOriginForTest(int x, int y)
{
    NullWindowSetClientOrigin(x, y);
}

void ResetWindowForTest()
{
    // Both windows close through the backend while their flags still say they are open. The record
    // is then reset again because HostDestroyWindow returns early without a window and would leave
    // cursor settings behind.
    HostCloseKeyWindow();
    HostDestroyWindow();
    g_window = WindowState{};
    g_saveNextAs.clear();
    ForgetInput();
    g_framesPresented = 0;
    // Also discards the stored seen answer, which could otherwise match again once the count
    // restarts at 0.
    HostReadFrameEnvironmentForTest();
    g_error.clear();
    g_frameErrorReported = false;
    NullWindowReset();
}
