// WAV files of 16-bit stereo PCM: the null sound device writes its mix into one, growing
// it as the host clock runs. The sizes in the header are brought up to date at most once
// a second while it grows (a rewrite and a flush at every frame cost as much as the mix)
// and when it closes, so a file read while the game still runs is whole up to its last
// update, and a closed file is whole. The reader is for tests and tools that look for
// sounds in such a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr uint32_t WAV_HEADER_BYTES = 44;
inline constexpr uint64_t WAV_SIZES_EVERY_MS = 1000;
inline constexpr size_t WAV_BUFFER_BYTES = size_t{1} << 16;

struct WavWriter {
    std::FILE* file = nullptr;
    uint32_t rate = 0;
    uint64_t frames = 0;  // frames written so far
    int failed = 0;       // a write failed: nothing more is written
    int timing = 0;       // sizesAtMs holds the time of the last update (or of the first question)
    uint64_t sizesAtMs = 0;
    std::vector<uint8_t> scratch;  // the little-endian bytes of one append, on a big-endian machine
    std::vector<char> buffer;      // the file's buffer: kept while the file is open
};

// Creates the file, or writes over what it held, and writes the header of an empty stereo
// 16-bit file; what an earlier file held past the new sound is dropped when it closes.
// 1 on success; 0 with the reason in error.
[[nodiscard]] int WavCreate(WavWriter* wav, const char* path, uint32_t rate, std::string& error);
// Appends frames (2 values each) at the end.
void WavAppend(WavWriter* wav, const int16_t* stereo, uint32_t frames);
// Rewrites the RIFF and data sizes for the frames written so far and flushes the file.
void WavUpdateSizes(WavWriter* wav);
// WavUpdateSizes when a second has passed since the last update by the caller's clock
// (milliseconds; the first call only starts the count).
void WavUpdateSizesIfDue(WavWriter* wav, uint64_t nowMs);
// Updates the sizes and closes; safe on a closed writer.
void WavClose(WavWriter* wav);

struct WavData {
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Reads a 16-bit PCM WAV file; 1 on success, 0 for a missing, short or other file.
[[nodiscard]] int WavRead(const char* path, WavData* data);
