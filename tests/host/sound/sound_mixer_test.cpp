/*
 * Plays buffers of known samples through the mixer and compares the rendered stereo output with
 * exact integers. A render returns left and right values in turn and moves the playing buffers on,
 * so the order and length of renders within a test decide what the next one hears. Gains are whole
 * numbers with 65536 as full level; a sample times its gain is shifted right by 16, which rounds
 * negative products down, so expected values must shift at the same points as the mixer. The
 * longer tests reckon the result frame by frame in 64-bit arithmetic and render in uneven pieces,
 * so that block boundaries cannot change a value.
 */
#include "host/sound/sound_mixer.h"

#include "tests/host/sound/sound_test_support.h"

#include <algorithm>
#include <numeric>

using SoundMixing = MemorySoundTest;

TEST(SoundGains, VolumeAndPanGiveEachSideItsLevel)
{
    // Levels are hundredths of a decibel, so a gain is 65536 x 10^(level / 2000), rounded. A
    // positive pan lowers the left side and a negative one the right: volume -600 with pan 1000
    // puts the left at -1600, which gives 10387, and leaves the right at -600, which gives 32846.
    // From -10000 down the gain is 0, though the formula would still round to 1 there; in the last
    // row the left falls to -10500 and is silent, while the right at -9500 keeps a gain of 1.
    struct {
        int32_t volume, pan, left, right;
    } cases[] = {
        {0, 0, 65536, 65536},        {-10000, 0, 0, 0},       {0, 10000, 0, 65536},
        {0, -10000, 65536, 0},       {-2000, 0, 6554, 6554},  {-600, 1000, 10387, 32846},
        {-600, -1000, 32846, 10387}, {-9500, 1000, 0, 1},
    };
    // Asked twice: the second answer comes from what the first one kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto c : cases) {
            const MixGains g = MixVolumePan(c.volume, c.pan);
            EXPECT_EQ(g.left, c.left) << c.volume << " " << c.pan << " pass " << pass;
            EXPECT_EQ(g.right, c.right) << c.volume << " " << c.pan << " pass " << pass;
        }
    }
}

TEST_F(SoundMixing, ControlsRefuseWhatIsOutOfRangeOrNotAskedFor)
{
    HostSoundBuffer* b = Buffer(Pcm16({0, 0}));
    // Created with no flags at all, so it has none of the three controls; the calls on it below
    // pass values that are in range, which shows that the missing control is what gets refused.
    HostSoundBuffer* plain = Buffer(Pcm16({0, 0}), 1, 16, HOST_SOUND_RATE, 0);
    ASSERT_TRUE(b && plain);
    EXPECT_EQ(HostSetSoundVolume(b, -10000), DS_OK);
    EXPECT_EQ(HostSetSoundVolume(b, 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(HostSetSoundVolume(b, -10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(HostSetSoundPan(b, 10000), DS_OK);
    EXPECT_EQ(HostSetSoundPan(b, -10078), DSERR_INVALIDPARAM);
    // Zero is accepted although it lies below the lowest rate; 99 and 100001 are the first values
    // outside the permitted range of 100 to 100000.
    EXPECT_EQ(HostSetSoundFrequency(b, 0), DS_OK);
    EXPECT_EQ(HostSetSoundFrequency(b, 99), DSERR_INVALIDPARAM);
    EXPECT_EQ(HostSetSoundFrequency(b, 100001), DSERR_INVALIDPARAM);
    EXPECT_EQ(HostSetSoundVolume(plain, 0), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(HostSetSoundPan(plain, 0), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(HostSetSoundFrequency(plain, 0), DSERR_CONTROLUNAVAIL);
    int32_t pan = 0;
    ASSERT_EQ(HostGetSoundPan(b, &pan), DS_OK);
    EXPECT_EQ(pan, 10000);  // the refused pan left the last one
}

TEST_F(SoundMixing, CreationRefusesAllButWholeDescriptions)
{
    // Most rows spoil one thing and keep the rest whole. Three bytes of 8-bit mono are three
    // complete blocks, so that row is refused for its size alone, while 6 bytes of 16-bit stereo
    // are one and a half blocks of 4. The last row has two complete stereo blocks and fails
    // because 3D control needs a mono buffer.
    struct {
        const char* what;
        uint32_t size, flags, bytes;
        HostWaveFormat format;
    } cases[] = {
        {"size 19", 19, 0, 4, Format(1, 16, 22050)},
        {"size 36", 36, 0, 4, Format(1, 16, 22050)},
        {"3 bytes", 20, 0, 3, Format(1, 8, 22050)},
        {"over 16 MiB", 20, 0, DSBSIZE_MAX + 2, Format(1, 16, 22050)},
        {"half a block", 20, 0, 6, Format(2, 16, 22050)},
        {"99 Hz", 20, 0, 4, Format(1, 16, 99)},
        {"100001 Hz", 20, 0, 4, Format(1, 16, 100001)},
        {"12 bits", 20, 0, 4, Format(1, 12, 22050)},
        {"3 channels", 20, 0, 6, Format(3, 16, 22050)},
        {"3D stereo", 20, DSBCAPS_CTRL3D, 8, Format(2, 16, 22050)},
    };
    for (auto c : cases) {
        HostSoundBufferDesc desc;
        desc.size = c.size;
        desc.flags = c.flags;
        desc.bufferBytes = c.bytes;
        desc.format = &c.format;
        // A pointer that is not null going in, so the null check below proves that a refused
        // creation clears the result instead of leaving it untouched.
        HostSoundBuffer* b = reinterpret_cast<HostSoundBuffer*>(1);
        EXPECT_EQ(HostCreateSoundBuffer(&desc, &b), DSERR_INVALIDPARAM) << c.what;
        EXPECT_EQ(b, nullptr) << c.what;
    }
    // The derived fields must agree with the basic ones: 16-bit mono at 22050 Hz has blocks of 2
    // bytes and 44100 bytes per second. The first two formats break one of these sums each, and
    // the third has a tag other than PCM.
    HostWaveFormat wrongAlign = Format(1, 16, 22050);
    wrongAlign.blockAlign = 1;
    HostWaveFormat wrongRate = Format(1, 16, 22050);
    wrongRate.avgBytesPerSec = 22050;
    HostWaveFormat notPcm = Format(1, 16, 22050);
    notPcm.formatTag = 2;
    for (const HostWaveFormat* f : {&wrongAlign, &wrongRate, &notPcm}) {
        HostSoundBufferDesc desc;
        desc.bufferBytes = 4;
        desc.format = f;
        HostSoundBuffer* b = nullptr;
        EXPECT_EQ(HostCreateSoundBuffer(&desc, &b), DSERR_INVALIDPARAM);
    }
}

TEST_F(SoundMixing, NewBuffersAreSilent)
{
    for (uint16_t bits : {uint16_t(8), uint16_t(16)}) {
        HostWaveFormat f = Format(1, bits, 22050);
        HostSoundBufferDesc desc;
        // The 64 bytes are 64 frames at 8 bits but 32 at 16 bits, so the 40 frames rendered below
        // also pass the loop's wrap in the 16-bit case. Silence differs by format: an 8-bit buffer
        // has to hold 128, since bytes of 0 would play as -32768.
        desc.bufferBytes = 64;
        desc.format = &f;
        HostSoundBuffer* b = nullptr;
        ASSERT_EQ(HostCreateSoundBuffer(&desc, &b), DS_OK);
        ASSERT_EQ(HostPlaySoundBuffer(b, DSBPLAY_LOOPING), DS_OK);
        for (int16_t v : Render(40))
            ASSERT_EQ(v, 0) << bits;
        HostReleaseSoundBuffer(b);
    }
}

TEST_F(SoundMixing, SamplesReachTheOutputExactlyAtTheirRate)
{
    // 8-bit samples are (b - 128) << 8; a mono sample goes to both sides.
    HostSoundBuffer* eight = Buffer({128, 129, 0, 255}, 1, 8);
    ASSERT_EQ(HostPlaySoundBuffer(eight, 0), DS_OK);
    const std::vector<int16_t> out = Render(4);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 256, 256, -32768, -32768, 32512, 32512}));

    // The 8-bit buffer is not released, but its four frames were used up by the render above, so
    // it has ended and adds nothing to this mix.
    HostSoundBuffer* stereo = Buffer(Pcm16({100, -100, 200, -200, 300, -300}), 2, 16);
    ASSERT_EQ(HostPlaySoundBuffer(stereo, 0), DS_OK);
    EXPECT_EQ(Render(3), (std::vector<int16_t>{100, -100, 200, -200, 300, -300}));
}

TEST_F(SoundMixing, OtherRatesStepAndInterpolate)
{
    std::vector<int> ramp(64);
    for (int i = 0; i < 64; ++i)
        ramp[i] = i * 100;
    HostSoundBuffer* twice = Buffer(Pcm16(ramp), 1, 16, 44100);
    ASSERT_EQ(HostPlaySoundBuffer(twice, 0), DS_OK);
    EXPECT_EQ(Side(Render(4), 0), (std::vector<int>{0, 200, 400, 600}));
    // Released while it still has samples left; otherwise it would be summed into the renders that
    // follow.
    HostReleaseSoundBuffer(twice);

    HostSoundBuffer* half = Buffer(Pcm16(ramp), 1, 16, 11025);
    ASSERT_EQ(HostPlaySoundBuffer(half, 0), DS_OK);
    EXPECT_EQ(Side(Render(5), 1), (std::vector<int>{0, 50, 100, 150, 200}));
    // The frequency control plays the same buffer at another rate.
    ASSERT_EQ(HostSetSoundFrequency(half, 22050), DS_OK);
    // Five output frames at half rate moved the position on by 2.5 frames. The new rate continues
    // from there, fraction included: 2.5 lies between 200 and 300 and gives 250, and one whole
    // frame later 3.5 gives 350.
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{250, 350}));
}

TEST_F(SoundMixing, OneShotsEndAtTheStartAndPlayDoesNotRestart)
{
    HostSoundBuffer* b = Buffer(Pcm16({1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{1, 2}));
    // Playing a playing buffer keeps its place.
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{3, 4}));
    // Stop keeps the position; Play goes on from it.
    ASSERT_EQ(HostStopSoundBuffer(b), DS_OK);
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{0, 0}));
    uint32_t play = 99, write = 99, status = 99;
    ASSERT_EQ(HostGetSoundPosition(b, &play, &write), DS_OK);
    // Positions are in bytes: four 16-bit mono frames played make 8. While the buffer is stopped,
    // the write cursor stands at the play cursor instead of leading it.
    EXPECT_EQ(play, 8u);
    EXPECT_EQ(write, 8u);
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    // The last two samples come out, the rest of the block is silence, and the position returns to
    // 0, so a later play starts from the first sample.
    EXPECT_EQ(Side(Render(4), 0), (std::vector<int>{5, 6, 0, 0}));
    ASSERT_EQ(HostGetSoundStatus(b, &status), DS_OK);
    EXPECT_EQ(status, 0u);
    ASSERT_EQ(HostGetSoundPosition(b, &play, &write), DS_OK);
    EXPECT_EQ(play, 0u);

    // Stopped and played again before a block, played twice, released while playing:
    // each playing buffer is heard once, and a released one no more.
    HostSoundBuffer* other = Buffer(Pcm16({100, 200, 300, 400, 500, 600}));
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    ASSERT_EQ(HostStopSoundBuffer(b), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(other, 0), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(other, 0), DS_OK);
    // The sums show double entries at once: 1 + 100 and 2 + 200 if both buffers are mixed once,
    // but 201 in the first frame if the second play had added the other buffer again.
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{101, 202}));
    HostReleaseSoundBuffer(other);
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{3, 4}));
}

TEST_F(SoundMixing, LoopsWrapAndTheWriteCursorLeadsByABlock)
{
    std::vector<int> values(600);
    std::iota(values.begin(), values.end(), 1);
    HostSoundBuffer* b = Buffer(Pcm16(values));
    ASSERT_EQ(HostPlaySoundBuffer(b, DSBPLAY_LOOPING), DS_OK);
    uint32_t status = 0;
    ASSERT_EQ(HostGetSoundStatus(b, &status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Two frames more than the buffer holds, so the loop starts over inside a single render with
    // no gap, and the position ends at frame 2, byte 4.
    const std::vector<int> left = Side(Render(602), 0);
    EXPECT_EQ(left[599], 600);
    EXPECT_EQ(left[600], 1);
    EXPECT_EQ(left[601], 2);
    uint32_t play = 0, write = 0;
    ASSERT_EQ(HostGetSoundPosition(b, &play, &write), DS_OK);
    EXPECT_EQ(play, 4u);
    // The lead is one block of 2-byte frames whatever length was rendered last; the renders of 3
    // frames below do not shorten it.
    EXPECT_EQ(write, 4u + (HOST_SOUND_BLOCK_FRAMES * 2));
    for (int i = 0; i < 100; ++i)
        (void)Render(3);
    ASSERT_EQ(HostGetSoundPosition(b, &play, &write), DS_OK);
    // 100 renders of 3 frames take frame 2 to frame 302, which is byte 604. The write cursor is
    // taken modulo the 1200 bytes of the buffer because its lead may carry it past the end.
    EXPECT_EQ(play, ((2 + 300) % 600) * 2u);
    EXPECT_EQ(write, (play + (HOST_SOUND_BLOCK_FRAMES * 2)) % 1200);
}

TEST_F(SoundMixing, LockWrapsInTwoParts)
{
    HostSoundBuffer* b = Buffer(std::vector<uint8_t>(16, 0));
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // Bytes 12 to 19 of a 16-byte buffer: the first part is the 4 bytes up to the end, the second
    // the 4 bytes from the start. The pointers lie 12 bytes apart because both point into the same
    // storage.
    ASSERT_EQ(HostLockSoundBuffer(b, 12, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(p1) - static_cast<uint8_t*>(p2), 12);
    EXPECT_EQ(HostUnlockSoundBuffer(b, p1, n1, p2, n2), DS_OK);
    // An offset equal to the size is already outside, and a length may not exceed the whole
    // buffer, even from offset 0.
    EXPECT_EQ(HostLockSoundBuffer(b, 16, 1, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(HostLockSoundBuffer(b, 0, 17, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    // With this flag the length passed in is ignored: 0 bytes are asked for and all 16 are given,
    // in one part.
    ASSERT_EQ(HostLockSoundBuffer(b, 0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(n1, 16u);
    EXPECT_EQ(n2, 0u);
}

TEST_F(SoundMixing, OnlyTheLoudestThirtyTwoAreHeardAndTheRestMoveOn)
{
    std::vector<HostSoundBuffer*> buffers;
    for (int i = 0; i < 40; ++i) {
        HostSoundBuffer* b = Buffer(Pcm16({1000, 1000, 1000, 1000}));
        ASSERT_EQ(HostSetSoundVolume(b, -100 * i), DS_OK);
        ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
        buffers.push_back(b);
    }
    int expected = 0;
    // Volumes fall by 100 from buffer to buffer, so the loudest 32 are the first 32. Each product
    // is shifted before it is added, as 1000 x 58409 >> 16 = 891 for the second buffer; shifting
    // the total once would give a different sum. The total stays near 9000, so clipping cannot
    // hide a wrong choice.
    for (int i = 0; i < 32; ++i)
        expected += (1000 * MixLevelToGain(-100 * i)) >> 16;
    const std::vector<int16_t> out = Render(2);
    EXPECT_EQ(out[0], expected);
    uint32_t play = 0;
    ASSERT_EQ(HostGetSoundPosition(buffers[39], &play, nullptr), DS_OK);
    EXPECT_EQ(play, 4u);  // unheard, but two frames on
    (void)Render(2);
    uint32_t status = 1;
    ASSERT_EQ(HostGetSoundStatus(buffers[39], &status), DS_OK);
    EXPECT_EQ(status, 0u);  // and ended with the others
}

TEST_F(SoundMixing, EqualLoudnessLeavesTheOldestUnheard)
{
    std::vector<HostSoundBuffer*> buffers;
    for (int i = 0; i < 33; ++i) {
        buffers.push_back(Buffer(Pcm16({i == 0 ? 7 : 100, 0})));
        ASSERT_EQ(HostPlaySoundBuffer(buffers.back(), 0), DS_OK);
    }
    // 32 buffers of 100 make 3200. Dropping one of the newer buffers instead of the first would
    // give 3107, and hearing all 33 would give 3207.
    EXPECT_EQ(Render(1)[0], 3200);
}

// Buffers at the output rate are mixed a run at a time; each output frame must still be
// the frame's samples times the side's gain, summed over the buffers and clipped, however
// the blocks fall against a loop's wrap or a one-shot's end.
TEST_F(SoundMixing, OutputRateBuffersGiveEachFrameTimesItsGainWhateverTheBlocks)
{
    struct Case {
        const char* what;
        uint16_t channels, bits;
        int32_t volume, pan;
        int copies;  // identical buffers playing together: three loud ones clip
        bool looping;
        uint32_t start;  // frame
    };
    const Case cases[] = {
        {"16 mono full", 1, 16, 0, 0, 1, true, 0},
        {"16 mono panned right", 1, 16, -300, 2500, 1, true, 5},
        {"16 stereo panned left", 2, 16, -1, -700, 1, true, 0},
        {"16 stereo one side silent", 2, 16, 0, 10000, 1, false, 3},
        {"8 mono quiet", 1, 8, -4000, 0, 1, true, 9},
        {"8 stereo one-shot", 2, 8, -600, 1000, 1, false, 0},
        {"16 mono clipping", 1, 16, 0, 0, 3, true, 0},
        {"8 stereo clipping", 2, 8, 0, -100, 3, false, 11},
        {"16 stereo near silent", 2, 16, -9500, 1000, 2, true, 2},
    };
    const uint32_t bufferFrames = 37;
    // Lengths just under, equal to and just over the 37 frames of the buffer, with short and long
    // ones between them, let blocks end before, on and after the wrap.
    const uint32_t pieces[] = {1, 7, 36, 37, 38, 100, 2, 256, 3};  // 480 frames in all
    for (const Case& c : cases) {
        // Earlier cases leave buffers looping and never release them, so each case begins from a
        // reset; the device must then be added again before it can be opened.
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        ASSERT_EQ(HostOpenSoundDevice(nullptr), DS_OK);
        // Extremes first, then a ramp of both signs.
        const uint32_t values = bufferFrames * c.channels;
        std::vector<int> samples(values);
        for (uint32_t i = 0; i < values; ++i) {
            // The product is unsigned, so it wraps without undefined behaviour, and the
            // subtraction brings it into the signed 16-bit range. The 8-bit samples below are the
            // top byte of the same ramp, as unsigned values from 0 to 255.
            const int ramp = static_cast<int>((i * 7919u) % 65536u) - 32768;
            samples[i] = i == 0 ? 32767 : (i == 1 ? -32768 : ramp);
            if (c.bits == 8)
                samples[i] = i == 0 ? 255 : (i == 1 ? 0 : (ramp + 32768) >> 8);
        }
        const std::vector<uint8_t> bytes = Pcm(samples, c.bits);
        for (int k = 0; k < c.copies; ++k) {
            HostSoundBuffer* b = Buffer(bytes, c.channels, c.bits);
            ASSERT_NE(b, nullptr) << c.what;
            ASSERT_EQ(HostSetSoundVolume(b, c.volume), DS_OK);
            ASSERT_EQ(HostSetSoundPan(b, c.pan), DS_OK);
            // The start is counted in frames but the call takes bytes: frame 3 of 16-bit stereo is
            // byte 12. It is set before play, so the first rendered frame is already the start
            // frame.
            ASSERT_EQ(HostSetSoundPosition(b, c.start * c.channels * (c.bits / 8)), DS_OK);
            ASSERT_EQ(HostPlaySoundBuffer(b, c.looping ? DSBPLAY_LOOPING : 0), DS_OK);
        }
        std::vector<int16_t> out;
        // Each call appends its frames to the same vector, so the result is one unbroken stream
        // that can be compared by index.
        for (uint32_t n : pieces)
            RenderSoundForTest(n, out);

        const MixGains g = MixVolumePan(c.volume, c.pan);
        std::vector<int16_t> expected;
        for (uint32_t k = 0; k < out.size() / 2; ++k) {
            uint32_t frame = c.start + k;
            int64_t left = 0, right = 0;
            // Past its last frame a one-shot leaves both sums at 0: started at frame 3 of 37, it
            // is heard for 34 frames and silent for the other 446.
            if (c.looping || frame < bufferFrames) {
                frame %= bufferFrames;
                // A mono buffer gives both sides the same sample; a stereo one holds left and
                // right in turn. 8-bit samples are centred on 128 and scaled to the 16-bit range.
                auto sample = [&](int side) -> int64_t {
                    const int v = samples[(frame * c.channels) + (c.channels == 2 ? side : 0)];
                    return c.bits == 16 ? v : (v - 128) * 256;
                };
                // The shift comes before the multiplication by the number of copies, since the
                // mixer rounds each buffer by itself. With a gain of 1, two copies of -32768 give
                // -1 each and -2 together, while shifting their sum would give -1.
                left = c.copies * ((sample(0) * g.left) >> 16);
                right = c.copies * ((sample(1) * g.right) >> 16);
            }
            // The clamp applies to the finished sum, not to single buffers: three copies of 32767
            // make 98301 and come out as 32767.
            expected.push_back(static_cast<int16_t>(std::clamp<int64_t>(left, -32768, 32767)));
            expected.push_back(static_cast<int16_t>(std::clamp<int64_t>(right, -32768, 32767)));
        }
        ASSERT_EQ(out.size(), 960u) << c.what;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], expected[i]) << c.what << ", value " << i;
    }
}

// At any other rate each output frame interpolates between the frame under the position
// and the next (the first again for a loop, the last held for a one-shot); mixed in runs,
// the frames must come out as this frame-by-frame reckoning says, whatever the blocks.
TEST_F(SoundMixing, SteppedBuffersInterpolateFrameByFrameWhateverTheBlocks)
{
    struct Case {
        uint16_t channels, bits;
        uint32_t rate;
        bool looping;
        int32_t volume, pan;
    };
    const Case cases[] = {
        {1, 16, 11025, true, 0, 0},     {1, 16, 11025, false, -300, 800}, {2, 16, 44100, true, -1, -2000},
        {1, 8, 16000, true, -900, 0},   {2, 8, 30001, false, 0, 10000},   {1, 16, 100, true, 0, 0},
        {2, 16, 22051, true, 0, 300},   {1, 8, 88200, false, 0, 0},       {2, 16, 100000, true, -600, -600},
        {2, 8, 11025, true, -200, 0},   {2, 16, 11025, false, 0, -1500},  {1, 8, 11025, false, 0, 0},
    };
    const uint32_t bufferFrames = 29;
    const uint32_t pieces[] = {1, 5, 28, 29, 30, 64, 2, 200, 3};  // 362 frames in all
    for (const Case& c : cases) {
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        ASSERT_EQ(HostOpenSoundDevice(nullptr), DS_OK);
        const uint32_t values = bufferFrames * c.channels;
        std::vector<int> samples(values);
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < values; ++i) {
            const int ramp = static_cast<int>((i * 40503u) % 65536u) - 32768;
            samples[i] = c.bits == 16 ? ramp : (ramp + 32768) >> 8;
        }
        bytes = Pcm(samples, c.bits);
        HostSoundBuffer* b = Buffer(bytes, c.channels, c.bits, c.rate);
        ASSERT_NE(b, nullptr) << c.rate;
        ASSERT_EQ(HostSetSoundVolume(b, c.volume), DS_OK);
        ASSERT_EQ(HostSetSoundPan(b, c.pan), DS_OK);
        ASSERT_EQ(HostPlaySoundBuffer(b, c.looping ? DSBPLAY_LOOPING : 0), DS_OK);
        std::vector<int16_t> out;
        for (uint32_t n : pieces)
            RenderSoundForTest(n, out);

        const MixGains g = MixVolumePan(c.volume, c.pan);
        // Positions are fixed point with the whole frame in the upper 32 bits and the fraction in
        // the lower. At 11025 Hz the step is exactly half a frame, at 44100 Hz two frames; for
        // other rates the division rounds down, and the mixer must round the same way or the two
        // drift apart.
        const uint64_t step = (static_cast<uint64_t>(c.rate) << 32) / HOST_SOUND_RATE;
        const uint64_t end = static_cast<uint64_t>(bufferFrames) << 32;
        uint64_t position = 0;
        bool playing = true;
        std::vector<int16_t> expected;
        while (expected.size() < out.size()) {
            if (!playing) {
                expected.push_back(0);
                continue;
            }
            const uint32_t i = static_cast<uint32_t>(position >> 32);
            // On frame 28, the last of 29, a loop blends towards frame 0. A one-shot uses the same
            // frame twice, so the difference is 0 and no read goes past the end.
            const uint32_t j = i + 1 < bufferFrames ? i + 1 : (c.looping ? 0 : i);
            // The top 16 bits of the fraction are enough to blend with: half a frame gives 32768.
            // The position itself keeps all 32 bits, so no error builds up from step to step.
            const int64_t frac = static_cast<int64_t>((position >> 16) & 0xFFFF);
            for (int side = 0; side < 2; ++side) {
                auto sample = [&](uint32_t frame) -> int64_t {
                    const int v = samples[(frame * c.channels) + (c.channels == 2 ? side : 0)];
                    return c.bits == 16 ? v : (v - 128) * 256;
                };
                // Blending is rounded before the gain is applied, giving two separate shifts.
                // Halfway from 0 to -1 this is -32768 >> 16 = -1, not 0. No clamp is needed, as a
                // single buffer with a gain of at most 65536 stays within 16 bits.
                const int64_t v = sample(i) + (((sample(j) - sample(i)) * frac) >> 16);
                expected.push_back(static_cast<int16_t>((v * (side == 0 ? g.left : g.right)) >> 16));
            }
            position += step;
            // A loop keeps the distance by which it overshot: at 44100 Hz the position goes from
            // 28 to 30 and continues at frame 1, not 0. A one-shot simply ends: at 88200 Hz the
            // eighth output frame reads frame 28, the next position is 32, and silence follows.
            if (position >= end) {
                playing = c.looping;
                position = c.looping ? position % end : 0;
            }
        }
        ASSERT_EQ(out.size(), 724u) << c.rate;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], expected[i]) << c.rate << " Hz, value " << i;
    }
}

// The mono buffers of the game's sounds are mixed several frames at a time. Every 16-bit
// value, next to every kind of neighbour, and every 8-bit one must still give the sums of
// the frame-by-frame reckoning, at the output rate and at half of it (where every other
// frame lies halfway to the next), for full, uneven and tiny gains, with blocks that
// start on a whole frame and between two.
TEST_F(SoundMixing, MonoBuffersGiveEverySampleValueItsFrameByFrameSum)
{
    struct Case {
        uint16_t bits;
        uint32_t rate;
        int32_t volume, pan;
    };
    const Case cases[] = {
        {16, HOST_SOUND_RATE, 0, 0},          {16, HOST_SOUND_RATE, -1, 1200}, {16, HOST_SOUND_RATE, -7000, -300},
        {16, HOST_SOUND_RATE / 2, 0, 0},      {16, HOST_SOUND_RATE / 2, -600, -1000},
        {16, HOST_SOUND_RATE / 2, -9500, 0},  {16, HOST_SOUND_RATE / 2, 0, 2}, {8, HOST_SOUND_RATE, 0, 0},
        {8, HOST_SOUND_RATE, -450, 5000},
    };
    // A permutation of every 16-bit value (40503 is odd), after the extremes side by side.
    std::vector<int> samples16 = {32767, -32768, 32767, -32768, -32768, 32767, 0, -1, 1};
    for (uint32_t i = 0; i < 65536; ++i)
        samples16.push_back(static_cast<int>((i * 40503u) % 65536u) - 32768);
    std::vector<int> samples8;
    // 77 is odd, so 256 steps in a row visit each 8-bit value once, and the 1024 samples go
    // through the full set four times.
    for (uint32_t i = 0; i < 1024; ++i)
        samples8.push_back(static_cast<int>((i * 77u) % 256u));
    // Odd lengths matter at half rate, where a piece with an odd number of frames leaves the next
    // one starting halfway between two buffer frames.
    const uint32_t pieces[] = {1, 17, 3, 16, 33, 255, 4096, 15};
    for (const Case& c : cases) {
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        ASSERT_EQ(HostOpenSoundDevice(nullptr), DS_OK);
        const std::vector<int>& samples = c.bits == 16 ? samples16 : samples8;
        const std::vector<uint8_t> bytes = Pcm(samples, c.bits);
        HostSoundBuffer* b = Buffer(bytes, 1, c.bits, c.rate);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(HostSetSoundVolume(b, c.volume), DS_OK);
        ASSERT_EQ(HostSetSoundPan(b, c.pan), DS_OK);
        ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
        const uint32_t perFrame = HOST_SOUND_RATE / c.rate;  // output frames per buffer frame
        const uint32_t total = static_cast<uint32_t>(samples.size()) * perFrame;
        std::vector<int16_t> out;
        // The pieces repeat until the whole buffer has been played. The last one can run past the
        // end, and the silence it adds is cut off by the resize below.
        for (size_t p = 0; out.size() < 2 * static_cast<size_t>(total); ++p)
            RenderSoundForTest(pieces[p % std::size(pieces)], out);
        out.resize(2 * static_cast<size_t>(total));

        const MixGains g = MixVolumePan(c.volume, c.pan);
        auto sample = [&](size_t i) -> int64_t { return c.bits == 16 ? samples[i] : (samples[i] - 128) * 256; };
        for (uint32_t k = 0; k < total; ++k) {
            const size_t i = k / perFrame;
            const size_t j = i + 1 < samples.size() ? i + 1 : i;
            // At half rate the odd output frames lie midway between two samples; at the output
            // rate the fraction stays 0 and the neighbour has no influence.
            const int64_t frac = perFrame == 2 && (k & 1) ? 32768 : 0;
            const int64_t v = sample(i) + (((sample(j) - sample(i)) * frac) >> 16);
            // With the gain of 1 from volume -9500, positive samples give 0 and negative ones -1,
            // so this also catches a mixer that rounds towards zero.
            ASSERT_EQ(out[2 * k], static_cast<int16_t>((v * g.left) >> 16))
                << c.bits << " bits at " << c.rate << " Hz, volume " << c.volume << ", frame " << k;
            ASSERT_EQ(out[(2 * k) + 1], static_cast<int16_t>((v * g.right) >> 16))
                << c.bits << " bits at " << c.rate << " Hz, volume " << c.volume << ", frame " << k;
        }
    }
}

TEST_F(SoundMixing, SumsClip)
{
    HostSoundBuffer* a = Buffer(Pcm16({30000, -30000}));
    HostSoundBuffer* b = Buffer(Pcm16({30000, -30000}));
    ASSERT_EQ(HostPlaySoundBuffer(a, 0), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(b, 0), DS_OK);
    // The sums are 60000 and -60000. Clipped they stop at the limits; wrapped to 16 bits they
    // would come out as -5536 and 5536, a loud error with the wrong sign.
    EXPECT_EQ(Side(Render(2), 0), (std::vector<int>{32767, -32768}));
}

TEST_F(SoundMixing, InactiveApplicationMutesAllButGlobalFocus)
{
    // Three samples for three renders of one frame: both buffers must still be playing at the last
    // check, or 107 could not be reached.
    HostSoundBuffer* plain = Buffer(Pcm16({100, 100, 100}));
    HostSoundBuffer* global =
        Buffer(Pcm16({7, 7, 7}), 1, 16, HOST_SOUND_RATE, DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS);
    ASSERT_EQ(HostPlaySoundBuffer(plain, 0), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(global, 0), DS_OK);
    EXPECT_EQ(Side(Render(1), 0), (std::vector<int>{107}));
    HostEvent off;
    off.kind = HostEventKind::ACTIVATE;
    off.active = 0;
    // The pushed event takes effect by the next render with no direct call to the sound code;
    // activation is later restored through the direct call, so both routes are covered.
    HostPushEventForTest(off);
    EXPECT_EQ(Side(Render(1), 0), (std::vector<int>{7}));
    HostSoundSetApplicationActive(1);
    EXPECT_EQ(Side(Render(1), 0), (std::vector<int>{107}));
}

class Sound3D : public MemorySoundTest {
protected:
    void SetUp() override
    {
        // This override replaces the base fixture's set-up, so it has to call it, and does so
        // before creating any buffers.
        MemorySoundTest::SetUp();
        HostSoundBufferDesc desc;
        desc.flags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
        ASSERT_EQ(HostCreateSoundBuffer(&desc, &primary), DS_OK);
        ASSERT_EQ(HostQuerySoundListener(primary), DS_OK);
        // A rolloff of 0 removes the effect of distance, so the tests hear direction alone until
        // one of them raises it.
        ASSERT_EQ(HostSetListenerRolloffFactor(0.0f, DS3D_IMMEDIATE), DS_OK);
        // Equal samples in a loop make each render read 10000 before gains are applied, so results
        // can be compared wherever the position happens to be.
        source = Buffer(Pcm16({10000, 10000, 10000, 10000}), 1, 16, HOST_SOUND_RATE,
                        DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME);
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(HostQuery3DBuffer(source), DS_OK);
        ASSERT_EQ(HostPlaySoundBuffer(source, DSBPLAY_LOOPING), DS_OK);
    }
    std::pair<int, int> Heard()
    {
        const std::vector<int16_t> out = Render(1);
        return {out[0], out[1]};
    }
    HostSoundBuffer* primary = nullptr;
    HostSoundBuffer* source = nullptr;
};

TEST_F(Sound3D, TheEarAwayFromTheSourceLosesUpTo1200)
{
    // -1200 is a gain of 16462, and 10000 x 16462 >> 16 is 2511. At 45 degrees the loss is 1200 x
    // 0.7071, rounded to 849.
    const int turned = (10000 * MixLevelToGain(-1200)) >> 16;
    const int diagonal = (10000 * MixLevelToGain(-849)) >> 16;  // 1200 x cos 45 degrees
    struct {
        float x, z, topY;
        int left, right;
    } cases[] = {
        {10, 0, 1, turned, 10000},      // right of a listener facing +z with top +y
        {-10, 0, 1, 10000, turned},
        {10, 0, -1, 10000, turned},     // the game's top (0, -1, 0) turns right into left
        {0, 10, 1, 10000, 10000},       // ahead
        {10, 10, 1, diagonal, 10000},
    };
    for (auto c : cases) {
        // The listener's right is the cross product of top and front: top +y with front +z gives
        // +x, and turning the top to -y gives -x, which swaps the ears.
        ASSERT_EQ(HostSetListenerOrientation(0, 0, 1, 0, c.topY, 0, DS3D_IMMEDIATE), DS_OK);
        ASSERT_EQ(HostSet3DPosition(source, c.x, 0, c.z, DS3D_IMMEDIATE), DS_OK);
        EXPECT_EQ(Heard(), std::make_pair(c.left, c.right)) << c.x << " " << c.z << " " << c.topY;
    }
}

TEST_F(Sound3D, DisabledIsCentredAndDeferredWaitsForTheCommit)
{
    ASSERT_EQ(HostSet3DPosition(source, 10, 0, 0, DS3D_IMMEDIATE), DS_OK);
    ASSERT_EQ(HostSet3DMode(source, DS3DMODE_DISABLE, DS3D_DEFERRED), DS_OK);
    const int turned = (10000 * MixLevelToGain(-1200)) >> 16;
    // The mode change is still pending, so the source is heard at the right as before; the commit
    // below centres it.
    EXPECT_EQ(Heard(), std::make_pair(turned, 10000));
    ASSERT_EQ(HostCommitDeferredSettings(), DS_OK);
    EXPECT_EQ(Heard(), std::make_pair(10000, 10000));

    // The position set earlier outlives the disabled mode: back in normal mode the source is at
    // the right again without being placed anew.
    ASSERT_EQ(HostSet3DMode(source, DS3DMODE_NORMAL, DS3D_IMMEDIATE), DS_OK);
    // With the listener at x = 20 the source at x = 10 lies 10 to the left. The commit takes no
    // object, and here it applies a listener setting just as it applied a buffer setting above.
    ASSERT_EQ(HostSetListenerPosition(20, 0, 0, DS3D_DEFERRED), DS_OK);
    EXPECT_EQ(Heard(), std::make_pair(turned, 10000));
    ASSERT_EQ(HostCommitDeferredSettings(), DS_OK);
    EXPECT_EQ(Heard(), std::make_pair(10000, turned));  // now the source lies to the left
}

TEST_F(Sound3D, RolloffAttenuatesByDistance)
{
    ASSERT_EQ(HostSet3DPosition(source, 0, 0, 10, DS3D_IMMEDIATE), DS_OK);
    EXPECT_EQ(Heard(), std::make_pair(10000, 10000));  // the game's rolloff 0: none
    ASSERT_EQ(HostSetListenerRolloffFactor(1.0f, DS3D_IMMEDIATE), DS_OK);
    // At ten times the minimum distance of 1, a rolloff of 1 leaves a tenth of the level, which is
    // -2000, and 10000 becomes 1000 on both sides.
    const int far = (10000 * MixLevelToGain(-2000)) >> 16;
    EXPECT_EQ(Heard(), std::make_pair(far, far));
    // At half the minimum distance the same law would make the source louder than full level; the
    // gain stops at full instead.
    ASSERT_EQ(HostSet3DPosition(source, 0, 0, 0.5f, DS3D_IMMEDIATE), DS_OK);
    EXPECT_EQ(Heard(), std::make_pair(10000, 10000));  // inside the minimum distance
}

TEST_F(SoundMixing, MonoSpeakersCarryTheMeanOnBothSides)
{
    // A stereo buffer and a panned mono one: under mono both sides carry the mean of the
    // mix; every other speaker code keeps the sides apart.
    struct {
        uint32_t speakers;
        std::vector<int16_t> expected;
    } cases[] = {
        {DSSPEAKER_MONO, {0, 0, 50, 50}},
        {DSSPEAKER_STEREO, {100, -100, 300, -200}},
        {DSSPEAKER_HEADPHONE, {100, -100, 300, -200}},
    };
    // The mono row expects (100 - 100) / 2 = 0 and (300 - 200) / 2 = 50 on both sides. The buffer
    // is released after each row so that it cannot sound in the next.
    for (const auto& c : cases) {
        ASSERT_EQ(HostSetSpeakerConfig(c.speakers), DS_OK);
        HostSoundBuffer* stereo = Buffer(Pcm16({100, -100, 300, -200}), 2, 16);
        ASSERT_EQ(HostPlaySoundBuffer(stereo, 0), DS_OK);
        EXPECT_EQ(Render(2), c.expected) << c.speakers;
        HostReleaseSoundBuffer(stereo);
    }
    // The loop ended on headphones, so mono has to be chosen again. Kept apart, the sides of this
    // buffer would be 800 and 8000, so equal sides here can only come from the mean.
    ASSERT_EQ(HostSetSpeakerConfig(DSSPEAKER_MONO), DS_OK);
    HostSoundBuffer* panned = Buffer(Pcm16({8000, 8000}));
    ASSERT_EQ(HostSetSoundPan(panned, 2000), DS_OK);
    ASSERT_EQ(HostPlaySoundBuffer(panned, 0), DS_OK);
    const std::vector<int16_t> out = Render(2);
    EXPECT_EQ(Side(out, 0), Side(out, 1));
    EXPECT_GT(out[0], 0);
}
