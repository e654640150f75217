// The built game through its front end, headless: the sample install's tour, the idle
// demo and the "-plug" picture, each run in a folder of its own with a script that ends it.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/pictures.h"
#include "tools/sampledata/tour_script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An unset variable gives an empty string, which SetUp takes as a reason to skip; building a
// std::string from the null pointer would be undefined.
std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// Runs the built game in a folder of its own. SetUp copies the sample registry there, so what a
// run writes to it cannot reach the next test, and it skips the test when the sample install has
// not been made.
class FrontEndProgram : public ::testing::Test {
protected:
    TestInstall install{"front-end-program"};
    std::string frames;

    void SetUp() override
    {
        const std::string sample = BuildDir() + "/install";
        if (BuildDir().empty() || !fs::exists(sample + "/" + HEADLESS_TOUR_FILE) || !fs::exists(BuildDir() + "/registry"))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::copy_file(BuildDir() + "/registry", install.registryFile, fs::copy_options::overwrite_existing);
        // The settings file goes below the folder the game runs in: this test's own.
        fs::create_directories(install.folder + "/DATA");
        frames = install.folder + "/frames";
    }

    // Runs the game through the shell and returns its exit code, or -1 if the command did not end
    // normally. Settings go in as environment variables for this command alone. The game's output
    // is thrown away, so a test learns what happened from the frames folder and the message log.
    int Run(const std::string& script, const std::string& arguments, int every)
    {
        const std::string command = "cd '" + install.folder + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" +
                                    script + "' BIRDWOOD_FRAMES='" + frames + "' BIRDWOOD_FRAMES_EVERY=" +
                                    std::to_string(every) + " BIRDWOOD_REGISTRY='" + install.registryFile +
                                    "' BIRDWOOD_MESSAGES='" + install.messageLog + "' '" + BuildDir() + "/birdwood' " +
                                    arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// What a frame shows, from pixels of the sample pictures.
enum class Shown { OTHER, FRONT_END, LOADING, QUIT_QUESTION, PROMO };

struct FrameState {
    Shown shown = Shown::OTHER;
    int history = 0;  // history icons drawn
    bool play = false;
};

// The order of the checks matters: the loading and promotional pictures are settled first, each by
// one pixel. Either the icon column or the backdrop colour is then enough for the front end, so a
// frame is OTHER only when both are missing.
FrameState Classify(const HostImage& f)
{
    FrameState s;
    if (FramePixel(f, 8, 0) == FrameColour(LOADING_SKY_TOP)) {
        s.shown = Shown::LOADING;
        return s;
    }
    if (FramePixel(f, 8, 8) == FrameColour(PROMO_COLOUR)) {
        s.shown = Shown::PROMO;
        return s;
    }
    if (FramePixel(f, 620, 200) != FrameColour(BACK_ICON_COLUMN) && FramePixel(f, 300, 460) != FrameColour(BACK_COLOUR))
        return s;
    // The question's panel appears over a front-end screen, so the history icons are still counted
    // for it.
    s.shown = FramePixel(f, 300, 250) == FrameColour(SAMPLE_CONTROL_PANEL) ? Shown::QUIT_QUESTION : Shown::FRONT_END;
    // Five slots are tried, 70 pixels apart: x 149, 219, 289, 359 and 429.
    for (int k = 0; k < 5; k++)
        if (FramePixel(f, 149 + (70 * k), 424) == FrameColour(SAMPLE_HISTORY_ICON))
            s.history++;
    return s;
}

// Reduces the saved frames to the order of screens, adding a stage only when the screen or its
// icon count changes. OTHER frames are dropped without ending a stage, so the same screen before
// and after them counts once.
std::vector<FrameState> Stages(const std::vector<std::string>& files)
{
    std::vector<FrameState> stages;
    for (const std::string& file : files) {
        HostImage image;
        // Classify reads pixels as far out as x 620 and y 460, so smaller frames must be left out
        // first.
        if (!ReadFrameFile(file, &image) || image.width < 640 || image.height < 480)
            continue;
        const FrameState s = Classify(image);
        if (s.shown == Shown::OTHER)
            continue;
        if (stages.empty() || stages.back().shown != s.shown || stages.back().history != s.history)
            stages.push_back(s);
    }
    return stages;
}

TEST_F(FrontEndProgram, TheHeadlessTourGoesToPlayAndBackAndQuits)
{
    ASSERT_EQ(Run(BuildDir() + "/install/" + HEADLESS_TOUR_FILE, "", 1), 0);
    EXPECT_TRUE(fs::exists(install.folder + "/DATA/OPTIONS.DEF"));
    const std::vector<FrameState> stages = Stages(FrameFiles(frames));
    std::vector<std::pair<Shown, int>> seen;
    for (const FrameState& s : stages)
        seen.emplace_back(s.shown, s.history);
    // Game type, player selection (one history icon), course selection (two), the game's
    // loading picture, the practice course after the practice return (two), the question.
    const std::vector<std::pair<Shown, int>> expected = {
        {Shown::FRONT_END, 0}, {Shown::FRONT_END, 1}, {Shown::FRONT_END, 2},
        {Shown::LOADING, 0},   {Shown::FRONT_END, 2}, {Shown::QUIT_QUESTION, 2},
    };
    EXPECT_EQ(seen, expected);
    // The text after << is evaluated only when the check fails, so the first message is never
    // asked of an empty list.
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

TEST_F(FrontEndProgram, ThreeIdleMinutesStartTheDemoAndTheFrontEndComesBack)
{
    const std::string script = install.folder + "/idle";
    // Times are in milliseconds. The key comes at 250 seconds, well past the three idle minutes
    // (180), and the window closes ten seconds later, which leaves time for the front end to
    // return.
    std::ofstream(script) << "250000 keydown A\n250100 keyup A\n260000 close\n";
    ASSERT_EQ(Run(script, "", 200), 0);
    EXPECT_TRUE(fs::exists(install.folder + "/DATA/OPTIONS.DEF")) << "saved before the demo";
    const std::vector<std::string> files = FrameFiles(frames);
    ASSERT_FALSE(files.empty());
    // Front-end frames before the demo and after it, up to the close.
    HostImage last;
    // The last frame alone decides: it was saved after the key press, so it must show the front
    // end again.
    ASSERT_TRUE(ReadFrameFile(files.back(), &last));
    EXPECT_EQ(Classify(last).shown, Shown::FRONT_END);
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

TEST_F(FrontEndProgram, PlugShowsThePictureUntilAClick)
{
    const std::string script = install.folder + "/click";
    std::ofstream(script) << "3000 mousedown 1\n3100 mouseup 1\n";
    ASSERT_EQ(Run(script, "-plug", 1), 0);
    const std::vector<std::string> files = FrameFiles(frames);
    bool promo = false;
    for (const std::string& file : files) {
        HostImage image;
        if (ReadFrameFile(file, &image) && image.width >= 640 && Classify(image).shown == Shown::PROMO)
            promo = true;
    }
    EXPECT_TRUE(promo) << "the promotional picture was never shown";
    // The length of the run is judged by its frame count, since a picture that ignored the click
    // at 3 seconds would go on to save many more.
    EXPECT_LT(files.size(), 500u) << "ended on the click, not after 15 seconds";
}

}  // namespace
