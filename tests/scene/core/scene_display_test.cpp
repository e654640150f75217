/*
 * Powers up the scene library on the null host and checks its mode selection, flat and glass
 * polygons, textured quads, presentation and flags. Most checks read the back buffer as RGB
 * instead of trusting return values, so a drawing test must select a mode first: that is what
 * gives the library a back buffer. The fixture carries one library block through PreInitialise_,
 * Analyse_ and PowerUp_, and resets the library after each test so that nothing carries over. The
 * last test needs no library and only checks the sample texture files on disk.
 */
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/library_host_services.h"
#include "scene/core/scene_entries.h"
#include "tests/fixtures/null_host_window.h"
#include "tools/sampledata/scene_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The library powered up on the null host with a window, as the game leaves it after
// loading and selecting its one driver.
class SceneLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so it has to cope
        // with a half-finished start.
        ASSERT_TRUE(OpenNullHostWindow());
        // These tests read back what the library drew.
        HostSetEveryFrameSeenForTest(1);
        block = std::make_unique<LibraryBlock>();
        block->hostServices = &LibraryHostServices();
        // No driver is current while Analyse_ fills the table. Index 0 is chosen only afterwards,
        // once the first entry exists.
        block->currentDriver = -1;
        ASSERT_EQ(PreInitialise_(block.get()), 1);
        ASSERT_EQ(Analyse_(1, block.get()), 1);
        block->currentDriver = 0;
        int word = 0;
        ASSERT_EQ(PowerUp_("data\\", "dll\\", block.get(), &word), 1);
        // The process id keeps test processes running at the same time out of each other's files.
        folder = fs::temp_directory_path() / ("scene-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The library is reset while the host window is still open, the reverse of SetUp. The
        // block outlives this call because it is destroyed with the fixture object.
        ResetSceneLibraryForTest();
        HostSetEveryFrameSeenForTest(0);
        CloseNullHostWindow();
        std::error_code ignored;
        // The overload taking an error code does not throw, so a failed clean-up cannot fail the
        // test.
        fs::remove_all(folder, ignored);
    }

    // Gives the table index that SelectDriverMode_ expects, or -1 when no mode matches.
    // SelectDriverMode_ takes -1 as the request for a window, so a size missing from the table
    // would not be refused as an unknown mode.
    int ModeIndex(uint32_t width, uint32_t height, uint32_t bits) const
    {
        const DriverEntry& driver = block->drivers[0];
        for (int i = 0; i < driver.modeCount; ++i)
            if (driver.modes[i].width == width && driver.modes[i].height == height &&
                driver.modes[i].bitsPerPixel == bits)
                return i;
        return -1;
    }

    // The globals hold the address of the library's surface pointer, hence the dereference. Fetch
    // it again after each mode change or power-down rather than keeping the result; after
    // PowerDown_ it is null.
    HostSurface* BackBuffer() const
    {
        LibraryGlobals globals{};
        GetLibraryGlobals_(&globals);
        return *globals.backBuffer;
    }

    // Converts the whole back buffer on each call and picks one 0xRRGGBB value, row by row: at
    // width 640, (10, 10) is element 6410. The coordinates are not checked, so they must lie
    // inside the current mode. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    uint32_t Pixel(int x, int y) const
    {
        HostSurfaceDesc desc{};
        EXPECT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
        std::vector<uint32_t> rgb(static_cast<size_t>(desc.width) * desc.height);
        EXPECT_EQ(HostSurfaceToRgb(BackBuffer(), rgb.data(), static_cast<int>(rgb.size())), DD_OK);
        return rgb[static_cast<size_t>(y) * desc.width + x];
    }

    // Pixels are 0xRRGGBB, row by row, whatever the depth of the file. A failed write is recorded
    // but the path is still returned, so the load that follows fails too.
    std::string WriteTexture(const std::string& name, int width, int height, int bits,
                             const std::vector<uint32_t>& pixels)
    {
        const std::string path = (folder / name).string();
        std::string error;
        EXPECT_TRUE(WriteRawTexture(path, width, height, bits, pixels, &error)) << error;
        return path;
    }

    std::unique_ptr<LibraryBlock> block;
    fs::path folder;
};

TEST_F(SceneLibraryTest, DescribesOneDefaultDriver)
{
    const DriverEntry& driver = block->drivers[0];
    EXPECT_EQ(block->driverCount, 1);
    EXPECT_EQ(driver.type, DRIVER_TYPE_DEFAULT);
    EXPECT_GT(std::strlen(driver.name), 0u);
    EXPECT_EQ(driver.modeCount, 6);
    // Three sizes at two depths make six modes. As the count is also six, the table holds these
    // and no others.
    for (uint32_t bits : {8u, 16u})
        for (auto size : {std::pair{640u, 480u}, std::pair{800u, 600u}, std::pair{1024u, 768u}})
            EXPECT_GE(ModeIndex(size.first, size.second, bits), 0) << size.first << "x" << bits;
    for (int i = 0; i < driver.modeCount; ++i)
        EXPECT_NE(driver.modes[i].windowedCapable, 0u);
    EXPECT_GE(driver.viewLayoutStep, 1);
    EXPECT_EQ(driver.colourDepth, 16);
    EXPECT_EQ(driver.wantsDebugLog, 0);
    EXPECT_NE(driver.hasLogo, 0);
    EXPECT_STREQ(driver.logoName, "gfx2\\SCENELOG");
    EXPECT_EQ(driver.defaultOptions.values[GOLF_FLAG_VIDEO_MEMORY], 0);
    // Nothing in SetUp sets the flags, so the live ones must still match the driver's defaults.
    EXPECT_EQ(GetGolfFlags_().values[0], driver.defaultOptions.values[0]);
}

TEST_F(SceneLibraryTest, RefusesBlocksWithoutServicesAndFullTables)
{
    // Value-initialised, so its hostServices pointer is null.
    LibraryBlock bare{};
    EXPECT_EQ(PreInitialise_(&bare), 0);
    EXPECT_EQ(PreInitialise_(nullptr), 0);
    // Pretends the table is full. Analyse_ must then refuse without moving the count, as one more
    // entry would land past the end of the array.
    block->driverCount = LIBRARY_MAX_DRIVERS;
    EXPECT_EQ(Analyse_(1, block.get()), 0);
    EXPECT_EQ(block->driverCount, LIBRARY_MAX_DRIVERS);
}

TEST_F(SceneLibraryTest, FullScreenModesFillTheDesktopScaled)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(800, 600, 16)), 1);
    HostSurfaceDesc desc{};
    ASSERT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
    EXPECT_EQ(desc.width, 800);
    EXPECT_EQ(desc.height, 600);
    EXPECT_EQ(desc.pixelFormat.rgbBitCount, 16u);
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::FULL_SCREEN_DESKTOP);
    EXPECT_TRUE(HostWindowIsVisible());

    // Changes mode without powering down in between; the back buffer must follow to the new depth.
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 8)), 1);
    ASSERT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
    EXPECT_EQ(desc.pixelFormat.rgbBitCount, 8u);
    LibraryGlobals globals{};
    GetLibraryGlobals_(&globals);
    HostPalette* palette = nullptr;
    EXPECT_EQ(HostGetSurfacePalette(*globals.primarySurface, &palette), DD_OK);
}

TEST_F(SceneLibraryTest, WindowTakesTheClientSize)
{
    // The window size has to be set before the mode is selected, because the back buffer copies
    // it. 512 x 384 is not in the mode table, so the size can only come from the window.
    ASSERT_TRUE(HostSetWindowMode(512, 384, HostWindowMode::WINDOWED));
    ASSERT_EQ(SelectDriverMode_(1, -1), 1);
    HostSurfaceDesc desc{};
    ASSERT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
    EXPECT_EQ(desc.width, 512);
    EXPECT_EQ(desc.height, 384);
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::WINDOWED);
}

TEST_F(SceneLibraryTest, RefusesModesItDoesNotHave)
{
    ASSERT_EQ(SelectDriverMode_(1, 0), 1);
    // Valid indices run from 0 to 5, and -1 means a window. The list therefore tries the first bad
    // value on either side, -2 and 6, and two far beyond.
    for (int mode : {-2, 6, 51, 1000})
        EXPECT_EQ(SelectDriverMode_(1, mode), 0) << mode;
    // Mode 0 was accepted a moment ago, so its refusal now comes from the power-down alone.
    PowerDown_();
    EXPECT_EQ(SelectDriverMode_(1, 0), 0);
    LibraryGlobals globals{};
    GetLibraryGlobals_(&globals);
    EXPECT_EQ(*globals.backBuffer, nullptr);
}

TEST_F(SceneLibraryTest, PolygonsAndRectanglesFillTheirPixels)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    // On a 16-bit display the colour is a 5-6-5 pixel: 255 becomes 31 in five bits, and 31 shifted
    // left by 11 is 0xF800.
    const int red = GetNearestColourRender_(255, 0, 0, 0);
    EXPECT_EQ(red, 0xF800);
    const ScreenVertex quad[4] = {{10, 10}, {20, 10}, {20, 15}, {10, 15}};
    DrawPoly_(quad, 4, red, nullptr, 0);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(19, 14), 0xFF0000u);
    EXPECT_EQ(Pixel(20, 14), 0u);  // right edge exclusive
    EXPECT_EQ(Pixel(19, 15), 0u);  // bottom edge exclusive
    EXPECT_EQ(Pixel(9, 10), 0u);

    const ScreenVertex corners[2] = {{40, 30}, {30, 20}};  // any two opposite corners
    DrawPoly_(corners, 2, GetNearestColourRender_(0, 0, 255, 0), nullptr, 0);
    EXPECT_EQ(Pixel(30, 20), 0x0000FFu);
    EXPECT_EQ(Pixel(39, 29), 0x0000FFu);
    EXPECT_EQ(Pixel(40, 29), 0u);

    // The meter's panel mode: half-translucent, tinted by the colour number (4 red,
    // 3 green, others grey), over black here.
    const ScreenVertex panel[2] = {{100, 100}, {110, 110}};
    DrawPoly_(panel, 2, 4, nullptr, 0x10117);
    const uint32_t tinted = Pixel(105, 105);
    // Half of 255 is about 128. Five-bit channels move in steps of about 8, hence the tolerance.
    EXPECT_NEAR(static_cast<int>(tinted >> 16), 128, 8);
    EXPECT_EQ(tinted & 0xFFFFu, 0u);
    EXPECT_EQ(Pixel(110, 105), 0u);
    const ScreenVertex greenPanel[2] = {{200, 100}, {210, 110}};
    DrawPoly_(greenPanel, 2, 3, nullptr, 0x10117);
    const uint32_t green = Pixel(205, 105);
    EXPECT_GT((green >> 8) & 0xFF, (green >> 16) & 0xFF);
    EXPECT_NEAR(static_cast<int>((green >> 8) & 0xFF), 128, 8);

    // Off-screen parts are clipped, not written outside the buffer.
    const ScreenVertex huge[4] = {{-100, -100}, {10000, -100}, {10000, 5}, {-100, 5}};
    DrawPoly_(huge, 4, red, nullptr, 0);
    EXPECT_EQ(Pixel(639, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(639, 5), 0u);
}

TEST_F(SceneLibraryTest, GlassBlendsEachPixelOnce)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    uint8_t glass[LIBRARY_GLASS_TABLE_SIZE];
    SetGlassColour_(255, 255, 255, 128, glass);
    // The diagonal pixels belong to one of the quad's two triangles only.
    const ScreenVertex quad[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    DrawPoly_(quad, 4, 0, glass, 0xb);
    // A strength of 128 over black gives about half white. A pixel blended twice would come to
    // about three quarters, so a diagonal covered by both triangles would stand out against the
    // corner pixel.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Pixel(i, i), Pixel(0, 7)) << i;
    EXPECT_NE(Pixel(3, 3), 0u);
    EXPECT_NE(Pixel(3, 3), 0xFFFFFFu);
}

TEST_F(SceneLibraryTest, PaletteDisplayGlassMapsEntries)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 8)), 1);
    // At 8 bits the colours returned are palette indices, not packed pixels.
    EXPECT_EQ(GetNearestColourRender_(0, 0, 0, 0), 0);
    const int white = GetNearestColourRender_(255, 255, 255, 0);
    uint8_t glass[LIBRARY_GLASS_TABLE_SIZE];
    SetGlassColour_(255, 255, 255, 255, glass);
    // The table is indexed by the entry already on screen and gives the entry to write. At full
    // strength white replaces black, so entry 0 maps to white, and the quad below turns the black
    // buffer white.
    EXPECT_EQ(glass[0], white);
    const ScreenVertex quad[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    DrawPoly_(quad, 4, 0, glass, 0xb);
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFu);
}

TEST_F(SceneLibraryTest, TexturedQuadsSampleTheirTexelsAndSkipBlackWhenKeyed)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    // 4 x 2 texels: red, green, black, blue / white row.
    const std::vector<uint32_t> texels = {0xFF0000, 0x00FF00, 0x000000, 0x0000FF,
                                          0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    ASSERT_EQ(LoadXTexture_(3, WriteTexture("t.RAW", 4, 2, 16, texels).c_str(), 0), 1);
    const int grey = GetNearestColourRender_(128, 128, 128, 0);
    const ScreenVertex backing[2] = {{0, 0}, {100, 100}};
    DrawPoly_(backing, 2, grey, nullptr, 0);
    // Read back rather than written as 0x808080, since 128 is rounded when stored in 5-6-5.
    const uint32_t greyRgb = Pixel(50, 50);

    // Texels (0,0)-(4,1) stretched to 8 x 2 pixels at (10, 10), keyed.
    const TexturedVertex quad[4] = {{10, 10, 0, 0}, {18, 10, 4, 0}, {18, 12, 4, 1}, {10, 12, 0, 1}};
    // Four texels over eight pixels give two pixels each: red at 10 and 11, green at 12 and 13,
    // black at 14 and 15, blue at 16 and 17. The v range of 0 to 1 covers the first row only, so
    // white must not show.
    DrawXTexture_(quad, 4, 3, 1);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(11, 11), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 10), 0x00FF00u);
    EXPECT_EQ(Pixel(14, 10), greyRgb);  // black texel under the key
    EXPECT_EQ(Pixel(17, 11), 0x0000FFu);
    EXPECT_EQ(Pixel(18, 10), greyRgb);
    // The same quad without the key: the black texel now overwrites the grey.
    DrawXTexture_(quad, 4, 3, 0);
    EXPECT_EQ(Pixel(14, 10), 0u);

    // An 8-bit texture on a 16-bit display goes through its own palette.
    ASSERT_EQ(LoadXTexture_(4, WriteTexture("p.RAW", 1, 1, 8, {0xFF0000}).c_str(), 0), 1);
    const TexturedVertex one[4] = {{30, 30, 0, 0}, {31, 30, 1, 0}, {31, 31, 1, 1}, {30, 31, 0, 1}};
    DrawXTexture_(one, 4, 4, 0);
    EXPECT_EQ(Pixel(30, 30), 0xFF0000u);
    DrawXTexture_(one, 4, 9, 0);  // no texture under the id: nothing
}

TEST_F(SceneLibraryTest, BoxPiecesHoldAtEverySizeAndAtTheScreenEdge)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    // A 24 x 8 sheet: an 8 x 8 piece (red, its last column blue, its last row white) at
    // (0, 0), magenta beside it, and a 1-pixel piece of green at (16, 0).
    std::vector<uint32_t> texels(24 * 8, 0xFF00FF);
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++)
            texels[(r * 24) + c] = c == 7 ? 0x0000FF : (r == 7 ? 0xFFFFFF : 0xFF0000);
    texels[16] = 0x00FF00;
    ASSERT_EQ(LoadXTexture_(5, WriteTexture("pieces.RAW", 24, 8, 16, texels).c_str(), 0), 1);

    // The piece stretched over 500 x 40 pixels shows its own texels only, to the last pixel.
    const TexturedVertex wide[4] = {{10, 10, 0, 0}, {510, 10, 8, 0}, {510, 50, 8, 8}, {10, 50, 0, 8}};
    // Each texel covers 62.5 x 5 pixels. The white row starts at y = 10 + 7 x 5 = 45, and magenta
    // at the right edge would mean sampling ran past the piece.
    DrawXTexture_(wide, 4, 5, 1);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(446, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(447, 10), 0x0000FFu);  // the last column from 10 + 7 x 62.5
    EXPECT_EQ(Pixel(509, 10), 0x0000FFu);
    EXPECT_EQ(Pixel(509, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(300, 49), 0xFFFFFFu);
    EXPECT_EQ(Pixel(510, 10), 0u);
    EXPECT_EQ(Pixel(300, 50), 0u);

    // The 1-pixel piece tiled one pixel at a time leaves no gap and takes nothing beside it.
    for (int k = 0; k < 100; k++) {
        const float x = static_cast<float>(100 + k);
        const TexturedVertex one[4] = {{x, 100, 16, 0}, {x + 1, 100, 17, 0}, {x + 1, 105, 17, 1}, {x, 105, 16, 1}};
        DrawXTexture_(one, 4, 5, 1);
    }
    for (int y = 100; y < 105; y++)
        for (int x = 100; x < 200; x++)
            ASSERT_EQ(Pixel(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(Pixel(200, 100), 0u);
    EXPECT_EQ(Pixel(100, 105), 0u);

    // Boxes cut by the screen's edges are drawn up to them.
    const TexturedVertex topLeft[4] = {{-20, -10, 0, 0}, {30, -10, 8, 0}, {30, 20, 8, 8}, {-20, 20, 0, 8}};
    // Clipping must not shift the mapping. A texel is 50 / 8 = 6.25 pixels wide, so screen column
    // 0 lies 20 pixels in, at texel column 3, which is red, and column 29 falls in the blue column
    // 7.
    DrawXTexture_(topLeft, 4, 5, 0);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(29, 10), 0x0000FFu);
    const TexturedVertex bottomRight[4] = {{620, 470, 0, 0}, {660, 470, 8, 0}, {660, 500, 8, 8}, {620, 500, 0, 8}};
    DrawXTexture_(bottomRight, 4, 5, 0);
    EXPECT_EQ(Pixel(639, 479), 0xFF0000u);
    EXPECT_EQ(Pixel(619, 479), 0u);
    const ScreenVertex fill[2] = {{600, 440}, {700, 520}};
    DrawPoly_(fill, 2, GetNearestColourRender_(0, 255, 0, 0), nullptr, 0);
    EXPECT_EQ(Pixel(639, 479), 0x00FF00u);
}

TEST_F(SceneLibraryTest, DamagedTexturesAreRefusedAndKeepTheOldOne)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    const std::string good = WriteTexture("good.RAW", 2, 2, 16, {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
    ASSERT_EQ(LoadXTexture_(1, good.c_str(), 0), 1);

    // All black, while the good texture is red, so a damaged file that replaced slot 1 would show
    // in the final pixel check.
    std::vector<uint8_t> bytes = BuildRawTexture(2, 2, 16, {0, 0, 0, 0});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> wrongMagic = bytes;
    wrongMagic[0] = 'X';
    std::vector<uint8_t> wrongDepth = bytes;
    wrongDepth[8] = 24;
    std::vector<uint8_t> huge = bytes;
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    const Case cases[] = {
        {"short.RAW", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
        {"header.RAW", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6)},
        {"magic.RAW", wrongMagic},
        {"depth.RAW", wrongDepth},
        {"huge.RAW", huge},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before LoadXTexture_ opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                     static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(LoadXTexture_(1, path.c_str(), 0), 0) << c.name;
    }
    EXPECT_EQ(LoadXTexture_(1, (folder / "missing.RAW").string().c_str(), 0), 0);
    // Ids run from 0 to LIBRARY_MAX_TEXTURES - 1. The file is good, so only the id can cause these
    // two refusals.
    EXPECT_EQ(LoadXTexture_(LIBRARY_MAX_TEXTURES, good.c_str(), 0), 0);
    EXPECT_EQ(LoadXTexture_(-1, good.c_str(), 0), 0);

    const TexturedVertex quad[4] = {{0, 0, 0, 0}, {2, 0, 2, 0}, {2, 2, 2, 2}, {0, 2, 0, 2}};
    DrawXTexture_(quad, 4, 1, 0);
    EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
}

TEST_F(SceneLibraryTest, PresentsTheBackBufferWithTheCursorOnTop)
{
    ASSERT_EQ(SelectDriverMode_(1, ModeIndex(640, 480, 16)), 1);
    const ScreenVertex all[2] = {{0, 0}, {640, 480}};
    DrawPoly_(all, 2, GetNearestColourRender_(0, 0, 255, 0), nullptr, 0);
    HostSetCursorPosition(100, 100);
    // Counted from here, as selecting the mode may already have presented frames.
    const uint32_t before = HostPresentedFrameCount();
    EnableSoftwareCursor_(1);
    CopyToScreen_(1);
    EXPECT_EQ(HostPresentedFrameCount(), before + 1);
    // The arrow is not left in the back buffer.
    EXPECT_EQ(Pixel(101, 102), 0x0000FFu);
    ClearBackBuffer_();
    EXPECT_EQ(Pixel(101, 102), 0u);
    DisableSoftwareCursor_();
    CopyToScreen_(1);
    // Exactly two more than at the start, so ClearBackBuffer_ presented nothing itself.
    EXPECT_EQ(HostPresentedFrameCount(), before + 2);
}

TEST_F(SceneLibraryTest, OptimisingEndsAndFlagsRoundTrip)
{
    EXPECT_EQ(Optimising_(), 0);
    StartOptimise_();
    int calls = 1;
    // The cap keeps a search that never finishes from hanging the test. No mode or hole has been
    // set up here, and the search must still end.
    while (Optimising_() != 0 && calls < 100)
        ++calls;
    EXPECT_LT(calls, 100);
    EXPECT_EQ(Optimising_(), 0);

    GolfFlags flags{};
    for (int i = 0; i < GOLF_FLAG_COUNT; ++i)
        flags.values[i] = i * 3 - 7;
    SetGolfFlags_(flags);
    const GolfFlags back = GetGolfFlags_();
    EXPECT_EQ(std::memcmp(&back, &flags, sizeof flags), 0);
}

TEST(SceneSampleFiles, SheetsAreWrittenAtBothDepths)
{
    const fs::path install = fs::temp_directory_path() / ("scene-sample-" + std::to_string(getpid()));
    std::string error;
    ASSERT_TRUE(WriteSampleTextures(install.string(), &error)) << error;
    for (const char* depth : {"gfx2.16", "gfx2.8"}) {
        for (const char* name : {"InGmTe00", "InGmTH00", "InGmMe00"}) {
            const fs::path path = install / depth / "InGame" / (std::string(name) + ".RAW");
            ASSERT_TRUE(fs::exists(path)) << path;
            // Both layouts start with 12 bytes. At 8 bits a 768-byte palette and one byte per
            // pixel follow, 66316 in all; at 16 bits two bytes per pixel give 131084. The
            // std::string makes this compare text, not pointers.
            const size_t expected = depth == std::string("gfx2.8") ? 12 + 768 + 256 * 256 : 12 + 2 * 256 * 256;
            EXPECT_EQ(fs::file_size(path), expected) << path;
        }
    }
    fs::remove_all(install);
}

}  // namespace
