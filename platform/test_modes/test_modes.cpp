/*
 * Runs small test screens, each a loop that does its work, presents a frame and reads input until
 * a key ends it. The CD lock, display mode and random dot screens share one end-of-frame step that
 * waits for Escape, while the sprite screen polls a key mask instead. Display switches go through
 * a replaceable table, so the switching loop can run with substitute calls.
 */
#include "platform/test_modes/test_modes.h"

#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input_waits.h"
#include "platform/core/install_paths.h"
#include "platform/core/random.h"
#include "platform/display/sprite_sets.h"
#include "platform/test_modes/test_modes_local.h"

#include "host/window/virtual_keys.h"

#include <algorithm>
#include <cstdio>

namespace {

const DisplaySwitchCalls REAL_SWITCHES = {SetStartDisplay, SetGameDisplay};
DisplaySwitchCalls g_switches = REAL_SWITCHES;

// The frame ends, then this frame's input says whether Escape ends the screen. Without an
// input record nothing could end it, so it ends at once.
bool EscapeAfterFrame()
{
    PresentAndClear();
    const InputState* input = ReadInputFor("the test screen");
    return !input || KeyPressed(input, HOST_KEY_ESCAPE);
}

constexpr int RANDOM_DOTS = 1024;
constexpr int RANDOM_SPAN = 256;

constexpr int SPRITE_GRID_SIDE = 10;
constexpr int SPRITE_CELL = 64;
constexpr int SPRITE_GRID_ORIGIN = 50;
constexpr uint32_t SPRITE_GRID_PERIOD_MS = 4000;
constexpr int SPRITE_GRID_TRAVEL = 100;

} // namespace

int KeyPressed(const InputState* input, int key)
{
    // The mask keeps the index inside the 256 key records. Only the press edge counts, so a key
    // that is merely held gives 0.
    return (input && (input->keys[key & 0xFF].state & KEY_PRESSED)) ? 1 : 0;
}

void DrawTestLine(int x, int y, const char* text)
{
    SetTextPos(x, y);
    DrawTextAligned(text, GetTextWidth(text));
}

void RunCdLockTest()
{
    LockCdDrive(1);
    while (!EscapeAfterFrame()) {
    }
    LockCdDrive(0);
}

void RunDisplayModeTest()
{
    // The start display is up after start-up, so the first switch goes in game.
    bool inGame = false;
    for (;;) {
        const int failed = inGame ? g_switches.start() : g_switches.game();
        // A switch that fails ends the test before another frame is presented.
        if (failed != 0)
            return;
        inGame = !inGame;
        if (EscapeAfterFrame())
            return;
    }
}

void RunRandomRectTest()
{
    const uint32_t grey = MakeColour(128, 128, 128);
    do {
        for (int i = 0; i < RANDOM_DOTS; ++i) {
            const int x = Random() % RANDOM_SPAN;
            const int y = Random() % RANDOM_SPAN;
            // Right and bottom are exclusive, so this covers a single pixel.
            DrawRect dot = {x, y, x + 1, y + 1};
            FillRectangle(&dot, grey);
        }
    } while (!EscapeAfterFrame());
}

void RunSpriteTest()
{
    Font* font = LoadFont("GFX2\\INGAME\\FONTSW");
    SpriteSet* set = LoadSpriteSet("gfx2\\InGame\\FontSR");
    // The loaders have said what was missing.
    if (!font || !set) {
        // Either pointer may be null here; whichever one did load still has to be released.
        FreeSpriteSet(set);
        FreeFont(font);
        return;
    }
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    const uint32_t darkGrey = MakeColour(30, 30, 30);
    // The set may hold fewer frames than the 10 by 10 grid has cells, so the smaller count bounds
    // the index.
    const int frames = std::min<int>(set->frameCount, SPRITE_GRID_SIDE * SPRITE_GRID_SIDE);
    for (;;) {
        DrawRect square = {10, 10, 100, 100};
        FillRectangle(&square, darkGrey);
        const uint32_t now = GetGameTime();
        // The remainder is taken before multiplying, which keeps the product small. At 5000 ms it
        // is 1000, giving 1000 * 100 / 4000 = 25 pixels; the shift climbs to 99, then jumps back
        // to 0.
        const int shift = static_cast<int>(((now % SPRITE_GRID_PERIOD_MS) * SPRITE_GRID_TRAVEL) / SPRITE_GRID_PERIOD_MS);
        for (int i = 0; i < frames; ++i) {
            // Frames fill the grid row by row: frame 23 is column 3, row 2, so with a shift of 25
            // it is drawn at (267, 203).
            const int x = SPRITE_GRID_ORIGIN + shift + (SPRITE_CELL * (i % SPRITE_GRID_SIDE));
            const int y = SPRITE_GRID_ORIGIN + shift + (SPRITE_CELL * (i / SPRITE_GRID_SIDE));
            DrawSprite(&set->frames[i], x, y);
        }
        DrawTestLine(10, 20, "Hello World");
        char text[32];
        std::snprintf(text, sizeof text, "Time %d", static_cast<int>(now));
        DrawTestLine(10, 40, text);
        PresentAndClear();
        // Without an input record no key could end the loop, so it stops after one frame.
        if (!TheInput || PollKeyMask() != 0)
            break;
    }
    FreeSpriteSet(set);
    FreeFont(font);
}

// Returns the live table by reference, so entries written through it are used by
// RunDisplayModeTest until ResetTestModesForTest puts the real calls back.
DisplaySwitchCalls& DisplaySwitchesForTest()
{
    return g_switches;
}

void ResetTestModesForTest()
{
    g_switches = REAL_SWITCHES;
}
