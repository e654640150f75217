// The null backend's window: no window on screen. It delivers the
// input script's events when the host clock reaches them, and presents to no screen.
#include "host/clock.h"
#include "host/environment.h"
#include "host/input_script.h"
#include "host/virtual_keys.h"
#include "host/window_local.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
constexpr int NULL_SCREEN_WIDTH = 1024;
constexpr int NULL_SCREEN_HEIGHT = 768;

struct NullWindow {
    std::vector<InputScriptEvent> script;
    size_t next = 0;           // first script event not delivered yet
    bool started = false;      // the first pump has fixed the script's time 0
    uint32_t startTicks = 0;
    int active = 0;            // the application has the foreground
    bool goesOn = false;       // the next window goes on with this script
};

NullWindow g_null;
NullWindow g_lastWindow;  // the script as the last window left it, for a key window
int g_originX = 0;
int g_originY = 0;

int Create(const char*, int, int, HostWindowMode, std::string& error)
{
    // After a key window the script goes on; a new window still starts in the background.
    if (g_null.goesOn) {
        g_null.goesOn = false;
        g_null.active = 0;
        return 1;
    }
    g_null = NullWindow{};
    const char* path = std::getenv(HOST_ENV_INPUT);
    if (path && *path) {
        if (!LoadInputScript(path, g_null.script, error)) {
            // Said here as well: the game may end without showing why.
            std::fprintf(stderr, "birdwood: %s\n", error.c_str());
            g_null = NullWindow{};
            return 0;
        }
    }
    return 1;
}

void Destroy()
{
    g_lastWindow = std::move(g_null);
    g_null = NullWindow{};
}

int OpenKeyWindow(const char*, std::string&)
{
    g_null = std::move(g_lastWindow);
    g_lastWindow = NullWindow{};
    return 1;
}

void CloseKeyWindow(int handOver)
{
    if (handOver)
        g_null.goesOn = true;
    else
        g_null = NullWindow{};
}

int SetMode(int, int, HostWindowMode, std::string&)
{
    return 1;
}

void SetTitle(const char*) {}

// As a window manager does: showing gives the foreground, minimising or hiding takes it.
void QueueActivation(int active)
{
    if (g_null.active == active)
        return;
    g_null.active = active;
    HostEvent event;
    event.kind = HostEventKind::ACTIVATE;
    event.active = active;
    HostQueueBackendEvent(event);
}

void Show()
{
    QueueActivation(1);
}

void Hide()
{
    QueueActivation(0);
}

// The program minimises or restores in answer to an activation it was just told of, so
// the change is already known: queueing it again would answer the answer (two changes
// in one pump would then go back and forth forever).
void Minimise()
{
    g_null.active = 0;
}

void Restore()
{
    g_null.active = 1;
}

void ClientOrigin(int* x, int* y)
{
    *x = g_originX;
    *y = g_originY;
}

void ScreenSize(int* width, int* height)
{
    *width = NULL_SCREEN_WIDTH;
    *height = NULL_SCREEN_HEIGHT;
}

void Deliver(const InputScriptEvent& entry)
{
    HostEvent event = entry.event;
    switch (event.kind) {
    case HostEventKind::KEY_DOWN:
    case HostEventKind::KEY_UP:
        if (event.key != HOST_KEY_MOUSE_LEFT && event.key != HOST_KEY_MOUSE_RIGHT)
            event.systemKey = (event.key == HOST_KEY_ALT || event.key == HOST_KEY_F10 || HostKeyHeldState(HOST_KEY_ALT)) ? 1 : 0;
        break;
    case HostEventKind::MOUSE_MOVE:
        if (entry.relativeMove) {
            int x = 0;
            int y = 0;
            HostClientCursorForBackend(&x, &y);
            event.x += x;
            event.y += y;
        }
        break;
    case HostEventKind::ACTIVATE:
        g_null.active = event.active;
        break;
    default:
        break;
    }
    HostQueueBackendEvent(event);
}

void Pump()
{
    const uint32_t now = HostTickCount();
    if (!g_null.started) {
        g_null.started = true;
        g_null.startTicks = now;
    }
    const uint32_t elapsed = now - g_null.startTicks;
    while (g_null.next < g_null.script.size() && g_null.script[g_null.next].time <= elapsed)
        Deliver(g_null.script[g_null.next++]);
}

void SetRelativeMouse(int) {}
void ShowCursor(int) {}

// The cursor is where the script's moves and the program's placements put it, which the
// common layer already holds.
void CursorPosition(int*, int*) {}
void SetCursorPosition(int, int) {}

int Present(const uint32_t*, int, int, std::string&)
{
    return 1;
}

const HostWindowBackend NULL_BACKEND = {
    Create,   Destroy,    SetMode,  SetTitle,         Show,       Hide,
    Minimise, Restore,    ClientOrigin, ScreenSize,   Pump,       SetRelativeMouse,
    ShowCursor, CursorPosition, SetCursorPosition, Present,
    OpenKeyWindow, CloseKeyWindow,
};
}

const HostWindowBackend& NullWindowBackend()
{
    return NULL_BACKEND;
}

void NullWindowSetClientOrigin(int x, int y)
{
    g_originX = x;
    g_originY = y;
}

void NullWindowReset()
{
    g_null = NullWindow{};
    g_lastWindow = NullWindow{};
    g_originX = 0;
    g_originY = 0;
}

int HostInputScriptClock(uint32_t* ms)
{
    if (!g_null.started || g_null.script.empty())
        return 0;
    if (ms)
        *ms = HostTickCount() - g_null.startTicks;
    return 1;
}
