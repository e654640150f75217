/*
 * Feeds small hand-made inputs to the palette and bitmap readers and checks what they store. The
 * palette tests go from parsing text into 256 entries, through loading files into the display
 * record, to turning red, green and blue into a pixel value for the depth in use. The bitmap tests
 * build a file in memory, parse it with HostParseBmp, then patch header bytes of a good file to
 * reach other layouts and the refusals. The display record is shared through TheDisplay, so a test
 * that creates one shuts graphics down itself or leaves that to its fixture.
 */
#include "host/window/bmp.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/palette.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/graphics_install.h"
#include "tools/sampledata/image_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PaletteText, CountsAndShortFiles)
{
    PaletteEntry entries[256];
    // Fills the table with values the parser would not leave by chance, so an entry it skipped (7,
    // flags 9) can be told from one it wrote (flags 0).
    auto reset = [&] {
        for (int i = 0; i < 256; i++)
            entries[i] = PaletteEntry{7, 7, 7, 9};
    };
    std::string sixteen = "JASC-PAL\r\n0100\r\n16\r\n";
    for (int i = 0; i < 16; i++)
        sixteen += "1 2 3\r\n";
    // Red is the line number modulo 256, so entry 255 must end with red 255; the 44 colours after
    // it have no place in the table and are not counted.
    std::string many = "JASC-PAL\n0100\n300\n";
    for (int i = 0; i < 300; i++)
        many += std::to_string(i % 256) + " 1 2\n";
    // The expected count is of whole colour lines, not the number the header claims. The short
    // file claims 4 but has one full line and then "40 50", so it gives 1, and entry 1 must keep
    // its 7 because half a colour is not stored.
    struct {
        const char* what;
        std::string text;
        int read;
    } const cases[] = {
        {"300 colours", many, 256},
        {"16 colours", sixteen, 16},
        {"a short file", "JASC-PAL\n0100\n4\n10 20 30\n40 50", 1},
        {"values out of range", "JASC-PAL\n0100\n1\n300 -5 255\n", 1},
    };
    for (const auto& c : cases) {
        reset();
        int read = -1;
        ASSERT_EQ(ParsePaletteText(c.text.data(), c.text.size(), entries, &read), PaletteFileResult::OK) << c.what;
        EXPECT_EQ(read, c.read) << c.what;
        // With 256 colours read, entries[read] would lie one past the table.
        if (read < 256) {
            EXPECT_EQ(entries[read].red, 7) << c.what;  // the first entry not read keeps its value
            EXPECT_EQ(entries[read].flags, 9) << c.what;
        }
        EXPECT_EQ(entries[0].flags, 0) << c.what;
    }
    // Out-of-range values are clamped, not wrapped or refused: 300 becomes 255, -5 becomes 0 and
    // 255 stays.
    reset();
    const std::string out = "JASC-PAL\n0100\n1\n300 -5 255\n";
    int read = 0;
    ASSERT_EQ(ParsePaletteText(out.data(), out.size(), entries, &read), PaletteFileResult::OK);
    EXPECT_EQ(entries[0].red, 255);
    EXPECT_EQ(entries[0].green, 0);
    EXPECT_EQ(entries[255 - 255].blue, 255);
    reset();
    ASSERT_EQ(ParsePaletteText(many.data(), many.size(), entries, &read), PaletteFileResult::OK);
    EXPECT_EQ(entries[255].red, 255);
    // Refused are an empty file, a wrong first line, a file that ends before its count, and a
    // count that is not a number. The count pointer may be null here.
    for (const char* bad : {"", "RIFF PAL", "JASC-PAL\n", "JASC-PAL\n0100\nabc\n"})
        EXPECT_EQ(ParsePaletteText(bad, std::strlen(bad), entries, nullptr), PaletteFileResult::NOT_A_PALETTE) << bad;
}

// Gives each test a display record without a window. The game palette is reached through
// TheDisplay, so teardown frees it before graphics shut down; the identity palette has its own
// delete call.
class PaletteFile : public ::testing::Test {
protected:
    GraphicsInstall files{"palette"};
    void SetUp() override { ASSERT_NE(CreateDisplayRecord(0), nullptr); }
    void TearDown() override
    {
        FreeGamePalette();
        ShutdownGraphics();
        DeleteIdentityPalette();
    }
};

TEST_F(PaletteFile, SamplePaletteLoadsAndAMissingOneIsReported)
{
    LoadPaletteFile("gfx2\\frontend.pal");
    ASSERT_NE(TheDisplay->gamePalette, nullptr);
    // The second load must refill this same object instead of making another, so a pointer taken
    // after the first load stays good.
    GamePalette* first = TheDisplay->gamePalette;
    const PaletteColours& sample = SamplePalette();
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(TheDisplay->paletteEntries[i].red, sample[i][0]) << i;
        EXPECT_EQ(TheDisplay->paletteEntries[i].blue, sample[i][2]) << i;
    }
    LoadPaletteFile("gfx2\\InGame.pal");
    EXPECT_EQ(TheDisplay->gamePalette, first);
    EXPECT_TRUE(files.install.Messages().empty());

    // The odd value 99 shows that a failed load leaves the current colours as they were.
    TheDisplay->paletteEntries[3].red = 99;
    LoadPaletteFile("gfx2\\missing.pal");
    EXPECT_EQ(TheDisplay->paletteEntries[3].red, 99);
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "ERROR: Set Palette: Load File");
    EXPECT_EQ(messages[0].text, "Cannot find palete file");
}

TEST_F(PaletteFile, IdentityPaletteGatesTheSystemPaletteSteps)
{
    // Without an identity palette there is nothing to restore, and the call answers 0.
    EXPECT_EQ(RestoreSystemPalette(), 0);
    CreateIdentityPalette();
    EXPECT_EQ(IdentityPaletteExists(), 1);
    DeleteIdentityPalette();
    EXPECT_EQ(IdentityPaletteExists(), 0);
    EXPECT_EQ(RealizeGamePalette(), 0);  // no window
}

TEST(MakeColour, LibraryModeAndDepths)
{
    // A record alone has no primary surface, so the result is plain red, green, blue bytes and not
    // a packed pixel.
    ASSERT_NE(CreateDisplayRecord(0), nullptr);
    EXPECT_EQ(MakeColour(0x12, 0x34, 0x56), 0x123456u);  // no primary surface: library mode
    ShutdownGraphics();
    {
        // Sixteen-bit pixels keep the top 5, 6 and 5 bits. For 8, 4, 8 each part becomes 1, giving
        // 0x0800 + 0x20 + 1 = 0x0821, while 7, 3, 7 loses all its bits. The block ends this screen
        // before the 8-bit one is made.
        TestDisplay screen(8, 8, 16);
        struct {
            int r, g, b;
            uint32_t pixel;
        } const deep[] = {{0, 0, 0, 0}, {255, 255, 255, 0xFFFF}, {7, 3, 7, 0}, {8, 4, 8, 0x0821}, {255, 0, 0, 0xF800}};
        for (auto c : deep)
            EXPECT_EQ(MakeColour(c.r, c.g, c.b), c.pixel) << c.r << " " << c.g << " " << c.b;
    }
    TestDisplay screen(8, 8, 8);
    HostPaletteEntry entries[256];
    // The filler is far from the dark colours asked for below, so the four entries set next are
    // the real candidates.
    for (auto& e : entries)
        e = HostPaletteEntry{200, 200, 200, 0};
    entries[5] = HostPaletteEntry{10, 20, 30, 0};
    entries[9] = HostPaletteEntry{10, 20, 30, 0};
    entries[12] = HostPaletteEntry{12, 20, 30, 0};
    entries[40] = HostPaletteEntry{0, 0, 0, 0};
    ASSERT_EQ(HostSetPaletteEntries(screen.palette, 0, 256, entries), DD_OK);
    EXPECT_EQ(MakeColour(10, 20, 30), 5u);  // two identical entries: the lower index
    EXPECT_EQ(MakeColour(11, 20, 30), 5u);  // a tie between 5 and 12 keeps 5
    // Entry 12 is off by 1 in blue alone, while entry 5 is also off by 2 in red, so 12 is nearer.
    EXPECT_EQ(MakeColour(12, 20, 31), 12u);
    EXPECT_EQ(MakeColour(1, 1, 1), 40u);
    ASSERT_EQ(HostAttachPalette(screen.primary, nullptr), DD_OK);
    EXPECT_EQ(MakeColour(10, 20, 30), 0u);  // no palette to read
}

TEST(GfxDir, ByDepth)
{
    // Must run before the record is made: without one there is no depth to choose a folder by.
    EXPECT_EQ(GetGfxDir(), nullptr);
    ASSERT_NE(CreateDisplayRecord(0), nullptr);
    EXPECT_STREQ(GetGfxDir(), "gfx2.8\\");
    TheDisplay->bitsPerPixel = 16;
    EXPECT_STREQ(GetGfxDir(), "gfx2.16\\");
    // FillRectangle clips the caller's own rectangle in place to the 640 by 480 screen, so a
    // rectangle used again afterwards has the clipped edges.
    DrawRect rect{-5, -6, 700, 500};
    FillRectangle(&rect, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);
    ShutdownGraphics();
}

// Red grows with x and green with y over a fixed blue, so swapped rows, columns or channels show
// up. Each part must fit a byte, which holds for widths up to 7 and heights up to 5.
Canvas Pattern(int w, int h)
{
    Canvas c = MakeCanvas(w, h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            c.pixels[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(x * 40) << 16) | ((y * 60) << 8) | 0x18;
    return c;
}

TEST(Bmp, EightBitImagesKeepTheirIndices)
{
    // Bitmap rows are padded to a multiple of four bytes, so a width of 5 makes the reader skip
    // three bytes a row. The indices run from 0 to 238 without a repeat.
    const int w = 5, h = 3;
    std::vector<uint8_t> indices(w * h);
    for (size_t i = 0; i < indices.size(); i++)
        indices[i] = static_cast<uint8_t>(i * 17);
    const std::vector<uint8_t> bytes = BuildBmp8(w, h, indices, SamplePalette());
    HostImage image;
    ASSERT_EQ(HostParseBmp(bytes.data(), bytes.size(), &image, nullptr), HostBmpResult::OK);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.indices, indices);  // top row first, whatever the file's order
    EXPECT_EQ(image.colourCount, 256);
    EXPECT_EQ(image.colours[1][2], SamplePalette()[1][2]);
}

TEST(Bmp, DeepImagesBecome565)
{
    const Canvas c = Pattern(3, 2);
    const std::vector<uint8_t> bytes = BuildBmp24(c);
    HostImage image;
    ASSERT_EQ(HostParseBmp(bytes.data(), bytes.size(), &image, nullptr), HostBmpResult::OK);
    EXPECT_EQ(image.bitsPerPixel, 16);
    for (size_t i = 0; i < c.pixels.size(); i++) {
        const uint32_t p = c.pixels[i];
        EXPECT_EQ(image.pixels[i], HostPack565(p >> 16, p >> 8, p)) << i;
    }
    // The same picture stored top-down (negative height).
    std::vector<uint8_t> topDown = bytes;
    // Bytes 22 to 25 hold the height. Only the sign changes, not the stored rows, so the row that
    // was the bottom one is now read as the top: pixel 0 becomes canvas pixel 3, which is x 0, y 1
    // at width 3.
    const int32_t negative = -2;
    std::memcpy(topDown.data() + 22, &negative, 4);
    ASSERT_EQ(HostParseBmp(topDown.data(), topDown.size(), &image, nullptr), HostBmpResult::OK);
    EXPECT_EQ(image.pixels[0], HostPack565(c.pixels[3] >> 16, c.pixels[3] >> 8, c.pixels[3]));

    // A 16-bit 5-5-5 file of one white and one pure-green pixel.
    std::vector<uint8_t> b16 = bytes;
    // The 54 header bytes are followed by a single row of two 16-bit pixels, which needs no
    // padding.
    b16.resize(54 + 4);
    b16[28] = 16;
    std::memcpy(b16.data() + 18, "\x02\0\0\0\x01\0\0\0", 8);
    b16[54] = 0xFF;
    b16[55] = 0x7F;
    // Low byte first, this is 0x03E0: green 31 of 31. It must widen to the full six bits, 0x07E0;
    // a bare shift would give 0x07C0.
    b16[56] = 0xE0;
    b16[57] = 0x03;
    ASSERT_EQ(HostParseBmp(b16.data(), b16.size(), &image, nullptr), HostBmpResult::OK);
    EXPECT_EQ(image.pixels[0], 0xFFFF);
    EXPECT_EQ(image.pixels[1], 0x07E0);
    EXPECT_EQ(HostPack565(255, 0, 0), 0xF800);
    EXPECT_EQ(HostPack565(7, 3, 7), 0);
}

TEST(Bmp, DamagedAndUnsupportedFiles)
{
    const std::vector<uint8_t> good = BuildBmp24(Pattern(4, 4));
    HostImage image;
    // Every fifth length from 0 up stands for a file cut short, and each must also leave an error
    // text.
    for (size_t size = 0; size < good.size(); size += 5) {
        std::string error;
        EXPECT_EQ(HostParseBmp(good.data(), size, &image, &error), HostBmpResult::DAMAGED) << size;
        EXPECT_FALSE(error.empty());
    }
    // Each case overwrites one header field of the good file. Values that make no sense are
    // DAMAGED, while valid kinds the reader does not take, such as 32 bits or run-length, are
    // UNSUPPORTED.
    struct {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        HostBmpResult result;
    } const cases[] = {
        {"magic", 0, {'X'}, HostBmpResult::DAMAGED},
        {"huge width", 18, {0xFF, 0xFF, 0xFF, 0x7F}, HostBmpResult::DAMAGED},
        {"zero height", 22, {0, 0, 0, 0}, HostBmpResult::DAMAGED},
        {"pixel offset", 10, {0xF0, 0xFF, 0xFF, 0xFF}, HostBmpResult::DAMAGED},
        {"32 bits", 28, {32, 0}, HostBmpResult::UNSUPPORTED},
        {"run-length", 30, {1, 0, 0, 0}, HostBmpResult::UNSUPPORTED},
        {"planes", 26, {2, 0}, HostBmpResult::DAMAGED},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(HostParseBmp(bytes.data(), bytes.size(), &image, nullptr), c.result) << c.what;
    }
    // A 16-bit bit-field file whose header claims 44 bytes and ends there: the three
    // masks would lie past the end of the file.
    std::vector<uint8_t> fields(14 + 44, 0);
    std::copy(good.begin(), good.begin() + 54, fields.begin());
    fields[14] = 44;
    std::memcpy(fields.data() + 18, "\x01\0\0\0\x01\0\0\0", 8);
    fields[28] = 16;
    fields[30] = 3;
    // Pixels start at byte 54, and the one padded row of 4 bytes ends exactly at the file's 58, so
    // the pixel data fits and only the masks can cause the refusal.
    std::memcpy(fields.data() + 10, "\x36\0\0\0", 4);
    EXPECT_EQ(HostParseBmp(fields.data(), fields.size(), &image, nullptr), HostBmpResult::DAMAGED);
    std::string error;
    EXPECT_EQ(HostReadBmp("/nonexistent/none.bmp", &image, &error), HostBmpResult::CANNOT_OPEN);
}

// The same picture name is read from the folder of each depth, and the reader must keep 8-bit data
// as indices instead of turning it into 16-bit pixels.
TEST(Bmp, SamplePicturesReadAtBothDepths)
{
    GraphicsInstall files("pictures");
    HostImage eight, sixteen;
    ASSERT_EQ(HostReadBmp(files.Path("gfx2.8\\LEGALP.BMP").c_str(), &eight, nullptr), HostBmpResult::OK);
    ASSERT_EQ(HostReadBmp(files.Path("gfx2.16\\LEGALP.BMP").c_str(), &sixteen, nullptr), HostBmpResult::OK);
    EXPECT_EQ(eight.width, 640);
    EXPECT_EQ(sixteen.height, 480);
    EXPECT_EQ(eight.bitsPerPixel, 8);
    EXPECT_EQ(sixteen.bitsPerPixel, 16);
}

}  // namespace
