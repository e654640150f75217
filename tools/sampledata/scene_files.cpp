/*
 * Fills a sample install with what the display library loads: the library itself, its models file
 * and the texture sheets in two colour depths. Textures and models are first built in memory as
 * bytes, then go through one writer that makes the parent folder and reports failure. The install
 * steps stop at the first failure, so files written before it stay on disk.
 */
#include "tools/sampledata/scene_files.h"
#include "tools/sampledata/golfer_models.h"

#include "tools/sampledata/sprite_files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits, low byte first; higher bits are dropped.
void PutU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

int WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a late write error. A
    // folder that could not be created shows up there too, as a failed open.
    out.close();
    if (!out) {
        if (error)
            *error = "cannot write " + path.string();
        return 0;
    }
    return 1;
}

// Index of a colour in the 3-3-2 palette: red in the top three bits.
uint8_t Index332(uint32_t rgb)
{
    // For 0xFF8040 the channels keep 7, 4 and 1, giving 224 + 16 + 1 = 241.
    return static_cast<uint8_t>((((rgb >> 21) & 0x7) << 5) | (((rgb >> 13) & 0x7) << 2) | ((rgb >> 6) & 0x3));
}

}  // namespace

std::vector<uint8_t> BuildRawTexture(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> bytes = {'S', 'R', 'A', 'W'};
    PutU16(bytes, static_cast<uint32_t>(width));
    PutU16(bytes, static_cast<uint32_t>(height));
    PutU16(bytes, static_cast<uint32_t>(bitsPerPixel));
    PutU16(bytes, 0);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (bitsPerPixel == 8) {
        // The palette must split the bits as Index332 does, or indices pick wrong colours: entry
        // 241 becomes (255, 145, 85).
        for (int i = 0; i < 256; ++i) {
            bytes.push_back(static_cast<uint8_t>(((i >> 5) & 0x7) * 255 / 7));
            bytes.push_back(static_cast<uint8_t>(((i >> 2) & 0x7) * 255 / 7));
            bytes.push_back(static_cast<uint8_t>((i & 0x3) * 255 / 3));
        }
        // A short pixel list is padded with index 0 and surplus pixels are ignored, so the data
        // keeps to width times height.
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(i < pixels.size() ? Index332(pixels[i]) : 0);
    } else {
        for (size_t i = 0; i < count; ++i) {
            const uint32_t rgb = i < pixels.size() ? pixels[i] : 0;
            // Green keeps six bits, red and blue five: 0xFF8040 packs to 0xFC08.
            PutU16(bytes, (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F));
        }
    }
    return bytes;
}

int WriteRawTexture(const std::string& path, int width, int height, int bitsPerPixel,
                    const std::vector<uint32_t>& pixels, std::string* error)
{
    return WriteBytes(path, BuildRawTexture(width, height, bitsPerPixel, pixels), error);
}

std::vector<uint8_t> BuildModelsFile()
{
    return BuildGolferModelsFile();
}

int WriteSceneLibrary(const std::string& install, const std::string& libraryFile, std::string* error)
{
    const fs::path folder = fs::path(install) / "GOLFDATA";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This call overwrites ec, so a failed folder creation is reported only through the copy
    // failing after it.
    fs::copy_file(libraryFile, folder / "SCENEDD.DLL", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        if (error)
            *error = "cannot copy " + libraryFile + ": " + ec.message();
        return 0;
    }
    return WriteBytes(folder / "models.gss", BuildModelsFile(), error);
}

const std::vector<std::string>& SampleTextureSheets()
{
    static const std::vector<std::string> sheets = {"InGame\\InGmTe00", "InGame\\InGmTH00", "InGame\\InGmMe00"};
    return sheets;
}

int WriteSampleTextures(const std::string& install, std::string* error)
{
    for (const std::string& sheet : SampleTextureSheets()) {
        // The picture lookup needs the name with its backslash; only the file path takes forward
        // slashes.
        std::string relative = sheet;
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        // The same pixels as the sheet pictures the in-game sprite sets and fonts cut.
        const Canvas picture = InGameSheet(sheet);
        if (!WriteRawTexture(install + "/gfx2.16/" + relative + ".RAW", picture.width, picture.height, 16,
                             picture.pixels, error) ||
            !WriteRawTexture(install + "/gfx2.8/" + relative + ".RAW", picture.width, picture.height, 8,
                             picture.pixels, error))
            return 0;
    }
    return 1;
}
