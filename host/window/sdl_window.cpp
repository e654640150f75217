// The sdl backend's window: a real SDL window with a renderer. SDL's video starts with
// the window and stops with it. Frames are scaled into the window keeping their aspect;
// mouse positions are mapped back into the client size the program gave.
#include "host/window/client_scaling.h"
#include "host/window/virtual_keys.h"
#include "host/window/window_local.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    int relative = 0;
    int relativeX = 0;  // the cursor's client position while in relative mode
    int relativeY = 0;
    bool leftAltDown = false;  // as of the event being translated, not the pump's end
    bool vsync = false;        // the renderer offers to wait for the display
    bool vsyncHolds = false;   // and the last present did wait
    // The frame on the screen, so that the same frame again (an idle menu) is not drawn
    // again; unknown after anything that may have spoiled the window's picture.
    std::vector<uint32_t> shown;
    HostRect shownRect{};
    bool shownKnown = false;
    uint64_t nextPresent = 0;  // performance counter: the earliest moment of the next frame
};

SdlWindow g_sdl;

int KeyFromSdl(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return 'A' + (code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return '0' + (code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return HOST_KEY_F1 + (code - SDLK_F1);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return HOST_KEY_NUMPAD_0 + 1 + (code - SDLK_KP_1);
    switch (code) {
    case SDLK_KP_0: return HOST_KEY_NUMPAD_0;
    case SDLK_BACKSPACE: return HOST_KEY_BACKSPACE;
    case SDLK_TAB: return HOST_KEY_TAB;
    case SDLK_RETURN: return HOST_KEY_RETURN;
    case SDLK_KP_ENTER: return HOST_KEY_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return HOST_KEY_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return HOST_KEY_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return HOST_KEY_ALT;
    case SDLK_PAUSE: return HOST_KEY_PAUSE;
    case SDLK_CAPSLOCK: return HOST_KEY_CAPS_LOCK;
    case SDLK_ESCAPE: return HOST_KEY_ESCAPE;
    case SDLK_SPACE: return HOST_KEY_SPACE;
    case SDLK_PAGEUP: return HOST_KEY_PAGE_UP;
    case SDLK_PAGEDOWN: return HOST_KEY_PAGE_DOWN;
    case SDLK_END: return HOST_KEY_END;
    case SDLK_HOME: return HOST_KEY_HOME;
    case SDLK_LEFT: return HOST_KEY_LEFT;
    case SDLK_UP: return HOST_KEY_UP;
    case SDLK_RIGHT: return HOST_KEY_RIGHT;
    case SDLK_DOWN: return HOST_KEY_DOWN;
    case SDLK_PRINTSCREEN: return HOST_KEY_PRINT_SCREEN;
    case SDLK_INSERT: return HOST_KEY_INSERT;
    case SDLK_DELETE: return HOST_KEY_DELETE;
    case SDLK_KP_MULTIPLY: return HOST_KEY_MULTIPLY;
    case SDLK_KP_PLUS: return HOST_KEY_ADD;
    case SDLK_KP_MINUS: return HOST_KEY_SUBTRACT;
    case SDLK_KP_PERIOD: return HOST_KEY_DECIMAL;
    case SDLK_KP_DIVIDE: return HOST_KEY_DIVIDE;
    case SDLK_NUMLOCKCLEAR: return HOST_KEY_NUM_LOCK;
    case SDLK_SCROLLLOCK: return HOST_KEY_SCROLL_LOCK;
    case SDLK_SEMICOLON: return HOST_KEY_SEMICOLON;
    case SDLK_EQUALS: return HOST_KEY_EQUALS;
    case SDLK_COMMA: return HOST_KEY_COMMA;
    case SDLK_MINUS: return HOST_KEY_MINUS;
    case SDLK_PERIOD: return HOST_KEY_PERIOD;
    case SDLK_SLASH: return HOST_KEY_SLASH;
    case SDLK_BACKQUOTE: return HOST_KEY_BACKQUOTE;
    case SDLK_LEFTBRACKET: return HOST_KEY_LEFT_BRACKET;
    case SDLK_BACKSLASH: return HOST_KEY_BACKSLASH;
    case SDLK_RIGHTBRACKET: return HOST_KEY_RIGHT_BRACKET;
    case SDLK_QUOTE: return HOST_KEY_QUOTE;
    default: return 0;
    }
}

HostRect FrameRect()
{
    int clientWidth = 0;
    int clientHeight = 0;
    HostClientSizeForBackend(&clientWidth, &clientHeight);
    int windowWidth = clientWidth;
    int windowHeight = clientHeight;
    SDL_GetWindowSize(g_sdl.window, &windowWidth, &windowHeight);
    return HostFitClientInWindow(clientWidth, clientHeight, windowWidth, windowHeight);
}

void WindowToClient(int windowX, int windowY, int* x, int* y)
{
    int clientWidth = 0;
    int clientHeight = 0;
    HostClientSizeForBackend(&clientWidth, &clientHeight);
    HostWindowToClient(FrameRect(), clientWidth, clientHeight, windowX, windowY, x, y);
}

void ClientToWindow(int x, int y, int* windowX, int* windowY)
{
    int clientWidth = 0;
    int clientHeight = 0;
    HostClientSizeForBackend(&clientWidth, &clientHeight);
    HostClientToWindow(FrameRect(), clientWidth, clientHeight, x, y, windowX, windowY);
}

void FreeWindow()
{
    if (g_sdl.texture)
        SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer)
        SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window)
        SDL_DestroyWindow(g_sdl.window);
    g_sdl = SdlWindow{};
}

// Full screen covers the desktop. The window manager is asked for it, but without one
// (or with one that ignores the request) the window would keep its own size while SDL
// takes it for the desktop's, so the window is first laid over the desktop itself.
int EnterFullScreen(std::string& error)
{
    const int display = std::max(0, SDL_GetWindowDisplayIndex(g_sdl.window));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        error = std::string("cannot read the desktop's size: ") + SDL_GetError();
        return 0;
    }
    SDL_SetWindowBordered(g_sdl.window, SDL_FALSE);
    SDL_SetWindowPosition(g_sdl.window, bounds.x, bounds.y);
    SDL_SetWindowSize(g_sdl.window, bounds.w, bounds.h);
    if (SDL_SetWindowFullscreen(g_sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        error = std::string("cannot change the window mode: ") + SDL_GetError();
        return 0;
    }
    return 1;
}

int Create(const char* title, int clientWidth, int clientHeight, HostWindowMode mode, std::string& error)
{
    // Ctrl+C in the terminal should end the program, not arrive as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return 0;
    }
    g_sdl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth, clientHeight,
                                    SDL_WINDOW_HIDDEN);
    if (g_sdl.window) {
        // Frames follow the display: its vertical blank where the renderer offers it.
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!g_sdl.renderer)
            g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, 0);
        SDL_RendererInfo info;
        g_sdl.vsync = g_sdl.renderer && SDL_GetRendererInfo(g_sdl.renderer, &info) == 0
                      && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    if (!g_sdl.window || !g_sdl.renderer ||
        (mode == HostWindowMode::FULL_SCREEN_DESKTOP && !EnterFullScreen(error))) {
        if (error.empty())
            error = std::string("cannot create the window: ") + SDL_GetError();
        FreeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    // The game refuses the screen saver while it runs.
    SDL_DisableScreenSaver();
    return 1;
}

void Destroy()
{
    if (g_sdl.relative)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    FreeWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SetMode(int clientWidth, int clientHeight, HostWindowMode mode, std::string& error)
{
    g_sdl.shownKnown = false;
    if (mode == HostWindowMode::FULL_SCREEN_DESKTOP)
        return (SDL_GetWindowFlags(g_sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP ||
               EnterFullScreen(error);
    if (SDL_GetWindowFlags(g_sdl.window) & SDL_WINDOW_FULLSCREEN) {
        if (SDL_SetWindowFullscreen(g_sdl.window, 0) != 0) {
            error = std::string("cannot leave full screen: ") + SDL_GetError();
            return 0;
        }
        SDL_SetWindowBordered(g_sdl.window, SDL_TRUE);
        SDL_SetWindowSize(g_sdl.window, clientWidth, clientHeight);
        const int display = std::max(0, SDL_GetWindowDisplayIndex(g_sdl.window));
        SDL_SetWindowPosition(g_sdl.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        SDL_SetWindowSize(g_sdl.window, clientWidth, clientHeight);
    }
    return 1;
}

void SetTitle(const char* title)
{
    SDL_SetWindowTitle(g_sdl.window, title);
}

void Show()
{
    SDL_ShowWindow(g_sdl.window);
    SDL_RaiseWindow(g_sdl.window);
}

void Hide()
{
    SDL_HideWindow(g_sdl.window);
}

void Minimise()
{
    SDL_MinimizeWindow(g_sdl.window);
}

void Restore()
{
    SDL_ShowWindow(g_sdl.window);
    SDL_RestoreWindow(g_sdl.window);
}

void ClientOrigin(int* x, int* y)
{
    SDL_GetWindowPosition(g_sdl.window, x, y);
}

void ScreenSize(int* width, int* height)
{
    *width = 0;
    *height = 0;
    // Without the window, video runs just long enough to ask.
    const bool started = g_sdl.window != nullptr;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    const int display = started ? std::max(0, SDL_GetWindowDisplayIndex(g_sdl.window)) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    }
    if (!started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void QueueKey(HostEventKind kind, int key, int systemKey, int repeat)
{
    HostEvent event;
    event.kind = kind;
    event.key = key;
    event.systemKey = systemKey;
    event.repeat = repeat;
    HostQueueBackendEvent(event);
}

void QueueChar(uint32_t character)
{
    HostEvent event;
    event.kind = HostEventKind::CHAR;
    event.character = character;
    HostQueueBackendEvent(event);
}

void QueueMove(int x, int y)
{
    HostEvent event;
    event.kind = HostEventKind::MOUSE_MOVE;
    event.x = x;
    event.y = y;
    HostQueueBackendEvent(event);
}

// Typed text arrives as UTF-8; the program gets one event per character.
void QueueText(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t code = *p;
        int extra = 0;
        if (code >= 0xF0) { code &= 0x07; extra = 3; }
        else if (code >= 0xE0) { code &= 0x0F; extra = 2; }
        else if (code >= 0xC0) { code &= 0x1F; extra = 1; }
        else if (code >= 0x80) { ++p; continue; }  // a stray continuation byte
        ++p;
        bool whole = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (whole)
            QueueChar(code);
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& window)
{
    HostEvent event;
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        event.kind = HostEventKind::ACTIVATE;
        event.active = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        HostQueueBackendEvent(event);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        event.kind = HostEventKind::CLOSE;
        HostQueueBackendEvent(event);
        break;
    case SDL_WINDOWEVENT_SHOWN: HostNoteWindowVisible(1); break;
    case SDL_WINDOWEVENT_HIDDEN: HostNoteWindowVisible(0); break;
    case SDL_WINDOWEVENT_MINIMIZED: HostNoteWindowMinimised(1); break;
    case SDL_WINDOWEVENT_RESTORED: HostNoteWindowMinimised(0); break;
    default: break;
    }
    // Uncovered, resized or shown again: the next frame is drawn whatever it holds.
    if (window.event != SDL_WINDOWEVENT_MOVED && window.event != SDL_WINDOWEVENT_ENTER
        && window.event != SDL_WINDOWEVENT_LEAVE && window.event != SDL_WINDOWEVENT_FOCUS_GAINED
        && window.event != SDL_WINDOWEVENT_FOCUS_LOST)
        g_sdl.shownKnown = false;
}

void Pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int key = KeyFromSdl(event.key.keysym.sym);
            // Break is Pause pressed while Ctrl is held, a key of its own.
            if (key == HOST_KEY_PAUSE && (event.key.keysym.mod & KMOD_CTRL) != 0)
                key = HOST_KEY_CANCEL;
            if (!key)
                break;
            const bool down = event.type == SDL_KEYDOWN;
            if (event.key.keysym.sym == SDLK_LALT)
                g_sdl.leftAltDown = down;
            const int systemKey = ((event.key.keysym.mod & KMOD_ALT) != 0 || key == HOST_KEY_ALT || key == HOST_KEY_F10);
            QueueKey(down ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP, key, systemKey,
                     down && event.key.repeat ? 1 : 0);
            // Ctrl may go up before Break does: Break is let go either way.
            if (!down && key == HOST_KEY_PAUSE)
                QueueKey(HostEventKind::KEY_UP, HOST_KEY_CANCEL, systemKey, 0);
            // The control characters follow their key as typed characters, as text input
            // does not report them.
            if (down && (key == HOST_KEY_BACKSPACE || key == HOST_KEY_TAB || key == HOST_KEY_RETURN ||
                         key == HOST_KEY_ESCAPE))
                QueueChar(static_cast<uint32_t>(key));
            break;
        }
        case SDL_TEXTINPUT:
            // Alt with a letter is a system key, not typing. The right Alt stays out of
            // this: on many layouts it types characters (AltGr).
            if (!g_sdl.leftAltDown)
                QueueText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (g_sdl.relative) {
                g_sdl.relativeX += event.motion.xrel;
                g_sdl.relativeY += event.motion.yrel;
                QueueMove(g_sdl.relativeX, g_sdl.relativeY);
            } else {
                int x = 0;
                int y = 0;
                WindowToClient(event.motion.x, event.motion.y, &x, &y);
                QueueMove(x, y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int key = event.button.button == SDL_BUTTON_LEFT    ? HOST_KEY_MOUSE_LEFT
                            : event.button.button == SDL_BUTTON_RIGHT ? HOST_KEY_MOUSE_RIGHT
                                                                      : 0;
            if (key)
                QueueKey(event.type == SDL_MOUSEBUTTONDOWN ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP, key, 0,
                         0);
            break;
        }
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        default:
            // SDL_QUIT follows the last window's close, which already arrived as CLOSE.
            break;
        }
    }
}

void SetRelativeMouse(int on)
{
    if (on && !g_sdl.relative) {
        HostClientCursorForBackend(&g_sdl.relativeX, &g_sdl.relativeY);
    } else if (!on && g_sdl.relative) {
        int windowX = 0;
        int windowY = 0;
        ClientToWindow(g_sdl.relativeX, g_sdl.relativeY, &windowX, &windowY);
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_WarpMouseInWindow(g_sdl.window, windowX, windowY);
    }
    if (on)
        SDL_SetRelativeMouseMode(SDL_TRUE);
    g_sdl.relative = on;
}

void ShowCursor(int show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// The common layer's position is the last motion translated or the last placement. SDL's
// own answer lags behind a placement until the window system reports the move, and
// outside the window both keep the last position seen inside it.
void CursorPosition(int* x, int* y)
{
    if (g_sdl.relative) {
        *x = g_sdl.relativeX;
        *y = g_sdl.relativeY;
    }
}

void SetCursorPosition(int x, int y)
{
    if (g_sdl.relative) {
        g_sdl.relativeX = x;
        g_sdl.relativeY = y;
        return;
    }
    int windowX = 0;
    int windowY = 0;
    ClientToWindow(x, y, &windowX, &windowY);
    SDL_WarpMouseInWindow(g_sdl.window, windowX, windowY);
}

// Frames per second of the window's display; 60 when it does not say.
int DisplayRate()
{
    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(g_sdl.window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return std::clamp(mode.refresh_rate, 24, 500);
    return 60;
}

// Waits, inside the present only, until the display could show another frame: a menu that
// redraws in a loop would otherwise draw as fast as the machine goes. Where the renderer's
// vertical blank holds the present back, that is the wait; where it is not offered, or
// does not hold (software OpenGL on a virtual display), a sleep paces the frames to the
// display's rate. A frame late by more than a frame starts the count again rather than
// being made up by frames without a wait.
void PresentPaced(bool draw)
{
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(DisplayRate());
    uint64_t now = SDL_GetPerformanceCounter();
    if (!g_sdl.vsyncHolds && g_sdl.nextPresent > now) {
        const uint64_t waitMs = (((g_sdl.nextPresent - now) * 1000) + frequency - 1) / frequency;
        SDL_Delay(static_cast<uint32_t>(waitMs));
        now = SDL_GetPerformanceCounter();
    }
    g_sdl.nextPresent = (g_sdl.nextPresent + period > now) ? g_sdl.nextPresent + period : now + period;
    if (!draw) {
        // Nothing is drawn, so nothing waits for the display: the sleep stands for it.
        g_sdl.vsyncHolds = false;
        return;
    }
    SDL_RenderPresent(g_sdl.renderer);
    // A present that waited a good part of a frame waited for the display.
    g_sdl.vsyncHolds = g_sdl.vsync && (SDL_GetPerformanceCounter() - now) * 4 >= period;
}

int Present(const uint32_t* pixels, int width, int height, std::string& error)
{
    if (!g_sdl.texture || g_sdl.textureWidth != width || g_sdl.textureHeight != height) {
        if (g_sdl.texture)
            SDL_DestroyTexture(g_sdl.texture);
        g_sdl.texture =
            SDL_CreateTexture(g_sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        g_sdl.textureWidth = g_sdl.texture ? width : 0;
        g_sdl.textureHeight = g_sdl.texture ? height : 0;
        g_sdl.shownKnown = false;
        if (!g_sdl.texture) {
            error = std::string("cannot make the frame texture: ") + SDL_GetError();
            return 0;
        }
    }
    const HostRect frame = FrameRect();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (g_sdl.shownKnown && g_sdl.shown.size() == count && frame.x == g_sdl.shownRect.x && frame.y == g_sdl.shownRect.y
        && frame.width == g_sdl.shownRect.width && frame.height == g_sdl.shownRect.height
        && std::memcmp(g_sdl.shown.data(), pixels, count * sizeof(uint32_t)) == 0) {
        PresentPaced(false);
        return 1;
    }
    g_sdl.shownKnown = false;
    if (SDL_UpdateTexture(g_sdl.texture, nullptr, pixels, width * 4) != 0) {
        error = std::string("cannot fill the frame texture: ") + SDL_GetError();
        return 0;
    }
    const SDL_Rect target = {frame.x, frame.y, frame.width, frame.height};
    SDL_SetRenderDrawColor(g_sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_sdl.renderer);
    SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, nullptr, &target);
    PresentPaced(true);
    g_sdl.shown.assign(pixels, pixels + count);
    g_sdl.shownRect = frame;
    g_sdl.shownKnown = true;
    return 1;
}

// The key window: a small framed window of its own, so that the keyboard has somewhere
// to go while the program has no main window.
constexpr int KEY_WINDOW_WIDTH = 640;
constexpr int KEY_WINDOW_HEIGHT = 48;

int OpenKeyWindow(const char* title, std::string& error)
{
    if (!Create(title, KEY_WINDOW_WIDTH, KEY_WINDOW_HEIGHT, HostWindowMode::WINDOWED, error))
        return 0;
    Show();
    return 1;
}

void CloseKeyWindow(int)
{
    Destroy();
}

const HostWindowBackend SDL_BACKEND = {
    Create,       Destroy,    SetMode, SetTitle,         Show,           Hide,
    Minimise,     Restore,    ClientOrigin, ScreenSize,  Pump,           SetRelativeMouse,
    ShowCursor,   CursorPosition, SetCursorPosition, Present,
    OpenKeyWindow, CloseKeyWindow,
};
}

const HostWindowBackend& SdlWindowBackend()
{
    return SDL_BACKEND;
}

SDL_Window* SdlMainWindowForMessageBox()
{
    return g_sdl.window;
}
