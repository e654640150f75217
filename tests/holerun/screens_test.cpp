// The screens between turns through the whole game, driven by input scripts: a human's
// first hole with a replay, a mulligan and a gimme (tests/ingame_ui/flow/scripts/
// post_shot.txt), and the camera lists chosen before a meter shot
// (tests/ingame_ui/turn/scripts/camera_panels.txt). The printed lines are checked in order.
#include <gtest/gtest.h>

#include "tests/fixtures/frame_files.h"
#include "tools/sampledata/pictures.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScreensRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* buildDir = std::getenv("BIRDWOOD_BUILD_DIR");
        const char* sourceDir = std::getenv("BIRDWOOD_SOURCE_DIR");
        build = buildDir ? buildDir : "";
        source = sourceDir ? sourceDir : "";
        if (build.empty() || source.empty() || !fs::exists(build + "/install/holerun") ||
            !fs::exists(build + "/registry"))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        std::string pattern = (fs::temp_directory_path() / "holerun-screens-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::copy_file(build + "/registry", folder + "/registry");
    }

    void TearDown() override
    {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }

    // The lines a run printed with the script from the source tree; more settings for the
    // run in environment ("NAME=value ...").
    std::vector<std::string> Run(const std::string& script, const std::string& arguments,
                                 const std::string& environment = "")
    {
        const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + folder +
                                    "/registry' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + source +
                                    "/" + script + "' " + environment + " ./holerun " + arguments + " 2>/dev/null";
        std::vector<std::string> lines;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) {
                std::string line = buffer;
                if (!line.empty() && line.back() == '\n')
                    line.pop_back();
                lines.push_back(line);
            }
            pclose(pipe);
        }
        return lines;
    }

    std::string build, source, folder;
};

// The lines that start with one of the words, each cut before its " at T".
std::vector<std::string> Untimed(const std::vector<std::string>& lines, const std::vector<std::string>& words)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        for (const std::string& word : words) {
            if (line.rfind(word + " ", 0) == 0) {
                kept.push_back(line.substr(0, line.find(" at ")));
                break;
            }
        }
    }
    return kept;
}

int Field(const std::string& line, const std::string& word)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        if (w == word && in >> w)
            return std::stoi(w);
    return -1000;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TEST_F(ScreensRun, AScriptedHoleWithAReplayAMulliganAndAGimme)
{
    const std::vector<std::string> lines =
        Run("tests/ingame_ui/flow/scripts/post_shot.txt",
            "--game stroke --golfers 84 --nine 1 --auto-shots --gimmes --mulligans 5 --seed 14 --strokes --screens");
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> screens = Untimed(lines, {"screen", "choice", "replay", "hole", "session"});
    // The tee shot's replay line stands in its place with its own numbers.
    std::vector<std::string> shape;
    std::string replay;
    for (const std::string& line : screens) {
        if (line.rfind("replay ", 0) == 0) {
            replay = line;
            shape.push_back("replay");
        } else {
            shape.push_back(line);
        }
    }
    const std::vector<std::string> expected = {
        "screen holeintro player 0 items 0,7,8",
        "choice holeintro id 0",
        "screen postshot player 0 items 0,3,5",
        "choice postshot id 3",
        "replay",
        "choice postshot id 5",
        "screen postshot player 0 items 0,3,5",
        "choice postshot id 0",
        "screen postshot player 0 items 0,3,5",
        "choice postshot id 5",
        "screen postshot player 0 items 0,3,5",
        "choice postshot id 0",
        "screen postshot player 0 items 0,3,6,5",
        "choice postshot id 6",
        "screen holeresult player 0 items 0,3",
        "choice holeresult id 0",
        "hole 1 par 4 strokes 4",
        "screen holeintro player 0 items 0,7,8",
        "session left",
    };
    EXPECT_EQ(shape, expected) << Joined(lines);
    EXPECT_EQ(Field(replay, "view"), 14) << replay;
    EXPECT_GT(Field(replay, "points"), 10) << replay;

    // Each mulligan takes its shot back: the stroke after it counts as that one again. The
    // putt that stopped short and the gimme after it are booked together, holed.
    std::vector<std::string> strokes;
    for (const std::string& line : lines)
        if (line.rfind("stroke ", 0) == 0)
            strokes.push_back(line);
    ASSERT_EQ(strokes.size(), 5u) << Joined(lines);
    const int booked[5] = {0, 1, 1, 2, 3 + 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Field(strokes[i], "strokes"), booked[i]) << strokes[i];
    EXPECT_EQ(Field(strokes[4], "finished"), 1) << strokes[4];
}

int CountColour(const HostImage& frame, int x0, int y0, int x1, int y1, uint32_t colour)
{
    const uint16_t wanted = FrameColour(colour);
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += FramePixel(frame, x, y) == wanted ? 1 : 0;
    return n;
}

constexpr uint32_t YELLOW = 0xFFE040;  // the highlighted row's font
constexpr uint32_t WHITE = 0xF0F0F0;

// The scripted hole's frames at 640 x 480 x 16, every fourth kept: the introduction and
// the after-shot menu (the HUD column top left, the menu top right with its first row
// lit), the replay views' box in the middle, the result's banner left of the menu.
TEST_F(ScreensRun, TheScreensOfTheScriptedHoleAsAPlayerSeesThem)
{
    const std::string frames = folder + "/frames";
    fs::create_directories(frames);
    const std::vector<std::string> lines =
        Run("tests/ingame_ui/flow/scripts/post_shot.txt",
            "--game stroke --golfers 84 --nine 1 --auto-shots --gimmes --mulligans 5 --seed 14 --screens",
            "BIRDWOOD_FRAMES='" + frames + "' BIRDWOOD_FRAMES_EVERY=4");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "session left");
    enum Look { OTHER, MENU, MENU_AND_BANNER, REPLAY_VIEWS };
    std::vector<Look> looks;
    const std::vector<std::string> files = FrameFiles(frames);
    for (const std::string& file : files) {
        HostImage f;
        ASSERT_TRUE(ReadFrameFile(file, &f)) << file;
        const bool hud = CountColour(f, 0, 0, 110, 30, PLAIN_FACE) > 300;
        const bool menu = CountColour(f, 520, 30, 615, 72, BOX_A.centre) > 1000 &&
                          CountColour(f, 530, 34, 610, 46, YELLOW) > 10 && CountColour(f, 530, 46, 610, 70, WHITE) > 20;
        const bool banner = CountColour(f, 120, 24, 400, 60, BOX_A.centre) > 1000 &&
                            CountColour(f, 120, 24, 400, 60, WHITE) > 20;
        const bool views = CountColour(f, 250, 100, 390, 380, BOX_A.centre) > 8000 &&
                           CountColour(f, 250, 100, 390, 380, WHITE) > 100;
        Look look = OTHER;
        if (views)
            look = REPLAY_VIEWS;
        else if (menu && banner)
            look = MENU_AND_BANNER;
        else if (menu && hud)
            look = MENU;
        looks.push_back(look);
    }
    // In order: the introduction's menu, the tee shot's menu, the replay views, ..., the
    // result's banner beside its menu.
    auto first = [&](Look look, size_t from) {
        for (size_t i = from; i < looks.size(); i++)
            if (looks[i] == look)
                return i;
        return looks.size();
    };
    const size_t intro = first(MENU, 0);
    ASSERT_LT(intro, looks.size()) << "no frame shows the introduction's menu";
    size_t afterIntro = intro;
    while (afterIntro < looks.size() && looks[afterIntro] == MENU)
        afterIntro++;
    const size_t postShot = first(MENU, afterIntro);
    ASSERT_LT(postShot, looks.size()) << "no frame shows the after-shot menu";
    const size_t views = first(REPLAY_VIEWS, postShot);
    ASSERT_LT(views, looks.size()) << "no frame shows the replay views";
    const size_t result = first(MENU_AND_BANNER, views);
    ASSERT_LT(result, looks.size()) << "no frame shows the hole's result";
    EXPECT_TRUE(KeepTestFrame(files[intro], "ingame-hole-intro"));
    EXPECT_TRUE(KeepTestFrame(files[postShot], "ingame-post-shot"));
    EXPECT_TRUE(KeepTestFrame(files[views], "ingame-replay-menu"));
    EXPECT_TRUE(KeepTestFrame(files[result], "ingame-hole-result"));
}

TEST_F(ScreensRun, TheCameraListsChooseTheFairwayCameraAndThePanView)
{
    const std::vector<std::string> lines =
        Run("tests/ingame_ui/turn/scripts/camera_panels.txt", "--game stroke --golfers 84 --strokes --screens");
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> panels = Untimed(lines, {"panel 1", "panel 2"});
    const std::vector<std::string> expected = {"panel 1 current", "panel 1 left camera 3", "panel 2 current",
                                               "panel 2 left view 3 golfer-view 3"};
    EXPECT_EQ(panels, expected) << Joined(lines);
    int strokes = 0;
    for (const std::string& line : lines)
        strokes += line.rfind("stroke ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(strokes, 1) << Joined(lines);
    EXPECT_EQ(lines.back(), "session left");
}

}  // namespace
