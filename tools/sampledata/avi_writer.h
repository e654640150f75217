// The AVI writer of the sample install and the tests' fixtures: a RIFF 'AVI ' file with
// one video stream (8-bit raw or RLE8, 16-bit 5-5-5 or 24-bit raw), palette changes, one
// PCM sound stream interleaved by frame time, and the 'idx1' index.
//
// Row order: 8-bit movies store their top row first, 16- and 24-bit movies their bottom
// row first, as bitmaps do; the writer takes every picture top row first. A top-down
// movie (uncompressed only) stores every depth's top row first with a negative height,
// as common encoders write them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

enum class AviVideoKind { NONE, RAW8, RLE8, RAW16, RAW24 };

struct AviPaletteChange {
    int frame;   // the first frame it shows in
    int first;   // first entry
    std::vector<std::array<uint8_t, 3>> colours;
};

struct AviMoviePlan {
    AviVideoKind video = AviVideoKind::NONE;
    int width = 0;
    int height = 0;
    uint32_t rate = 10;  // frames per second = rate / scale
    uint32_t scale = 1;
    int keyEvery = 1;    // RLE8: a key frame every n frames, deltas between
    bool topDown = false;  // uncompressed: rows top row first, the stored height negative
    std::vector<std::array<uint8_t, 3>> colours;  // 8 bits: the colour table (up to 256)
    // Each frame top row first: palette indices for 8 bits, 0x00RRGGBB otherwise.
    std::vector<std::vector<uint32_t>> frames;
    std::vector<AviPaletteChange> paletteChanges;
    // Sound: PCM sample frames of the given format; empty for none.
    std::vector<uint8_t> sound;
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t soundRate = 22050;
    uint32_t soundChunkMs = 500;  // chunk length of a movie without video
    uint16_t soundFormatBytes = 18;  // 16 or 18
};

// The file's bytes.
std::vector<uint8_t> BuildAviFile(const AviMoviePlan& plan);
// RLE8 code of one picture (width x height indices, top row first) over the one before
// (null: a key frame). Unchanged pixels are skipped with deltas and line ends.
std::vector<uint8_t> EncodeRle8(const uint32_t* picture, const uint32_t* previous, int width, int height);

// Byte offset of the first chunk with that id (or list of that type) in a built file,
// for tests that damage it; -1 when none.
long FindAviChunk(const std::vector<uint8_t>& file, const char id[4]);
