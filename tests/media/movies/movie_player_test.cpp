/*
 * Runs the movie player and its sound ring buffer against small AVI files built in memory, written
 * to a test folder and opened through the public calls. Time comes from a virtual clock: a test
 * seeks or resumes, moves the clock, calls an update, then reads back pixels, the decode log,
 * sound bytes or the player's own fields. Picture tests must call Screen before Open, because Open
 * uses the device stored last. Sound tests render the mix and move the clock in equal steps, so
 * refills happen at known points. Movies are closed by the tests, while devices and surfaces are
 * left to the fixture.
 */
#include "media/movies/movie_player.h"

#include "host/window/palette.h"
#include "host/window/surface.h"
#include "host/system/timers.h"
#include "host/video/video_decoders.h"
#include "media/movies/stream_buffer.h"
#include "tests/fixtures/small_movies.h"
#include "tests/host/sound/sound_test_support.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Owns the draw devices and primary surfaces a test creates, so a failed assertion cannot leak
// them into the next test. Movies are not tracked here: a test has to close its own before the
// devices go away.
class MoviePlayerTest : public MemorySoundTest {
protected:
    void TearDown() override
    {
        // The log is a local vector of the test body and is gone by now, so the pointer must be
        // cleared before another test decodes a frame.
        SetMovieDecodeLogForTest(nullptr);
        // Surfaces go before the devices they were created from, and the base class tears down
        // last because the fixture's own cleanup still uses the host layer.
        for (HostSurface* p : primaries)
            (void)HostReleaseSurface(p);
        for (HostDrawDevice* d : devices)
            HostDestroyDrawDevice(d);
        MemorySoundTest::TearDown();
    }

    // Writes the bytes to the test folder and returns the full path. A second call with the same
    // name replaces the file, which tests in a loop rely on after closing the previous movie.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = folder.File(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a movie opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A device with its screen pair; the back buffer is the target.
    HostSurface* Screen(int bits)
    {
        HostDrawDevice* d = HostCreateDrawDevice(64, 48, bits);
        devices.push_back(d);
        HostSurface* primary = nullptr;
        HostSurface* back = nullptr;
        // EXPECT is used rather than ASSERT because an ASSERT can only stand in a function that
        // returns void.
        EXPECT_EQ(HostCreateScreenSurfaces(d, &primary, &back), DD_OK);
        primaries.push_back(primary);
        // The newest device becomes the one Open uses, so a loop that calls Screen again moves
        // later movies to the new depth.
        device = d;
        return back;
    }

    // Rewrites m.avi on each call and opens it without a separate sound setup. The path string is
    // a temporary that lives until OpenMovie returns.
    MoviePlayer* Open(AviVideoKind kind, bool sound = false)
    {
        return OpenMovie(Write("m.avi", SmallMovieBytes(kind, sound)).c_str(), device, 0);
    }

    std::vector<HostDrawDevice*> devices;
    std::vector<HostSurface*> primaries;
    HostDrawDevice* device = nullptr;
};

// Locks the surface for one read and unlocks it again, so the player can draw between two calls.
// Rows are found by pitch in bytes, not by width. At 8 bits the result is the palette index;
// otherwise two bytes are joined, low byte first.
uint32_t PixelAt(HostSurface* s, int x, int y)
{
    void* pixels = nullptr;
    int32_t pitch = 0;
    HostSurfaceDesc desc{};
    EXPECT_EQ(HostGetSurfaceDesc(s, &desc), DD_OK);
    EXPECT_EQ(HostLockSurface(s, &pixels, &pitch), DD_OK);
    const uint8_t* row = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch;
    const uint32_t v = desc.pixelFormat.rgbBitCount == 8 ? row[x] : (row[x * 2] | (row[x * 2 + 1] << 8));
    (void)HostUnlockSurface(s);
    return v;
}

// Keeps the top five bits of red, six of green and five of blue. For example 0x0000F8 gives 0xF8
// >> 3 = 31, pure blue at 16 bits.
uint32_t To565(uint32_t rgb)
{
    return (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F);
}

}  // namespace

TEST_F(MoviePlayerTest, TheClockCountsWholeFramesPerSecondEitherWay)
{
    Screen(16);
    // Elapsed time times rate over scale is cut to whole frames: 30000/1001 for one second is
    // 29.97, so 29, and 10 a second for 450 ms is 4.5, so 4. Backwards, 500 ms takes five frames
    // off 11 and leaves 6.
    struct Case {
        uint32_t rate, scale;
        int direction;
        int from;
        uint32_t ms;
        int expected;
    } cases[] = {
        {15, 1, 1, 0, 1000, 15},    {30000, 1001, 1, 0, 1000, 29}, {10, 1, 1, 0, 450, 4},
        {10, 1, -1, 11, 500, 6},    {10, 1, 1, 3, 2000, 23},
    };
    for (const Case& c : cases) {
        AviMoviePlan plan = SmallMoviePlan(AviVideoKind::RAW8, false);
        plan.rate = c.rate;
        plan.scale = c.scale;
        MoviePlayer* movie = OpenMovie(Write("c.avi", BuildAviFile(plan)).c_str(), device, 0);
        ASSERT_TRUE(IsMovieReady(movie));
        // No update runs in this test, so the flag is cleared by hand before the clock function is
        // called directly.
        movie->firstUpdatePending = 0;
        SeekMovie(movie, c.from);
        ResumeMovie(movie, c.direction);
        AdvanceVirtualClockForTest(c.ms);
        // This step alone does not limit the frame to the stream: 3 plus 20 frames gives 23 in a
        // 12-frame movie. Wrapping and finishing belong to UpdateMovie, which the next test
        // covers.
        AdvanceMovieClock(movie);
        EXPECT_EQ(movie->currentFrame, c.expected) << c.rate << "/" << c.scale << " after " << c.ms;
        CloseMovie(movie);
    }
}

TEST_F(MoviePlayerTest, PassingEitherEndWrapsWhenLoopingElseFinishesThere)
{
    HostSurface* target = Screen(16);
    // The movie runs at 10 frames a second with frames 0 to 11. After 1500 ms the count is 15, and
    // looping restarts at 0 rather than at 15 - 12 = 3. Backwards from 3, 500 ms gives -2, which
    // becomes 11 or stops at 0. At 1100 ms frame 11 is reached but not passed, so the movie is not
    // finished.
    struct Case {
        int direction, from;
        uint32_t ms;
        int loop;
        int frame, finished;
    } cases[] = {
        {1, 0, 1500, 1, 0, 0},  {1, 0, 1500, 0, 11, 1}, {-1, 3, 500, 1, 11, 0},
        {-1, 3, 500, 0, 0, 1},  {1, 0, 1100, 0, 11, 0},
    };
    for (const Case& c : cases) {
        MoviePlayer* movie = Open(AviVideoKind::RLE8);
        movie->loop = static_cast<uint32_t>(c.loop);
        SeekMovie(movie, c.from);
        ResumeMovie(movie, c.direction);
        AdvanceVirtualClockForTest(c.ms);
        (void)UpdateMovie(movie, target);
        EXPECT_EQ(movie->currentFrame, c.frame) << c.direction << " " << c.loop;
        EXPECT_EQ(IsMovieFinished(movie), c.finished) << c.direction << " " << c.loop;
        CloseMovie(movie);
    }
}

TEST_F(MoviePlayerTest, FramesDecodeFromTheirKeyOrOnFromTheLastShown)
{
    HostSurface* target = Screen(16);
    MoviePlayer* movie = Open(AviVideoKind::RLE8);
    ResumeMovie(movie, 1);
    std::vector<int32_t> log;
    SetMovieDecodeLogForTest(&log);
    // Keys lie at 0, 4 and 8. Going from 0 to 6 starts at key 4 instead of decoding 1 to 3, and
    // going from 6 to 10 skips 7 for the same reason. Asking for 7 twice decodes nothing the
    // second time. Seeking to 12 passes the end and wraps to 0, as the movie loops without the
    // test setting it.
    struct Step {
        int seek;
        std::vector<int32_t> decoded;
    } steps[] = {
        {6, {4, 5, 6}}, {7, {7}}, {7, {}}, {11, {8, 9, 10, 11}}, {12, {0}}, {6, {4, 5, 6}}, {10, {8, 9, 10}},
    };
    for (const Step& s : steps) {
        log.clear();
        SeekMovie(movie, s.seek);
        // The clock stands still throughout, so only the seek moves the frame. The return value
        // tells whether a new frame was shown, which must agree with whether anything was decoded.
        EXPECT_EQ(UpdateMovieIfNewFrame(movie, target), s.decoded.empty() ? 0 : 1) << s.seek;
        EXPECT_EQ(log, s.decoded) << "to " << s.seek;
    }
    // Backwards from 6 to 5: from the key again.
    ResumeMovie(movie, -1);
    SeekMovie(movie, 6);
    (void)UpdateMovie(movie, target);
    log.clear();
    // Frame 5 builds on 4, and the picture held is already 6, so a step back cannot reuse it and
    // has to start at key 4.
    SeekMovie(movie, 5);
    (void)UpdateMovie(movie, target);
    EXPECT_EQ(log, (std::vector<int32_t>{4, 5}));
    CloseMovie(movie);
}

TEST_F(MoviePlayerTest, EveryDepthShowsItsTopRowOnTopOnBothDevicesPlainAndStretched)
{
    struct Case {
        AviVideoKind kind;
        int deviceBits;
    } cases[] = {
        {AviVideoKind::RAW8, 8},   {AviVideoKind::RLE8, 8},   {AviVideoKind::RAW8, 16},
        {AviVideoKind::RLE8, 16},  {AviVideoKind::RAW16, 16}, {AviVideoKind::RAW24, 16},
    };
    for (const Case& c : cases) {
        for (int stretch = 1; stretch <= 2; ++stretch) {
            // A new device for each run gives a back buffer no earlier picture was drawn on, so
            // the check for 0 beside the rectangle is meaningful.
            HostSurface* target = Screen(c.deviceBits);
            MoviePlayer* movie = Open(c.kind);
            ASSERT_TRUE(IsMovieReady(movie));
            SetMoviePosition(movie, 4, 2);
            SetMovieSize(movie, SMALL_MOVIE_WIDTH * stretch, SMALL_MOVIE_HEIGHT * stretch);
            SeekMovie(movie, 1);
            ASSERT_EQ(UpdateMovie(movie, target), 1);
            const bool eight = c.kind == AviVideoKind::RAW8 || c.kind == AviVideoKind::RLE8;
            // On an 8-bit screen the raw palette index is compared, on a 16-bit one the converted
            // colour. Frame 1 fills its body with index 1.
            uint32_t mark = c.deviceBits == 8 ? SMALL_MOVIE_MARK : To565(SMALL_MOVIE_MARK_RGB);
            uint32_t body = c.deviceBits == 8 ? 1 : To565(SmallMovieColour(1));
            for (int y = 0; y < SMALL_MOVIE_HEIGHT * stretch; ++y) {
                // The marked top row becomes as many rows as the stretch factor: at factor 2, rows
                // 0 and 1 show the mark and row 2 starts the body. A picture drawn upside down
                // would fail at row 0.
                const uint32_t want = y < stretch ? mark : body;
                EXPECT_EQ(PixelAt(target, 4 + 3, 2 + y), want)
                    << static_cast<int>(c.kind) << " on " << c.deviceBits << " x" << stretch << " row " << y;
            }
            // The rectangle starts at x = 4, so x = 3 is the nearest column that must stay
            // untouched.
            EXPECT_EQ(PixelAt(target, 3, 2), 0u) << "nothing left of the rectangle";
            if (eight && c.deviceBits == 8) {
                // Decoded straight into the frame surface: the bitmap buffer stays empty.
                EXPECT_EQ(movie->surfaceBelow16, 1u);
                EXPECT_EQ(movie->dib[0], 0);
            }
            CloseMovie(movie);
        }
    }
}

// Opening such a movie succeeds and it reports ready; the mismatch shows when it is updated. The
// pixel stays 0 after the first update, and the finished state is checked after the second.
TEST_F(MoviePlayerTest, ADeeperMovieOnAnEightBitDeviceStopsAndDrawsNothing)
{
    for (AviVideoKind kind : {AviVideoKind::RAW16, AviVideoKind::RAW24}) {
        HostSurface* target = Screen(8);
        MoviePlayer* movie = Open(kind);
        ASSERT_TRUE(IsMovieReady(movie));
        SetMoviePosition(movie, 4, 2);
        SeekMovie(movie, 1);
        (void)UpdateMovie(movie, target);
        EXPECT_EQ(PixelAt(target, 4 + 3, 2), 0u) << static_cast<int>(kind) << ": no frame drawn";
        (void)UpdateMovie(movie, target);
        EXPECT_EQ(IsMovieFinished(movie), 1) << static_cast<int>(kind);
        CloseMovie(movie);
    }
}

TEST_F(MoviePlayerTest, PaletteChangesShowFromTheirFrameAndRewindRestoresTheFormatsColours)
{
    HostSurface* target = Screen(16);
    MoviePlayer* movie = Open(AviVideoKind::RAW8);
    // Index 2 turns blue at frame 2: frame 2's body shows it through the bitmap path.
    SeekMovie(movie, 2);
    ASSERT_EQ(UpdateMovie(movie, target), 1);
    EXPECT_EQ(PixelAt(target, 3, 3), To565(0x0000F8));
    HostPaletteEntry entries[256];
    ASSERT_EQ(HostGetPaletteEntries(movie->palette, 0, 256, entries), DD_OK);
    EXPECT_EQ(entries[2].blue, 0xF8);
    // The palette must be back before any further update, so the entries are read right after the
    // rewind. Without the restore, frames 0 and 1 would play with the colours that frame 2
    // introduced.
    RewindMovie(movie);
    ASSERT_EQ(HostGetPaletteEntries(movie->palette, 0, 256, entries), DD_OK);
    EXPECT_EQ(entries[2].blue, SmallMovieColour(2) & 0xFF);
    EXPECT_EQ(entries[2].green, (SmallMovieColour(2) >> 8) & 0xFF);
    CloseMovie(movie);
}

TEST_F(MoviePlayerTest, MissingDamagedAndUndecodableMoviesReportFinished)
{
    HostSurface* target = Screen(16);
    std::vector<uint8_t> undecodable = SmallMovieBytes(AviVideoKind::RAW16, false);
    // A compression nothing decodes: the movie opens, but with its error set.
    const long strf = FindAviChunk(undecodable, "strf");
    // The chunk's tag and size take 8 bytes, and the compression code sits 16 bytes into the
    // bitmap header behind them. Changing its first letter is enough to make the format unknown.
    undecodable[static_cast<size_t>(strf + 8 + 16)] = 'X';
    std::vector<uint8_t> cutFrame = SmallMovieBytes(AviVideoKind::RAW16, false);
    const std::string paths[] = {folder.File("none.avi"), Write("u.avi", undecodable),
                                 Write("d.avi", std::vector<uint8_t>(100, 7))};
    for (const std::string& path : paths) {
        MoviePlayer* movie = OpenMovie(path.c_str(), device, 0);
        // A failed open still returns a movie object, so callers must ask IsMovieReady instead of
        // testing for null, and must close it as usual.
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(IsMovieReady(movie), 0) << path;
        EXPECT_EQ(UpdateMovie(movie, target), 0) << path;
        EXPECT_EQ(IsMovieFinished(movie), 1) << path;
        CloseMovie(movie);
    }
    // Closing null is allowed, so callers need no check of their own.
    CloseMovie(nullptr);
}

// Later frames build on the picture in the frame surface, so once that is lost, frame 6 can no
// longer serve as the base for 7. Decoding has to go back to key 4.
TEST_F(MoviePlayerTest, ALostFrameSurfaceDecodesAgainFromTheKey)
{
    HostSurface* target = Screen(8);
    MoviePlayer* movie = Open(AviVideoKind::RLE8);
    ResumeMovie(movie, 1);
    SeekMovie(movie, 6);
    (void)UpdateMovie(movie, target);
    std::vector<int32_t> log;
    // The log is installed after frame 6 was shown, so it holds just what is decoded once the
    // surface is lost.
    SetMovieDecodeLogForTest(&log);
    HostLoseSurfaceForTest(movie->frameSurface);
    SeekMovie(movie, 7);
    EXPECT_EQ(UpdateMovie(movie, target), 0) << "the restore draws nothing";
    EXPECT_TRUE(log.empty());
    // The screen still shows frame 6, whose body has index 6, because the update spent on
    // restoring did not draw.
    EXPECT_EQ(PixelAt(target, 3, 3), 6u);
    SeekMovie(movie, 7);
    (void)UpdateMovie(movie, target);
    EXPECT_EQ(log, (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(PixelAt(target, 3, 3), 7u);
    CloseMovie(movie);
}

// The ring buffer.
using StreamBufferTest = MemorySoundTest;

TEST_F(StreamBufferTest, SizesComeFromWholeSampleFramesIn64Bits)
{
    // Samples per chunk are rate times milliseconds over 1000, rounded down, and the other sizes
    // follow from that. For 49000 ms of 16-bit stereo, 22050 * 49000 * 4 is 4,321,800,000 before
    // the division, which is more than 32 bits hold.
    struct Case {
        uint16_t channels, bits;
        uint32_t rate, ms, chunks;
        uint64_t chunkSamples, chunkBytes, bufferBytes, ringSamples;
    } cases[] = {
        {1, 8, 22050, 500, 6, 11025, 11025, 66150, 66150},
        {2, 16, 22050, 49000, 2, 1080450, 4321800, 8643600, 2160900},
        {1, 16, 22050, 21000, 2, 463050, 926100, 1852200, 926100},
        {1, 16, 11025, 10, 4, 110, 220, 880, 440},  // 110.25 samples: whole ones only
    };
    for (const Case& c : cases) {
        const StreamBufferSizes s = StreamBufferSizesOf(Format(c.channels, c.bits, c.rate), c.ms, c.chunks);
        EXPECT_EQ(s.chunkSamples, c.chunkSamples) << c.ms;
        EXPECT_EQ(s.chunkBytes, c.chunkBytes) << c.ms;
        EXPECT_EQ(s.bufferBytes, c.bufferBytes) << c.ms;
        EXPECT_EQ(s.ringSamples, c.ringSamples) << c.ms;
    }
    // The credits' buffer is made whole.
    DSBUFFER credits;
    InitStreamBuffer(&credits, Format(2, 16, 22050), 49000, 2);
    ASSERT_NE(credits.buffer, nullptr);
    EXPECT_EQ(credits.desc.bufferBytes, 8643600u);
    EXPECT_EQ(credits.desc.flags, 0xE0u);
    DestroyStreamBuffer(&credits);
}

TEST_F(StreamBufferTest, ChunksGoInRingOrderPaddedWithSilence)
{
    DSBUFFER stream;
    InitStreamBuffer(&stream, Format(1, 8, 22050), 500, 6);
    ASSERT_NE(stream.buffer, nullptr);
    std::vector<uint8_t> chunk(11025);
    // Six chunks fill the ring with the values 10 to 15. The seventh, with value 16, wraps to the
    // start and brings only 100 bytes.
    for (int n = 0; n < 7; ++n) {
        std::fill(chunk.begin(), chunk.end(), static_cast<uint8_t>(10 + n));
        WriteStreamChunk(&stream, chunk.data(), n == 6 ? 100 : 11025);
    }
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(HostLockSoundBuffer(stream.buffer, 0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    const uint8_t* b = static_cast<const uint8_t*>(p1);
    // Locking the whole buffer from offset 0 yields one region, so every chunk can be checked
    // through the first pointer.
    ASSERT_EQ(n1, 66150u);
    // The seventh write went to chunk 0: 100 bytes, then 0x80.
    EXPECT_EQ(b[0], 16);
    EXPECT_EQ(b[99], 16);
    // 8-bit samples are unsigned with their middle at 0x80. Padding with 0 would be a loud click,
    // and no padding would replay the old value 10.
    EXPECT_EQ(b[100], 0x80);
    EXPECT_EQ(b[11024], 0x80);
    for (int n = 1; n < 6; ++n)
        EXPECT_EQ(b[n * 11025 + 5], 10 + n) << n;
    (void)HostUnlockSoundBuffer(stream.buffer, p1, n1, p2, n2);
    EXPECT_EQ(stream.samplesWritten, 7u * 11025u) << "a short chunk counts as whole";

    // 16-bit chunks are padded with 0.
    DSBUFFER sixteen;
    InitStreamBuffer(&sixteen, Format(1, 16, 22050), 100, 2);
    const uint8_t some[4] = {1, 2, 3, 4};
    WriteStreamChunk(&sixteen, some, 4);
    // Eight bytes are enough to see both the last data byte, at 3, and the first padding byte, at
    // 4.
    ASSERT_EQ(HostLockSoundBuffer(sixteen.buffer, 0, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(static_cast<const uint8_t*>(p1)[3], 4);
    EXPECT_EQ(static_cast<const uint8_t*>(p1)[4], 0);
    (void)HostUnlockSoundBuffer(sixteen.buffer, p1, n1, p2, n2);
    DestroyStreamBuffer(&sixteen);

    // The play cursor's chunk: 0 at the start, the last one in the last chunk.
    EXPECT_EQ(GetPlayingStreamChunk(&stream), 0);
    // The last byte of the ring: 66149 / 11025 rounds down to 5. One more would be outside the
    // buffer.
    ASSERT_EQ(HostSetSoundPosition(stream.buffer, 66149), DS_OK);
    EXPECT_EQ(GetPlayingStreamChunk(&stream), 5);
    // Playing and stopping keep the position, and the status shows playing while it plays.
    PlayStreamBuffer(&stream);
    EXPECT_EQ(IsStreamBufferPlaying(&stream), 1);
    StopStreamBuffer(&stream);
    EXPECT_EQ(IsStreamBufferPlaying(&stream), 0);
    EXPECT_EQ(GetPlayingStreamChunk(&stream), 5);
    DestroyStreamBuffer(&stream);
    EXPECT_EQ(stream.buffer, nullptr);
    // A second destroy must do nothing, which works because the first one sets the buffer pointer
    // to null.
    DestroyStreamBuffer(&stream);
}

TEST_F(StreamBufferTest, ALostBufferIsRestoredAndAHopelessLockLeavesItsChunkCounted)
{
    DSBUFFER stream;
    InitStreamBuffer(&stream, Format(1, 8, 22050), 500, 6);
    std::vector<uint8_t> chunk(11025, 33);
    WriteStreamChunk(&stream, chunk.data(), 11025);
    SetSoundBuffersLostForTest(1, 1, 0);
    WriteStreamChunk(&stream, chunk.data(), 11025);
    SetSoundBuffersLostForTest(0, 0, 0);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // The second write belongs at byte 11025. Finding the data there shows that the retry after
    // the restore used the same slot and did not move on.
    ASSERT_EQ(HostLockSoundBuffer(stream.buffer, 11025, 11025, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(static_cast<const uint8_t*>(p1)[0], 33) << "the same chunk, written after the restore";
    (void)HostUnlockSoundBuffer(stream.buffer, p1, n1, p2, n2);

    // Restores that fail: two tries, then the chunk stays unwritten but counted.
    SetSoundBuffersLostForTest(1, 1, 1);
    // The restore counter is not reset between steps, so the test compares differences.
    const uint32_t before = SoundRestoreCallsForTest();
    WriteStreamChunk(&stream, chunk.data(), 11025);
    EXPECT_EQ(SoundRestoreCallsForTest() - before, 2u);
    // The failed write still counts as the third chunk, which keeps the sample count in step with
    // the track. The next write that succeeds moves chunkIndex from 2 to 3.
    EXPECT_EQ(stream.samplesWritten, 3u * 11025u);
    EXPECT_EQ(stream.chunkIndex, 2);
    SetSoundBuffersLostForTest(0, 0, 0);
    ASSERT_EQ(HostRestoreSoundBuffer(stream.buffer), DS_OK);
    WriteStreamChunk(&stream, chunk.data(), 11025);
    EXPECT_EQ(stream.chunkIndex, 3);
    DestroyStreamBuffer(&stream);
}

// The movie's sound.
namespace {

constexpr uint32_t CHUNK_MS = 200;
// 22050 samples a second for 200 ms gives 4410; the value must change together with CHUNK_MS.
constexpr uint32_t CHUNK_SAMPLES = 4410;

// Renders the mix chunk by chunk, the clock moving with it so the refill timer runs.
std::vector<int16_t> PlayFor(int chunks)
{
    std::vector<int16_t> out;
    for (int i = 0; i < chunks; ++i) {
        RenderSoundForTest(CHUNK_SAMPLES, out);
        AdvanceVirtualClockForTest(CHUNK_MS);
        (void)HostTickCount();
    }
    return out;
}

}  // namespace

TEST_F(MoviePlayerTest, ALoopingTrackRepeatsWithoutAGapAndAnotherStops)
{
    // 1.9 s: the end falls inside a chunk.
    const std::string path = Write("music.avi", SmallSoundMovieBytes(1.9, 1));
    // This is 41895 samples, or 9.5 chunks of 4410. The tenth chunk therefore holds the end of the
    // track and, when looping, its start again.
    const uint32_t length = static_cast<uint32_t>(1.9 * 22050);
    for (int loops = 1; loops >= 0; --loops) {
        MoviePlayer* movie = OpenMovieWithSound(path.c_str(), nullptr, 4, CHUNK_MS, 0);
        ASSERT_TRUE(IsMovieReady(movie));
        movie->loopSound = static_cast<uint32_t>(loops);
        StartMovieSound(movie);
        ASSERT_NE(movie->soundTimer, nullptr);
        // 30 chunks are 132300 samples, a little over three passes of the track. That covers
        // several joins when looping and leaves ample silence when not.
        const std::vector<int16_t> out = PlayFor(30);
        if (loops) {
            for (uint32_t i = 0; i < 30 * CHUNK_SAMPLES; ++i)
                ASSERT_EQ(out[i * 2], SmallMovieRamp(i % length)) << "sample " << i;
        } else {
            // The whole track is heard, then silence until the ring has played out.
            for (uint32_t i = 0; i < length; ++i)
                ASSERT_EQ(out[i * 2], SmallMovieRamp(i)) << "sample " << i;
            // Silence right from the sample after the end shows that the rest of the last chunk
            // was padded and that no old ring content is heard again.
            for (uint32_t i = length; i < 30 * CHUNK_SAMPLES; ++i)
                ASSERT_EQ(out[i * 2], 0) << "sample " << i;
            EXPECT_EQ(movie->soundStopped.load(), 1u);
            EXPECT_EQ(IsStreamBufferPlaying(movie->stream), 0) << "a track that ends stops";
        }
        CloseMovie(movie);
    }
}

TEST_F(MoviePlayerTest, ThePrefillWritesEveryChunkInOrderAndEachTickRefillsWhatThePlayerLeft)
{
    const std::string path = Write("music.avi", SmallSoundMovieBytes(10.0, 1));
    MoviePlayer* movie = OpenMovieWithSound(path.c_str(), nullptr, 4, CHUNK_MS, 0);
    const uint32_t start = PeekVirtualTicksForTest();
    StartMovieSound(movie);
    // The prefill itself takes time on the virtual clock: four chunks at 100 ms make up the 400.
    EXPECT_EQ(PeekVirtualTicksForTest() - start, 400u + 1u) << "100 ms after each prefilled chunk";
    EXPECT_EQ(movie->soundPosition, 4 * CHUNK_SAMPLES);
    EXPECT_EQ(movie->stream->samplesWritten, 4 * CHUNK_SAMPLES);
    // After four chunks in a ring of four the next slot is 0 again, while soundPosition keeps
    // counting along the track.
    EXPECT_EQ(movie->nextChunk, 0);
    // Three chunks played: the ticks rewrote chunks 0, 1 and 2 with the track's next part.
    (void)PlayFor(3);
    // Four prefilled chunks and three refills make seven, or 30870 samples. The player has entered
    // chunk 3, so that one is next but must not be overwritten yet.
    EXPECT_EQ(movie->soundPosition, 7 * CHUNK_SAMPLES);
    EXPECT_EQ(movie->nextChunk, 3);
    EXPECT_EQ(movie->playingChunk, 3);
    CloseMovie(movie);
}

TEST_F(MoviePlayerTest, AReadErrorPausesAndWithoutATimerTheVideoPlaysSilent)
{
    HostSurface* target = Screen(16);
    const std::string path = Write("v.avi", SmallMovieBytes(AviVideoKind::RAW16, true));
    MoviePlayer* movie = OpenMovieWithSound(path.c_str(), device, 2, 300, 0);
    ASSERT_TRUE(IsMovieReady(movie));
    ASSERT_NE(movie->stream, nullptr);
    // A read the file refuses (here: sound asked of the video stream).
    movie->soundStream = 0;
    movie->firstUpdatePending = 0;
    // Cleared first, so that the 1 read afterwards can only come from the failed refill.
    movie->soundStopped = 0;
    RefillMovieSound(movie, 0);
    EXPECT_EQ(movie->direction, 0) << "paused";
    EXPECT_EQ(movie->soundStopped.load(), 1u);
    CloseMovie(movie);

    // Without a sound device the sound is never started; the video plays.
    ResetSoundForTest();
    movie = OpenMovieWithSound(path.c_str(), device, 2, 300, 0);
    ASSERT_TRUE(IsMovieReady(movie));
    EXPECT_EQ(movie->stream, nullptr);
    ResumeMovie(movie, 1);
    AdvanceVirtualClockForTest(300);
    EXPECT_EQ(UpdateMovie(movie, target), 1);
    EXPECT_EQ(movie->currentFrame, 3);
    CloseMovie(movie);
}

TEST_F(MoviePlayerTest, ClosingWhileATickIsDueTouchesNothingFreed)
{
    const std::string path = Write("music.avi", SmallSoundMovieBytes(3.0, 2));
    MoviePlayer* movie = OpenMovieWithSound(path.c_str(), nullptr, 3, CHUNK_MS, 0);
    StartMovieSound(movie);
    ASSERT_NE(movie->soundTimer, nullptr);
    // Only the clock moves here. HostTickCount is not called, so the refill stays due but has not
    // run when the movie is closed.
    AdvanceVirtualClockForTest(CHUNK_MS * 3);
    // The tick is due now; the close stops the timer first, so the tick never runs.
    CloseMovie(movie);
    // Gives a timer left behind its chance to fire. There is no expectation after the close: such
    // a timer would show itself by using the freed movie.
    AdvanceVirtualClockForTest(CHUNK_MS * 3);
    (void)HostTickCount();
}

// Movies of every frame format, row order and sound format, as other tools write them;
// an 8-bit one stored bottom-up keeps its top row first, as the game's own movies do.
namespace {

// AVI rows are padded to four bytes: 7 pixels take 7, 14 or 21 bytes and are stored as 8, 16 or
// 24. A reader that ignored the padding would shear the picture.
constexpr int TABLE_WIDTH = 7;  // odd, so every depth pads its rows
constexpr int TABLE_HEIGHT = 5;
constexpr int TABLE_FRAMES = 6;

// Colours exact at 5-5-5 and 5-6-5 (green below 128), distinct for every index.
uint32_t TableColour(uint32_t i)
{
    return (((i % 32) << 3) << 16) | ((((i / 32) % 8) << 4) << 8) | 0x40;
}

// A frame has 35 pixels, so each frame goes on counting where the one before stopped: frame 3
// starts at 106. Six frames end at 210, which makes every pixel of the movie distinct, and index 0
// is avoided because an untouched screen reads as 0.
uint32_t TableIndex(int frame, int x, int y)
{
    return 1 + static_cast<uint32_t>((frame * 35) + (y * TABLE_WIDTH) + x) % 250;
}

// Builds the whole movie in memory, pixels listed with the top row first whatever topDown says;
// that flag is passed on for the file writer. Frames last 100 ms.
AviMoviePlan TablePlan(AviVideoKind kind, bool topDown, uint16_t channels, uint16_t bits)
{
    AviMoviePlan plan;
    plan.video = kind;
    plan.width = TABLE_WIDTH;
    plan.height = TABLE_HEIGHT;
    plan.rate = 10;
    plan.keyEvery = 2;
    plan.topDown = topDown;
    const bool eight = kind == AviVideoKind::RAW8 || kind == AviVideoKind::RLE8;
    if (eight)
        for (uint32_t i = 0; i < 256; ++i) {
            const uint32_t c = TableColour(i);
            plan.colours.push_back({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
        }
    for (int f = 0; f < TABLE_FRAMES; ++f) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < TABLE_HEIGHT; ++y)
            for (int x = 0; x < TABLE_WIDTH; ++x)
                pixels.push_back(eight ? TableIndex(f, x, y) : TableColour(TableIndex(f, x, y)));
        plan.frames.push_back(pixels);
    }
    if (channels) {
        plan.channels = channels;
        plan.bits = bits;
        plan.soundRate = 8000;
        // The multiplication comes before the division: 8000 * 6 / 10 is 4800 sample frames,
        // whereas 6 / 10 taken first would be 0. The result is the sound for the full 0.6 s.
        const size_t bytes = size_t{8000} * TABLE_FRAMES / 10 * channels * (bits / 8);
        for (size_t i = 0; i < bytes; ++i)
            plan.sound.push_back(static_cast<uint8_t>((i * 13) + 7));
    }
    return plan;
}

}  // namespace

// Compares every pixel of two frames with the plan, so a swapped row order, wrong padding or
// mixed-up colour channels fails at a reported position.
TEST_F(MoviePlayerTest, EveryFrameFormatRowOrderAndSoundFormatPlaysItsPictures)
{
    struct Case {
        AviVideoKind kind;
        bool topDown;
        int deviceBits;
        uint16_t channels, bits;  // channels 0: no sound
    } cases[] = {
        {AviVideoKind::RAW8, false, 16, 1, 8},   {AviVideoKind::RAW8, true, 16, 2, 16},
        {AviVideoKind::RLE8, false, 16, 2, 8},   {AviVideoKind::RAW16, false, 16, 1, 16},
        {AviVideoKind::RAW16, true, 16, 2, 8},   {AviVideoKind::RAW24, false, 16, 2, 16},
        {AviVideoKind::RAW24, true, 16, 1, 8},   {AviVideoKind::RAW8, false, 8, 0, 0},
        {AviVideoKind::RAW8, true, 8, 1, 16},    {AviVideoKind::RLE8, false, 8, 0, 0},
    };
    constexpr int X0 = 5, Y0 = 3;
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.kind)) + (c.topDown ? " top-down" : " bottom-up") +
                                 " on " + std::to_string(c.deviceBits) + ", sound " + std::to_string(c.channels) +
                                 "x" + std::to_string(c.bits);
        HostSurface* target = Screen(c.deviceBits);
        const AviMoviePlan plan = TablePlan(c.kind, c.topDown, c.channels, c.bits);
        const std::string path = Write("t.avi", BuildAviFile(plan));
        MoviePlayer* movie = c.channels ? OpenMovieWithSound(path.c_str(), device, 2, 100, 0)
                                        : OpenMovie(path.c_str(), device, 0);
        ASSERT_TRUE(IsMovieReady(movie)) << name;
        SetMoviePosition(movie, X0, Y0);
        // Frame 0 is a key. Frame 3 is not, as keys come every second frame, so it also covers
        // decoding from a key on.
        for (int frame : {0, TABLE_FRAMES / 2}) {
            if (frame)
                AdvanceVirtualClockForTest(frame * 100);
            (void)UpdateMovie(movie, target);
            ASSERT_EQ(movie->currentFrame, frame) << name;
            for (int y = 0; y < TABLE_HEIGHT; ++y)
                for (int x = 0; x < TABLE_WIDTH; ++x) {
                    const uint32_t index = TableIndex(frame, x, y);
                    const uint32_t want = c.deviceBits == 8 ? index : To565(TableColour(index));
                    ASSERT_EQ(PixelAt(target, X0 + x, Y0 + y), want)
                        << name << ", frame " << frame << " at " << x << ", " << y;
                }
            if (frame == 0 && c.channels) {
                // The prefill put the track's first two chunks of 100 ms in the ring as stored.
                ASSERT_NE(movie->stream, nullptr) << name;
                // 100 ms at 8000 samples a second is 800, twice for the two chunks. With 16-bit
                // stereo that makes 2 * 800 * 2 * 2 = 6400 bytes.
                const uint32_t ring = 2 * 800 * c.channels * (c.bits / 8u);
                void* p1 = nullptr;
                void* p2 = nullptr;
                uint32_t n1 = 0, n2 = 0;
                ASSERT_EQ(HostLockSoundBuffer(movie->stream->buffer, 0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER),
                          DS_OK);
                ASSERT_EQ(n1, ring) << name;
                EXPECT_TRUE(std::equal(plan.sound.begin(), plan.sound.begin() + ring, static_cast<const uint8_t*>(p1)))
                    << name;
                (void)HostUnlockSoundBuffer(movie->stream->buffer, p1, n1, p2, n2);
            }
        }
        CloseMovie(movie);
    }
}

TEST_F(MoviePlayerTest, DamagedHeadersAreRefusedBeforeAnythingIsAllocated)
{
    HostSurface* target = Screen(16);
    // Byte offsets of the fields within an AVI stream header, counted from behind the chunk's tag
    // and size.
    constexpr long START = 28, LENGTH = 32, SUGGESTED = 36, RATE = 24;
    // Overwrites one 32-bit field, low byte first as RIFF files store it. The 8 skips the chunk's
    // tag and size.
    auto strh = [](std::vector<uint8_t>& b, long field, uint32_t v) {
        const long at = FindAviChunk(b, "strh") + 8 + field;
        for (int i = 0; i < 4; ++i)
            b[static_cast<size_t>(at + i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* name;
        long field;  // in the video stream's header; -1: cut the file instead
        uint32_t value;
    } cases[] = {
        {"suggested buffer size of 4 GB", SUGGESTED, 0xFFFFFFFFu},
        {"start frame past the stream", START, 12},
        {"start frame near 2^31", START, 0x7FFFFFFFu},
        {"frame count 0", LENGTH, 0},
        {"rate near 2^32", RATE, 0xFFFFFFFFu},
        {"a chunk cut", -1, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = SmallMovieBytes(AviVideoKind::RAW16, true);
        if (c.field >= 0)
            strh(bytes, c.field, c.value);
        else
            bytes.resize(bytes.size() - 40);
        // Stderr is captured around the open alone, so the word looked for must come from the
        // refusal and not from a later call.
        testing::internal::CaptureStderr();
        MoviePlayer* movie = OpenMovieWithSound(Write("bad.avi", bytes).c_str(), device, 2, 300, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(movie, nullptr) << c.name;
        EXPECT_EQ(IsMovieReady(movie), 0) << c.name;
        EXPECT_NE(said.find("refused"), std::string::npos) << c.name << ": " << said;
        // The null pointers show that no size from the header was used for an allocation before
        // the check failed. The refused movie can still be updated and closed.
        EXPECT_EQ(movie->frameData, nullptr) << c.name;
        EXPECT_EQ(movie->chunkBuffer, nullptr) << c.name;
        EXPECT_EQ(movie->stream, nullptr) << c.name;
        EXPECT_EQ(UpdateMovie(movie, target), 0) << c.name;
        EXPECT_EQ(IsMovieFinished(movie), 1) << c.name;
        CloseMovie(movie);
    }

    // A suggested size of 256 MB is only a hint: the block holds the largest frame.
    std::vector<uint8_t> bytes = SmallMovieBytes(AviVideoKind::RAW24, false);
    strh(bytes, SUGGESTED, AVI_MAX_FILE_BYTES);
    MoviePlayer* movie = OpenMovie(Write("hint.avi", bytes).c_str(), device, 0);
    ASSERT_TRUE(IsMovieReady(movie));
    // The expected size comes from the padded row length and the height, so a huge suggestion does
    // not enlarge the block.
    EXPECT_EQ(movie->frameDataBytes, VideoRowStride(SMALL_MOVIE_WIDTH, 24) * SMALL_MOVIE_HEIGHT);
    SeekMovie(movie, 1);
    EXPECT_EQ(UpdateMovie(movie, target), 1);
    CloseMovie(movie);
}

TEST_F(MoviePlayerTest, TheClockNeitherOverflowsNorLeavesTheStreamAfterAnyTime)
{
    HostSurface* target = Screen(16);
    AviMoviePlan plan = SmallMoviePlan(AviVideoKind::RAW16, false);
    plan.rate = 1000;
    const std::string path = Write("fast.avi", BuildAviFile(plan));
    // The start values near both ends of the 32-bit range would overflow with the first frames
    // added or taken off. A looping movie must then land on the first frame forwards and the last
    // one backwards; without looping it stops at the end it ran into.
    struct Case {
        int from, direction, loop;
        int frame;
    } cases[] = {
        {0, 1, 1, 0},  {0, 1, 0, SMALL_MOVIE_FRAMES - 1},
        {std::numeric_limits<int32_t>::max() - 5, 1, 1, 0},
        {std::numeric_limits<int32_t>::min() + 5, -1, 1, SMALL_MOVIE_FRAMES - 1},
        {5, -1, 0, 0},
    };
    for (const Case& c : cases) {
        MoviePlayer* movie = OpenMovie(path.c_str(), device, 0);
        ASSERT_TRUE(IsMovieReady(movie));
        movie->loop = static_cast<uint32_t>(c.loop);
        SeekMovie(movie, c.from);
        ResumeMovie(movie, c.direction);
        // Nearly 50 days at 1000 frames a second: more frames than 32 bits count.
        AdvanceVirtualClockForTest(0xFFFFFFF0u);
        (void)UpdateMovie(movie, target);
        EXPECT_EQ(movie->currentFrame, c.frame) << c.from << " " << c.direction << " " << c.loop;
        AdvanceVirtualClockForTest(0xFFFFFFF0u);
        (void)UpdateMovie(movie, target);
        // The second wait takes the 32-bit millisecond clock past its wrap. Here the test asks
        // just that the frame stays within the stream.
        EXPECT_GE(movie->currentFrame, 0);
        EXPECT_LT(movie->currentFrame, SMALL_MOVIE_FRAMES);
        CloseMovie(movie);
    }
}
