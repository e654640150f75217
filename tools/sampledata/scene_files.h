// The display library's part of a sample install: the library itself under
// "GOLFDATA\SCENEDD.DLL", its "models.gss" beside it, and the ".RAW" texture sheets the
// in-game display loads, in the library's own texture format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file name of the built library in the build folder.
inline constexpr char SCENE_LIBRARY_BUILD_NAME[] = "scene.so";

// A ".RAW" texture of width x height pixels (0x00RRGGBB, top row first) at 16 bits
// (5-6-5) or 8 bits (indices into a 3-3-2 palette, black as index 0).
std::vector<uint8_t> BuildRawTexture(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& pixels);

// Writes the file; 1 on success, else 0 with *error set.
[[nodiscard]] int WriteRawTexture(const std::string& path, int width, int height, int bitsPerPixel,
                                  const std::vector<uint32_t>& pixels, std::string* error);

// The library's golfer file (golfer_models.h).
std::vector<uint8_t> BuildModelsFile();

// Copies libraryFile to "GOLFDATA/SCENEDD.DLL" of the install and writes
// "GOLFDATA/models.gss". 1 on success, else 0 with *error set.
[[nodiscard]] int WriteSceneLibrary(const std::string& install, const std::string& libraryFile, std::string* error);

// The in-game texture sheets "InGame\InGmTe00", "InGame\InGmTH00" and "InGame\InGmMe00"
// under "gfx2.16\" (16 bits) and "gfx2.8\" (8 bits), with the pixels of the sheet pictures.
[[nodiscard]] int WriteSampleTextures(const std::string& install, std::string* error);

// The names of the sheets, as the game's texture list names them.
const std::vector<std::string>& SampleTextureSheets();
