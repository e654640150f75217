// An RGB drawing surface for the sample pictures, and the small bitmap font they and
// the sample fonts are drawn with: 5 by 7 pixel glyphs of our own for codes 32 to 126.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

Canvas MakeCanvas(int width, int height, uint32_t colour);
void FillRect(Canvas& canvas, int x, int y, int w, int h, uint32_t colour);
// Vertical blend from top colour to bottom colour over the rectangle.
void FillGradient(Canvas& canvas, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
void FillEllipse(Canvas& canvas, int cx, int cy, int rx, int ry, uint32_t colour);
// Copies a canvas onto another at (x, y), clipped.
void Paste(Canvas& onto, const Canvas& from, int x, int y);

inline constexpr int GLYPH_COLUMNS = 5;
inline constexpr int GLYPH_ROWS = 7;

// The rows of a code's glyph (bit 4 the leftmost column); codes without a glyph of
// their own get the box that marks an unknown character.
const uint8_t* SampleGlyphRows(unsigned code);
// First and last column the glyph uses; a space uses none (first > last).
void SampleGlyphColumns(unsigned code, int* first, int* last);
// The same for any glyph's rows.
void GlyphRowColumns(const uint8_t* rows, int* first, int* last);

// Draws text with the sample font at (x, y), each glyph pixel scale x scale.
void DrawSampleText(Canvas& canvas, int x, int y, const std::string& text, int scale, uint32_t colour);
// Width the text takes at that scale (proportional glyphs, one column apart).
int SampleTextWidth(const std::string& text, int scale);
