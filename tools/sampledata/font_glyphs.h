// The glyphs of the sample install's fonts: our 5 by 7 bitmap font made proportional
// for text set in boxes (narrow I, l, 1 and punctuation, four columns for most letters
// and digits, five for M and W), and the double-size fonts' own glyphs, drawn from the
// same bitmaps in half again the width rather than twice it.
#pragma once

#include <cstdint>

// The rows of a code's glyph (bit 4 the leftmost column); codes without a glyph of
// their own get the box that marks an unknown character.
const uint8_t* FontGlyphRows(unsigned code);
// First and last column the glyph uses; a space uses none (first > last).
void FontGlyphColumns(unsigned code, int* first, int* last);

// How a font draws the bitmaps: every row and column scale pixels, or, condensed at
// scale 2, columns 2, 1, 2, 1, 2 pixels wide and rows 2, 1, 2, 1, 2, 1, 2 pixels high (a
// glyph of five columns is 8 by 11 pixels, not 10 by 14).
struct FontShape {
    int scale = 1;
    bool condensed = false;
};

// Where a glyph column starts, and the pixels columns first..last take.
int FontColumnLeft(int column, FontShape shape);
// Where a glyph row starts; FontRowTop(GLYPH_ROWS) is the glyph's height.
int FontRowTop(int row, FontShape shape);
int FontColumnsWidth(int first, int last, FontShape shape);
// The advance of a glyph in pixels before the font's spacing (a space: 2 columns).
int FontGlyphAdvance(unsigned code, FontShape shape);
