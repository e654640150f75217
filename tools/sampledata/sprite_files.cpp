#include "tools/sampledata/sprite_files.h"

#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/font_glyphs.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/pictures.h"

namespace {

constexpr uint32_t WHITE = 0xF0F0F0;
constexpr uint32_t YELLOW = 0xFFE040;
constexpr uint32_t RED = 0xE04030;
constexpr uint32_t GREY = 0xA0A0A0;

struct FontSpec {
    const char* name;  // sprite set and font file, under the graphics root
    int scale;
    uint32_t colour;
    bool condensed = false;
};

// The front-end fonts, each on a sheet of its own named like the font: two families, a
// single and a double size, coloured by the role a control gives them (normal, hover,
// pressed or value, focused). FONT10, the focused family's font, is condensed: controls
// measure their texts in their normal font, and a focused list row in glyphs twice the
// size would leave its row.
constexpr uint32_t NEAR_WHITE = 0xE8E8E0;
constexpr uint32_t GOLD = 0xF0A828;
constexpr uint32_t PURE_WHITE = 0xFFFFFF;
const FontSpec FRONT_END_FONTS[] = {
    {"FONT4", 2, GOLD},       {"FONT5", 1, GOLD},   {"FONT6", 2, YELLOW}, {"FONT7", 1, YELLOW},
    {"FONT8", 2, NEAR_WHITE}, {"FONT9", 1, NEAR_WHITE}, {"FONT10", 2, GREY, true}, {"FONT11", 1, GREY},
    {"FONTSW", 1, PURE_WHITE},
};

// The in-game fonts, by the font's short name; the "Hi" ones lie on InGmTH00, the
// others on InGmTe00.
// Fonts 0 to 5 stand on the pen (menu rows, titles, the demo caption are drawn at their
// bottom line); the text widget fonts IW and IR hang from it.
struct InGameFontSpec {
    const char* name;
    uint32_t colour;
    int hiScale;
    int hiY;
    int lowY;
    bool hangs;
};
const InGameFontSpec IN_GAME_FONTS[] = {
    {"FontLW", WHITE, 2, 0, 0, false},       {"FontSW", WHITE, 1, 80, 24, false},
    {"FontSR", 0xB06060, 1, 104, 48, false},  {"FontSY", YELLOW, 1, 128, 72, false},
    {"FontIW", WHITE, 1, 152, 96, true},      {"FontIR", RED, 1, 176, 120, true},
};

// The check mark of code 0xF7, 5 by 7 (bit 4 the leftmost column).
constexpr uint8_t CHECK_MARK_ROWS[GLYPH_ROWS] = {0x00, 0x01, 0x02, 0x12, 0x0A, 0x04, 0x00};
constexpr unsigned CHECK_MARK_CODE = 0xF7;

constexpr int SHEET_SIZE = 256;
constexpr size_t SPRITE_TEST_FRAMES = 100;
constexpr int IN_GAME_CELL = 16;
constexpr int IN_GAME_FRAMES = 120;

std::vector<SpriteFrameRecord> InGameFrames();

int WriteSet(const std::string& install, const std::string& name, const std::vector<SpriteFrameRecord>& frames,
             const std::vector<std::string>& bitmaps, std::string* error)
{
    if (WriteBytes(InstallPath(install, name + ".DSL"), BuildSpriteSetFile(frames, bitmaps)))
        return 1;
    if (error)
        *error = "cannot write " + name + ".DSL";
    return 0;
}

int WriteFont(const std::string& install, const std::string& name, const SampleFont& font, std::string* error)
{
    if (WriteBytes(InstallPath(install, name + ".FNT"), BuildFontFile(font.lineHeight, font.spacing, font.glyphs)))
        return 1;
    if (error)
        *error = "cannot write " + name + ".FNT";
    return 0;
}

int WritePicture(const std::string& install, const std::string& name, const Canvas& canvas, std::string* error)
{
    if (WritePictureAtBothDepths(install, name, canvas))
        return 1;
    if (error)
        *error = "cannot write the picture " + name;
    return 0;
}

// A one-frame set showing a whole picture.
int WritePictureSet(const std::string& install, const std::string& setName, const std::string& bitmap,
                    const Canvas& canvas, std::string* error)
{
    SpriteFrameRecord frame;
    frame.right = canvas.width;
    frame.bottom = canvas.height;
    frame.width = static_cast<uint16_t>(canvas.width);
    frame.height = static_cast<uint16_t>(canvas.height);
    return WritePicture(install, bitmap, canvas, error) && WriteSet(install, setName, {frame}, {bitmap}, error);
}

}  // namespace

std::vector<uint8_t> BuildSpriteSetFile(const std::vector<SpriteFrameRecord>& frames,
                                        const std::vector<std::string>& bitmapNames)
{
    size_t size = 12 + (28 * frames.size()) + (8 * bitmapNames.size());
    for (const std::string& name : bitmapNames)
        size += name.size() + 1;
    std::vector<uint8_t> b(size, 0);
    Put16(b, 0, static_cast<uint16_t>(frames.size()));
    Put16(b, 2, static_cast<uint16_t>(bitmapNames.size()));
    size_t at = 12;
    for (const SpriteFrameRecord& f : frames) {
        Put32(b, at, f.bitmap);
        Put32(b, at + 4, static_cast<uint32_t>(f.left));
        Put32(b, at + 8, static_cast<uint32_t>(f.top));
        Put32(b, at + 12, static_cast<uint32_t>(f.right));
        Put32(b, at + 16, static_cast<uint32_t>(f.bottom));
        Put32(b, at + 20, f.colourKey);
        Put16(b, at + 24, f.width);
        Put16(b, at + 26, f.height);
        at += 28;
    }
    at += 8 * bitmapNames.size();
    for (const std::string& name : bitmapNames) {
        std::copy(name.begin(), name.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        at += name.size() + 1;
    }
    return b;
}

std::vector<uint8_t> BuildFontFile(uint16_t lineHeight, uint16_t spacing, const std::vector<GlyphRecord>& glyphs)
{
    std::vector<uint8_t> b(16 + (6 * glyphs.size()), 0);
    Put16(b, 0, static_cast<uint16_t>(glyphs.empty() ? 0 : glyphs.size() - 1));
    Put16(b, 2, lineHeight);
    Put16(b, 4, spacing);
    for (size_t c = 0; c < glyphs.size(); c++) {
        b[16 + (c * 6)] = static_cast<uint8_t>(glyphs[c].advance);
        b[16 + (c * 6) + 1] = static_cast<uint8_t>(glyphs[c].baselineOffset);
        Put16(b, 16 + (c * 6) + 4, glyphs[c].frame);
    }
    return b;
}

SampleFont MakeSampleFont(int scale, uint32_t colour, Canvas sheet, int x, int y, bool condensed)
{
    SampleFont font;
    const FontShape shape{scale, condensed};
    const int cellW = FontColumnLeft(GLYPH_COLUMNS + 1, shape);
    const int cellH = FontRowTop(GLYPH_ROWS + 1, shape);
    const int perRow = (sheet.width - x) / cellW;
    // Frame 0 is the box of unknown characters, frames 1..95 the codes 32..126.
    for (int i = 0; i < 96; i++) {
        const unsigned code = i == 0 ? 1 : static_cast<unsigned>(31 + i);
        const int cx = x + ((i % perRow) * cellW);
        const int cy = y + ((i / perRow) * cellH);
        int first, last;
        FontGlyphColumns(code, &first, &last);
        const uint8_t* rows = FontGlyphRows(code);
        if (first > last) {
            first = 0;
            last = 0;
        }
        for (int r = 0; r < GLYPH_ROWS; r++)
            for (int col = first; col <= last; col++)
                if (rows[r] & (0x10 >> col))
                    FillRect(sheet, cx + FontColumnLeft(col, shape) - FontColumnLeft(first, shape),
                             cy + FontRowTop(r, shape), FontColumnsWidth(col, col, shape),
                             FontRowTop(r + 1, shape) - FontRowTop(r, shape), colour);
        SpriteFrameRecord frame;
        frame.left = cx;
        frame.top = cy;
        frame.right = cx + FontColumnsWidth(first, last, shape);
        frame.bottom = cy + FontRowTop(GLYPH_ROWS, shape);
        frame.width = static_cast<uint16_t>(frame.right - frame.left);
        frame.height = static_cast<uint16_t>(frame.bottom - frame.top);
        font.frames.push_back(frame);
    }
    for (unsigned code = 0; code < 128; code++) {
        GlyphRecord glyph;
        const bool own = code >= 32 && code <= 126;
        glyph.frame = static_cast<uint16_t>(own ? code - 31 : 0);
        glyph.advance = static_cast<int8_t>(FontGlyphAdvance(own ? code : 1, shape));
        font.glyphs.push_back(glyph);
    }
    font.lineHeight = static_cast<uint16_t>(cellH + scale);
    font.spacing = static_cast<uint16_t>(scale);
    font.sheet = std::move(sheet);
    return font;
}

namespace {

// An in-game font on its sheet: the sample font placed for the pen, with the check mark
// after the sample glyphs; codes 128 to 246 give glyph 0.
SampleFont MakeInGameFont(const InGameFontSpec& style, bool hi, Canvas sheet)
{
    const int scale = hi ? style.hiScale : 1;
    const int x = 0;
    const int y = hi ? style.hiY : style.lowY;
    SampleFont font = MakeSampleFont(scale, style.colour, std::move(sheet), x, y);
    const int cellW = (GLYPH_COLUMNS + 1) * scale;
    const int cellH = (GLYPH_ROWS + 1) * scale;
    const int perRow = (font.sheet.width - x) / cellW;
    const int slot = static_cast<int>(font.frames.size());
    const int cx = x + ((slot % perRow) * cellW);
    const int cy = y + ((slot / perRow) * cellH);
    for (int row = 0; row < GLYPH_ROWS; row++)
        for (int column = 0; column < GLYPH_COLUMNS; column++)
            if (CHECK_MARK_ROWS[row] & (0x10 >> column))
                FillRect(font.sheet, cx + (column * scale), cy + (row * scale), scale, scale, style.colour);
    SpriteFrameRecord mark;
    mark.left = cx;
    mark.top = cy;
    mark.right = cx + (GLYPH_COLUMNS * scale);
    mark.bottom = cy + (GLYPH_ROWS * scale);
    mark.width = static_cast<uint16_t>(GLYPH_COLUMNS * scale);
    mark.height = static_cast<uint16_t>(GLYPH_ROWS * scale);
    font.frames.push_back(mark);
    const GlyphRecord unknown = font.glyphs[0];
    font.glyphs.resize(CHECK_MARK_CODE + 1, unknown);
    font.glyphs[CHECK_MARK_CODE].frame = static_cast<uint16_t>(slot);
    font.glyphs[CHECK_MARK_CODE].advance = static_cast<int8_t>(GLYPH_COLUMNS * scale);
    // Standing glyphs end just above the pen's row; hanging ones start on it.
    for (GlyphRecord& glyph : font.glyphs)
        glyph.baselineOffset = static_cast<int8_t>(style.hangs ? 0 : GLYPH_ROWS * scale);
    return font;
}

}  // namespace

Canvas InGameSheet(const std::string& name)
{
    Canvas sheet = MakeCanvas(SHEET_SIZE, SHEET_SIZE, 0);
    if (name == "InGame\\InGmTH00" || name == "InGame\\InGmTe00") {
        const bool hi = name == "InGame\\InGmTH00";
        for (const InGameFontSpec& f : IN_GAME_FONTS)
            sheet = MakeInGameFont(f, hi, std::move(sheet)).sheet;
    } else if (name == "InGame\\InGmMe00") {
        DrawInGameSpriteSheet(sheet, InGameFrames());
    }
    return sheet;
}

namespace {

std::vector<SpriteFrameRecord> InGameFrames()
{
    std::vector<SpriteFrameRecord> frames;
    for (int i = 0; i < IN_GAME_FRAMES; i++) {
        SpriteFrameRecord f;
        f.left = (i % (SHEET_SIZE / IN_GAME_CELL)) * IN_GAME_CELL;
        f.top = (i / (SHEET_SIZE / IN_GAME_CELL)) * IN_GAME_CELL;
        int w = IN_GAME_CELL, h = IN_GAME_CELL;
        if (i >= 10 && i <= 17) {
            // The view window's frame: 8-pixel corners, 4 by 5 horizontal and 5 by 1
            // vertical edge pieces.
            const bool corner = i == 10 || i == 12 || i == 15 || i == 17;
            const bool horizontal = i == 11 || i == 16;
            w = corner ? 8 : horizontal ? 4 : 5;
            h = corner ? 8 : horizontal ? 5 : 1;
        } else if (i >= 18 && i <= 26) {
            w = 8;  // the digits 1 to 9, in the 8 by 8 cell of the digit 0 (frame 17)
            h = 8;
        } else if (i == 27) {
            w = 16;  // the wind unit
            h = 8;
        } else if (i >= 60 && i <= 77) {
            w = 8;  // the box sets' pieces
            h = 8;
        } else if (i == 78) {
            w = 12;  // the slide menu's tab, and its small form
            h = 16;
        } else if (i == 79) {
            w = 8;
            h = 12;
        } else if (i == 80 || i == 81) {
            w = 12;  // scroll arrows
            h = 8;
        } else if (i == 100 || i == 101) {
            w = 12;  // the sensitivity column's "+" and "-" buttons
            h = 10;
        } else if (i == 102) {
            w = 6;  // its track, stretched to the knob's width
            h = 16;
        } else if (i == 103) {
            w = 12;  // its knob
            h = 6;
        } else if (i == 94) {
            // The wind dial: a 32-pixel compass square and a scale strip, below the cells.
            f.left = 0;
            f.top = 8 * IN_GAME_CELL;
            w = 48;
            h = 32;
        } else if (i == 98 || i == 99) {
            w = 12;  // the score card's arrows
            h = 12;
        }
        f.right = f.left + w;
        f.bottom = f.top + h;
        f.width = static_cast<uint16_t>(w);
        f.height = static_cast<uint16_t>(h);
        frames.push_back(f);
    }
    return frames;
}

}  // namespace

int WriteFrontEndFonts(const std::string& install, std::string* error)
{
    for (const FontSpec& f : FRONT_END_FONTS) {
        const FontShape shape{f.scale, f.condensed};
        const int cellW = FontColumnLeft(GLYPH_COLUMNS + 1, shape);
        const int perRow = SHEET_SIZE / cellW;
        const int rows = (96 + perRow - 1) / perRow;
        SampleFont font = MakeSampleFont(f.scale, f.colour,
                                         MakeCanvas(SHEET_SIZE, rows * FontRowTop(GLYPH_ROWS + 1, shape), 0), 0, 0,
                                         f.condensed);
        // Front-end text is placed by its baseline: every glyph's bottom row lies just
        // above the pen.
        for (GlyphRecord& glyph : font.glyphs)
            glyph.baselineOffset = static_cast<int8_t>(FontRowTop(GLYPH_ROWS, shape));
        const std::string set = std::string("gfx2\\") + f.name;
        if (!WritePicture(install, f.name, font.sheet, error) || !WriteSet(install, set, font.frames, {f.name}, error) ||
            !WriteFont(install, set, font, error))
            return 0;
    }
    return 1;
}

int WriteSampleSprites(const std::string& install, std::string* error)
{
    if (!WriteFrontEndFonts(install, error))
        return 0;
    for (const char* sheet : {"InGame\\InGmTH00", "InGame\\InGmTe00", "InGame\\InGmMe00"})
        if (!WritePicture(install, sheet, InGameSheet(sheet), error))
            return 0;
    for (const InGameFontSpec& f : IN_GAME_FONTS) {
        for (int hi = 0; hi < 2; hi++) {
            SampleFont font = MakeInGameFont(f, hi != 0, MakeCanvas(SHEET_SIZE, SHEET_SIZE, 0));
            const std::string set = std::string("gfx2\\InGame\\") + (hi ? "Hi" : "") + f.name;
            const char* bitmap = hi ? "InGame\\InGmTH00" : "InGame\\InGmTe00";
            // The sprite test mode shows this set's first 100 frames: its glyphs come
            // round again after the font's own, which the font never names.
            std::vector<SpriteFrameRecord> frames = font.frames;
            const size_t own = frames.size();
            if (!hi && std::string(f.name) == "FontSR")
                while (frames.size() < SPRITE_TEST_FRAMES)
                    frames.push_back(frames[frames.size() % own]);
            if (!WriteSet(install, set, frames, {bitmap}, error) || !WriteFont(install, set, font, error))
                return 0;
        }
    }
    if (!WriteSet(install, "gfx2\\InGame\\InGame", InGameFrames(), {"InGame\\InGmMe00"}, error))
        return 0;

    if (!WriteMousePointerSet(install, error))
        return 0;
    return WritePictureSet(install, "gfx2\\LEGALP", "LEGALP", LegalPicture(), error) &&
           WritePictureSet(install, "gfx2\\LOADING", "LOADING", LoadingPicture(), error) &&
           WritePictureSet(install, DRIVER_LOGO_SET, "SCENELOG", DriverLogoPicture(), error) &&
           WriteFrontEndBackdrops(install, error);
}

int WriteFrontEndBackdrops(const std::string& install, std::string* error)
{
    for (const char* name : {"BACK", "CLUBSCRN", "GOLFRSET", "RECSCRN", "SAVELOAD"})
        if (!WritePictureSet(install, std::string("gfx2\\") + name, name, FrontEndBackdrop(name), error))
            return 0;
    return WritePictureSet(install, "gfx2\\promopic", "promopic", PromoPicture(), error);
}

int WriteMousePointerSet(const std::string& install, std::string* error)
{
    return WritePictureSet(install, "gfx2\\mouse", "mouse", MousePointerPicture(), error);
}
