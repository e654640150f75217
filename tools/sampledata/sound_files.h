// Sample libraries (".DSL") and their data files (".SMP", raw PCM): the writer the
// sample install, the tests' fixtures and the fuzz seeds share, and the install's sounds.
#pragma once

#include "tools/sampledata/sound_synthesis.h"

#include <cstdint>
#include <string>
#include <vector>

// One sample as a library record describes it.
struct SampleEntry {
    uint32_t offset = 0;      // in the data file
    uint32_t bytes = 0;       // 0: an empty slot
    uint32_t flags = 0xE0;    // volume, pan and frequency control
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t rate = 22050;
    uint32_t descSize = 20;
};

// The library file: the count, two empty slots, the records, the data file's name.
std::vector<uint8_t> SampleLibraryFileBytes(const std::vector<SampleEntry>& entries, const std::string& dataName);

// A wave as PCM bytes: 16-bit little-endian, or 8-bit offset by 128.
std::vector<uint8_t> WavePcm(const Wave& wave, uint16_t bits);

// Appends the PCM to a data file being built and describes it.
SampleEntry AppendSample(std::vector<uint8_t>& data, const std::vector<uint8_t>& pcm, uint16_t bits, uint32_t rate,
                         uint32_t flags = 0xE0);

// Writes "SFX\MENU", "SFX\FeLOCAL", "SFX\GLOBAL", "SFX\SCENE" and every course folder's
// "AMBSFX" with their data files into the install.
[[nodiscard]] bool WriteSampleSounds(const std::string& installFolder, std::string* error);
