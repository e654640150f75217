#include "scene/terrain/hole_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "scene/core/scene_local.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/terrain/terrain_format.h"

namespace {

struct HoleScene {
    std::unique_ptr<SceneTerrain> terrain;
    int course = 0;
    int hole = 0;
};

HoleScene Loaded;
int Generation = 0;
std::string DataFolder;
SceneFileOpener Opener = nullptr;

FILE* OpenPlainFile(const char* path, const char* mode)
{
    std::string linuxPath(path);
    for (char& c : linuxPath)
        if (c == '\\')
            c = '/';
    return std::fopen(linuxPath.c_str(), mode);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    FILE* file = (Opener ? Opener : OpenPlainFile)(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

extern "C" void LoadAHole_(int course, int hole, int /*flag*/)
{
    UnloadHole_();
    char name[64];
    std::snprintf(name, sizeof name, TERRAIN_NAME_FORMAT, course, hole);
    const std::string path = DataFolder + name;
    // The game cannot hear of a failure here, so it is told to whoever reads the log.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        std::fprintf(stderr, "scene: terrain %s: cannot be read\n", path.c_str());
        return;
    }
    auto terrain = std::make_unique<SceneTerrain>();
    const char* fault = "damaged";
    if (ParseSceneTerrain(bytes.data(), bytes.size(), terrain.get(), &fault) != TerrainResult::OK) {
        std::fprintf(stderr, "scene: terrain %s: %s\n", path.c_str(), fault);
        return;
    }
    Loaded.terrain = std::move(terrain);
    Loaded.course = course;
    Loaded.hole = hole;
    ++Generation;
    // The colour map and the light are made now, not in the first frame.
    PrepareTerrainRender(Generation, Scene.flags.values[GOLF_FLAG_TRANSLUCENT_WATER] > 0 ? 1 : 0);
}

extern "C" void UnloadHole_()
{
    Loaded = HoleScene{};
    ++Generation;
    ForgetTerrainRender();
}

extern "C" float GroundZ_(float x, float z)
{
    return Loaded.terrain ? TerrainHeightAt(*Loaded.terrain, x, z) : 0.0f;
}

void SceneSetDataFolder(const char* folder)
{
    DataFolder = folder ? folder : "";
}

const char* SceneDataFolder()
{
    return DataFolder.c_str();
}

void SceneSetFileOpener(SceneFileOpener opener)
{
    Opener = opener;
}

const SceneTerrain* SceneLoadedTerrain()
{
    return Loaded.terrain.get();
}

int SceneLoadedCourse()
{
    return Loaded.course;
}

int SceneLoadedHole()
{
    return Loaded.hole;
}

int SceneHoleGeneration()
{
    return Generation;
}

void ResetSceneHole()
{
    Loaded = HoleScene{};
    DataFolder.clear();
    Opener = nullptr;
}
