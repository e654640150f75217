// Runs the built game with each test switch on the sample install under the null host,
// with an input script that ends the mode, and reads back the frames it presented.
#include "platform/test_modes/test_modes_golfer.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/pictures.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The start shows the driver's logo for two seconds of game time before a mode runs; the
// scripts' keys come after it.
constexpr int AFTER_LOGO_MS = 2600;

struct ModeRun {
    int exitCode = -1;
    std::vector<std::string> frames;  // the mode's own frames, after the logo
    std::vector<TestInstall::Message> messages;
};

class TestModesProgram : public ::testing::Test {
protected:
    std::string sample;
    std::string registry;

    void SetUp() override
    {
        sample = BuildDir() + "/install";
        registry = BuildDir() + "/registry";
        if (BuildDir().empty() || !fs::exists(sample) || !fs::exists(registry) || !fs::exists(BuildDir() + "/birdwood"))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
    }

    // Runs birdwood in the sample install with the switch and script; every n-th frame kept.
    ModeRun Run(const std::string& arguments, const std::string& script, int framesEvery = 1)
    {
        TestInstall install{"mode"};
        // Its own registry copy: the instance lock lies beside it.
        fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
        const std::string scriptFile = install.folder + "/input";
        std::ofstream(scriptFile) << script;
        const std::string frames = install.folder + "/frames";
        const std::string command = "cd '" + sample + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" +
                                    scriptFile + "' BIRDWOOD_FRAMES='" + frames + "' BIRDWOOD_FRAMES_EVERY=" +
                                    std::to_string(framesEvery) + " BIRDWOOD_REGISTRY='" + install.registryFile +
                                    "' BIRDWOOD_MESSAGES='" + install.messageLog + "' timeout 60 '" + BuildDir() +
                                    "/birdwood' -nosound -nointro " + arguments + " >/dev/null 2>&1";
        ModeRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.messages = install.Messages();
        bool logoSeen = false;
        for (const std::string& file : FrameFiles(frames)) {
            HostImage image;
            if (!ReadFrameFile(file, &image))
                continue;
            const bool logo = image.width >= 640 && image.height >= 480 &&
                              FramePixel(image, LOGO_DISC_X, LOGO_DISC_Y) == FrameColour(LOGO_DISC);
            if (logo) {
                logoSeen = true;
                run.frames.clear();
            } else if (logoSeen || !logo) {
                run.frames.push_back(file);
            }
        }
        // The frames are read by the checks after the folder has gone: keep copies.
        const std::string keep = kept.Path();
        std::vector<std::string> copies;
        for (const std::string& file : run.frames) {
            const std::string copy = keep + "/" + std::to_string(serial++) + ".bmp";
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            copies.push_back(copy);
        }
        run.frames = copies;
        return run;
    }

    struct KeptFrames {
        std::string path;
        KeptFrames()
        {
            std::string pattern = (fs::temp_directory_path() / "birdwood-modes-XXXXXX").string();
            if (mkdtemp(pattern.data()))
                path = pattern;
        }
        ~KeptFrames()
        {
            std::error_code ignored;
            if (!path.empty())
                fs::remove_all(path, ignored);
        }
        const std::string& Path() const { return path; }
    } kept;
    int serial = 0;
};

std::string At(int ms, const std::string& event)
{
    return std::to_string(AFTER_LOGO_MS + ms) + " " + event + "\n";
}

HostImage ReadFrame(const std::string& file)
{
    HostImage image;
    EXPECT_TRUE(ReadFrameFile(file, &image)) << file;
    return image;
}

int LitPixels(const HostImage& frame, int left, int top, int right, int bottom, uint16_t background = 0)
{
    int lit = 0;
    for (int y = std::max(0, top); y < std::min<int>(bottom, frame.height); ++y)
        for (int x = std::max(0, left); x < std::min<int>(right, frame.width); ++x)
            if (FramePixel(frame, x, y) != background)
                ++lit;
    return lit;
}

int DifferingPixels(const HostImage& a, const HostImage& b, int left, int top, int right, int bottom)
{
    int differ = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (FramePixel(a, x, y) != FramePixel(b, x, y))
                ++differ;
    return differ;
}

// Every mode ends on its key, and the keys before it leave it running: a mode that
// presents frames still does so until its own key 1500 ms later.
struct ModeCase {
    const char* mode;
    std::string script;
    bool presents;
};

const std::vector<ModeCase>& ModeCases()
{
    static const std::vector<ModeCase> cases = {
        {"-random", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown ESCAPE"), true},
        // A letter outside the key-mask set; Ctrl is in it.
        {"-textures", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown CONTROL"), true},
        // Page Down with Ctrl is not Page Down alone; Escape alone reloads the fonts.
        {"-text", At(0, "keydown PAGEDOWN") + At(0, "keydown CONTROL") + At(100, "keyup PAGEDOWN") +
                      At(100, "keyup CONTROL") + At(200, "keydown ESCAPE") + At(250, "keyup ESCAPE") +
                      At(1500, "keydown PAGEDOWN"),
         true},
        {"-input", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown ESCAPE"), true},
        {"-modes", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown ESCAPE"), true},
        {"-cdlock", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown ESCAPE"), true},
        {"-golfer", At(0, "keydown A") + At(100, "keyup A") + At(1500, "keydown ESCAPE"), true},
        {"-gs_modes", "500 keydown ESCAPE\n", false},
        // Escape while the window is up, then Escape alone while it is gone, end nothing.
        // The window takes a second to go: the keys after F2 wait for it.
        {"-window", "200 keydown ESCAPE\n300 keyup ESCAPE\n1500 keydown F2\n1600 keyup F2\n3000 keydown ESCAPE\n"
                    "3100 keyup ESCAPE\n3500 keydown F1\n3600 keyup F1\n4500 keydown F2\n4600 keyup F2\n"
                    "6000 keydown ESCAPE\n6100 keydown F1\n",
         false},
    };
    return cases;
}

class TestModeEnds : public TestModesProgram, public ::testing::WithParamInterface<size_t> {};

TEST_P(TestModeEnds, OnItsKeyAndNotOnOthers)
{
    const ModeCase& c = ModeCases()[GetParam()];
    const ModeRun run = Run(c.mode, c.script, 10);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.messages.empty()) << run.messages[0].text;
    // Frames every 20 ms of game time, every tenth kept: 1500 ms are 7 or 8 of them.
    if (c.presents)
        EXPECT_GE(run.frames.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Modes, TestModeEnds, ::testing::Range<size_t>(0, 9),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (const char* p = ModeCases()[info.param].mode; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST_F(TestModesProgram, RandomDotsAreGreyInTheCornerAndChange)
{
    const ModeRun run = Run("-random", At(0, "mousemove 630 470") + At(400, "keydown ESCAPE"), 5);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.frames.size(), 3u);
    const uint16_t grey = FrameColour(0x808080);
    std::vector<uint16_t> previous;
    for (size_t i = 1; i < run.frames.size(); ++i) {
        const HostImage frame = ReadFrame(run.frames[i]);
        int lit = 0;
        int outside = 0;
        int wrong = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint16_t p = FramePixel(frame, x, y);
                if (x >= 600 && y >= 440)
                    continue;  // the cursor
                if (p == 0)
                    continue;
                ++lit;
                if (p != grey)
                    ++wrong;
                if (x >= 256 || y >= 256)
                    ++outside;
            }
        EXPECT_GT(lit, 512) << i;
        EXPECT_LE(lit, 1024) << i;
        EXPECT_EQ(wrong, 0) << i;
        EXPECT_EQ(outside, 0) << i;
        EXPECT_NE(previous, frame.pixels) << "frame " << i << " is the one before it";
        previous = frame.pixels;
    }
    ASSERT_TRUE(KeepTestFrame(run.frames.back(), "mode-random"));
}

TEST_F(TestModesProgram, SpriteGridMovesWithGameTime)
{
    const ModeRun run = Run("-textures", At(0, "mousemove 630 470") + At(1000, "keydown ESCAPE"), 10);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.frames.size(), 4u);
    const HostImage first = ReadFrame(run.frames[1]);
    const HostImage later = ReadFrame(run.frames[3]);
    EXPECT_EQ(FramePixel(first, 15, 15), FrameColour(0x1E1E1E));
    // "Hello World" lights pixels right of and around (10, 20) on the dark grey.
    EXPECT_GT(LitPixels(first, 10, 12, 90, 30, FrameColour(0x1E1E1E)), 20);
    // The grid starts at 50 and moves: the grid area differs between two frames.
    EXPECT_GT(LitPixels(first, 100, 100, 640, 480), 100);
    EXPECT_GT(DifferingPixels(first, later, 100, 100, 600, 480), 100);
    ASSERT_TRUE(KeepTestFrame(run.frames[1], "mode-textures"));
}

TEST_F(TestModesProgram, FontSheetOnBlueWithARisingCount)
{
    const ModeRun run = Run("-text", At(0, "mousemove 630 470") + At(400, "keydown PAGEDOWN"), 5);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.frames.size(), 3u);
    const uint16_t blue = FrameColour(0x185ABD);
    const HostImage first = ReadFrame(run.frames[1]);
    const HostImage later = ReadFrame(run.frames[2]);
    EXPECT_EQ(FramePixel(first, 595, 295), blue);
    EXPECT_EQ(FramePixel(first, 300, 5), blue);
    // Text on the sheet, the count below it, and the count changes.
    EXPECT_GT(LitPixels(first, 10, 10, 600, 300, blue), 200);
    EXPECT_GT(LitPixels(first, 10, 455, 200, 480), 20);
    EXPECT_GT(DifferingPixels(first, later, 10, 455, 200, 480), 0);
    ASSERT_TRUE(KeepTestFrame(run.frames[1], "mode-text"));
}

TEST_F(TestModesProgram, InputViewerMarksTheKeyPressedThenHeld)
{
    const ModeRun run = Run("-input", At(0, "mousemove 630 470") + At(200, "keydown A") + At(400, "keyup A") +
                                          At(600, "keydown ESCAPE"));
    ASSERT_EQ(run.exitCode, 0);
    const int x = 90 + (40 * (65 % 10));
    const int y = 100 + (10 * (65 / 10));
    int pressedFrame = -1;
    int heldFrames = 0;
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const HostImage frame = ReadFrame(run.frames[i]);
        const bool p = LitPixels(frame, x + 20, y - 9, x + 28, y + 9) > 0;
        const bool d = LitPixels(frame, x + 10, y - 9, x + 18, y + 9) > 0;
        if (p && pressedFrame < 0) {
            pressedFrame = static_cast<int>(i);
            EXPECT_TRUE(d);
            // The summary words stand at x 100.
            EXPECT_GT(LitPixels(frame, 100, 0, 160, 60), 0);
            ASSERT_TRUE(KeepTestFrame(run.frames[i], "mode-input"));
        } else if (pressedFrame >= 0 && d) {
            EXPECT_FALSE(p) << "pressed again in frame " << i;
            ++heldFrames;
        }
    }
    EXPECT_GE(pressedFrame, 0) << "no frame showed A pressed";
    EXPECT_GT(heldFrames, 3);
}

TEST_F(TestModesProgram, GolferViewerShowsItsLinesAndTheFigureOnceLevelled)
{
    // The view starts looking a quarter turn up; End sixteen times levels it.
    std::string script = At(0, "mousemove 630 470");
    for (int i = 0; i < 16; ++i)
        script += At(100 + (40 * i), "keydown END") + At(120 + (40 * i), "keyup END");
    script += At(1000, "keydown DOWN") + At(1020, "keyup DOWN") + At(1400, "keydown ESCAPE");
    const ModeRun run = Run("-golfer", script, 5);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.frames.size(), 6u);
    const HostImage first = ReadFrame(run.frames[1]);
    // The five lines at x 10, y 20 to 100.
    for (int y : {20, 40, 60, 80, 100})
        EXPECT_GT(LitPixels(first, 10, y - 10, 200, y + 10), 10) << y;
    EXPECT_EQ(LitPixels(first, 180, 120, 580, 400), 0) << "looking up, the golfer is out of view";
    // Levelled, the golfer stands in the view window (400 by 300 at 180, 100), still
    // there on the next group.
    int shown = -1;
    for (size_t i = 2; i < run.frames.size(); ++i)
        if (LitPixels(ReadFrame(run.frames[i]), 180, 120, 580, 400) > 200)
            shown = static_cast<int>(i);
    ASSERT_GE(shown, 0) << "the golfer never showed";
    EXPECT_EQ(shown, static_cast<int>(run.frames.size()) - 1);
    ASSERT_TRUE(KeepTestFrame(run.frames[shown], "mode-golfer"));
}

} // namespace
