/*
 * Draws small known pictures and texts, then reads single pixels back to check placement,
 * clipping, colour keying, scaling and blending. Most tests build a temporary install and a
 * display of a given size and depth, load sprites, fonts, backdrops or palettes from its files,
 * and compare the result with colours converted the way that display shows them. Failures are
 * checked through the messages the install collects. One test swaps entries of the global library
 * table for recorders and checks the vertices and colours passed, not pixels. Text settings, the
 * library table, the clock and the window are shared state, so tests and fixtures put them back
 * when they end.
 */
#include "frontend/shell/backdrop.h"
#include "host/system/clock.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "platform/core/outer_loop.h"
#include "platform/display/palette.h"
#include "platform/display/sprite_images.h"
#include "platform/display/sprite_sets.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/graphics_install.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/pictures.h"
#include "tools/sampledata/sprite_files.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Column i of the 8 by 4 test picture; column 3 is black, the colour key.
uint32_t ColumnColour(int i)
{
    // Red runs from 16 to 226 in steps of 30, more than the step of 8 that five bits of red can
    // hold, so the columns stay distinct on a 16-bit display. Column 2, for example, is 0x4C8040.
    return i == 3 ? 0 : ((static_cast<uint32_t>(i * 30 + 16) << 16) | 0x8040);
}

// Builds a set of two frames over one shared picture: frame 0 is all of it, frame 1 its right
// half. A failed ASSERT leaves only this helper, so SetUp goes on and makes its own checks.
void WriteTestSet(const GraphicsInstall& files)
{
    Canvas c = MakeCanvas(8, 4, 0);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            c.pixels[static_cast<size_t>(y) * 8 + x] = ColumnColour(x);
    ASSERT_TRUE(WritePictureAtBothDepths(files.install.hdRoot, "TEST", c));
    SpriteFrameRecord frame;
    frame.right = 8;
    frame.bottom = 4;
    frame.width = 8;
    frame.height = 4;
    // The copy keeps right at 8, so with left at 4 it covers columns 4 to 7, and width has to drop
    // to 4 to match.
    SpriteFrameRecord half = frame;
    half.left = 4;
    half.width = 4;
    files.Write("gfx2\\TESTSET.DSL", BuildSpriteSetFile({frame, half}, {"TEST"}));
}

class FrontEndDrawing : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the display goes before the install whose files
    // it draws from.
    GraphicsInstall files{"drawing", false};
    TestDisplay screen{32, 16, 16};
    SpriteSet* set = nullptr;

    // Clears the display last, so a pixel that no draw has touched reads as 0 in every test of
    // this fixture.
    void SetUp() override
    {
        WriteTestSet(files);
        set = LoadSpriteSet("gfx2\\TESTSET");
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->bitmaps[0].surface, nullptr);
        ClearScreen();
    }
    void TearDown() override
    {
        FreeSpriteSet(set);
        ResetTextStateForTest();
    }
    // The display holds 16-bit pixels, so the expected colour must go through the same loss of low
    // bits before it is compared.
    uint32_t Column(int i) const { return Shown565(ColumnColour(i)); }
};

TEST_F(FrontEndDrawing, KeyedAndPlainDrawsAtOwnSize)
{
    // Eight columns from x 2 cover x 2 to 9, so column i lands at x 2 + i. The black column 3 is
    // at x 5, and x 10 is the first pixel past the sprite.
    DrawSprite(&set->frames[0], 2, 1);
    EXPECT_EQ(screen.At(2, 1), Column(0));
    EXPECT_EQ(screen.At(5, 1), 0u);  // the black column, copied as black
    EXPECT_EQ(screen.At(9, 4), Column(7));
    EXPECT_EQ(screen.At(10, 1), 0u);

    // On a black background a skipped key pixel and a copied black one look alike; white tells
    // them apart.
    DrawRect fill{0, 0, 32, 16};
    FillRectangle(&fill, MakeColour(255, 255, 255));
    DrawSpriteKeyed(&set->frames[0], 2, 1);
    EXPECT_EQ(screen.At(5, 1), 0xFFFFFFu);  // the key leaves the background
    EXPECT_EQ(screen.At(4, 2), Column(2));
}

TEST_F(FrontEndDrawing, DrawsAreCutAtTheDisplayEdges)
{
    // With the origin at -2, the pixel at x shows column x + 2: x 0 shows column 2 and x 4 shows
    // column 6.
    DrawSpriteKeyed(&set->frames[0], -2, -1);  // the first two columns and the top row cut
    EXPECT_EQ(screen.At(0, 0), Column(2));
    EXPECT_EQ(screen.At(4, 2), Column(6));
    // Only columns 0 to 3 and rows 0 and 1 fit, since 28 + 4 = 32 and 14 + 2 = 16.
    DrawSprite(&set->frames[0], 28, 14);  // past the right and bottom edges
    EXPECT_EQ(screen.At(31, 15), Column(3 + 0));
    EXPECT_EQ(screen.At(28, 15), Column(0));
    DrawSprite(&set->frames[0], 40, 40);  // wholly off: nothing, no crash
    EXPECT_EQ(screen.At(31, 15), Column(3));
}

// ClipBltRect trims the source rectangle in place to the part that lands on the 32 by 16 display.
// Extreme positions must saturate or come out empty, since a wrapped sum could turn an invisible
// draw into a visible one.
TEST_F(FrontEndDrawing, NoPositionOrRectangleOverflowsTheClip)
{
    // Each row holds a destination position, the source rectangle before the call and the one
    // expected after it. At 30,15 only 32 - 30 = 2 columns and 16 - 15 = 1 row remain. At x -4 the
    // left edge moves on by 4 and the right edge ends 32 columns after it, at INT32_MIN + 36.
    struct Case {
        int x, y;
        SpriteRect source;
        SpriteRect cut;
    } const cases[] = {
        {2, 1, {0, 0, 8, 4}, {0, 0, 8, 4}},
        {30, 15, {0, 0, 8, 4}, {0, 0, 2, 1}},
        {INT32_MAX - 2, 0, {0, 0, 8, 4}, {0, 0, 0, 4}},      // wholly off the right: empty
        {0, INT32_MAX, {0, 0, 8, 4}, {0, 0, 8, 0}},
        {INT32_MIN, INT32_MIN, {0, 0, 8, 4}, {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}},
        {-4, 0, {INT32_MIN, 0, INT32_MAX, 4}, {INT32_MIN + 4, 0, INT32_MIN + 36, 4}},
        {0, 0, {10, 10, 2, 2}, {10, 10, 10, 10}},           // inverted: empty
    };
    for (const Case& c : cases) {
        // The call rewrites its argument, so it gets a copy and the table stays constant.
        SpriteRect r = c.source;
        ClipBltRect(c.x, c.y, &r);
        EXPECT_EQ(r.left, c.cut.left) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.cut.top) << c.x << "," << c.y;
        EXPECT_EQ(r.right, c.cut.right) << c.x << "," << c.y;
        EXPECT_EQ(r.bottom, c.cut.bottom) << c.x << "," << c.y;
    }
    // Draws at such places show nothing.
    DrawSprite(&set->frames[0], INT32_MAX - 2, INT32_MAX - 1);
    DrawSpriteKeyed(&set->frames[0], INT32_MIN, 0);
    // Here x plus width exceeds the int range; the next call has a negative width and height as
    // well.
    DrawSpriteStretched(&set->frames[0], INT32_MAX - 2, 0, INT32_MAX, 8);
    DrawSpriteStretched(&set->frames[0], INT32_MIN, INT32_MIN, INT32_MIN, -5);
    // SetUp left the display black, so one coloured pixel anywhere means that one of the four
    // draws got through.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(screen.At(x, y), 0u) << x << "," << y;
}

// A frame is checked against its picture at load time. One column too many rejects the whole set,
// and the message quotes the name as passed, without its extension.
TEST_F(FrontEndDrawing, AFrameOutsideItsBitmapMakesTheSetDamaged)
{
    SpriteFrameRecord wide;
    wide.right = 9;  // the picture is 8 wide
    wide.bottom = 4;
    files.Write("gfx2\\WIDESET.DSL", BuildSpriteSetFile({wide}, {"TEST"}));
    EXPECT_EQ(LoadSpriteSet("gfx2\\WIDESET"), nullptr);
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "ERROR: Load Bitmap");
    EXPECT_EQ(messages[0].text, "Damaged Sprite File 'gfx2\\WIDESET': a frame lies outside its bitmap");
}

TEST_F(FrontEndDrawing, StretchedDrawsEndOneShortOfTheEdge)
{
    // Twice the sprite's own size. This one stays clear of the right and bottom edges and is drawn
    // in full, up to pixel 15,7.
    DrawSpriteStretched(&set->frames[0], 0, 0, 16, 8);
    EXPECT_EQ(screen.At(0, 0), Column(0));
    EXPECT_EQ(screen.At(15, 7), Column(7));
    DrawRect fill{0, 0, 32, 16};
    FillRectangle(&fill, MakeColour(255, 255, 255));
    // The target spans x 16 to 31 and y 8 to 15, touching both edges. The last column and row are
    // then left out, so the white fill still shows at x 31 and at y 15, while column 7 appears at
    // x 30.
    DrawSpriteStretched(&set->frames[0], 16, 8, 16, 8);  // ends at the right and bottom edges
    EXPECT_EQ(screen.At(30, 14), Column(7));
    EXPECT_EQ(screen.At(31, 14), 0xFFFFFFu);
    EXPECT_EQ(screen.At(30, 15), 0xFFFFFFu);
}

TEST_F(FrontEndDrawing, LostImagesAreRestoredFromTheirFiles)
{
    // Marks the surface as lost, so the next draw has to reload the picture from its file before
    // it can copy.
    HostLoseSurfaceForTest(set->bitmaps[0].surface);
    DrawSprite(&set->frames[0], 0, 0);
    EXPECT_EQ(screen.At(1, 0), Column(1));
    HostLoseSurfaceForTest(set->bitmaps[0].surface);
    // Frame 1 uses the same bitmap but starts at column 4. Column 4 at x 0 therefore proves that
    // this draw worked, as the earlier one left column 0 there.
    DrawSpriteKeyed(&set->frames[1], 0, 0);
    EXPECT_EQ(screen.At(0, 0), Column(4));
    EXPECT_TRUE(files.install.Messages().empty());
}

TEST_F(FrontEndDrawing, AnImageThatCannotComeBackEndsTheDraw)
{
    // The display is 16 bits deep, so the picture is restored from the gfx2.16 folder; removing
    // that file makes the restore fail.
    std::filesystem::remove(files.Path("gfx2.16\\TEST.BMP"));
    HostLoseSurfaceForTest(set->bitmaps[0].surface);
    DrawSpriteKeyed(&set->frames[0], 0, 0);
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "ERROR: Load Bitmap");
    EXPECT_NE(messages[0].text.find("to Restore Image"), std::string::npos);
    // A failed restore leaves the bitmap without a surface. Later draws of either frame then do
    // nothing, and the count below stays at one message instead of growing with every draw.
    EXPECT_EQ(set->bitmaps[0].surface, nullptr);
    DrawSprite(&set->frames[0], 0, 0);
    DrawSpriteKeyed(&set->frames[1], 0, 0);
    EXPECT_EQ(files.install.Messages().size(), 1u);
    EXPECT_EQ(screen.At(0, 0), 0u);
}

TEST_F(FrontEndDrawing, MissingImageLeavesTheBitmapWithoutSurface)
{
    // The set file is valid but names a picture that was never written. The set still loads, with
    // a null surface in that bitmap, and the load reports the full path it tried.
    files.Write("gfx2\\NOIMAGE.DSL", BuildSpriteSetFile({SpriteFrameRecord{}}, {"NOTHERE"}));
    SpriteSet* none = LoadSpriteSet("gfx2\\NOIMAGE");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->bitmaps[0].surface, nullptr);
    // Drawing a frame without a surface adds no second message; the one checked below comes from
    // the load.
    DrawSprite(&none->frames[0], 0, 0);
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot Load Bitmap File Resource '" + files.install.hdRoot + "gfx2.16\\NOTHERE.BMP'");
    FreeSpriteSet(none);
}

TEST_F(FrontEndDrawing, ABusyBlitterIsRetriedAFewTimes)
{
    // The blitter reports busy twice before it is free, which the draw must outlast by trying
    // again.
    HostSetBlitterBusyForTest(screen.device, 2);
    DrawSprite(&set->frames[0], 0, 0);
    EXPECT_EQ(screen.At(0, 0), Column(0));
    ClearScreen();
    // More refusals than the draw has tries, so it must return with nothing drawn instead of
    // waiting on.
    HostSetBlitterBusyForTest(screen.device, 1000);  // never free: the draw gives up
    DrawSprite(&set->frames[0], 0, 0);
    EXPECT_EQ(screen.At(0, 0), 0u);
    // Clears what is left of the busy count before the fixture takes the display down.
    HostSetBlitterBusyForTest(screen.device, 0);
}

TEST_F(FrontEndDrawing, FillsClampAndBlend)
{
    // The caller's rectangle itself is clamped: left goes from -4 to 0 and bottom from 40 to 16.
    // The right edge is exclusive, so x 8 stays black.
    DrawRect rect{-4, 10, 8, 40};
    FillRectangle(&rect, MakeColour(0, 255, 0));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 16);
    EXPECT_EQ(screen.At(0, 15), 0x00FF00u);
    EXPECT_EQ(screen.At(8, 15), 0u);
    DrawRect half{0, 0, 4, 4};
    FillRectangle(&half, MakeColour(255, 255, 255));
    // Black over white should come out near half, about 0x80 in the blue byte. The wide bounds
    // leave room for the rounding of 16-bit pixels.
    FillRectangleTranslucent(&half, MakeColour(0, 0, 0));
    const uint32_t blended = screen.At(1, 1);
    EXPECT_GT(blended & 0xFF, 0x60u);
    EXPECT_LT(blended & 0xFF, 0xA0u);
}

TEST(TextOnPixels, AlignmentScaleClipAndFallback)
{
    GraphicsInstall files("text-pixels");
    TestDisplay screen(64, 24, 16);
    Font* font = LoadFont("gfx2\\FONTSW");
    ASSERT_NE(font, nullptr);
    SetFont(font);
    const uint32_t ink = Shown565(0xFFFFFF);
    // "I": a stem one column wide; the font stands its 7-row glyphs on the pen, so a pen
    // at y 9 draws rows 2 to 8.
    PrintTextAt(10, 9, "I");
    EXPECT_EQ(screen.At(10, 2), ink);
    EXPECT_EQ(screen.At(10, 8), ink);
    EXPECT_EQ(screen.At(11, 5), 0u);
    EXPECT_EQ(screen.At(10, 9), 0u);
    // Right-aligned at 40: the text (its column and the spacing) ends just left of the pen.
    SetTextAlignment(2);
    // A pen at y 19 puts the seven rows at 12 to 18. The text advances by two columns, so the stem
    // is at x 38 and its spacing at 39.
    PrintTextAt(40, 19, "I");
    EXPECT_EQ(screen.At(38, 12), ink);
    EXPECT_EQ(screen.At(39, 12), 0u);
    EXPECT_EQ(screen.At(40, 12), 0u);
    SetTextAlignment(0);
    ClearScreen();
    // A byte above 127 is drawn with glyph 0, the box.
    PrintTextAt(0, 7, "\xC9");
    // The top row of the box is five pixels wide and solid, while its middle, at 2,3, is empty.
    for (int x = 0; x < 5; x++)
        EXPECT_EQ(screen.At(x, 0), ink) << x;
    EXPECT_EQ(screen.At(2, 3), 0u);
    // Scale 2: the box drawn stretched, twice as large, its offset scaled too.
    SetTextScale(2, 2);
    // At scale 2 the box is 10 by 14, covering x 20 to 29 and y 0 to 13. Pixel 29,13 is its bottom
    // right corner and 24,6 lies in the hollow.
    PrintTextAt(20, 14, "\xC9");
    EXPECT_EQ(screen.At(29, 13), ink);
    EXPECT_EQ(screen.At(24, 6), 0u);
    // At the right edge the text is cut, never written past it.
    SetTextScale(1, 1);
    // Only four columns are left from x 60 on the 64-wide display, so most of this text falls
    // outside.
    PrintTextAt(60, 23, "WWWW");
    EXPECT_EQ(screen.At(60, 16), ink);
    FreeFont(font);
    ResetTextStateForTest();
}

// The recorder's callback captures nothing, so it can't reach a test's local variables and
// collects the texts here.
std::vector<DrawnText> g_drawnTexts;

// With a recorder set the texts draw the same pixels as without, and each text's
// reported rectangle is just the cover of the ink it drew.
TEST(TextOnPixels, ARecordingChangesNoPixelAndReportsTheInksCover)
{
    GraphicsInstall files("text-recording");
    TestDisplay screen(64, 24, 16);
    Font* font = LoadFont("gfx2\\FONTSW");
    ASSERT_NE(font, nullptr);
    SetFont(font);
    struct Case {
        const char* text;
        int x, y, alignment, scale;
    } cases[] = {
        {"Il1.", 2, 9, 0, 1},
        {"MW", 40, 9, 2, 1},
        {"Ag", 20, 20, 1, 1},
        {"W", 30, 22, 0, 2},
    };
    // Copies the display row by row, so pixel x,y is at index y * 64 + x, as the ink search below
    // expects.
    auto pixels = [&] {
        std::vector<uint32_t> all;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 64; x++)
                all.push_back(screen.At(x, y));
        return all;
    };
    const TextRecorder recorder{nullptr, [](const DrawnText& t) { g_drawnTexts.push_back(t); }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint32_t> shown[2];
        // The pass without a recorder comes first, so after the loop the list still holds the one
        // text of the recorded pass.
        for (bool recording : {false, true}) {
            ClearScreen();
            g_drawnTexts.clear();
            SetTextRecorder(recording ? &recorder : nullptr);
            SetTextAlignment(c.alignment);
            SetTextScale(c.scale, c.scale);
            PrintTextAt(c.x, c.y, c.text);
            SetTextRecorder(nullptr);
            shown[recording] = pixels();
            EXPECT_EQ(g_drawnTexts.size(), recording ? 1u : 0u);
        }
        EXPECT_EQ(shown[0], shown[1]) << "the recording changed the pixels";
        ASSERT_EQ(g_drawnTexts.size(), 1u);
        // The bounds start inside out, so the first ink pixel sets all four. Right and bottom are
        // exclusive: ink in column 10 alone gives left 10 and right 11.
        int left = 64, top = 24, right = 0, bottom = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 64; x++)
                if (shown[0][static_cast<size_t>((y * 64) + x)] != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        const DrawnText& t = g_drawnTexts.front();
        EXPECT_STREQ(t.text, c.text);
        // The glyph frames may hold blank columns or rows at their edges: the
        // rectangle holds the ink and lies within a glyph's blank margin of it.
        EXPECT_LE(t.left, left);
        EXPECT_LE(t.top, top);
        EXPECT_GE(t.right, right);
        EXPECT_GE(t.bottom, bottom);
        // The margin allowed grows with the scale, as a blank glyph column is stretched too: 2
        // pixels at scale 1, 4 at scale 2.
        EXPECT_LE(t.right - right, 2 * c.scale);
        EXPECT_LE(left - t.left, 2 * c.scale);
    }
    g_drawnTexts.clear();
    SetTextAlignment(0);
    SetTextScale(1, 1);
    FreeFont(font);
    ResetTextStateForTest();
}

// A recording stand-in for the library's 2D entries.
struct Recorded {
    // The starting values differ from what the test expects, so an entry that is not called shows
    // up. The glass pointer starts non-null because null is expected; it is compared, never
    // followed.
    std::vector<TexturedVertex> quad;
    int textureId = -1, keyed = -1;
    std::vector<ScreenVertex> poly;
    int polyColour = -1, polyMode = -1;
    const uint8_t* glass = reinterpret_cast<const uint8_t*>(1);
    int nearest[4] = {};
} g_recorded;

// Copies the vertices, as the caller's array need not outlive the call.
void RecordQuad(const TexturedVertex* v, int count, int id, int keyed)
{
    g_recorded.quad.assign(v, v + count);
    g_recorded.textureId = id;
    g_recorded.keyed = keyed;
}
void RecordPoly(const ScreenVertex* v, int count, int colour, const uint8_t* glass, int mode)
{
    g_recorded.poly.assign(v, v + count);
    g_recorded.polyColour = colour;
    g_recorded.glass = glass;
    g_recorded.polyMode = mode;
}
// Returns a marker that must turn up again as the polygon's colour, which proves that the fill
// passes on this result and not its own RGB value.
int RecordNearest(int r, int g, int b, int mode)
{
    g_recorded.nearest[0] = r;
    g_recorded.nearest[1] = g;
    g_recorded.nearest[2] = b;
    g_recorded.nearest[3] = mode;
    return 77;
}

TEST(LibraryDrawing, QuadsAndFillsGoThroughTheEntries)
{
    // The entry table is global, so a full copy is kept and put back at the end, after the display
    // is shut down.
    const LibraryEntryTable saved = LibraryEntries;
    LibraryEntries.DrawXTexture_ = RecordQuad;
    LibraryEntries.DrawPoly_ = RecordPoly;
    LibraryEntries.GetNearestColourRender_ = RecordNearest;
    ASSERT_NE(CreateDisplayRecord(0), nullptr);  // no back buffer: library mode
    SpriteBitmap bitmap{"InGame\\InGmTH00", nullptr, 1};
    // The source rectangle is 8 by 6 at 10,20 in the texture, with the frame's own size to match.
    SpriteFrame frame{&bitmap, {10, 20, 18, 26}, 0, 8, 6};
    DrawSpriteStretchedKeyed(&frame, 100, 50, 16, 12);
    ASSERT_EQ(g_recorded.quad.size(), 4u);
    // Corners run clockwise from the top left, each as x, y, u, v. The target ends at 100 + 16 =
    // 116 and 50 + 12 = 62, and u and v are the frame's edges in texture pixels.
    const float expected[4][4] = {{100, 50, 10, 20}, {116, 50, 18, 20}, {116, 62, 18, 26}, {100, 62, 10, 26}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(g_recorded.quad[i].x, expected[i][0]) << i;
        EXPECT_EQ(g_recorded.quad[i].y, expected[i][1]) << i;
        EXPECT_EQ(g_recorded.quad[i].u, expected[i][2]) << i;
        EXPECT_EQ(g_recorded.quad[i].v, expected[i][3]) << i;
    }
    EXPECT_EQ(g_recorded.textureId, 1);
    EXPECT_EQ(g_recorded.keyed, 1);
    // At its own width of 8 the quad runs from -5 to 3, with u and v left uncut.
    DrawSprite(&frame, -5, 0);  // no clipping on this side
    EXPECT_EQ(g_recorded.quad[0].x, -5.0f);
    EXPECT_EQ(g_recorded.quad[1].x, 3.0f);
    EXPECT_EQ(g_recorded.keyed, 0);

    // Fills are still clamped here, unlike sprites: left goes from -10 to 0 and right from 700 to
    // 640.
    DrawRect rect{-10, 5, 700, 60};
    FillRectangle(&rect, 0x123456);
    ASSERT_EQ(g_recorded.poly.size(), 4u);
    const float corners[4][2] = {{0, 5}, {640, 5}, {640, 60}, {0, 60}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(g_recorded.poly[i].x, corners[i][0]) << i;
        EXPECT_EQ(g_recorded.poly[i].y, corners[i][1]) << i;
    }
    EXPECT_EQ(g_recorded.polyColour, 77);
    EXPECT_EQ(g_recorded.polyMode, 0);
    EXPECT_EQ(g_recorded.glass, nullptr);
    EXPECT_EQ(g_recorded.nearest[0], 0x12);
    EXPECT_EQ(g_recorded.nearest[1], 0x34);
    EXPECT_EQ(g_recorded.nearest[2], 0x56);
    EXPECT_EQ(g_recorded.nearest[3], 0);

    // Bitmaps of sets loaded on this display are the library's textures, by name.
    SpriteBitmap known{"InGame\\InGmTe00", nullptr, 9};
    LoadSpriteBitmap(&known);
    EXPECT_EQ(known.textureId, 1u);
    EXPECT_EQ(known.surface, nullptr);
    // The id starts at 9, so reading 0 afterwards shows that the load wrote it for a name the
    // library does not know.
    SpriteBitmap unknown{"InGame\\Nothing", nullptr, 9};
    LoadSpriteBitmap(&unknown);
    EXPECT_EQ(unknown.textureId, 0u);

    TheDisplay->flags |= Inactive;
    // Emptied first, so a quad found below could only come from a draw made while the display is
    // inactive.
    g_recorded.quad.clear();
    DrawSprite(&frame, 0, 0);
    EXPECT_TRUE(g_recorded.quad.empty());
    ShutdownGraphics();
    LibraryEntries = saved;
}

// Gives tests that present frames a real host window and a virtual clock, and resets both
// afterwards.
class PresentedFrames : public ::testing::Test {
protected:
    GraphicsInstall files{"present"};
    AppWindow* saved = nullptr;

    void SetUp() override
    {
        SetVirtualClockForTest(1);
        ASSERT_EQ(HostCreateWindow("present", 640, 480, HostWindowMode::WINDOWED), 1);
        // Ties the install's record to the window just created, whose handle is the 1 checked
        // above.
        files.record.window = 1;
    }
    void TearDown() override
    {
        HostDestroyWindow();
        ResetWindowForTest();
        ResetClockForTest();
    }
};

TEST_F(PresentedFrames, CursorFollowsTheMouseAndIsCutAtTheEdges)
{
    TestDisplay screen(640, 480, 16);
    ASSERT_EQ(InitInput(), 0);
    ASSERT_NE(TheInput->cursorSprites, nullptr);
    ASSERT_EQ(TheDisplay->cursorFrame, &TheInput->cursorSprites->frames[0]);
    // Puts the client area at 200,100 on the desktop. The mouse event at 50,60 is relative to it,
    // so the cursor position becomes 250,160, while the arrow is still drawn at 50,60 on the
    // display.
    SetNullClientOriginForTest(200, 100);
    HostEvent move;
    move.kind = HostEventKind::MOUSE_MOVE;
    move.x = 50;
    move.y = 60;
    HostPushEventForTest(move);
    // The pushed event only moves the cursor once the input is read, so this has to come before
    // the frame is presented.
    ReadInput();
    PresentFrame();
    EXPECT_EQ(TheDisplay->cursorX, 250);
    EXPECT_EQ(TheDisplay->cursorY, 160);
    // The arrow's tip is outline, its body white one pixel in.
    EXPECT_EQ(screen.At(50, 60), Shown565(0x333333));
    EXPECT_EQ(screen.At(51, 62), 0xFFFFFFu);
    EXPECT_EQ(screen.At(49, 60), 0u);

    ClearScreen();
    // Leaves four columns and rows for the arrow, which must be cut there with its tip still in
    // place.
    move.x = 636;
    move.y = 476;
    HostPushEventForTest(move);
    ReadInput();
    PresentFrame();
    EXPECT_EQ(screen.At(636, 476), Shown565(0x333333));

    ClearScreen();
    ShowMouseCursor(0);
    PresentFrame();
    EXPECT_EQ(screen.At(636, 476), 0u);
    ShutdownInput();
}

TEST_F(PresentedFrames, CursorImageBelongsToTheFrontEndDisplay)
{
    {
        TestDisplay screen(64, 64, 16);
        ASSERT_EQ(InitInput(), 0);
        ASSERT_NE(TheDisplay->cursorFrame, nullptr);
        // Reloading must leave the display pointing into the current sprite set, or the next frame
        // would draw from the old one.
        ReloadCursorImage();
        ASSERT_NE(TheInput->cursorSprites, nullptr);
        EXPECT_EQ(TheDisplay->cursorFrame, &TheInput->cursorSprites->frames[0]);
        // The frame lives inside the set, so both pointers have to be cleared together.
        FreeCursorImage();
        EXPECT_EQ(TheDisplay->cursorFrame, nullptr);
        EXPECT_EQ(TheInput->cursorSprites, nullptr);
        ShutdownInput();
    }
    // On the in-game display (no back buffer) the library draws its own cursor.
    ASSERT_NE(CreateDisplayRecord(0), nullptr);
    ASSERT_EQ(InitInput(), 0);
    // The sprites are loaded here as well; only the display's frame stays null, even when it is
    // set explicitly.
    EXPECT_NE(TheInput->cursorSprites, nullptr);
    EXPECT_EQ(TheDisplay->cursorFrame, nullptr);
    SetCursorImage(&TheInput->cursorSprites->frames[0]);
    EXPECT_EQ(TheDisplay->cursorFrame, nullptr);
    ShutdownInput();
    ShutdownGraphics();
}

TEST_F(PresentedFrames, LoadingScreenShowsItsBackdrop)
{
    TestDisplay screen(640, 480, 16);
    const uint32_t before = HostPresentedFrameCount();
    ShowLoadingScreen();
    EXPECT_EQ(HostPresentedFrameCount(), before + 1);
    EXPECT_NE(CurrentBackdrop, nullptr);
    EXPECT_EQ(screen.At(8, 0), Shown565(LOADING_SKY_TOP));
    FreeBackdrop();
    EXPECT_EQ(CurrentBackdrop, nullptr);
    // The rectangle does not reach x 330, so the loading picture drawn earlier still shows there.
    DrawBackdrop();  // none: a black 320 by 200 rectangle
    EXPECT_EQ(screen.At(8, 0), 0u);
    EXPECT_EQ(screen.At(330, 0), Shown565(LOADING_SKY_TOP));
}

TEST_F(PresentedFrames, PaletteFilesReachThe8BitSurfaces)
{
    TestDisplay screen(64, 64, 8);
    // Fills the palette with one grey first, so the sample colours found later must come from the
    // file.
    HostPaletteEntry grey[256];
    for (auto& e : grey)
        e = HostPaletteEntry{9, 9, 9, 0};
    ASSERT_EQ(HostSetPaletteEntries(screen.palette, 0, 256, grey), DD_OK);
    LoadPaletteFile("gfx2\\Default.pal");
    HostPaletteEntry shown[256];
    ASSERT_EQ(HostGetPaletteEntries(screen.palette, 0, 256, shown), DD_OK);
    const PaletteColours& sample = SamplePalette();
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(shown[i].red, sample[i][0]) << i;
        EXPECT_EQ(shown[i].blue, sample[i][2]) << i;
    }
    // On an 8-bit display a colour is a palette index, here the entry nearest to white.
    EXPECT_EQ(MakeColour(255, 255, 255), NearestPaletteIndex(sample, 0xFFFFFF));
    FreeGamePalette();
    EXPECT_EQ(TheDisplay->gamePalette, nullptr);
}

TEST_F(PresentedFrames, EightBitPicturesKeepTheirIndices)
{
    TestDisplay screen(640, 480, 8);
    LoadPaletteFile("gfx2\\frontend.pal");
    LoadBackdrop("gfx2\\LEGALP");
    ASSERT_NE(CurrentBackdrop, nullptr);
    DrawBackdrop();
    const PaletteColours& palette = SamplePalette();
    // The picture stores indices, so the expected pixel is the palette entry nearest to the
    // background colour, not that colour itself. Palette entries have full 8-bit channels, so no
    // 565 conversion applies.
    const uint8_t index = NearestPaletteIndex(palette, LEGAL_BACKGROUND);
    const uint32_t expected = (uint32_t{palette[index][0]} << 16) | (palette[index][1] << 8) | palette[index][2];
    EXPECT_EQ(screen.At(8, 8), expected);
    FreeBackdrop();
}

}  // namespace
