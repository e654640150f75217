// Writers of the ".DSL" sprite sets and ".FNT" fonts, and of the sample sets and fonts
// of an install: the mouse pointer, the pictures, the front-end and in-game fonts drawn
// from the sample bitmap font, and the in-game sprite set.
#pragma once

#include "tools/sampledata/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

struct SpriteFrameRecord {
    uint32_t bitmap = 0;  // index in the set's bitmaps
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint32_t colourKey = 0;
    uint16_t width = 0, height = 0;
};

// A ".DSL" file: the header, the frames, the bitmap records (surface 0) and the names.
std::vector<uint8_t> BuildSpriteSetFile(const std::vector<SpriteFrameRecord>& frames,
                                        const std::vector<std::string>& bitmapNames);

struct GlyphRecord {
    int8_t advance = 0;
    int8_t baselineOffset = 0;
    uint16_t frame = 0;
};

// A ".FNT" file: lastChar is glyphs.size() - 1.
std::vector<uint8_t> BuildFontFile(uint16_t lineHeight, uint16_t spacing, const std::vector<GlyphRecord>& glyphs);

// A font drawn from the sample bitmap font: its glyph sheet, frames and glyph table.
struct SampleFont {
    Canvas sheet;
    std::vector<SpriteFrameRecord> frames;  // bitmap 0
    std::vector<GlyphRecord> glyphs;        // codes 0..127 (the in-game fonts to 0xF7, the check mark)
    uint16_t lineHeight = 0;
    uint16_t spacing = 0;
};

// The proportional sample glyphs (tools/sampledata/font_glyphs.h), each bitmap pixel
// scale x scale pixels (condensed: narrower at scale 2) in the colour, on black (the
// colour key); frames start at (x, y) of a sheet of the given size.
SampleFont MakeSampleFont(int scale, uint32_t colour, Canvas sheet, int x, int y, bool condensed = false);

// The sprite sets, fonts and pictures a sample install needs, with their images in
// gfx2.8 and gfx2.16. 1 on success, else *error says which file failed.
[[nodiscard]] int WriteSampleSprites(const std::string& install, std::string* error);

// Only the nine front-end fonts "gfx2\FONT4" .. "gfx2\FONTSW" with their sets and
// images; 1 on success.
[[nodiscard]] int WriteFrontEndFonts(const std::string& install, std::string* error);

// Only the mouse pointer "gfx2\mouse" with its images; 1 on success.
[[nodiscard]] int WriteMousePointerSet(const std::string& install, std::string* error);
// The front-end backdrops ("BACK" and the screens' own) and "gfx2\promopic".
[[nodiscard]] int WriteFrontEndBackdrops(const std::string& install, std::string* error);

// The in-game texture sheets as pictures ("InGame\InGmTH00", "InGame\InGmTe00",
// "InGame\InGmMe00"): the in-game fonts' glyphs and the in-game sprite set's frames
// lie on them where those sets say. The library's ".RAW" sheets hold the same pixels.
Canvas InGameSheet(const std::string& name);

// The logo of the display library's driver (sprite set "gfx2\SCENELOG").
inline constexpr const char DRIVER_LOGO_SET[] = "gfx2\\SCENELOG";
