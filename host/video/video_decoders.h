// The frame decoders of the movies: uncompressed frames of 8, 16 or 24 bits and RLE8.
// A decoder writes the frame's rows one every pitch bytes of the output, in the order the
// caller asks; it never writes outside width x height of the output nor reads outside
// the frame's data.
#pragma once

#include "host/video/avi_file.h"

#include <cstdint>

enum class VideoRowOrder {
    AS_STORED,  // the rows in the order the file holds them
    BOTTOM_UP,  // the picture's bottom row first, as a bitmap buffer holds it: a top-down
                // frame is turned over, a bottom-up one written as stored
};

enum class VideoDecodeResult {
    OK = 0,
    NO_DECODER = 1,  // a compression nothing here decodes
    BAD_DATA = 2,    // a run or delta leaving its row or the picture, a cut frame or code
};

// Bytes of one stored row: rows are padded to 4 bytes.
uint32_t VideoRowStride(int32_t width, int bitCount);
// 1 when a decoder exists for the format.
int HasVideoDecoder(const AviVideoFormat& format);
// Decodes one frame into out (rows of the format's width, pitch bytes apart, height rows).
// RLE8 frames draw over what out holds (delta frames leave the unchanged pixels), and
// data that ends before the end-of-picture code leaves the rest as it was.
[[nodiscard]] VideoDecodeResult DecodeVideoFrame(const AviVideoFormat& format, const uint8_t* data, uint32_t size,
                                                 uint8_t* out, int32_t pitch,
                                                 VideoRowOrder order = VideoRowOrder::AS_STORED);
