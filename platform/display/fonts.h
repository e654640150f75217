// Bitmap fonts and text drawing. A font file gives per character an advance, a vertical
// offset and a frame of the sprite set of the same name, which holds the glyph images.
// Text is drawn through one global text state that callers set before each call.
//
// The font file is kept whole in one block; its glyph table is built beside it, after
// the table and every glyph's frame have been checked against the file and the set.
#pragma once

#include <cstddef>
#include <cstdint>

struct SpriteSet;

struct Glyph {
    int8_t advance;         // pixels before the font's spacing
    int8_t baselineOffset;  // drawn this many pixels (times the y scale) above the pen
    uint16_t frame;         // index in the font's sprite set
};

struct Font {
    uint8_t* block;       // the file as read
    uint32_t blockSize;
    uint16_t lastChar;    // highest code with a glyph
    uint16_t lineHeight;  // pixels
    uint16_t spacing;     // pixels after every character
    Glyph* glyphs;        // lastChar + 1 glyphs
    SpriteSet* glyphSet;
};

inline constexpr uint32_t FONT_HEADER_SIZE = 16;
inline constexpr uint32_t FONT_GLYPH_RECORD_SIZE = 6;

// The text state.
extern int16_t textX, textY;            // pen position in display pixels
extern int16_t textXScale, textYScale;  // integer scales, 1 at start
extern int textAlignment;               // 0 left, 1 centred, 2 right (others: left)
extern Font* currentFont;
extern SpriteSet* currentGlyphs;
extern uint32_t textColour;

inline constexpr int TEXT_BUFFER_SIZE = 256;
// The shared formatting and printing buffer.
extern char TextBuffer[TEXT_BUFFER_SIZE];

inline constexpr int GAME_FONT_COUNT = 8;
inline constexpr int FRONT_END_FONT_COUNT = 9;
extern Font* GameFonts[GAME_FONT_COUNT];
extern Font* FrontEndFonts[FRONT_END_FONT_COUNT];

// The slots of FrontEndFonts, named for their files; the load order puts FONT11 before
// FONT10.
enum FrontEndFontSlot : int {
    FONT4 = 0,
    FONT5 = 1,
    FONT6 = 2,
    FONT7 = 3,
    FONT8 = 4,
    FONT9 = 5,
    FONT11 = 6,
    FONT10 = 7,
    FONTSW = 8,
};

// Builds the glyph table over a font file already read and attaches the glyph set:
// takes the block on success (freed with the font). Null when the table or a glyph's
// frame lies outside the file or the set; *error then says what.
[[nodiscard]] Font* ParseFont(uint8_t* block, uint32_t size, SpriteSet* glyphSet, const char** error);

// Graphics root + name + ".FNT" and the sprite set of the same name. Null when the file
// is missing, the set cannot be loaded, or the file is damaged (reported); nothing is
// kept then.
[[nodiscard]] Font* LoadFont(const char* name);

// Frees the glyph set and the font; nothing for null.
void FreeFont(Font* font);

void SetFont(Font* font);
Font* GetFont();
void SetTextPos(int x, int y);
void SetTextScale(int xScale, int yScale);
void SetTextAlignment(int alignment);
void SetTextColour(uint32_t colour);

// The glyph of a code; codes of 256 and above or beyond lastChar give glyph 0. Null
// without a font.
const Glyph* GetGlyph(unsigned code, const Font* font);

// lineHeight x textYScale of the current font; 0 without one.
int GetLineHeight();

// Sum of (advance + spacing) x textXScale over the characters; 0 without a font.
int GetTextWidth(const char* text);

// Draws characters from the pen while the width used before each is below maxWidth.
void DrawTextClipped(const char* text, int maxWidth);

// Moves the pen for the alignment by min(text width, maxWidth), then DrawTextClipped.
void DrawTextAligned(const char* text, int maxWidth);

// Copies into out (outSize > 0) the longest prefix of text at most maxWidth wide in the
// current font; without a font every character fits.
void CutTextToWidth(const char* text, int maxWidth, char* out, size_t outSize);

// a >= 0: game font 0, colour kept; a < 0: game font (-a - 1) + b in 8 bits (outside
// 0..7: font 0) and textColour := c.
void SelectGameFont(int8_t a, int8_t b, int8_t c);

void PrintTextAt(int x, int y, const char* text);
void PrintTextBufferAt(int x, int y);
// Copies at most 255 characters of text into TextBuffer (the rest is cut), then prints it.
void PrintStringAt(const char* text, int x, int y);

// Loads the nine front-end fonts and selects FONT4; frees them again.
void LoadFrontEndFonts();
void FreeFrontEndFonts();

// The layout check's seam. A box or control that holds texts names itself their owner
// while it draws them; with a recorder set, every owner named and every text drawn is
// reported, the text with the rectangle its glyphs cover, so a test can name the text
// that leaves its box. Without a recorder nothing is reported and drawing is unchanged.
struct TextOwnerBox {
    const char* name = nullptr;  // null: no owner, the text belongs to the screen
    int x = 0, y = 0, w = 0, h = 0;
};
struct DrawnText {
    const char* text;
    int left, top, right, bottom;  // the glyphs' cover, right and bottom exclusive
    TextOwnerBox owner;
};
struct TextRecorder {
    void (*box)(const TextOwnerBox& box);
    void (*text)(const DrawnText& text);
};
// Null stops recording.
void SetTextRecorder(const TextRecorder* recorder);
// The box owns the texts drawn from now on (and is reported); gives back the owner it
// replaces, for RestoreTextOwner.
TextOwnerBox SetTextOwner(const char* name, int x, int y, int w, int h);
void RestoreTextOwner(const TextOwnerBox& previous);
TextOwnerBox CurrentTextOwner();
// Reports a box that holds no text of its own (a picture, a frame) and leaves the owner
// as it was: texts of other owners must keep clear of it.
void ReportTextBox(const char* name, int x, int y, int w, int h);
// Reports a text drawn from sprites of its own (digits, a unit) as if the fonts drew it.
void ReportSpriteText(const char* text, int left, int top, int right, int bottom);
// Names the owner for one scope: the previous owner comes back at its end.
class TextOwnerScope {
public:
    TextOwnerScope(const char* name, int x, int y, int w, int h) : previous_(SetTextOwner(name, x, y, w, h)) {}
    ~TextOwnerScope() { RestoreTextOwner(previous_); }
    TextOwnerScope(const TextOwnerScope&) = delete;
    TextOwnerScope& operator=(const TextOwnerScope&) = delete;

private:
    TextOwnerBox previous_;
};

// For tests: the text state as at start, no font selected, both font tables empty
// (fonts in them are not freed).
void ResetTextStateForTest();
