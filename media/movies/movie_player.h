// The movie player: AVI movies drawn onto a surface at a chosen rectangle, their frames
// following the host clock, and their sound streamed through a ring buffer that a
// periodic timer refills. The front end plays the maker's logo, the menu music (sound
// only), the course fly-bys and the screens' movies with it.
//
// One thread uses a player at a time, besides its sound timer. The timer only refills
// the sound: it touches the sound position, the chunk counters, the chunk buffer and the
// ring, and the stop flag, which is atomic. StopMovieSound and CloseMovie stop the timer
// (waiting for a running call) before the buffer goes.
#pragma once

#include "host/video/avi_file.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct HostDrawDevice;
struct HostPalette;
struct HostSurface;
struct HostTimer;
struct DSBUFFER;

inline constexpr int MOVIE_STREAM_SLOTS = 8;

struct MoviePlayer {
    std::atomic<uint32_t> soundStopped;
    uint32_t firstUpdatePending;  // 1 at load: the sound starts at the first update
    uint32_t surfaceBelow16;      // the frame surface has fewer than 16 bits per pixel
    uint32_t startTime;           // ms of HostTickCount: the video clock's origin
    uint8_t playingChunk;
    uint8_t nextChunk;            // 255 at load
    uint32_t surfaceCaps;
    uint16_t chunkMs;
    uint8_t chunkCount;
    AviFile* file;
    char fileName[256];
    int32_t streamSlots[MOVIE_STREAM_SLOTS];  // stream numbers got, -1 for none
    HostSurface* frameSurface;
    AviFileInfo fileInfo;
    AviStreamInfo videoInfo;
    AviStreamInfo soundInfo;
    int32_t videoStream;  // -1 when absent
    int32_t soundStream;  // -1 when absent
    uint8_t* frameData;   // one frame: the largest chunk, bounded by what the format can need
    uint32_t frameDataBytes;
    uint32_t frameBytes;  // of the frame last read
    uint8_t* chunkBuffer;  // one sound chunk
    uint32_t chunkBufferBytes;
    uint32_t chunkSamples;
    AviVideoFormat outputFormat;
    uint32_t framesAtLastUpdate;  // elapsed frames of the clock at the last update
    int32_t lastShown;  // -1 at load
    int32_t startFrame;
    int32_t x;
    int32_t y;
    int32_t displayWidth;
    int32_t displayHeight;
    int32_t hasDecoder;
    int32_t soundDevice;  // 1 with a sound device to play on; 0: silent
    HostDrawDevice* directDraw;
    DSBUFFER* stream;     // null without sound
    HostTimer* soundTimer;
    AviSoundFormat soundFormat;
    uint32_t bytesRead;
    uint32_t soundPosition;  // sample frames of the sound stream
    uint32_t silentChunks;   // chunks written since the sound reached its end
    std::atomic<uint32_t> soundReadFailed;  // set by a refill on the timer; the next update pauses
    AviVideoFormat sourceFormat;
    uint8_t* dib;
    uint32_t dibStride;  // ((width x bits + 31) / 32) x 4
    HostPaletteEntry* paletteEntries;  // 256, for 8-bit movies: the shown frame's colours
    HostPalette* palette;
    int32_t paletteFrame;  // the frame whose colours the palette holds; -1 none yet
    uint32_t loop;       // 1 at load: the video starts again at its end
    uint32_t loopSound;  // 1 at load: the sound starts again at its end
    uint32_t finished;
    uint32_t opened;
    uint32_t error;  // 1 at load until the file is open
    uint32_t frameCount;
    int32_t direction;  // 1 forward, -1 backward, 0 paused
    int32_t currentFrame;
    int32_t volume;  // as last set
};

// A movie of the file for the device (surfaceCaps for its frame surface); null when memory
// runs out. IsMovieReady says whether it opened. With sound, the sound track streams in
// soundChunks chunks of chunkMs when a sound device is open.
[[nodiscard]] MoviePlayer* OpenMovie(const char* path, HostDrawDevice* device, uint32_t surfaceCaps);
[[nodiscard]] MoviePlayer* OpenMovieWithSound(const char* path, HostDrawDevice* device, int soundChunks,
                                              int chunkMs, uint32_t surfaceCaps);
// The maker's logo movie drawn in a corner of every front-end frame; the shell keeps it.
[[nodiscard]] MoviePlayer* CreateLogoMovie();
// Closes and frees; nothing for null.
void CloseMovie(MoviePlayer* movie);

int IsMovieReady(const MoviePlayer* movie);
int IsMovieFinished(const MoviePlayer* movie);
// The target rectangle: its top-left and its size (a size unlike the movie's stretches).
void SetMoviePosition(MoviePlayer* movie, int x, int y);
void SetMovieSize(MoviePlayer* movie, int width, int height);
// Start frame and current frame := the video stream's start.
void RewindMovie(MoviePlayer* movie);
void SeekMovie(MoviePlayer* movie, int frame);
// An 8-bit movie's palette onto the surface; nothing for other movies.
void SetMoviePalette(MoviePlayer* movie, HostSurface* surface);
void PauseMovie(MoviePlayer* movie);
void StopMovie(MoviePlayer* movie);
// Plays on in the direction (1 forward, -1 backward), the clock restarting now.
void ResumeMovie(MoviePlayer* movie, int direction);
// Turns the video alone, the sound left as it is; a paused movie goes on from its frame
// (its clock restarts now) rather than jumping by the time it stood still.
void SetMovieDirection(MoviePlayer* movie, int direction);
// Attenuation of the sound in hundredths of a dB (0 full, -10000 silence).
void SetMovieVolume(MoviePlayer* movie, int volume);
// Takes the frame now due and draws it onto the target rectangle; UpdateMovieIfNewFrame
// draws only a newly decoded frame. Both answer 1 when a frame was decoded.
int UpdateMovie(MoviePlayer* movie, HostSurface* target);
int UpdateMovieIfNewFrame(MoviePlayer* movie, HostSurface* target);
// SetMoviePosition(x, y), then UpdateMovie.
int UpdateMovie(MoviePlayer* movie, HostSurface* target, int x, int y);
void StartMovieSound(MoviePlayer* movie);
void StopMovieSound(MoviePlayer* movie);

// The steps inside, open for tests.
void AdvanceMovieClock(MoviePlayer* movie);
void RefillMovieSound(MoviePlayer* movie, int fromTimer);

// For tests: every frame decoded from now on is appended to log (null stops logging).
void SetMovieDecodeLogForTest(std::vector<int32_t>* log);
