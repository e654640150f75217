// WAV files of 16-bit stereo PCM: the null sound device writes its mix into one, growing
// it as the host clock runs and keeping its sizes right at every update, so a file read
// while the game still runs is whole up to its last update. The reader is for tests and
// tools that look for sounds in such a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr uint32_t WAV_HEADER_BYTES = 44;

struct WavWriter {
    std::FILE* file = nullptr;
    uint32_t rate = 0;
    uint64_t frames = 0;  // frames written so far
    int failed = 0;       // a write failed: nothing more is written
};

// Creates (truncates) the file and writes the header of an empty stereo 16-bit file.
// 1 on success; 0 with the reason in error.
[[nodiscard]] int WavCreate(WavWriter* wav, const char* path, uint32_t rate, std::string& error);
// Appends frames (2 values each) at the end.
void WavAppend(WavWriter* wav, const int16_t* stereo, uint32_t frames);
// Rewrites the RIFF and data sizes for the frames written so far.
void WavUpdateSizes(WavWriter* wav);
// Updates the sizes and closes; safe on a closed writer.
void WavClose(WavWriter* wav);

struct WavData {
    uint16_t channels = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Reads a 16-bit PCM WAV file; 1 on success, 0 for a missing, short or other file.
[[nodiscard]] int WavRead(const char* path, WavData* data);
