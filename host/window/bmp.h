// Reading Windows bitmap files (".BMP") for the 2D images of the front end.
//
// 8-bit images hold palette indices of the front-end palette and are kept as indices,
// without colour matching (their colour table is kept beside them). 16-bit (5-5-5 or
// bit fields) and 24-bit images are converted to 5-6-5. Rows come out top row first,
// whichever way the file stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Images larger than this on a side are refused.
inline constexpr int HOST_MAX_IMAGE_SIDE = 16384;

struct HostImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;           // 8: indices; 16: 5-6-5 pixels
    std::vector<uint8_t> indices;   // 8 bits: width x height
    std::vector<uint16_t> pixels;   // 16 bits: width x height
    uint8_t colours[256][3] = {};   // 8 bits: the file's colour table (red, green, blue)
    int colourCount = 0;
};

enum class HostBmpResult {
    OK,
    CANNOT_OPEN,  // missing or unreadable
    DAMAGED,      // too short, or sizes and offsets that do not fit the file
    UNSUPPORTED,  // a depth or compression this reader does not take
};

// Reads a bitmap from memory. On failure *error (when given) says why.
[[nodiscard]] HostBmpResult HostParseBmp(const uint8_t* data, size_t size, HostImage* image, std::string* error);

// Reads a bitmap file by its Windows-style path.
[[nodiscard]] HostBmpResult HostReadBmp(const char* windowsPath, HostImage* image, std::string* error);

// 5-6-5 from 8-bit channels, keeping the top bits of each.
inline uint16_t HostPack565(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}
