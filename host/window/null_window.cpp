// The null backend's window: no window on screen. It delivers the
// input script's events when the host clock reaches them, and presents to no screen.
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/window/input_script.h"
#include "host/window/virtual_keys.h"
#include "host/window/window_local.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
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
    bool scripted = false;     // BIRDWOOD_INPUT named a script (which may be empty)
    uint32_t endedAt = 0;      // the tick its last line went; 0 while lines are left
};

NullWindow g_null;
// Marks the game raised and the `wait` lines that used them, by name.
std::map<std::string, int> g_marksRaised;
std::map<std::string, int> g_marksUsed;
constexpr uint32_t INPUT_WAIT_LIMIT_MS = 60000;
uint32_t g_waitLimitMs = 0;
bool g_holding = false;
std::chrono::steady_clock::time_point g_holdingSince;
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
        g_null.scripted = true;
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

std::string InFolder(const char* variable, const std::string& name)
{
    const char* folder = std::getenv(variable);
    return std::string(folder ? folder : ".") + "/" + name;
}

// 1 when a wait step may pass now; a wait that holds too long ends the process.
int WaitPasses(const InputScriptEvent& step)
{
    bool passes = false;
    if (step.step == InputScriptStep::WAIT) {
        int& used = g_marksUsed[step.name];
        if (g_marksRaised[step.name] > used) {
            used++;
            passes = true;
        }
    } else {
        std::error_code ignored;
        passes = std::filesystem::exists(InFolder(HOST_ENV_SYNC, step.name), ignored);
    }
    const auto now = std::chrono::steady_clock::now();
    if (passes) {
        g_holding = false;
        return 1;
    }
    if (!g_holding) {
        g_holding = true;
        g_holdingSince = now;
    }
    const uint32_t limit = g_waitLimitMs ? g_waitLimitMs : INPUT_WAIT_LIMIT_MS;
    if (now - g_holdingSince > std::chrono::milliseconds(limit)) {
        std::fprintf(stderr, "input: wait %s timed out\n", step.name.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    return 0;
}

void Pump()
{
    const uint32_t now = HostTickCount();
    if (!g_null.started) {
        g_null.started = true;
        g_null.startTicks = now;
    }
    while (g_null.next < g_null.script.size() && g_null.script[g_null.next].time <= now - g_null.startTicks) {
        const InputScriptEvent& step = g_null.script[g_null.next];
        switch (step.step) {
        case InputScriptStep::EVENT:
            Deliver(step);
            break;
        case InputScriptStep::WAIT:
        case InputScriptStep::WAIT_FILE:
            if (!WaitPasses(step))
                return;
            // Later lines count from the moment the wait let go.
            g_null.startTicks = now;
            break;
        case InputScriptStep::MARK: {
            std::ofstream mark(InFolder(HOST_ENV_SYNC, step.name));
            if (!mark)
                std::fprintf(stderr, "input: cannot make the mark file %s\n", step.name.c_str());
            break;
        }
        case InputScriptStep::SNAP: {
            std::error_code ignored;
            std::filesystem::create_directories(InFolder(HOST_ENV_TEST_FRAMES, ""), ignored);
            HostSaveNextFrameAs(InFolder(HOST_ENV_TEST_FRAMES, step.name + ".bmp").c_str());
            break;
        }
        }
        g_null.next++;
    }
    if (g_null.scripted && !g_null.endedAt && g_null.next >= g_null.script.size())
        g_null.endedAt = HostPeekTickCount();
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

void HostInputMark(const char* name)
{
    if (name)
        g_marksRaised[name]++;
}

void SetInputWaitLimitForTest(uint32_t milliseconds)
{
    g_waitLimitMs = milliseconds;
}

void NullWindowReset()
{
    g_marksRaised.clear();
    g_marksUsed.clear();
    g_holding = false;
    g_null = NullWindow{};
    g_lastWindow = NullWindow{};
    g_originX = 0;
    g_originY = 0;
}

int HostInputScriptEnded(uint32_t* endedAt)
{
    if (!g_null.scripted || !g_null.endedAt)
        return 0;
    if (endedAt)
        *endedAt = g_null.endedAt;
    return 1;
}

int HostInputScriptClock(uint32_t* ms)
{
    if (!g_null.started || g_null.script.empty())
        return 0;
    if (ms)
        *ms = HostTickCount() - g_null.startTicks;
    return 1;
}
