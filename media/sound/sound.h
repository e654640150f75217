// The sound device layer: chooses and opens the device, keeps the primary buffer, the
// optional 3D listener and the two master switches (all sound, effects). One record,
// null while the program runs without sound.
#pragma once

#include "host/system/result_codes.h"

#include <atomic>
#include <cstdint>

struct HostSoundBuffer;
struct SpeechStreamer;

inline constexpr uint32_t SOUND_FLAG_SOUND = 0x80000000u;    // all sound on
inline constexpr uint32_t SOUND_FLAG_EFFECTS = 0x40000000u;  // effects on
inline constexpr uint32_t SOUND_FLAG_3D = 0x10u;             // 3D sound in use

struct SoundDeviceNode {
    uint8_t guid[16];
    char* description;  // heap copies
    char* module;
    SoundDeviceNode* next;
};

struct SoundSystem {
    std::atomic<uint32_t> flags;  // read by the speech timer's thread
    SpeechStreamer* speech;       // made at start-up without a library
    SoundDeviceNode* devices;     // newest first
    int device;                   // 1 while the device is open
    HostSoundBuffer* primary;
    int listener;                 // 1 while the 3D listener is held
};

// Null when the program runs without sound.
extern SoundSystem* TheSoundSystem;

// 0 running (with or without a device); 1 failed after its box ("DSound Error").
[[nodiscard]] int InitSound();
// Releases everything of the sound system; nothing when it never started.
void ShutdownSound();

// 1 releases the listener and answers 1; on: 0 once the listener is held (rolloff 0,
// distance factor 440), 1 when it cannot be had. 1 without a sound system.
uint8_t Set3DListener(int on);
void Release3DListener();

// Bit 31 := on & 1; nothing without a sound system.
void EnableSound(int on);

// DSERR_BUFFERLOST: restores the buffer and answers 1 (the caller repeats); else 0.
int RetryIfBufferLost(HostSoundBuffer* buffer, HostResult result);
// A buffer call repeated while its buffer is lost, at most SOUND_CALL_TRIES times.
inline constexpr int SOUND_CALL_TRIES = 3;
template <class Call>
HostResult CallRetryingLost(HostSoundBuffer* buffer, Call call)
{
    HostResult result = call();
    for (int tries = 1; tries < SOUND_CALL_TRIES && RetryIfBufferLost(buffer, result); ++tries)
        result = call();
    return result;
}

// The program's volume 0..255 (clamped) in hundredths of a dB: 500 - 128000 / (v + 1),
// held in -10000..0. A pan -127..127 as the device's -10000..10000, truncated.
int32_t SoundAttenuation(int volume);
int32_t SoundPan(int pan);
// Sets the pan, then the volume; nothing for null.
void SetBufferVolumePan(HostSoundBuffer* buffer, int volume, int pan);

// 1 while the program runs with a sound device (a sound system exists).
int HasSoundSystem();
