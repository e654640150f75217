// Targets of the course readers: the course list, ground maps, hole maps, the hole load
// with a shot played on the loaded hole, and the shot state a saved game or a peer
// hands over, restored and simulated.
#include "fuzz/fuzz_target.h"

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "platform/core/memory.h"
#include "scene/terrain/hole_scene.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/test_hole.h"
#include "tools/sampledata/course_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Yields an empty vector when the file cannot be opened, the same as for an empty file; the caller
// gets no separate error.
FuzzInput SampleFileAt(const std::string& path)
{
    FuzzInput bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        // The character stays an int until it has been compared with EOF; a byte 0xFF held in a
        // char could be taken for the end and cut the file short.
        for (int c; (c = std::fgetc(file)) != EOF;)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

int RunCourseList(const uint8_t* data, size_t size)
{
    // The parse result is dropped on purpose of coverage: the walk below runs over whatever the
    // parser left in the list, whether it accepted the bytes or not. That is why the list is
    // initialised first and destroyed on the single way out.
    CourseList list;
    CourseListInit(&list);
    (void)ParseCourseListFile(&list, data, static_cast<uint32_t>(size));
    // What the front end and the hole load read of each course.
    for (const Course* course = list.head; course; course = course->next) {
        (void)std::strlen(course->name);
        (void)std::strlen(course->folder);
        (void)std::strlen(course->extraText);
        // The bound is inclusive, so a course with holeCount 18 is asked for slots 0 to 18. A null
        // slot is skipped, which lets the loop ask past the last index.
        for (uint32_t i = 0; i <= course->holeCount; ++i)
            if (const HoleSlot* slot = CourseGetHoleSlot(course, i))
                (void)slot->par;
    }
    (void)CourseListRecount(&list);
    (void)CourseListUpdateMaxIndex(&list);
    CourseListDestroy(&list);
    return 0;
}

// A uniform map over 16 tiles, against which a ground map is checked and queried.
const HoleMap& UniformMap()
{
    // Built on the first call and kept for the whole run, so each ground map input is checked
    // against the same map without parsing it again.
    static HoleMap* const map = [] {
        HoleMap* made = new HoleMap{};
        std::vector<uint8_t> lies(HOLE_MAP_SIDE * HOLE_MAP_SIDE);
        // The lies repeat every 16 cells, so cell 15 holds 15, cell 16 holds 0 and cell 17 holds
        // 1.
        for (size_t i = 0; i < lies.size(); ++i)
            lies[i] = static_cast<uint8_t>(i % 16);
        const std::vector<uint8_t> bytes = HoleMapBytes(UniformHoleMap(lies));
        // These bytes come from the fixture, not from the fuzz input, so a refusal here means the
        // harness itself is broken and the run stops.
        if (ParseHoleMap(made, bytes.data(), static_cast<uint32_t>(bytes.size())) != HoleMapResult::OK)
            std::abort();
        return made;
    }();
    return *map;
}

int RunGroundMap(const uint8_t* data, size_t size)
{
    GroundMap ground{};
    // One byte more than the input keeps the request above zero for an empty input. AttachGround
    // still gets the true size, so the spare byte is not offered as data.
    uint8_t* block = static_cast<uint8_t*>(MemNew(static_cast<uint32_t>(size) + 1));
    if (!block)
        return 0;
    if (size)
        std::memcpy(block, data, size);
    AttachGround(&ground, block, static_cast<uint32_t>(size));
    const HoleMap& map = UniformMap();
    // The queries run only once the ground is known to cover the map; a ground that fails this
    // check goes straight to FreeGround.
    if (GroundCoversMap(&ground, &map)) {
        // Starts below zero to query negative coordinates too. The steps 173 and 211 differ, so
        // the samples fall at changing offsets; z runs from -500 to 28564 and x from -500 to
        // 28618.
        for (int32_t z = -500; z < 28700; z += 173)
            for (int32_t x = -500; x < 28700; x += 211)
                (void)GetGroundType(&ground, &map, x, z);
        (void)LineHasGroundType(&ground, 3, &map, 100, 100, 28000, 27000);
    }
    FreeGround(&ground);
    return 0;
}

int RunHoleMap(const uint8_t* data, size_t size)
{
    HoleMap map;
    if (ParseHoleMap(&map, data, static_cast<uint32_t>(size)) != HoleMapResult::OK)
        return 0;
    // Tile coordinates run one past each edge, from -1 to HOLE_MAP_SIDE inclusive, so the lookup's
    // edge handling is exercised; a null tile is skipped.
    for (int32_t tz = -1; tz <= HOLE_MAP_SIDE; ++tz)
        for (int32_t tx = -1; tx <= HOLE_MAP_SIDE; ++tx)
            if (const MapTile* cell = MapGetTile(&map, tx, tz))
                for (int32_t o = 0; o < cell->objectCountInCell; ++o)
                    (void)map.objects[cell->firstObject + o].radius;
    // Follows each segment's two point indices into the set's points, so an index the parser let
    // through out of range shows as a bad read. Null sets are skipped.
    for (int32_t s = 0; s < map.contourSetCount; ++s)
        if (const ContourSet* set = map.contourSets[s])
            for (uint16_t i = 0; i < set->segmentCount; ++i)
                (void)(set->points[set->segments[i].first].x + set->points[set->segments[i].second].z);
    MapClear(&map);
    return 0;
}


// A drive from the professionals' tee toward the first pin, simulated in full.
void PlayFromTheTee()
{
    // The reset comes first because the lines below fill the same kind of global shot state, which
    // would otherwise carry over from the previous input. Without a first pin or tee there is
    // nothing to aim at and no shot is played.
    ResetPhysicsGlobals();
    const PinRecord* pin = GetPinRecord(0);
    const TeeRecord* tee = GetTeeRecord(0);
    if (!pin || !tee)
        return;
    PinPosition = {static_cast<int16_t>(pin->x), static_cast<int16_t>(GroundHeight(pin->x, pin->z)),
                   static_cast<int16_t>(pin->z)};
    TheBallPosition = {tee->x, GroundHeight(tee->x, tee->z), tee->z};
    TheShotSettings.club = 0;
    TheShotSettings.power = 100;
    // Keeps the low 16 bits of the angle and drops the lowest 4, giving 0 to 4095, which fits the
    // 16-bit aim. An angle of 0x8000 becomes 2048, the aim ShotStateSeeds uses.
    TheShotSettings.aim = static_cast<int16_t>(
        (VectorAngle(IntVector{PinPosition.x - TheBallPosition.x, 0, PinPosition.z - TheBallPosition.z}) & 0xFFFF) >>
        4);
    GolferRoster[0].bag[0] = 0;
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    // Position, club, power, aim and the two switches must all be set before this call, since it
    // records the shot that is then simulated.
    SaveShotState();
    SimulateShot(false);
}

// The input is the hole map of the sample course's first hole.
int RunHoleLoad(const uint8_t* data, size_t size)
{
    const Course* course = FuzzSampleCourse();
    if (!course)
        std::abort();
    const std::string& install = FuzzSampleInstall();
    const HoleDataRoots roots{install, install, install};
    const HoleLoadPaths paths = ComputeHoleLoadPaths(*course, 0, roots);
    std::string mapPath = paths.mapBaseName + ".MAP";
    // The computed path may hold backslashes, while SampleFileAt and WriteFuzzFile open Linux
    // paths.
    for (char& c : mapPath)
        if (c == '\\')
            c = '/';
    // Read once, on the first call, and before the write below. Taken any later, it would hold
    // fuzz bytes and the restore at the end would put those back.
    static const FuzzInput original = SampleFileAt(mapPath);
    if (!WriteFuzzFile(mapPath, data, size))
        return 0;
    try {
        LoadHoleFrom(course->number, 0, roots);
        PlayFromTheTee();
    } catch (const FuzzDataErrorExit&) {
        // A damaged map ends the load with the data error, as it must.
    }
    // Reached after a finished shot and after a data error alike, since the catch swallows the
    // exception. The sample map is then written back, because other targets in the same process
    // load this hole from the same install.
    UnloadHole();
    (void)WriteFuzzFile(mapPath, original.data(), original.size());
    return 0;
}

// A whole load takes long under the sanitizers: two holes seed it, six the map reader.
std::vector<FuzzInput> SampleHoleMaps(size_t count)
{
    // The files come sorted by path, so cutting the list keeps the same first maps on each run. A
    // shorter list is returned whole.
    std::vector<FuzzInput> seeds = SampleFilesEndingIn(".map");
    if (seeds.size() > count)
        seeds.resize(count);
    return seeds;
}

std::vector<FuzzInput> HoleLoadSeeds() { return SampleHoleMaps(2); }

// The first hole of the sample course, loaded unless it still is.
bool LoadShotHole()
{
    // A hole left loaded by an earlier shot input is reused, so the slow load is not repeated for
    // each one.
    if (!CurrentHoleMap) {
        const Course* course = FuzzSampleCourse();
        const std::string& install = FuzzSampleInstall();
        if (!course)
            return false;
        LoadHoleFrom(course->number, 0, HoleDataRoots{install, install, install});
    }
    return CurrentHoleMap != nullptr;
}

// The packed shot state, then what travels beside it with a peer's shot: spin amount,
// spin state, shot type, the wind's current strength and direction, the flags.
constexpr size_t SHOT_INPUT_SIZE = SAVED_SHOT_STATE_SIZE + 4 + 1 + 1 + 4 + 4 + 1;

// Reads little-endian whatever the host's order: bytes 00 01 00 00 give 256. Each byte is widened
// to unsigned before shifting, so a high top byte does not overflow a signed int.
int32_t ReadI32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

int RunShotState(const uint8_t* data, size_t size)
{
    // The size is tested first, so a short input costs no hole load. Bytes beyond SHOT_INPUT_SIZE
    // are ignored.
    if (size < SHOT_INPUT_SIZE || !LoadShotHole())
        return 0;
    ResetPhysicsGlobals();
    const PinRecord* pin = GetPinRecord(0);
    PinPosition = {static_cast<int16_t>(pin->x), static_cast<int16_t>(GroundHeight(pin->x, pin->z)),
                   static_cast<int16_t>(pin->z)};
    // Fills the saved record directly, so unlike PlayFromTheTee no SaveShotState call follows; one
    // would overwrite the input with the current globals.
    UnpackSavedShotState(data, TheSavedShotState);
    // Offsets from here: spin amount 0, spin state 4, shot type 5, wind strength 6, wind direction
    // 10, flags 14, which makes 15 bytes in all. ShotStateSeeds writes the same layout, so both
    // change together.
    const uint8_t* extra = data + SAVED_SHOT_STATE_SIZE;
    TheShotSettings.spinAmount = ReadI32(extra);
    TheShotSettings.spinState = extra[4];
    TheShotSettings.shotType = extra[5];
    TheWindState.currentStrength = ReadI32(extra + 6);
    TheWindState.currentDirection = ReadI32(extra + 10);
    // Bit 0 turns on the wind and bit 1 the slope; the seeds' value 3 sets both, and the other
    // bits are ignored.
    WindOnFlight = extra[14] & 1;
    SlopeOnRoll = (extra[14] >> 1) & 1;
    // A real run, as a peer's shot is replayed, then a prediction from the same record.
    SimulateShot(false);
    SimulateShot(true);
    return 0;
}

std::vector<FuzzInput> ShotStateSeeds()
{
    struct Shot {
        int32_t x, z, hookSlice;
        uint8_t club, spinState;
        int32_t spin, wind;
    } const shots[] = {
        {14080, 25000, 0, 0, 0, 256, 0x8000},   {14080, 25000, -37, 3, 1, 128, 0x4000},
        {9000, 12000, 110, 15, 2, 200, 0x10000}, {5000, 6000, -150, 18, 0, 0, 0},
    };
    std::vector<FuzzInput> seeds;
    for (const Shot& s : shots) {
        SavedShotState state{};
        state.ballX = s.x;
        state.ballZ = s.z;
        state.club = s.club;
        state.hookSlice = s.hookSlice;
        state.spinState = s.spinState;
        state.power = 90;
        state.aim = 2048;
        state.windFlightStrength = s.wind;
        // The vector starts zeroed, so the wind direction at offsets 10 to 13, which is not
        // written below, reads back as 0.
        FuzzInput seed(SHOT_INPUT_SIZE);
        PackSavedShotState(state, seed.data());
        uint8_t* extra = seed.data() + SAVED_SHOT_STATE_SIZE;
        std::memcpy(extra, &s.spin, 4);
        extra[4] = s.spinState;
        extra[5] = 0;
        std::memcpy(extra + 6, &s.wind, 4);
        extra[14] = 3;
        seeds.push_back(seed);
    }
    return seeds;
}

std::vector<FuzzInput> CourseListSeeds() { return SampleFilesEndingIn(".dat"); }
std::vector<FuzzInput> GroundMapSeeds() { return SampleFilesEndingIn(".gnd"); }
std::vector<FuzzInput> HoleMapSeeds() { return SampleHoleMaps(6); }

void PrepareCourses()
{
    FuzzSampleInstall();
    (void)FuzzSampleCourse();
}

const FuzzTarget TARGETS[] = {
    {"course_list", RunCourseList, CourseListSeeds, nullptr},
    {"ground_map", RunGroundMap, GroundMapSeeds, nullptr},
    {"hole_map", RunHoleMap, HoleMapSeeds, nullptr},
    {"hole_load", RunHoleLoad, HoleLoadSeeds, PrepareCourses},
    {"shot_state", RunShotState, ShotStateSeeds, PrepareCourses},
};

}  // namespace

namespace {

// Packs the components without any palette search: 1, 2, 3 gives 0x010203.
int NearestColour(int r, int g, int b, int)
{
    return (r << 16) | (g << 8) | b;
}
// Fills the whole table with the low byte of strength, so later lookups read defined values.
void GlassColour(int, int, int, int strength, uint8_t* table)
{
    std::memset(table, strength, LIBRARY_GLASS_TABLE_SIZE);
}
void NoCompositeFile() {}

}  // namespace

const Course* FuzzSampleCourse()
{
    const std::string& install = FuzzSampleInstall();
    // The reset must precede the bindings, or it would undo them. Both are repeated on each call,
    // while the course list is built only when there is none yet.
    ResetLibraryEntries();
    LibraryEntries.CloseCompositeFile_ = NoCompositeFile;
    LibraryEntries.GetNearestColourRender_ = NearestColour;
    LibraryEntries.SetGlassColour_ = GlassColour;
    LibraryEntries.LoadAHole_ = LoadAHole_;
    LibraryEntries.UnloadHole_ = UnloadHole_;
    LibraryEntries.GroundZ_ = GroundZ_;
    SceneSetDataFolder((install + "GOLFDATA\\").c_str());
    if (!Courses)
        BuildCourseListFrom(install.c_str());
    const Course* course = Courses ? Courses->head : nullptr;
    // Ends on the first normal course, or on null when the list is missing or holds none.
    while (course && course->kind != COURSE_KIND_NORMAL)
        course = course->next;
    return course;
}

std::span<const FuzzTarget> CourseReaderTargets()
{
    return TARGETS;
}
