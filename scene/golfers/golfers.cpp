// The golfer entries: "models.gss" read once, figures and static models by handle,
// animation groups copied out of the file, and the golfer clock. Every query on an
// unknown handle, a removed group or a clip a group lacks answers neutrally.
#include "scene/golfers/golfers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "scene/terrain/hole_scene.h"
#include "scene/golfers/look_colours.h"
#include "scene/core/scene_entries.h"
#include "scene/core/scene_local.h"
#include "scene/terrain/terrain.h"

namespace {

constexpr float TREE_HIDE_RADIUS = 8192.0f;   // 10 yards
constexpr float TREE_HIDE_CLEARANCE = 820.0f;  // about a yard: the golfer's half width and a margin

struct ModelDesc {
    uint32_t number;
    float heightFactor, widthFactor;
    uint32_t style;
};

struct StaticDesc {
    std::string name;
    uint32_t kind;
    float size;
};

struct GroupDesc {
    std::string name;
    float rate;
    uint32_t clips, offset, size;
};

// A group's frames as read from the file; they never change once read.
using GroupFrames = std::shared_ptr<const std::vector<float>>;

// A failed read leaves read true and good false, with the lists and bytes empty, so later calls
// answer from that without trying the disk again. Putting a fresh ModelFile in its place is what
// allows another read.
struct ModelFile {
    bool read = false;
    bool good = false;
    // The bytes are kept after a good parse because LoadAnimationGroup_ reads clip counts and
    // frames from them later.
    std::vector<uint8_t> bytes;
    std::vector<ModelDesc> models;
    std::vector<StaticDesc> statics;
    std::vector<GroupDesc> groups;
    // By group: its frames once a load has read them. A golfer's action loads its group
    // again at every shot, and the frames are the file's.
    std::vector<GroupFrames> groupFrames;
};

// A group as handed out by handle. It has its own clip tables but shares the frames, so several
// handles on one file group cost one copy of the floats, and the shared pointer keeps them alive
// as long as a handle needs them.
struct LoadedGroup {
    std::string name;
    float rate = 30.0f;
    // Counted in frames from the start of the group: clips of 10, 20 and 5 frames give 0, 10 and
    // 30.
    std::vector<uint32_t> first;  // index of each clip's first frame
    std::vector<uint32_t> count;
    GroupFrames frames;
};

// One figure or static model. What it shows follows from group, clip, playing, start and
// stoppedFrame, which CurrentFrame reads together, so code that changes one has to leave the
// others consistent.
struct Model {
    bool isStatic = false;
    uint32_t kind = 0;
    float size = 0;
    ModelDesc desc{};
    SceneVector at{};
    int heading = 0;
    float scale = 2.0f;
    int group = -1;
    int clip = 0;
    // Stays true after a clip has run out; CurrentFrame works out from the clock whether it still
    // moves.
    bool playing = false;
    // Golfer clock value at which the clip began, not a host tick.
    uint32_t start = 0;
    // Nonzero holds the last frame once the clip has ended; zero goes back to its first frame.
    int finalFlag = 0;
    int stoppedFrame = -1;  // the frame shown while not playing; -1 the rest pose
    bool dressed = false;
    uint32_t colours[LOOK_COUNT_USED] = {};
    int jacket = 0;
    bool waterCut = false;
    float waterHeight = 0;
};

ModelFile File;
// Ordered by handle, which gives CollectFigures its order. Map entries stay where they are when
// others are added, so a pointer from FindModel holds until that model is erased.
std::map<int, Model> Models;
std::map<int, LoadedGroup> Groups;
int NextModel = 1;
int NextGroup = 1;
// Host tick at which the golfer clock reads 0.
uint32_t ClockBase = 0;
bool Paused = false;
// Host tick of the current pause; GolferClock reads it just while Paused is set.
uint32_t PauseStart = 0;
uint32_t PausedTotal = 0;
// The golfer GolferTreeHide_ named, -1 for none. The hide follows where he stands now:
// the turn names him before he is placed at the ball.
int TreeHideModel = -1;
// Counts the changes that may alter what is hidden; SceneTreeHideKey passes it on.
int TreeHideChanges = 0;
bool GolferLight = false;
SceneVector GolferLightDirection{};

// Without a host tick function the time is 0 throughout, so clips stay on their first frame.
uint32_t Now()
{
    return Scene.host && Scene.host->tickCount ? Scene.host->tickCount() : 0;
}

// Put together byte by byte, so neither the alignment of p nor the byte order of the machine
// matters.
uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

float F32(const uint8_t* p)
{
    const uint32_t bits = U32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Stops at the NUL or after 16 characters, so a name that fills the field needs no terminator.
std::string Name(const uint8_t* p)
{
    size_t n = 0;
    while (n < static_cast<size_t>(GSS_NAME_SIZE) && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Compares without regard to case; a null name matches nothing. The casts are needed because
// toupper is undefined for negative char values.
bool SameName(const std::string& a, const char* b)
{
    if (!b || a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Checks the whole directory against the file's size; the reason on failure.
const char* ParseModelFile(ModelFile* f)
{
    const std::vector<uint8_t>& b = f->bytes;
    const size_t size = b.size();
    if (size < static_cast<size_t>(GSS_HEADER_SIZE) || std::memcmp(b.data(), GSS_MAGIC, 4) != 0)
        return "not a model file";
    // Held in 64 bits so that the products below cannot wrap, however large the counts in the file
    // are.
    const uint64_t models = U32(&b[4]), statics = U32(&b[8]), groups = U32(&b[12]);
    const uint64_t directory = GSS_HEADER_SIZE + (models * GSS_MODEL_SIZE) + (statics * GSS_STATIC_SIZE)
                               + (groups * GSS_GROUP_SIZE);
    if (models > 1024 || statics > 1024 || groups > 1024 || directory > size)
        return "directory outside the file";
    size_t at = GSS_HEADER_SIZE;
    for (uint64_t i = 0; i < models; ++i, at += GSS_MODEL_SIZE) {
        ModelDesc m{U32(&b[at]), F32(&b[at + 4]), F32(&b[at + 8]), U32(&b[at + 12])};
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too.
        if (!(m.heightFactor > 0.1f && m.heightFactor < 10.0f) || !(m.widthFactor > 0.1f && m.widthFactor < 10.0f))
            return "model with a bad build";
        f->models.push_back(m);
    }
    for (uint64_t i = 0; i < statics; ++i, at += GSS_STATIC_SIZE) {
        StaticDesc s{Name(&b[at]), U32(&b[at + 16]), F32(&b[at + 20])};
        if (!(s.size > 0.0f && s.size < 1e6f))
            return "static model with a bad size";
        f->statics.push_back(s);
    }
    for (uint64_t i = 0; i < groups; ++i, at += GSS_GROUP_SIZE) {
        GroupDesc g{Name(&b[at]), F32(&b[at + 16]), U32(&b[at + 20]), U32(&b[at + 24]), U32(&b[at + 28])};
        if (!(g.rate > 0.0f && g.rate <= 1000.0f) || g.clips == 0 || g.clips > GSS_MAX_CLIPS)
            return "group with a bad rate or clip count";
        // The order matters: offset is known to be at most size before size - offset is taken, so
        // that cannot wrap. The last test makes sure the clip counts read below lie inside the
        // group.
        if (g.offset < directory || g.offset > size || g.size > size - g.offset || g.size < 4ull * g.clips)
            return "group outside the file";
        uint64_t frames = 0;
        for (uint32_t c = 0; c < g.clips; ++c) {
            const uint32_t n = U32(&b[g.offset + (4 * c)]);
            if (n == 0 || n > GSS_MAX_FRAMES)
                return "clip with a bad frame count";
            frames += n;
        }
        // A frame is 60 floats, 240 bytes. Clips of 10 and 5 frames need 8 + 15 * 240 = 3608 bytes
        // exactly. This equality also keeps the loop below inside the file.
        if (g.size != (4ull * g.clips) + (frames * GSS_FRAME_FLOATS * 4))
            return "group size does not match its frames";
        for (uint64_t k = 0; k < frames * GSS_FRAME_FLOATS; ++k)
            if (!std::isfinite(F32(&b[g.offset + (4 * g.clips) + (4 * k)])))
                return "frame value not a number";
        f->groups.push_back(g);
    }
    return nullptr;
}

// Reads the file at the first need; a damaged one is told once and nothing loads from it.
const ModelFile& TheFile()
{
    if (File.read)
        return File;
    // Set before the open, so a missing file is also reported once and not tried at each call.
    File.read = true;
    const std::string path = std::string(SceneDataFolder()) + "models.gss";
    FILE* file = nullptr;
    if (Scene.host && Scene.host->openFile) {
        file = Scene.host->openFile(path.c_str(), "rb");
    } else {
        // The path may carry backslashes, which fopen takes as ordinary characters on systems
        // other than Windows; the host's own opener gets the path unchanged.
        std::string plain = path;
        for (char& c : plain)
            if (c == '\\')
                c = '/';
        file = std::fopen(plain.c_str(), "rb");
    }
    if (!file) {
        std::fprintf(stderr, "scene: models %s: cannot be read\n", path.c_str());
        return File;
    }
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        File.bytes.insert(File.bytes.end(), buffer, buffer + got);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    const char* fault = readError ? "read error" : ParseModelFile(&File);
    if (fault) {
        std::fprintf(stderr, "scene: models %s: %s\n", path.c_str(), fault);
        // Drops what was parsed before the fault, so callers that just search the lists, as
        // CreateStaticModel_ does, find nothing.
        File.models.clear();
        File.statics.clear();
        File.groups.clear();
        File.bytes.clear();
        return File;
    }
    File.good = true;
    return File;
}

Model* FindModel(int handle)
{
    auto it = Models.find(handle);
    return it == Models.end() ? nullptr : &it->second;
}

// Null for a static model as well, which keeps the golfer entries from acting on one though both
// share the handles.
Model* FindGolfer(int handle)
{
    Model* m = FindModel(handle);
    return m && !m->isStatic ? m : nullptr;
}

LoadedGroup* FindGroup(int handle)
{
    auto it = Groups.find(handle);
    return it == Groups.end() ? nullptr : &it->second;
}

// A clip out of range gives null, but a frame out of range is moved to the nearest end. The parser
// refuses empty clips, so there is a frame to clamp to. The pointer goes into the shared frames
// and is good while they are held.
const float* ClipFrame(const LoadedGroup& g, int clip, int frame)
{
    if (clip < 0 || clip >= static_cast<int>(g.count.size()))
        return nullptr;
    const int last = static_cast<int>(g.count[clip]) - 1;
    frame = frame < 0 ? 0 : (frame > last ? last : frame);
    return &(*g.frames)[static_cast<size_t>(g.first[clip] + frame) * GSS_FRAME_FLOATS];
}

// The frame a model shows now (null: the rest pose) and whether its clip still plays.
const float* CurrentFrame(const Model& m, bool* playing, int* frameIndex = nullptr)
{
    *playing = false;
    const LoadedGroup* g = m.group >= 0 ? FindGroup(m.group) : nullptr;
    if (!g || m.clip < 0 || m.clip >= static_cast<int>(g->count.size()))
        return nullptr;
    const int count = static_cast<int>(g->count[m.clip]);
    int frame;
    if (m.playing) {
        // Unsigned subtraction, so the difference stays right if the clock wraps between start and
        // now.
        const uint32_t elapsed = GolferClock() - m.start;
        // At 30 frames a second, 499 ms gives 14.97, frame 14, and 500 ms gives frame 15. A clip
        // of 15 frames is therefore over at 500 ms.
        const double f = std::floor((static_cast<double>(elapsed) * g->rate) / 1000.0);
        if (f < count) {
            *playing = true;
            frame = static_cast<int>(f);
        } else {
            frame = m.finalFlag ? count - 1 : 0;
        }
    } else {
        if (m.stoppedFrame < 0)
            return nullptr;
        frame = m.stoppedFrame;
    }
    if (frameIndex)
        *frameIndex = frame;
    return ClipFrame(*g, m.clip, frame);
}

// Offsets leave as (left, -forward, up) of the model frame.
void HandOut(const float* p, float factor, float* a, float* b, float* c)
{
    const float left = p ? p[1] * factor : 0.0f;
    const float forward = p ? p[0] * factor : 0.0f;
    const float up = p ? p[2] * factor : 0.0f;
    if (a)
        *a = left;
    // Negating a zero would give -0.0, so zero is handed out as plain 0.
    if (b)
        *b = forward == 0.0f ? 0.0f : -forward;
    if (c)
        *c = up;
}

// Without a texture set: a white shirt, grey trousers, a white cap, dark shoes.
void PlainDress(Model* m)
{
    // Gives each part a defined colour first; the lines below then replace the ones that make up
    // the plain dress.
    for (int part = 0; part < LOOK_COUNT_USED; ++part)
        m->colours[part] = LookColour(part, 0);
    m->colours[LOOK_SHIRT] = m->colours[LOOK_SLEEVES] = CLOTH_COLOURS[0].rgb;
    m->colours[LOOK_TROUSERS] = CLOTH_COLOURS[6].rgb;
    m->colours[LOOK_CAP] = CLOTH_COLOURS[0].rgb;
    m->colours[LOOK_SHOES] = CLOTH_COLOURS[1].rgb;
}

// The one place where handles are given out. They count up from 1 and are not reused when a model
// is destroyed.
int NewModel(Model m)
{
    const int handle = NextModel++;
    Models[handle] = m;
    return handle;
}

// Gives -1 for an unknown number or an unusable file. The new figure stands at the origin in its
// rest pose, plainly dressed, until it is placed and animated.
int CreateFigure(int number, int jacket)
{
    const ModelFile& f = TheFile();
    if (!f.good)
        return -1;
    for (const ModelDesc& d : f.models)
        if (static_cast<int>(d.number) == number) {
            Model m;
            m.desc = d;
            m.jacket = jacket;
            PlainDress(&m);
            return NewModel(m);
        }
    return -1;
}

// Shared by golfers and static models. A value that is not finite drops the whole call, so the
// model keeps its old place, heading and scale.
void Place(int handle, float x, float z, float h, bool withHeight, int heading, float scale)
{
    Model* m = FindModel(handle);
    if (!m || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(h) || !std::isfinite(scale))
        return;
    const SceneVector at{x, z, withHeight ? h : GroundZ_(x, z)};
    // The named golfer moving changes what is hidden, so the still picture is drawn again.
    if (handle == TreeHideModel && (at.x != m->at.x || at.z != m->at.z || at.h != m->at.h))
        ++TreeHideChanges;
    m->at = at;
    // Wraps the heading into one turn of 16384 steps: 16384 becomes 0 and -4096 becomes 12288.
    m->heading = heading & 0x3FFF;
    m->scale = scale;
}

}  // namespace

// With the base at 1000, 200 ms paused so far and a host tick of 5000 it reads 3800. During a
// pause PauseStart stands in for the host tick, so the clock and the clips stand still.
uint32_t GolferClock()
{
    return (Paused ? PauseStart : Now()) - ClockBase - PausedTotal;
}

const float* GolferRestFrame()
{
    // Standing upright, arms down, the club's head on the ground by the right foot.
    static float rest[GSS_FRAME_FLOATS];
    static bool made = false;
    if (!made) {
        // Rows follow the order of GolferJoint, each as forward, left, up; a new joint in the enum
        // needs its row here.
        const float joints[JOINT_COUNT][3] = {
            {0, 0, 410},   {0, 0, 600},    {0, 0, 660},   {0, 0, 730},   {0, 90, 630},  {0, 100, 500},
            {10, 100, 380}, {0, -90, 630}, {0, -100, 500}, {10, -100, 380}, {0, 45, 400}, {5, 50, 210},
            {0, 50, 0},    {0, -45, 400},  {5, -50, 210}, {0, -50, 0},   {60, -130, 0}};
        for (int j = 0; j < JOINT_COUNT; ++j)
            for (int k = 0; k < 3; ++k)
                rest[(j * 3) + k] = joints[j][k];
        // The extra points come from the joints: the club end repeats the club head, the lowest
        // hand the right hand, and there is no trophy offset.
        for (int k = 0; k < 3; ++k) {
            rest[GSS_FRAME_CLUB_END + k] = joints[JOINT_CLUB_HEAD][k];
            rest[GSS_FRAME_LOWEST_HAND + k] = joints[JOINT_RIGHT_HAND][k];
            rest[GSS_FRAME_TROPHY + k] = 0.0f;
        }
        made = true;
    }
    return rest;
}

// A heading of 4096 is a quarter turn: sin is 1 and cos 0, so forward runs along +x and left along
// +z.
SceneVector FigurePoint(const PlacedFigure& figure, float forward, float left, float up)
{
    // Heading 0 faces (0, -1); the left hand side lies along (cos, sin) of the heading.
    const double angle = (figure.heading * 6.283185307179586) / 16384.0;
    const float s = static_cast<float>(std::sin(angle)), c = static_cast<float>(std::cos(angle));
    // The height factor scales all three axes here; the width factor plays no part in placing a
    // point.
    const float k = figure.scale * figure.heightFactor;
    return {figure.at.x + (k * ((forward * s) + (left * c))), figure.at.z + (k * ((-forward * c) + (left * s))),
            figure.at.h + (k * up)};
}

// Replaces the list's contents. The frame pointers lead into group data or the static rest frame,
// so the list should be used before groups are removed.
void CollectFigures(std::vector<PlacedFigure>* figures)
{
    figures->clear();
    for (const auto& [handle, m] : Models) {
        PlacedFigure f;
        f.handle = handle;
        f.isStatic = m.isStatic;
        f.staticKind = m.kind;
        f.staticSize = m.size;
        f.at = m.at;
        f.heading = m.heading;
        f.scale = m.scale;
        f.heightFactor = m.isStatic ? 1.0f : m.desc.heightFactor;
        f.widthFactor = m.isStatic ? 1.0f : m.desc.widthFactor;
        f.style = m.desc.style;
        bool playing = false;
        f.frame = m.isStatic ? nullptr : CurrentFrame(m, &playing);
        if (!m.isStatic && !f.frame)
            f.frame = GolferRestFrame();
        std::memcpy(f.colours, m.colours, sizeof f.colours);
        f.dressed = m.dressed;
        f.jacket = m.jacket;
        f.waterCut = m.waterCut;
        f.waterHeight = m.waterHeight;
        figures->push_back(f);
    }
}

// Two tests: nearness to the golfer for objects of kind 0, then blocking of the view for objects
// of any kind. With no golfer named, or the named one destroyed, nothing is hidden.
bool SceneTreeHidden(const SceneObject& object, const SceneVector& eye)
{
    const Model* golfer = TreeHideModel >= 0 ? FindModel(TreeHideModel) : nullptr;
    if (!golfer)
        return false;
    const SceneVector& at = golfer->at;
    const float dx = object.x - at.x, dz = object.z - at.z;
    if (object.kind == 0 && (dx * dx) + (dz * dz) < TREE_HIDE_RADIUS * TREE_HIDE_RADIUS)
        return true;
    // Any object that stands across the line from the eye to the golfer, on the ground
    // plane, with the golfer's own width beside the line.
    const float lineX = at.x - eye.x, lineZ = at.z - eye.z;
    const float length = std::sqrt((lineX * lineX) + (lineZ * lineZ));
    // An eye straight above or below the golfer leaves no direction on the ground plane to test
    // along.
    if (!(length > 0.0f))
        return false;
    const float ux = lineX / length, uz = lineZ / length;
    const float ox = object.x - eye.x, oz = object.z - eye.z;
    // Along is the distance down the line of sight, across the distance beside it. With the eye at
    // (0, 0) and the golfer at (0, -10000), an object at (500, -4000) has along 4000 and across
    // 500, so a radius of 100 puts it within the 920 allowed.
    const float along = (ox * ux) + (oz * uz);
    const float across = std::fabs((ox * uz) - (oz * ux));
    // Leaves out objects level with or beyond the golfer, those wholly behind the eye, and those
    // too far to the side.
    if (along >= length || along <= -object.radius || across >= object.radius + TREE_HIDE_CLEARANCE)
        return false;
    if (along <= 0.0f)
        return true;  // round the eye itself: it would fill the view
    // Seen over: the line to the golfer's feet passes above the object's top.
    const float sight = eye.h + ((at.h - eye.h) * (along / length));
    return GroundZ_(object.x, object.z) + object.top > sight;
}

SceneVector GolferLightOrGround(SceneVector ground)
{
    return GolferLight ? GolferLightDirection : ground;
}

// Naming a golfer raises the counter, so a named golfer's key differs from the 0 that stands for
// nothing hidden.
int SceneTreeHideKey()
{
    return (TreeHideModel >= 0 && FindModel(TreeHideModel)) ? TreeHideChanges : 0;
}

SceneGolferCounts CountSceneGolfers()
{
    SceneGolferCounts counts;
    counts.models = static_cast<int>(Models.size());
    counts.groups = static_cast<int>(Groups.size());
    for (const auto& [handle, m] : Models)
        if (m.dressed)
            ++counts.textureSets;
    return counts;
}

// Numbering starts again at 1, so handles from before a reset must be dropped: they may soon
// belong to other models or groups.
void ResetSceneGolfers()
{
    File = ModelFile{};
    Models.clear();
    Groups.clear();
    NextModel = 1;
    NextGroup = 1;
    ClockBase = 0;
    Paused = false;
    PauseStart = 0;
    PausedTotal = 0;
    TreeHideModel = -1;
    TreeHideChanges = 0;
    GolferLight = false;
}

extern "C" {

// Reads the file ahead of use. The create and load entries read it themselves if this was not
// called.
void InitialiseDisplayGolfers_(int /*lowColour*/)
{
    TheFile();
}

void UninitialiseDisplayGolfers_()
{
    // The file is read again next time, unless something still uses it.
    if (Models.empty() && Groups.empty())
        File = ModelFile{};
}

int CreateGolfer_(int model)
{
    return CreateFigure(model, 0);
}

// A variant outside 1 to 4 counts as no jacket.
int CreateAGolfer_(int model, int variant)
{
    return CreateFigure(model, (variant >= 1 && variant <= 4) ? variant : 0);
}

// Leaves TreeHideModel as it is; lookups of the erased handle fail, which ends the hiding.
void DestroyGolfer_(int golfer)
{
    if (FindGolfer(golfer))
        Models.erase(golfer);
}

int CreateStaticModel_(const char* name)
{
    const ModelFile& f = TheFile();
    // Needs no test of good, since the list is empty when the file could not be used.
    for (const StaticDesc& s : f.statics)
        if (SameName(s.name, name)) {
            Model m;
            m.isStatic = true;
            m.kind = s.kind;
            m.size = s.size;
            m.scale = 1.0f;
            return NewModel(m);
        }
    return -1;
}

void DestroyStaticModel_(int model)
{
    Model* m = FindModel(model);
    if (m && m->isStatic)
        Models.erase(model);
}

void SetGolferPosition_(int golfer, float x, float z, int heading, float scale)
{
    Place(golfer, x, z, 0.0f, false, heading, scale);
}

void SetGolferPositionWithZ_(int golfer, float x, float z, float h, int heading, float scale)
{
    Place(golfer, x, z, h, true, heading, scale);
}

// Starting the clip that already plays begins it again from frame 0. With an unknown group or clip
// the golfer freezes on the frame he shows.
void StartGolferAnimation_(int golfer, int group, int clip, int /*a*/, int /*b*/, int flag)
{
    Model* m = FindGolfer(golfer);
    if (!m)
        return;
    const LoadedGroup* g = FindGroup(group);
    if (!g || clip < 0 || clip >= static_cast<int>(g->count.size())) {
        // Nothing plays; what was shown stays.
        bool playing = false;
        int frame = -1;
        if (CurrentFrame(*m, &playing, &frame))
            m->stoppedFrame = frame;
        m->playing = false;
        return;
    }
    m->group = group;
    m->clip = clip;
    m->playing = true;
    m->start = GolferClock();
    m->finalFlag = flag;
    // Clears a frame left from an earlier stop; while the clip plays the clock decides the frame.
    m->stoppedFrame = -1;
}

// Freezes the frame of this moment. For a clip that has run out that is its last or first frame,
// by finalFlag. A golfer who is not playing keeps what he shows.
void StopGolferAnimation_(int golfer)
{
    Model* m = FindGolfer(golfer);
    if (!m || !m->playing)
        return;
    bool playing = false;
    int frame = -1;
    m->stoppedFrame = CurrentFrame(*m, &playing, &frame) ? frame : -1;
    m->playing = false;
}

// Asks CurrentFrame rather than the playing field, which stays set after the clip's end.
int GolferAnimationPlaying_(int golfer)
{
    const Model* m = FindGolfer(golfer);
    if (!m)
        return 0;
    bool playing = false;
    CurrentFrame(*m, &playing);
    return playing ? 1 : 0;
}

// Each call gives a new handle, even for a name already loaded, and each handle is removed on its
// own.
int LoadAnimationGroup_(const char* name, int /*flag*/)
{
    const ModelFile& f = TheFile();
    if (!f.good || !name)
        return -1;
    for (size_t index = 0; index < f.groups.size(); ++index) {
        const GroupDesc& d = f.groups[index];
        if (!SameName(d.name, name))
            continue;
        LoadedGroup g;
        g.name = d.name;
        g.rate = d.rate;
        g.first.resize(d.clips);
        g.count.resize(d.clips);
        uint32_t total = 0;
        // The counts were checked by the parser: at most 256 clips of 4096 frames, so total stays
        // within 1048576.
        for (uint32_t c = 0; c < d.clips; ++c) {
            g.first[c] = total;
            g.count[c] = U32(&f.bytes[d.offset + (4 * c)]);
            total += g.count[c];
        }
        std::vector<GroupFrames>& read = File.groupFrames;
        // The cache is sized at the first load from this file, one empty slot per group.
        if (read.size() != f.groups.size())
            read.assign(f.groups.size(), nullptr);
        if (!read[index]) {
            auto frames = std::make_shared<std::vector<float>>(static_cast<size_t>(total) * GSS_FRAME_FLOATS);
            const uint8_t* p = &f.bytes[d.offset + (4 * d.clips)];
            for (size_t k = 0; k < frames->size(); ++k)
                (*frames)[k] = F32(p + (4 * k));
            read[index] = std::move(frames);
        }
        g.frames = read[index];
        const int handle = NextGroup++;
        Groups[handle] = std::move(g);
        return handle;
    }
    return -1;
}

// Other handles on the same file group keep working, since they hold the frames too.
void RemoveAnimationGroup_(int group)
{
    if (!Groups.erase(group))
        return;
    // A model left on a removed group shows its rest pose.
    for (auto& [handle, m] : Models)
        if (m.group == group) {
            // All three fields go back together, so the model does not point at a missing group or
            // keep a frame number from it.
            m.group = -1;
            m.playing = false;
            m.stoppedFrame = -1;
        }
}

int AnimationFrames_(int group, int clip)
{
    const LoadedGroup* g = FindGroup(group);
    if (!g || clip < 0 || clip >= static_cast<int>(g->count.size()))
        return 0;
    return static_cast<int>(g->count[clip]);
}

// Shows one fixed frame whatever the clock does, with the number clamped to the clip. If the
// golfer, group or clip is unknown, nothing changes.
void SetGolferFrame_(int golfer, int group, int clip, int frame)
{
    Model* m = FindGolfer(golfer);
    const LoadedGroup* g = FindGroup(group);
    if (!m || !g || clip < 0 || clip >= static_cast<int>(g->count.size()))
        return;
    const int last = static_cast<int>(g->count[clip]) - 1;
    m->group = group;
    m->clip = clip;
    m->playing = false;
    m->stoppedFrame = frame < 0 ? 0 : (frame > last ? last : frame);
}

void ResetGolfTimer_()
{
    ClockBase = Now();
    PausedTotal = 0;
    // Makes the clock read 0 even when the reset comes during a pause, and the later resume then
    // counts just the pause time since the reset.
    PauseStart = ClockBase;
    // The clock is back at 0, so an old start would lie in the future and the unsigned difference
    // would be huge. Clips marked as playing start over instead.
    for (auto& [handle, m] : Models)
        if (m.playing)
            m.start = 0;
}

// Pauses do not nest: a second pause or a second resume changes nothing. Pausing at 5000 and
// resuming at 8000 adds 3000 to PausedTotal.
void PauseGolf_(int on)
{
    const uint32_t now = Now();
    if (on && !Paused) {
        Paused = true;
        PauseStart = now;
    } else if (!on && Paused) {
        Paused = false;
        PausedTotal += now - PauseStart;
    }
}

// Looks must hold LOOK_COUNT_USED values, 15 of them, indexed by part; null leaves the plain dress
// but still counts as a loaded set.
int LoadGolferTextureSet_(int golfer, const int32_t* looks)
{
    Model* m = FindGolfer(golfer);
    if (!m)
        return -1;
    PlainDress(m);
    if (looks)
        for (int part = 0; part < LOOK_COUNT_USED; ++part)
            m->colours[part] = LookColour(part, static_cast<uint32_t>(looks[part]));
    m->dressed = true;
    return 0;
}

void DestroyGolferTextureSet_(int golfer)
{
    if (Model* m = FindGolfer(golfer)) {
        m->dressed = false;
        PlainDress(m);
    }
}

int GetGolferTextureSetInfo_(int golfer)
{
    const Model* m = FindGolfer(golfer);
    return m && m->dressed ? 1 : 0;
}

void SetGolferLightDirection_(float x, float y, float z)
{
    const float length = std::sqrt((x * x) + (y * y) + (z * z));
    // A zero, tiny or overflowing vector has no usable direction, so it switches back to the
    // ground's light.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        GolferLight = false;
        return;
    }
    GolferLight = true;
    // Scaled to length 1 with y and z changing places: (3, 4, 0) has length 5 and becomes (0.6, 0,
    // 0.8).
    GolferLightDirection = {x / length, z / length, y / length};
}

// Scaled by the golfer's height factor but not by his placed scale, and not turned by his heading.
// A golfer in the rest pose, like an unknown one, gives zeros.
void GetEndOfClubOffset_(int golfer, float* a, float* b, float* c)
{
    const Model* m = FindGolfer(golfer);
    bool playing = false;
    const float* frame = m ? CurrentFrame(*m, &playing) : nullptr;
    HandOut(frame ? frame + GSS_FRAME_CLUB_END : nullptr, m ? m->desc.heightFactor : 1.0f, a, b, c);
}

// Asks about a given frame whatever the golfer shows now. He supplies just the height factor,
// taken as 1 if he is unknown.
void GetModelEndOfClubOffset_(int golfer, int group, int clip, int frame, float* a, float* b, float* c)
{
    const Model* m = FindGolfer(golfer);
    const LoadedGroup* g = FindGroup(group);
    const float* p = g ? ClipFrame(*g, clip, frame) : nullptr;
    HandOut(p ? p + GSS_FRAME_CLUB_END : nullptr, m ? m->desc.heightFactor : 1.0f, a, b, c);
}

void GetLowestHandOffset_(int group, int clip, float* a, float* b, float* c)
{
    // The hand at its lowest over the clip: where a bend reaches down to.
    const LoadedGroup* g = FindGroup(group);
    const float* best = nullptr;
    if (g && clip >= 0 && clip < static_cast<int>(g->count.size()))
        for (uint32_t k = 0; k < g->count[clip]; ++k) {
            // k stays below the clip's count, so ClipFrame does not return null and the offset can
            // be added directly.
            const float* p = ClipFrame(*g, clip, static_cast<int>(k)) + GSS_FRAME_LOWEST_HAND;
            // Strictly lower, so of several equally low frames the first is kept.
            if (!best || p[2] < best[2])
                best = p;
        }
    HandOut(best, 1.0f, a, b, c);
}

// In model units, with no golfer's height factor applied; the frame is clamped to the clip.
void GetTrophyOffset_(int group, int clip, int frame, float* u, float* v, float* w)
{
    const LoadedGroup* g = FindGroup(group);
    const float* p = g ? ClipFrame(*g, clip, frame) : nullptr;
    HandOut(p ? p + GSS_FRAME_TROPHY : nullptr, 1.0f, u, v, w);
}

void WaterGolfer_(int golfer, float h, int inWater)
{
    if (Model* m = FindGolfer(golfer)) {
        // A height that is not finite turns the cut off, so drawing code does not meet such a
        // value with waterCut set.
        m->waterCut = inWater != 0 && std::isfinite(h);
        m->waterHeight = h;
    }
}

// A negative or unknown handle ends the hiding. Naming the same golfer again leaves the key as it
// was, so it causes no redraw.
void GolferTreeHide_(int golfer)
{
    const int named = (golfer >= 0 && FindModel(golfer)) ? golfer : -1;
    if (named != TreeHideModel)
        ++TreeHideChanges;
    TreeHideModel = named;
}

}  // extern "C"
