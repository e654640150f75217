#include "media/commentary/speech_streamer.h"

#include "host/clock.h"
#include "host/timers.h"
#include "media/sound/sound_switches.h"
#include "tests/media/sound/sound_fixture.h"

namespace {

// Speech from a hand-made library of 8-bit ramps, on the virtual clock.
class SpeechStreaming : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        ResetClockForTest();
        SetVirtualClockForTest(1);
        ASSERT_EQ(InitSound(), 0);
        ASSERT_NE(TheSoundSystem->speech, nullptr);
        s = TheSoundSystem->speech;
    }
    void TearDown() override
    {
        HoldWorkersForTest(0);
        SoundFixture::TearDown();
        ResetClockForTest();
    }
    // Sample i: sizes[i] bytes of (k % 100) + 1, odd samples 130 higher; none is the silence 0x80.
    void WriteSpeech(const std::string& name, const std::vector<uint32_t>& sizes, uint32_t rateBytes = 22050)
    {
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::vector<uint8_t> pcm(sizes[i]);
            for (uint32_t k = 0; k < sizes[i]; ++k)
                pcm[k] = static_cast<uint8_t>((k % 100) + 1 + (i % 2) * 130);
            SampleEntry e = AppendSample(data, pcm, 8, rateBytes);
            entries.push_back(e);
        }
        WriteRaw("SFX\\COMM\\" + name + ".DSL", SampleLibraryFileBytes(entries, "SFX\\COMM\\" + name + ".PCM"));
        WriteRaw("SFX\\COMM\\" + name + ".PCM", data);
    }
    std::vector<uint8_t> Buffer() { return BufferBytes(s->buffer, SPEECH_BUFFER_BYTES); }
    SpeechStreamer* s = nullptr;
};

}  // namespace

TEST_F(SpeechStreaming, ASampleStartsAfterSilenceEachChunkOneOnAndEndsOnTime)
{
    WriteSpeech("V", {2205, 30000});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_NE(s->library.load(), nullptr);
    ASSERT_EQ(QueueSpeech(0), 0);
    EXPECT_EQ(GetSpeechState(), 2);
    HostSleep(100);  // the tick that starts it
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    const std::vector<uint8_t> b = Buffer();
    ASSERT_EQ(b.size(), SPEECH_BUFFER_BYTES);
    for (uint32_t k = 0; k < SPEECH_CHUNK_BYTES; ++k)
        ASSERT_EQ(b[k], 0x80) << k;  // 100 ms of silence first
    for (uint32_t k = 0; k < SPEECH_CHUNK_BYTES; ++k)
        ASSERT_EQ(b[SPEECH_CHUNK_BYTES + k], (k % 100) + 1) << k;
    for (uint32_t k = 2 * SPEECH_CHUNK_BYTES; k < SPEECH_BUFFER_BYTES; ++k)
        ASSERT_EQ(b[k], 0x80) << k;  // past the sample's end
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_PLAYING);
    EXPECT_EQ(GetSpeechState(), 2);  // the playing entry stays queued until it ends
    HostSleep(100);  // 200 ms after its start: done
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);

    // A long sample's chunks land one after their natural place, wrapping the buffer.
    ASSERT_EQ(QueueSpeech(1), 0);
    HostSleep(100);
    HostSleep(500);
    const std::vector<uint8_t> later = Buffer();
    const uint32_t read = s->bytesRead;
    ASSERT_GT(read, SPEECH_BUFFER_BYTES);
    // The chunk written last lies at (bytes read - one chunk) mod the buffer, chunk k at k x 2205.
    const uint32_t at = (read - SPEECH_CHUNK_BYTES) % SPEECH_BUFFER_BYTES;
    const uint32_t sampleOffset = read - (2 * SPEECH_CHUNK_BYTES);
    EXPECT_EQ(later[at], ((sampleOffset % 100) + 1 + 130) & 0xFF);
}

TEST_F(SpeechStreaming, DurationsIn64BitsAndRateZero)
{
    WriteSpeech("D", {0, 2205, 22050, 5000000});
    WriteSpeech("Z", {2205}, 0);
    OpenSpeechLibrary("SFX\\COMM\\D");
    const uint32_t expected[] = {0, 100, 1000, 226757};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetSampleDuration(i), expected[i]) << i;
    EXPECT_EQ(GetSampleDuration(4), 0u);
    EXPECT_EQ(GetSampleDuration(-1), 0u);
    OpenSpeechLibrary("SFX\\COMM\\Z");
    EXPECT_EQ(GetSampleDuration(0), 0u);
}

TEST_F(SpeechStreaming, AFifthQueuedSampleWaitsForTheFirstToEnd)
{
    WriteSpeech("V", {2205, 2205, 2205, 2205, 2205});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    for (uint16_t n = 0; n < 4; ++n)
        ASSERT_EQ(QueueSpeech(n), 0);
    const uint32_t before = PeekVirtualTicksForTest();
    ASSERT_EQ(QueueSpeech(4), 0);
    const uint32_t waited = PeekVirtualTicksForTest() - before;
    EXPECT_GE(waited, 290u);  // started at the first tick, done 200 ms later
    EXPECT_LE(waited, 320u);
}

TEST_F(SpeechStreaming, ANumberPastTheCountDropsInOneTick)
{
    WriteSpeech("V", {2205});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_EQ(QueueSpeech(99), 0);
    ASSERT_EQ(QueueSpeech(0), 0);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(s->readIndex.load(), 1u);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_PLAYING);
}

TEST_F(SpeechStreaming, OpeningStopsSpeechAndLoadingCountsAsBusy)
{
    WriteSpeech("V", {30000});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_EQ(QueueSpeech(0), 0);
    HostSleep(100);
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    HoldWorkersForTest(1);
    OpenSpeechLibrary("SFX\\COMM\\V");
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(s->readIndex.load(), s->writeIndex.load());
    EXPECT_EQ(GetSpeechState(), 2);  // loading
    HoldWorkersForTest(0);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    EXPECT_NE(s->library.load(), nullptr);
}

TEST_F(SpeechStreaming, DisablingSpeechEmptiesTheQueue)
{
    WriteSpeech("V", {30000, 2205});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_EQ(QueueSpeech(0), 0);
    ASSERT_EQ(QueueSpeech(1), 0);
    EnableSpeech(0);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    EXPECT_EQ(QueueSpeech(1), 0);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);  // nothing is queued while disabled
}

TEST_F(SpeechStreaming, DamagedLibrariesAndDataFilesLeaveNone)
{
    WriteSpeech("V", {2205});
    std::vector<uint8_t> unused;
    SampleEntry odd = AppendSample(unused, std::vector<uint8_t>(100, 1), 8, 22050);
    odd.bits = 12;
    WriteRaw("SFX\\COMM\\ODD.DSL", SampleLibraryFileBytes({odd}, "SFX\\COMM\\V.PCM"));
    WriteRaw("SFX\\COMM\\SHORT.DSL", {1, 0});
    for (const char* name : {"SFX\\COMM\\ODD", "SFX\\COMM\\SHORT", "SFX\\COMM\\NONE"}) {
        OpenSpeechLibrary(name);
        EXPECT_EQ(s->library.load(), nullptr) << name;
        EXPECT_EQ(GetSpeechState(), SPEECH_IDLE) << name;
    }
    const size_t boxes = install.Messages().size();
    OpenSpeechLibrary(std::string(300, 'A').c_str());
    EXPECT_EQ(s->library.load(), nullptr);
    EXPECT_EQ(install.Messages().size(), boxes);
}
