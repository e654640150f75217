/*
 * Runs a looping sound buffer as a ring of equal chunks and keeps track of where the next write
 * belongs. InitStreamBuffer works out the sizes and makes the buffer; WriteStreamChunk then locks
 * one chunk, fills it and moves samplesWritten on, and that count decides when the ring wraps. A
 * null buffer marks a ring that could not be made, and the play, stop, volume, write and query
 * calls turn into no-ops on it. LockNextStreamChunk has no such test, so its caller must make it.
 */
#include "media/movies/stream_buffer.h"

#include <cstdio>
#include <cstring>

namespace {

// A lock that fails again after this many restores leaves its chunk unwritten.
constexpr int LOCK_RESTORES = 2;

}  // namespace

// Divides down to whole sample frames before multiplying by the block align, so a chunk never ends
// inside a frame. At 22050 Hz, align 4 and 100 ms a chunk is 2205 samples or 8820 bytes, and two
// chunks take 17640 bytes.
StreamBufferSizes StreamBufferSizesOf(const HostWaveFormat& format, uint32_t chunkMs, uint32_t chunks)
{
    StreamBufferSizes sizes{};
    sizes.chunkSamples = (uint64_t{format.samplesPerSec} * chunkMs) / 1000;
    sizes.chunkBytes = sizes.chunkSamples * format.blockAlign;
    sizes.bufferBytes = sizes.chunkBytes * chunks;
    sizes.ringSamples = sizes.chunkSamples * chunks;
    return sizes;
}

void InitStreamBuffer(DSBUFFER* stream, const HostWaveFormat& format, uint16_t chunkMs, uint8_t chunks)
{
    if (!stream)
        return;
    *stream = DSBUFFER{};
    stream->format = format;
    stream->chunkMs = chunkMs;
    stream->chunkCount = chunks;
    const StreamBufferSizes sizes = StreamBufferSizesOf(format, chunkMs, chunks);
    // The sizes are narrowed to 32 bits only when the whole ring is within the limit. Otherwise
    // they all become 0, which makes CreateStreamBuffer leave the buffer null.
    const bool fits = sizes.chunkBytes > 0 && sizes.bufferBytes <= DSBSIZE_MAX;
    stream->chunkSamples = fits ? static_cast<uint32_t>(sizes.chunkSamples) : 0;
    stream->chunkBytes = fits ? static_cast<uint32_t>(sizes.chunkBytes) : 0;
    stream->ringSamples = fits ? static_cast<uint32_t>(sizes.ringSamples) : 0;
    stream->desc.size = 20;
    stream->desc.flags = STREAM_BUFFER_FLAGS;
    stream->desc.bufferBytes = fits ? static_cast<uint32_t>(sizes.bufferBytes) : 0;
    // Points into this same record, so the record must not be moved or copied while desc is in
    // use.
    stream->desc.format = &stream->format;
    CreateStreamBuffer(stream);
}

void CreateStreamBuffer(DSBUFFER* stream)
{
    // Overwrites the pointer without releasing it, so an earlier buffer has to go through
    // ReleaseStreamBuffer first.
    stream->buffer = nullptr;
    if (stream->desc.bufferBytes == 0)
        return;
    if (HostCreateSoundBuffer(&stream->desc, &stream->buffer) != DS_OK)
        stream->buffer = nullptr;
}

void DestroyStreamBuffer(DSBUFFER* stream)
{
    if (!stream)
        return;
    StopStreamBuffer(stream);
    ReleaseStreamBuffer(stream);
}

void ReleaseStreamBuffer(DSBUFFER* stream)
{
    if (!stream || !stream->buffer)
        return;
    HostReleaseSoundBuffer(stream->buffer);
    // Null makes a second release, and later play or write calls, do nothing.
    stream->buffer = nullptr;
}

void PlayStreamBuffer(DSBUFFER* stream)
{
    if (stream && stream->buffer)
        (void)HostPlaySoundBuffer(stream->buffer, DSBPLAY_LOOPING);
}

void StopStreamBuffer(DSBUFFER* stream)
{
    if (stream && stream->buffer)
        (void)HostStopSoundBuffer(stream->buffer);
}

int IsStreamBufferPlaying(DSBUFFER* stream)
{
    uint32_t status = 0;
    // A status that cannot be read counts as not playing.
    if (!stream || !stream->buffer || HostGetSoundStatus(stream->buffer, &status) != DS_OK)
        return 0;
    return (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

void SetStreamBufferVolume(DSBUFFER* stream, int16_t volume)
{
    if (stream && stream->buffer)
        (void)HostSetSoundVolume(stream->buffer, volume);
}

void* LockNextStreamChunk(DSBUFFER* stream)
{
    stream->part1 = nullptr;
    stream->part2 = nullptr;
    stream->part1Bytes = 0;
    stream->part2Bytes = 0;
    // A whole number of rings written means the next chunk is the first one. With three chunks of
    // 1000 samples, counts 0, 1000, 2000 and 3000 lead to chunks 0, 1, 2 and 0 again.
    const bool atStart = stream->ringSamples == 0 || (stream->samplesWritten % stream->ringSamples) == 0;
    uint32_t offset = 0;
    if (atStart)
        stream->chunkIndex = 0;
    else
        offset = (uint32_t{stream->chunkIndex} + 1) * stream->chunkBytes;
    HostResult locked = DSERR_BUFFERLOST;
    // One plain attempt, then up to two more, each after a restore: three locks at most.
    for (int attempt = 0; attempt <= LOCK_RESTORES; ++attempt) {
        if (attempt > 0)
            (void)HostRestoreSoundBuffer(stream->buffer);
        locked = HostLockSoundBuffer(stream->buffer, offset, stream->chunkBytes, &stream->part1,
                                     &stream->part1Bytes, &stream->part2, &stream->part2Bytes, 0);
        if (locked == DS_OK)
            break;
    }
    // The chunk counts as written either way, so the ring keeps its order.
    if (!atStart)
        ++stream->chunkIndex;
    if (locked != DS_OK) {
        if (!stream->lockFailureReported)
            fprintf(stderr, "DSBUFFER: a chunk could not be locked and is left unwritten\n");
        stream->lockFailureReported = 1;
        stream->part1 = nullptr;
        stream->part2 = nullptr;
        stream->part1Bytes = 0;
        stream->part2Bytes = 0;
        return nullptr;
    }
    return stream->part1;
}

void WriteStreamChunk(DSBUFFER* stream, const void* data, uint32_t n)
{
    if (!stream || !stream->buffer)
        return;
    uint8_t* part1 = static_cast<uint8_t*>(LockNextStreamChunk(stream));
    if (!part1) {
        // Counts a full chunk although nothing was written, keeping samplesWritten in step with
        // chunkIndex; otherwise the wrap test would come due at the wrong chunk.
        stream->samplesWritten += stream->chunkSamples;
        return;
    }
    if (stream->part2) {
        // Chunks start on chunk boundaries, so this cannot come from a whole ring.
        if (!stream->secondPartReported)
            fprintf(stderr, "DSBUFFER: second part is not null but will not be copied\n");
        stream->secondPartReported = 1;
    }
    const uint32_t copied = n < stream->part1Bytes ? n : stream->part1Bytes;
    if (copied && data)
        std::memcpy(part1, data, copied);
    // Silence is the middle of the sample range: 0x80 for unsigned 8-bit samples, 0 for signed
    // wider ones. With 5000 bytes given for a chunk of 8820, the last 3820 are filled; without
    // this the ring would repeat old sound there.
    if (copied < stream->part1Bytes)
        std::memset(part1 + copied, stream->format.bitsPerSample == 8 ? 0x80 : 0, stream->part1Bytes - copied);
    (void)HostUnlockSoundBuffer(stream->buffer, stream->part1, stream->part1Bytes, stream->part2,
                                stream->part2Bytes);
    stream->samplesWritten += stream->part1Bytes / stream->format.blockAlign;
}

uint8_t GetPlayingStreamChunk(DSBUFFER* stream)
{
    uint32_t play = 0;
    uint32_t write = 0;
    if (!stream || !stream->buffer || stream->chunkBytes == 0 ||
        HostGetSoundPosition(stream->buffer, &play, &write) != DS_OK)
        return 0;
    // With chunks of 8820 bytes, a play cursor at 20000 is in chunk 2. The clamp keeps the answer
    // below the chunk count. A failed query answers 0, which callers cannot tell from the first
    // chunk.
    const uint32_t chunk = play / stream->chunkBytes;
    return static_cast<uint8_t>(chunk < stream->chunkCount ? chunk : stream->chunkCount - 1);
}
