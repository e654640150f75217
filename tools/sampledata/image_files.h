// Writers of the 2D graphics formats: JASC-PAL palettes and Windows bitmaps at both
// depths (8-bit images of front-end palette indices, 24-bit images), and the sample
// palette every sample picture is matched to.
#pragma once

#include "tools/sampledata/canvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using PaletteColours = std::vector<std::array<uint8_t, 3>>;

// The sample palette: 0 black (the colour key), a 6x6x6 colour cube, then greys.
const PaletteColours& SamplePalette();

// Index of the nearest palette colour (sum of channel distances, lowest index on ties).
uint8_t NearestPaletteIndex(const PaletteColours& palette, uint32_t rgb);

// JASC-PAL text: "JASC-PAL", "0100", the count, then one "r g b" line per colour.
std::string BuildJascPalette(const PaletteColours& colours);

// An 8-bit bitmap of palette indices (with the palette as its colour table) or a
// 24-bit bitmap, bottom-up rows as the format has them.
std::vector<uint8_t> BuildBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const PaletteColours& palette);
std::vector<uint8_t> BuildBmp24(const Canvas& canvas);

// Writes bytes to a file, making its folder; 1 on success.
[[nodiscard]] int WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
[[nodiscard]] int WriteText(const std::string& path, const std::string& text);

// Writes the picture as install/gfx2.8/<name>.BMP (matched to the sample palette) and
// install/gfx2.16/<name>.BMP (24-bit); name may hold '\' between folders. 1 on success.
[[nodiscard]] int WritePictureAtBothDepths(const std::string& install, const std::string& name, const Canvas& canvas);

// The install path of a game-style relative name ("gfx2\InGame\FontSW" -> "gfx2/InGame/FontSW").
std::string InstallPath(const std::string& install, const std::string& name);
