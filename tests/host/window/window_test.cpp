/*
 * Drives the host window through its null backend, and once through SDL: creation and modes,
 * cursor coordinates, the event queue with its held keys, and presented frames written as BMP
 * files. The window, queue, clock and frame count are shared state reached without a handle, so
 * each test depends on the order of its calls. Frame tests choose a folder through the
 * environment, present pixels and then decode the written file with the small readers at the top,
 * which use nothing of the code that wrote it.
 */
#include "host/window/window.h"

#include "host/system/environment.h"
#include "host/window/frame_file.h"
#include "host/window/surface.h"
#include "host/window/virtual_keys.h"
#include "tests/host/window/window_test_support.h"

#include <SDL.h>

using HostWindow = NullHostTest;

namespace {
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes, lowest first, without a range check, so the caller must know that the file is
// long enough. The top byte is made unsigned before the shift to keep it out of an int's sign bit.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t(bytes[at + 3]) << 24);
}

// The 0x00RRGGBB pixel at (x, y) of a 24-bit bottom-up BMP.
uint32_t BmpPixel(const std::vector<uint8_t>& bytes, int x, int y)
{
    const int width = static_cast<int>(Le32(bytes, 18));
    const int height = static_cast<int>(Le32(bytes, 22));
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 and takes 12.
    const size_t row = ((static_cast<size_t>(width) * 3) + 3) & ~size_t(3);
    // The bottom row is stored first, so y is counted from the end. In a 3 by 2 image, pixel (2,
    // 1) lies at 54 + 0 + 6 = 60.
    const size_t at = Le32(bytes, 10) + (row * static_cast<size_t>(height - 1 - y)) + (static_cast<size_t>(x) * 3);
    // The file holds blue, green, red, which read lowest byte first already gives 0x00RRGGBB.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16);
}
}

TEST_F(HostWindow, CreateShowMinimiseRestoreDestroy)
{
    EXPECT_EQ(HostWindowExists(), 0);
    ASSERT_EQ(HostCreateWindow("Quarvel Golf 2", 640, 480, HostWindowMode::WINDOWED), 1) << HostWindowError();
    EXPECT_EQ(HostWindowExists(), 1);
    EXPECT_EQ(HostWindowIsVisible(), 0);  // created hidden
    int width = 0;
    int height = 0;
    HostGetClientSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    // There is one main window at a time; a second request fails with a message instead of
    // replacing it.
    EXPECT_EQ(HostCreateWindow("again", 320, 200, HostWindowMode::WINDOWED), 0);
    EXPECT_STREQ(HostWindowError(), "the main window already exists");

    HostShowWindow();
    EXPECT_EQ(HostWindowIsVisible(), 1);
    // Showing a visible window again must add no second activation to the queue, which is counted
    // below.
    HostShowWindow();
    HostMinimiseWindow();
    EXPECT_EQ(HostWindowIsMinimised(), 1);
    HostMinimiseWindow();
    HostRestoreWindow();
    EXPECT_EQ(HostWindowIsMinimised(), 0);
    EXPECT_EQ(HostWindowIsVisible(), 1);
    // Showing gives the foreground, once; the program minimises and restores only in
    // answer to a change it was told of, so those are not told again.
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, HostEventKind::ACTIVATE);
    EXPECT_EQ(events[0].active, 1);

    ASSERT_EQ(HostSetWindowMode(800, 600, HostWindowMode::FULL_SCREEN_DESKTOP), 1);
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::FULL_SCREEN_DESKTOP);
    HostGetClientSize(&width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // A refused mode changes nothing, so the client width read next is still 800.
    EXPECT_EQ(HostSetWindowMode(0, 600, HostWindowMode::WINDOWED), 0);
    HostGetClientSize(&width, &height);
    EXPECT_EQ(width, 800);

    HostDestroyWindow();
    EXPECT_EQ(HostWindowExists(), 0);
    HostDestroyWindow();  // twice is harmless
    // A mode can only be set on an existing window, and this call must not create one.
    EXPECT_EQ(HostSetWindowMode(640, 480, HostWindowMode::WINDOWED), 0);
    EXPECT_EQ(HostCreateWindow("bad", 0, 480, HostWindowMode::WINDOWED), 0);
    EXPECT_EQ(HostWindowExists(), 0);
}

TEST_F(HostWindow, ClientOriginAndCursorInScreenCoordinates)
{
    // Starts at -1, so that reading 0 proves the call wrote its answer even without a window.
    int x = -1;
    int y = -1;
    HostGetClientOrigin(&x, &y);  // no window
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    int screenWidth = 0;
    int screenHeight = 0;
    HostGetScreenSize(&screenWidth, &screenHeight);
    EXPECT_EQ(screenWidth, 1024);
    EXPECT_EQ(screenHeight, 768);

    SetNullClientOriginForTest(100, 50);
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostGetClientOrigin(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);

    HostSetCursorPosition(420, 290);  // screen: client (320, 240)
    HostGetCursorPosition(&x, &y);
    EXPECT_EQ(x, 420);
    EXPECT_EQ(y, 290);

    HostEvent move;
    move.kind = HostEventKind::MOUSE_MOVE;
    move.x = 10;
    move.y = 20;
    // Mouse events carry client coordinates, while the cursor is reported on the screen: (10, 20)
    // plus the origin (100, 50) reads as (110, 70).
    HostPushEventForTest(move);
    HostGetCursorPosition(&x, &y);
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 70);

    // Full screen: client and screen are one.
    ASSERT_EQ(HostSetWindowMode(640, 480, HostWindowMode::FULL_SCREEN_DESKTOP), 1);
    HostGetClientOrigin(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The cursor has kept its place in the client area, so with the origin now at zero it reads as
    // (10, 20) without having been moved.
    HostGetCursorPosition(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    HostSetRelativeMouseMode(1);
    EXPECT_EQ(HostRelativeMouseMode(), 1);
    HostShowCursor(0);
    EXPECT_EQ(HostCursorShown(), 0);
    HostSetRelativeMouseMode(0);
    HostShowCursor(1);
    EXPECT_EQ(HostRelativeMouseMode(), 0);
    EXPECT_EQ(HostCursorShown(), 1);
}

TEST_F(HostWindow, QueueIsFirstInFirstOutAndHeldKeysFollowIt)
{
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    const int keys[] = {HOST_KEY_CONTROL, 'Q', HOST_KEY_MOUSE_RIGHT};
    for (int key : keys) {
        HostEvent down;
        down.kind = HostEventKind::KEY_DOWN;
        down.key = key;
        HostPushEventForTest(down);
    }
    HostEvent up;
    up.kind = HostEventKind::KEY_UP;
    up.key = 'Q';
    HostPushEventForTest(up);

    // Held keys change as soon as an event is pushed; nothing has been taken from the queue yet.
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_CONTROL), 1);
    EXPECT_EQ(HostIsKeyHeld('Q'), 0);
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_MOUSE_RIGHT), 1);
    // Zero, negative numbers and 256 are outside the key range and answer as not held.
    EXPECT_EQ(HostIsKeyHeld(0), 0);
    EXPECT_EQ(HostIsKeyHeld(-3), 0);
    EXPECT_EQ(HostIsKeyHeld(256), 0);

    const auto events = Drain();
    // Three presses and one release: the press of Q stays queued although the key is up again.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key, HOST_KEY_CONTROL);
    EXPECT_EQ(events[1].key, 'Q');
    EXPECT_EQ(events[2].key, HOST_KEY_MOUSE_RIGHT);
    EXPECT_EQ(events[3].kind, HostEventKind::KEY_UP);

    // A new window starts with nothing held and nothing queued.
    HostPushEventForTest(up);
    // Control is still held and one release is queued at this point; destroying the window drops
    // both.
    HostDestroyWindow();
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_CONTROL), 0);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(HostWindow, FramesFolderGetsEachFrameAsABmp)
{
    const std::string frames = folder.File("frames");  // made on the first frame
    env.Set(HOST_ENV_FRAMES, frames);
    // 3 pixels wide: each row is 9 bytes padded to 12.
    const uint32_t first[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456, 0x00FFFFFF, 0x00000000};
    const uint32_t second[] = {0x00010203, 0x00040506, 0x00070809, 0x000A0B0C, 0x000D0E0F, 0x00101112};
    ASSERT_EQ(HostPresentFrame(first, 3, 2), 1) << HostWindowError();  // no window: the folder still sees it
    ASSERT_EQ(HostCreateWindow("t", 3, 2, HostWindowMode::WINDOWED), 1);
    ASSERT_EQ(HostPresentFrame(second, 3, 2), 1) << HostWindowError();
    EXPECT_EQ(HostPresentedFrameCount(), 2u);

    const auto bytes = ReadBytes(frames + "/frame000001.bmp");
    // A 54-byte header and two padded rows of 12 bytes.
    ASSERT_EQ(bytes.size(), 54u + (12u * 2u));
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 18), 3u);
    EXPECT_EQ(Le32(bytes, 22), 2u);
    EXPECT_EQ(bytes[28], 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(BmpPixel(bytes, x, y), first[(y * 3) + x]) << x << "," << y;
    // The bottom row comes first and has 9 bytes of pixels, so its padding starts at 54 + 9.
    EXPECT_EQ(bytes[54 + 9], 0);  // padding of the bottom row

    const auto secondBytes = ReadBytes(frames + "/frame000002.bmp");
    ASSERT_EQ(secondBytes.size(), bytes.size());
    // The numbering ran on when the window was created, so the frame shown before it was number 1
    // and this is number 2.
    EXPECT_EQ(BmpPixel(secondBytes, 2, 1), 0x00101112u);
    EXPECT_FALSE(std::filesystem::exists(frames + "/frame000003.bmp"));
}

TEST_F(HostWindow, BadFramesAreRefusedAndAnUnwritableFolderIsReported)
{
    const uint32_t pixel = 0;
    EXPECT_EQ(HostPresentFrame(nullptr, 1, 1), 0);
    EXPECT_EQ(HostPresentFrame(&pixel, 0, 1), 0);
    // The buffer holds a single pixel, so the size must be refused before any pixel is read.
    EXPECT_EQ(HostPresentFrame(&pixel, 1, HOST_MAX_FRAME_SIDE + 1), 0);
    // Refused frames are not counted.
    EXPECT_EQ(HostPresentedFrameCount(), 0u);

    // A file where the folder should be.
    env.Set(HOST_ENV_FRAMES, folder.Write("frames", "not a folder"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(HostPresentFrame(&pixel, 1, 1), 0);
    EXPECT_EQ(HostPresentFrame(&pixel, 1, 1), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string(HostWindowError()).find("frames"), std::string::npos) << HostWindowError();
    // Said once, not every frame.
    EXPECT_EQ(errors.find("birdwood:"), errors.rfind("birdwood:")) << errors;
}

// Only a frame someone sees is turned into pixels: on the null host, one the frames folder
// keeps. The others still count and still move the clock, so a run is timed the same.
TEST_F(HostWindow, OnlyTheFramesTheFolderKeepsAreSeen)
{
    HostDrawDevice* device = HostCreateDrawDevice(4, 2, 16);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    ASSERT_EQ(HostCreateScreenSurfaces(device, &primary, &back), DD_OK);
    const std::string frames = folder.File("frames");
    // A step of 5 keeps frames 5 and 10, and 4 keeps 4 and 8. A step that is not a number keeps
    // every frame, and without a folder the step has no effect.
    struct Case {
        const char* folderValue;  // null: BIRDWOOD_FRAMES unset
        const char* every;        // null: BIRDWOOD_FRAMES_EVERY unset
        std::vector<uint32_t> seen;  // of frames 1..10
    } cases[] = {
        {nullptr, nullptr, {}},
        {nullptr, "5", {}},
        {"frames", nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"frames", "5", {5, 10}},
        {"frames", "4", {4, 8}},
        {"frames", "many", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        // Sets the frame count back, so each case numbers its frames from 1. The files go as well,
        // since those of the case before would have the same names.
        ResetWindowForTest();
        std::filesystem::remove_all(frames);
        if (c.folderValue)
            env.Set(HOST_ENV_FRAMES, frames);
        else
            env.Clear(HOST_ENV_FRAMES);
        if (c.every)
            env.Set(HOST_ENV_FRAMES_EVERY, c.every);
        else
            env.Clear(HOST_ENV_FRAMES_EVERY);
        std::vector<uint32_t> seen;
        for (uint32_t frame = 1; frame <= 10; ++frame) {
            // Asked before presenting, because the answer is about the frame still to come.
            if (HostNextFrameSeen())
                seen.push_back(frame);
            const uint32_t before = HostTickCount();
            ASSERT_EQ(HostPresentSurface(back), DD_OK);
            // Reading the virtual clock moves it too, so two readings around a present differ by
            // one frame step and one read step, seen or not.
            EXPECT_EQ(HostTickCount() - before, HOST_VIRTUAL_FRAME_STEP_MS + HOST_VIRTUAL_READ_STEP_MS) << frame;
            EXPECT_EQ(HostPresentedFrameCount(), frame);
            // A file must exist exactly when the frame was announced as seen.
            EXPECT_EQ(std::filesystem::exists(HostFrameFileName(frames.c_str(), frame)),
                      !seen.empty() && seen.back() == frame) << frame;
        }
        EXPECT_EQ(seen, c.seen) << (c.folderValue ? "folder" : "none") << " every " << (c.every ? c.every : "-");
    }

    // A lost surface is refused whether or not its frame is seen; a bad size too.
    env.Clear(HOST_ENV_FRAMES);
    ASSERT_EQ(HostNextFrameSeen(), 0);
    // Losing the primary is enough to stop its back buffer from being presented.
    HostLoseSurfaceForTest(primary);
    EXPECT_EQ(HostPresentSurface(back), DDERR_SURFACELOST);
    EXPECT_EQ(HostPresentUnseenFrame(0, 2), 0);
    // Still the ten frames of the last case; neither refusal was counted.
    EXPECT_EQ(HostPresentedFrameCount(), 10u);

    // Tests that read back what was drawn see every frame.
    HostSetEveryFrameSeenForTest(1);
    EXPECT_EQ(HostNextFrameSeen(), 1);
    HostSetEveryFrameSeenForTest(0);
    EXPECT_EQ(HostNextFrameSeen(), 0);
    // Someone looks at the sdl backend's window: it sees every frame.
    SetHostBackendForTest(HostBackend::SDL);
    EXPECT_EQ(HostNextFrameSeen(), 1);
    // Set back before the clean-up, so the rest runs on the null host again.
    SetHostBackendForTest(HostBackend::NULL_HOST);
    EXPECT_EQ(HostReleaseSurface(primary), DD_OK);
    HostDestroyDrawDevice(device);
}

TEST(HostFrameFile, NamesCountUpInSixDigits)
{
    EXPECT_EQ(HostFrameFileName("/tmp/f", 1), "/tmp/f/frame000001.bmp");
    // A slash at the end of the folder is not doubled.
    EXPECT_EQ(HostFrameFileName("/tmp/f/", 123456), "/tmp/f/frame123456.bmp");
    // Six digits are the least, not the most: a longer number is written in full.
    EXPECT_EQ(HostFrameFileName("d", 1234567), "d/frame1234567.bmp");
}

// The sdl backend on SDL's display-less video driver: the same calls, a real SDL window.
TEST_F(HostWindow, SdlBackendRunsOnTheDummyVideoDriver)
{
    // Has to be set before the window is created, since SDL reads it when its video part starts.
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set(HOST_ENV_FRAMES, folder.File("frames"));
    SetHostBackendForTest(HostBackend::SDL);
    // The clock is set up anew after the change of backend, and under SDL it is no longer virtual.
    ResetClockForTest();
    EXPECT_EQ(HostClockIsVirtual(), 0);
    if (!HostCreateWindow("Quarvel Golf 2", 64, 48, HostWindowMode::WINDOWED))
        GTEST_SKIP() << HostWindowError();
    std::vector<uint32_t> pixels(64 * 48, 0x00336699);
    HostShowWindow();
    EXPECT_EQ(HostPresentFrame(pixels.data(), 64, 48), 1) << HostWindowError();
    EXPECT_EQ(HostSetWindowMode(32, 24, HostWindowMode::WINDOWED), 1) << HostWindowError();
    // The frame is still 64 by 48 while the window is now 32 by 24: a frame need not match the
    // window's size.
    EXPECT_EQ(HostPresentFrame(pixels.data(), 64, 48), 1) << HostWindowError();
    HostSetRelativeMouseMode(1);
    HostSetCursorPosition(5, 6);
    int x = 0;
    int y = 0;
    HostGetCursorPosition(&x, &y);
    HostSetRelativeMouseMode(0);
    HostPumpEvents();
    Drain();
    HostDestroyWindow();
    EXPECT_EQ(HostWindowExists(), 0);
    // Destroying the window also shuts down SDL's video part, not just the window.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder.File("frames/frame000002.bmp")));
}
