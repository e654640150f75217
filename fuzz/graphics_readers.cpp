// Targets of the readers of the graphics install: BMP pictures, palettes, fonts, sprite
// sets, the language texts and the settings file, each loaded from a temporary install
// and then drawn, bound or taken over.
#include "fuzz/fuzz_target.h"

#include "frontend/shell/front_end_texts.h"
#include "session/front_end_texts.h"
#include "host/window/bmp.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/display/palette.h"
#include "platform/display/sprite_sets.h"
#include "platform/text/string_tables.h"
#include "session/saves/settings_file.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/graphics_install.h"
#include "tools/sampledata/settings_file.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The sample graphics install and a small front-end screen to draw on, made once. The
// install lives to the end of the run; its folder goes at exit.
GraphicsInstall& Install()
{
    static GraphicsInstall* const install = [] {
        GraphicsInstall* made = new GraphicsInstall("fuzz-graphics");
        made->install.RemoveFolderAtExit();
        return made;
    }();
    return *install;
}

void MakeScreen()
{
    static TestDisplay* const screen = new TestDisplay(64, 48, 16);
    (void)screen;
}

void Write(const std::string& name, const uint8_t* data, size_t size)
{
    (void)WriteFuzzFile(Install().Path(name), data, size);
}

int RunBmp(const uint8_t* data, size_t size)
{
    HostImage image;
    std::string error;
    if (HostParseBmp(data, size, &image, &error) != HostBmpResult::OK)
        return 0;
    // What the surface copy reads: every index or pixel of the picture.
    uint32_t sum = 0;
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < count; ++i)
        sum += image.bitsPerPixel == 8 ? image.colours[image.indices[i]][0] : image.pixels[i];
    return sum == 0xFFFFFFFF ? 0 : 0;
}

int RunPalette(const uint8_t* data, size_t size)
{
    PaletteEntry entries[256] = {};
    int read = 0;
    (void)ParsePaletteText(reinterpret_cast<const char*>(data), size, entries, &read);
    if (read < 0 || read > 256)
        std::abort();
    return 0;
}

// Every frame drawn plain, keyed and stretched, inside, across and far off the edges.
void DrawEveryFrame(const SpriteSet* set)
{
    const int places[][2] = {{0, 0}, {30, 20}, {-10, -7}, {60, 45}, {INT_MAX - 3, 0}, {INT_MIN, INT_MIN}};
    for (uint32_t f = 0; f < set->frameCount && f < 32; ++f) {
        const SpriteFrame* frame = &set->frames[f];
        for (const auto& p : places) {
            DrawSprite(frame, p[0], p[1]);
            DrawSpriteKeyed(frame, p[0], p[1]);
            DrawSpriteStretched(frame, p[0], p[1], 40, 30);
            DrawSpriteStretchedKeyed(frame, p[0], p[1], INT_MAX, -5);
        }
    }
}

int RunSpriteSet(const uint8_t* data, size_t size)
{
    Install();
    MakeScreen();
    Write("gfx2\\FUZZSET.DSL", data, size);
    SpriteSet* set = LoadSpriteSet("gfx2\\FUZZSET");
    if (set) {
        DrawEveryFrame(set);
        FreeSpriteSet(set);
    }
    return 0;
}

// The font file comes from the input; its glyphs are the frames of a sample font's set.
int RunFont(const uint8_t* data, size_t size)
{
    Install();
    MakeScreen();
    static const bool glyphsCopied = [] {
        const std::vector<uint8_t> glyphs = Install().Read("gfx2\\FONT4.DSL");
        Install().Write("gfx2\\FUZZFONT.DSL", glyphs);
        return !glyphs.empty();
    }();
    (void)glyphsCopied;
    Write("gfx2\\FUZZFONT.FNT", data, size);
    Font* font = LoadFont("gfx2\\FUZZFONT");
    if (!font)
        return 0;
    SetFont(font);
    SetTextPos(2, 2);
    const char* const texts[] = {"Birdie at 17", "\x01\x7F\x80\xFF", ""};
    for (const char* text : texts) {
        (void)GetTextWidth(text);
        DrawTextAligned(text, 60);
        DrawTextClipped(text, 5);
    }
    (void)GetLineHeight();
    SetFont(nullptr);
    FreeFont(font);
    return 0;
}

// Each format text printed with the arguments the game passes it.
void PrintFormats(const FormatText* formats, int count)
{
    char out[512];
    for (int i = 0; i < count; ++i) {
        const char* text = *formats[i].slot;
        const std::string conversions = formats[i].conversions;
        if (conversions == "d")
            std::snprintf(out, sizeof out, text, 18);
        else if (conversions == "dd")
            std::snprintf(out, sizeof out, text, 3, 2);
        else if (conversions == "s")
            std::snprintf(out, sizeof out, text, "Player 1");
        else if (conversions == "sdd")
            std::snprintf(out, sizeof out, text, "Player 1", 4, 72);
        else
            std::abort();  // a format the game has no call for
    }
}

int RunStringTable(const uint8_t* data, size_t size)
{
    Install();
    Write("LANGUAGE\\ENGLISH.STL", data, size);
    Write("LANGUAGE\\ENG.STL", data, size);
    LanguageIndex = 0;
    LoadLanguageStrings();
    PrintFormats(InGameFormatTexts, IN_GAME_FORMAT_TEXT_COUNT);
    LoadFrontEndTexts();
    PrintFormats(FrontEndFormatTexts, FRONT_END_FORMAT_TEXT_COUNT);
    FreeLanguageStrings();
    return 0;
}

// The settings file of the same install, read over the current settings.
int RunSettings(const uint8_t* data, size_t size)
{
    Install();
    Write("DATA\\OPTIONS.DEF", data, size);
    std::string why;
    (void)LoadSettingsFile(&why);
    return 0;
}

std::vector<FuzzInput> SettingsSeeds() { return {SampleSettingsBytes(SampleSettings{})}; }

void PrepareInstall() { Install(); }
void PrepareScreen()
{
    Install();
    MakeScreen();
}
std::vector<FuzzInput> BmpSeeds() { return FilesEndingIn(Install().install.hdRoot, ".bmp"); }
std::vector<FuzzInput> PaletteSeeds() { return FilesEndingIn(Install().install.hdRoot, ".pal"); }
std::vector<FuzzInput> FontSeeds() { return FilesEndingIn(Install().install.hdRoot, ".fnt"); }
std::vector<FuzzInput> SpriteSetSeeds() { return FilesEndingIn(Install().install.hdRoot, ".dsl"); }
std::vector<FuzzInput> StringTableSeeds() { return FilesEndingIn(Install().install.hdRoot, ".stl"); }

const FuzzTarget TARGETS[] = {
    {"bmp", RunBmp, BmpSeeds, nullptr},
    {"palette", RunPalette, PaletteSeeds, nullptr},
    {"font", RunFont, FontSeeds, PrepareScreen},
    {"sprite_set", RunSpriteSet, SpriteSetSeeds, PrepareScreen},
    {"string_table", RunStringTable, StringTableSeeds, PrepareInstall},
    {"settings", RunSettings, SettingsSeeds, PrepareInstall},
};

}  // namespace

std::span<const FuzzTarget> GraphicsReaderTargets()
{
    return TARGETS;
}
