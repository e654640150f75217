// The cost of aiming by a click: the bisection of power over the shot predictor for a
// fairway iron to a point 150 yards away and for a 10-yard putt, and one prediction, on
// hole 1 of the sample course loaded the way the game loads it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "scene/terrain/hole_scene.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/swing/aiming.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "tools/sampledata/sample_courses.h"

namespace {

// Empty until the first hole load creates the scratch folder; later benchmarks in the same run
// find it set and reuse the files. It ends in a slash because names are appended to it directly.
std::string InstallFolder;

// Removes the scratch install when the program ends.
struct InstallCleanup {
    // Cleanup is declared after InstallFolder, so it is destroyed first and the string is still
    // alive here. The error_code overload reports a failed removal instead of throwing out of a
    // destructor.
    ~InstallCleanup()
    {
        std::error_code ignored;
        if (!InstallFolder.empty())
            std::filesystem::remove_all(InstallFolder, ignored);
    }
} Cleanup;

int NearestColour(int r, int g, int b, int)
{
    return (r << 16) | (g << 8) | b;
}
void GlassColour(int, int, int, int strength, uint8_t* table)
{
    std::memset(table, strength, LIBRARY_GLASS_TABLE_SIZE);
}
void NoCompositeFile() {}

// Hole `hole` (0-based) of the sample 18-hole course as the current hole, with its
// first pin and its professionals' tee.
bool LoadCourseHole(uint32_t hole)
{
    if (InstallFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "birdwood-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer.
        if (!mkdtemp(pattern.data()))
            return false;
        // Set before the courses are written, so that a partly written install is also removed at
        // exit.
        InstallFolder = pattern + "/";
        std::string error;
        if (!WriteSampleCourses(InstallFolder, &error))
            return false;
    }
    ResetLibraryEntries();
    LibraryEntries.CloseCompositeFile_ = NoCompositeFile;
    LibraryEntries.GetNearestColourRender_ = NearestColour;
    LibraryEntries.SetGlassColour_ = GlassColour;
    LibraryEntries.LoadAHole_ = LoadAHole_;
    LibraryEntries.UnloadHole_ = UnloadHole_;
    LibraryEntries.GroundZ_ = GroundZ_;
    UnloadHole();
    ResetCourseGlobals();
    SceneSetDataFolder((InstallFolder + "GOLFDATA\\").c_str());
    BuildCourseListFrom(InstallFolder.c_str());
    const Course* course = Courses ? Courses->head : nullptr;
    // Takes the first normal course in the list; an empty or absent list ends with null and fails
    // the load.
    while (course && course->kind != COURSE_KIND_NORMAL)
        course = course->next;
    if (!course)
        return false;
    LoadHoleFrom(course->number, hole, HoleDataRoots{InstallFolder, InstallFolder, InstallFolder});
    if (!CurrentHoleMap || !GetPinRecord(0) || !GetTeeRecord(0))
        return false;
    const PinRecord* pin = GetPinRecord(0);
    const TeeRecord* tee = GetTeeRecord(0);
    // The first tee record is the fallback. If several tees have kind 1, the last of them wins.
    for (int32_t i = 0; i < CurrentHoleMap->teeCount; ++i)
        if (CurrentHoleMap->tees[i].kind == 1)
            tee = &CurrentHoleMap->tees[i];
    // The height comes from the terrain, so the hole must already be loaded.
    PinPosition = {static_cast<int16_t>(pin->x), static_cast<int16_t>(GroundHeight(pin->x, pin->z)),
                   static_cast<int16_t>(pin->z)};
    TeeSpot = {static_cast<int16_t>(tee->x), static_cast<int16_t>(tee->z)};
    return true;
}

// The point `yards` from the pin toward the tee.
void BallShortOfPin(int yards)
{
    // Scales the pin-to-tee vector to 44 map units per yard. With the pin at (0, 0), the tee at
    // (6000, 8000) and 170 yards, length is 10000 and the offset 7480 units, giving (4488, 5984).
    // Pin and tee must not coincide, since length is a divisor.
    const double dx = TeeSpot.x - PinPosition.x, dz = TeeSpot.z - PinPosition.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    const int32_t x = static_cast<int32_t>(PinPosition.x + dx * yards * 44 / length);
    const int32_t z = static_cast<int32_t>(PinPosition.z + dz * yards * 44 / length);
    TheBallPosition = {x, GroundHeight(x, z), z};
}

void Golfer(bool human, uint8_t category)
{
    ResetPlayers();
    PlayerCount = 1;
    CurrentPlayer = 0;
    Players[0].golfer = 0;
    Players[0].flags = human ? PLAYER_HUMAN : 0;
    Players[0].clubSlot = 2;
    GolferRoster[0].category = category;
    GolferRoster[0].playerClass = 1;
    GolferRoster[0].swingMethod = 2;
}

// Call this after the ball is placed: the aim is taken from the ball's position to the pin's.
// SaveShotState comes last so that it sees the finished settings.
void Shot(uint8_t club, int32_t power, int32_t shotType)
{
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = club;
    TheShotSettings.putting = club == 18;
    TheShotSettings.power = power;
    TheShotSettings.shotType = shotType;
    // The mask wraps a negative angle into 16 bits and the shift leaves 12, so the aim lies in 0
    // to 4095: 16384 becomes 1024, and -16 becomes 65520, then 4095.
    TheShotSettings.aim = static_cast<int16_t>(
        (VectorAngle(IntVector{PinPosition.x - TheBallPosition.x, 0, PinPosition.z - TheBallPosition.z}) & 0xFFFF) >> 4);
    GolferRoster[0].bag[0] = club;
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    SaveShotState();
}

// The point `yards` from the ball toward the pin.
void TowardPin(int yards, int32_t& x, int32_t& z)
{
    // Measured from the ball, so the target stays on the line to the pin whatever the distance.
    const double dx = PinPosition.x - TheBallPosition.x, dz = PinPosition.z - TheBallPosition.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    x = static_cast<int32_t>(TheBallPosition.x + dx * yards * 44 / length);
    z = static_cast<int32_t>(TheBallPosition.z + dz * yards * 44 / length);
}

void BM_AimAtPointFairwayIron(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    BallShortOfPin(170);
    Shot(8, 100, 0);  // a 3-iron
    int32_t x = 0, z = 0;
    // The ball lies 170 yards out, so this target is on the pin line about 20 yards short of the
    // hole.
    TowardPin(150, x, z);
    // The shot is set up once, outside the timing; each later search starts from the settings the
    // previous one left.
    for (auto _ : state) {
        AimAtPoint(x, z);
        benchmark::DoNotOptimize(TheShotSettings.power);
    }
    // Shows the power left by the last search, so a change in the result is visible beside the
    // time.
    state.counters["power"] = TheShotSettings.power;
}
BENCHMARK(BM_AimAtPointFairwayIron)->Unit(benchmark::kMillisecond);

void BM_AimAtPointPutt(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    BallShortOfPin(12);
    Shot(18, 50, 0);
    int32_t x = 0, z = 0;
    // From 12 yards out, the target is about 2 yards short of the pin.
    TowardPin(10, x, z);
    for (auto _ : state) {
        AimAtPoint(x, z);
        benchmark::DoNotOptimize(TheShotSettings.power);
    }
    state.counters["power"] = TheShotSettings.power;
}
BENCHMARK(BM_AimAtPointPutt)->Unit(benchmark::kMillisecond);

void BM_RunShotPrediction(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    BallShortOfPin(170);
    Shot(11, 100, 0);
    // One prediction at fixed power with no search around it, hence microseconds here and
    // milliseconds above.
    for (auto _ : state) {
        RunShotPrediction();
        benchmark::DoNotOptimize(TheTrajectory.count);
    }
    // The number of path points gives a scale for the time of one prediction.
    state.counters["points"] = TheTrajectory.count;
}
BENCHMARK(BM_RunShotPrediction)->Unit(benchmark::kMicrosecond);

}  // namespace
