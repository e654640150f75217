// The text screens: the sheet of the three "Hi" fonts and the input record viewer.
#include "platform/test_modes/test_modes.h"

#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/test_modes/test_modes_local.h"

#include "host/window/virtual_keys.h"

#include <cstdio>

namespace {

// The order here is the order on the sheet, and the count below has to match the number of paths.
const char* const SHEET_FONTS[] = {"GFX2\\InGame\\HiFontSR", "GFX2\\InGame\\HiFontIR", "GFX2\\InGame\\HiFontSY"};
constexpr int SHEET_FONT_COUNT = 3;
// Accented capitals as Latin-1 bytes: fonts without them draw glyph 0.
const char* const SHEET_LINES[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "0123456789 .,:;!?'\"()-+/%& \xC0\xC1\xC4\xC7\xC9\xD1\xD6\xDC",
};
const int SHEET_SCALES[] = {1, 2};
constexpr int SHEET_LEFT = 10;
constexpr int SHEET_TOP = 10;
constexpr int SHEET_LINE_GAP = 2;

void LoadSheetFonts(Font* fonts[SHEET_FONT_COUNT])
{
    // A font that does not load is left out; its loader has said why.
    for (int i = 0; i < SHEET_FONT_COUNT; ++i)
        fonts[i] = LoadFont(SHEET_FONTS[i]);
}

// The pointers are cleared so that a freed font cannot be drawn or freed again through the array.
void FreeSheetFonts(Font* fonts[SHEET_FONT_COUNT])
{
    for (int i = 0; i < SHEET_FONT_COUNT; ++i) {
        FreeFont(fonts[i]);
        fonts[i] = nullptr;
    }
}

// One pen position runs down the whole sheet: three fonts at two scales with three lines make up
// to 18 boxes. A font that is null takes no room, so the next one moves up.
void DrawFontSheet(Font* const fonts[SHEET_FONT_COUNT], uint32_t boxColour)
{
    int y = SHEET_TOP;
    for (int i = 0; i < SHEET_FONT_COUNT; ++i) {
        if (!fonts[i])
            continue;
        SetFont(fonts[i]);
        for (int scale : SHEET_SCALES) {
            SetTextScale(scale, scale);
            for (const char* line : SHEET_LINES) {
                const int height = GetLineHeight();
                DrawRect box = {SHEET_LEFT, y, SHEET_LEFT + GetTextWidth(line), y + height};
                FillRectangle(&box, boxColour);
                // A font standing on the pen draws above it: the pen goes to the box's foot.
                const Glyph* capital = GetGlyph('A', fonts[i]);
                // The capital A stands for the whole font. Its offset is multiplied by the scale,
                // so an offset of 9 moves the pen down 18 at scale 2; a font without the glyph is
                // drawn from the top of the box.
                const int rise = capital ? capital->baselineOffset * scale : 0;
                DrawTestLine(SHEET_LEFT, y + rise, line);
                y += height + SHEET_LINE_GAP;
            }
        }
    }
    // The last lines were drawn at scale 2; the counter drawn next in RunFontTest needs scale 1.
    SetTextScale(1, 1);
}

// Input viewer layout: ten keys a row, 40 pixels apart, rows 10 pixels apart.
constexpr int INPUT_LEFT = 90;
// Key 37 falls in row 3, column 7, at x = 90 + 280 = 370 and y = 100 + 30 = 130. The last key,
// 255, is in row 25 at y = 350.
constexpr int INPUT_TOP = 100;
constexpr int INPUT_COLUMN = 40;
constexpr int INPUT_ROW = 10;
constexpr int SUMMARY_LEFT = 100;

} // namespace

void RunFontTest()
{
    // No font is required: with none loaded the frames go on without text, and the keys still
    // work.
    Font* fonts[SHEET_FONT_COUNT] = {};
    LoadSheetFonts(fonts);
    SetTextAlignment(0);
    const uint32_t background = MakeColour(24, 90, 189);
    const uint32_t boxColour = MakeColour(0, 0, 0);
    int count = 0;
    for (;;) {
        DrawRect back = {0, 0, 600, 300};
        FillRectangle(&back, background);
        DrawFontSheet(fonts, boxColour);
        // The counter shows in the first font that loaded.
        for (Font* font : fonts)
            if (font) {
                SetFont(font);
                char text[32];
                std::snprintf(text, sizeof text, "Count = %d", count);
                DrawTestLine(SHEET_LEFT, 470, text);
                break;
            }
        ++count;
        PresentAndClear();
        // Without an input object no key could end the loop, so the test stops after one frame.
        if (!TheInput)
            break;
        const uint32_t keys = PollKeyMask();
        // Compares the whole mask rather than one bit, so Page Down together with another key of
        // the mask does not end the test.
        if (keys == KEYMASK_PAGE_DOWN)
            break;
        // Escape alone does not leave; it frees and loads the fonts again, in each frame that
        // finds it in the mask, which exercises the loader.
        if (keys == KEYMASK_ESCAPE) {
            FreeSheetFonts(fonts);
            LoadSheetFonts(fonts);
        }
    }
    FreeSheetFonts(fonts);
}

void RunInputTest()
{
    Font* font = LoadFont("GFX2\\INGAME\\FONTSW");
    if (!font)
        return;
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    for (;;) {
        // Read before drawing, unlike the other screens, so the frame shows the record just taken.
        const InputState* input = ReadInputFor("the input test");
        if (!input)
            break;
        char text[32];
        for (int k = 0; k < 256; ++k) {
            const KeyState& key = input->keys[k];
            const int x = INPUT_LEFT + (INPUT_COLUMN * (k % 10));
            const int y = INPUT_TOP + (INPUT_ROW * (k / 10));
            // A key's 40 pixels hold the press order at the left, then D, P and R at 10, 20 and
            // 30. The marks are tested separately and can stand together.
            std::snprintf(text, sizeof text, "%d", key.pressOrder);
            DrawTestLine(x, y, text);
            if (key.state & KEY_HELD)
                DrawTestLine(x + 10, y, "D");
            if (key.state & KEY_PRESSED)
                DrawTestLine(x + 20, y, "P");
            if (key.state & KEY_RELEASED)
                DrawTestLine(x + 30, y, "R");
        }
        if (input->summary & INPUT_KEY_PRESSED)
            DrawTestLine(SUMMARY_LEFT, 10, "Pressed");
        if (input->summary & INPUT_KEY_HELD)
            DrawTestLine(SUMMARY_LEFT, 20, "Down");
        if (input->summary & INPUT_KEY_RELEASED)
            DrawTestLine(SUMMARY_LEFT, 30, "Release");
        std::snprintf(text, sizeof text, "Max: %d", input->pressesLastFrame);
        DrawTestLine(SUMMARY_LEFT, 40, text);
        std::snprintf(text, sizeof text, "Present: %d", input->pendingPresses);
        DrawTestLine(SUMMARY_LEFT, 50, text);
        PresentAndClear();
        // Tested after the frame is presented, so the press of Escape is itself shown before the
        // test ends.
        if (KeyPressed(input, HOST_KEY_ESCAPE))
            break;
    }
    FreeFont(font);
}
