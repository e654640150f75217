/*
 * Puts recording functions in the display library's entry table, so that drawing code under test
 * leaves its quads, fills, presents and clears in global records. The sprite set and fonts are
 * built as file bytes and run through the program's own parsers, with texture numbers and texel
 * positions chosen so that a recorded quad can be traced back to its frame or font. Input goes the
 * other way: the helpers queue host events, and the next Frame call reads them. A test draws or
 * runs frames between SetUp and TearDown and then inspects the records, clearing them whenever it
 * wants a fresh count.
 */
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/turn/turn_menu.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "platform/display/sprite_sets.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "tests/fixtures/memory_block.h"
#include "tools/sampledata/sprite_files.h"

#include <algorithm>
#include <cmath>

namespace ingame_test {

std::vector<Quad> Quads;
std::vector<Fill> Fills;
int Presents;
int Clears;
std::function<void(int present)> OnPresent;

namespace {

// Takes vertex 0 as the top left corner and vertex 2 as the opposite one. Screen positions are
// rounded, so a small fraction either way still gives the intended pixel.
void RecordQuad(const TexturedVertex* v, int count, int texture, int keyed)
{
    // Anything but a four-cornered shape is left out of the records.
    if (count != 4)
        return;
    Quads.push_back(Quad{static_cast<int>(std::lround(v[0].x)), static_cast<int>(std::lround(v[0].y)),
                         static_cast<int>(std::lround(v[2].x)), static_cast<int>(std::lround(v[2].y)),
                         static_cast<int>(v[0].u), static_cast<int>(v[0].v), texture, keyed});
}

// Keeps just the bounding box, grown from the first vertex, so the order of the corners doesn't
// matter but there must be at least one.
void RecordPoly(const ScreenVertex* v, int count, int colour, const uint8_t*, int)
{
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (int i = 1; i < count; i++) {
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    Fills.push_back(Fill{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
                         colour});
}

// Packs the colour as 0xRRGGBB in place of a palette or 16-bit value, so a test can compare a fill
// directly: 255, 128, 0 gives 0xFF8000.
int NearestColour(int r, int g, int b, int)
{
    return (r << 16) | (g << 8) | b;
}

void CountPresent(int)
{
    // Counted before the hook runs, so the hook sees 1 at the first present.
    Presents++;
    // Calling an empty std::function would throw, and many tests set no hook.
    if (OnPresent)
        OnPresent(Presents);
}

void Nothing()
{
}

void CountClear()
{
    Clears++;
}

}  // namespace

// Inverts the grid layout of MakeInGameSet: texel (64, 96) gives 6 * 16 + 4 = 100. The texture
// isn't looked at, so a glyph quad yields a number too.
int FrameAt(const Quad& quad)
{
    return ((quad.v0 / 16) * 16) + (quad.u0 / 16);
}

// Lays the frames out on a grid of 16-pixel cells, 16 to a row. A smaller piece keeps its cell's
// top left corner, so its number can still be read back from the texel.
SpriteSet* MakeInGameSet(int frames, int sized, int sizedW, int sizedH)
{
    std::vector<SpriteFrameRecord> records;
    for (int i = 0; i < frames; i++) {
        SpriteFrameRecord f;
        f.left = (i % 16) * 16;
        f.top = (i / 16) * 16;
        int w = 16, h = 16;
        // The view window's pieces: 8 x 8 corners, 4 x 5 top and bottom pieces, 5 x 1 side pieces.
        if (i >= 10 && i <= 17) {
            const bool corner = i == 10 || i == 12 || i == 15 || i == 17;
            const bool horizontal = i == 11 || i == 16;
            w = corner ? 8 : horizontal ? 4 : 5;
            h = corner ? 8 : horizontal ? 5 : 1;
        } else if (i >= 60 && i <= 68) {
            w = 8;  // set A: 8 x 8 pieces, 6 pixels high top and bottom edges
            // The order of these branches matters: the caller's own size overrides set B's frames
            // 69 to 77, but has no effect on frames 10 to 17 or 60 to 68.
            h = (i == 61 || i == 67) ? 6 : 8;
        } else if (i == sized) {
            w = sizedW;
            h = sizedH;
        } else if (i >= 69 && i <= 77) {
            w = (i == 72 || i == 74) ? 3 : 4;  // set B: narrower edges
            h = (i == 70 || i == 76) ? 2 : 4;
        }
        f.right = f.left + w;
        f.bottom = f.top + h;
        f.width = static_cast<uint16_t>(w);
        f.height = static_cast<uint16_t>(h);
        records.push_back(f);
    }
    const std::vector<uint8_t> bytes = BuildSpriteSetFile(records, {"InGame\\InGmMe00"});
    const char* error = nullptr;
    SpriteSet* set = ParseSpriteSet(MemoryBlockOf(bytes), static_cast<uint32_t>(bytes.size()), &error);
    return set;
}

Font* MakeFont(int index)
{
    // Two pictures serve the whole font: frame 0 for ordinary characters and frame 1 for the check
    // mark.
    std::vector<SpriteFrameRecord> frames(2);
    for (SpriteFrameRecord& f : frames) {
        f.right = GLYPH_ADVANCE;
        f.bottom = 7;
        f.width = GLYPH_ADVANCE;
        f.height = 7;
    }
    frames[1].left = 16;  // the check mark
    frames[1].right = 16 + GLYPH_ADVANCE;
    const std::vector<uint8_t> setBytes = BuildSpriteSetFile(frames, {"glyphs"});
    SpriteSet* glyphs = ParseSpriteSet(MemoryBlockOf(setBytes), static_cast<uint32_t>(setBytes.size()), nullptr);
    // Gives each font a texture of its own, such as 13 for font 3, which is how GlyphsOf tells
    // fonts apart.
    glyphs->bitmaps[0].textureId = static_cast<uint32_t>(FONT_TEXTURE + index);
    // 0xF8 entries make 0xF7, the check mark's code, the last valid index.
    std::vector<GlyphRecord> table(0xF8);
    for (GlyphRecord& g : table)
        g.advance = GLYPH_ADVANCE;
    table[0xF7].frame = 1;
    const std::vector<uint8_t> fontBytes =
        BuildFontFile(index <= 2 ? FONT_LARGE_LINE : FONT_SMALL_LINE, GLYPH_SPACING, table);
    return ParseFont(MemoryBlockOf(fontBytes), static_cast<uint32_t>(fontBytes.size()), glyphs, nullptr);
}

void InGameUiTest::SetUp()
{
    InputWindowTest::SetUp();
    HostShowWindow();
    // These tests read back what the library was asked to draw, frames nobody sees included.
    HostSetEveryFrameSeenForTest(1);
    // The reset has to come before the recorders are installed, or it would wipe them out.
    ResetLibraryEntries();
    LibraryEntries.DrawXTexture_ = RecordQuad;
    LibraryEntries.DrawPoly_ = RecordPoly;
    LibraryEntries.GetNearestColourRender_ = NearestColour;
    LibraryEntries.CopyToScreen_ = CountPresent;
    LibraryEntries.ClearBackBuffer_ = CountClear;
    LibraryEntries.Begin2D_ = Nothing;
    LibraryEntries.End2D_ = Nothing;
    // The club panel asks for the swing's animation group when it opens.
    LibraryEntries.LoadAnimationGroup_ = [](const char*, int) { return -1; };
    TheDisplay->width = 640;
    TheDisplay->height = 480;
    TheDisplay->bitsPerPixel = 16;
    TheDisplay->flags |= CursorHidden;
    ResetInGameResourcesForTest();
    ResetInGameTextsForTest();
    ResetTextStateForTest();
    InGameSprites = MakeInGameSet(120);
    for (int i = 0; i < GAME_FONT_COUNT; i++)
        GameFonts[i] = MakeFont(i);
    // The layout the fonts above give at scale 1.
    UiLayout[MarginX] = UiLayout[MarginY] = 2 * FONT_LARGE_LINE;
    UiLayout[TitleOffset] = (3 * FONT_LARGE_LINE) / 2;
    UiLayout[LineTwoOffset] = 3 * FONT_LARGE_LINE;
    UiLayout[LineThreeOffset] = (9 * FONT_LARGE_LINE) / 2;
    UiLayout[TextMarginX] = UiLayout[TextMarginY] = (3 * FONT_SMALL_LINE) / 2;
    UiLayout[WidgetMargin] = 3;
    UiLayout[HudSpacing] = 1;
    QuitGameRequested = 0;
    DemoMode = 0;
    CurrentTurnMenu = nullptr;
    // Settle the window's own first events.
    Frame();
    // Last, so that a test starts with empty records and its first present is number 1.
    ClearRecords();
}

// The base class goes last, as its SetUp went first.
void InGameUiTest::TearDown()
{
    FreeInGameFonts();
    FreeInGameSprites();
    ResetInGameResourcesForTest();
    ResetTextStateForTest();
    ResetLibraryEntries();
    QuitGameRequested = 0;
    DemoMode = 0;
    CurrentTurnMenu = nullptr;
    // The records are globals that outlive the test, and a leftover hook could refer to locals
    // that are gone.
    ClearRecords();
    HostSetEveryFrameSeenForTest(0);
    InputWindowTest::TearDown();
}

// Mouse buttons share the key numbers: Click passes 1 for the left button.
void InGameUiTest::Press(int key)
{
    HostEvent e;
    e.kind = HostEventKind::KEY_DOWN;
    e.key = key;
    HostPushEventForTest(e);
}

void InGameUiTest::Release(int key)
{
    HostEvent e;
    e.kind = HostEventKind::KEY_UP;
    e.key = key;
    HostPushEventForTest(e);
}

void InGameUiTest::MoveMouse(int x, int y)
{
    HostEvent e;
    e.kind = HostEventKind::MOUSE_MOVE;
    e.x = x;
    e.y = y;
    HostPushEventForTest(e);
}

// The move is queued first, so the press lands at the new position. The button stays down until
// the test calls Release(1).
void InGameUiTest::Click(int x, int y)
{
    MoveMouse(x, y);
    Press(1);
}

void InGameUiTest::Close()
{
    HostEvent e;
    e.kind = HostEventKind::CLOSE;
    HostPushEventForTest(e);
}

InputState* InGameUiTest::Frame()
{
    return ReadInput();
}

// Counts over everything drawn since the last ClearRecords, which may span several frames.
int InGameUiTest::GlyphsOf(int font)
{
    int n = 0;
    for (const Quad& q : Quads)
        n += q.texture == FONT_TEXTURE + font ? 1 : 0;
    return n;
}

void InGameUiTest::ClearRecords()
{
    Quads.clear();
    Fills.clear();
    Presents = 0;
    Clears = 0;
    // The hook goes too, so a test must set OnPresent after clearing, not before.
    OnPresent = nullptr;
}

}  // namespace ingame_test
