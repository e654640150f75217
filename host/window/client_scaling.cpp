#include "host/window/client_scaling.h"

#include <cstdint>

namespace {
// Floor division, so positions left of or above the frame stay negative.
int FloorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return static_cast<int>(quotient);
}
}

HostRect HostFitClientInWindow(int clientWidth, int clientHeight, int windowWidth, int windowHeight)
{
    HostRect rect;
    rect.width = windowWidth;
    rect.height = windowHeight;
    if (clientWidth <= 0 || clientHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return rect;
    const int64_t wide = static_cast<int64_t>(windowWidth) * clientHeight;
    const int64_t tall = static_cast<int64_t>(windowHeight) * clientWidth;
    if (wide > tall) {
        rect.width = static_cast<int>(tall / clientHeight);
        rect.x = (windowWidth - rect.width) / 2;
    } else {
        rect.height = static_cast<int>(wide / clientWidth);
        rect.y = (windowHeight - rect.height) / 2;
    }
    return rect;
}

void HostWindowToClient(const HostRect& frame, int clientWidth, int clientHeight, int windowX, int windowY, int* x,
                        int* y)
{
    *x = frame.width > 0 ? FloorDivide(static_cast<int64_t>(windowX - frame.x) * clientWidth, frame.width) : windowX;
    *y = frame.height > 0 ? FloorDivide(static_cast<int64_t>(windowY - frame.y) * clientHeight, frame.height)
                          : windowY;
}

void HostClientToWindow(const HostRect& frame, int clientWidth, int clientHeight, int x, int y, int* windowX,
                        int* windowY)
{
    // The middle of the window pixels that show client pixel x, so that mapping back
    // gives x again when the frame is larger than the client.
    *windowX = clientWidth > 0
                   ? frame.x + FloorDivide((static_cast<int64_t>(2 * x + 1) * frame.width), 2 * int64_t(clientWidth))
                   : x;
    *windowY = clientHeight > 0
                   ? frame.y + FloorDivide((static_cast<int64_t>(2 * y + 1) * frame.height), 2 * int64_t(clientHeight))
                   : y;
}
