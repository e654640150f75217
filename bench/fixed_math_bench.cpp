// The fixed-point helpers that run inside every frame's drawing and every predicted shot.
#include "platform/core/fixed_math.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_Cos16(benchmark::State& state)
{
    Angle16 a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cos16(a));
        // The step is odd, so all 65536 angles come up once before any repeats; 65000 is followed
        // by 441.
        a = (a + 977) & 0xFFFF;
    }
}
BENCHMARK(BM_Cos16);

void BM_Sin16(benchmark::State& state)
{
    Angle16 a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sin16(a));
        a = (a + 977) & 0xFFFF;
    }
}
BENCHMARK(BM_Sin16);

void BM_IntSqrt(benchmark::State& state)
{
    uint32_t n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntSqrt(n));
        // Unsigned overflow wraps modulo 2^32, which spreads the inputs over small and large
        // values.
        n = (n * 1664525u) + 1013904223u;
    }
}
BENCHMARK(BM_IntSqrt);

void BM_VectorAngle(benchmark::State& state)
{
    IntVector v = {-3000, 0, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(VectorAngle(v));
        // The two coordinates restart after different numbers of steps, so their pairing shifts
        // and all four quadrants occur. x goes from -4 to 3 and never hits zero, so the vector is
        // never null.
        v.x = (v.x >= 3000) ? -3000 : (v.x + 7);
        v.z = (v.z >= 3000) ? -3000 : (v.z + 13);
    }
}
BENCHMARK(BM_VectorAngle);

void BM_Atan2Angle(benchmark::State& state)
{
    int x = -3000;
    int y = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Atan2Angle(x, y));
        // The same walk as for VectorAngle, so the two timings cover the same inputs.
        x = (x >= 3000) ? -3000 : (x + 7);
        y = (y >= 3000) ? -3000 : (y + 13);
    }
}
BENCHMARK(BM_Atan2Angle);

void BM_MatrixMultiply(benchmark::State& state)
{
    Matrix34 a;
    Matrix34 b;
    Matrix34 r;
    MakeRotationY(5000, a);
    MakeRotationX(-3000, b);
    b.m[0][3] = 100.0f;
    for (auto _ : state) {
        MatrixMultiply(a, b, r);
        // The inputs never change, so the result must count as used and memory as touched, or the
        // multiplication could be moved out of the loop.
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MatrixMultiply);

void BM_TransformPoints(benchmark::State& state)
{
    Matrix34 m;
    MakeRotationZ(12000, m);
    m.m[0][3] = 10.0f;
    FloatVector source[64];
    FloatVector destination[64];
    for (int i = 0; i < 64; ++i)
        source[i] = {static_cast<float>(i * 3), static_cast<float>(i * 5), static_cast<float>(-i)};
    for (auto _ : state) {
        // Writing to a separate array keeps the source unchanged for the next pass.
        TransformPoints(source, destination, m, 64);
        benchmark::DoNotOptimize(destination);
        benchmark::ClobberMemory();
    }
    // Reports throughput in points, 64 to an iteration.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_TransformPoints);

}  // namespace
