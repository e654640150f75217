// The cost of a shot and of the searches that try hundreds of them: a full drive, an
// approach that spins back and a long putt, then the power search and the computer
// players' putting searches, on holes of the sample course loaded the way the game
// loads them (the scene library's terrain answering the heights). The terrain cache of
// the hole is warm after the first iteration, as it is for every shot but a hole's first.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ingame_ui/kit/ui_frame.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "platform/display/library_entries.h"
#include "scene/terrain/hole_scene.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/course/terrain_cache.h"
#include "simulation/course/terrain_query.h"
#include "tools/sampledata/sample_courses.h"

namespace {

std::string InstallFolder;

// Removes the scratch install when the program ends.
struct InstallCleanup {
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
        if (!mkdtemp(pattern.data()))
            return false;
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
    while (course && course->kind != COURSE_KIND_NORMAL)
        course = course->next;
    if (!course)
        return false;
    LoadHoleFrom(course->number, hole, HoleDataRoots{InstallFolder, InstallFolder, InstallFolder});
    if (!CurrentHoleMap || !GetPinRecord(0) || !GetTeeRecord(0))
        return false;
    const PinRecord* pin = GetPinRecord(0);
    const TeeRecord* tee = GetTeeRecord(0);
    for (int32_t i = 0; i < CurrentHoleMap->teeCount; ++i)
        if (CurrentHoleMap->tees[i].kind == 1)
            tee = &CurrentHoleMap->tees[i];
    PinPosition = {static_cast<int16_t>(pin->x), static_cast<int16_t>(GroundHeight(pin->x, pin->z)),
                   static_cast<int16_t>(pin->z)};
    TeeSpot = {static_cast<int16_t>(tee->x), static_cast<int16_t>(tee->z)};
    return true;
}

// A digest of what the last run left (every point of the path, its summary and the shot's
// settings) as the benchmark's label, so that two builds can be seen to play bit for bit
// the same.
void LabelWithResult(benchmark::State& state)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    };
    const Trajectory& tr = TheTrajectory;
    for (int i = 0; i < tr.count; ++i) {
        mix(tr.points[i].x);
        mix(tr.points[i].height);
        mix(tr.points[i].z);
    }
    for (int64_t v : {int64_t{tr.count}, int64_t{tr.carryPoints}, int64_t{tr.highestHeight}, int64_t{tr.nearestApproach},
                      int64_t{tr.landingX}, int64_t{tr.landingHeight}, int64_t{tr.landingZ}, int64_t{tr.shotLength},
                      int64_t{tr.holedMarker}, int64_t{tr.collisionKind}, int64_t{TheShotSettings.aim},
                      int64_t{TheShotSettings.power}, int64_t{TheShotSettings.club}, int64_t{TheShotSettings.shotType}})
        mix(v);
    char label[32];
    std::snprintf(label, sizeof label, "result %016llx", static_cast<unsigned long long>(h));
    state.SetLabel(label);
}

// The point `yards` from the pin toward the tee.
void BallShortOfPin(int yards)
{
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

void Shot(uint8_t club, int32_t power, int32_t shotType)
{
    // Every iteration from the same draws: the amateur's search is random.
    SetRandomState(1);
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = club;
    TheShotSettings.putting = club == 18;
    TheShotSettings.power = power;
    TheShotSettings.shotType = shotType;
    TheShotSettings.aim = static_cast<int16_t>(
        (VectorAngle(IntVector{PinPosition.x - TheBallPosition.x, 0, PinPosition.z - TheBallPosition.z}) & 0xFFFF) >> 4);
    GolferRoster[0].bag[0] = club;
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    SaveShotState();
}

// Hole 1 of the sample course: a par 4.
void BM_SimulateFullDrive(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    TheBallPosition = {TeeSpot.x, GroundHeight(TeeSpot.x, TeeSpot.z), TeeSpot.z};
    Shot(0, 100, 0);
    for (auto _ : state) {
        SimulateShot(false);
        benchmark::DoNotOptimize(TheTrajectory.count);
    }
    state.counters["points"] = TheTrajectory.count;
    LabelWithResult(state);
}
BENCHMARK(BM_SimulateFullDrive)->Unit(benchmark::kMicrosecond);

// The same drive as the first shot on a newly loaded hole: every cell, slope and height
// it meets is computed and cached first.
void BM_SimulateFullDriveFirstOnTheHole(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    TheBallPosition = {TeeSpot.x, GroundHeight(TeeSpot.x, TeeSpot.z), TeeSpot.z};
    Shot(0, 100, 0);
    for (auto _ : state) {
        ForgetTerrainCache();
        SimulateShot(false);
        benchmark::DoNotOptimize(TheTrajectory.count);
    }
    state.counters["points"] = TheTrajectory.count;
    LabelWithResult(state);
}
BENCHMARK(BM_SimulateFullDriveFirstOnTheHole)->Unit(benchmark::kMicrosecond);

void BM_SimulateBackspinApproach(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    BallShortOfPin(85);
    Shot(15, 100, 9);
    for (auto _ : state) {
        SimulateShot(false);
        benchmark::DoNotOptimize(TheTrajectory.count);
    }
    state.counters["points"] = TheTrajectory.count;
    LabelWithResult(state);
}
BENCHMARK(BM_SimulateBackspinApproach)->Unit(benchmark::kMicrosecond);

void BM_SimulateLongPutt(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    BallShortOfPin(15);
    Shot(18, 60, 0);
    for (auto _ : state) {
        SimulateShot(false);
        benchmark::DoNotOptimize(TheTrajectory.count);
    }
    state.counters["points"] = TheTrajectory.count;
    LabelWithResult(state);
}
BENCHMARK(BM_SimulateLongPutt)->Unit(benchmark::kMicrosecond);

// The caddie's power search for an approach of 120 yards with a 7 iron: the power
// comes down from full.
void BM_SearchShotPower(benchmark::State& state)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(true, CATEGORY_PROFESSIONAL);
    SetUiFrameInterruptAfter(-1);
    BallShortOfPin(120);
    for (auto _ : state) {
        Shot(12, 100, 0);
        benchmark::DoNotOptimize(SearchShotPower(false));
    }
    state.counters["power"] = TheShotSettings.power;
    LabelWithResult(state);
}
BENCHMARK(BM_SearchShotPower)->Unit(benchmark::kMillisecond);

void PuttingSearch(benchmark::State& state, uint8_t category)
{
    if (!LoadCourseHole(0))
        return state.SkipWithError("the sample hole did not load");
    Golfer(false, category);
    SetUiFrameInterruptAfter(-1);
    BallShortOfPin(10);
    for (auto _ : state) {
        Shot(18, 100, 0);
        benchmark::DoNotOptimize(SearchShotAimAndPower(0));
    }
    state.counters["power"] = TheShotSettings.power;
    LabelWithResult(state);
}

void BM_SearchShotAimAndPowerProfessional(benchmark::State& state)
{
    PuttingSearch(state, CATEGORY_PROFESSIONAL);
}
BENCHMARK(BM_SearchShotAimAndPowerProfessional)->Unit(benchmark::kMillisecond);

void BM_SearchShotAimAndPowerAmateur(benchmark::State& state)
{
    PuttingSearch(state, CATEGORY_AMATEUR);
}
BENCHMARK(BM_SearchShotAimAndPowerAmateur)->Unit(benchmark::kMillisecond);

}  // namespace
