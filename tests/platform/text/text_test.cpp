/*
 * A small made-up font with known advances lets these tests work out text widths, pen positions
 * and name lengths by hand. Make builds the font and selects it, and the text calls then act on
 * shared state: the current font, scale, alignment, pen position and text buffer. That state is
 * reset before and after each test. The drawing tests read the result from where the pen ends up,
 * and the name tests use one pixel a character so that widths are character counts.
 */
#include "platform/display/fonts.h"
#include "platform/core/memory.h"
#include "platform/text/name_fitting.h"
#include "platform/display/sprite_sets.h"
#include "tools/sampledata/sprite_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A font where every character from 0 to lastChar advances `advance` pixels plus the
// spacing; glyph 0 advances zeroAdvance.
class TextFont : public ::testing::Test {
protected:
    Font* font = nullptr;

    // All glyphs use frame 0 of a sprite set that has a single 1 by 1 frame, since only the
    // advances matter here.
    void Make(uint16_t lastChar, int8_t advance, uint16_t spacing, int8_t zeroAdvance)
    {
        std::vector<SpriteFrameRecord> frames(1);
        frames[0].right = frames[0].bottom = 1;
        frames[0].width = frames[0].height = 1;
        const std::vector<uint8_t> setBytes = BuildSpriteSetFile(frames, {"G"});
        uint8_t* setBlock = static_cast<uint8_t*>(MemNew(static_cast<uint32_t>(setBytes.size())));
        std::memcpy(setBlock, setBytes.data(), setBytes.size());
        SpriteSet* set = ParseSpriteSet(setBlock, static_cast<uint32_t>(setBytes.size()), nullptr);
        // Characters 0 to lastChar inclusive need one glyph more than lastChar.
        std::vector<GlyphRecord> glyphs(lastChar + 1u, GlyphRecord{advance, 0, 0});
        glyphs[0].advance = zeroAdvance;
        const std::vector<uint8_t> bytes = BuildFontFile(10, spacing, glyphs);
        uint8_t* block = static_cast<uint8_t*>(MemNew(static_cast<uint32_t>(bytes.size())));
        std::memcpy(block, bytes.data(), bytes.size());
        font = ParseFont(block, static_cast<uint32_t>(bytes.size()), set, nullptr);
        ASSERT_NE(font, nullptr);
        SetFont(font);
    }
    void SetUp() override { ResetTextStateForTest(); }
    void TearDown() override
    {
        FreeFont(font);
        ResetTextStateForTest();
    }
};

TEST_F(TextFont, WidthCountsAdvanceSpacingAndScale)
{
    // Glyph 0 has its own advance of 9, so a fallback to it can be told from a normal character: 9
    // + 1 = 10 against 3 + 1 = 4.
    Make(127, 3, 1, 9);
    EXPECT_EQ(GetTextWidth("abc"), 12);
    EXPECT_EQ(GetLineHeight(), 10);
    SetTextScale(2, 3);
    // The horizontal scale covers the spacing too: 3 characters of 4 pixels, doubled, are 24. The
    // vertical scale turns a line of 10 into 30.
    EXPECT_EQ(GetTextWidth("abc"), 24);
    EXPECT_EQ(GetLineHeight(), 30);
    SetTextScale(1, 1);
    // Bytes of 0x80 and above are characters beyond lastChar: glyph 0, never a negative index.
    EXPECT_EQ(GetTextWidth("\xE9"), 10);
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(GetTextWidth("a\xFF" "b"), 4 + 10 + 4);
    EXPECT_EQ(GetTextWidth(nullptr), 0);
}

TEST_F(TextFont, AlignmentMovesThePen)
{
    Make(127, 6, 1, 6);  // 7 pixels a character
    // The pen ends at the start plus the width drawn. Centred "abcd" is 28 wide, so it starts at
    // 100 - 14 = 86 and ends at 114.
    struct {
        int alignment;
        const char* text;
        int maxWidth;
        int penAfter;
    } const cases[] = {
        {0, "a", 30000, 107},   // left: drawn from 100
        {1, "a", 30000, 104},   // centred: 7 / 2 = 3 to the left
        {2, "a", 30000, 100},   // right: 7 to the left
        {1, "abcd", 30000, 114},
        {2, "abcd", 10, 90 + 14}, // the limit caps the shift; two characters start below it
        {5, "ab", 30000, 114},  // unknown alignments draw as left
    };
    for (auto c : cases) {
        SetTextAlignment(c.alignment);
        SetTextPos(100, 50);
        DrawTextAligned(c.text, c.maxWidth);
        EXPECT_EQ(textX, c.penAfter) << c.alignment << " " << c.text;
        EXPECT_EQ(textY, 50);
    }
}

TEST_F(TextFont, ClippedDrawStopsOnceTheLimitIsReached)
{
    Make(127, 4, 0, 4);
    SetTextPos(0, 0);
    DrawTextClipped("abcdef", 9);  // characters start at 0, 4, 8: three drawn
    EXPECT_EQ(textX, 12);
    SetTextPos(0, 0);
    // A limit of 0 is already reached at the first character, so nothing is drawn and the pen
    // stays.
    DrawTextClipped("abcdef", 0);
    EXPECT_EQ(textX, 0);
    SetTextScale(2, 1);
    SetTextPos(0, 0);
    DrawTextClipped("ab", 30000);
    // Two characters of 4 pixels at double width.
    EXPECT_EQ(textX, 16);
}

TEST_F(TextFont, PrintStringAtCutsToTheBuffer)
{
    Make(127, 1, 0, 1);
    // Longer than the buffer, so the text is cut to 255 characters and a terminator, and the pen
    // moves only for those that remain.
    const std::string longText(300, 'x');
    PrintStringAt(longText.c_str(), 5, 6);
    EXPECT_EQ(std::strlen(TextBuffer), 255u);
    EXPECT_EQ(textX, 5 + 255);
    // Texts holding conversions are printed as they are.
    PrintStringAt("%s%n%d", 0, 0);
    EXPECT_STREQ(TextBuffer, "%s%n%d");
}

TEST_F(TextFont, SelectGameFontSlots)
{
    Make(127, 1, 0, 1);
    // Only the addresses of these fonts are compared, so they can stay empty.
    Font fonts[GAME_FONT_COUNT] = {};
    for (int i = 0; i < GAME_FONT_COUNT; i++)
        GameFonts[i] = &fonts[i];
    // With a negative first value the slot is b - a - 1 and the colour is c: (-1, 3) gives slot 3
    // and (-8, 0) gives slot 7. A result outside the slots, such as -1 or 8, falls back to slot 0.
    struct {
        int8_t a, b, c;
        int slot;
        uint32_t colour;
    } const cases[] = {
        {0, 5, 9, 0, 0},     {-1, 3, 4, 3, 4},      {-2, 7, 5, 0, 5},  // (-2, 7): index 8 falls back
        {-1, -1, 6, 0, 6},   {-8, 0, 7, 7, 7},      {-128, 0, 1, 0, 1},  // wraps in 8 bits
        {5, 0, 2, 0, 1},
    };
    for (auto c : cases) {
        SelectGameFont(c.a, c.b, c.c);
        EXPECT_EQ(GetFont(), &fonts[c.slot]) << int(c.a) << "," << int(c.b);
        EXPECT_EQ(textColour, c.colour) << int(c.a) << "," << int(c.b);
    }
    // The slots point at local fonts, so they are cleared before those go out of scope.
    for (Font*& f : GameFonts)
        f = nullptr;
}

TEST_F(TextFont, AbbreviateName)
{
    Make(127, 1, 0, 1);  // every character one pixel: widths are character counts
    // A name that fits is kept. Otherwise the first two words become initials, and the result is
    // cut if it is still too wide: "J. P. SMITH" is 11 characters and loses three at width 8. A
    // double space counts as an empty word and leaves a lone full stop. A fourth word is dropped.
    struct {
        const char* name;
        int width;
        const char* expected;
    } const cases[] = {
        {"JOHN PAUL SMITH", 15, "JOHN PAUL SMITH"},
        {"JOHN PAUL SMITH", 14, "J. P. SMITH"},
        {"JOHN PAUL SMITH", 11, "J. P. SMITH"},
        {"JOHN PAUL SMITH", 8, "J. P. SM"},
        {"JOHN PAUL SMITH", 0, ""},
        {"FIRST SECOND LAST", 12, "F. S. LAST"},
        {"JOHN  SMITH", 10, "J.  . SMIT"},
        {"JOHN  SMITH", 11, "JOHN  SMITH"},
        {"BARTHOLOMEWSONNY", 10, "BARTHOLOME"},
        {"ANNA MARIA LOUISA JONES", 16, "A. M. LOUISA"},
    };
    for (auto c : cases)
        EXPECT_STREQ(AbbreviateName(c.name, static_cast<uint16_t>(c.width)), c.expected)
            << c.name << " in " << c.width;
    // A long name whose first 17 characters fit is copied whole, bounded to the buffer.
    const std::string seventy(70, 'W');
    AbbreviateName(seventy.c_str(), 17);
    EXPECT_EQ(std::strlen(AbbreviatedName), static_cast<size_t>(ABBREVIATED_NAME_SIZE - 1));
    AbbreviateName(seventy.c_str(), 5);
    EXPECT_STREQ(AbbreviatedName, "WWWWW");
    const std::string spaced = "AB CD EF GH IJ KL MN OP QR ST UV WX YZ AB CD EF GH IJ KL MN OP";
    // With far more words than the other cases have, the result must still keep to the width.
    AbbreviateName(spaced.c_str(), 8);
    EXPECT_LE(std::strlen(AbbreviatedName), 8u);
}

}  // namespace
