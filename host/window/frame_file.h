// Saving presented frames as image files: 24-bit uncompressed BMP, rows bottom-up as
// the format has them, each row padded to 4 bytes. The frames folder holds
// frame000001.bmp, frame000002.bmp, ... in the order the frames were presented.
#pragma once

#include <cstdint>
#include <string>

// Frames larger than this on a side are refused (keeps every size inside 32 bits).
inline constexpr int HOST_MAX_FRAME_SIDE = 16384;

// Writes width x height pixels (0x00RRGGBB, top row first, no padding) as a BMP file.
// 1 on success, 0 with the reason in error.
[[nodiscard]] int HostWriteBmp24(const char* path, const uint32_t* pixels, int width, int height, std::string& error);

// The file name of frame number n (1 and up) in a folder: "<folder>/frame000001.bmp".
std::string HostFrameFileName(const char* folder, uint32_t number);

// Saves frame number n in the folder, making the folder when it is missing.
[[nodiscard]] int HostSaveFrameInFolder(const char* folder, uint32_t number, const uint32_t* pixels, int width,
                                        int height, std::string& error);
