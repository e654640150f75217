/*
 * Builds sprite set and font files in memory, parses them, and checks both the good result and the
 * refusal of damaged ones. The parsers work on a block from MemoryBlockOf: on success the block
 * belongs to the result and goes with FreeSpriteSet or FreeFont, on failure it stays with the
 * caller. A font is parsed against a sprite set that is already loaded, since its glyphs name
 * frames of that set. The loading tests then go through files in a test install and read back the
 * messages that failures leave.
 */
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"
#include "tests/fixtures/graphics_install.h"
#include "tests/fixtures/memory_block.h"
#include "tools/sampledata/sprite_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Hands a copy of the bytes to the parser and returns the set, or null with the block already
// freed. The caller frees only a set it got back, with FreeSpriteSet.
SpriteSet* ParseSet(const std::vector<uint8_t>& bytes, const char** error = nullptr)
{
    uint8_t* block = MemoryBlockOf(bytes);
    SpriteSet* set = ParseSpriteSet(block, static_cast<uint32_t>(bytes.size()), error);
    if (!set)
        MemFree(block);
    return set;
}

// The first frame names bitmap 1 and the second bitmap 0, so a reader that ignored the index and
// paired them in order would be caught. The second bitmap's name is empty, which is allowed.
std::vector<uint8_t> TwoBitmapSet()
{
    SpriteFrameRecord a;
    a.bitmap = 1;
    a.left = 4;
    a.top = 5;
    a.right = 20;
    a.bottom = 30;
    a.colourKey = 0xF81F;
    a.width = 16;
    a.height = 25;
    SpriteFrameRecord b;
    b.bitmap = 0;
    b.right = b.bottom = 8;
    b.width = b.height = 8;
    return BuildSpriteSetFile({a, b}, {"FIRST", ""});
}

TEST(SpriteSetFile, GoodFileBuildsFramesAndBitmapsBesideTheBlock)
{
    SpriteSet* set = ParseSet(TwoBitmapSet());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->frameCount, 2);
    ASSERT_EQ(set->bitmapCount, 2);
    EXPECT_STREQ(set->bitmaps[0].name, "FIRST");
    EXPECT_STREQ(set->bitmaps[1].name, "");
    const SpriteFrame& f = set->frames[0];
    // The index in the file becomes a pointer into the set's own bitmap array, so it must not
    // outlive the set.
    EXPECT_EQ(f.bitmap, &set->bitmaps[1]);
    EXPECT_EQ(f.source.left, 4);
    EXPECT_EQ(f.source.bottom, 30);
    EXPECT_EQ(f.colourKey, 0xF81Fu);
    EXPECT_EQ(f.width, 16);
    EXPECT_EQ(f.height, 25);
    EXPECT_EQ(set->frames[1].bitmap, &set->bitmaps[0]);
    // The file's surface slots are never taken as surfaces.
    EXPECT_EQ(set->bitmaps[0].surface, nullptr);
    FreeSpriteSet(set);
}

TEST(SpriteSetFile, TruncatedAndOutOfRangeFilesAreRefused)
{
    const std::vector<uint8_t> good = TwoBitmapSet();
    // Every length short of the whole file must fail and also set an error text, so no field may
    // be read before the size is checked.
    for (size_t size = 0; size < good.size(); size++) {
        const char* error = nullptr;
        EXPECT_EQ(ParseSet(std::vector<uint8_t>(good.begin(), good.begin() + size), &error), nullptr) << size;
        EXPECT_NE(error, nullptr) << size;
    }
    // The offsets follow the file layout: the two counts at 0 and 2, then the first frame's bitmap
    // index at 12 and its rectangle from 16 to 31. A frame takes 28 bytes, so the second frame's
    // index is at 40. With two bitmaps, index 2 is the first one out of range; right 3 falls
    // before left 4, and bottom 4 before top 5.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
    } const cases[] = {
        {"frame count", 0, 0xFFFF, 2},
        {"bitmap count", 2, 300, 2},
        {"bitmap index", 12, 2, 4},
        {"huge bitmap index", 12 + 28, 0xFFFFFFFF, 4},
        // Frame rectangles: left, top, right, bottom of the first frame.
        {"negative left", 16, 0xFFFFFFFF, 4},
        {"negative top", 20, 0x80000000, 4},
        {"right before left", 24, 3, 4},
        {"bottom before top", 28, 4, 4},
        {"huge right", 24, 0x7FFFFFFF, 4},
        {"huge bottom", 28, 0x10000, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.bytes == 2)
            WriteU16(bytes.data() + c.at, static_cast<uint16_t>(c.value));
        else
            WriteU32(bytes.data() + c.at, c.value);
        const char* error = nullptr;
        EXPECT_EQ(ParseSet(bytes, &error), nullptr) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
    }
}

TEST(SpriteSetFile, MissingAndDamagedFilesAreReported)
{
    GraphicsInstall files("sprites", false);
    EXPECT_EQ(LoadSpriteSet("gfx2\\NOTHERE"), nullptr);
    std::vector<uint8_t> bytes = TwoBitmapSet();
    // Twenty bytes reach only into the first frame's rectangle, so the file opens but cannot be
    // parsed, a different failure from the missing one above.
    bytes.resize(20);
    files.Write("gfx2\\SHORT.DSL", bytes);
    EXPECT_EQ(LoadSpriteSet("gfx2\\SHORT"), nullptr);
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "ERROR: Load Bitmap");
    EXPECT_EQ(messages[0].text, "Cannot Open File 'gfx2\\NOTHERE'");
    EXPECT_EQ(messages[1].caption, "ERROR: Load Bitmap");
    // Only the file's name is looked for, so the wording of the parse error can change without
    // breaking this.
    EXPECT_NE(messages[1].text.find("gfx2\\SHORT"), std::string::npos);
}

TEST(SpriteSetFile, HolderGivesUpAfterItsTries)
{
    GraphicsInstall files("holder", false);
    SpriteSetHolder holder{};
    SpriteSetHolderLoad(&holder, "NOTHERE");
    EXPECT_EQ(holder.set, nullptr);
    const auto messages = files.install.Messages();
    // Each failed try leaves its own message, and one more follows when the holder gives up. The
    // holder adds the GFX2 folder to the name itself.
    ASSERT_EQ(messages.size(), static_cast<size_t>(SPRITE_SET_LOAD_TRIES + 1));
    EXPECT_EQ(messages[0].text, "Cannot Open File 'GFX2\\NOTHERE'");
    EXPECT_EQ(messages.back().text, "Cannot Load Sprite Set 'GFX2\\NOTHERE'");

    // An 80-character name is refused with a message of its own, and the holder stays empty.
    SpriteSetHolderLoad(&holder, std::string(80, 'x').c_str());
    EXPECT_EQ(holder.set, nullptr);
    EXPECT_EQ(files.install.Messages().back().text, "Sprite set name too long");
}

// A font over a hand-made glyph set of 3 frames.
struct FontFixture {
    SpriteSet* glyphs = nullptr;
    std::vector<uint8_t> file;
    FontFixture()
    {
        std::vector<SpriteFrameRecord> frames(3);
        for (auto& f : frames) {
            f.right = 4;
            f.bottom = 6;
            f.width = 4;
            f.height = 6;
        }
        const std::vector<uint8_t> set = BuildSpriteSetFile(frames, {"G"});
        glyphs = ParseSet(set);
        // The 66 glyphs cover codes 0 to 65, which makes 'A' the last character. It alone gets
        // advance 5 and frame 1, so it cannot be mistaken for the fallback glyph 0.
        std::vector<GlyphRecord> table(66);
        for (auto& g : table) {
            g.advance = 3;
            g.frame = 0;
        }
        table['A'] = {5, 0, 1};
        file = BuildFontFile(9, 1, table);
    }
};

TEST(FontFile, GoodFileAndItsGlyphs)
{
    FontFixture fx;
    // On success the font takes over the glyph set as well as the block, so FreeFont at the end is
    // the only release.
    Font* font = ParseFont(MemoryBlockOf(fx.file), static_cast<uint32_t>(fx.file.size()), fx.glyphs, nullptr);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lastChar, 65);
    EXPECT_EQ(font->lineHeight, 9);
    EXPECT_EQ(font->spacing, 1);
    EXPECT_EQ(GetGlyph('A', font)->advance, 5);
    EXPECT_EQ(GetGlyph('A', font)->frame, 1);
    // 'B' is 66, one past the last character, and falls back to glyph 0 instead of reading beyond
    // the table.
    EXPECT_EQ(GetGlyph('B', font), &font->glyphs[0]);  // above lastChar
    EXPECT_EQ(GetGlyph(300, font), &font->glyphs[0]);
    EXPECT_EQ(GetGlyph('A', nullptr), nullptr);
    FreeFont(font);
}

TEST(FontFile, TruncatedAndBadFrameFilesAreRefused)
{
    FontFixture fx;
    for (size_t size = 0; size < fx.file.size(); size += 7) {
        uint8_t* block = MemoryBlockOf(std::vector<uint8_t>(fx.file.begin(), fx.file.begin() + size));
        const char* error = nullptr;
        EXPECT_EQ(ParseFont(block, static_cast<uint32_t>(size), fx.glyphs, &error), nullptr) << size;
        EXPECT_NE(error, nullptr);
        // A refused parse leaves both the block and the glyph set with the caller. That is why the
        // block is freed here and the same set serves every try until the end of the test.
        MemFree(block);
    }
    std::vector<uint8_t> bytes = fx.file;
    // The glyph table starts at byte 16 with six bytes a glyph, and the frame number is at byte 4
    // of each. For 'A' that is 16 + 390 + 4 = 410. Valid frames are 0 to 2.
    WriteU16(bytes.data() + 16 + (6 * 'A') + 4, 3);  // frame 3 of a 3-frame set
    uint8_t* block = MemoryBlockOf(bytes);
    EXPECT_EQ(ParseFont(block, static_cast<uint32_t>(bytes.size()), fx.glyphs, nullptr), nullptr);
    MemFree(block);
    bytes = fx.file;
    WriteU16(bytes.data(), 0xFFFF);  // lastChar far beyond the file
    block = MemoryBlockOf(bytes);
    EXPECT_EQ(ParseFont(block, static_cast<uint32_t>(bytes.size()), fx.glyphs, nullptr), nullptr);
    MemFree(block);
    FreeSpriteSet(fx.glyphs);
}

TEST(FontFile, SampleFontsLoadWithTheirSets)
{
    GraphicsInstall files("fonts");
    const char* names[] = {"gfx2\\FONT4",          "gfx2\\FONT11",         "gfx2\\FONTSW",
                           "gfx2\\InGame\\FontLW", "gfx2\\InGame\\HiFontIR", "GFX2\\INGAME\\FONTSW"};
    for (const char* name : names) {
        Font* font = LoadFont(name);
        ASSERT_NE(font, nullptr) << name;
        // The in-game fonts go on to the check mark of 0xF7.
        const bool inGame = std::string(name).find("INGAME") != std::string::npos ||
                            std::string(name).find("InGame") != std::string::npos;
        // The folder is spelled in two ways in the list and the search above is case-sensitive, so
        // both spellings are tried. A new spelling would need adding there, or its font would be
        // expected to end at 127.
        EXPECT_EQ(font->lastChar, inGame ? 0xF7 : 127) << name;
        EXPECT_GT(font->lineHeight, 7) << name;
        FreeFont(font);
    }
    EXPECT_TRUE(files.install.Messages().empty());
    for (const char* set : {"gfx2\\mouse", "gfx2\\LEGALP", "gfx2\\LOADING", DRIVER_LOGO_SET, "GFX2\\INGAME\\InGame"}) {
        SpriteSet* s = LoadSpriteSet(set);
        ASSERT_NE(s, nullptr) << set;
        FreeSpriteSet(s);
    }
    EXPECT_TRUE(files.install.Messages().empty());
}

TEST(FontFile, MissingSpriteSetOrDamagedFileKeepsNothing)
{
    GraphicsInstall files("font-missing", false);
    FontFixture fx;
    // Only the fixture's file bytes are used here, because LoadFont loads a glyph set of its own
    // by name.
    FreeSpriteSet(fx.glyphs);
    EXPECT_EQ(LoadFont("gfx2\\NOFONT"), nullptr);
    // A missing font file gives null without a message, whereas a font whose sprite set is
    // missing, as below, is reported under the set's name.
    EXPECT_TRUE(files.install.Messages().empty());
    files.Write("gfx2\\LONE.FNT", fx.file);
    EXPECT_EQ(LoadFont("gfx2\\LONE"), nullptr);
    ASSERT_EQ(files.install.Messages().size(), 1u);
    EXPECT_EQ(files.install.Messages()[0].text, "Cannot Open File 'gfx2\\LONE'");

    std::vector<SpriteFrameRecord> one(1);
    files.Write("gfx2\\BAD.DSL", BuildSpriteSetFile(one, {"G"}));
    files.Write("gfx2\\BAD.FNT", fx.file);  // glyph 'A' names frame 1 of a 1-frame set
    // Both files exist and the set loads, so the refusal comes from the check of glyph frames
    // against the set, and the caption is the font's.
    EXPECT_EQ(LoadFont("gfx2\\BAD"), nullptr);
    ASSERT_EQ(files.install.Messages().size(), 2u);
    EXPECT_EQ(files.install.Messages()[1].caption, "ERROR: Load Font");
}

}  // namespace
