/*
 * Checks how a client picture is fitted into a window and how mouse positions cross between the
 * two. The first test pins the fitted rectangle. The second feeds such a rectangle to both mapping
 * directions, so a wrong fit shows up there too.
 */
#include "host/window/client_scaling.h"

#include <gtest/gtest.h>

TEST(HostClientScaling, FrameFitsKeepingItsAspect)
{
    // The tighter side sets the scale: in 1920x1080 the height gives 1080 * 640 / 480 = 1440
    // columns, and half of the spare 480 puts x at 240. An empty window yields an empty rectangle,
    // an empty client the whole window.
    struct {
        int clientWidth, clientHeight, windowWidth, windowHeight;
        HostRect expected;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},      // windowed: the same size
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // wide desktop: bars left and right
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},    // tall desktop: bars above and below
        {640, 480, 1281, 960, {0, 0, 1280, 960}},      // one spare column: the rounding keeps x at 0
        {640, 480, 0, 0, {0, 0, 0, 0}},
        {0, 480, 800, 600, {0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        const HostRect rect = HostFitClientInWindow(c.clientWidth, c.clientHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(rect.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(rect.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(rect.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(rect.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(HostClientScaling, MousePositionsMapIntoClientPixelsAndBack)
{
    const HostRect frame = HostFitClientInWindow(640, 480, 1920, 1080);  // 240, 0, 1440 x 1080
    // The mapping rounds down, not toward zero: window x 239 is -1 * 640 / 1440 = -0.44 and must
    // give -1, or the bar's last column would count as client column 0.
    struct {
        int windowX, windowY, x, y;
    } cases[] = {
        {240, 0, 0, 0},        {1679, 1079, 639, 479}, {960, 540, 320, 240},
        {239, 0, -1, 0},       {1680, 1080, 640, 480}, {0, 0, -107, 0},
    };
    for (const auto& c : cases) {
        int x = 0;
        int y = 0;
        HostWindowToClient(frame, 640, 480, c.windowX, c.windowY, &x, &y);
        EXPECT_EQ(x, c.x) << c.windowX;
        EXPECT_EQ(y, c.y) << c.windowY;
    }
    // Every client pixel placed in the window reads back as itself.
    for (int x = -3; x < 643; ++x) {
        int windowX = 0;
        int windowY = 0;
        // At a scale of 2.25 the placing has to round up: column 1 put at offset 2 would read back
        // as 0, at offset 3 it reads back as 1.
        HostClientToWindow(frame, 640, 480, x, x % 480, &windowX, &windowY);
        int backX = 0;
        int backY = 0;
        HostWindowToClient(frame, 640, 480, windowX, windowY, &backX, &backY);
        ASSERT_EQ(backX, x);
        ASSERT_EQ(backY, x % 480);
    }
}
