/*
 * Owns the in-game sprite set and fonts and works out the layout measures the panels are built
 * from. LoadInGameFonts picks the small or large files by the display's width, then derives
 * UiLayout from the line heights of the loaded fonts, so it has to run again after a change of
 * display size. Drawing and measuring a piece both go through InGameSprite, which answers null for
 * a piece that is not there.
 */
#include "ingame_ui/kit/ingame_resources.h"

#include "host/system/files.h"
#include "host/window/message_box.h"
#include "platform/display/display.h"
#include "platform/display/display_modes.h"
#include "platform/display/fonts.h"
#include "platform/core/install_paths.h"
#include "platform/display/sprite_sets.h"

#include <cstdio>
#include <string>

namespace {

// Values in the order of the UiLayout indices, in force until LoadInGameFonts replaces them with
// measured ones.
constexpr int32_t FIRST_LAYOUT[UI_LAYOUT_COUNT] = {1, 1, 30, 30, 15, 35, 50, 10, 10, 5, 15};

// By GameFonts index; the "Hi" files are the same names with "Hi" before "Font".
const char* const LOW_FONTS[GAME_FONT_COUNT] = {
    "gfx2\\InGame\\FontLW", "gfx2\\InGame\\FontLW", "gfx2\\InGame\\FontLW", "gfx2\\InGame\\FontSW",
    "gfx2\\InGame\\FontSR", "gfx2\\InGame\\FontSY", "gfx2\\InGame\\FontIW", "gfx2\\InGame\\FontIR",
};
const char* const HIGH_FONTS[GAME_FONT_COUNT] = {
    "gfx2\\InGame\\HiFontLW", "gfx2\\InGame\\HiFontLW", "gfx2\\InGame\\HiFontLW", "gfx2\\InGame\\HiFontSW",
    "gfx2\\InGame\\HiFontSR", "gfx2\\InGame\\HiFontSY", "gfx2\\InGame\\HiFontIW", "gfx2\\InGame\\HiFontIR",
};

// The font loader says nothing of a font file that is not there; the game names it and
// goes on without the font.
Font* LoadInGameFont(const char* name)
{
    const char* root = GetDataRoot(DATA_GFX2);
    char path[PATH_BUFFER_SIZE];
    // snprintf returns the length it needed, so a path that was cut short is not tested. In that
    // case, or without a data root, the name goes straight to LoadFont.
    if (root && std::snprintf(path, sizeof path, "%s%s.FNT", root, name) < static_cast<int>(sizeof path) &&
        !HostFileExists(path)) {
        FlipToGdi();
        const std::string text = std::string("Cannot Open File '") + name + ".FNT'";
        HostMessageBox("ERROR: Load Font", text.c_str());
        return nullptr;
    }
    return LoadFont(name);
}

// The line height can only be asked of the current font, so the font is switched for the question
// and put back for the caller.
int LineHeightOf(Font* font)
{
    Font* const kept = GetFont();
    SetFont(font);
    const int height = GetLineHeight();
    SetFont(kept);
    return height;
}

}  // namespace

SpriteSet* InGameSprites;
int32_t UiLayout[UI_LAYOUT_COUNT] = {FIRST_LAYOUT[0], FIRST_LAYOUT[1], FIRST_LAYOUT[2], FIRST_LAYOUT[3],
                                     FIRST_LAYOUT[4], FIRST_LAYOUT[5], FIRST_LAYOUT[6], FIRST_LAYOUT[7],
                                     FIRST_LAYOUT[8], FIRST_LAYOUT[9], FIRST_LAYOUT[10]};

// The pointer leads into the loaded set, so it must not be kept past FreeInGameSprites.
SpriteFrame* InGameSprite(int index)
{
    if (!InGameSprites || index < 0 || index >= InGameSprites->frameCount)
        return nullptr;
    return &InGameSprites->frames[index];
}

int InGameSpriteWidth(int index)
{
    const SpriteFrame* frame = InGameSprite(index);
    return frame ? frame->width : 0;
}

int InGameSpriteHeight(int index)
{
    const SpriteFrame* frame = InGameSprite(index);
    return frame ? frame->height : 0;
}

void LoadInGameSprites()
{
    FreeInGameSprites();
    InGameSprites = LoadSpriteSet("GFX2\\INGAME\\InGame");
}

void FreeInGameSprites()
{
    FreeSpriteSet(InGameSprites);
    InGameSprites = nullptr;
}

void LoadInGameFonts()
{
    const int width = TheDisplay ? TheDisplay->width : 640;
    // Width 320 gives sx 1, the small fonts and scale 1; 640 gives 2, the large fonts and still
    // scale 1; 1280 gives 4 and scale 3. A width under 320 would give 0 and is raised to 1.
    int sx = width / 320;
    if (sx < 1)
        sx = 1;
    const bool high = sx > 1;
    const int s = high ? sx - 1 : 1;
    // The name has to be in the table before LoadTextureList reads it.
    InGameTextureTable[0].name = high ? "InGame\\InGmTH00" : "InGame\\InGmTe00";
    LoadTextureList(InGameTextureTable);
    for (int i = 0; i < GAME_FONT_COUNT; i++) {
        if (GameFonts[i])
            FreeFont(GameFonts[i]);
        GameFonts[i] = LoadInGameFont(high ? HIGH_FONTS[i] : LOW_FONTS[i]);
    }
    SetTextScale(s, s);
    UiLayout[ScaleX] = s;
    UiLayout[ScaleY] = s;
    // Offsets are whole numbers, rounded down: an h0 of 15 gives margins of 30, a title offset of
    // 22 and line offsets of 45 and 67.
    const int h0 = LineHeightOf(GameFonts[0]);
    const int h3 = LineHeightOf(GameFonts[3]);
    UiLayout[MarginX] = 2 * h0;
    UiLayout[MarginY] = 2 * h0;
    UiLayout[TitleOffset] = (3 * h0) / 2;
    UiLayout[LineTwoOffset] = 3 * h0;
    UiLayout[LineThreeOffset] = (9 * h0) / 2;
    UiLayout[TextMarginX] = (3 * h3) / 2;
    UiLayout[TextMarginY] = (3 * h3) / 2;
    UiLayout[WidgetMargin] = 3 * s;
    UiLayout[HudSpacing] = s;
}

void FreeInGameFonts()
{
    SetTextScale(1, 1);
    for (int i = GAME_FONT_COUNT - 1; i >= 0; i--) {
        FreeFont(GameFonts[i]);
        // Cleared so that the next LoadInGameFonts does not free the same font twice.
        GameFonts[i] = nullptr;
    }
}

void DrawInGameSprite(int x, int y, int frame)
{
    const SpriteFrame* sprite = InGameSprite(frame);
    if (sprite)
        DrawSpriteKeyed(sprite, x, y);
}

// Forgets the sprites and fonts without freeing them and leaves the text scale as it is; only the
// pointers and UiLayout go back to their first values.
void ResetInGameResourcesForTest()
{
    InGameSprites = nullptr;
    for (Font*& font : GameFonts)
        font = nullptr;
    for (int i = 0; i < UI_LAYOUT_COUNT; i++)
        UiLayout[i] = FIRST_LAYOUT[i];
}
