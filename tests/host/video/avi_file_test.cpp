/*
 * Opens small generated movies from memory, damages chosen fields and checks what the AVI reader
 * and the frame decoder make of them. A test builds a good file, finds a chunk by its id,
 * overwrites bytes at an offset in it and opens the result. A file that opens is then asked for
 * streams, frames, palettes and sound, and a refused one must name its reason. The decoder tests
 * at the end need no file: they hand a format and coded bytes to DecodeVideoFrame and compare the
 * pixels.
 */
#include "host/video/avi_file.h"
#include "host/video/video_decoders.h"
#include "tests/fixtures/small_movies.h"
#include "tools/sampledata/avi_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The n-th (0-based) chunk with the id, or -1.
long FindNth(const Bytes& file, const char* id, int n)
{
    long from = 0;
    for (;;) {
        // The search takes a whole block, so the part not yet searched is copied and the position
        // found is relative to from.
        const Bytes rest(file.begin() + from, file.end());
        const long at = FindAviChunk(rest, id);
        if (at < 0)
            return -1;
        // n counts down the matches still to skip: with n = 1 the first match leaves 0 and the
        // second is returned.
        if (n-- == 0)
            return from + at;
        // Steps over the id just found, or the next search would find it again.
        from += at + 4;
    }
}

// Writes the low byte first, the order AVI fields use. Nothing checks at, so a caller has to have
// found its chunk.
void Put32(Bytes& b, long at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[static_cast<size_t>(at + i)] = static_cast<uint8_t>(v >> (8 * i));
}

void Put16(Bytes& b, long at, uint16_t v)
{
    b[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
    b[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(v >> 8);
}

uint32_t Get32(const Bytes& b, long at)
{
    uint32_t v = 0;
    // Goes from the highest byte down, so the one read last ends up lowest; this undoes Put32.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b[static_cast<size_t>(at + i)];
    return v;
}

// Cuts the file inside the chunk (keeping the RIFF size true), so the chunk's own size
// passes its parent.
void CutInside(Bytes& b, const char* id)
{
    const long at = FindNth(b, id, 0);
    // Keeps the id, the size field and two bytes of the body, so the chunk promises more than is
    // left.
    b.resize(static_cast<size_t>(at + 10));
    // The RIFF size does not count its own first 8 bytes. Were it left as it was, the file could
    // be refused for that and the cut chunk would not be tested.
    Put32(b, 4, static_cast<uint32_t>(b.size() - 8));
}

AviResult Open(const Bytes& b, AviFile** file, std::string* reason)
{
    return AviOpenMemory(b.data(), b.size(), file, reason);
}

}  // namespace

TEST(AviFile, SmallMoviesOpenWithTheirStreamsFramesAndSound)
{
    const Bytes bytes = SmallMovieBytes(AviVideoKind::RLE8, true);
    AviFile* file = nullptr;
    ASSERT_EQ(Open(bytes, &file, nullptr), AviResult::OK);
    ASSERT_EQ(AviStreamCount(file), 2);
    AviStreamInfo video{}, sound{};
    ASSERT_EQ(AviGetStreamInfo(file, 0, &video), AviResult::OK);
    ASSERT_EQ(AviGetStreamInfo(file, 1, &sound), AviResult::OK);
    EXPECT_EQ(video.type, AVI_STREAM_VIDEO);
    EXPECT_EQ(video.length, 12u);
    EXPECT_EQ(sound.type, AVI_STREAM_AUDIO);
    // Twelve frames at ten a second last 1.2 seconds, hence the rate times 12 / 10.
    EXPECT_EQ(sound.length, SMALL_MOVIE_SOUND_RATE * 12 / 10);
    // Keys 0, 4, 8: each frame's key is the last of them at or before it.
    const int keys[12] = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8};
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(AviFindKeyFrame(file, 0, f), keys[f]) << f;
    // A sound stream has no key frames, however far its samples go.
    EXPECT_EQ(AviFindKeyFrame(file, 1, static_cast<int32_t>(sound.length) - 1), 0);
    // A frame number far past the end is not an error here and gives the last key frame, unlike
    // AviReadFrame, which refuses 12 as well as -1.
    EXPECT_EQ(AviFindKeyFrame(file, 0, 1000000), 8);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(AviReadFrame(file, 0, 12, &data, &size), AviResult::BAD_FRAME);
    EXPECT_EQ(AviReadFrame(file, 0, -1, &data, &size), AviResult::BAD_FRAME);
    // The palette change shows from frame 2 on.
    HostPaletteEntry colours[256];
    // Frame 1 still has the colour the movie was made with, so a palette change must not be
    // applied to frames ahead of it.
    ASSERT_EQ(AviFramePalette(file, 0, 1, colours), AviResult::OK);
    EXPECT_EQ(colours[2].blue, SmallMovieColour(2) & 0xFF);
    ASSERT_EQ(AviFramePalette(file, 0, 2, colours), AviResult::OK);
    EXPECT_EQ(colours[2].blue, 0xF8);
    EXPECT_EQ(colours[2].red, 0);
    // Sound across chunk ends, and past the end: 0 bytes.
    std::vector<uint8_t> pcm(4000);
    uint32_t got = 0;
    ASSERT_EQ(AviReadSound(file, 1, 700, 1000, pcm.data(), static_cast<uint32_t>(pcm.size()), &got), AviResult::OK);
    // A sample is one 16-bit value, so 1000 of them fill 2000 bytes although the buffer has room
    // for 4000.
    ASSERT_EQ(got, 2000u);
    // Joins the low and the high byte into a signed sample. Sample i of the block is sample 700 +
    // i of the ramp, so a slip at a chunk's end shows at once.
    for (uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(static_cast<int16_t>(pcm[i * 2] | (pcm[i * 2 + 1] << 8)), SmallMovieRamp(700 + i)) << i;
    ASSERT_EQ(AviReadSound(file, 1, sound.length - 10, 1000, pcm.data(), 4000, &got), AviResult::OK);
    // Ten samples are left, which makes 20 bytes; a short read is still OK.
    EXPECT_EQ(got, 20u);
    ASSERT_EQ(AviReadSound(file, 1, sound.length, 1000, pcm.data(), 4000, &got), AviResult::OK);
    EXPECT_EQ(got, 0u);
    // A capacity smaller than asked takes whole sample frames only.
    ASSERT_EQ(AviReadSound(file, 1, 0, 1000, pcm.data(), 7, &got), AviResult::OK);
    EXPECT_EQ(got, 6u);
    AviClose(file);
}

TEST(AviFile, DamagedFilesAreRefusedWithTheirReason)
{
    // One way of spoiling a good movie. sound asks for a second stream, which the rows that change
    // the second strh or strf need.
    struct Case {
        const char* name;
        bool sound;
        std::function<void(Bytes&)> damage;
        bool opens;
        const char* reasonPart;  // null: any reason
    };
    // The undamaged first row shows that the generated movie opens, so the refusals below it come
    // from the damage. In the offsets, 8 skips a chunk's id and size and the number after it is
    // the field's place in the body: in the first strf 4 is the width, 8 the height, 14 the bits
    // and 32 the colour count; in the second one 2 is the channels, 4 the rate and 12 the block
    // align.
    const Case cases[] = {
        {"whole", true, [](Bytes&) {}, true, nullptr},
        {"cut in avih", false, [](Bytes& b) { CutInside(b, "avih"); }, false, nullptr},
        {"cut in strh", false, [](Bytes& b) { CutInside(b, "strh"); }, false, nullptr},
        {"cut in strf", false, [](Bytes& b) { CutInside(b, "strf"); }, false, nullptr},
        {"cut in movi", false, [](Bytes& b) { CutInside(b, "00dc"); }, false, nullptr},
        {"cut in idx1", false, [](Bytes& b) { CutInside(b, "idx1"); }, false, nullptr},
        {"RIFF past the file", false, [](Bytes& b) { Put32(b, 4, static_cast<uint32_t>(b.size())); }, false,
         "RIFF size"},
        {"strh past its list", false,
         [](Bytes& b) {
             // Just the chunk's size grows and the file stays whole, so the check has to compare
             // the chunk with its list and not with the end of the file.
             const long at = FindNth(b, "strh", 0);
             Put32(b, at + 4, Get32(b, at + 4) + 1000);
         },
         false, "passes its parent"},
        {"short strf", false, [](Bytes& b) { Put32(b, FindNth(b, "strf", 0) + 4, 30); }, false, nullptr},
        {"257 colours", false, [](Bytes& b) { Put32(b, FindNth(b, "strf", 0) + 8 + 32, 257); }, false, "colours"},
        {"width 0", false, [](Bytes& b) { Put32(b, FindNth(b, "strf", 0) + 8 + 4, 0); }, false, "size"},
        {"width 4097", false, [](Bytes& b) { Put32(b, FindNth(b, "strf", 0) + 8 + 4, 4097); }, false, "size"},
        {"RLE8 top-down", false, [](Bytes& b) { Put32(b, FindNth(b, "strf", 0) + 8 + 8, static_cast<uint32_t>(-6)); },
         false, "top-down"},
        {"4 bits", false, [](Bytes& b) { Put16(b, FindNth(b, "strf", 0) + 8 + 14, 4); }, false, "bits"},
        {"RLE4",
         false,
         [](Bytes& b) {
             // Both fields change together, because 4-bit pixels with compression 2 form a
             // consistent format. It is refused for its bits and not for a mismatch.
             Put16(b, FindNth(b, "strf", 0) + 8 + 14, 4);
             Put32(b, FindNth(b, "strf", 0) + 8 + 16, 2);
         },
         false, "bits"},
        {"scale 0", false, [](Bytes& b) { Put32(b, FindNth(b, "strh", 0) + 8 + 20, 0); }, false, "scale"},
        {"rate 0", false, [](Bytes& b) { Put32(b, FindNth(b, "strh", 0) + 8 + 24, 0); }, false, "rate"},
        {"wrong align", true, [](Bytes& b) { Put16(b, FindNth(b, "strf", 1) + 8 + 12, 4); }, false, "align"},
        {"sample size 0", true, [](Bytes& b) { Put32(b, FindNth(b, "strh", 1) + 8 + 44, 0); }, false, "sample size"},
        {"3 channels", true, [](Bytes& b) { Put16(b, FindNth(b, "strf", 1) + 8 + 2, 3); }, false, "channels"},
        {"rate 7999", true, [](Bytes& b) { Put32(b, FindNth(b, "strf", 1) + 8 + 4, 7999); }, false, "rate"},
        {"index entry outside movi", false,
         [](Bytes& b) {
             // Index entries are 16 bytes long and follow the 8 bytes of the chunk's head, so this
             // is the second entry. Its offset field lies 8 bytes in.
             const long entry = FindNth(b, "idx1", 0) + 8 + 16;
             Put32(b, entry + 8, Get32(b, entry + 8) + 100000);
         },
         false, "not on its chunk"},
        {"index entry of another id", false,
         [](Bytes& b) {
             const long entry = FindNth(b, "idx1", 0) + 8 + 16;
             // Copies four characters without the closing zero, which would overwrite the field
             // after the id.
             std::memcpy(b.data() + entry, "00db", 4);
         },
         false, "not on its chunk"},
        {"index entry of another size", false,
         [](Bytes& b) {
             // Now the third entry, whose size lies 12 bytes in. An entry is held against the
             // chunk it points at, so a wrong size is caught even where the offset is right.
             const long entry = FindNth(b, "idx1", 0) + 8 + 32;
             Put32(b, entry + 12, Get32(b, entry + 12) + 2);
         },
         false, "not on its chunk"},
        {"no index", false, [](Bytes& b) { std::memcpy(b.data() + FindNth(b, "idx1", 0), "junk", 4); }, false,
         "no index"},
        {"palette change past the palette", false,
         [](Bytes& b) {
             // The first byte is the first colour to change and the second is how many: 255 + 2 =
             // 257 runs past the 256 entries.
             b[static_cast<size_t>(FindNth(b, "00pc", 0) + 8)] = 255;
             b[static_cast<size_t>(FindNth(b, "00pc", 0) + 9)] = 2;
         }, false, "palette change"},
    };
    for (const Case& c : cases) {
        Bytes bytes = SmallMovieBytes(AviVideoKind::RLE8, c.sound);
        c.damage(bytes);
        AviFile* file = nullptr;
        std::string reason;
        const AviResult r = Open(bytes, &file, &reason);
        if (c.opens) {
            EXPECT_EQ(r, AviResult::OK) << c.name << ": " << reason;
        } else {
            EXPECT_EQ(r, AviResult::BAD_FILE) << c.name;
            // A refusal hands out no file, so a caller has nothing to close, and the reason text
            // must not be empty.
            EXPECT_EQ(file, nullptr) << c.name;
            EXPECT_FALSE(reason.empty()) << c.name;
            if (c.reasonPart) {
                EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.name << ": " << reason;
            }
        }
        // Also reached with a null file after a refusal, so closing null has to do nothing.
        AviClose(file);
    }
}

TEST(AviFile, EveryHeaderFieldAPlayerUsesIsBoundedByTheFile)
{
    // Offsets inside the first 'strh' (video) and 'strf' (the bitmap header).
    constexpr long START = 28, LENGTH = 32, SUGGESTED = 36, SCALE = 20, RATE = 24;
    // reasonPart decides the outcome here: null means the movie must open, and text has to be
    // found in the reason for refusing.
    struct Case {
        const char* name;
        AviVideoKind kind;
        bool topDown;
        std::function<void(Bytes&)> damage;
        const char* reasonPart;  // null: opens
    };
    // n picks the stream, 0 for the video and 1 for the sound, and the 8 skips the chunk's id and
    // size.
    auto strh = [](Bytes& b, int n, long field, uint32_t v) { Put32(b, FindNth(b, "strh", n) + 8 + field, v); };
    auto strf = [](Bytes& b, long field, uint32_t v) { Put32(b, FindNth(b, "strf", 0) + 8 + field, v); };
    // Many rows come in pairs on both sides of a limit. Start frame 11 is the last of 12 and opens
    // while 12 does not; a rate of 1000 opens while 1001 does not. The movie plays 10 frames a
    // second at scale 1, so scale 20 makes half a frame. A height of -2^31 has no positive 32-bit
    // counterpart, so it must be refused before its sign is turned.
    const Case cases[] = {
        {"top-down 8 bits", AviVideoKind::RAW8, true, [](Bytes&) {}, nullptr},
        {"top-down 24 bits", AviVideoKind::RAW24, true, [](Bytes&) {}, nullptr},
        {"suggested size of 256 MB", AviVideoKind::RAW8, false,
         [&](Bytes& b) { strh(b, 0, SUGGESTED, AVI_MAX_FILE_BYTES); }, nullptr},
        {"suggested size of 4 GB", AviVideoKind::RAW8, false, [&](Bytes& b) { strh(b, 0, SUGGESTED, 0xFFFFFFFFu); },
         "suggested buffer size"},
        {"sound's suggested size past 256 MB", AviVideoKind::RAW8, false,
         [&](Bytes& b) { strh(b, 1, SUGGESTED, AVI_MAX_FILE_BYTES + 1); }, "suggested buffer size"},
        {"last start frame", AviVideoKind::RLE8, false, [&](Bytes& b) { strh(b, 0, START, 11); }, nullptr},
        {"start frame past the frames", AviVideoKind::RLE8, false, [&](Bytes& b) { strh(b, 0, START, 12); },
         "start frame"},
        {"start frame near 2^32", AviVideoKind::RLE8, false, [&](Bytes& b) { strh(b, 0, START, 0xFFFFFFF0u); },
         "start frame"},
        {"frame count 0", AviVideoKind::RAW16, false, [&](Bytes& b) { strh(b, 0, LENGTH, 0); }, "no frame"},
        {"1000 frames a second", AviVideoKind::RAW8, false, [&](Bytes& b) { strh(b, 0, RATE, 1000); }, nullptr},
        {"1001 frames a second", AviVideoKind::RAW8, false, [&](Bytes& b) { strh(b, 0, RATE, 1001); },
         "frames a second"},
        {"rate near 2^32", AviVideoKind::RAW8, false, [&](Bytes& b) { strh(b, 0, RATE, 0xFFFFFFFFu); },
         "frames a second"},
        {"half a frame a second", AviVideoKind::RAW8, false, [&](Bytes& b) { strh(b, 0, SCALE, 20); },
         "frames a second"},
        {"height -2049", AviVideoKind::RAW24, false, [&](Bytes& b) { strf(b, 8, static_cast<uint32_t>(-2049)); },
         "size"},
        {"height -2^31", AviVideoKind::RAW24, false, [&](Bytes& b) { strf(b, 8, 0x80000000u); }, "size"},
        {"width -2^31", AviVideoKind::RAW24, false, [&](Bytes& b) { strf(b, 4, 0x80000000u); }, "size"},
        {"frames shorter than a wider picture", AviVideoKind::RAW16, false, [&](Bytes& b) { strf(b, 4, 9); },
         "shorter than its picture"},
        {"frames shorter than a taller top-down picture", AviVideoKind::RAW8, true,
         [&](Bytes& b) { strf(b, 8, static_cast<uint32_t>(-7)); }, "shorter than its picture"},
        {"RLE8 frames longer than a 1 x 1 picture needs", AviVideoKind::RLE8, false,
         [&](Bytes& b) {
             // With the picture down to one pixel, the frames written for the full size are longer
             // than such a picture could need. Uncompressed frames may be longer than their
             // picture, as the row after this one shows.
             strf(b, 4, 1);
             strf(b, 8, 1);
         },
         "RLE8 frame longer"},
        {"uncompressed frames longer than their picture", AviVideoKind::RAW24, false, [&](Bytes& b) { strf(b, 8, 5); },
         nullptr},
    };
    for (const Case& c : cases) {
        AviMoviePlan plan = SmallMoviePlan(c.kind, true);
        // The damage comes after the file is built, so the frames keep the planned size and the
        // header alone says otherwise.
        plan.topDown = c.topDown;
        Bytes bytes = BuildAviFile(plan);
        c.damage(bytes);
        AviFile* file = nullptr;
        std::string reason;
        const AviResult r = Open(bytes, &file, &reason);
        if (!c.reasonPart) {
            EXPECT_EQ(r, AviResult::OK) << c.name << ": " << reason;
            AviVideoFormat format{};
            ASSERT_EQ(AviGetVideoFormat(file, 0, &format), AviResult::OK) << c.name;
            EXPECT_EQ(format.topDown, c.topDown ? 1 : 0) << c.name;
            // The sign of the stored height is moved into topDown, so users of the format can loop
            // over height without looking at it.
            EXPECT_GT(format.height, 0) << c.name;
        } else {
            EXPECT_EQ(r, AviResult::BAD_FILE) << c.name;
            EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.name << ": " << reason;
        }
        AviClose(file);
    }
}

TEST(AviFile, FormatsTakenAsTheyAreAndLengthsBoundByTheIndex)
{
    // A 16-byte sound format is taken; another sound tag keeps the stream but silent.
    AviMoviePlan plan = SmallMoviePlan(AviVideoKind::RAW8, true);
    plan.soundFormatBytes = 16;
    Bytes bytes = BuildAviFile(plan);
    AviFile* file = nullptr;
    ASSERT_EQ(Open(bytes, &file, nullptr), AviResult::OK);
    AviSoundFormat sound{};
    ASSERT_EQ(AviGetSoundFormat(file, 1, &sound), AviResult::OK);
    // A 16-byte format ends before the field for the extra size, so that size must be given as 0
    // and not read from the bytes behind.
    EXPECT_EQ(sound.extraSize, 0);
    AviClose(file);

    bytes = SmallMovieBytes(AviVideoKind::RAW8, true);
    // Changes the format tag, the first field of the second strf. The stream is still listed but
    // reading its sound is refused, and the video has to play on regardless.
    Put16(bytes, FindNth(bytes, "strf", 1) + 8, 2);
    ASSERT_EQ(Open(bytes, &file, nullptr), AviResult::OK);
    uint8_t pcm[16];
    uint32_t got = 0;
    EXPECT_EQ(AviReadSound(file, 1, 0, 4, pcm, sizeof pcm, &got), AviResult::BAD_STREAM);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(AviReadFrame(file, 0, 11, &data, &size), AviResult::OK);
    AviClose(file);

    // A header claiming more frames than the index holds: the index's count.
    bytes = SmallMovieBytes(AviVideoKind::RAW8, false);
    Put32(bytes, FindNth(bytes, "strh", 0) + 8 + 32, 100);
    ASSERT_EQ(Open(bytes, &file, nullptr), AviResult::OK);
    AviStreamInfo info{};
    ASSERT_EQ(AviGetStreamInfo(file, 0, &info), AviResult::OK);
    // The smaller count wins. Taking the header's 100 would let a player ask for frames that have
    // no data.
    EXPECT_EQ(info.length, 12u);
    AviClose(file);

    // Offsets from the file's start are read as well as from 'movi'.
    bytes = SmallMovieBytes(AviVideoKind::RAW8, false);
    const long movi = FindNth(bytes, "movi", 0);
    const long index = FindNth(bytes, "idx1", 0);
    // An entry is 16 bytes, so the chunk's size divided by 16 gives their number.
    const uint32_t entries = Get32(bytes, index + 4) / 16;
    for (uint32_t i = 0; i < entries; ++i) {
        const long entry = index + 8 + static_cast<long>(i) * 16;
        // The offsets were counted from the word 'movi'; adding its place in the file makes them
        // count from the start of the file.
        Put32(bytes, entry + 8, Get32(bytes, entry + 8) + static_cast<uint32_t>(movi));
    }
    ASSERT_EQ(Open(bytes, &file, nullptr), AviResult::OK);
    ASSERT_EQ(AviReadFrame(file, 0, 5, &data, &size), AviResult::OK);
    // One byte is one pixel here and the rows have no padding, so the second row begins one width
    // in.
    EXPECT_EQ(data[static_cast<size_t>(SMALL_MOVIE_WIDTH)], 5) << "frame 5's second row";
    AviClose(file);
}

TEST(AviFile, EveryCutOfAMovieIsRefusedOrReadInside)
{
    // Under the sanitizers this shows no read outside the block for any length.
    const Bytes whole = SmallMovieBytes(AviVideoKind::RLE8, true);
    // Starts with an empty block. A step of 7 also makes odd lengths, so the cuts fall inside
    // fields as well as between them.
    for (size_t n = 0; n < whole.size(); n += 7) {
        // A block of its own with exactly this length; reading on in the whole movie would hide an
        // overrun from the sanitizer.
        Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
        AviFile* file = nullptr;
        // A refusal is a good answer. If the cut opens, its frames are tried and may fail one by
        // one, since the point is what gets read and not the result.
        if (Open(cut, &file, nullptr) == AviResult::OK) {
            // With 8 bytes to a row this has room for 8 rows.
            uint8_t out[64];
            const uint8_t* data = nullptr;
            uint32_t size = 0;
            AviVideoFormat format{};
            ASSERT_EQ(AviGetVideoFormat(file, 0, &format), AviResult::OK);
            for (int f = 0; f < 12; ++f)
                if (AviReadFrame(file, 0, f, &data, &size) == AviResult::OK)
                    (void)DecodeVideoFrame(format, data, size, out, 8);
        }
        AviClose(file);
    }
}

TEST(AviFile, MissingAndOverLargeFilesAreRefused)
{
    AviFile* file = nullptr;
    std::string reason;
    EXPECT_EQ(AviOpenFile("/nonexistent/movie.avi", &file, &reason), AviResult::NO_FILE);
    EXPECT_EQ(file, nullptr);
    uint8_t one = 0;
    // Just one byte exists behind the claimed size, so the limit has to be checked before any data
    // is read. size_t keeps the + 1 from being worked out in a narrower type.
    EXPECT_EQ(AviOpenMemory(&one, size_t{AVI_MAX_FILE_BYTES} + 1, &file, &reason), AviResult::TOO_LARGE);
}

namespace {

// Fills in the fields the decoder tests need and leaves the rest zero, so the picture is not
// top-down.
AviVideoFormat Rle8Format(int width, int height)
{
    AviVideoFormat f{};
    f.headerSize = 40;
    f.width = width;
    f.height = height;
    f.bitCount = 8;
    f.compression = AVI_BI_RLE8;
    return f;
}

}  // namespace

TEST(VideoDecoders, Rle8CodesDrawTheirPixelsAndBadCodesAreErrors)
{
    // 4 x 3 pictures over a picture of 0xEE; rows in file order.
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        VideoDecodeResult result;
        std::vector<uint8_t> picture;  // 12 pixels, when OK
    };
    // Marks pixels that no code has drawn. The codes draw small values, so a marker left in a
    // picture shows a pixel that was skipped.
    const uint8_t E = 0xEE;
    // Codes are pairs. 3, 7 draws three 7s; 0, 0 ends a row; 0, 1 ends the picture; 0 with a count
    // of 3 or more copies that many bytes, plus a pad byte if the count is odd. In the delta row
    // 1, 5 draws at column 0 and moves to column 1, then 0, 2, 2, 1 goes two right and one down to
    // column 3 of the second row, where the 6 lands as pixel 7.
    const Case cases[] = {
        {"runs and line ends", {3, 7, 1, 8, 0, 0, 4, 9, 0, 1}, VideoDecodeResult::OK,
         {7, 7, 7, 8, 9, 9, 9, 9, E, E, E, E}},
        {"odd absolute run, padded", {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, VideoDecodeResult::OK,
         {1, 2, 3, 4, E, E, E, E, E, E, E, E}},
        {"even absolute run", {0, 4, 1, 2, 3, 4, 0, 1}, VideoDecodeResult::OK, {1, 2, 3, 4, E, E, E, E, E, E, E, E}},
        {"delta", {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, VideoDecodeResult::OK, {5, E, E, E, E, E, E, 6, E, E, E, E}},
        {"ends before the end code", {2, 3}, VideoDecodeResult::OK, {3, 3, E, E, E, E, E, E, E, E, E, E}},
        {"stops at the end code", {1, 3, 0, 1, 4, 4}, VideoDecodeResult::OK, {3, E, E, E, E, E, E, E, E, E, E, E}},
        {"run past its row", {5, 1}, VideoDecodeResult::BAD_DATA, {}},
        {"run after the last row", {0, 0, 0, 0, 0, 0, 1, 1}, VideoDecodeResult::BAD_DATA, {}},
        {"absolute run past its row", {2, 1, 0, 3, 1, 2, 3, 0}, VideoDecodeResult::BAD_DATA, {}},
        {"delta past its row", {0, 2, 5, 0}, VideoDecodeResult::BAD_DATA, {}},
        {"delta past the picture", {0, 2, 0, 3}, VideoDecodeResult::BAD_DATA, {}},
        {"cut after a count", {3}, VideoDecodeResult::BAD_DATA, {}},
        {"cut inside a delta", {0, 2, 1}, VideoDecodeResult::BAD_DATA, {}},
        {"cut inside an absolute run", {0, 3, 1, 2}, VideoDecodeResult::BAD_DATA, {}},
        {"cut before an absolute run's pad", {0, 3, 1, 2, 3}, VideoDecodeResult::BAD_DATA, {}},
    };
    const AviVideoFormat format = Rle8Format(4, 3);
    for (const Case& c : cases) {
        std::vector<uint8_t> out(12, E);
        EXPECT_EQ(DecodeVideoFrame(format, c.data.data(), static_cast<uint32_t>(c.data.size()), out.data(), 4),
                  c.result)
            << c.name;
        // After bad data the picture is not compared, as the codes before the error may have drawn
        // already.
        if (c.result == VideoDecodeResult::OK) {
            EXPECT_EQ(out, c.picture) << c.name;
        }
    }
}

TEST(VideoDecoders, WrittenDeltaFramesRebuildEveryPictureOverTheOneBefore)
{
    // Pictures that change in places; each delta decoded over the picture before it.
    const int w = 21, h = 5;
    std::vector<std::vector<uint32_t>> pictures;
    for (int f = 0; f < 6; ++f) {
        std::vector<uint32_t> p(static_cast<size_t>(w) * h);
        // The width of 21 is three times 7, so i % 7 == f gives upright stripes. Picture 2 has 23
        // in columns 2, 9 and 16 and in row 2, and the next picture moves both on. Picture 5 has
        // stripes but no row, as there are just five rows.
        for (int i = 0; i < w * h; ++i)
            p[static_cast<size_t>(i)] = static_cast<uint32_t>((i % 7 == f || i / w == f) ? f * 10 + 3 : i % 5);
        pictures.push_back(p);
    }
    const AviVideoFormat format = Rle8Format(w, h);
    // Kept over the whole loop, because a delta frame changes just a part of what is shown. The
    // first picture has none before it and must cover the marker completely.
    std::vector<uint8_t> shown(static_cast<size_t>(w) * h, 0xEE);
    for (int f = 0; f < 6; ++f) {
        const std::vector<uint8_t> code =
            EncodeRle8(pictures[f].data(), f ? pictures[f - 1].data() : nullptr, w, h);
        // Stops at the first failure, since the frames after it build on a wrong picture.
        ASSERT_EQ(DecodeVideoFrame(format, code.data(), static_cast<uint32_t>(code.size()), shown.data(), w),
                  VideoDecodeResult::OK)
            << f;
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(shown[static_cast<size_t>(i)], pictures[f][static_cast<size_t>(i)]) << f << " at " << i;
    }
}

TEST(VideoDecoders, RawFramesCopyTheirRowsAndOtherFormatsHaveNone)
{
    AviVideoFormat f = Rle8Format(3, 2);
    f.compression = AVI_BI_RGB;
    f.bitCount = 24;
    // Rows of 9 bytes padded to 12.
    std::vector<uint8_t> data(24);
    // A byte holds its own position, so a value in the output tells where it was copied from.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> out(18, 0);
    ASSERT_EQ(DecodeVideoFrame(f, data.data(), 24, out.data(), 9), VideoDecodeResult::OK);
    EXPECT_EQ(out[8], 8);
    EXPECT_EQ(out[9], 12) << "the second row starts after the first one's padding";
    // Two rows of 12 bytes need 24. One byte less is refused, even though what is missing would be
    // padding.
    EXPECT_EQ(DecodeVideoFrame(f, data.data(), 23, out.data(), 9), VideoDecodeResult::BAD_DATA) << "a cut frame";
    // A top-down frame turned into bitmap order: its first stored row goes last.
    f.topDown = 1;
    // The rows swap, so the output starts with byte 12, where the second stored row begins.
    // AS_STORED below leaves them in file order although topDown is still set.
    ASSERT_EQ(DecodeVideoFrame(f, data.data(), 24, out.data(), 9, VideoRowOrder::BOTTOM_UP), VideoDecodeResult::OK);
    EXPECT_EQ(out[0], 12);
    EXPECT_EQ(out[9], 0);
    ASSERT_EQ(DecodeVideoFrame(f, data.data(), 24, out.data(), 9, VideoRowOrder::AS_STORED), VideoDecodeResult::OK);
    EXPECT_EQ(out[0], 0);
    f.topDown = 0;
    ASSERT_EQ(DecodeVideoFrame(f, data.data(), 24, out.data(), 9, VideoRowOrder::BOTTOM_UP), VideoDecodeResult::OK);
    EXPECT_EQ(out[0], 0) << "a bottom-up frame is already in bitmap order";
    EXPECT_EQ(DecodeVideoFrame(f, data.data(), 0, out.data(), 9), VideoDecodeResult::OK) << "an empty chunk";
    f.compression = AviFourCc('c', 'v', 'i', 'd');
    EXPECT_EQ(DecodeVideoFrame(f, data.data(), 24, out.data(), 9), VideoDecodeResult::NO_DECODER);
    // Rows are rounded up to 4 bytes: three 24-bit pixels are 9 bytes and take 12, five 8-bit
    // pixels take 8, and one 16-bit pixel takes 4.
    EXPECT_EQ(VideoRowStride(3, 24), 12u);
    EXPECT_EQ(VideoRowStride(5, 8), 8u);
    EXPECT_EQ(VideoRowStride(1, 16), 4u);
}
