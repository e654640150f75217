// Everything of the sample install that the 2D display and the texts read: palettes,
// pictures, sprite sets, fonts and language files.
#pragma once

#include <string>

// 1 on success, else *error says which file failed.
[[nodiscard]] int WriteSampleGraphics(const std::string& install, std::string* error);

// The palette files of the install, all holding the sample palette.
[[nodiscard]] int WritePaletteFiles(const std::string& install, std::string* error);
