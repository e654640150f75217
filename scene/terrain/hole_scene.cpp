#include "scene/terrain/hole_scene.h"

#include <sys/stat.h>

#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "scene/core/scene_local.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/terrain/terrain_format.h"

namespace {

// A terrain file as it stood when it was read: a file written again is another file.
// Identity, size, last change and last status change: the status change moves with every
// write and cannot be set back, so a rewrite of the same size with its old time put back
// is still another version.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t seconds = 0, nanoseconds = 0;
    int64_t statusSeconds = 0, statusNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// A hole the library has prepared: its terrain as read and its drawing data, so that
// loading it again (a tour plays the same 18 holes four times) reads and builds nothing.
struct KeptHole {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const SceneTerrain> terrain;
    std::shared_ptr<PreparedTerrainRender> prepared;  // null while the hole is loaded
    size_t bytes = 0;
};

// The kept holes, the last used first; within this many bytes (four courses of the sample's
// size), the oldest going first.
constexpr size_t KEPT_HOLE_BYTES = size_t{160} << 20;
std::list<KeptHole> Kept;
SceneHoleCacheStats Stats;

struct HoleScene {
    std::shared_ptr<const SceneTerrain> terrain;
    KeptHole* kept = nullptr;  // the cache's entry of the loaded hole, null when not kept
    int course = 0;
    int hole = 0;
};

HoleScene Loaded;
int Generation = 0;
std::string DataFolder;
SceneFileOpener Opener = nullptr;

size_t TerrainBytes(const SceneTerrain& t)
{
    return sizeof(SceneTerrain) + (t.heights.capacity() * sizeof(float)) + t.ground.capacity()
           + (t.objects.capacity() * sizeof(SceneObject));
}

// The stamp of an open file; false when it has none to trust. A file changed within the
// last two seconds could change again within the clock's grain unseen, so it is not kept.
bool StampOf(FILE* file, FileStamp* stamp)
{
    struct stat info {};
    const int fd = fileno(file);
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || info.st_mtim.tv_sec + 2 > now.tv_sec)
        return false;
    *stamp = FileStamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                       static_cast<uint64_t>(info.st_size), static_cast<int64_t>(info.st_mtim.tv_sec),
                       static_cast<int64_t>(info.st_mtim.tv_nsec), static_cast<int64_t>(info.st_ctim.tv_sec),
                       static_cast<int64_t>(info.st_ctim.tv_nsec)};
    return true;
}

size_t KeptBytes()
{
    size_t bytes = 0;
    for (const KeptHole& k : Kept)
        bytes += k.bytes;
    return bytes;
}

// Drops the oldest kept holes until the rest fit, never the loaded one.
void TrimKept()
{
    size_t bytes = KeptBytes();
    while (bytes > KEPT_HOLE_BYTES) {
        auto oldest = Kept.end();
        for (auto it = Kept.begin(); it != Kept.end(); ++it)
            if (&*it != Loaded.kept)
                oldest = it;
        if (oldest == Kept.end())
            return;
        bytes -= oldest->bytes;
        Kept.erase(oldest);
    }
}

FILE* OpenPlainFile(const char* path, const char* mode)
{
    std::string linuxPath(path);
    for (char& c : linuxPath)
        if (c == '\\')
            c = '/';
    return std::fopen(linuxPath.c_str(), mode);
}

// The colour map and the light are made as the hole loads, not in its first frame, when
// that frame will be seen; a run nobody watches never needs them.
void PrepareForSeenFrame()
{
    if (SceneFrameSeen())
        PrepareTerrainRender(Generation, Scene.flags.values[GOLF_FLAG_TRANSLUCENT_WATER] > 0 ? 1 : 0);
}

// Reads the rest of the file and closes it.
bool ReadOpenFile(FILE* file, std::vector<uint8_t>* bytes)
{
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
    FILE* file = (Opener ? Opener : OpenPlainFile)(path.c_str(), "rb");
    if (!file) {
        std::fprintf(stderr, "scene: terrain %s: cannot be read\n", path.c_str());
        return;
    }
    FileStamp stamp;
    const bool stamped = StampOf(file, &stamp);
    if (stamped) {
        for (auto it = Kept.begin(); it != Kept.end(); ++it) {
            if (it->path != path || !(it->stamp == stamp))
                continue;
            std::fclose(file);
            Kept.splice(Kept.begin(), Kept, it);
            ++Stats.hits;
            Loaded.terrain = it->terrain;
            Loaded.kept = &*it;
            Loaded.course = course;
            Loaded.hole = hole;
            ++Generation;
            AdoptTerrainRender(std::move(it->prepared), Loaded.terrain.get(), Generation);
            PrepareForSeenFrame();
            return;
        }
    }
    std::vector<uint8_t> bytes;
    if (!ReadOpenFile(file, &bytes)) {
        std::fprintf(stderr, "scene: terrain %s: cannot be read\n", path.c_str());
        return;
    }
    auto terrain = std::make_shared<SceneTerrain>();
    const char* fault = "damaged";
    if (ParseSceneTerrain(bytes.data(), bytes.size(), terrain.get(), &fault) != TerrainResult::OK) {
        std::fprintf(stderr, "scene: terrain %s: %s\n", path.c_str(), fault);
        return;
    }
    ++Stats.reads;
    Loaded.terrain = std::move(terrain);
    Loaded.course = course;
    Loaded.hole = hole;
    ++Generation;
    PrepareForSeenFrame();
    if (stamped) {
        // Other entries of the same path are of a file since written again.
        Kept.remove_if([&path](const KeptHole& k) { return k.path == path; });
        Kept.push_front(KeptHole{path, stamp, Loaded.terrain, nullptr, TerrainBytes(*Loaded.terrain) + TerrainRenderBytes()});
        Loaded.kept = &Kept.front();
        TrimKept();
    }
}

extern "C" void UnloadHole_()
{
    if (Loaded.kept) {
        // A hole never drawn keeps its terrain only.
        Loaded.kept->prepared = TakeTerrainRender(Loaded.terrain.get());
        Loaded.kept->bytes = TerrainBytes(*Loaded.terrain)
                             + (Loaded.kept->prepared ? PreparedTerrainRenderBytes(*Loaded.kept->prepared) : 0);
        TrimKept();
    }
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

SceneHoleCacheStats SceneHoleCache()
{
    SceneHoleCacheStats stats = Stats;
    stats.kept = Kept.size();
    stats.bytes = KeptBytes();
    return stats;
}

void ResetSceneHole()
{
    Loaded = HoleScene{};
    Kept.clear();
    Stats = SceneHoleCacheStats{};
    DataFolder.clear();
    Opener = nullptr;
}
