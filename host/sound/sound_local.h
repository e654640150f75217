// Between sound.cpp, which keeps the mixer, the buffers and the lock, and the two device
// backends. Only host/ sources include this.
#pragma once

#include "host/sound/sound.h"
#include "host/sound/sound_mixer.h"

#include <cstddef>
#include <mutex>
#include <vector>

struct HostSoundBackend {
    void (*list)(std::vector<HostSoundDeviceInfo>& devices);
    // Opens entry index of the list at the rate; 1, or 0 after a line on stderr.
    int (*open)(size_t index, uint32_t rate);
    // Called without the lock held (the device's own thread may be waiting for it).
    void (*close)();
    // Under the lock: brings the device's output up to now.
    void (*catchUp)(SoundMixer& mixer);
    // Under the lock, after catchUp: a frame was presented.
    void (*framePresented)(SoundMixer& mixer);
};

const HostSoundBackend& SdlSoundBackend();
const HostSoundBackend& NullSoundBackend();

// The lock between the device's thread and every buffer call, and the mixer it guards.
std::mutex& HostSoundLock();
SoundMixer& HostSoundMixerLocked();

// The null backend's test devices (sound.cpp keeps the list, the backend lists them).
const std::vector<HostSoundDeviceInfo>& SoundTestDevices();
void NullSoundReset();
