#include "media/commentary/speech_streamer.h"

#include "host/system/clock.h"
#include "host/system/timers.h"
#include "media/sound/sound_switches.h"
#include "tests/fixtures/file_stamps.h"
#include "tests/media/sound/sound_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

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

namespace {

// One 2205-byte ramp as sample 0 in data file D.PCM.
std::vector<uint8_t> RampData(uint32_t bytes)
{
    std::vector<uint8_t> pcm(bytes);
    for (uint32_t k = 0; k < bytes; ++k)
        pcm[k] = static_cast<uint8_t>((k % 100) + 1);
    return pcm;
}

}  // namespace

TEST_F(SpeechStreaming, DamagedLibrariesAreFailedLoadsAndQueuedSpeechDrops)
{
    std::vector<uint8_t> data;
    const SampleEntry good = AppendSample(data, RampData(2205), 8, 22050);
    WriteRaw("SFX\\COMM\\D.PCM", data);
    SampleEntry past = good;
    past.offset = 1000;  // 1000 + 2205 runs past the 2205-byte file
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"COUNT", SampleLibraryFileBytes({good}, "SFX\\COMM\\D.PCM")},
        {"UP", SampleLibraryFileBytes({good}, "..\\COMM\\D.PCM")},
        {"ABSOLUTE", SampleLibraryFileBytes({good}, "\\SFX\\COMM\\D.PCM")},
        {"PAST", SampleLibraryFileBytes({past}, "SFX\\COMM\\D.PCM")},
        {"GONE", SampleLibraryFileBytes({good}, "SFX\\COMM\\GONE.PCM")},
    };
    cases[0].bytes[0] = 7;  // seven records where one fits
    EnableSpeech(1);
    const size_t boxes = install.Messages().size();
    for (auto& c : cases) {
        WriteRaw(std::string("SFX\\COMM\\") + c.name + ".DSL", c.bytes);
        OpenSpeechLibrary((std::string("SFX\\COMM\\") + c.name).c_str());
        EXPECT_EQ(s->library.load(), nullptr) << c.name;
        EXPECT_EQ(s->dataFile, nullptr) << c.name;
        ASSERT_EQ(QueueSpeech(0), 0);
        EXPECT_EQ(GetSpeechState(), SPEECH_IDLE) << c.name;
        HostSleep(100);
        EXPECT_EQ(Playing(s->buffer), 0) << c.name;
    }
    EXPECT_EQ(install.Messages().size(), boxes);
}

TEST_F(SpeechStreaming, AnEmptySlotLoadsAndPlaysNothing)
{
    std::vector<uint8_t> data;
    SampleEntry empty;
    empty.bytes = 0;
    const SampleEntry ramp = AppendSample(data, RampData(2205), 8, 22050);
    std::vector<uint8_t> bytes = SampleLibraryFileBytes({empty, ramp}, "SFX\\COMM\\E.PCM");
    std::fill(bytes.begin() + 12 + 28, bytes.begin() + 12 + 54, 0);  // an empty slot's format is zeroed
    WriteRaw("SFX\\COMM\\E.DSL", bytes);
    WriteRaw("SFX\\COMM\\E.PCM", data);
    OpenSpeechLibrary("SFX\\COMM\\E");
    EnableSpeech(1);
    ASSERT_NE(s->library.load(), nullptr);
    EXPECT_EQ(GetSampleDuration(0), 0u);
    ASSERT_EQ(QueueSpeech(0), 0);
    ASSERT_EQ(QueueSpeech(1), 0);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(Playing(s->buffer), 0);
    EXPECT_EQ(s->readIndex.load(), 1u);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_PLAYING);
}

TEST_F(SpeechStreaming, ASeekErrorDropsTheSample)
{
    WriteSpeech("V", {2205, 2205});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_NE(s->dataFile, nullptr);
    // A pipe in place of the data file: every seek fails.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::fclose(s->dataFile);
    s->dataFile = fdopen(ends[0], "rb");
    ASSERT_NE(s->dataFile, nullptr);
    ASSERT_EQ(QueueSpeech(0), 0);
    ASSERT_EQ(QueueSpeech(1), 0);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(Playing(s->buffer), 0);
    EXPECT_EQ(s->readIndex.load(), 1u);
    HostSleep(100);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE) << "the second fails alike";
    close(ends[1]);
}

TEST_F(SpeechStreaming, AShortReadInsideASampleEndsItWithoutStaleBytes)
{
    WriteSpeech("V", {30000});
    OpenSpeechLibrary("SFX\\COMM\\V");
    EnableSpeech(1);
    ASSERT_NE(s->library.load(), nullptr);
    ASSERT_EQ(QueueSpeech(0), 0);
    HostSleep(100);
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    // The data file loses its tail while the sample plays.
    ASSERT_EQ(truncate((install.hdRoot + "SFX/COMM/V.PCM").c_str(), 20000), 0);
    HostSleep(1000);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(Playing(s->buffer), 0);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    EXPECT_LE(s->bytesRead, 20000u + SPEECH_CHUNK_BYTES) << "nothing past the read error was taken as sample";
}

TEST_F(SpeechStreaming, AFiveMillionByteSamplePlaysOut)
{
    WriteSpeech("L", {5000000});
    OpenSpeechLibrary("SFX\\COMM\\L");
    EnableSpeech(1);
    ASSERT_EQ(QueueSpeech(0), 0);
    HostSleep(100);
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    HostSleep(200000);  // well past the 32-bit wrap of bytes x 1000
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    const uint32_t read = s->bytesRead;
    EXPECT_GT(read, 4400000u);
    const std::vector<uint8_t> b = Buffer();
    const uint32_t at = (read - SPEECH_CHUNK_BYTES) % SPEECH_BUFFER_BYTES;
    const uint32_t sampleOffset = read - (2 * SPEECH_CHUNK_BYTES);
    EXPECT_EQ(b[at], (sampleOffset % 100) + 1);
    HostSleep(26700);  // its length, with the closing chunk, is 226857 ms
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);
    HostSleep(300);
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_GE(s->bytesRead, 5000000u);
}

TEST_F(SpeechStreaming, AHeldLoaderIsRunBeforeAnotherOpenCloseOrDuration)
{
    WriteSpeech("V", {2205});
    using Step = void (*)(SpeechStreamer*);
    const Step steps[] = {
        [](SpeechStreamer*) { OpenSpeechLibrary("SFX\\COMM\\V"); },
        [](SpeechStreamer* st) { WaitCloseSpeechLibrary(st); },
        [](SpeechStreamer*) { EXPECT_EQ(GetSampleDuration(0), 100u); },
    };
    for (Step step : steps) {
        HoldWorkersForTest(1);
        OpenSpeechLibrary("SFX\\COMM\\V");
        EXPECT_EQ(GetSpeechState(), 2);
        step(s);  // returns: the held load is run, not waited for
        HoldWorkersForTest(0);
    }
}

namespace {

// Sets a file's last change an hour back: a library's files just written are read at every open.
void SetAnHourOld(const std::string& path, std::filesystem::file_time_type* when = nullptr)
{
    const auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, time);
    if (when)
        *when = time;
}

}  // namespace

// Opening a library the streamer has read before still stops the speech, empties the
// queue and counts as loading until the loader has run, but its unchanged files are not
// read again. A file written again is read again, also in place at its old size with its
// time put back, as a copy that keeps times leaves it.
TEST_F(SpeechStreaming, ALibraryOpenedAgainKeepsEveryEffectButIsNotReadAgain)
{
    WriteSpeech("V", {30000, 2205});
    const std::string index = install.hdRoot + "SFX/COMM/V.DSL";
    std::filesystem::file_time_type indexTime;
    SetAnHourOld(index, &indexTime);
    SetAnHourOld(install.hdRoot + "SFX/COMM/V.PCM");
    OpenSpeechLibrary("SFX\\COMM\\V");
    ASSERT_NE(s->library.load(), nullptr);
    EnableSpeech(1);
    ASSERT_EQ(QueueSpeech(0), 0);
    HostSleep(100);
    ASSERT_EQ(s->state.load(), SPEECH_PLAYING);

    const int reads = SampleLibraryFilesReadForTest();
    HoldWorkersForTest(1);
    OpenSpeechLibrary("SFX\\COMM\\V");
    EXPECT_EQ(s->state.load(), SPEECH_IDLE);
    EXPECT_EQ(s->readIndex.load(), s->writeIndex.load());
    EXPECT_EQ(GetSpeechState(), 2);  // loading
    HoldWorkersForTest(0);
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    ASSERT_NE(s->library.load(), nullptr);
    EXPECT_EQ(SampleLibraryFilesReadForTest(), reads) << "the kept library, not read again";
    EXPECT_EQ(GetSampleDuration(1), 100u);
    ASSERT_EQ(QueueSpeech(1), 0);
    HostSleep(100);
    EXPECT_EQ(s->state.load(), SPEECH_PLAYING);

    // Overwritten in place with zeros, its time put back: read again, and refused.
    WaitPastStatusChangeTick();
    {
        const size_t size = std::filesystem::file_size(index);
        std::FILE* file = std::fopen(index.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        const std::vector<uint8_t> zeros(size, 0);
        ASSERT_EQ(std::fwrite(zeros.data(), 1, size, file), size);
        std::fclose(file);
        std::filesystem::last_write_time(index, indexTime);
    }
    OpenSpeechLibrary("SFX\\COMM\\V");
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    EXPECT_EQ(s->library.load(), nullptr);
    EXPECT_EQ(SampleLibraryFilesReadForTest(), reads + 1);
    // Written again (zeros, now with a new time): read again, and refused.
    SetAnHourOld(index);
    OpenSpeechLibrary("SFX\\COMM\\V");
    EXPECT_EQ(GetSpeechState(), SPEECH_IDLE);
    EXPECT_EQ(s->library.load(), nullptr);
    // Whole again, with other lengths.
    WriteSpeech("V", {4410});
    SetAnHourOld(index);
    SetAnHourOld(install.hdRoot + "SFX/COMM/V.PCM");
    OpenSpeechLibrary("SFX\\COMM\\V");
    ASSERT_NE(s->library.load(), nullptr);
    EXPECT_EQ(GetSampleDuration(0), 200u);
    EXPECT_EQ(GetSampleDuration(1), 0u);
}
