#include "tools/sampledata/screen_backdrops.h"

#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/pictures.h"
#include "tools/sampledata/sprite_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Field(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

uint32_t Pixel(const Canvas& c, int x, int y)
{
    return c.pixels[static_cast<size_t>((y * c.width) + x)];
}

// Pixels of the rectangle that are not the colour.
int Others(const Canvas& c, int x, int y, int w, int h, uint32_t colour)
{
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            n += Pixel(c, i, j) != colour ? 1 : 0;
    return n;
}

TEST(ScreenBackdrops, EachIsWrittenAtBothDepthsAsOneWholeScreenFrame)
{
    char pattern[] = "/tmp/backdrops_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    std::string error;
    ASSERT_TRUE(WriteFrontEndBackdrops(root.string(), &error)) << error;
    for (const char* name : {"BACK", "CLUBSCRN", "GOLFRSET", "RECSCRN", "SAVELOAD"}) {
        for (const auto& [folder, bits] : {std::pair{"gfx2.8", 8u}, std::pair{"gfx2.16", 24u}}) {
            const std::vector<uint8_t> bmp = ReadBytes(root / folder / (std::string(name) + ".BMP"));
            ASSERT_GE(bmp.size(), 54u) << folder << " " << name;
            EXPECT_EQ(Field(bmp, 18, 4), 640u) << folder << " " << name;
            EXPECT_EQ(Field(bmp, 22, 4), 480u) << folder << " " << name;
            EXPECT_EQ(Field(bmp, 28, 2), bits) << folder << " " << name;
        }
        // The set: one frame, the whole picture, from the bitmap of the same name.
        const std::vector<uint8_t> set = ReadBytes(root / "gfx2" / (std::string(name) + ".DSL"));
        ASSERT_GE(set.size(), 12u + 28u + 8u) << name;
        EXPECT_EQ(Field(set, 0, 2), 1u) << name;
        EXPECT_EQ(Field(set, 2, 2), 1u) << name;
        EXPECT_EQ(Field(set, 12 + 12, 4), 640u) << name;
        EXPECT_EQ(Field(set, 12 + 16, 4), 480u) << name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.data()) + 12 + 28 + 8), name);
    }
    fs::remove_all(root);
}

TEST(ScreenBackdrops, PanelsAndLabelsStayApartAtEightBits)
{
    // Colours that fall on one palette entry would leave a panel or its labels unseen in
    // the 8-bit front end.
    const struct {
        uint32_t a, b;
    } pairs[] = {
        {SCREEN_PANEL_FACE, BACK_COLOUR}, {SCREEN_PANEL_EDGE, SCREEN_PANEL_FACE},
        {SCREEN_PANEL_EDGE, BACK_COLOUR}, {SCREEN_LABEL, SCREEN_PANEL_FACE},
        {SCREEN_SLOT, SCREEN_PANEL_FACE}, {GOLFER_STAGE, BACK_COLOUR},
        {GOLFER_STAGE, SCREEN_PANEL_EDGE},
    };
    for (const auto& p : pairs)
        EXPECT_NE(NearestPaletteIndex(SamplePalette(), p.a), NearestPaletteIndex(SamplePalette(), p.b))
            << std::hex << p.a << " " << p.b;
}

TEST(ScreenBackdrops, WhereTheScreensDrawTheBackdropIsQuiet)
{
    // Areas each screen draws into, all one colour on its backdrop.
    const struct {
        const char* name;
        int x, y, w, h;
        uint32_t colour;
    } quiet[] = {
        {"GOLFRSET", GOLFER_STAGE_X, GOLFER_STAGE_Y, GOLFER_STAGE_WIDTH, GOLFER_STAGE_HEIGHT, GOLFER_STAGE},
        {"CLUBSCRN", 153, 289, 96, 54, SCREEN_SLOT},         // the still or movie
        {"CLUBSCRN", 299, 289, 200, 54, SCREEN_SLOT},        // the large picture
        {"CLUBSCRN", 251, 339, 46, 8, SCREEN_PANEL_FACE},    // the distance
        {"CLUBSCRN", 200, 345, 140, 14, SCREEN_PANEL_FACE},  // the description
        {"CLUBSCRN", 60, 255, 50, 34, SCREEN_PANEL_FACE},    // the bag's count
        {"RECSCRN", 440, 154, 36, 152, SCREEN_PANEL_FACE},   // the twelve values
        {"RECSCRN", 409, 232, 67, 20, SCREEN_PANEL_FACE},    // the money lines' widest
        {"RECSCRN", 291, 115, 198, 23, SCREEN_PANEL_FACE},   // the chosen name
        {"RECSCRN", 93, 118, 184, 192, SCREEN_PANEL_FACE},   // the twelve rows
        {"RECSCRN", 497, 149, 46, 50, SCREEN_PANEL_FACE},    // the badge
        {"SAVELOAD", 273, 174, 198, 25, SCREEN_PANEL_FACE},  // the preview's title
        {"SAVELOAD", 273, 200, 198, 67, SCREEN_PANEL_FACE},  // its four lines
        {"SAVELOAD", 147, 294, 348, 39, SCREEN_PANEL_FACE},  // the prompt's two lines
        {"SAVELOAD", 147, 334, 348, 35, SCREEN_PANEL_FACE},  // its entry or buttons
        {"SAVELOAD", 76, 152, 192, 110, SCREEN_PANEL_FACE},  // the file rows
    };
    for (const auto& q : quiet)
        EXPECT_EQ(Others(ScreenBackdrop(q.name), q.x, q.y, q.w, q.h, q.colour), 0)
            << q.name << " at " << q.x << ", " << q.y;
}

TEST(ScreenBackdrops, RecordLabelsLieOnTheValueLinesAndTheClubBoxesAreShown)
{
    const Canvas records = ScreenBackdrop("RECSCRN");
    for (int k = 0; k < RECORD_LABEL_COUNT; k++) {
        const int top = 162 + (13 * k) - GLYPH_ROWS;
        const int width = SampleTextWidth(RECORD_LABELS[k], 1);
        // Each line's widest value, right-aligned at x 475, keeps a gap to its label.
        const char* widest = k == 6 || k == 7 ? "$4294967295" : k == 8 || k == 9 ? "-32768" : "65535";
        EXPECT_LT(RECORD_LABEL_X + width + 4, 475 - SampleTextWidth(widest, 1)) << RECORD_LABELS[k];
        EXPECT_GT(Others(records, RECORD_LABEL_X, top, width, GLYPH_ROWS, SCREEN_PANEL_FACE), 0) << k;
        EXPECT_EQ(Others(records, RECORD_LABEL_X, top + GLYPH_ROWS, width, 13 - GLYPH_ROWS, SCREEN_PANEL_FACE), 0)
            << k << ": between the lines";
    }

    // Every club's box shows unticked, where the ticked frame covers it.
    const Canvas clubs = ScreenBackdrop("CLUBSCRN");
    for (int club = 0; club < 19; club++) {
        const int x = club == 18 ? 384 : 144 + (120 * (club / 6));
        const int y = club == 18 ? 258 : 126 + (22 * (club % 6));
        EXPECT_EQ(Pixel(clubs, x + 1, y + 2), SAMPLE_CONTROL_ARROW) << club;
        EXPECT_EQ(Pixel(clubs, x + 13, y + 14), SAMPLE_CONTROL_ARROW) << club;
        EXPECT_EQ(Pixel(clubs, x + 7, y + 8), SAMPLE_CONTROL_PANEL) << club;
    }
}

}  // namespace
