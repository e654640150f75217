// Targets of the display library's readers: its ".RAW" texture sheets and its terrain
// files, each read as the library reads them and then drawn or queried.
#include "fuzz/fuzz_target.h"

#include "scene/terrain/hole_scene.h"
#include "scene/core/library_interface.h"
#include "scene/core/scene_entries.h"
#include "scene/terrain/terrain.h"

#include <string>

namespace {

int RunTextureSheet(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchFolder() + "SHEET.RAW";
    if (!WriteFuzzFile(path, data, size))
        return 0;
    if (!LoadXTexture_(5, path.c_str(), 0))
        return 0;
    // The corners of a sprite cut from the sheet, inside and far outside it.
    const TexturedVertex quads[][4] = {
        {{0, 0, 0, 0}, {32, 0, 32, 0}, {32, 16, 32, 16}, {0, 16, 0, 16}},
        {{-5, -5, -1e9f, -1e9f}, {70, -5, 1e9f, -1e9f}, {70, 50, 1e9f, 1e9f}, {-5, 50, -1e9f, 1e9f}},
    };
    for (const auto& quad : quads) {
        DrawXTexture_(quad, 4, 5, 0);
        DrawXTexture_(quad, 4, 5, 1);
    }
    return 0;
}

int RunTerrain(const uint8_t* data, size_t size)
{
    SceneTerrain terrain;
    if (ParseSceneTerrain(data, size, &terrain) != TerrainResult::OK)
        return 0;
    // The height and ground queries of the shot and the camera, on and off the map.
    for (float z = -20000.0f; z < 560000.0f; z += 9973.0f)
        for (float x = -20000.0f; x < 560000.0f; x += 10007.0f) {
            (void)TerrainHeightAt(terrain, x, z);
            (void)TerrainGroundTypeAt(terrain, x, z);
        }
    for (const SceneObject& object : terrain.objects)
        (void)TerrainHeightAt(terrain, object.x, object.z);
    return 0;
}

std::vector<FuzzInput> TextureSheetSeeds() { return SampleFilesEndingIn(".raw"); }
std::vector<FuzzInput> TerrainSeeds()
{
    std::vector<FuzzInput> seeds = SampleFilesEndingIn(".ter");
    if (seeds.size() > 4)
        seeds.resize(4);
    return seeds;
}

const FuzzTarget TARGETS[] = {
    {"texture_sheet", RunTextureSheet, TextureSheetSeeds, nullptr},
    {"terrain", RunTerrain, TerrainSeeds, nullptr},
};

}  // namespace

std::span<const FuzzTarget> LibraryReaderTargets()
{
    return TARGETS;
}
