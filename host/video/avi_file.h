// AVI files read from their RIFF chunks: the header list with one stream list per
// stream, the frames, palette changes and sound of the 'movi' list, and the 'idx1' index.
// The whole file is checked when it opens (every chunk inside its parent, every index
// entry on its chunk, every header field a player uses inside the file and a sane bound,
// every frame's chunk against its format), so the later reads only copy what was checked;
// nothing ever reads outside the file's block.
#pragma once

#include "host/window/palette.h"

#include <cstdint>
#include <string>

struct AviFile;

inline constexpr uint32_t AVI_MAX_FILE_BYTES = 256u * 1024u * 1024u;
inline constexpr int AVI_MAX_STREAMS = 16;
inline constexpr int32_t AVI_MAX_SIDE = 2048;            // pixels of a frame's width and height
inline constexpr uint32_t AVI_MAX_FRAMES_PER_SECOND = 1000;  // rate / scale of a video stream

constexpr uint32_t AviFourCc(char a, char b, char c, char d)
{
    return uint32_t{static_cast<uint8_t>(a)} | (uint32_t{static_cast<uint8_t>(b)} << 8) |
           (uint32_t{static_cast<uint8_t>(c)} << 16) | (uint32_t{static_cast<uint8_t>(d)} << 24);
}

inline constexpr uint32_t AVI_STREAM_VIDEO = AviFourCc('v', 'i', 'd', 's');
inline constexpr uint32_t AVI_STREAM_AUDIO = AviFourCc('a', 'u', 'd', 's');
inline constexpr uint32_t AVI_BI_RGB = 0;
inline constexpr uint32_t AVI_BI_RLE8 = 1;
inline constexpr uint32_t AVI_INDEX_KEY_FRAME = 0x10;

enum class AviResult {
    OK = 0,
    NO_FILE,      // cannot be opened or read
    TOO_LARGE,    // over AVI_MAX_FILE_BYTES
    BAD_FILE,     // the chunks, formats or index are damaged; the reason says which
    BAD_STREAM,   // no such stream, or not of the kind the call needs
    BAD_FRAME,    // a frame number outside the stream
};

struct AviFileInfo {
    uint32_t microSecPerFrame;
    uint32_t streams;
    uint32_t suggestedBufferSize;
    int32_t width;
    int32_t height;
};

struct AviStreamInfo {
    uint32_t type;  // AVI_STREAM_VIDEO, AVI_STREAM_AUDIO or another fourcc
    uint32_t handler;
    uint32_t scale;  // video: rate / scale is 1..AVI_MAX_FRAMES_PER_SECOND
    uint32_t rate;
    uint32_t start;   // video: below length
    uint32_t length;  // frames (video: at least 1), or sound sample frames; never beyond the index
    uint32_t suggestedBufferSize;  // a hint only, at most AVI_MAX_FILE_BYTES
    uint32_t sampleSize;
    uint32_t largestChunk;  // bytes of the stream's largest frame or sound chunk
};

// The video format ('strf' of a 'vids' stream): a bitmap header and its colour table.
// A negative height in the file stores the rows top row first (uncompressed frames only);
// height is then the picture's height and topDown 1.
struct AviVideoFormat {
    uint32_t headerSize;  // >= 40
    int32_t width;        // 1..AVI_MAX_SIDE
    int32_t height;       // 1..AVI_MAX_SIDE
    uint8_t topDown;      // 1: the file stores the top row first (the height was negative)
    uint16_t bitCount;    // 8, 16 (5-5-5) or 24
    uint32_t compression; // AVI_BI_RGB, AVI_BI_RLE8 or another code nothing decodes
    uint32_t sizeImage;
    uint32_t coloursUsed;  // 0..256; 0 with 8 bits means 256
    uint32_t colourCount;  // entries held in colours
    HostPaletteEntry colours[256];
};

// The sound format ('strf' of an 'auds' stream). Only PCM (tag 1) is checked further and
// can be read; another tag leaves the stream in the file but silent.
struct AviSoundFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};

// The most bytes one frame of the format can need: an uncompressed frame's rows, or for
// RLE8 4 bytes a pixel and 4 a row, more than an encoder's runs, skips and line ends take
// (a one-pixel run after every skip is 3 bytes a pixel). A frame chunk of RLE8 beyond it
// is refused when the file opens; an uncompressed chunk beyond it holds nothing the
// picture shows. At most 16.8 MB, for 2048 x 2048.
uint32_t AviFrameBytesBound(const AviVideoFormat& format);

// Opens a file read whole, or a copy of a block of memory. On a refusal, reason (when
// given) names it and *file is null. Close with AviClose.
[[nodiscard]] AviResult AviOpenFile(const char* path, AviFile** file, std::string* reason);
[[nodiscard]] AviResult AviOpenMemory(const uint8_t* data, size_t size, AviFile** file, std::string* reason);
void AviClose(AviFile* file);  // accepts null

void AviGetFileInfo(const AviFile* file, AviFileInfo* info);
int AviStreamCount(const AviFile* file);
[[nodiscard]] AviResult AviGetStreamInfo(const AviFile* file, int stream, AviStreamInfo* info);
// The stream's 'strf' bytes (points into the file; valid until AviClose).
[[nodiscard]] AviResult AviReadFormatBytes(const AviFile* file, int stream, const uint8_t** bytes, uint32_t* size);
[[nodiscard]] AviResult AviGetVideoFormat(const AviFile* file, int stream, AviVideoFormat* format);
[[nodiscard]] AviResult AviGetSoundFormat(const AviFile* file, int stream, AviSoundFormat* format);

// The key frame at or before the frame (0 when none is).
int32_t AviFindKeyFrame(const AviFile* file, int stream, int32_t frame);
// One frame's data (points into the file; an empty chunk is 0 bytes).
[[nodiscard]] AviResult AviReadFrame(const AviFile* file, int stream, int32_t frame, const uint8_t** data,
                                     uint32_t* size);
// The colours frame n shows: the format's, with the palette changes up to frame n applied.
[[nodiscard]] AviResult AviFramePalette(const AviFile* file, int stream, int32_t frame, HostPaletteEntry colours[256]);
// Copies up to samples sound frames from position into out (capacity bytes); *bytes is
// what was copied. From the end on: 0 bytes, OK.
[[nodiscard]] AviResult AviReadSound(const AviFile* file, int stream, uint32_t position, uint32_t samples,
                                     uint8_t* out, uint32_t capacity, uint32_t* bytes);
