/*
 * Plays an AVI movie onto a caller's surface, with optional PCM sound streamed through a ring of
 * chunks. Opening reads the formats and allocates the buffers. Each update then turns elapsed
 * clock time into a frame number, decodes up to that frame from a key frame or from the last one
 * shown, and blits the result. Sound starts at the first update and is refilled by a timer
 * callback, which shares the movie's sound fields with the caller's thread and reports a read
 * failure through a flag that the next update acts on. Closing stops the timer before freeing what
 * the callback uses.
 */
#include "media/movies/movie_player.h"

#include "host/system/clock.h"
#include "host/system/files.h"
#include "host/window/palette.h"
#include "host/sound/sound.h"
#include "host/window/surface.h"
#include "host/system/timers.h"
#include "host/video/video_decoders.h"
#include "media/movies/stream_buffer.h"
#include "platform/core/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// When set, receives the number of each frame handed to the decoder, key frames and catch-up
// frames included. It is one pointer for the whole program, so all open movies log into the same
// vector.
std::vector<int32_t>* DecodeLog = nullptr;

// A size of 0 still allocates one byte, so a null result means only that memory ran out;
// LoadMovieVideo relies on this when a stream's largest chunk is 0.
uint8_t* NewBytes(uint32_t size)
{
    return static_cast<uint8_t*>(MemNew(size ? size : 1));
}

// The object is built in place in a MemNew block, so it must end as CloseMovie ends it, with an
// explicit destructor call and MemFree, not with delete. A path longer than fileName is cut and
// still terminated.
MoviePlayer* NewMovie(const char* path, HostDrawDevice* device, uint32_t caps)
{
    void* block = MemNew(static_cast<uint32_t>(sizeof(MoviePlayer)));
    if (!block)
        return nullptr;
    MoviePlayer* movie = new (block) MoviePlayer{};
    movie->directDraw = device;
    movie->surfaceCaps = caps;
    if (path) {
        std::strncpy(movie->fileName, path, sizeof movie->fileName - 1);
        movie->fileName[sizeof movie->fileName - 1] = 0;
    }
    return movie;
}

// sourceFormat means something only once a video stream has been found, so the stream is tested
// first. The answer selects the palette, the row order and the drawing path.
bool EightBitMovie(const MoviePlayer* movie)
{
    return movie->videoStream >= 0 && movie->sourceFormat.bitCount == 8;
}

// Slots that are not reached keep -1. The first stream whose header cannot be read ends the scan,
// so streams after it are not considered even if they are sound.
void OpenMovieStreams(MoviePlayer* movie)
{
    for (int32_t& slot : movie->streamSlots)
        slot = -1;
    const int count = std::min(AviStreamCount(movie->file), MOVIE_STREAM_SLOTS);
    for (int i = 0; i < count; ++i) {
        AviStreamInfo info{};
        if (AviGetStreamInfo(movie->file, i, &info) != AviResult::OK)
            break;
        movie->streamSlots[i] = i;
        // A later stream of a kind replaces an earlier one.
        if (info.type == AVI_STREAM_VIDEO) {
            movie->videoStream = i;
            movie->videoInfo = info;
            movie->frameCount = info.length;
        } else if (info.type == AVI_STREAM_AUDIO) {
            movie->soundStream = i;
            movie->soundInfo = info;
        }
    }
}

// Leaves paletteEntries null when memory runs out, which LoadMovieVideo turns into an error. A
// failed palette object is tolerated: palette stays null and the entries still serve the copy in
// DrawFrameViaDib.
void CreateMoviePalette(MoviePlayer* movie)
{
    movie->paletteEntries = reinterpret_cast<HostPaletteEntry*>(NewBytes(256 * sizeof(HostPaletteEntry)));
    if (!movie->paletteEntries)
        return;
    (void)AviFramePalette(movie->file, movie->videoStream, movie->videoInfo.start, movie->paletteEntries);
    // Marks the entries as belonging to the start frame, so the RewindMovie call during loading
    // does not fetch them a second time.
    movie->paletteFrame = static_cast<int32_t>(movie->videoInfo.start);
    if (HostCreatePalette(movie->directDraw, movie->paletteEntries, &movie->palette) != DD_OK)
        movie->palette = nullptr;
}

// Makes the surface that holds one decoded frame at its own size; BlitMovieFrame stretches it to
// the display size. Needs outputFormat to be filled in first.
void CreateMovieFrameSurface(MoviePlayer* movie)
{
    uint32_t memory = movie->surfaceCaps & (HOST_SURFACE_SYSTEM_MEMORY | HOST_SURFACE_VIDEO_MEMORY);
    HostCaps hardware{};
    HostCaps emulation{};
    // Without hardware stretching the surface goes to system memory, whatever the caller asked
    // for.
    if (HostGetDeviceCaps(movie->directDraw, &hardware, &emulation) == DD_OK && !(hardware.caps & HOST_CAPS_BLTSTRETCH))
        memory = HOST_SURFACE_SYSTEM_MEMORY;
    // The two memory kinds exclude each other; a caller that sets both gets system memory.
    if (memory == (HOST_SURFACE_SYSTEM_MEMORY | HOST_SURFACE_VIDEO_MEMORY))
        memory = HOST_SURFACE_SYSTEM_MEMORY;
    if (HostCreateOffscreenSurface(movie->directDraw, movie->outputFormat.width, movie->outputFormat.height, memory,
                                   &movie->frameSurface) != DD_OK)
        movie->frameSurface = nullptr;
}

// Copies the compressed bytes of currentFrame into frameData, so the caller sets currentFrame
// first. A chunk of size 0 is a success with frameBytes 0; only a failed read returns 0.
int ReadMovieFrame(MoviePlayer* movie)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    if (AviReadFrame(movie->file, movie->videoStream, movie->currentFrame, &data, &size) != AviResult::OK)
        return 0;
    // The file has bounded every compressed frame by the block; an uncompressed chunk
    // longer than its picture keeps only the picture's bytes.
    size = std::min(size, movie->frameDataBytes);
    if (size)
        std::memcpy(movie->frameData, data, size);
    movie->frameBytes = size;
    return 1;
}

// Prepares the ring but does not start it. Each failure here only silences the movie, by clearing
// soundDevice or setting soundStream to -1, and leaves error alone so that the picture still
// plays.
void LoadMovieSound(MoviePlayer* movie)
{
    if (movie->soundStream < 0 || !movie->soundDevice)
        return;
    if (AviGetSoundFormat(movie->file, movie->soundStream, &movie->soundFormat) != AviResult::OK ||
        movie->soundFormat.formatTag != WAVE_FORMAT_PCM) {
        movie->soundStream = -1;  // a sound nothing plays: the movie is silent
        return;
    }
    HostWaveFormat format{};
    format.formatTag = movie->soundFormat.formatTag;
    format.channels = movie->soundFormat.channels;
    format.samplesPerSec = movie->soundFormat.samplesPerSec;
    // Worked out from the rate and the block size instead of being taken from the file, so the two
    // cannot disagree: 22050 samples of 2 bytes give 44100.
    format.avgBytesPerSec = movie->soundFormat.samplesPerSec * movie->soundFormat.blockAlign;
    format.blockAlign = movie->soundFormat.blockAlign;
    format.bitsPerSample = movie->soundFormat.bitsPerSample;
    const StreamBufferSizes sizes = StreamBufferSizesOf(format, movie->chunkMs, movie->chunkCount);
    // The sizes are checked before they are narrowed to 32 bits below, so a large chunk length
    // times a large chunk count cannot slip through as a small number.
    if (sizes.chunkBytes == 0 || sizes.bufferBytes > DSBSIZE_MAX) {
        movie->soundDevice = 0;
        return;
    }
    movie->chunkSamples = static_cast<uint32_t>(sizes.chunkSamples);
    movie->chunkBufferBytes = static_cast<uint32_t>(sizes.chunkBytes);
    movie->chunkBuffer = NewBytes(movie->chunkBufferBytes);
    void* block = MemNew(static_cast<uint32_t>(sizeof(DSBUFFER)));
    if (!movie->chunkBuffer || !block) {
        MemFree(block);
        MemFree(movie->chunkBuffer);
        movie->chunkBuffer = nullptr;
        movie->soundDevice = 0;
        return;
    }
    movie->stream = new (block) DSBUFFER{};
    InitStreamBuffer(movie->stream, format, movie->chunkMs, movie->chunkCount);
}

// Every failure sets error and returns with some members still null. Nothing is freed here: opened
// is already 1, so CloseMovie releases whatever was made.
void LoadMovieVideo(MoviePlayer* movie)
{
    if (movie->videoStream < 0)
        return;
    if (AviGetVideoFormat(movie->file, movie->videoStream, &movie->sourceFormat) != AviResult::OK) {
        movie->error = 1;
        return;
    }
    // The frame block is sized from the frame format, not from the stream header's
    // suggested buffer size: that field is only a hint, and a damaged one asked for up to
    // 4 GB. It holds the largest chunk of the stream up to the most a frame of the format
    // can need (16.8 MB at 2048 x 2048).
    movie->frameDataBytes = std::min(movie->videoInfo.largestChunk, AviFrameBytesBound(movie->sourceFormat));
    movie->frameData = NewBytes(movie->frameDataBytes);
    if (EightBitMovie(movie))
        CreateMoviePalette(movie);
    movie->outputFormat = movie->sourceFormat;
    movie->outputFormat.compression = AVI_BI_RGB;
    movie->dibStride = VideoRowStride(movie->sourceFormat.width, movie->sourceFormat.bitCount);
    movie->outputFormat.sizeImage = movie->dibStride * static_cast<uint32_t>(movie->sourceFormat.height);
    movie->dib = NewBytes(movie->outputFormat.sizeImage);
    if (!movie->frameData || !movie->dib || (EightBitMovie(movie) && !movie->paletteEntries)) {
        movie->error = 1;
        return;
    }
    std::memset(movie->dib, 0, movie->outputFormat.sizeImage);
    // Sets currentFrame to the stream's first frame, which the ReadMovieFrame call below depends
    // on.
    RewindMovie(movie);
    movie->displayWidth = movie->sourceFormat.width;
    movie->displayHeight = movie->sourceFormat.height;
    (void)ReadMovieFrame(movie);
    movie->hasDecoder = HasVideoDecoder(movie->sourceFormat);
    CreateMovieFrameSurface(movie);
    HostSurfaceDesc desc{};
    // A surface of fewer than 16 bits takes the indices of an 8-bit movie directly;
    // DecodesIntoSurface and the mirror flag in BlitMovieFrame both follow from this.
    if (movie->frameSurface && HostGetSurfaceDesc(movie->frameSurface, &desc) == DD_OK)
        movie->surfaceBelow16 = desc.pixelFormat.rgbBitCount < 16 ? 1 : 0;
    if (!movie->hasDecoder)
        fprintf(stderr, "movie %s: nothing decodes its frames\n", movie->fileName);
    if (!movie->hasDecoder || !movie->frameSurface)
        movie->error = 1;
}

// Expects fileName and, for sound, soundDevice, chunkCount and chunkMs to be set already. The
// movie counts as failed until the file opens, so the early return leaves error at 1 and opened at
// 0.
void LoadMovie(MoviePlayer* movie)
{
    movie->loop = 1;
    movie->loopSound = 1;
    movie->opened = 0;
    movie->error = 1;
    movie->soundStopped = 0;
    movie->finished = 0;
    movie->firstUpdatePending = 1;
    movie->soundTimer = nullptr;
    // 255 is never a ring index, because chunkCount is at most 255 and the indices end at 254. It
    // differs from playingChunk, so the first fills in StartMovieSound get past the loop test in
    // RefillMovieSound.
    movie->nextChunk = 255;
    movie->playingChunk = 0;
    movie->x = movie->y = 0;
    movie->direction = 1;
    // No frame has this number, so the first update always decodes.
    movie->lastShown = -1;
    movie->framesAtLastUpdate = 0;
    movie->paletteFrame = -1;
    movie->videoStream = -1;
    movie->soundStream = -1;
    // Opening a movie is no wait: read the clock without the virtual clock's read step.
    movie->startTime = HostPeekTickCount();
    std::string reason;
    if (AviOpenFile(movie->fileName, &movie->file, &reason) != AviResult::OK) {
        if (!reason.empty() && HostFileExists(movie->fileName))
            fprintf(stderr, "movie %s refused: %s\n", movie->fileName, reason.c_str());
        return;
    }
    movie->opened = 1;
    movie->error = 0;
    AviGetFileInfo(movie->file, &movie->fileInfo);
    OpenMovieStreams(movie);
    // Both loaders use the stream numbers found by OpenMovieStreams, so they must come after it.
    LoadMovieSound(movie);
    LoadMovieVideo(movie);
}

// Fetches the colours for currentFrame unless paletteFrame says they are already loaded. The
// palette object is changed in place, so surfaces it was attached to need no new call to
// SetMoviePalette.
void ApplyFramePalette(MoviePlayer* movie)
{
    if (!EightBitMovie(movie) || !movie->paletteEntries || movie->paletteFrame == movie->currentFrame)
        return;
    (void)AviFramePalette(movie->file, movie->videoStream, movie->currentFrame, movie->paletteEntries);
    movie->paletteFrame = movie->currentFrame;
    if (movie->palette)
        (void)HostSetPaletteEntries(movie->palette, 0, 256, movie->paletteEntries);
}

bool DecodesIntoSurface(const MoviePlayer* movie)
{
    return EightBitMovie(movie) && movie->surfaceBelow16;
}

// The row order the frame is decoded in. An 8-bit frame's first stored row shows on top
// (the game's own 8-bit movies store their top row first, and the blit of the bitmap path
// turns them back), so a top-down 8-bit frame is already in that order. An 8-bit file
// that another tool stored bottom row first therefore shows upside down: nothing in its
// header tells it from ours, and turning it would turn every movie of the game. A deeper
// frame goes through the bitmap buffer, bottom row first: a top-down one is turned over.
VideoRowOrder DecodeOrder(const MoviePlayer* movie)
{
    return EightBitMovie(movie) ? VideoRowOrder::AS_STORED : VideoRowOrder::BOTTOM_UP;
}

// A failed lock is reported as success, because a 0 would make UpdateMovieFrame set error and end
// the movie over a passing condition.
int DecompressIntoSurface(MoviePlayer* movie)
{
    void* pixels = nullptr;
    int32_t pitch = 0;
    if (HostLockSurface(movie->frameSurface, &pixels, &pitch) != DD_OK)
        return 1;  // nothing drawn this time
    const VideoDecodeResult r = DecodeVideoFrame(movie->sourceFormat, movie->frameData, movie->frameBytes,
                                                 static_cast<uint8_t*>(pixels), pitch, DecodeOrder(movie));
    (void)HostUnlockSurface(movie->frameSurface);
    return r == VideoDecodeResult::OK ? 1 : 0;
}

int DecompressIntoDib(MoviePlayer* movie)
{
    return DecodeVideoFrame(movie->sourceFormat, movie->frameData, movie->frameBytes, movie->dib,
                            static_cast<int32_t>(movie->dibStride), DecodeOrder(movie)) == VideoDecodeResult::OK
               ? 1
               : 0;
}

// Decodes the bytes left by the last ReadMovieFrame. Returns 0 only when the decoder fails.
int DecompressMovieFrame(MoviePlayer* movie)
{
    if (DecodeLog)
        DecodeLog->push_back(movie->currentFrame);
    return DecodesIntoSurface(movie) ? DecompressIntoSurface(movie) : DecompressIntoDib(movie);
}

// Draws the whole frame surface stretched into the display rectangle: x 10 with width 320 covers
// 10 up to 330.
void BlitMovieFrame(MoviePlayer* movie, HostSurface* target)
{
    if (!target)
        return;
    const HostRect dest{movie->x, movie->y, movie->x + movie->displayWidth, movie->y + movie->displayHeight};
    uint32_t flags = HOST_BLT_WAIT;
    if (EightBitMovie(movie) && !movie->surfaceBelow16)
        flags |= HOST_BLT_MIRROR_UP_DOWN;
    for (;;) {
        // A lost target is restored but not drawn to in this call; the picture comes back with a
        // later update that draws.
        if (HostIsSurfaceLost(target) == DDERR_SURFACELOST) {
            (void)HostRestoreSurface(target);
            return;
        }
        const HostResult r = HostBlt(target, &dest, movie->frameSurface, nullptr, flags, 0);
        // The target or the frame surface may still be busy with an earlier blit, so the same blit
        // is tried again, with the lost test first.
        if (r == DDERR_WASSTILLDRAWING)
            continue;
        if (r == DDERR_SURFACELOST)
            (void)HostRestoreSurface(target);
        return;
    }
}

void DrawFrameViaDib(MoviePlayer* movie, HostSurface* target)
{
    const HostPaletteEntry* colours = EightBitMovie(movie) ? movie->paletteEntries : nullptr;
    // A deeper movie than an 8-bit device can show stops rather than showing a black frame.
    if (HostCopyDibToSurface(movie->frameSurface, movie->sourceFormat.width, movie->sourceFormat.height, movie->dib,
                             movie->dibStride, movie->sourceFormat.bitCount, colours) != DD_OK) {
        movie->error = 1;
        return;
    }
    BlitMovieFrame(movie, target);
}

// The common body of the update calls. Returns 1 when the frame number differs from the last one
// shown and decoding was attempted, otherwise 0. With alwaysDraw nonzero an unchanged frame is
// blitted again, for callers that repaint the target each time.
int UpdateMovieFrame(MoviePlayer* movie, HostSurface* target, int alwaysDraw)
{
    if (!movie)
        return 0;
    if (!movie->opened || movie->error) {
        // A movie that failed reports itself finished, so a caller waiting on IsMovieFinished does
        // not wait for ever.
        movie->finished = 1;
        return 0;
    }
    AdvanceMovieClock(movie);
    if (movie->videoStream < 0)
        return 0;
    const int32_t count = static_cast<int32_t>(movie->frameCount);
    // Wrapping goes to the edge and drops the overshoot: with 100 frames, a clock that lands on
    // 130 continues at startFrame, not 30 frames in. Without looping the last frame stays up and
    // finished is set.
    if (movie->currentFrame >= count) {
        if (movie->loop) {
            movie->currentFrame = movie->startFrame;
        } else {
            movie->finished = 1;
            movie->currentFrame = count - 1;
        }
    } else if (movie->currentFrame < movie->startFrame) {
        if (movie->loop) {
            movie->currentFrame = count - 1;
        } else {
            movie->finished = 1;
            movie->currentFrame = 0;
        }
    }
    // A restored frame surface lost its picture: nothing is drawn this time, and the next
    // update decodes again from the key frame.
    if (HostIsSurfaceLost(movie->frameSurface) == DDERR_SURFACELOST) {
        if (HostRestoreSurface(movie->frameSurface) == DD_OK)
            movie->lastShown = -1;
        return 0;
    }
    int decoded = 0;
    if (movie->currentFrame != movie->lastShown) {
        const int32_t target_ = movie->currentFrame;
        // Frames between key frames build on the ones before them, so decoding has to start at the
        // key frame at or before the target.
        const int32_t key = AviFindKeyFrame(movie->file, movie->videoStream, target_);
        int32_t first = key;
        // Playing forward, the picture already decoded can be continued. With key frame 10, last
        // shown 12 and target 15, frames 13, 14 and 15 are decoded; had 8 been shown last,
        // decoding would start at 10.
        if (movie->direction == 1 && movie->lastShown > key && movie->lastShown <= target_)
            first = movie->lastShown + 1;
        for (int32_t n = first; n <= target_; ++n) {
            // ReadMovieFrame and the decode log take their frame number from currentFrame, so it
            // steps through the catch-up frames and is put back after the loop.
            movie->currentFrame = n;
            if (!ReadMovieFrame(movie) || !DecompressMovieFrame(movie)) {
                movie->error = 1;
                break;
            }
        }
        movie->currentFrame = target_;
        decoded = 1;
        ApplyFramePalette(movie);
    }
    if (!movie->error && (alwaysDraw || decoded)) {
        if (DecodesIntoSurface(movie))
            BlitMovieFrame(movie, target);
        else
            DrawFrameViaDib(movie, target);
    }
    movie->lastShown = movie->currentFrame;
    return decoded;
}

// Runs on the timer, not on the thread that updates the movie.
void MovieSoundTimerProc(void* user)
{
    RefillMovieSound(static_cast<MoviePlayer*>(user), 1);
}

// Reads up to a chunk from the position; a looping sound that reaches its end goes on from
// its start inside the same chunk, so the tune repeats without a gap. 0 on a read error.
int ReadSoundChunk(MoviePlayer* movie, uint32_t* bytes)
{
    *bytes = 0;
    const uint32_t align = movie->soundFormat.blockAlign;
    const uint32_t length = movie->soundInfo.length;
    // With a picture, either loop flag repeats the sound; without one, only loopSound counts.
    const bool loops = (movie->videoStream >= 0 && movie->loop) || movie->loopSound;
    uint32_t wanted = movie->chunkSamples;
    // At most two passes: the tail of the sound, then its beginning. With 2205 samples wanted at
    // position 9000 of 10000, the first pass reads 1000 and returns to 0, and the second reads the
    // other 1205.
    for (int pass = 0; pass < 2 && wanted > 0; ++pass) {
        uint32_t got = 0;
        if (AviReadSound(movie->file, movie->soundStream, movie->soundPosition, wanted, movie->chunkBuffer + *bytes,
                         movie->chunkBufferBytes - *bytes, &got) != AviResult::OK)
            return 0;
        *bytes += got;
        // got is in bytes while positions and lengths are in sample blocks, so it is divided by
        // the block size: 4000 bytes of 4-byte blocks move the position by 1000.
        movie->soundPosition += got / align;
        wanted -= got / align;
        if (!(loops && movie->soundPosition == length))
            break;
        movie->soundPosition = 0;
        movie->soundStopped = 0;
        if (got == 0)
            break;
    }
    return 1;
}

}  // namespace

// Returns null only when memory runs out. A file that fails to open still gives a movie, which
// IsMovieReady reports as not ready and which must still go to CloseMovie.
MoviePlayer* OpenMovie(const char* path, HostDrawDevice* device, uint32_t surfaceCaps)
{
    MoviePlayer* movie = NewMovie(path, device, surfaceCaps);
    if (movie)
        LoadMovie(movie);
    return movie;
}

MoviePlayer* OpenMovieWithSound(const char* path, HostDrawDevice* device, int soundChunks, int chunkMs,
                                uint32_t surfaceCaps)
{
    MoviePlayer* movie = NewMovie(path, device, surfaceCaps);
    if (!movie)
        return nullptr;
    // The fields are 8 and 16 bits wide; without the clamp 300 chunks would wrap to 44. These and
    // soundDevice must be set before LoadMovie, which sizes the ring from them.
    movie->chunkCount = static_cast<uint8_t>(std::clamp(soundChunks, 1, 255));
    movie->chunkMs = static_cast<uint16_t>(std::clamp(chunkMs, 1, 65535));
    movie->soundDevice = HostSoundDeviceOpen() ? 1 : 0;
    LoadMovie(movie);
    return movie;
}

void CloseMovie(MoviePlayer* movie)
{
    if (!movie)
        return;
    if (movie->opened) {
        if (movie->stream) {
            // Must come before the frees below: the timer callback writes into chunkBuffer and the
            // stream and reads from the file.
            StopMovieSound(movie);
            DestroyStreamBuffer(movie->stream);
            movie->stream->~DSBUFFER();
            MemFree(movie->stream);
            movie->stream = nullptr;
        }
        MemFree(movie->chunkBuffer);
        MemFree(movie->paletteEntries);
        MemFree(movie->frameData);
        MemFree(movie->dib);
        (void)HostReleaseSurface(movie->frameSurface);
        (void)HostReleasePalette(movie->palette);
        AviClose(movie->file);
    }
    movie->~MoviePlayer();
    MemFree(movie);
}

int IsMovieReady(const MoviePlayer* movie)
{
    return (movie && movie->opened && !movie->error) ? 1 : 0;
}

// finished changes only during an update, so a movie that failed to open reports 0 here until it
// has been updated once. Null counts as finished.
int IsMovieFinished(const MoviePlayer* movie)
{
    return movie ? static_cast<int>(movie->finished) : 1;
}

void SetMoviePosition(MoviePlayer* movie, int x, int y)
{
    if (!movie)
        return;
    movie->x = x;
    movie->y = y;
}

void SetMovieSize(MoviePlayer* movie, int width, int height)
{
    if (!movie)
        return;
    movie->displayWidth = width;
    movie->displayHeight = height;
}

// Goes back to the stream's start frame and loads its palette. The clock is not restarted, so the
// next update adds the frames elapsed since the last one.
void RewindMovie(MoviePlayer* movie)
{
    if (!movie || movie->videoStream < 0)
        return;
    movie->startFrame = movie->currentFrame = static_cast<int32_t>(movie->videoInfo.start);
    ApplyFramePalette(movie);
}

// The number is not checked here; the next update adds its clock step and then wraps or finishes a
// frame out of range. Seeking backwards makes that update decode from a key frame.
void SeekMovie(MoviePlayer* movie, int frame)
{
    if (movie)
        movie->currentFrame = frame;
}

void SetMoviePalette(MoviePlayer* movie, HostSurface* surface)
{
    if (movie && movie->palette && surface)
        (void)HostAttachPalette(surface, movie->palette);
}

// Direction 0 stops the clock in AdvanceMovieClock, and soundStopped keeps the timer from
// refilling. The timer itself keeps running, so ResumeMovie only has to clear the flag and play
// the buffer.
void PauseMovie(MoviePlayer* movie)
{
    if (!movie)
        return;
    if (movie->videoStream >= 0)
        movie->direction = 0;
    if (movie->stream) {
        movie->soundStopped = 1;
        StopStreamBuffer(movie->stream);
    }
}

void StopMovie(MoviePlayer* movie)
{
    PauseMovie(movie);
}

void ResumeMovie(MoviePlayer* movie, int direction)
{
    if (!movie)
        return;
    if (movie->videoStream >= 0) {
        movie->direction = direction < 0 ? -1 : (direction > 0 ? 1 : 0);
        // Counting restarts from now, so the time spent paused does not turn into skipped frames.
        movie->startTime = HostTickCount();
        movie->framesAtLastUpdate = 0;
    }
    if (movie->stream) {
        movie->soundStopped = 0;
        PlayStreamBuffer(movie->stream);
    }
}

void SetMovieDirection(MoviePlayer* movie, int direction)
{
    if (!movie)
        return;
    const int32_t turned = direction < 0 ? -1 : (direction > 0 ? 1 : 0);
    // Only a start from standstill restarts the clock. Turning a running movie round keeps it, and
    // the frames elapsed since the last update are then taken in the new direction.
    if (movie->direction == 0 && turned != 0) {
        movie->startTime = HostTickCount();
        movie->framesAtLastUpdate = 0;
    }
    movie->direction = turned;
}

void SetMovieVolume(MoviePlayer* movie, int volume)
{
    if (!movie)
        return;
    movie->volume = volume;
    // The clamp comes before the cast, so a large value cannot wrap in 16 bits: 70000 becomes 0,
    // the loudest. The volume field keeps the number as given.
    SetStreamBufferVolume(movie->stream, static_cast<int16_t>(std::clamp(volume, -10000, 0)));
}

int UpdateMovie(MoviePlayer* movie, HostSurface* target)
{
    return UpdateMovieFrame(movie, target, 1);
}

int UpdateMovieIfNewFrame(MoviePlayer* movie, HostSurface* target)
{
    return UpdateMovieFrame(movie, target, 0);
}

int UpdateMovie(MoviePlayer* movie, HostSurface* target, int x, int y)
{
    SetMoviePosition(movie, x, y);
    return UpdateMovie(movie, target);
}

// Moves currentFrame by the frames elapsed since the last update; the result may lie outside the
// movie, and UpdateMovieFrame brings it back.
void AdvanceMovieClock(MoviePlayer* movie)
{
    // Sound starts before the time is read below, because StartMovieSound sets startTime again.
    if (movie->firstUpdatePending && movie->soundStream >= 0 && movie->soundDevice)
        StartMovieSound(movie);
    movie->firstUpdatePending = 0;
    // The exchange takes the timer's failure report and clears it in one step, so each report
    // pauses the movie once.
    if (movie->soundReadFailed.exchange(0))
        PauseMovie(movie);
    if (!movie->opened || movie->error || movie->videoStream < 0 || movie->direction == 0)
        return;
    // The file bounds rate / scale to 1..1000, so elapsed frames fit 32 bits unsigned for
    // any ms; the step is taken in 64 bits. A frame past either end wraps or finishes
    // alike wherever it lies, so the sum is held inside 32 bits and the frame number
    // never overflows.
    const uint64_t fps = movie->videoInfo.rate / movie->videoInfo.scale;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const uint32_t ms = HostTickCount() - movie->startTime;
    // Counted from startTime and not from the last update, so fractions are not lost: at 15 frames
    // a second, 250 ms gives 3 and 400 ms gives 6, a step of 3.
    const uint32_t elapsed = static_cast<uint32_t>((uint64_t{ms} * fps) / 1000u);
    const int64_t delta = int64_t{elapsed} - int64_t{movie->framesAtLastUpdate};
    const int64_t step = delta < 0 ? -delta : delta;
    const int64_t frame = int64_t{movie->currentFrame} + (movie->direction == 1 ? step : -step);
    movie->currentFrame = static_cast<int32_t>(
        std::clamp<int64_t>(frame, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    movie->framesAtLastUpdate = elapsed;
}

// Fills the ring one chunk per pass, then starts the timer and only then the playback. The fills
// run before the timer exists, so the two cannot write the ring at once.
void StartMovieSound(MoviePlayer* movie)
{
    if (!movie || !movie->soundDevice || movie->soundStream < 0 || !movie->stream)
        return;
    movie->soundStopped = 0;
    for (int i = 0; i < movie->chunkCount; ++i) {
        RefillMovieSound(movie, 0);
        HostSleep(100);
    }
    movie->nextChunk = 0;
    if (!movie->soundTimer)
        movie->soundTimer = HostStartTimer(movie->chunkMs, MovieSoundTimerProc, movie);
    if (movie->soundTimer) {
        // Taken after the fills, whose sleeps add up to 400 ms for 4 chunks, so that the picture
        // starts level with the sound and not ahead by that time.
        movie->startTime = HostTickCount();
        PlayStreamBuffer(movie->stream);
    } else {
        movie->soundDevice = 0;  // silent from now on; the video plays on
    }
}

void StopMovieSound(MoviePlayer* movie)
{
    if (!movie)
        return;
    // Set before the timer is stopped, so that a callback starting now returns without touching
    // the stream.
    movie->soundStopped = 1;
    if (movie->soundTimer) {
        HostStopTimer(movie->soundTimer);
        movie->soundTimer = nullptr;
    }
    StopStreamBuffer(movie->stream);
    // Waits at most about 100 ms for the buffer to fall silent, then goes on regardless.
    for (int i = 0; i < 100 && IsStreamBufferPlaying(movie->stream); ++i)
        HostSleep(1);
}

// Called with fromTimer 0 it writes exactly one chunk and leaves nextChunk alone, for the fills
// before playback. From the timer it writes chunks until it catches up with the one being played.
void RefillMovieSound(MoviePlayer* movie, int fromTimer)
{
    if (!movie || movie->soundStopped || !movie->soundDevice || movie->soundStream < 0 || !movie->stream)
        return;
    // The sound stops once the ring has played out what was written before the end:
    // every chunk written after it is silence.
    if (movie->soundPosition >= movie->soundInfo.length && movie->silentChunks >= movie->chunkCount) {
        movie->soundStopped = 1;
        StopStreamBuffer(movie->stream);
        return;
    }
    if (fromTimer)
        movie->playingChunk = GetPlayingStreamChunk(movie->stream);
    // The playing chunk is never overwritten. With 4 chunks, nextChunk 3 and chunk 1 playing,
    // chunks 3 and 0 are written and nextChunk stops at 1.
    while (movie->nextChunk != movie->playingChunk) {
        uint32_t bytes = 0;
        if (movie->soundPosition >= movie->soundInfo.length) {
            // bytes stays 0, so the write below carries no sound data. With 4 chunks, the fourth
            // such write lets the next call stop the sound.
            ++movie->silentChunks;
        } else if (!ReadSoundChunk(movie, &bytes)) {
            if (fromTimer) {
                // The pause itself is the main thread's: the next update makes it.
                movie->soundStopped = 1;
                StopStreamBuffer(movie->stream);
                movie->soundReadFailed = 1;
            } else {
                PauseMovie(movie);
            }
            return;
        }
        movie->bytesRead = bytes;
        WriteStreamChunk(movie->stream, movie->chunkBuffer, bytes);
        if (!fromTimer)
            break;
        movie->nextChunk = static_cast<uint8_t>((movie->nextChunk + 1) % movie->chunkCount);
    }
}

void SetMovieDecodeLogForTest(std::vector<int32_t>* log)
{
    DecodeLog = log;
}
