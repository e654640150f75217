/*
 * Builds a complete AVI file in memory from a movie plan. BuildAviFile first turns sound, palette
 * changes and frames into an ordered list of pieces, because the headers need the largest frame's
 * size before the frame data is written. It then writes the headers, the pieces and the index
 * through nested Open and Close calls, which fill in each size once the content is known. Frames
 * are packed by RawFrame or, for RLE8, by EncodeRle8, which codes either a whole picture or its
 * changes from the previous one.
 */
#include "tools/sampledata/avi_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Appends the low 16 bits, low byte first, as RIFF numbers are stored; higher bits of v are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so id must have at least four: "RLE "
// needs its trailing space.
void PutId(std::vector<uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

// Overwrites four bytes already in the buffer and does not grow it; Close uses it to fill the gap
// Open left.
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Opens a chunk (or a list with its type); returns where its size goes.
size_t Open(std::vector<uint8_t>& out, const char* id, const char* listType = nullptr)
{
    PutId(out, id);
    // An offset, not a pointer, because the vector may move its bytes as it grows.
    const size_t at = out.size();
    Put32(out, 0);
    if (listType)
        PutId(out, listType);
    return at;
}

// Must be called in the reverse order of Open, since a chunk's size is everything appended after
// its size field. A list's size therefore includes its type, and its children's headers and
// padding.
void Close(std::vector<uint8_t>& out, size_t at)
{
    const size_t size = out.size() - at - 4;
    Set32(out, at, static_cast<uint32_t>(size));
    // Chunks start at even offsets. The pad byte is not in the chunk's own size but counts in the
    // enclosing list's: three data bytes store size 3 and take 8 + 3 + 1 = 12 bytes of the parent.
    if (size & 1)
        out.push_back(0);
}

void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& data)
{
    const size_t at = Open(out, id);
    out.insert(out.end(), data.begin(), data.end());
    Close(out, at);
}

int Bits(AviVideoKind kind)
{
    switch (kind) {
    case AviVideoKind::RAW16:
        return 16;
    case AviVideoKind::RAW24:
        return 24;
    case AviVideoKind::NONE:
        return 0;
    default:
        return 8;
    }
}

// Bytes per stored row, rounded up to a multiple of four. Five pixels at 24 bits are 120 bits:
// (120 + 31) / 32 = 4 words, so 16 bytes for 15 of pixels.
uint32_t Stride(int width, int bits)
{
    return static_cast<uint32_t>(((width * bits + 31) / 32) * 4);
}

// Packs one picture at the movie's depth. The frame must hold at least width * height values,
// which is not checked. The buffer starts as zeros, so the row padding needs no writing.
std::vector<uint8_t> RawFrame(const AviMoviePlan& plan, const std::vector<uint32_t>& frame)
{
    const int bits = Bits(plan.video);
    const uint32_t stride = Stride(plan.width, bits);
    std::vector<uint8_t> out(static_cast<size_t>(stride) * static_cast<size_t>(plan.height), 0);
    for (int row = 0; row < plan.height; ++row) {
        // 8-bit movies keep their top row first; the deeper ones are stored bottom-up,
        // unless the movie is top-down.
        const int y = (bits == 8 || plan.topDown) ? row : plan.height - 1 - row;
        uint8_t* line = out.data() + static_cast<size_t>(row) * stride;
        for (int x = 0; x < plan.width; ++x) {
            const uint32_t v = frame[static_cast<size_t>(y) * plan.width + x];
            if (bits == 8) {
                line[x] = static_cast<uint8_t>(v);
            } else if (bits == 16) {
                // Keeps the top five bits of each colour, red highest, and leaves bit 15 clear.
                // 0x00FF8000 becomes red 31, green 16, blue 0, that is 0x7E00, stored as 00 7E.
                const uint32_t p = (((v >> 19) & 0x1F) << 10) | (((v >> 11) & 0x1F) << 5) | ((v >> 3) & 0x1F);
                line[x * 2] = static_cast<uint8_t>(p);
                line[x * 2 + 1] = static_cast<uint8_t>(p >> 8);
            } else {
                // Bitmap order is blue, green, red, which is the low byte of 0x00RRGGBB first.
                line[x * 3] = static_cast<uint8_t>(v);
                line[x * 3 + 1] = static_cast<uint8_t>(v >> 8);
                line[x * 3 + 2] = static_cast<uint8_t>(v >> 16);
            }
        }
    }
    return out;
}

// Codes the pixels [x0, x1) of one row as runs and absolute runs.
void EncodeSpan(std::vector<uint8_t>& out, const uint32_t* row, int x0, int x1)
{
    int x = x0;
    while (x < x1) {
        int run = 1;
        while (x + run < x1 && run < 255 && row[x + run] == row[x])
            ++run;
        // A tail of one or two pixels also goes out as runs, because an absolute run needs at
        // least three: after a zero byte, the values 0, 1 and 2 are the codes for line end,
        // picture end and delta.
        if (run >= 3 || x1 - x < 3) {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(static_cast<uint8_t>(row[x]));
            x += run;
            continue;
        }
        // A literal stretch until the next run of three.
        int end = x;
        while (end < x1 && end - x < 255) {
            // This cannot stop at the first pixel, since three equal ones there were already taken
            // as a run, so each pass moves x forward. The pixels 1 2 3 3 3 give a stretch of two,
            // written as 01 01 01 02, and then the run 03 03.
            if (end + 2 < x1 && row[end] == row[end + 1] && row[end] == row[end + 2])
                break;
            ++end;
        }
        const int count = end - x;
        if (count < 3) {
            for (int i = 0; i < count; ++i) {
                out.push_back(1);
                out.push_back(static_cast<uint8_t>(row[x + i]));
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(count));
            for (int i = 0; i < count; ++i)
                out.push_back(static_cast<uint8_t>(row[x + i]));
            // Absolute runs are padded to an even number of bytes; the pad is not in the count.
            if (count & 1)
                out.push_back(0);
        }
        x = end;
    }
}

}  // namespace

// Keeps (cx, cy) equal to the position a decoder would have reached, and emits moves only when the
// next changed span lies elsewhere. Without a previous picture every pixel counts as changed, so
// each row is one span. A delta frame with no changes is just the closing 00 01.
std::vector<uint8_t> EncodeRle8(const uint32_t* picture, const uint32_t* previous, int width, int height)
{
    std::vector<uint8_t> out;
    int cx = 0;
    int cy = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = picture + static_cast<size_t>(y) * width;
        const uint32_t* before = previous ? previous + static_cast<size_t>(y) * width : nullptr;
        int x = 0;
        while (x < width) {
            if (before && row[x] == before[x]) {
                ++x;
                continue;
            }
            // A changed span, taking in gaps of fewer than four unchanged pixels.
            int end = x + 1;  // one past the last changed pixel
            for (int probe = x + 1; probe < width && probe - end < 4; ++probe)
                if (!before || row[probe] != before[probe])
                    end = probe + 1;
            // Move the cursor from (cx, cy) to (x, y).
            if (cy < y && x < cx) {
                out.push_back(0);
                out.push_back(0);
                cx = 0;
                ++cy;
            }
            // Each offset is one byte, so a longer move takes several deltas: 300 columns become
            // 255 and then 45.
            while (cy < y || cx < x) {
                const int dx = std::min(x - cx, 255);
                const int dy = std::min(y - cy, 255);
                out.push_back(0);
                out.push_back(2);
                out.push_back(static_cast<uint8_t>(dx));
                out.push_back(static_cast<uint8_t>(dy));
                cx += dx;
                cy += dy;
            }
            EncodeSpan(out, row, x, end);
            cx = end;
            x = end;
        }
        // Key frames end each row but the last explicitly, which leaves the cursor at the next
        // row's start, so they contain no deltas.
        if (!previous && y + 1 < height) {
            out.push_back(0);
            out.push_back(0);
            cx = 0;
            cy = y + 1;
        }
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

// Trusts the plan's numbers: rate must not be zero when there is video, and channels and bits must
// give at least one byte per sample frame when there is sound. A video kind without frames counts
// as no video.
std::vector<uint8_t> BuildAviFile(const AviMoviePlan& plan)
{
    const bool hasVideo = plan.video != AviVideoKind::NONE && !plan.frames.empty();
    const bool hasSound = !plan.sound.empty();
    const uint32_t align = static_cast<uint32_t>(plan.channels) * (plan.bits / 8u);
    const int bits = Bits(plan.video);
    const uint32_t frameCount = hasVideo ? static_cast<uint32_t>(plan.frames.size()) : 0;
    // Counts whole sample frames, one sample for each channel. Bytes left over at the end are not
    // written.
    const uint32_t soundSamples = hasSound ? static_cast<uint32_t>(plan.sound.size() / align) : 0;

    // The chunks of 'movi' in order, each with its id, data and key flag.
    struct Piece {
        std::string id;
        std::vector<uint8_t> data;
        bool key;
    };
    std::vector<Piece> pieces;
    const std::string video = plan.video == AviVideoKind::RLE8 ? "00dc" : "00db";
    // The digits are the stream number, which must follow the order of the stream headers below:
    // video first when there is any, then sound.
    const std::string soundId = hasVideo ? "01wb" : "00wb";
    uint32_t soundDone = 0;
    // Queues the sound from soundDone to the given sample and moves soundDone there. Targets past
    // the end are clamped and targets already reached add nothing, so callers may overshoot or
    // repeat.
    auto soundUpTo = [&](uint64_t sample) {
        sample = std::min<uint64_t>(sample, soundSamples);
        if (sample <= soundDone)
            return;
        pieces.push_back({soundId,
                          std::vector<uint8_t>(plan.sound.begin() + static_cast<long>(soundDone) * align,
                                               plan.sound.begin() + static_cast<long>(sample) * align),
                          true});
        soundDone = static_cast<uint32_t>(sample);
    };
    uint32_t largest = 0;
    // At 10 frames a second and 22050 Hz, frame 0 is preceded by samples up to 2205 and frame 1 by
    // those up to 4410. Each target is computed from the start of the movie, so rounding does not
    // add up. A palette change goes after the sound and before its frame.
    for (uint32_t i = 0; i < frameCount; ++i) {
        // Sound first: up to the end of this frame's time.
        soundUpTo((uint64_t{i + 1} * plan.scale * plan.soundRate) / plan.rate);
        for (const AviPaletteChange& change : plan.paletteChanges) {
            if (change.frame != static_cast<int>(i))
                continue;
            std::vector<uint8_t> data;
            data.push_back(static_cast<uint8_t>(change.first));
            // The count is one byte, and a full table of 256 entries is stored as 0.
            data.push_back(static_cast<uint8_t>(change.colours.size() & 0xFF));
            Put16(data, 0);
            for (const auto& c : change.colours) {
                data.insert(data.end(), c.begin(), c.end());
                data.push_back(0);
            }
            pieces.push_back({"00pc", data, false});
        }
        bool key = true;
        std::vector<uint8_t> data;
        if (plan.video == AviVideoKind::RLE8) {
            // With keyEvery 3, frames 0, 3 and 6 are keys. Frame 0 is a key for any value, so
            // frames[i - 1] is never read before the start.
            key = plan.keyEvery <= 1 || (i % static_cast<uint32_t>(plan.keyEvery)) == 0;
            data = EncodeRle8(plan.frames[i].data(), key ? nullptr : plan.frames[i - 1].data(), plan.width,
                              plan.height);
        } else {
            data = RawFrame(plan, plan.frames[i]);
        }
        largest = std::max(largest, static_cast<uint32_t>(data.size()));
        pieces.push_back({video, std::move(data), key});
    }
    // Sound alone is cut by time: 500 ms at 22050 Hz makes chunks of 11025 samples. The chunk must
    // come to at least one sample, or the loop would not advance.
    if (!hasVideo) {
        const uint64_t chunk = (uint64_t{plan.soundRate} * plan.soundChunkMs) / 1000;
        for (uint64_t s = chunk; soundDone < soundSamples; s += chunk)
            soundUpTo(s);
    }
    // Writes whatever sound outlasts the last frame; after the sound-only loop nothing is left.
    soundUpTo(soundSamples);

    std::vector<uint8_t> out;
    const size_t riff = Open(out, "RIFF", "AVI ");
    const size_t hdrl = Open(out, "LIST", "hdrl");
    {
        const size_t avih = Open(out, "avih");
        const uint32_t usPerFrame = hasVideo ? static_cast<uint32_t>((uint64_t{plan.scale} * 1000000) / plan.rate) : 0;
        Put32(out, usPerFrame);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0x10);  // has an index
        Put32(out, frameCount);
        Put32(out, 0);
        Put32(out, (hasVideo ? 1u : 0u) + (hasSound ? 1u : 0u));
        Put32(out, largest);
        Put32(out, static_cast<uint32_t>(plan.width));
        Put32(out, static_cast<uint32_t>(plan.height));
        for (int i = 0; i < 4; ++i)
            Put32(out, 0);
        Close(out, avih);
    }
    if (hasVideo) {
        const size_t strl = Open(out, "LIST", "strl");
        const size_t strh = Open(out, "strh");
        PutId(out, "vids");
        PutId(out, plan.video == AviVideoKind::RLE8 ? "RLE " : "DIB ");
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, plan.scale);
        Put32(out, plan.rate);
        Put32(out, 0);
        Put32(out, frameCount);
        Put32(out, largest);
        Put32(out, 0xFFFFFFFFu);
        Put32(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<uint32_t>(plan.width));
        Put16(out, static_cast<uint32_t>(plan.height));
        Close(out, strh);
        const size_t strf = Open(out, "strf");
        Put32(out, 40);
        Put32(out, static_cast<uint32_t>(plan.width));
        // A negative height marks rows stored top first, matching the row order RawFrame chooses
        // for topDown.
        Put32(out, static_cast<uint32_t>(plan.topDown ? -plan.height : plan.height));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(bits));
        Put32(out, plan.video == AviVideoKind::RLE8 ? 1u : 0u);
        Put32(out, Stride(plan.width, bits) * static_cast<uint32_t>(plan.height));
        Put32(out, 0);
        Put32(out, 0);
        const uint32_t colours = bits == 8 ? static_cast<uint32_t>(plan.colours.size()) : 0;
        Put32(out, colours);
        Put32(out, 0);
        for (uint32_t i = 0; i < colours; ++i) {
            // The colour table is stored blue, green, red, zero, whereas the palette changes above
            // keep red first.
            out.push_back(plan.colours[i][2]);
            out.push_back(plan.colours[i][1]);
            out.push_back(plan.colours[i][0]);
            out.push_back(0);
        }
        Close(out, strf);
        Close(out, strl);
    }
    if (hasSound) {
        const size_t strl = Open(out, "LIST", "strl");
        const size_t strh = Open(out, "strh");
        PutId(out, "auds");
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 0);
        // Scale and rate are in bytes, and their quotient is the sample rate: 16-bit mono at 22050
        // Hz gives 44100 / 2.
        Put32(out, align);
        Put32(out, plan.soundRate * align);
        Put32(out, 0);
        Put32(out, soundSamples);
        Put32(out, 0);
        Put32(out, 0xFFFFFFFFu);
        Put32(out, align);
        for (int i = 0; i < 4; ++i)
            Put16(out, 0);
        Close(out, strh);
        const size_t strf = Open(out, "strf");
        Put16(out, 1);
        Put16(out, plan.channels);
        Put32(out, plan.soundRate);
        Put32(out, plan.soundRate * align);
        Put16(out, align);
        Put16(out, plan.bits);
        // The 18-byte format ends with a 16-bit count of extra bytes, here zero; the 16-byte one
        // stops before it.
        if (plan.soundFormatBytes >= 18)
            Put16(out, 0);
        Close(out, strf);
        Close(out, strl);
    }
    Close(out, hdrl);

    const size_t movi = Open(out, "LIST", "movi");
    // Index offsets count from the 'movi' type, just past the size field, so the first chunk is at
    // 4.
    const size_t moviType = movi + 4;
    std::vector<uint8_t> index;
    for (const Piece& piece : pieces) {
        PutId(index, piece.id.c_str());
        Put32(index, piece.key ? 0x10u : 0u);
        // Taken before PutChunk appends the piece, while the end of the buffer is still where its
        // id will go.
        Put32(index, static_cast<uint32_t>(out.size() - moviType));
        Put32(index, static_cast<uint32_t>(piece.data.size()));
        PutChunk(out, piece.id.c_str(), piece.data);
    }
    Close(out, movi);
    PutChunk(out, "idx1", index);
    Close(out, riff);
    return out;
}

// Compares at each byte offset instead of following chunk sizes, so a wrong size does not stop it.
// The result points at the id itself; a chunk's size field is four bytes further on.
long FindAviChunk(const std::vector<uint8_t>& file, const char id[4])
{
    for (size_t i = 0; i + 4 <= file.size(); ++i)
        if (std::memcmp(file.data() + i, id, 4) == 0)
            return static_cast<long>(i);
    return -1;
}
