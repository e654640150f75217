// What the notice and board panels share in laying out and drawing their texts: the
// game fonts by number (0 large white, 3 small white, 4 small red, 5 small yellow), a
// font's line height, a text's width in a font, and printing as plain text at a point
// with an alignment. Every call leaves the font it chose selected.
#pragma once

#include <cstddef>

class Panel;

enum TextAlign : int { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// Selects game font f (0..7).
void UseGameFont(int font);
// L(f): the line height of game font f.
int LineOf(int font);
int TextWidthIn(int font, const char* text);
// Prints text as it stands (never as a format) in font f at (x, y).
void PrintIn(int font, int alignment, const char* text, int x, int y);

// TO, L2, L3, MX and MY of the panels, read afresh from UiLayout.
struct PanelMetrics {
    int to;  // title line below the top
    int l2;  // second line
    int l3;  // third line
    int mx;  // text margin across
    int my;  // text margin down, also the step between rows
};
PanelMetrics CurrentPanelMetrics();

// The panel's box in the style its flags hold.
void DrawPanelBox(const Panel* panel);
// x + w / 2.
int PanelCentreX(const Panel* panel);

// snprintf into a fixed buffer: the text is cut at the buffer's end and always ends.
void FormatInto(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
