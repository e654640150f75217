/*
 * Draws bitmap text through one set of global values: the font, its glyph set, the pen, the scales
 * and the alignment. LoadFont reads a font file and its sprite set, and ParseFont checks both
 * before it builds the glyph table that measuring and drawing share. The Print functions set the
 * pen and go through DrawTextAligned, which measures the text and shifts the pen, to
 * DrawTextClipped, which draws and leaves the pen behind the last character. A font must be
 * selected first, since without one nothing is drawn and widths are 0. An optional recorder
 * receives the rectangles of texts and the boxes that own them.
 */
#include "platform/display/fonts.h"

#include "host/window/message_box.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/core/install_paths.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int16_t textX = 0;
int16_t textY = 0;
int16_t textXScale = 1;
int16_t textYScale = 1;
int textAlignment = 0;
Font* currentFont = nullptr;
SpriteSet* currentGlyphs = nullptr;
uint32_t textColour = 0;
char TextBuffer[TEXT_BUFFER_SIZE];
Font* GameFonts[GAME_FONT_COUNT];
Font* FrontEndFonts[FRONT_END_FONT_COUNT];

namespace {

// File names in slot order (FrontEndFontSlot): slot 6 holds FONT11 and slot 7 FONT10.
const char* const FRONT_END_FONT_NAMES[FRONT_END_FONT_COUNT] = {
    "gfx2\\FONT4", "gfx2\\FONT5", "gfx2\\FONT6",  "gfx2\\FONT7",  "gfx2\\FONT8",
    "gfx2\\FONT9", "gfx2\\FONT11", "gfx2\\FONT10", "gfx2\\FONTSW",
};
// The file names above are placed by hand. These slots do not follow the number order, so a change
// to the enum must be matched in the table.
static_assert(FONT11 == 6 && FONT10 == 7 && FONTSW == 8);

const TextRecorder* Recorder = nullptr;
TextOwnerBox Owner;

}  // namespace

// Every check comes before the first allocation, so a failure has nothing to free and the caller
// still owns both the block and the glyph set.
Font* ParseFont(uint8_t* block, uint32_t size, SpriteSet* glyphSet, const char** error)
{
    auto fail = [&](const char* reason) -> Font* {
        if (error)
            *error = reason;
        return nullptr;
    };
    if (!block || size < FONT_HEADER_SIZE)
        return fail("shorter than its header");
    const uint16_t lastChar = ReadU16(block);
    const uint32_t glyphCount = static_cast<uint32_t>(lastChar) + 1;
    // A lastChar of 255 means 256 records, so the file needs at least 16 + 256 * 6 = 1552 bytes.
    if (FONT_HEADER_SIZE + (static_cast<uint64_t>(glyphCount) * FONT_GLYPH_RECORD_SIZE) > size)
        return fail("glyph table beyond the end of the file");
    // Without a glyph set the limit is 0, and as there is at least one glyph, the parse then
    // fails.
    const uint32_t frames = glyphSet ? glyphSet->frameCount : 0;
    for (uint32_t c = 0; c < glyphCount; c++) {
        if (ReadU16(block + FONT_HEADER_SIZE + (c * FONT_GLYPH_RECORD_SIZE) + 4) >= frames)
            return fail("a glyph names a frame its sprite set does not have");
    }
    Font* font = new Font{};
    font->lastChar = lastChar;
    font->lineHeight = ReadU16(block + 2);
    font->spacing = ReadU16(block + 4);
    font->glyphs = new Glyph[glyphCount];
    for (uint32_t c = 0; c < glyphCount; c++) {
        const uint8_t* g = block + FONT_HEADER_SIZE + (c * FONT_GLYPH_RECORD_SIZE);
        // The first two bytes are signed: 0xFF is -1. The frame number is at offset 4.
        font->glyphs[c] = Glyph{static_cast<int8_t>(g[0]), static_cast<int8_t>(g[1]), ReadU16(g + 4)};
    }
    font->glyphSet = glyphSet;
    font->block = block;
    font->blockSize = size;
    return font;
}

Font* LoadFont(const char* name)
{
    const char* root = GetDataRoot(DATA_GFX2);
    if (!name || !root)
        return nullptr;
    char path[PATH_BUFFER_SIZE];
    // snprintf returns the length it wanted without the terminator, so a result equal to the
    // buffer size already means a cut path.
    if (std::snprintf(path, sizeof path, "%s%s%s", root, name, ".FNT") >= static_cast<int>(sizeof path))
        return nullptr;
    uint32_t size = 0;
    uint8_t* block = static_cast<uint8_t*>(LoadFile(path, &size));
    if (!block)
        return nullptr;
    SpriteSet* glyphs = LoadSpriteSet(name);
    if (!glyphs) {
        FreeFileData(block);
        return nullptr;
    }
    const char* error = nullptr;
    Font* font = ParseFont(block, size, glyphs, &error);
    // ParseFont took nothing on failure, so both parts are freed here. The error text is a string
    // literal and stays valid after that.
    if (!font) {
        FreeSpriteSet(glyphs);
        FreeFileData(block);
        FlipToGdi();
        const std::string text = std::string("Damaged Font File '") + path + "': " + error;
        HostMessageBox("ERROR: Load Font", text.c_str());
    }
    return font;
}

void FreeFont(Font* font)
{
    if (!font)
        return;
    // Deselecting the font makes later drawing stop at its null test instead of reading freed
    // glyphs. Font table slots are not searched, so whoever holds the font in one must clear it,
    // as FreeFrontEndFonts does.
    if (currentFont == font) {
        currentFont = nullptr;
        currentGlyphs = nullptr;
    }
    FreeSpriteSet(font->glyphSet);
    FreeFileData(font->block);
    delete[] font->glyphs;
    delete font;
}

void SetFont(Font* font)
{
    currentFont = font;
    if (font)
        currentGlyphs = font->glyphSet;
}

Font* GetFont()
{
    return currentFont;
}

void SetTextPos(int x, int y)
{
    // The pen has 16 bits, so only positions from -32768 to 32767 are kept unchanged.
    textX = static_cast<int16_t>(x);
    textY = static_cast<int16_t>(y);
}

void SetTextScale(int xScale, int yScale)
{
    textXScale = static_cast<int16_t>(xScale);
    textYScale = static_cast<int16_t>(yScale);
}

void SetTextAlignment(int alignment)
{
    textAlignment = alignment;
}

void SetTextColour(uint32_t colour)
{
    textColour = colour;
}

const Glyph* GetGlyph(unsigned code, const Font* font)
{
    if (!font)
        return nullptr;
    // Glyph 0 is there for any parsed font, because ParseFont makes lastChar + 1 glyphs.
    if (code >= 256 || code > font->lastChar)
        code = 0;
    return &font->glyphs[code];
}

int GetLineHeight()
{
    if (!currentFont)
        return 0;
    return currentFont->lineHeight * textYScale;
}

// Advances of 7 and 5 with spacing 1 and x scale 2 give (8 + 6) * 2 = 28; the spacing after the
// last character counts too. The sum must match the steps of DrawTextClipped, or aligned text
// would land off its place.
int GetTextWidth(const char* text)
{
    if (!currentFont || !text)
        return 0;
    int width = 0;
    // Bytes are codes 0..255: a byte of 0x80 and above is a character, never negative.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        const Glyph* glyph = GetGlyph(*p, currentFont);
        width += (glyph->advance + currentFont->spacing) * textXScale;
    }
    return width;
}

// The limit is tested before a character, not after it, so the last one may cross it: with steps
// of 8 and maxWidth 20, characters start at 0, 8 and 16 and end at 24. The pen stays at the end,
// so a second call continues the line.
void DrawTextClipped(const char* text, int maxWidth)
{
    if (!text || !currentFont)
        return;
    int used = 0;
    // The rectangle starts inside out, so the first glyph sets all four sides, and a text without
    // visible glyphs keeps right below left and is not reported.
    DrawnText drawn{text, 30000, 30000, -30000, -30000, Owner};
    // The library leaves a frame nobody sees undrawn: its glyphs are not handed to it, only the
    // pen moves. A layout recorder still gets every glyph's rectangle.
    const bool drawGlyphs = Recorder || !(TheDisplay && !TheDisplay->backBuffer && !HostNextFrameSeen());
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && used < maxWidth; p++) {
        const Glyph* glyph = GetGlyph(*p, currentFont);
        // ParseFont checked the frame against the font's own set, but drawing uses the global
        // currentGlyphs, so the index is tested again.
        if (drawGlyphs && currentGlyphs && glyph->frame < currentGlyphs->frameCount) {
            SpriteFrame* frame = &currentGlyphs->frames[glyph->frame];
            // With the pen at y 100, an offset of 12 and y scale 2, the glyph's top is at 76.
            const int y = textY - (glyph->baselineOffset * textYScale);
            if (Recorder && frame->width > 0 && frame->height > 0) {
                drawn.left = std::min(drawn.left, static_cast<int>(textX));
                drawn.top = std::min(drawn.top, y);
                drawn.right = std::max(drawn.right, textX + (frame->width * textXScale));
                drawn.bottom = std::max(drawn.bottom, y + (frame->height * textYScale));
            }
            if (textXScale == 1 && textYScale == 1)
                DrawSpriteKeyed(frame, textX, y);
            else
                DrawSpriteStretchedKeyed(frame, textX, y, frame->width * textXScale, frame->height * textYScale);
        }
        // The pen moves even when the glyph was not drawn, so skipped glyphs leave the layout
        // unchanged.
        const int step = (glyph->advance + currentFont->spacing) * textXScale;
        textX = static_cast<int16_t>(textX + step);
        used += step;
    }
    if (Recorder && Recorder->text && drawn.right > drawn.left)
        Recorder->text(drawn);
}

void DrawTextAligned(const char* text, int maxWidth)
{
    int w = GetTextWidth(text);
    // A text that will be cut is aligned by its limit, not by its full width.
    if (w > maxWidth)
        w = maxWidth;
    // With the pen at 320 and a width of 101, centring starts at 270 and right alignment at 219.
    // The pen is moved for good, so the next aligned text needs a new position.
    if (textAlignment == 1)
        textX = static_cast<int16_t>(textX - (w / 2));
    else if (textAlignment == 2)
        textX = static_cast<int16_t>(textX - w);
    DrawTextClipped(text, maxWidth);
}

// Unlike DrawTextClipped, this keeps only characters that fit whole: steps of 8 with maxWidth 20
// give two characters, where drawing would show three. One byte of out is held back for the
// terminator, so an outSize of 4 takes at most three characters.
void CutTextToWidth(const char* text, int maxWidth, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return;
    size_t n = 0;
    int used = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p && n + 1 < outSize;
         p++) {
        const int step = currentFont ? (GetGlyph(*p, currentFont)->advance + currentFont->spacing) * textXScale : 0;
        if (used + step > maxWidth)
            break;
        used += step;
        out[n++] = static_cast<char>(*p);
    }
    out[n] = '\0';
}

// For a = -3 and b = 1 the index is 3 - 1 + 1 = 3. For a = -128 and b = 1 the sum 128 wraps to
// -128, which selects font 0.
void SelectGameFont(int8_t a, int8_t b, int8_t c)
{
    if (a >= 0) {
        SetFont(GameFonts[0]);
        return;
    }
    // The index is a byte: -a - 1 + b wraps in 8 bits before the range test.
    const int8_t index = static_cast<int8_t>((-a - 1) + b);
    SetFont(GameFonts[(index >= 0 && index < GAME_FONT_COUNT) ? index : 0]);
    // The cast through an unsigned byte keeps the colour in 0..255: -1 becomes 255.
    textColour = static_cast<uint8_t>(c);
}

void PrintTextAt(int x, int y, const char* text)
{
    SetTextPos(x, y);
    DrawTextAligned(text, 30000);
}

void PrintTextBufferAt(int x, int y)
{
    PrintTextAt(x, y, TextBuffer);
}

void PrintStringAt(const char* text, int x, int y)
{
    if (!text)
        return;
    if (text != TextBuffer) {
        std::strncpy(TextBuffer, text, TEXT_BUFFER_SIZE - 1);
        // strncpy writes no terminator when the text fills the whole count, so the last byte is
        // set by hand.
        TextBuffer[TEXT_BUFFER_SIZE - 1] = '\0';
    }
    PrintTextBufferAt(x, y);
}

// The slots are overwritten without being freed, so FreeFrontEndFonts must come before a second
// load. A font that fails to load leaves its slot null.
void LoadFrontEndFonts()
{
    for (int i = 0; i < FRONT_END_FONT_COUNT; i++)
        FrontEndFonts[i] = LoadFont(FRONT_END_FONT_NAMES[i]);
    SetFont(FrontEndFonts[0]);
}

void FreeFrontEndFonts()
{
    for (Font*& font : FrontEndFonts) {
        if (font)
            FreeFont(font);
        // The cleared slot makes a repeated call harmless.
        font = nullptr;
    }
}

// The pointer is kept, not the recorder's contents, so the recorder must live until it is
// replaced. The owner starts afresh with it.
void SetTextRecorder(const TextRecorder* recorder)
{
    Recorder = recorder;
    Owner = TextOwnerBox{};
}

// The owner changes even while nothing records, so nested scopes restore correctly. Only the
// pointer to the name is stored, so the name must outlive its ownership.
TextOwnerBox SetTextOwner(const char* name, int x, int y, int w, int h)
{
    const TextOwnerBox previous = Owner;
    Owner = TextOwnerBox{name, x, y, w, h};
    if (Recorder && Recorder->box && name)
        Recorder->box(Owner);
    return previous;
}

void RestoreTextOwner(const TextOwnerBox& previous)
{
    Owner = previous;
}

TextOwnerBox CurrentTextOwner()
{
    return Owner;
}

void ReportTextBox(const char* name, int x, int y, int w, int h)
{
    if (Recorder && Recorder->box && name)
        Recorder->box(TextOwnerBox{name, x, y, w, h});
}

void ReportSpriteText(const char* text, int left, int top, int right, int bottom)
{
    if (Recorder && Recorder->text)
        Recorder->text(DrawnText{text, left, top, right, bottom, Owner});
}

// The recorder and the owner are left as they are; SetTextRecorder resets those.
void ResetTextStateForTest()
{
    SetTextPos(0, 0);
    SetTextScale(1, 1);
    textAlignment = 0;
    currentFont = nullptr;
    currentGlyphs = nullptr;
    textColour = 0;
    std::memset(TextBuffer, 0, sizeof TextBuffer);
    for (Font*& font : GameFonts)
        font = nullptr;
    for (Font*& font : FrontEndFonts)
        font = nullptr;
}
