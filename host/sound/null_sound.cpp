// The null backend's sound: no device, unless BIRDWOOD_SOUND names a WAV file, which then
// holds what a device would have played, frame for frame on the host clock. Test devices
// mix only when a test renders them.
#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/sound/sound_local.h"
#include "host/sound/wav_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr uint8_t WAV_DEVICE_ID[16] = {'B', 'W', 'A', 'V', 0x01};
constexpr uint32_t RENDER_CHUNK = 2048;

struct NullSound {
    WavWriter wav;
    int writing = 0;
    uint32_t openTick = 0;
};

NullSound g_null;

// A run that ends through exit (a data error, the library's own end) still leaves a whole
// file: its sizes and its length those of the sound written. A timer thread may be mixing
// into it under the sound lock; exit may also come from code that holds the lock, and then
// the file is left as it stands rather than wait for ever.
void CloseAtExit()
{
    std::unique_lock<std::mutex> hold(HostSoundLock(), std::defer_lock);
    for (int tries = 0; tries < 50 && !hold.try_lock(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!hold.owns_lock())
        return;
    g_null.writing = 0;
    WavClose(&g_null.wav);
}

const char* SoundFilePath()
{
    const char* path = std::getenv(HOST_ENV_SOUND);
    return (path && *path) ? path : nullptr;
}

void List(std::vector<HostSoundDeviceInfo>& devices)
{
    if (SoundFilePath()) {
        HostSoundDeviceInfo info;
        std::memcpy(info.id, WAV_DEVICE_ID, 16);
        info.description = "Birdwood WAV file";
        info.module = "wav";
        devices.push_back(info);
    }
    for (const HostSoundDeviceInfo& d : SoundTestDevices())
        devices.push_back(d);
}

int Open(size_t index, uint32_t rate)
{
    g_null = NullSound{};
    if (!SoundFilePath() || index != 0)
        return 1;
    std::string error;
    if (!WavCreate(&g_null.wav, SoundFilePath(), rate, error)) {
        std::fprintf(stderr, "birdwood: no sound device: %s\n", error.c_str());
        return 0;
    }
    g_null.writing = 1;
    g_null.openTick = HostPeekTickCount();
    static const bool closedAtExit = std::atexit(CloseAtExit) == 0;
    (void)closedAtExit;
    return 1;
}

void CatchUp(SoundMixer& mixer)
{
    if (!g_null.writing)
        return;
    const uint64_t elapsed = static_cast<uint32_t>(HostPeekTickCount() - g_null.openTick);
    const uint64_t target = (elapsed * g_null.wav.rate) / 1000;
    int16_t block[RENDER_CHUNK * 2];
    while (g_null.wav.file && g_null.wav.frames < target && !g_null.wav.failed) {
        const uint64_t left = target - g_null.wav.frames;
        const uint32_t n = static_cast<uint32_t>(left < RENDER_CHUNK ? left : RENDER_CHUNK);
        MixRender(mixer, block, n);
        WavAppend(&g_null.wav, block, n);
    }
}

// Real time, whatever the host clock: the header is for a person or a tool looking at the
// file while the game runs.
uint64_t WallMs()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void FramePresented(SoundMixer& mixer)
{
    CatchUp(mixer);
    if (g_null.writing)
        WavUpdateSizesIfDue(&g_null.wav, WallMs());
}

void Close()
{
    WavClose(&g_null.wav);
    g_null = NullSound{};
}

const HostSoundBackend NULL_SOUND = {List, Open, Close, CatchUp, FramePresented};

}  // namespace

const HostSoundBackend& NullSoundBackend()
{
    return NULL_SOUND;
}

void NullSoundReset()
{
    WavClose(&g_null.wav);
    g_null = NullSound{};
}
