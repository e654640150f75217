#include "host/sound/sound.h"
#include "host/sound/wav_file.h"

#include "tests/host/sound/sound_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t U32At(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class WavSound : public NullHostTest {
protected:
    void SetUp() override
    {
        NullHostTest::SetUp();
        ResetSoundForTest();
        path = folder.File("run.wav");
        env.Set("BIRDWOOD_SOUND", path);
    }
    void TearDown() override
    {
        ResetSoundForTest();
        NullHostTest::TearDown();
    }
    static void Frame()
    {
        const uint32_t pixel = 0;
        ASSERT_EQ(HostPresentFrame(&pixel, 1, 1), 1);
    }
    // Opens the device, plays a looping tone from a frame on, sleeps, closes.
    static void Run()
    {
        ASSERT_EQ(HostOpenSoundDevice(nullptr), DS_OK);
        HostWaveFormat f;
        f.formatTag = WAVE_FORMAT_PCM;
        f.channels = 1;
        f.bitsPerSample = 16;
        f.samplesPerSec = 22050;
        f.blockAlign = 2;
        f.avgBytesPerSec = 44100;
        HostSoundBufferDesc desc;
        desc.flags = DSBCAPS_CTRLVOLUME;
        desc.bufferBytes = 8;
        desc.format = &f;
        HostSoundBuffer* b = nullptr;
        ASSERT_EQ(HostCreateSoundBuffer(&desc, &b), DS_OK);
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        ASSERT_EQ(HostLockSoundBuffer(b, 0, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
        const int16_t tone[4] = {1000, 2000, 3000, 4000};
        std::memcpy(p1, tone, 8);
        ASSERT_EQ(HostUnlockSoundBuffer(b, p1, n1, p2, n2), DS_OK);
        Frame();
        ASSERT_EQ(HostPlaySoundBuffer(b, DSBPLAY_LOOPING), DS_OK);
        HostSleep(1000);
        Frame();
        HostCloseSoundDevice();
    }
    std::string path;
};

}  // namespace

TEST_F(WavSound, OneDeviceWritesItsHeaderAndGrowsWithTheClock)
{
    const std::vector<HostSoundDeviceInfo> devices = HostListSoundDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].description, "Birdwood WAV file");
    ASSERT_EQ(HostOpenSoundDevice(devices[0].id), DS_OK);
    std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), WAV_HEADER_BYTES);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(U32At(bytes, 24), 22050u);
    EXPECT_EQ(U32At(bytes, 28), 88200u);
    EXPECT_EQ(bytes[22], 2);   // stereo
    EXPECT_EQ(bytes[34], 16);  // 16 bits
    EXPECT_EQ(U32At(bytes, 40), 0u);

    // Each frame brings the file up to the clock, a virtual sleep of 1000 ms adds 22050
    // frames, and close brings the sizes up to date.
    Frame();
    const uint32_t frameFrames = (HOST_VIRTUAL_FRAME_STEP_MS * 22050) / 1000;
    HostSleep(1000);
    HostCloseSoundDevice();
    bytes = FileBytes(path);
    EXPECT_EQ(U32At(bytes, 40), (frameFrames + 22050) * 4);
    EXPECT_EQ(U32At(bytes, 4), ((frameFrames + 22050) * 4) + 36);
    EXPECT_EQ(bytes.size(), WAV_HEADER_BYTES + ((frameFrames + 22050) * 4));
    WavData data;
    ASSERT_EQ(WavRead(path.c_str(), &data), 1);
    EXPECT_EQ(data.samples.size() / 2, frameFrames + 22050u);
}

// While the file grows its sizes are rewritten (and the file flushed) at most once a
// second of the caller's clock, so a reader finds it whole up to that update.
TEST(WavFile, TheSizesFollowAtMostOnceASecondAndAtClose)
{
    TempFolder folder;
    const std::string file = folder.File("grow.wav");
    std::string error;
    WavWriter wav;
    ASSERT_EQ(WavCreate(&wav, file.c_str(), 22050, error), 1);
    const int16_t frames[8] = {1, -1, 2, -2, 3, -3, 4, -4};
    const auto dataSize = [&file] {
        const std::vector<uint8_t> bytes = FileBytes(file);
        return bytes.size() < WAV_HEADER_BYTES ? 0xFFFFFFFFu : U32At(bytes, 40);
    };
    struct Step {
        uint64_t ms;
        uint32_t sizeAfter;  // the header's data size after this step's append and question
    } steps[] = {
        {5000, 0},    // the first question starts the count
        {5999, 0},    // not yet a second
        {6000, 48},   // three appends of four frames
        {6500, 48},
        {7100, 80},
    };
    for (const Step& step : steps) {
        WavAppend(&wav, frames, 4);
        WavUpdateSizesIfDue(&wav, step.ms);
        EXPECT_EQ(dataSize(), step.sizeAfter) << step.ms;
    }
    EXPECT_EQ(FileBytes(file).size(), WAV_HEADER_BYTES + 80) << "flushed with the update";
    WavAppend(&wav, frames, 1);
    WavClose(&wav);
    EXPECT_EQ(dataSize(), 84u);
    EXPECT_EQ(U32At(FileBytes(file), 4), 84u + 36);
    WavData data;
    ASSERT_EQ(WavRead(file.c_str(), &data), 1);
    ASSERT_EQ(data.samples.size(), 42u);
    EXPECT_EQ(data.samples[40], 1);
    EXPECT_EQ(data.samples[41], -1);
}

// A new file takes the place of whatever had the name: while it is written, its header
// marks where the new sound ends, whatever an earlier file left past it, and once closed
// nothing of an earlier file is left; a device is written as it is.
TEST(WavFile, ANewFileLeavesNothingOfAnEarlierOne)
{
    TempFolder folder;
    struct {
        const char* what;
        int earlierBytes;  // -1: no earlier file
        bool failsMidRun;  // a write fails after the first update: the rest is lost
    } cases[] = {{"no earlier file", -1, false},
                 {"a shorter one", 10, false},
                 {"a longer one", 5000, false},
                 {"a longer one, and a failed write", 5000, true}};
    const int16_t frames[4] = {7, -7, 8, -8};
    for (const auto& c : cases) {
        const std::string file = folder.File("again.wav");
        std::remove(file.c_str());
        if (c.earlierBytes >= 0)
            folder.Write("again.wav", std::string(static_cast<size_t>(c.earlierBytes), '\xAB'));
        std::string error;
        WavWriter wav;
        ASSERT_EQ(WavCreate(&wav, file.c_str(), 22050, error), 1) << c.what << ": " << error;
        std::vector<uint8_t> bytes = FileBytes(file);
        ASSERT_GE(bytes.size(), WAV_HEADER_BYTES) << c.what;
        EXPECT_EQ(U32At(bytes, 4), WAV_HEADER_BYTES - 8) << c.what;
        EXPECT_EQ(U32At(bytes, 40), 0u) << c.what;
        WavData data;
        ASSERT_EQ(WavRead(file.c_str(), &data), 1) << c.what;
        EXPECT_TRUE(data.samples.empty()) << c.what;
        // Mid-run, after an update of the sizes, and once more after the next frames.
        WavAppend(&wav, frames, 1);
        WavUpdateSizes(&wav);
        ASSERT_EQ(WavRead(file.c_str(), &data), 1) << c.what;
        EXPECT_EQ(data.samples, (std::vector<int16_t>{7, -7})) << c.what;
        if (c.failsMidRun)
            wav.failed = 1;  // as a failed write leaves it
        WavAppend(&wav, frames + 2, 1);
        WavClose(&wav);
        const std::vector<int16_t> kept = c.failsMidRun ? std::vector<int16_t>{7, -7} : std::vector<int16_t>{7, -7, 8, -8};
        bytes = FileBytes(file);
        EXPECT_EQ(bytes.size(), WAV_HEADER_BYTES + (kept.size() * 2)) << c.what;
        ASSERT_EQ(WavRead(file.c_str(), &data), 1) << c.what;
        EXPECT_EQ(data.samples, kept) << c.what;
    }
    std::string error;
    WavWriter device;
    ASSERT_EQ(WavCreate(&device, "/dev/null", 22050, error), 1) << error;
    WavAppend(&device, frames, 2);
    WavUpdateSizes(&device);
    EXPECT_EQ(device.failed, 0);
    EXPECT_EQ(device.frames, 2u);
    WavClose(&device);
}

// A run ended by exit, as a data error ends it, leaves a whole file over a longer earlier
// one: its header names every frame written and nothing of the earlier file follows.
TEST_F(WavSound, ARunEndedByExitLeavesAWholeFile)
{
    folder.Write("run.wav", std::string(1 << 20, '\xAB'));
    EXPECT_EXIT(
        {
            if (HostOpenSoundDevice(nullptr) != DS_OK)
                std::_Exit(3);
            Frame();
            HostSleep(1000);
            Frame();
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), WAV_HEADER_BYTES);
    const uint32_t frameFrames = (HOST_VIRTUAL_FRAME_STEP_MS * 22050) / 1000;
    EXPECT_EQ(U32At(bytes, 40), ((2 * frameFrames) + 22050) * 4);
    EXPECT_EQ(bytes.size(), WAV_HEADER_BYTES + (((2 * frameFrames) + 22050) * 4));
}

TEST_F(WavSound, APlayStartsAtItsTickAndTwoRunsAreEqual)
{
    Run();
    const std::vector<uint8_t> first = FileBytes(path);
    WavData data;
    ASSERT_EQ(WavRead(path.c_str(), &data), 1);
    const size_t start = (HOST_VIRTUAL_FRAME_STEP_MS * 22050) / 1000;
    ASSERT_GT(data.samples.size(), (start + 4) * 2);
    EXPECT_EQ(data.samples[(start - 1) * 2], 0);
    EXPECT_EQ(data.samples[start * 2], 1000);
    EXPECT_EQ(data.samples[(start + 3) * 2 + 1], 4000);

    ResetSoundForTest();
    ResetClockForTest();
    SetVirtualClockForTest(1);
    Run();
    EXPECT_EQ(FileBytes(path), first);
}

TEST_F(WavSound, AnUnwritableFileGivesNoDevice)
{
    env.Set("BIRDWOOD_SOUND", folder.File("missing/folder/run.wav"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(HostOpenSoundDevice(nullptr), DSERR_NODRIVER);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    EXPECT_EQ(HostSoundDeviceOpen(), 0);
}

TEST_F(WavSound, WithoutTheVariableThereIsNoDevice)
{
    env.Clear("BIRDWOOD_SOUND");
    EXPECT_TRUE(HostListSoundDevices().empty());
    EXPECT_EQ(HostOpenSoundDevice(nullptr), DSERR_NODRIVER);
}

TEST(WavFile, ReadRefusesShortAndOtherFiles)
{
    TempFolder folder;
    std::string error;
    WavWriter wav;
    const std::string whole = folder.File("whole.wav");
    ASSERT_EQ(WavCreate(&wav, whole.c_str(), 22050, error), 1);
    const int16_t frames[4] = {1, -1, 2, -2};
    WavAppend(&wav, frames, 2);
    WavClose(&wav);
    std::string bytes(reinterpret_cast<const char*>(FileBytes(whole).data()), FileBytes(whole).size());
    WavData data;
    ASSERT_EQ(WavRead(whole.c_str(), &data), 1);
    EXPECT_EQ(data.samples, (std::vector<int16_t>{1, -1, 2, -2}));
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"header only", "RIFF"},
        {"cut data", bytes.substr(0, bytes.size() - 2)},
        {"not a wave", "RIFF\x04\0\0\0AVI "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WavRead(folder.Write("bad.wav", c.text).c_str(), &data), 0) << c.name;
    EXPECT_EQ(WavRead(folder.File("none.wav").c_str(), &data), 0);
}
