// The built game through its front end, headless: the sample install's tour, the idle
// demo and the "-plug" picture, each run in a folder of its own with a script that ends it.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/course_pictures.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/pictures.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/tour_script.h"

#include <algorithm>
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
    // A point of the quit question's box that no screen's own controls cover.
    s.shown = FramePixel(f, 480, 200) == FrameColour(SAMPLE_CONTROL_PANEL) ? Shown::QUIT_QUESTION : Shown::FRONT_END;
    for (int k = 0; k < 5; k++)
        if (FramePixel(f, 149 + (70 * k), 424) == FrameColour(SAMPLE_HISTORY_ICON))
            s.history++;
    return s;
}

std::vector<FrameState> Stages(const std::vector<std::string>& files)
{
    std::vector<FrameState> stages;
    for (const std::string& file : files) {
        HostImage image;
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

// A colour as an 8-bit display of the sample palette shows it.
uint32_t PaletteShown(uint32_t rgb)
{
    const PaletteColours& palette = SamplePalette();
    const auto& c = palette[NearestPaletteIndex(palette, rgb)];
    return (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
}

// The course screen's frames: course 1's logo in the corner.
bool ShowsFirstCourseLogo(const HostImage& f, bool eightBits = false)
{
    return FramePixel(f, 470 + 20, 25 + 40) == FrameColour(eightBits ? PaletteShown(LOGO_BADGE) : LOGO_BADGE);
}

std::vector<uint8_t> SettingsFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(FrontEndProgram, TheHeadlessTourSetsUpAGamePlaysItAndQuits)
{
    ASSERT_EQ(Run(BuildDir() + "/install/" + HEADLESS_TOUR_FILE, "", 1), 0);
    const std::vector<std::string> files = FrameFiles(frames);
    const std::vector<FrameState> stages = Stages(files);
    std::vector<std::pair<Shown, int>> seen;
    for (const FrameState& s : stages)
        seen.emplace_back(s.shown, s.history);
    // Game type, player selection (one history icon), course selection (two), the game's
    // loading picture, the game type screen again, the quit question.
    const std::vector<std::pair<Shown, int>> expected = {
        {Shown::FRONT_END, 0}, {Shown::FRONT_END, 1}, {Shown::FRONT_END, 2},
        {Shown::LOADING, 0},   {Shown::FRONT_END, 0}, {Shown::QUIT_QUESTION, 0},
    };
    EXPECT_EQ(seen, expected);
    int logoFrames = 0;
    for (const std::string& file : files) {
        HostImage image;
        if (ReadFrameFile(file, &image) && image.width >= 640 && ShowsFirstCourseLogo(image))
            logoFrames++;
    }
    EXPECT_GT(logoFrames, 0) << "the course screen shows course 1's logo";
    // The choices reached the settings file.
    const std::vector<uint8_t> settings = SettingsFile(install.folder + "/DATA/OPTIONS.DEF");
    ASSERT_EQ(settings.size(), 11589u);
    EXPECT_EQ(settings[0] & 0x0F, 1) << "stroke play";
    EXPECT_EQ(settings[11560], 2) << "two human players";
    EXPECT_EQ(settings[11583], 1) << "course 1";
    // The hole index is the one the game left at its end (hole 3 was chosen: the 8-bit
    // run's course screen shows its map).
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

TEST_F(FrontEndProgram, OnAn8BitDisplayTheCourseScreenShowsTheHolesMap)
{
    install.WriteString("DDResStart", "640x480x8");
    ASSERT_EQ(Run(BuildDir() + "/install/" + HEADLESS_TOUR_FILE, "", 2), 0);
    const Canvas map = HoleMapPicture(SampleCourses()[0].holes[2].design, 3);
    int courseFrames = 0, best = 0;
    for (const std::string& file : FrameFiles(frames)) {
        HostImage image;
        if (!ReadFrameFile(file, &image) || image.width < 640 || !ShowsFirstCourseLogo(image, true))
            continue;
        courseFrames++;
        // The selectors cover the map's left edge; the rest is hole 3's picture.
        int same = 0;
        for (int y = 0; y < HOLE_MAP_HEIGHT; y++)
            for (int x = 30; x < HOLE_MAP_WIDTH; x++)
                same += FramePixel(image, 359 + x, 115 + y) ==
                        FrameColour(PaletteShown(map.pixels[(y * HOLE_MAP_WIDTH) + x]));
        best = std::max(best, same);
    }
    ASSERT_GT(courseFrames, 0);
    EXPECT_EQ(best, HOLE_MAP_HEIGHT * (HOLE_MAP_WIDTH - 30)) << "hole 3's map at (359, 115)";
}

TEST_F(FrontEndProgram, ThreeIdleMinutesStartTheDemoAndTheFrontEndComesBack)
{
    const std::string script = install.folder + "/idle";
    std::ofstream(script) << "250000 keydown A\n250100 keyup A\n260000 close\n";
    ASSERT_EQ(Run(script, "-nointro", 200), 0);
    EXPECT_TRUE(fs::exists(install.folder + "/DATA/OPTIONS.DEF")) << "saved before the demo";
    const std::vector<std::string> files = FrameFiles(frames);
    ASSERT_FALSE(files.empty());
    // Front-end frames before the demo and after it, up to the close.
    HostImage last;
    ASSERT_TRUE(ReadFrameFile(files.back(), &last));
    EXPECT_EQ(Classify(last).shown, Shown::FRONT_END);
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

TEST_F(FrontEndProgram, PlugShowsThePictureUntilAClick)
{
    const std::string script = install.folder + "/click";
    std::ofstream(script) << "3000 mousedown 1\n3100 mouseup 1\n";
    ASSERT_EQ(Run(script, "-nointro -plug", 1), 0);
    const std::vector<std::string> files = FrameFiles(frames);
    bool promo = false;
    for (const std::string& file : files) {
        HostImage image;
        if (ReadFrameFile(file, &image) && image.width >= 640 && Classify(image).shown == Shown::PROMO)
            promo = true;
    }
    EXPECT_TRUE(promo) << "the promotional picture was never shown";
    EXPECT_LT(files.size(), 500u) << "ended on the click, not after 15 seconds";
}

}  // namespace
