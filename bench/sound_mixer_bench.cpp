// The software mixer's cost: one 20 ms block of 16 playing buffers, 8 plain, 4 played at
// another rate and 4 placed in 3D around the listener.
#include "host/sound/sound_mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fills one second of 16-bit mono sine, low byte first, with a step that grows with serial so the
// buffers differ. Volume also follows serial: serial 7 gives 7 % 5 = 2 and so -600, and the range
// is 0 to -1200.
std::unique_ptr<HostSoundBuffer> Buffer(uint32_t flags, uint32_t rate, uint64_t serial)
{
    auto b = std::make_unique<HostSoundBuffer>();
    b->flags = flags;
    b->format = HostWaveFormat{WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, 0};
    b->data.resize(rate * 2);  // one second
    for (size_t i = 0; i + 1 < b->data.size(); i += 2) {
        const int16_t v = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.01 * (serial + 1)));
        b->data[i] = static_cast<uint8_t>(v & 0xFF);
        b->data[i + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    b->serial = serial;
    b->volume = -300 * static_cast<int32_t>(serial % 5);
    return b;
}

void BM_MixTwentyMilliseconds(benchmark::State& state)
{
    SoundMixer mixer;
    uint64_t serial = 1;
    for (int i = 0; i < 8; ++i)
        mixer.buffers.push_back(Buffer(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN, 22050, serial++));
    // The four rates are 11025, 18025, 25025 and 32025.
    for (int i = 0; i < 4; ++i)
        mixer.buffers.push_back(Buffer(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY, 11025 + (i * 7000), serial++));
    for (int i = 0; i < 4; ++i) {
        auto b = Buffer(DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME, 22050, serial++);
        // Places the four sources at x -2000, -1000, 0 and 1000, with the same z of 500.
        b->position3D = {1000.0f * static_cast<float>(i - 2), 0.0f, 500.0f};
        mixer.buffers.push_back(std::move(b));
    }
    for (auto& b : mixer.buffers)
        MixPlay(mixer, *b, 1);
    mixer.listener.top = {0, -1, 0};
    mixer.listener.rolloff = 0.0f;
    const uint32_t frames = (HOST_SOUND_RATE * 20) / 1000;
    // Two values per frame, one for each side; allocated before the loop so that the timing covers
    // the mixing alone.
    std::vector<int16_t> out(frames * 2);
    for (auto _ : state) {
        MixRender(mixer, out.data(), frames);
        // Keeps the compiler from dropping the mixed output, which nothing else reads.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixTwentyMilliseconds)->Unit(benchmark::kMicrosecond);

}  // namespace
