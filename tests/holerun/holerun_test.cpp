// The headless runner from the sample install, as a script drives it: the meter swing
// with and without its second press, the mouse swing, and aiming by clicks. Each run
// gets its own copy of the registry (and so its own instance lock) and frames folder.
#include "tests/fixtures/frame_files.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the shell could not be started or did not end normally, so a test
// expecting 0 or 2 fails then too.
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> lines;
    // The text after the first line whose first word is exactly `word`. The space added to the
    // search keeps "power" from matching a line that starts "powers". The empty string means no
    // such line, or one with nothing after its space.
    std::string Value(const std::string& word) const
    {
        for (const std::string& line : lines)
            if (line.rfind(word + " ", 0) == 0)
                return line.substr(word.size() + 1);
        return "";
    }
};

class HoleRunTest : public ::testing::Test {
protected:
    std::string build, folder;

    // A skip or a failed assertion returns from here at once and the test's body is not run, but
    // TearDown still is, perhaps with `folder` empty.
    void SetUp() override
    {
        const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
        build = dir ? dir : "";
        if (build.empty() || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        // mkdtemp writes the unique name over the six X's, so it needs a writable buffer. `folder`
        // is set after it succeeds, so TearDown has no half-made path to remove.
        std::string pattern = (fs::temp_directory_path() / "holerun-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Copied once for a test: several runs inside one test use this same copy, one after the
        // other.
        fs::copy_file(build + "/registry", folder + "/registry");
        fs::create_directories(folder + "/frames");
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failed removal there instead of throwing, so
        // leftovers in the temporary folder do not fail a test.
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }

    // frames: the folder (under the test's own) the run's frames go to; environment: more
    // settings for the run, "NAME=value ...".
    RunResult Holerun(const std::string& arguments, const std::string& script, const std::string& frames = "frames",
                      const std::string& environment = "")
    {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the runner starts. A later run in the same test overwrites it.
        std::ofstream(folder + "/input") << script;
        fs::create_directories(folder + "/" + frames);
        // The command runs inside the install, so the test's own paths must be absolute. They are
        // quoted against spaces, while `environment` and `arguments` are left bare for the shell
        // to split into words. A setting in `environment` comes last and so wins over the same
        // name before it.
        const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + folder +
                                    "/registry' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + folder +
                                    "/input' BIRDWOOD_FRAMES='" + folder + "/" + frames + "' " + environment +
                                    " ./holerun " + arguments + " 2>/dev/null";
        RunResult run;
        FILE* out = popen(command.c_str(), "r");
        if (!out)
            return run;
        char line[512];
        // One read holds a line of up to 510 characters and its newline; a longer one would arrive
        // as several entries. Reading to the end before pclose lets the runner write all its
        // output without losing its reader.
        while (std::fgets(line, sizeof line, out)) {
            std::string text = line;
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            run.lines.push_back(text);
        }
        const int status = pclose(out);
        // pclose gives a wait status, not the exit code: on Linux an exit with 2 comes back as 512
        // and has to be unpacked.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
};

// Space well after the start; the hole waits for it.
const char START[] = "20000 keydown SPACE\n20040 keyup SPACE\n";

}  // namespace

TEST_F(HoleRunTest, MeterSwingWithAndWithoutTheSecondPress)
{
    const RunResult pressed =
        Holerun("--course 1 --hole 1 --human --method 0 --swing",
                std::string(START) + "21110 keydown RETURN\n21150 keyup RETURN\n");
    EXPECT_EQ(pressed.exitCode, 0);
    EXPECT_EQ(pressed.Value("power"), "109");
    // The leading "0" keeps stoi from throwing when the line is absent: "" becomes 0, which fails
    // the lower bound, and "700" becomes "0700", still read as decimal 700.
    const int accuracy = std::stoi("0" + pressed.Value("accuracy"));
    EXPECT_GT(accuracy, 549);
    EXPECT_LT(accuracy, 1499);
    // 656 is what the run without RETURN reports below, so another value shows that the second
    // press was taken.
    EXPECT_NE(accuracy, 656);
    // The meter was drawn in the frames of the swing.
    int frames = 0;
    // Counted before the next run, which writes to the same folder and would mix its frames in.
    for (const auto& entry : fs::directory_iterator(folder + "/frames"))
        frames += entry.is_regular_file() ? 1 : 0;
    EXPECT_GT(frames, 50);

    // The same swing without RETURN: the power is unchanged, so the second press decides the
    // accuracy alone.
    const RunResult missed = Holerun("--course 1 --hole 1 --human --method 0 --swing", START);
    EXPECT_EQ(missed.exitCode, 0);
    EXPECT_EQ(missed.Value("power"), "109");
    EXPECT_EQ(missed.Value("accuracy"), "656");
}

TEST_F(HoleRunTest, MouseSwingGivesAtMost105)
{
    std::ostringstream script;
    script << START;
    // One clock runs through both loops: 20 moves of +15 from 20200 to 20580 ms (300 in all), then
    // 20 of -60 from 20600 to 20980 ms (-1200), a slow pull one way and a faster, longer push
    // back.
    int t = 20200;
    for (int i = 0; i < 20; ++i, t += 20)
        script << t << " mouserel 0 15\n";
    for (int i = 0; i < 20; ++i, t += 20)
        script << t << " mouserel 0 -60\n";
    const RunResult run = Holerun("--course 1 --hole 1 --human --method 2 --swing", script.str());
    EXPECT_EQ(run.exitCode, 0);
    const int power = std::stoi("0" + run.Value("power"));
    EXPECT_GT(power, 0);
    EXPECT_LE(power, 105);
}

TEST_F(HoleRunTest, ClickAimsAtTheFairwayAndTheSkyChangesNothing)
{
    const RunResult run = Holerun("--course 1 --hole 1 --human --aim",
                            std::string(START) +
                                "20200 mousemove 320 360\n20300 mousedown 1\n20340 mouseup 1\n"
                                "20600 mousemove 320 20\n20700 mousedown 1\n20740 mouseup 1\n"
                                "21000 keydown RETURN\n21040 keyup RETURN\n");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> clicks;
    for (const std::string& line : run.lines)
        if (line.rfind("click ", 0) == 0)
            clicks.push_back(line);
    ASSERT_EQ(clicks.size(), 2u);
    std::istringstream first(clicks[0]);
    std::string word;
    int x, y, gx, gz, aim, power, lx, lz;
    // `word` swallows the labels between the numbers. A missing or misplaced field sets the
    // stream's fail bit, which is checked before any of the numbers is used.
    first >> word >> x >> y >> word >> gx >> gz >> word >> aim >> word >> power >> word >> lx >> lz;
    ASSERT_FALSE(first.fail()) << clicks[0];
    const double dx = lx - gx, dz = lz - gz;
    // Squares are compared, so no root is needed: the limit is 176 x 176 = 30976. Offsets of 100
    // and 140 give 29600 and pass; 150 and 100 give 32500 and fail.
    EXPECT_LE(dx * dx + dz * dz, (4.0 * 44) * (4.0 * 44)) << clicks[0];
    EXPECT_EQ(clicks[1], "click 320 20 nothing");
}

TEST_F(HoleRunTest, AComputerShotFliesDownTheFairwayAndShowsAgainTheSame)
{
    const std::string arguments = "--course 1 --hole 1 --shot --view 22 --replay 22";
    const RunResult run = Holerun(arguments, START);
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream shot(run.Value("shot"));
    std::map<std::string, std::string> fields;
    std::string word, value;
    // The line is read as pairs of name and value. "rest" has two values: the first is stored and
    // the second dropped, or it would be taken for the next name and shift every later pair.
    while (shot >> word >> value) {
        fields[word] = value;
        if (word == "rest")
            shot >> value;  // rest X Z
    }
    ASSERT_FALSE(fields.empty()) << "no shot line";
    // A name absent from the line yields an empty string here, not "0", so a missing field fails
    // as well.
    EXPECT_EQ(fields["result"], "0");
    EXPECT_EQ(fields["holed"], "0");
    EXPECT_EQ(fields["oob"], "0");
    EXPECT_EQ(fields["water"], "0");
    const int yards = std::stoi("0" + fields["yards"]);
    EXPECT_GT(yards, 0);
    EXPECT_LT(yards, 230);  // the hole is 380 yards
    // Showing the shot again moves nothing: the same path and the same rest.
    EXPECT_EQ(run.Value("replay"), run.Value("shot"));
}

// Every tenth frame of a flight through script 22's three windows, run twice: the same
// lines and byte-identical frames.
TEST_F(HoleRunTest, ASecondRunGivesTheSameLinesAndTheSameFrames)
{
    const std::string arguments = "--course 1 --hole 1 --shot --view 22";
    const RunResult first = Holerun(arguments, START, "first", "BIRDWOOD_FRAMES_EVERY=10");
    const RunResult second = Holerun(arguments, START, "second", "BIRDWOOD_FRAMES_EVERY=10");
    EXPECT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.Value("shot").empty());
    EXPECT_EQ(second.lines, first.lines);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder + "/first"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_GT(names.size(), 30u) << "a drive's flight is hundreds of frames";
    size_t secondCount = 0;
    for (const auto& entry : fs::directory_iterator(folder + "/second"))
        secondCount += entry.is_regular_file() ? 1 : 0;
    // Equal counts, together with the comparison by name below, rule out extra frames in the
    // second run.
    EXPECT_EQ(secondCount, names.size());
    int differing = 0;
    for (const std::string& name : names) {
        std::ifstream a(folder + "/first/" + name, std::ios::binary), b(folder + "/second/" + name, std::ios::binary);
        // The extra parentheses make this a variable; without them it would declare a function.
        const std::string bytesA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string bytesB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        // A frame missing from the second folder reads as empty and so differs. An empty frame in
        // the first counts as differing too, so two empty files do not pass as equal.
        if (bytesA.empty() || bytesA != bytesB)
            ++differing;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(HoleRunTest, BadArguments)
{
    // Exit code 2 is the runner's refusal. A failed cd gives 1 and a program the shell cannot find
    // 127, so a run that did not start cannot pass for one.
    EXPECT_EQ(Holerun("--course 1", "").exitCode, 2);
    EXPECT_EQ(Holerun("--course 1 --hole 1 --power 500", "").exitCode, 2);
    EXPECT_EQ(Holerun("--course 1 --hole 1 --wobble", "").exitCode, 2);
    EXPECT_EQ(Holerun("--course 99 --hole 1", "").exitCode, 2);
    EXPECT_EQ(Holerun("--course 1 --hole 40", "").exitCode, 2);
}

namespace {

// Pixels of one colour in a rectangle of a frame.
int CountColour(const HostImage& frame, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    // The colour is converted once to the frame's 16-bit form and matched exactly, so a blended or
    // shaded pixel does not count. The right and bottom edges are excluded: 0, 0, 100, 12 covers
    // 1200 pixels. Nothing is clipped here, so the rectangle has to lie inside the frame.
    const uint16_t colour = FrameColour(rgb);
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += FramePixel(frame, x, y) == colour ? 1 : 0;
    return n;
}

// A HUD text: its plain box with white letters in it.
bool TextBoxAt(const HostImage& frame, int x0, int y0, int x1, int y1)
{
    // Both counts are needed: an empty box has no letters, and white scenery has no box face.
    return CountColour(frame, x0, y0, x1, y1, PLAIN_FACE) > 40 && CountColour(frame, x0, y0, x1, y1, 0xF0F0F0) > 20;
}

constexpr uint32_t WHITE = 0xF0F0F0;
constexpr uint32_t YELLOW = 0xFFE040;

}  // namespace

TEST_F(HoleRunTest, TheTurnMenuOfAHumanOnTheFirstTee)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::string(source) + "/tests/ingame_ui/turn/scripts/turn_menu.txt");
    std::stringstream script;
    script << file.rdbuf();
    // A script file that cannot be opened leaves the stream empty and stops the test here, before
    // a run with no input.
    ASSERT_FALSE(script.str().empty());
    const RunResult run = Holerun("--game stroke --golfers 84 --strokes", script.str());
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "session left");
    // The game is left before anyone plays, so no stroke may be reported.
    for (const std::string& line : run.lines)
        EXPECT_NE(line.rfind("stroke ", 0), 0u) << line;

    // The HUD over the hole, the slide menu with the turn's items, the quit menu.
    int hud = -1, menu = -1, quit = -1;
    const std::vector<std::string> files = FrameFiles(folder + "/frames");
    for (size_t i = 0; i < files.size(); i++) {
        HostImage frame;
        if (!ReadFrameFile(files[i], &frame))
            continue;
        const bool hudShown = TextBoxAt(frame, 0, 0, 100, 12) &&      // hole summary, top left
                              TextBoxAt(frame, 290, 0, 350, 12) &&    // "Stroke 1", top centre
                              TextBoxAt(frame, 480, 0, 600, 12) &&    // the distance, top right
                              TextBoxAt(frame, 0, 455, 120, 480) &&   // lie, club and status
                              CountColour(frame, 0, 10, 20, 30, HUD_BADGE_FACE) > 40 &&
                              CountColour(frame, 610, 330, 640, 380, HUD_BUTTON_FACE) > 100;
        // The slide menu in (as wide as its widest item: its left edge near x 537), its
        // first item lit.
        const bool menuShown = CountColour(frame, 540, 30, 550, 130, BOX_A.centre) > 500 &&
                               CountColour(frame, 530, 30, 630, 40, YELLOW) > 20 &&
                               CountColour(frame, 530, 40, 630, 130, WHITE) > 200;
        // The box's rectangle has 180 x 80 = 14400 pixels, and over 5000 must be its centre
        // colour, which leaves room for the text and borders. The lit item is looked for in the
        // lowest 20 rows.
        const bool quitShown = CountColour(frame, 230, 200, 410, 280, BOX_A.centre) > 5000 &&
                               CountColour(frame, 230, 260, 410, 280, YELLOW) > 20;
        // The first 21 frames are passed over for the HUD, so `hud` is at least 21 once it is
        // found.
        if (hudShown && hud < 0 && i > 20)
            hud = static_cast<int>(i);
        if (hudShown && menuShown && menu < 0)
            menu = static_cast<int>(i);
        // The quit menu counts once the slide menu has been seen. A frame showing both for the
        // first time would give equal indices, which the strict comparison below refuses.
        if (hudShown && quitShown && menu >= 0 && quit < 0)
            quit = static_cast<int>(i);
    }
    // These stop the test because the indices pick files below, and -1 for a screen not found
    // would reach outside the list.
    ASSERT_GE(hud, 0) << "no frame shows the turn's HUD";
    ASSERT_GT(menu, hud) << "no frame shows the slide menu";
    ASSERT_GT(quit, menu) << "no frame shows the quit menu";
    EXPECT_TRUE(KeepTestFrame(files[static_cast<size_t>(hud + 20)], "turn-menu-hud"));
    EXPECT_TRUE(KeepTestFrame(files[static_cast<size_t>(menu)], "turn-menu-slide"));
    EXPECT_TRUE(KeepTestFrame(files[static_cast<size_t>(quit)], "turn-menu-quit"));
}
