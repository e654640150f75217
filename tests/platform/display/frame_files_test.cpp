// What the front end presents, read back from the frame files the host saves: the
// loading screen, and the cursor PresentFrame draws where a null-host input script
// puts the mouse.
#include "frontend/shell/backdrop.h"
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/input.h"
#include "platform/core/outer_loop.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/graphics_install.h"
#include "tools/sampledata/pictures.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t FIELD = 0x204060;  // what the cursor is drawn over

// Moves of the script, one a second from the first look at the input.
struct CursorCase {
    const char* what;
    int x, y;
};
constexpr CursorCase CURSOR_CASES[] = {
    {"inside", 50, 60},
    {"cut at the right and bottom", 636, 476},
    {"cut at the left and top", -4, -6},
    {"past the right edge", 700, 10},
    {"past the bottom edge", 10, 490},
};
constexpr uint32_t MOVE_STEP_MS = 1000;

std::string CursorScript()
{
    std::string script = "# the cursor cases, then back inside for the hidden cursor\n";
    uint32_t at = 0;
    for (const CursorCase& c : CURSOR_CASES) {
        script += std::to_string(at) + " mousemove " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        at += MOVE_STEP_MS;
    }
    script += std::to_string(at) + " mousemove 50 60\n";
    return script;
}

class PresentedFrameFiles : public ::testing::Test {
protected:
    GraphicsInstall files{"frame-files"};
    FramesFolder frames{files.install.folder + "/frames"};

    // The window opens with the script given, as the null host reads it on opening.
    void OpenWindow(const std::string& script)
    {
        const std::string path = files.install.folder + "/input.txt";
        std::ofstream(path) << script;
        SetVirtualClockForTest(1);
        setenv(HOST_ENV_INPUT, path.c_str(), 1);
        const int opened = HostCreateWindow("frames", 640, 480, HostWindowMode::WINDOWED);
        unsetenv(HOST_ENV_INPUT);
        ASSERT_EQ(opened, 1) << HostWindowError();
        files.record.window = 1;
    }
    void TearDown() override
    {
        HostDestroyWindow();
        ResetWindowForTest();
        ResetClockForTest();
    }

    // The frame file the last present saved, after checking it is one more than before.
    HostImage NewFrame(size_t filesBefore)
    {
        const std::vector<std::string> saved = frames.Files();
        HostImage frame;
        EXPECT_EQ(saved.size(), filesBefore + 1);
        if (!saved.empty()) {
            EXPECT_TRUE(ReadFrameFile(saved.back(), &frame)) << saved.back();
        }
        return frame;
    }
};

// Every pixel of the frame: the pointer picture with its tip at (x, y) over the field,
// black in the picture being the colour key, and nothing drawn outside the frame.
void ExpectCursorFrame(const HostImage& frame, int x, int y, bool shown, const char* what)
{
    ASSERT_EQ(frame.width, 640) << what;
    ASSERT_EQ(frame.height, 480) << what;
    const Canvas arrow = MousePointerPicture();
    int wrong = 0, arrowPixels = 0;
    for (int py = 0; py < frame.height; py++)
        for (int px = 0; px < frame.width; px++) {
            uint32_t expected = FIELD;
            const int ax = px - x, ay = py - y;
            if (shown && ax >= 0 && ay >= 0 && ax < arrow.width && ay < arrow.height) {
                const uint32_t a = arrow.pixels[static_cast<size_t>(ay) * arrow.width + ax];
                if (a != 0) {
                    expected = a;
                    arrowPixels++;
                }
            }
            if (FramePixel(frame, px, py) != FrameColour(expected) && wrong++ < 5)
                ADD_FAILURE() << what << ": pixel " << px << ", " << py;
        }
    EXPECT_EQ(wrong, 0) << what;
    if (shown && x >= 0 && y >= 0 && x < frame.width && y < frame.height) {
        EXPECT_GT(arrowPixels, 0) << what;
    }
}

TEST_F(PresentedFrameFiles, CursorFollowsTheScriptedMouseAndIsCutAtEveryEdge)
{
    OpenWindow(CursorScript());
    TestDisplay screen(640, 480, 16);
    ASSERT_EQ(InitInput(), 0);
    ASSERT_NE(TheDisplay->cursorFrame, nullptr);
    DrawRect all{0, 0, 640, 480};
    for (const CursorCase& c : CURSOR_CASES) {
        ReadInput();
        FillRectangle(&all, MakeColour(0x20, 0x40, 0x60));
        const size_t before = frames.Files().size();
        PresentAndClear();
        const HostImage frame = NewFrame(before);
        ExpectCursorFrame(frame, c.x, c.y, true, c.what);
        if (c.x == 50) {  // the arrow's tip is outline, its body white one pixel in
            EXPECT_EQ(FramePixel(frame, 50, 60), FrameColour(0x333333));
            EXPECT_EQ(FramePixel(frame, 51, 62), FrameColour(0xFFFFFF));
        }
        HostSleep(MOVE_STEP_MS);
    }

    // Back inside, but hidden: not drawn.
    ReadInput();
    ShowMouseCursor(0);
    FillRectangle(&all, MakeColour(0x20, 0x40, 0x60));
    const size_t before = frames.Files().size();
    PresentAndClear();
    ExpectCursorFrame(NewFrame(before), 50, 60, false, "hidden");
    ShutdownInput();
}

TEST_F(PresentedFrameFiles, LoadingScreenPresentsItsBackdropWithoutTheCursor)
{
    OpenWindow("0 mousemove 500 70\n");  // over the sun, where a drawn cursor would show
    TestDisplay screen(640, 480, 16);
    ASSERT_EQ(InitInput(), 0);
    ReadInput();
    const size_t before = frames.Files().size();
    ShowLoadingScreen();
    const HostImage frame = NewFrame(before);
    ASSERT_EQ(frame.width, PICTURE_WIDTH);
    ASSERT_EQ(frame.height, PICTURE_HEIGHT);
    EXPECT_EQ(FramePixel(frame, 8, 0), FrameColour(LOADING_SKY_TOP));
    EXPECT_EQ(FramePixel(frame, 520, 80), FrameColour(0xFFF0A0));  // the sun
    EXPECT_EQ(FramePixel(frame, 488, 260), FrameColour(0xE02020));  // the flag
    EXPECT_EQ(FramePixel(frame, 469, 300), FrameColour(0xF0F0F0));  // its pole
    // The whole picture, and nothing over it.
    const Canvas picture = LoadingPicture();
    int wrong = 0;
    for (int y = 0; y < frame.height; y++)
        for (int x = 0; x < frame.width; x++)
            if (FramePixel(frame, x, y) != FrameColour(picture.pixels[static_cast<size_t>(y) * picture.width + x]) &&
                wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(wrong, 0);
    FreeBackdrop();
    ShutdownInput();
}

}  // namespace
