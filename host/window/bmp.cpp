/*
 * Reads an uncompressed Windows bitmap into an image whose rows run from the top down. Pixels of 8
 * bits stay indices beside their colour table; those of 16 and 24 bits are packed by HostPack565.
 * HostReadBmp loads the file whole and passes the bytes to HostParseBmp, which holds the headers,
 * colour table and pixel rows against the block's size before reading each of them. The picture is
 * built in a local and moved out at the end, so a refusal leaves the caller's image as it was.
 */
#include "host/window/bmp.h"

#include "host/system/files.h"

#include <cstdio>

namespace {

// Joins single little-endian bytes, so p needs no alignment.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
    // Each byte is widened before its shift; a top byte of 0x80 or more would otherwise be shifted
    // into the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr size_t FILE_HEADER_SIZE = 14;
constexpr uint32_t INFO_HEADER_SIZE = 40;

// One channel of a bit-field pixel, scaled to 8 bits.
uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    // A channel without a mask reads as 0. The return also keeps the search for the lowest set bit
    // below from running without end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        shift++;
    int bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1))
        bits++;
    const uint32_t value = (pixel & mask) >> shift;
    const uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    // Adding half of max rounds to the nearest value. With mask 0x03E0 the shift is 5 and max is
    // 31, so a field of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
    return static_cast<uint8_t>((static_cast<uint64_t>(value) * 255 + (max / 2)) / max);
}

HostBmpResult Fail(HostBmpResult result, std::string* error, const char* why)
{
    if (error)
        *error = why;
    return result;
}

}  // namespace

HostBmpResult HostParseBmp(const uint8_t* data, size_t size, HostImage* image, std::string* error)
{
    if (!data || size < FILE_HEADER_SIZE + INFO_HEADER_SIZE)
        return Fail(HostBmpResult::DAMAGED, error, "shorter than the bitmap headers");
    if (data[0] != 'B' || data[1] != 'M')
        return Fail(HostBmpResult::DAMAGED, error, "not a bitmap file");
    const uint32_t pixelOffset = U32(data + 10);
    const uint8_t* info = data + FILE_HEADER_SIZE;
    const uint32_t infoSize = U32(info);
    // The sum is taken in 64 bits, so a huge header size from the file cannot wrap round and pass.
    if (infoSize < INFO_HEADER_SIZE || FILE_HEADER_SIZE + static_cast<uint64_t>(infoSize) > size)
        return Fail(HostBmpResult::UNSUPPORTED, error, "an unknown bitmap header");
    const int32_t width = static_cast<int32_t>(U32(info + 4));
    const int32_t rawHeight = static_cast<int32_t>(U32(info + 8));
    const uint16_t planes = U16(info + 12);
    const uint16_t bits = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    uint32_t coloursUsed = U32(info + 32);
    if (planes != 1)
        return Fail(HostBmpResult::DAMAGED, error, "a plane count other than 1");
    // The lower bound must be tested before the height is negated below, since the smallest
    // int32_t has no positive counterpart.
    if (width <= 0 || width > HOST_MAX_IMAGE_SIDE || rawHeight == 0 || rawHeight < -HOST_MAX_IMAGE_SIDE ||
        rawHeight > HOST_MAX_IMAGE_SIDE)
        return Fail(HostBmpResult::DAMAGED, error, "a width or height out of range");
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (bits != 8 && bits != 16 && bits != 24)
        return Fail(HostBmpResult::UNSUPPORTED, error, "a depth other than 8, 16 or 24 bits");
    if (!(compression == BI_RGB || (compression == BI_BITFIELDS && bits == 16)))
        return Fail(HostBmpResult::UNSUPPORTED, error, "a compressed bitmap");

    HostImage result;
    result.width = width;
    result.height = height;
    // The 5-5-5 layout of a plain 16-bit bitmap; a bit-field bitmap replaces it with its own
    // masks.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    const uint64_t tableAt = FILE_HEADER_SIZE + static_cast<uint64_t>(infoSize);
    if (bits == 8) {
        // A count of 0 stands for the full table, and a larger one is cut to the 256 entries an
        // 8-bit index can reach.
        if (coloursUsed == 0 || coloursUsed > 256)
            coloursUsed = 256;
        if (tableAt + (static_cast<uint64_t>(coloursUsed) * 4) > size)
            return Fail(HostBmpResult::DAMAGED, error, "colour table beyond the end of the file");
        for (uint32_t i = 0; i < coloursUsed; i++) {
            const uint8_t* c = data + tableAt + (i * 4);
            // The file stores blue, green, red and a spare byte; the image holds red first.
            result.colours[i][0] = c[2];
            result.colours[i][1] = c[1];
            result.colours[i][2] = c[0];
        }
        result.colourCount = static_cast<int>(coloursUsed);
    } else if (compression == BI_BITFIELDS) {
        // The masks follow a plain info header, or sit inside a longer one; either way
        // they are the 12 bytes after the plain header and must lie inside the file.
        if (FILE_HEADER_SIZE + INFO_HEADER_SIZE + 12 > size)
            return Fail(HostBmpResult::DAMAGED, error, "bit fields beyond the end of the file");
        const uint8_t* m = info + INFO_HEADER_SIZE;
        for (int i = 0; i < 3; i++)
            masks[i] = U32(m + (i * 4));
    }

    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 9 bytes and take 12.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    // One test covers every row read below, the last row's padding included.
    if (static_cast<uint64_t>(pixelOffset) + (stride * static_cast<uint64_t>(height)) > size)
        return Fail(HostBmpResult::DAMAGED, error, "pixel rows beyond the end of the file");

    result.bitsPerPixel = bits == 8 ? 8 : 16;
    if (bits == 8)
        result.indices.resize(static_cast<size_t>(width) * height);
    else
        result.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; y++) {
        // A positive height means the bottom row comes first: with 10 rows, output row 0 is read
        // from file row 9.
        const int fileRow = topDown ? y : (height - 1 - y);
        const uint8_t* row = data + pixelOffset + (stride * static_cast<uint64_t>(fileRow));
        const size_t out = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; x++) {
            if (bits == 8) {
                result.indices[out + x] = row[x];
            } else if (bits == 24) {
                const uint8_t* p = row + (x * 3);
                result.pixels[out + x] = HostPack565(p[2], p[1], p[0]);
            } else {
                const uint32_t p = U16(row + (x * 2));
                result.pixels[out + x] = HostPack565(Channel(p, masks[0]), Channel(p, masks[1]), Channel(p, masks[2]));
            }
        }
    }
    *image = std::move(result);
    return HostBmpResult::OK;
}

HostBmpResult HostReadBmp(const char* windowsPath, HostImage* image, std::string* error)
{
    FILE* file = HostOpenFile(windowsPath, "rb");
    if (!file)
        return Fail(HostBmpResult::CANNOT_OPEN, error, "cannot open the file");
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    size_t n;
    // A count of 0 means either the end or a failed read, so ferror has to tell them apart, and it
    // must be asked before the file is closed.
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return Fail(HostBmpResult::CANNOT_OPEN, error, "cannot read the file");
    // An empty file arrives here with size 0 and is refused as shorter than the headers.
    return HostParseBmp(data.data(), data.size(), image, error);
}
