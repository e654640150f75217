/*
 * Turns one stored movie frame into pixel rows in the caller's buffer. DecodeVideoFrame is the way
 * in: it refuses a format without a decoder or a pitch too small for a row, leaves the buffer
 * alone for an empty frame, then hands RLE8 to a run decoder and uncompressed data to a row
 * copier. No state is kept between calls, so a delta frame comes out right only while the buffer
 * still holds the frame before it.
 */
#include "host/video/video_decoders.h"

#include <cstring>

namespace {

VideoDecodeResult DecodeRaw(const AviVideoFormat& f, const uint8_t* data, uint32_t size, uint8_t* out, int32_t pitch,
                            bool turn)
{
    const uint32_t stride = VideoRowStride(f.width, f.bitCount);
    const uint32_t rowBytes = static_cast<uint32_t>(f.width) * (f.bitCount / 8u);
    // Checking the whole frame once, in 64 bits, lets the loop copy without further tests. Bytes
    // after the last row are ignored.
    if (uint64_t{stride} * static_cast<uint32_t>(f.height) > size)
        return VideoDecodeResult::BAD_DATA;
    for (int32_t y = 0; y < f.height; ++y) {
        const int32_t row = turn ? f.height - 1 - y : y;
        std::memcpy(out + static_cast<size_t>(row) * pitch, data + static_cast<size_t>(y) * stride, rowBytes);
    }
    return VideoDecodeResult::OK;
}

// Walks the codes with a cursor (x, y) in stored row order. Pixels drawn before a bad code stay in
// the output.
VideoDecodeResult DecodeRle8(const AviVideoFormat& f, const uint8_t* data, uint32_t size, uint8_t* out, int32_t pitch)
{
    const int32_t width = f.width;
    const int32_t height = f.height;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t p = 0;
    while (p < size) {
        if (size - p < 2)
            return VideoDecodeResult::BAD_DATA;
        const uint32_t count = data[p];
        const uint32_t code = data[p + 1];
        p += 2;
        if (count > 0) {
            // x may equal width after a full row, and y may equal height after the last line end;
            // only drawing there is refused.
            if (y >= height || x + static_cast<int32_t>(count) > width)
                return VideoDecodeResult::BAD_DATA;
            std::memset(out + static_cast<size_t>(y) * pitch + x, static_cast<int>(code), count);
            x += static_cast<int32_t>(count);
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return VideoDecodeResult::OK;
        } else if (code == 2) {
            if (size - p < 2)
                return VideoDecodeResult::BAD_DATA;
            const int32_t dx = data[p];
            const int32_t dy = data[p + 1];
            p += 2;
            if (x + dx > width || y + dy >= height)
                return VideoDecodeResult::BAD_DATA;
            x += dx;
            y += dy;
        } else {
            // Literal pixels are padded to an even count: 5 pixels take 6 bytes, of which 5 are
            // copied.
            const uint32_t padded = code + (code & 1);
            if (size - p < padded)
                return VideoDecodeResult::BAD_DATA;
            if (y >= height || x + static_cast<int32_t>(code) > width)
                return VideoDecodeResult::BAD_DATA;
            std::memcpy(out + static_cast<size_t>(y) * pitch + x, data + p, code);
            x += static_cast<int32_t>(code);
            p += padded;
        }
    }
    return VideoDecodeResult::OK;
}

}  // namespace

uint32_t VideoRowStride(int32_t width, int bitCount)
{
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or 16 bytes.
    return static_cast<uint32_t>(((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4);
}

int HasVideoDecoder(const AviVideoFormat& format)
{
    if (format.compression == AVI_BI_RGB)
        return (format.bitCount == 8 || format.bitCount == 16 || format.bitCount == 24) ? 1 : 0;
    return (format.compression == AVI_BI_RLE8 && format.bitCount == 8) ? 1 : 0;
}

VideoDecodeResult DecodeVideoFrame(const AviVideoFormat& format, const uint8_t* data, uint32_t size, uint8_t* out,
                                   int32_t pitch, VideoRowOrder order)
{
    if (!HasVideoDecoder(format))
        return VideoDecodeResult::NO_DECODER;
    // A row must fit in the pitch, or rows would overlap: 640 pixels of 16 bits need at least
    // 1280. This also refuses a negative pitch.
    if (!out || pitch < static_cast<int32_t>(static_cast<uint32_t>(format.width) * (format.bitCount / 8u)))
        return VideoDecodeResult::BAD_DATA;
    // An empty chunk repeats the picture before it.
    if (size == 0)
        return VideoDecodeResult::OK;
    if (format.compression == AVI_BI_RLE8)
        return DecodeRle8(format, data, size, out, pitch);
    // Only uncompressed frames are ever stored top-down.
    return DecodeRaw(format, data, size, out, pitch, order == VideoRowOrder::BOTTOM_UP && format.topDown);
}
