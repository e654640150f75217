// The game's display modes on the sdl window under a virtual X server, from the sample
// install: what each mode puts on the screen, where the pointer lands in it, and Ctrl
// held at a display change asking for a window.
#include "host/window/virtual_keys.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/display/main_window.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/xserver/sdl_host_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using sdl_test::SdlHostTest;

constexpr const char GAME_TITLE[] = "Quarvel Golf 2";

class SdlDisplay : public SdlHostTest {
protected:
    void SetUp() override
    {
        SdlHostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!CopySampleInstall(install, install.folder + "/game"))
            GTEST_SKIP() << "no sample install in " << TestBuildDir() << " (make test writes it)";
        install.WriteString("DDResStart", "640x480x16");
        ResetDisplayLibraryForTest();
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
        created = true;
    }
    void TearDown() override
    {
        if (created) {
            ShutdownGraphics();
            DestroyMainWindow();
            ResetDisplayLibraryForTest();
        }
        SdlHostTest::TearDown();
    }

    // The game window's place on the screen.
    struct Placement {
        int x = -1, y = -1, width = 0, height = 0;
    };
    Placement WindowPlacement() const
    {
        Placement at;
        const std::vector<std::string> windows = x.WindowsNamed(GAME_TITLE);
        EXPECT_EQ(windows.size(), 1u);
        if (!windows.empty()) {
            EXPECT_TRUE(x.WindowGeometry(windows[0], &at.x, &at.y, &at.width, &at.height));
        }
        return at;
    }

    // Presents a frame with a few coloured blocks and checks that the screen shows it in
    // the rectangle given.
    void ExpectPresentedInto(int x0, int y0, int width, int height, const char* what)
    {
        DrawRect all{0, 0, TheDisplay->width, TheDisplay->height};
        FillRectangle(&all, MakeColour(0x20, 0x40, 0x60));
        const int w = TheDisplay->width, h = TheDisplay->height;
        DrawRect block{0, 0, 40, 30};
        FillRectangle(&block, MakeColour(0xF0, 0x20, 0x20));
        DrawRect middle{w / 2 - 50, h / 2 - 20, w / 2 + 50, h / 2 + 20};
        FillRectangle(&middle, MakeColour(0xFF, 0xFF, 0xFF));
        DrawRect corner{w - 3, h - 2, w, h};
        FillRectangle(&corner, MakeColour(0x20, 0xC0, 0x40));
        PresentFrame();
        const std::vector<std::string> saved = frames.Files();
        ASSERT_FALSE(saved.empty()) << what;
        HostImage frame;
        ASSERT_TRUE(ReadFrameFile(saved.back(), &frame)) << what;
        ASSERT_EQ(frame.width, TheDisplay->width) << what;
        ASSERT_EQ(frame.pixels[0], FrameColour(0xF02020)) << what;
        // The server shows it a moment after the present.
        int wrong = -1;
        std::vector<uint32_t> screen;
        EXPECT_TRUE(FramesUntil([] { PauseMs(10); },
                                [&] {
                                    wrong = x.ReadScreen(&screen) ? ScreenMismatches(screen, frame, x0, y0, width, height)
                                                                  : -1;
                                    return wrong == 0;
                                }))
            << what << ": " << wrong << " frame pixels not on the screen";
    }

    // The window covers the whole screen and shows the frames scaled over it.
    void ExpectFullScreen(const char* what)
    {
        const Placement at = WindowPlacement();
        EXPECT_EQ(at.x, 0) << what;
        EXPECT_EQ(at.y, 0) << what;
        EXPECT_EQ(at.width, X_SCREEN_WIDTH) << what;
        EXPECT_EQ(at.height, X_SCREEN_HEIGHT) << what;
        ExpectPresentedInto(0, 0, X_SCREEN_WIDTH, X_SCREEN_HEIGHT, what);
    }

    // Moves the pointer to a screen position and waits until the host places the cursor
    // at the expected screen position (client origin plus client pixels).
    void ExpectPointerAt(int screenX, int screenY, int expectedX, int expectedY, const char* what)
    {
        ASSERT_EQ(x.Xdotool({"mousemove", std::to_string(screenX), std::to_string(screenY)}), 0) << what;
        int cx = -1, cy = -1;
        EXPECT_TRUE(FramesUntil([&] { PumpMessages(); HostGetCursorPosition(&cx, &cy); },
                                [&] { return cx == expectedX && cy == expectedY; }))
            << what << ": the cursor is at " << cx << ", " << cy;
    }

    TestInstall install{"sdl-display"};
    FramesFolder frames{install.folder + "/frames"};
    bool created = false;
};

TEST_F(SdlDisplay, FullScreenCoversTheScreenAWindowKeepsItsClientSizeAndCtrlAsksForAWindow)
{
    ASSERT_NE(InitGraphics(""), nullptr);
    ASSERT_TRUE(TheDisplay->flags & FullScreen);
    const int driver = TheDisplay->driverIndex;
    const int small = FindMode(driver, 640, 480, 16);
    const int large = FindMode(driver, 800, 600, 16);
    ASSERT_GE(small, 0);
    ASSERT_GE(large, 0);

    // The start display: full screen, the 640x480 frames scaled over the whole screen,
    // and the pointer's screen position read back in frame pixels.
    ExpectFullScreen("full screen 640x480");
    ExpectPointerAt(512, 384, 320, 240, "full screen 640x480");
    ExpectPointerAt(1023, 0, 639, 0, "full screen 640x480");

    // A window of the mode's size: the frames as they are, where the window is.
    ASSERT_EQ(ChangeDisplayMode(driver, small, 1, 1), 0);
    EXPECT_TRUE(TheDisplay->flags & Windowed);
    EXPECT_FALSE(TheDisplay->flags & FullScreen);
    Placement at = WindowPlacement();
    EXPECT_EQ(at.width, 640);
    EXPECT_EQ(at.height, 480);
    ExpectPresentedInto(at.x, at.y, 640, 480, "windowed 640x480");
    ExpectPointerAt(at.x + 10, at.y + 20, at.x + 10, at.y + 20, "windowed 640x480");

    // Full screen again at another size.
    ASSERT_EQ(ChangeDisplayMode(driver, large, 0, 1), 0);
    EXPECT_TRUE(TheDisplay->flags & FullScreen);
    ExpectFullScreen("full screen 800x600");
    ExpectPointerAt(512, 384, 400, 300, "full screen 800x600");

    // Ctrl held on the keyboard while the start display is set: a window.
    const std::string window = FocusedWindow(GAME_TITLE);
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(x.Xdotool({"keydown", "ctrl"}), 0);
    EXPECT_TRUE(FramesUntil([] {}, [] { return HostIsKeyHeld(HOST_KEY_CONTROL) == 1; })) << "Ctrl never arrived";
    ASSERT_EQ(SetStartDisplay(), 0);
    EXPECT_EQ(x.Xdotool({"keyup", "ctrl"}), 0);
    EXPECT_TRUE(TheDisplay->flags & Windowed);
    EXPECT_EQ(TheDisplay->width, 640);
    at = WindowPlacement();
    EXPECT_EQ(at.width, 640);
    EXPECT_EQ(at.height, 480);
    ExpectPresentedInto(at.x, at.y, 640, 480, "windowed by Ctrl");
}

}  // namespace
