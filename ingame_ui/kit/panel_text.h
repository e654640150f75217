// What the small notice and board panels share: their line offsets and margins read
// from UiLayout, the line heights and text widths of the game fonts, and a text drawn
// at a point left, centred or right in one of them.
#pragma once

class Panel;

// The layout the panels are sized from, read afresh from UiLayout.
struct PanelMetrics {
    int to;  // title line below the top
    int l2;  // second line
    int l3;  // third line
    int mx;  // text margin across
    int my;  // text margin down, also the step between rows
};
PanelMetrics CurrentPanelMetrics();

enum PanelTextAlign : int {
    TEXT_LEFT = 0,
    TEXT_CENTRE = 1,
    TEXT_RIGHT = 2,
};

// Line height of game font f (which stays selected); 0 when it is not loaded.
int FontLineHeight(int font);
// Width of the text in game font f (which stays selected); 0 for null or a font not loaded.
int FontTextWidth(int font, const char* text);
// The panel's x + w / 2.
int PanelCentreX(const Panel* panel);
// The text in game font f with its point at (x, y); the alignment is back to left after.
// Null draws nothing. The text is drawn as it stands, never read as a format.
void DrawPanelText(const char* text, int font, int x, int y, int align);
