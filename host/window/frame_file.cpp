/*
 * Builds a complete 24-bit BMP in memory and writes it with a single call, so the sizes in the
 * headers are settled before the file is created. Saving a numbered frame makes the folder first,
 * then forms the path from the number, then hands the pixels to the writer. A failure at either
 * stage comes back as 0 with the reason in error.
 */
#include "host/window/frame_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
// Writes the low byte first whatever the byte order of the machine, and drops bits above the low
// 16. Put32 relies on this: 0x0B13 goes out as 13 0B 00 00.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
}

int HostWriteBmp24(const char* path, const uint32_t* pixels, int width, int height, std::string& error)
{
    if (!pixels || width <= 0 || height <= 0 || width > HOST_MAX_FRAME_SIDE || height > HOST_MAX_FRAME_SIDE) {
        error = "cannot save a frame of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return 0;
    }
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes, 15 + 3 = 18, and clearing the
    // low two bits gives 16. At the largest side, 16384, the image takes 49152 x 16384 = 805306368
    // bytes, which still fits 32 bits.
    const uint32_t rowBytes = ((static_cast<uint32_t>(width) * 3u) + 3u) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 14 + 40;

    std::vector<uint8_t> file;
    file.reserve(headerBytes + imageBytes);
    file.push_back('B');
    file.push_back('M');
    Put32(file, headerBytes + imageBytes);  // file size
    Put32(file, 0);                         // reserved
    Put32(file, headerBytes);               // offset of the pixels
    Put32(file, 40);                        // info header size
    Put32(file, static_cast<uint32_t>(width));
    Put32(file, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(file, 1);                              // planes
    Put16(file, 24);                             // bits per pixel
    Put32(file, 0);                              // no compression
    Put32(file, imageBytes);
    Put32(file, 2835);  // 72 dots per inch, in dots per metre
    Put32(file, 2835);
    Put32(file, 0);  // palette colours
    Put32(file, 0);  // important colours
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            // Blue, green, red is the order BMP wants; the top byte of the pixel is dropped.
            file.push_back(static_cast<uint8_t>(row[x] & 0xFF));
            file.push_back(static_cast<uint8_t>((row[x] >> 8) & 0xFF));
            file.push_back(static_cast<uint8_t>((row[x] >> 16) & 0xFF));
        }
        // Starts at the unpadded length, so width 5 adds one zero byte and width 4 none.
        for (uint32_t pad = static_cast<uint32_t>(width) * 3u; pad < rowBytes; ++pad)
            file.push_back(0);
    }

    FILE* out = std::fopen(path, "wb");
    if (!out) {
        error = std::string("cannot create the frame file ") + path + ": " + std::strerror(errno);
        return 0;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closed even after a short write. Buffered bytes may only reach the disk here, so a full disk
    // can show up in this result alone.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        // The message is made before the remove, which could change errno. Removing leaves no
        // truncated image behind.
        error = std::string("cannot write the frame file ") + path + ": " + std::strerror(errno);
        std::remove(path);
        return 0;
    }
    return 1;
}

std::string HostFrameFileName(const char* folder, uint32_t number)
{
    char name[32];
    // Six digits is a minimum: 1000000 simply gets seven. The longest name, frame4294967295.bmp,
    // has 19 characters and fits.
    std::snprintf(name, sizeof name, "frame%06u.bmp", static_cast<unsigned>(number));
    std::string path = folder;
    // An empty folder gets no slash, which would otherwise point at the root.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + name;
}

int HostSaveFrameInFolder(const char* folder, uint32_t number, const uint32_t* pixels, int width, int height,
                          std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // An existing folder is no error, though the call then returns false; hence the test of code
    // and not of the result.
    if (code) {
        error = std::string("cannot make the frames folder ") + folder + ": " + code.message();
        return 0;
    }
    return HostWriteBmp24(HostFrameFileName(folder, number).c_str(), pixels, width, height, error);
}
