// The speech streamer's costs on the sample install's first commentator: opening the
// library (its table only: the recordings stay in the data file), and ten seconds of
// speech streamed on the virtual clock, refilled by the 100 ms timer and mixed as it
// plays. Needs the sample install that `make bench` writes (BIRDWOOD_REGISTRY names its
// registry; the install lies beside it).
#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/sound/sound.h"
#include "media/commentary/commentary.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_switches.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* VOICE = "SFX\\COMM\\VOXONE";
constexpr uint32_t STREAMED_MS = 10000;

// The sample install beside the registry `make bench` names; empty without one.
// The install paths are only read here, so the registry is used as it stands.
std::string InstallRoot()
{
    static const std::string root = [] {
        const char* registry = std::getenv("BIRDWOOD_REGISTRY");
        if (!registry)
            return std::string();
        const fs::path install = fs::path(registry).parent_path() / "install";
        return fs::exists(install / "SFX" / "COMM" / "VOXONE.DSL") ? install.string() + "/" : std::string();
    }();
    return root;
}

void BM_OpenVoiceLibrary(benchmark::State& state)
{
    const std::string root = InstallRoot();
    if (root.empty()) {
        state.SkipWithError("no sample install with speech (make bench writes it)");
        return;
    }
    uint64_t held = 0;
    uint32_t records = 0;
    for (auto _ : state) {
        int missing = 0;
        std::string error;
        SampleLibrary* library = ReadSampleLibraryFile(root.c_str(), VOICE, &missing, &error);
        if (!library) {
            state.SkipWithError(error.c_str());
            return;
        }
        records = library->head.count;
        held = library->blockSize + (static_cast<uint64_t>(records) * (sizeof(SampleRecord) + sizeof(SampleRecord*))) +
               sizeof(SampleLibrary);
        FreeSampleLibraryFile(library);
    }
    state.counters["records"] = records;
    state.counters["held_bytes"] = static_cast<double>(held);
    state.counters["pcm_bytes"] = static_cast<double>(fs::file_size(root + "SFX/COMM/VOXONE.PCM"));
}
BENCHMARK(BM_OpenVoiceLibrary)->Unit(benchmark::kMicrosecond);

void BM_StreamTenSecondsOfSpeech(benchmark::State& state)
{
    if (InstallRoot().empty()) {
        state.SkipWithError("no sample install with speech (make bench writes it)");
        return;
    }
    AppWindow record{};
    TheAppWindow = &record;
    SetHostBackendForTest(HostBackend::NULL_HOST);
    SetVirtualClockForTest(1);
    unsetenv("BIRDWOOD_SOUND");
    ResetSoundForTest();
    AddSoundDeviceForTest("Memory", "bench");
    if (ReadInstallPaths() != 0 || InitSound() != 0 || !TheSoundSystem || !TheSoundSystem->speech) {
        state.SkipWithError("no sound system");
        return;
    }
    EnableSound(1);
    EnableSpeech(1);
    OpenSpeechLibrary(VOICE);
    SpeechStreamer* s = TheSoundSystem->speech;
    // Wind, course and idle remarks in turn.
    const uint16_t phrases[] = {20, 21, 22, 107, 1768, 1761, 1051, 113};
    std::vector<int16_t> mix;
    uint64_t queued = 0;
    uint64_t spoken = 0;  // mixed values of the speech, both sides
    for (auto _ : state) {
        const uint32_t start = HostTickCount();
        size_t next = 0;
        while (HostTickCount() - start < STREAMED_MS) {
            if ((s->writeIndex.load() + 1) % SPEECH_QUEUE_SIZE != s->readIndex.load()) {
                (void)QueueSpeech(phrases[next++ % std::size(phrases)]);
                ++queued;
            }
            HostSleep(SPEECH_TIMER_MS);
            mix.clear();
            RenderSoundForTest((HOST_SOUND_RATE * SPEECH_TIMER_MS) / 1000, mix);
            for (int16_t v : mix)
                spoken += (v > 64 || v < -64) ? 1 : 0;
        }
        StopSpeechStream(s);
    }
    state.counters["phrases_per_run"] =
        benchmark::Counter(static_cast<double>(queued), benchmark::Counter::kAvgIterations);
    state.counters["spoken_s"] = benchmark::Counter(static_cast<double>(spoken) / (2.0 * HOST_SOUND_RATE),
                                                    benchmark::Counter::kAvgIterations);
    ShutdownSound();
    ResetSoundForTest();
    CloseInstallKey();
    ResetClockForTest();
    TheAppWindow = nullptr;
}
BENCHMARK(BM_StreamTenSecondsOfSpeech)->Unit(benchmark::kMillisecond);

}  // namespace
