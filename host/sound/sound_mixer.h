// The software mixer behind host/sound/sound.h: secondary buffers, the listener, and the
// rendering of one block of 16-bit stereo. No lock and no device here: the caller holds
// the sound lock, so the mixer can be tested and measured on its own.
//
// Gains follow the device the game was written for: a level a in hundredths of a dB is the
// factor 10^(a / 2000) (Q16), -10000 silent; a pan attenuates one side only. 3D buffers
// lose up to 1200 on the ear turned away from the source and 2000 x rolloff x
// log10(distance ratio) on both. The loudest HOST_SOUND_MIXED_BUFFERS buffers are heard;
// the rest move on unheard.
#pragma once

#include "host/sound/sound.h"

#include <cstdint>
#include <memory>
#include <vector>

struct MixVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct MixListener {
    MixVector position;
    MixVector front{0, 0, 1};
    MixVector top{0, 1, 0};
    MixVector velocity;
    float rolloff = 1.0f;
    float distanceFactor = 1.0f;
};

struct HostSoundBuffer {
    uint32_t flags = 0;
    HostWaveFormat format;
    std::vector<uint8_t> data;
    uint64_t serial = 0;       // creation order: the newest wins a tie of loudness
    int playing = 0;
    int sounding = 0;          // on the mixer's list of buffers started since they last stopped
    int looping = 0;
    uint64_t position = 0;     // 32.32 frames
    int32_t volume = 0;        // hundredths of a dB
    int32_t pan = 0;
    uint32_t frequency = 0;    // 0: the format's rate
    int lost = 0;
    // 3D, with the values waiting for the next commit.
    uint32_t mode = DS3DMODE_NORMAL;
    MixVector position3D;
    float minDistance = 1.0f;
    float maxDistance = 1000000000.0f;
    int modePending = 0;
    uint32_t pendingMode = DS3DMODE_NORMAL;
    int positionPending = 0;
    MixVector pendingPosition;
};

struct SoundMixer {
    uint32_t outputRate = HOST_SOUND_RATE;
    int applicationActive = 1;
    std::vector<std::unique_ptr<HostSoundBuffer>> buffers;  // secondary buffers
    // The buffers started since they last stopped: a block looks at these alone, not at
    // every sound the game holds.
    std::vector<HostSoundBuffer*> sounding;
    uint64_t nextSerial = 1;
    MixListener listener;
    MixListener pendingListener;
    int listenerPending = 0;
    std::vector<int32_t> accumulator;  // scratch, kept between blocks
    uint32_t speakerConfig = 4;        // speaker code; 2 (mono) mixes both sides to their mean
};

// Q16 gains of one side each for a volume and pan (hundredths of a dB).
struct MixGains {
    int32_t left = 0;
    int32_t right = 0;
};

// 10^(level / 2000) in Q16; 0 at -10000 and below, 65536 at 0 and above.
int32_t MixLevelToGain(int32_t level);
// Volume and pan to the two gains: left = volume - max(0, pan), right = volume + min(0, pan).
MixGains MixVolumePan(int32_t volume, int32_t pan);
// The two levels (hundredths of a dB) a 3D buffer gets from the listener.
void Mix3DLevels(const MixListener& listener, const HostSoundBuffer& buffer, int32_t* left, int32_t* right);

// The gains a buffer is heard with now (muting, 3D and pan included).
MixGains MixBufferGains(const SoundMixer& mixer, const HostSoundBuffer& buffer);

// Bytes per device block of this buffer: where the write cursor runs ahead of play.
uint32_t MixWriteLead(const SoundMixer& mixer, const HostSoundBuffer& buffer);

// Starts a buffer of the mixer's playing, from where it stands.
void MixPlay(SoundMixer& mixer, HostSoundBuffer& buffer, int looping);

// Takes a buffer that is going off the mixer's lists; MixForgetAll before every buffer goes.
void MixForget(SoundMixer& mixer, const HostSoundBuffer* buffer);
void MixForgetAll(SoundMixer& mixer);

// Renders frames of 16-bit stereo into out (2 x frames values), moving every playing
// buffer on; the sums clip.
void MixRender(SoundMixer& mixer, int16_t* out, uint32_t frames);

// Applies the deferred listener and buffer settings.
void MixCommit(SoundMixer& mixer);
