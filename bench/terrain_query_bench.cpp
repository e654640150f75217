// The lie at a point is the most used query of the game: every step of every shot and
// of every search asks it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/core/memory.h"
#include "simulation/course/ground_map.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "tools/sampledata/sample_courses.h"

namespace {

// Hole 4 of the sample course (a dogleg par 5 with water) as the current hole.
void InstallSampleHole()
{
    if (CurrentHoleMap)
        return;
    GroundTileLibrary tiles;
    const HoleFiles files = BuildHoleFiles(SampleCourses()[0].holes[3].design, &tiles);
    const std::vector<uint8_t> map = HoleMapBytes(files.map);
    CurrentHoleMap = static_cast<HoleMap*>(MemNew(sizeof(HoleMap)));
    if (ParseHoleMap(CurrentHoleMap, map.data(), static_cast<uint32_t>(map.size())) != HoleMapResult::OK)
        return;
    const std::vector<uint8_t> ground = tiles.Bytes();
    uint8_t* block = static_cast<uint8_t*>(MemNew(static_cast<uint32_t>(ground.size())));
    std::memcpy(block, ground.data(), ground.size());
    CurrentGroundMap = static_cast<GroundMap*>(MemNew(sizeof(GroundMap)));
    AttachGround(CurrentGroundMap, block, static_cast<uint32_t>(ground.size()));
}

void BM_LieAt(benchmark::State& state)
{
    InstallSampleHole();
    int32_t x = 1, z = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z)));
        x = (x + 97) % 28160;
        z = (z + 89) % 28160;
    }
}
BENCHMARK(BM_LieAt);

void BM_CellValueBilinear(benchmark::State& state)
{
    InstallSampleHole();
    int32_t x = 1, z = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CellValueBilinear(x, z));
        x = (x + 97) % 28160;
        z = (z + 89) % 28160;
    }
}
BENCHMARK(BM_CellValueBilinear);

void BM_DistanceToLieAlongLine(benchmark::State& state)
{
    InstallSampleHole();
    for (auto _ : state)
        benchmark::DoNotOptimize(DistanceToLieAlongLine(3, 2000, 2000, 26000, 26000));
}
BENCHMARK(BM_DistanceToLieAlongLine);

}  // namespace
