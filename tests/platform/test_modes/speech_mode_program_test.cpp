// "-comm" run as a player would: the built game on the sample install under the null host
// and the virtual clock, its sound written to a WAV file. The samples the keys ask for
// are found in the WAV by their library bytes, in order; the last frame's section and
// sample lines are the texts drawn here with the same font.
#include "platform/display/fonts.h"
#include "platform/core/install_paths.h"
#include "platform/test_modes/test_modes_local.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/graphics_install.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/speech_wav.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/test_frames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// The driver's logo shows for two seconds of game time first.
constexpr int AFTER_LOGO_MS = 2600;
constexpr int SIZE_Y = 60;
constexpr int STATUS_Y = 100;
constexpr int SECTION_Y = 120;
constexpr int SAMPLE_Y = 140;
constexpr int NOTICE_Y = 160;

std::string Key(int ms, const char* key)
{
    return std::to_string(AFTER_LOGO_MS + ms) + " keydown " + key + "\n" + std::to_string(AFTER_LOGO_MS + ms + 50) +
           " keyup " + key + "\n";
}

// Presses `step` ms apart. While the queue is full the mode waits in the queueing call,
// and presses made meanwhile reach it as one: keys that fill the queue come a sample apart.
std::string Keys(int from, int count, const char* key, int step = 300)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += Key(from + (step * i), key);
    return script;
}

struct CommRun {
    int exitCode = -1;
    WavData wav;
    bool wavRead = false;
    HostImage last;  // the last frame presented
    bool framed = false;
    size_t boxes = 0;  // message boxes shown
};

// The sample install linked file by file into `folder`, the first commentator's library
// left out, or its library file cut short.
void InstallWithoutFirstVoice(const std::string& sample, const std::string& folder, bool damaged)
{
    fs::create_directories(folder + "/SFX/COMM");
    for (const fs::directory_entry& e : fs::directory_iterator(sample))
        if (e.path().filename() != "SFX")
            fs::create_symlink(e.path(), folder + "/" + e.path().filename().string());
    for (const fs::directory_entry& e : fs::directory_iterator(sample + "/SFX"))
        if (e.path().filename() != "COMM")
            fs::create_symlink(e.path(), folder + "/SFX/" + e.path().filename().string());
    for (const fs::directory_entry& e : fs::directory_iterator(sample + "/SFX/COMM")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("VOXONE.DSL", 0) != 0)
            fs::create_symlink(e.path(), folder + "/SFX/COMM/" + name);
    }
    if (damaged) {
        std::ifstream in(sample + "/SFX/COMM/VOXONE.DSL", std::ios::binary);
        std::vector<char> head(100);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(folder + "/SFX/COMM/VOXONE.DSL", std::ios::binary).write(head.data(), in.gcount());
    }
}

class SpeechModeProgram : public ::testing::Test {
protected:
    std::string sample;
    std::string registry;

    void SetUp() override
    {
        sample = BuildDir() + "/install";
        registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample + "/SFX/COMM/VOXONE.DSL") || !fs::exists(registry))
            GTEST_SKIP() << "no sample install with speech in " << BuildDir() << " (make test writes it)";
    }

    // Runs in the sample install, or in `root` when given (a folder made by the caller
    // inside `install`'s, which the registry copy then names).
    CommRun Run(const std::string& script, bool sound, const char* keepAs = nullptr, TestInstall* own = nullptr,
                const std::string& root = "")
    {
        // One test install at a time: each points the registry variable at its own file.
        std::optional<TestInstall> local;
        if (!own)
            local.emplace("comm");
        TestInstall& install = own ? *own : *local;
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        if (!root.empty()) {
            install.WriteString("HDPath", root + "\\");
            install.WriteString("CDPath", root + "\\");
        }
        const std::string folder = root.empty() ? sample : root;
        const std::string scriptFile = install.folder + "/input";
        std::ofstream(scriptFile) << script;
        const std::string frames = install.folder + "/frames";
        const std::string wav = install.folder + "/comm.wav";
        const std::string command = "cd '" + folder + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" +
                                    scriptFile + "' BIRDWOOD_FRAMES='" + frames +
                                    "' BIRDWOOD_FRAMES_EVERY=25 BIRDWOOD_REGISTRY='" + install.registryFile +
                                    "' BIRDWOOD_MESSAGES='" + install.messageLog + "' " +
                                    (sound ? "BIRDWOOD_SOUND='" + wav + "' " : std::string()) + "timeout 120 '" +
                                    BuildDir() + "/birdwood' -comm >/dev/null 2>&1";
        CommRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.boxes = install.Messages().size();
        run.wavRead = sound && WavRead(wav.c_str(), &run.wav) == 1;
        const std::vector<std::string> files = FrameFiles(frames);
        run.framed = !files.empty() && ReadFrameFile(files.back(), &run.last);
        const std::string keep = TestFramesFolder();
        if (run.framed && keepAs && !keep.empty())
            fs::copy_file(files.back(), keep + "/" + keepAs, fs::copy_options::overwrite_existing);
        return run;
    }
};

// The lit pixels of a line drawn at y, as a mask of the band it stands in.
std::vector<bool> LineMask(const HostImage& frame, int y)
{
    std::vector<bool> mask;
    for (int row = y - 14; row < y + 6; ++row)
        for (int x = 0; x < 400; ++x)
            mask.push_back(FramePixel(frame, x, row) != 0);
    return mask;
}

// The same band with the text drawn by the game's own text code in the sample install's
// font.
std::vector<bool> ExpectedMask(const std::string& text, int y)
{
    GraphicsInstall files("comm-text", false);
    files.install.WriteString("HDPath", BuildDir() + "/install/");
    // Read again from a closed key: the paths read first are freed.
    CloseInstallKey();
    EXPECT_EQ(ReadInstallPaths(), 0);
    TestDisplay screen(640, 480, 16);
    Font* font = LoadFont("GFX2\\InGame\\FontSW");
    EXPECT_NE(font, nullptr);
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    DrawTestLine(10, y, text.c_str());
    const std::vector<uint32_t> colours = screen.Colours();
    std::vector<bool> mask;
    for (int row = y - 14; row < y + 6; ++row)
        for (int x = 0; x < 400; ++x)
            mask.push_back(colours[(static_cast<size_t>(row) * 640) + static_cast<size_t>(x)] != 0);
    FreeFont(font);
    EXPECT_GT(std::count(mask.begin(), mask.end(), true), 20) << text;
    return mask;
}

}  // namespace

TEST_F(SpeechModeProgram, KeysQueueTheirSamplesWhichPlayInOrderAndNothingBefore)
{
    const CommRun run =
        Run(Keys(0, 4, "DOWN") + Keys(1200, 4, "RIGHT", 2000) + Key(20000, "ESCAPE"), true, "mode-comm.bmp");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.framed);
    EXPECT_EQ(LineMask(run.last, SECTION_Y), ExpectedMask("Section: COU (4)", SECTION_Y));
    EXPECT_EQ(LineMask(run.last, SAMPLE_Y), ExpectedMask("Sample: 4", SAMPLE_Y));
    // Everything played: the queue's indices meet, the status idle.
    EXPECT_EQ(LineMask(run.last, STATUS_Y), ExpectedMask("Buffer Status: Idle", STATUS_Y));
    EXPECT_EQ(LineMask(run.last, SIZE_Y), ExpectedMask("Buffer Size: 5", SIZE_Y));
    ASSERT_TRUE(run.wavRead);
    long at = 0;
    long first = -1;
    for (int number : {20, 23, 81, 103, 104, 105, 106, 107}) {
        const std::vector<uint8_t> pcm = SpeechSamplePcm(sample + "/", "SFX/COMM/VOXONE", number);
        ASSERT_FALSE(pcm.empty()) << number;
        const long found = FindRecording(run.wav, pcm, at);
        ASSERT_GE(found, 0) << "sample " << number << " after frame " << at;
        if (first < 0)
            first = found;
        std::printf("sample %d at frame %ld (%.3f s)\n", number, found, static_cast<double>(found) / run.wav.rate);
        at = found + static_cast<long>(pcm.size());
    }
    // Silence until the first key's sample; nothing is louder than the speech after it.
    EXPECT_EQ(LoudFrames(run.wav, 0, first, 64), 0);
    EXPECT_GT(LoudFrames(run.wav, first, at, 64), 0);
}

TEST_F(SpeechModeProgram, EnterSpeaksInTheOtherVoice)
{
    const CommRun run = Run(Key(0, "RETURN") + Key(3000, "ESCAPE"), true);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.wavRead);
    const std::vector<uint8_t> second = SpeechSamplePcm(sample + "/", "SFX/COMM/VOXTWO", 0);
    const std::vector<uint8_t> first = SpeechSamplePcm(sample + "/", "SFX/COMM/VOXONE", 0);
    ASSERT_FALSE(second.empty());
    EXPECT_GE(FindRecording(run.wav, second), 0);
    EXPECT_LT(FindRecording(run.wav, first), 0);
}

// Moves without playing and numbers outside the sections: each case ends in silence.
TEST_F(SpeechModeProgram, CtrlAndTheEdgesOfTheSectionsPlayNothing)
{
    struct Case {
        std::string script;
        const char* section;
        const char* sample;
    };
    const std::string ctrlDown = std::to_string(AFTER_LOGO_MS) + " keydown CONTROL\n";
    const std::string ctrlUp = std::to_string(AFTER_LOGO_MS + 1000) + " keyup CONTROL\n";
    const std::string ctrlDownLong = std::to_string(AFTER_LOGO_MS) + " keydown CONTROL\n";
    const std::string ctrlUpLong = std::to_string(AFTER_LOGO_MS + 13500) + " keyup CONTROL\n";
    const Case cases[] = {
        // Ctrl held: section and sample move, nothing is queued.
        {ctrlDown + Key(100, "DOWN") + Key(400, "RIGHT") + ctrlUp + Key(2000, "ESCAPE"), "Section: BLO (1)",
         "Sample: 1"},
        // Up below the first section and Left below 0 stay; the last section has no
        // samples, so its number (2000) is dropped.
        {ctrlDownLong + Key(100, "UP") + Key(200, "LEFT") + Keys(400, 43, "DOWN") + ctrlUpLong + Key(14000, "RIGHT") +
             Key(15000, "ESCAPE"),
         "Section: ERROR (43)", "Sample: 0"},
    };
    for (const Case& c : cases) {
        const CommRun run = Run(c.script, true);
        ASSERT_EQ(run.exitCode, 0) << c.section;
        ASSERT_TRUE(run.framed) << c.section;
        EXPECT_EQ(LineMask(run.last, SECTION_Y), ExpectedMask(c.section, SECTION_Y)) << c.section;
        EXPECT_EQ(LineMask(run.last, SAMPLE_Y), ExpectedMask(c.sample, SAMPLE_Y)) << c.section;
        ASSERT_TRUE(run.wavRead) << c.section;
        EXPECT_GT(run.wav.samples.size(), 0u) << c.section;
        EXPECT_EQ(LoudFrames(run.wav, 0, 1L << 30, 64), 0) << c.section;
    }
}

TEST_F(SpeechModeProgram, WithoutItsLibraryItSaysSoAndRunsOnSilently)
{
    for (const bool damaged : {false, true}) {
        TestInstall own{"comm-own"};
        const std::string root = own.folder + "/install";
        InstallWithoutFirstVoice(sample, root, damaged);
        const CommRun run = Run(Key(0, "DOWN") + Key(500, "ESCAPE"), true, nullptr, &own, root);
        EXPECT_EQ(run.exitCode, 0) << damaged;
        EXPECT_EQ(run.boxes, 0u) << damaged;
        ASSERT_TRUE(run.framed) << damaged;
        EXPECT_EQ(LineMask(run.last, NOTICE_Y), ExpectedMask("Library not loaded", NOTICE_Y)) << damaged;
        ASSERT_TRUE(run.wavRead) << damaged;
        EXPECT_EQ(LoudFrames(run.wav, 0, 1L << 30, 64), 0) << damaged;
    }
}

TEST_F(SpeechModeProgram, WithoutASoundDeviceItSaysSoAndRunsOn)
{
    const CommRun run = Run(Key(0, "DOWN") + Key(500, "ESCAPE"), false);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.framed);
    EXPECT_EQ(LineMask(run.last, NOTICE_Y), ExpectedMask("No sound device", NOTICE_Y));
    EXPECT_EQ(LineMask(run.last, SECTION_Y), ExpectedMask("Section: BLO (1)", SECTION_Y));
}
