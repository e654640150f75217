// A human meter swinger's tee shot through the whole game: holerun's stroke game with
// golfer 84 and the script tests/ingame_ui/turn/scripts/meter_shot.txt, which turns the aim,
// clicks the meter's centre, plays the shot with Enter and two timed presses, and leaves
// at the next turn with Q and G. The printed lines and the saved frames are checked.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/frame_files.h"
#include "tools/sampledata/pictures.h"

namespace {

namespace fs = std::filesystem;

int Field(const std::string& line, const std::string& word)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        if (w == word && in >> w)
            return std::stoi(w);
    return -1000;
}

// The first hole of the sample course from the tee the golfer plays, in 1/256 yard.
constexpr int TEE_DISTANCE = 360 * 256;
// Every tenth frame is kept: the swing still leaves several.
constexpr int EVERY = 10;

// What a frame shows where the checks look.
struct FrameLook {
    bool hud = false;         // the turn's club box at the bottom left
    bool powerMark = false;   // the meter's red power mark
    int meterLit = 0;         // bright meter pixels (the meter shown)
    std::vector<uint16_t> meter, strokeBox, distanceBox;
};

std::vector<uint16_t> Region(const HostImage& f, int x0, int y0, int x1, int y1)
{
    std::vector<uint16_t> r;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            r.push_back(FramePixel(f, x, y));
    return r;
}

FrameLook Look(const HostImage& f)
{
    FrameLook look;
    look.hud = FramePixel(f, 30, 470) == FrameColour(PLAIN_FACE);
    for (int y = 372; y < 470; ++y) {
        for (int x = 505; x < 610; ++x) {
            const uint16_t p = FramePixel(f, x, y);
            const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2;
            look.powerMark |= r > 200 && g < 100;
            look.meterLit += (g > 200 && r < 200) ? 1 : 0;
        }
    }
    look.meter = Region(f, 505, 372, 610, 470);
    look.strokeBox = Region(f, 280, 0, 360, 12);
    look.distanceBox = Region(f, 480, 0, 600, 12);
    return look;
}

}  // namespace

TEST(MeterShotGame, TheTeeShotTakesItsSwingFromTheScript)
{
    const char* buildDir = std::getenv("BIRDWOOD_BUILD_DIR");
    const char* sourceDir = std::getenv("BIRDWOOD_SOURCE_DIR");
    const std::string build = buildDir ? buildDir : "";
    if (build.empty() || !sourceDir || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
        GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
    std::string pattern = (fs::temp_directory_path() / "holerun-meter-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    const std::string frames = folder + "/frames";
    fs::create_directories(frames);
    fs::copy_file(build + "/registry", folder + "/registry");
    const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + folder +
                                "/registry' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + sourceDir +
                                "/tests/ingame_ui/turn/scripts/meter_shot.txt' BIRDWOOD_FRAMES='" + frames +
                                "' BIRDWOOD_FRAMES_EVERY=" + std::to_string(EVERY) +
                                " ./holerun --game stroke --golfers 84 --strokes --swings 2>/dev/null";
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
    std::string output;
    std::vector<std::string> strokes, swings;
    for (const std::string& line : lines) {
        output += line + "\n";
        if (line.rfind("stroke ", 0) == 0)
            strokes.push_back(line);
        if (line.rfind("swing ", 0) == 0)
            swings.push_back(line);
    }

    // One stroke of player 0, nearer the pin than the tee; then the game was left.
    ASSERT_EQ(strokes.size(), 1u) << output;
    EXPECT_EQ(Field(strokes[0], "player"), 0);
    EXPECT_EQ(Field(strokes[0], "strokes"), 1);
    EXPECT_EQ(Field(strokes[0], "club"), 0) << "the driver the session chose for the tee";
    EXPECT_GT(Field(strokes[0], "distance"), 0);
    EXPECT_LT(Field(strokes[0], "distance"), TEE_DISTANCE);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "session left");
    // The swing took both presses of the script: not the full backswing, not a missed
    // second press.
    ASSERT_EQ(swings.size(), 1u) << output;
    const int power = Field(swings[0], "power");
    const int accuracy = Field(swings[0], "accuracy");
    EXPECT_GT(power, 50);
    EXPECT_LT(power, 100);
    EXPECT_NE(power, 109);
    EXPECT_NE(accuracy, 656);
    EXPECT_GT(accuracy, 549);
    EXPECT_LT(accuracy, 1499);

    // The frames in order: the first turn's HUD with the meter, the swing (the needle up
    // with its power mark, then down again), the flight without the meter, the next
    // turn's HUD with another stroke number and distance.
    std::vector<FrameLook> looks;
    for (const std::string& file : FrameFiles(frames)) {
        HostImage image;
        ASSERT_TRUE(ReadFrameFile(file, &image)) << file;
        looks.push_back(Look(image));
    }
    size_t i = 0;
    while (i < looks.size() && !looks[i].hud)
        ++i;
    ASSERT_LT(i, looks.size()) << "no turn HUD";
    const FrameLook firstTurn = looks[i];
    EXPECT_GT(firstTurn.meterLit, 0) << "the swing meter with the HUD";
    EXPECT_FALSE(firstTurn.powerMark);
    while (i < looks.size() && looks[i].hud)
        ++i;
    // The power mark stands at the top from the first press on: the needle moves only
    // down while it shows.
    bool needleMoved = false, marked = false, meterHidden = false;
    std::vector<std::vector<uint16_t>> markedLooks;
    size_t swingFrames = 0;
    for (; i < looks.size() && !looks[i].hud; ++i) {
        if (looks[i].meterLit > 0) {
            ++swingFrames;
            needleMoved |= looks[i].meter != firstTurn.meter;
            marked |= looks[i].powerMark;
            if (looks[i].powerMark && (markedLooks.empty() || markedLooks.back() != looks[i].meter))
                markedLooks.push_back(looks[i].meter);
        } else if (marked) {
            meterHidden = true;
        }
    }
    EXPECT_TRUE(needleMoved) << "the needle going up";
    EXPECT_TRUE(marked) << "the power mark after the first press";
    EXPECT_GE(markedLooks.size(), 2u) << "the needle coming down";
    EXPECT_GE(swingFrames, 2u);
    EXPECT_TRUE(meterHidden) << "the flight";
    ASSERT_LT(i, looks.size()) << "no second turn";
    EXPECT_NE(looks[i].strokeBox, firstTurn.strokeBox) << "Stroke 2";
    EXPECT_NE(looks[i].distanceBox, firstTurn.distanceBox) << "the shorter distance";

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
