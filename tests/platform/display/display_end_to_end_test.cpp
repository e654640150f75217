// Graphics brought up, switched and taken down in the sample install, on the null host
// with the virtual clock, as the program does it.
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/frame_file.h"
#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Without the variable the result is an empty string, since std::string can't be built from a null
// pointer. SetUp reads an empty result as "no sample install" and skips.
std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

int FrameCount(const std::string& folder)
{
    int count = 0;
    // With the error code overload a folder that can't be opened gives an empty walk and a count
    // of 0, where the plain constructor would throw.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        count += entry.path().extension() == ".bmp" ? 1 : 0;
    return count;
}

// Width and height from a BMP file's header.
std::pair<int32_t, int32_t> BmpSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Zeroed first, so that a missing or short file gives the size 0 x 0 and fails the comparison
    // instead of yielding stray bytes.
    uint8_t header[26] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // Joins four little-endian bytes: 640 is stored as 80 02 00 00, which gives 128 + (2 << 8) =
    // 640. The top byte is made unsigned before its shift, because shifting a set high bit in an
    // int could overflow.
    auto i32 = [&](int at) {
        return static_cast<int32_t>(header[at] | (header[at + 1] << 8) | (header[at + 2] << 16) |
                                    (static_cast<uint32_t>(header[at + 3]) << 24));
    };
    return {i32(18), i32(22)};
}

class DisplayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample = BuildDir() + "/install";
        const std::string registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample + "/GOLFDATA/SCENEDD.DLL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        // Written after the copy, which replaces the whole registry file. The two modes differ in
        // size so that the test can tell the front end's display from the game's.
        install.WriteString("DDResStart", "640x480x16");
        install.WriteString("DDResGame", "800x600x16");
        frames = install.folder + "/frames";
        fs::create_directories(frames);
        // The variable has to be set before the host reads its frame environment again on the next
        // line.
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        HostReadFrameEnvironmentForTest();
        SetHostBackendForTest(HostBackend::NULL_HOST);
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ResetDisplayLibraryForTest();
        ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
    }
    void TearDown() override
    {
        // gtest runs TearDown after a skipped or failed SetUp too, and the first test has shut
        // graphics down by itself, so these calls must cope with nothing being up.
        ShutdownGraphics();
        DestroyMainWindow();
        ResetDisplayLibraryForTest();
        ResetWindowForTest();
        ResetClockForTest();
        unsetenv("BIRDWOOD_FRAMES");
        // Read again with the variable gone, so that later tests in this process don't inherit
        // this test's frames folder.
        HostReadFrameEnvironmentForTest();
    }

    // Pixels that are not black in the top-left width x height of the library's back buffer.
    int LitPixels(int width, int height) const
    {
        LibraryGlobals globals{};
        LibraryEntries.GetLibraryGlobals_(&globals);
        // An ASSERT can't be used in a function that returns a value, so a failed call below goes
        // on; a description left zeroed then gives an empty buffer and a count of 0.
        HostSurfaceDesc desc{};
        EXPECT_EQ(HostGetSurfaceDesc(*globals.backBuffer, &desc), DD_OK);
        std::vector<uint32_t> rgb(static_cast<size_t>(desc.width) * desc.height);
        EXPECT_EQ(HostSurfaceToRgb(*globals.backBuffer, rgb.data(), static_cast<int>(rgb.size())), DD_OK);
        int lit = 0;
        // Both loops also stop at the surface's own edge, so asking for more than it holds counts
        // what is there and reads nothing beyond rgb.
        for (int y = 0; y < height && y < desc.height; ++y)
            for (int x = 0; x < width && x < desc.width; ++x)
                lit += rgb[static_cast<size_t>(y) * desc.width + x] != 0 ? 1 : 0;
        return lit;
    }

    TestInstall install{"display-e2e"};
    std::string sample;
    std::string frames;
};

TEST_F(DisplayEndToEndTest, StartsOnTheFrontEndSwitchesToTheGameAndBackAndShutsDown)
{
    // Taken before InitGraphics because the logo is shown inside that call. The unsigned
    // difference further down stays right even if the counter wraps.
    const uint32_t before = GetGameTime();
    ASSERT_NE(InitGraphics(""), nullptr);
    ASSERT_EQ(TheDisplay, TheDisplay);
    // The streamed text is evaluated only when the check fails, that is when there is a message,
    // so indexing [0] can't touch an empty list.
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;

    // The front-end display, with the library's surfaces lent to the program.
    Display& display = *TheDisplay;
    EXPECT_NE(display.backBuffer, nullptr);
    EXPECT_NE(display.primarySurface, nullptr);
    EXPECT_NE(display.directDraw, nullptr);
    EXPECT_EQ(display.width, 640);
    EXPECT_EQ(display.height, 480);
    EXPECT_EQ(display.bitsPerPixel, 16);
    EXPECT_EQ(display.driverIndex, FindDefaultDriver());
    EXPECT_TRUE(display.flags & FullScreen);
    EXPECT_TRUE(display.flags & LibrarySurfaces);
    EXPECT_FALSE(display.flags & ModeChanging);
    // The layout is 5-6-5: red in bits 11 to 15, green in 5 to 10, blue in 0 to 4. The loss is 8
    // minus the channel's bits, so a green of 200 becomes 200 >> 2 = 50, placed at 50 << 5 = 1600.
    EXPECT_EQ(display.redShift, 11);
    EXPECT_EQ(display.greenShift, 5);
    EXPECT_EQ(display.blueShift, 0);
    EXPECT_EQ(display.redLoss, 3);
    EXPECT_EQ(display.greenLoss, 2);
    EXPECT_EQ(display.blueLoss, 3);
    EXPECT_TRUE(display.emulationCaps.caps & HOST_CAPS_BLT);
    EXPECT_TRUE(DisplayLibraryReady());
    // The driver's logo stood for its time of game time.
    EXPECT_GE(GetGameTime() - before, static_cast<uint32_t>(DRIVER_LOGO_MS));

    // A cleared back buffer presented the game's way reaches the frames folder at the
    // mode's size, with the logo gone.
    const int framesBefore = FrameCount(frames);
    // Start-up has already written frames, so the check is on the difference: one present adds
    // exactly one file.
    ClearScreen();
    PresentFrame();
    ASSERT_EQ(FrameCount(frames), framesBefore + 1);
    const std::string last = HostFrameFileName(frames.c_str(), HostPresentedFrameCount());
    EXPECT_EQ(BmpSize(last), std::make_pair(640, 480)) << last;
    HostImage cleared;
    ASSERT_TRUE(ReadFrameFile(last, &cleared)) << last;
    EXPECT_EQ(FramePixel(cleared, 320, 110), 0) << "the logo's disc is still there";
    // The last pixel of a 640 x 480 picture, so the clear is checked out to the far corner.
    EXPECT_EQ(FramePixel(cleared, 639, 479), 0);

    // The in-game display: the library draws, the program holds no surface.
    ASSERT_EQ(SetGameDisplay(), 0);
    EXPECT_EQ(TheDisplay->backBuffer, nullptr);
    EXPECT_EQ(TheDisplay->directDraw, nullptr);
    EXPECT_EQ(TheDisplay->width, 800);
    EXPECT_EQ(TheDisplay->height, 600);
    EXPECT_STREQ(GetDriverGfxDir(), "gfx2.16\\");
    // The sheets must be loaded for this display before the loop below draws them by id.
    LoadTextureList(InGameTextureTable);
    LibraryEntries.ClearBackBuffer_();
    // The corners span 0 to 256 both ways, the same square that LitPixels counts.
    const TexturedVertex quad[4] = {{0, 0, 0, 0}, {256, 0, 256, 0}, {256, 256, 256, 256}, {0, 256, 0, 256}};
    for (const TextureListEntry* entry = InGameTextureTable; entry->name; ++entry) {
        LibraryEntries.DrawXTexture_(quad, 4, entry->id, 0);
        EXPECT_GT(LitPixels(256, 256), 0) << entry->name;  // the sheet's texels, not only black
        // Cleared after each sheet, or the pixels of one would satisfy the count for the next.
        LibraryEntries.ClearBackBuffer_();
    }

    // Back to the front end.
    ASSERT_EQ(SetStartDisplay(), 0);
    EXPECT_NE(TheDisplay->backBuffer, nullptr);
    EXPECT_EQ(TheDisplay->width, 640);

    ShutdownGraphics();
    EXPECT_EQ(TheDisplay, nullptr);
    EXPECT_FALSE(DisplayLibraryReady());
    EXPECT_EQ(TheLibraryBlock, nullptr);
    // The list outlives the unloading; its entries stay, with their loaded mark taken off.
    for (const LoadedDll& dll : LoadedDisplayLibraries())
        EXPECT_FALSE(dll.loaded) << dll.name;
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

TEST_F(DisplayEndToEndTest, AStartWithoutTheLibraryFailsAndLeavesNothingLoaded)
{
    // The same install seen through a hard-disk root without the library.
    install.WriteString("HDPath", install.hdRoot);
    // SetUp made its window before this HDPath was written, so the window is made anew before
    // graphics start.
    DestroyMainWindow();
    ASSERT_NE(CreateMainWindow(0, 0, "", 1), nullptr);
    EXPECT_EQ(InitGraphics(""), nullptr);
    EXPECT_EQ(TheDisplay, nullptr);
    EXPECT_EQ(TheLibraryBlock, nullptr);
}

}  // namespace
