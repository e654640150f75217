// Between window.cpp, which keeps the state both backends share (queue, held keys,
// frame folder), and the two backends behind it. Only host/ sources include this.
#pragma once

#include "host/window/window.h"

#include <cstdint>
#include <string>

struct SDL_Window;

// What a backend does for the common window layer. Calls other than create, screenSize
// and present come only while the window exists.
struct HostWindowBackend {
    int (*create)(const char* title, int clientWidth, int clientHeight, HostWindowMode mode, std::string& error);
    void (*destroy)();
    int (*setMode)(int clientWidth, int clientHeight, HostWindowMode mode, std::string& error);
    void (*setTitle)(const char* title);
    void (*show)();
    void (*hide)();
    void (*minimise)();
    void (*restore)();
    void (*clientOrigin)(int* x, int* y);
    void (*screenSize)(int* width, int* height);
    void (*pump)();
    void (*setRelativeMouse)(int on);
    void (*showCursor)(int show);
    // Client pixels; x and y come in holding the common layer's position.
    void (*cursorPosition)(int* x, int* y);
    void (*setCursorPosition)(int x, int y);  // client pixels
    // Shows a frame in the window; called only while the window exists.
    int (*present)(const uint32_t* pixels, int width, int height, std::string& error);
    // The key window, only while the main window does not exist; pump serves it too.
    // handOver: the main window is being created and takes the keyboard over.
    int (*openKeyWindow)(const char* title, std::string& error);
    void (*closeKeyWindow)(int handOver);
};

const HostWindowBackend& SdlWindowBackend();
const HostWindowBackend& NullWindowBackend();

// Backends hand their events to the common layer here; key events update the held keys.
void HostQueueBackendEvent(const HostEvent& event);

// The held state of a key as the events so far tell, without pumping.
int HostKeyHeldState(int key);

// The cursor's client position as the common layer knows it (last move or placement).
void HostClientCursorForBackend(int* x, int* y);

// Backends report window-manager changes of the window's state.
void HostNoteWindowVisible(int visible);
void HostNoteWindowMinimised(int minimised);

// The client size and mode the window was last given (what backends scale to).
void HostClientSizeForBackend(int* width, int* height);

// The sdl backend's window, for message boxes over it; null without one.
SDL_Window* SdlMainWindowForMessageBox();

// The null backend's test seams, reached through window.h's test functions.
void NullWindowSetClientOrigin(int x, int y);
void NullWindowReset();
