// Where the client area's frame lands in a window of another size (full-screen desktop,
// or a window manager that sized the window its own way): scaled to fit, aspect kept,
// centred; and the mapping of window positions back to client pixels.
#pragma once

struct HostRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The rectangle of the window that shows the client area. With any size not above 0 the
// whole window.
HostRect HostFitClientInWindow(int clientWidth, int clientHeight, int windowWidth, int windowHeight);

// A window position in client pixels (outside the frame: beyond 0..size-1), and back.
void HostWindowToClient(const HostRect& frame, int clientWidth, int clientHeight, int windowX, int windowY, int* x,
                        int* y);
void HostClientToWindow(const HostRect& frame, int clientWidth, int clientHeight, int x, int y, int* windowX,
                        int* windowY);
