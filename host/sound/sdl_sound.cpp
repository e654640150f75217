// The sdl backend's sound: SDL's playback devices, the mix pulled by SDL's audio thread
// in 256-frame blocks at 22050 Hz stereo, SDL converting for the hardware.
#include "host/sound/sound_local.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

SDL_AudioDeviceID g_device = 0;

void Callback(void*, Uint8* stream, int length)
{
    std::lock_guard<std::mutex> guard(HostSoundLock());
    MixRender(HostSoundMixerLocked(), reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length / 4));
}

// A stable id from the device's place and name: the list has no ids of its own.
void MakeId(int index, const char* name, uint8_t* id)
{
    uint64_t hash = 1469598103934665603ull;
    for (const char* p = name; *p; ++p)
        hash = (hash ^ static_cast<uint8_t>(*p)) * 1099511628211ull;
    id[0] = 'S';
    id[1] = 'D';
    id[2] = 'L';
    id[3] = static_cast<uint8_t>(index);
    for (int i = 0; i < 8; ++i)
        id[4 + i] = static_cast<uint8_t>(hash >> (8 * i));
}

void List(std::vector<HostSoundDeviceInfo>& devices)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    const char* driver = SDL_GetCurrentAudioDriver();
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        if (!name)
            continue;
        HostSoundDeviceInfo info;
        MakeId(i, name, info.id);
        info.description = name;
        info.module = driver ? driver : "";
        devices.push_back(info);
    }
    // Some drivers (the disk writer among them) list no names but open a default device.
    if (count <= 0) {
        HostSoundDeviceInfo info;
        MakeId(0, "default", info.id);
        info.description = "default";
        info.module = driver ? driver : "";
        devices.push_back(info);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Open(size_t index, uint32_t rate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "birdwood: no sound device: %s\n", SDL_GetError());
        return 0;
    }
    const char* name = SDL_GetNumAudioDevices(0) > 0 ? SDL_GetAudioDeviceName(static_cast<int>(index), 0) : nullptr;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = HOST_SOUND_BLOCK_FRAMES;
    want.callback = Callback;
    SDL_AudioSpec have;
    g_device = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
    if (g_device == 0) {
        std::fprintf(stderr, "birdwood: no sound device: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return 1;
}

void Close()
{
    if (g_device != 0) {
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Nothing(SoundMixer&) {}

const HostSoundBackend SDL_SOUND = {List, Open, Close, Nothing, Nothing};

}  // namespace

const HostSoundBackend& SdlSoundBackend()
{
    return SDL_SOUND;
}
