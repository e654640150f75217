// A sound buffer used as a ring of equal chunks: the movie player fills every chunk before
// playing it looping, then writes each chunk again once the play cursor has left it. It
// takes raw samples in its own format and knows nothing of files.
//
// One thread at a time writes (the prefill on the main thread, then the owner's timer);
// play, stop and volume may come from the main thread meanwhile: the device locks itself.
#pragma once

#include "host/sound/sound.h"

#include <cstdint>

inline constexpr uint32_t STREAM_BUFFER_FLAGS = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

struct DSBUFFER {
    HostSoundBuffer* buffer;   // owned; null when it could not be made or after release
    HostSoundBufferDesc desc;  // flags STREAM_BUFFER_FLAGS
    HostWaveFormat format;     // the owner's format, kept here so desc may point at it
    void* part1;
    void* part2;
    uint32_t part1Bytes;
    uint32_t part2Bytes;
    uint32_t samplesWritten;   // whole sample frames written since creation
    uint16_t chunkMs;
    uint8_t chunkCount;
    uint8_t chunkIndex;        // the chunk written last
    uint32_t chunkSamples;     // rate x chunk ms / 1000
    uint32_t chunkBytes;       // chunk samples x block align
    uint32_t ringSamples;      // chunk samples x chunk count
    uint8_t secondPartReported;
    uint8_t lockFailureReported;
};

// Sizes of a ring, in 64 bits from whole sample frames; 0s for a format without rate or
// align. Buffers over the device's largest size cannot be made.
struct StreamBufferSizes {
    uint64_t chunkSamples;
    uint64_t chunkBytes;
    uint64_t bufferBytes;
    uint64_t ringSamples;
};
StreamBufferSizes StreamBufferSizesOf(const HostWaveFormat& format, uint32_t chunkMs, uint32_t chunks);

// Stores the arguments and makes the buffer (CreateStreamBuffer); a buffer that cannot be
// made leaves buffer null, and every later call does nothing.
void InitStreamBuffer(DSBUFFER* stream, const HostWaveFormat& format, uint16_t chunkMs, uint8_t chunks);
void CreateStreamBuffer(DSBUFFER* stream);
// Stops, then releases the buffer; the owner frees the record.
void DestroyStreamBuffer(DSBUFFER* stream);
void ReleaseStreamBuffer(DSBUFFER* stream);
// Plays looping from where it stopped.
void PlayStreamBuffer(DSBUFFER* stream);
// Stops and keeps the position.
void StopStreamBuffer(DSBUFFER* stream);
// 1 when the status holds the playing bit (a looping buffer also shows its looping bit).
int IsStreamBufferPlaying(DSBUFFER* stream);
// Attenuation in hundredths of a dB, 0 full volume, -10000 silence.
void SetStreamBufferVolume(DSBUFFER* stream, int16_t volume);
// Writes n bytes (at most a chunk) as the next chunk; the rest of the chunk is silence.
void WriteStreamChunk(DSBUFFER* stream, const void* data, uint32_t n);
// Locks the next chunk; part 1, or null when the lock failed after two restores.
void* LockNextStreamChunk(DSBUFFER* stream);
// The index of the chunk the play cursor is in (below the chunk count).
uint8_t GetPlayingStreamChunk(DSBUFFER* stream);
