/*
 * Turns canvases and palettes into complete file images in memory, then writes them under an
 * install folder. A picture takes two routes from the same canvas: one matches each pixel to the
 * sample palette and stores indices, the other stores the colours themselves. Both bitmap builders
 * get a zeroed buffer with its headers filled in and add only colour table and pixels. The palette
 * is built on first use and then shared by reference, so indices and colour table agree.
 */
#include "tools/sampledata/image_files.h"

#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/pictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::array<uint8_t, 3> Rgb(uint32_t rgb)
{
    // The casts keep the low byte of each shift: 0x336699 gives 0x33, 0x66, 0x99. Red comes first
    // here, whereas bitmaps store blue first.
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

std::vector<uint8_t> BmpHeaders(int width, int height, int bits, uint32_t tableSize, uint32_t pixelBytes)
{
    // The file header takes 14 bytes and the info header 40; with 256 colours of 4 bytes the
    // pixels start at 1078.
    const uint32_t offset = 14 + 40 + tableSize;
    // Fields not set below stay zero, which for the compression field means uncompressed. Row
    // padding also relies on this.
    std::vector<uint8_t> b(offset + pixelBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, offset + pixelBytes);
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, which is why both builders
    // flip y.
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint16_t>(bits));
    Put32(b, 34, pixelBytes);
    Put32(b, 38, 2835);
    Put32(b, 42, 2835);
    if (bits == 8)
        Put32(b, 46, tableSize / 4);
    return b;
}

}  // namespace

const PaletteColours& SamplePalette()
{
    static const PaletteColours palette = [] {
        PaletteColours p;
        p.push_back({0, 0, 0});
        // Black already holds index 0 and is skipped here, so a cube colour sits at 36r + 6g + b:
        // r 2, g 1, b 0 is entry 78.
        for (int r = 0; r < 6; r++)
            for (int g = 0; g < 6; g++)
                for (int b = 0; b < 6; b++)
                    if (r || g || b)
                        p.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                                     static_cast<uint8_t>(b * 51)});
        // Greys and a few greens for the course pictures fill the rest.
        while (p.size() < 236) {
            // Runs from 8 at entry 216 to 236 at entry 235.
            const uint8_t v = static_cast<uint8_t>(8 + (p.size() - 216) * 12);
            p.push_back({v, v, v});
        }
        // The greys 104 and 152 nearly repeat the cube's 102 and 153: their places hold the
        // front end's dark ground and panel colour, which fall on one grey otherwise.
        p[224] = Rgb(BACK_COLOUR);
        p[228] = Rgb(SAMPLE_CONTROL_PANEL);
        while (p.size() < 256) {
            // Twenty greens, ending at (96, 222, 77), bring the total to 256, the most a byte
            // index can address.
            const int k = static_cast<int>(p.size()) - 236;
            p.push_back({static_cast<uint8_t>(20 + k * 4), static_cast<uint8_t>(70 + k * 8),
                         static_cast<uint8_t>(20 + k * 3)});
        }
        return p;
    }();
    return palette;
}

uint8_t NearestPaletteIndex(const PaletteColours& palette, uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int best = 0;
    // Larger than the greatest possible distance, 3 * 255 = 765, so the first entry is always
    // accepted. An empty palette gives index 0.
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < palette.size(); i++) {
        const int d = std::abs(r - palette[i][0]) + std::abs(g - palette[i][1]) + std::abs(b - palette[i][2]);
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return static_cast<uint8_t>(best);
}

std::string BuildJascPalette(const PaletteColours& colours)
{
    std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(colours.size()) + "\r\n";
    for (const auto& c : colours)
        text += std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + "\r\n";
    return text;
}

std::vector<uint8_t> BuildBmp8(int width, int height, const std::vector<uint8_t>& indices,
                               const PaletteColours& palette)
{
    // Rows are padded to a multiple of 4 bytes, as the format requires: a width of 5 takes 8.
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
    const uint32_t table = static_cast<uint32_t>(palette.size()) * 4;
    std::vector<uint8_t> b = BmpHeaders(width, height, 8, table, stride * height);
    for (size_t i = 0; i < palette.size(); i++) {
        b[54 + i * 4] = palette[i][2];
        b[54 + i * 4 + 1] = palette[i][1];
        b[54 + i * 4 + 2] = palette[i][0];
    }
    const size_t pixels = 54 + table;
    // Row 0 of the picture goes to the end of the pixel data. `indices` must hold at least width *
    // height entries.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            b[pixels + (static_cast<size_t>(height - 1 - y) * stride) + x] = indices[static_cast<size_t>(y) * width + x];
    return b;
}

std::vector<uint8_t> BuildBmp24(const Canvas& canvas)
{
    const uint32_t stride = ((static_cast<uint32_t>(canvas.width) * 3) + 3) & ~3u;
    std::vector<uint8_t> b = BmpHeaders(canvas.width, canvas.height, 24, 0, stride * canvas.height);
    for (int y = 0; y < canvas.height; y++) {
        for (int x = 0; x < canvas.width; x++) {
            const uint32_t p = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
            const size_t at = 54 + (static_cast<size_t>(canvas.height - 1 - y) * stride) + (x * 3);
            // Written low byte first, which puts blue, green and red in the order the format
            // wants; bits above the low 24 are dropped.
            b[at] = static_cast<uint8_t>(p);
            b[at + 1] = static_cast<uint8_t>(p >> 8);
            b[at + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
    return b;
}

int WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    // The error code only keeps this from throwing. If the folder cannot be made, the file does
    // not open and the result is 0.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? 1 : 0;
}

int WriteText(const std::string& path, const std::string& text)
{
    // Goes through the binary writer, so the "\r\n" endings of a palette reach the disk unchanged
    // on each platform.
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string InstallPath(const std::string& install, const std::string& name)
{
    std::string relative = name;
    // Outside Windows a backslash is an ordinary character in a file name, so without this the
    // folders would become part of one long name.
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return (fs::path(install) / relative).string();
}

int WritePictureAtBothDepths(const std::string& install, const std::string& name, const Canvas& canvas)
{
    const PaletteColours& palette = SamplePalette();
    std::vector<uint8_t> indices(canvas.pixels.size());
    for (size_t i = 0; i < indices.size(); i++)
        indices[i] = NearestPaletteIndex(palette, canvas.pixels[i]);
    // The 24-bit file is attempted only once the 8-bit one has been written, and 1 means both
    // succeeded.
    return WriteBytes(InstallPath(install, "gfx2.8\\" + name + ".BMP"),
                      BuildBmp8(canvas.width, canvas.height, indices, palette)) &&
           WriteBytes(InstallPath(install, "gfx2.16\\" + name + ".BMP"), BuildBmp24(canvas));
}
