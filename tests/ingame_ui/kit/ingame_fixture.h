// The in-game interface on the null host: a window, an in-game display record (no back
// buffer, so every draw goes to the library) of 640 x 480, an input record on the
// virtual clock, a recording library entry table, a hand-made in-game sprite set and
// eight fixed-width fonts. Everything is put back afterwards.
#pragma once

#include "host/window/window.h"
#include "tests/fixtures/input_window.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Font;
struct InputState;
struct SpriteSet;

namespace ingame_test {

// One textured quad the library was asked to draw.
struct Quad {
    int x0, y0, x1, y1;  // screen corners
    int u0, v0;          // top-left texel
    int texture;
    int keyed;
};
// One filled polygon: its bounding box and colour.
struct Fill {
    int x0, y0, x1, y1;
    int colour;
};

extern std::vector<Quad> Quads;
extern std::vector<Fill> Fills;
extern int Presents;
extern int Clears;  // ClearBackBuffer_ calls
// Called at every presented frame with its number (1 first): scripts the next frame's input.
extern std::function<void(int present)> OnPresent;

// The sprite set's frames: frame i lies at ((i % 16) * 16, (i / 16) * 16) of texture 0.
int FrameAt(const Quad& quad);
// Fonts draw from texture 10 + their GameFonts index.
constexpr int FONT_TEXTURE = 10;
// Every glyph is GLYPH_ADVANCE wide plus GLYPH_SPACING; fonts 0..2 are FONT_LARGE_LINE
// high, the others FONT_SMALL_LINE.
constexpr int GLYPH_ADVANCE = 6;
constexpr int GLYPH_SPACING = 1;
constexpr int FONT_LARGE_LINE = 12;
constexpr int FONT_SMALL_LINE = 10;
constexpr int GLYPH_STEP = GLYPH_ADVANCE + GLYPH_SPACING;

// A set of `frames` frames, each 16 x 16 unless the view window or box pieces, or the
// frame `sized`, which is sizedW x sizedH.
SpriteSet* MakeInGameSet(int frames, int sized = -1, int sizedW = 16, int sizedH = 16);
Font* MakeFont(int index);

class InGameUiTest : public InputWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes events that the next ReadInput takes.
    static void Press(int key);
    static void Release(int key);
    static void Click(int x, int y);  // move, then the left button down
    static void MoveMouse(int x, int y);
    static void Close();  // the window manager's close request
    // Takes one frame of input.
    static InputState* Frame();

    // Glyph quads of a font, in draw order.
    static int GlyphsOf(int font);
    static void ClearRecords();
};

}  // namespace ingame_test
