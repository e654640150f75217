// The icon screens' script (tests/frontend/scripts/icon_screens.txt) run through
// holerun's front-end mode on a copy of the sample install: the golfer, bag and saves set
// up there hold in the game it starts, a saved game resumes as `--load` resumes it, and
// the player and game files it saved are in DATA afterwards.
#include "tests/fixtures/frame_files.h"
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/canvas.h"
#include "tools/sampledata/font_glyphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures for a person to look at: the golfer as set up, her bag in the club list at her
// first turn, the resumed hole, her file loaded, the season loaded, the records row.
constexpr Snap RUN_SNAPS[] = {
    {"# CLUBS", "fe-run-golfer"},
    {"4000 keydown ESCAPE", "fe-run-club-list"},
    {"# the quit menu at the first turn", "fe-run-first-turn"},
    {"# the quit menu at the resumed turn", "fe-run-resumed"},
    {"# OK: the player is loaded", "fe-run-player-loaded"},
    {"# RECORDS", "fe-run-season"},
    {"# QUIT", "fe-run-records"},
};

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The save files (GMDATA.n, PLDATA.n) of a DATA folder and their sizes.
std::map<std::string, uintmax_t> SaveFiles(const std::string& data)
{
    std::map<std::string, uintmax_t> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("GMDATA.", 0) == 0 || name.rfind("PLDATA.", 0) == 0)
            files[name] = entry.file_size();
    }
    return files;
}

// Whether the glyph of code sits with its top-left corner at (x, y) in one colour: every
// pixel of it in that colour and no other pixel of its cell.
bool GlyphAt(const HostImage& picture, unsigned code, int x, int y, uint16_t* colour)
{
    int first = 0, last = 0;
    FontGlyphColumns(code, &first, &last);
    const uint8_t* rows = FontGlyphRows(code);
    if (x < 0 || y < 0 || x + GLYPH_COLUMNS > static_cast<int>(picture.width) ||
        y + GLYPH_ROWS > static_cast<int>(picture.height))
        return false;
    bool any = false;
    for (int pass = 0; pass < 2; pass++)
        for (int r = 0; r < GLYPH_ROWS; r++)
            for (int c = first; c <= last; c++) {
                const bool on = (rows[r] >> (GLYPH_COLUMNS - 1 - c)) & 1;
                const uint16_t pixel = FramePixel(picture, x + c - first, y + r);
                if (pass == 0 && on && !any) {
                    *colour = pixel;
                    any = true;
                } else if (pass == 1 && on != (pixel == *colour)) {
                    return false;
                }
            }
    return any;
}

// Whether the picture shows the text in the sample fonts' glyphs (one colour, scale 1) with its
// first glyph's corner inside the box; glyphs follow one to three columns apart, and a
// space leaves up to eight.
bool ShowsText(const HostImage& picture, const std::string& text, int left, int top, int right, int bottom,
               uint16_t* shownIn = nullptr)
{
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) {
            uint16_t colour = 0;
            if (!GlyphAt(picture, static_cast<unsigned char>(text[0]), x, y, &colour))
                continue;
            int first = 0, last = 0;
            FontGlyphColumns(static_cast<unsigned char>(text[0]), &first, &last);
            int next = x + (last - first) + 1;
            size_t i = 1;
            int gap = 0;
            for (; i < text.size(); i++) {
                const unsigned code = static_cast<unsigned char>(text[i]);
                if (code == ' ') {
                    gap += 4;
                    continue;
                }
                FontGlyphColumns(code, &first, &last);
                int at = -1;
                for (int dx = 1; dx <= 3 + gap && at < 0; dx++) {
                    uint16_t same = colour;
                    if (GlyphAt(picture, code, next + dx, y, &same) && same == colour)
                        at = next + dx;
                }
                if (at < 0)
                    break;
                next = at + (last - first) + 1;
                gap = 0;
            }
            if (i == text.size()) {
                if (shownIn)
                    *shownIn = colour;
                return true;
            }
        }
    return false;
}

// The picture the run saved under the name.
HostImage Picture(const std::string& folder, const char* name)
{
    HostImage picture{};
    EXPECT_TRUE(ReadFrameFile(folder + "/" + name + ".bmp", &picture)) << name;
    return picture;
}

// Pixels of the box unlike its top-left one: nothing drawn there when 0.
int Marked(const HostImage& picture, int left, int top, int right, int bottom)
{
    const uint16_t ground = FramePixel(picture, left, top);
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            n += FramePixel(picture, x, y) != ground ? 1 : 0;
    return n;
}

// The looks of a golfer line, as numbers.
std::vector<int> Looks(const std::string& line)
{
    std::vector<int> looks;
    const size_t at = line.find(" looks ");
    if (at == std::string::npos)
        return looks;
    size_t i = at + 7;
    while (i < line.size() && line[i] != ' ') {
        looks.push_back(std::atoi(line.c_str() + i));
        while (i < line.size() && line[i] != ',' && line[i] != ' ')
            i++;
        if (i < line.size() && line[i] == ',')
            i++;
    }
    return looks;
}

class IconScreensRunTest : public HolerunProcesses {
protected:
    // The private install's saves made again one by one in name order, each newer than the
    // one before: the lists show them newest first, as in the sample install the script's
    // rows count on (a plain copy makes them in whatever order the folder lists them).
    void SavesInNameOrder()
    {
        const std::map<std::string, uintmax_t> saves = SaveFiles(install + "/DATA");
        for (const auto& [name, size] : saves) {
            const fs::path mine = fs::path(install) / "DATA" / name;
            fs::remove(mine);
            fs::copy_file(fs::path(build) / "install" / "DATA" / name, mine);
        }
    }
};

TEST_F(IconScreensRunTest, TheScriptSetsUpPlaysResumesAndLoadsAsAPlayerWould)
{
    UsePrivateInstall();
    SavesInNameOrder();
    const RunnerOutput loaded = Run("--load GMDATA.0 --fixed --quick", 300);
    const std::vector<std::string> resumedByLoad = loaded.Block("resumed");
    ASSERT_GT(resumedByLoad.size(), 1u) << loaded.output;
    const std::map<std::string, uintmax_t> before = SaveFiles(install + "/DATA");

    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string text = ReadWhole(std::string(source) + "/tests/frontend/scripts/icon_screens.txt");
    ASSERT_FALSE(text.empty());
    // The same set-up without the shirt's two steps, up to her first game, then QUIT: her
    // looks as they were. It runs on a copy of DATA (its saves and the settings it leaves
    // would change the script's rows and golfer); the folder itself, times and all, is kept.
    const size_t resume = text.find("# 5."), quit = text.find("# 9.");
    ASSERT_TRUE(resume != std::string::npos && quit != std::string::npos);
    std::string unchanged;
    std::istringstream lines(text.substr(0, resume));
    for (std::string line; std::getline(lines, line);) {
        static const char* const SHIRT_STEPS[] = {"16200 ", "16300 ", "16400 ", "16700 ", "16800 ", "16900 "};
        bool step = false;
        for (const char* prefix : SHIRT_STEPS)
            step = step || line.rfind(prefix, 0) == 0;
        if (!step)
            unchanged += line + "\n";
    }
    unchanged += text.substr(quit);
    const std::string unchangedScript = folder + "/unchanged-shirt.txt";
    std::ofstream(unchangedScript, std::ios::binary) << unchanged;
    const std::string common = environment;
    environment = common + " BIRDWOOD_INPUT='" + unchangedScript + "'";
    const fs::path data = fs::path(install) / "DATA", kept = fs::path(folder) / "DATA-kept";
    fs::rename(data, kept);
    fs::copy(kept, data, fs::copy_options::recursive);
    const RunnerOutput asBefore = Run("--front-end --fixed", 300);
    fs::remove_all(data);
    fs::rename(kept, data);
    ASSERT_EQ(asBefore.exitCode, 0) << asBefore.output;

    const std::string script = folder + "/icon-screens.txt";
    std::ofstream(script, std::ios::binary) << WithSnaps(text, RUN_SNAPS);
    const std::string pictures = folder + "/pictures";
    environment = common + " BIRDWOOD_INPUT='" + script + "' BIRDWOOD_TEST_FRAMES='" + pictures + "'";
    const RunnerOutput run = Run("--front-end --fixed", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Her game: the name, the build's model, the bag and the looks the screens set.
    const std::vector<std::string> games = run.Starting("game");
    ASSERT_EQ(games.size(), 2u) << run.output;
    EXPECT_NE(games[0].find(" resumed 0"), std::string::npos) << games[0];
    const std::vector<std::string> golfers = run.Starting("golfer");
    ASSERT_FALSE(golfers.empty()) << run.output;
    const std::string& ann = golfers[0];
    EXPECT_EQ(ann.rfind("golfer slot 0 index 84 model 0 bag 0,4,6,7,8,9,10,11,12,13,14,15,16,18 looks ", 0), 0u)
        << ann;
    // The shirt (looks 1 and 13) two steps on, of eight; every other look as it was.
    const std::vector<std::string> golfersBefore = asBefore.Starting("golfer");
    ASSERT_FALSE(golfersBefore.empty()) << asBefore.output;
    std::vector<int> expected = Looks(golfersBefore[0]);
    ASSERT_EQ(expected.size(), 16u) << golfersBefore[0];
    for (int look : {1, 13})
        expected[look] = (expected[look] + 2) % 8;
    EXPECT_EQ(Looks(ann), expected) << golfersBefore[0] << "\n" << ann;
    const std::string name = " name ANN BIRDIE";
    EXPECT_TRUE(ann.size() > name.size() && ann.compare(ann.size() - name.size(), name.size(), name) == 0) << ann;

    // The sample stroke game resumes as --load resumes it.
    EXPECT_NE(games[1].find(" resumed 1"), std::string::npos) << games[1];
    EXPECT_EQ(run.Block("resumed"), resumedByLoad) << run.output;

    // A new player file with her name and a new game file (the settings) with its description.
    std::map<std::string, uintmax_t> added;
    for (const auto& [file, size] : SaveFiles(install + "/DATA"))
        if (!before.count(file))
            added[file] = size;
    ASSERT_EQ(added.size(), 2u) << run.output;
    std::string player, game;
    for (const auto& [file, size] : added) {
        if (file.rfind("PLDATA.", 0) == 0) {
            EXPECT_EQ(size, 208u) << file;
            player = ReadWhole(install + "/DATA/" + file);
        } else {
            EXPECT_EQ(size, 11589u) << file;
            game = ReadWhole(install + "/DATA/" + file);
        }
    }
    EXPECT_NE(player.find("ANN BIRDIE"), std::string::npos);
    EXPECT_NE(game.find("FIRST ROUND"), std::string::npos);

    // 6. Her file loaded: the answer over OK alone, and her name in the list and the preview.
    const HostImage loadedPlayer = Picture(pictures, "fe-run-player-loaded");
    EXPECT_TRUE(ShowsText(loadedPlayer, "THE PLAYER HAS BEEN LOADED", 150, 300, 320, 312)) << "the answer";
    EXPECT_FALSE(ShowsText(loadedPlayer, "THE PLAYER HAS BEEN SAVED", 150, 300, 320, 312)) << "the save's answer";
    EXPECT_EQ(Marked(loadedPlayer, 150, 322, 490, 332), 0) << "no second line";
    EXPECT_TRUE(ShowsText(loadedPlayer, "OK", 290, 350, 330, 362));
    EXPECT_TRUE(ShowsText(loadedPlayer, "BIRDIE", 80, 160, 260, 175)) << "her file's row, under the pointer";
    EXPECT_TRUE(ShowsText(loadedPlayer, "ANN BIRDIE", 276, 146, 468, 160)) << "the preview";
    // 7. The season loaded: the game type screen, no history button beside QUIT.
    const HostImage season = Picture(pictures, "fe-run-season");
    EXPECT_TRUE(ShowsText(season, "QUIT", 0, 440, 20, 450));
    EXPECT_EQ(Marked(season, 60, 418, 560, 458), 0) << "the history is empty";
    EXPECT_GT(Marked(loadedPlayer, 60, 418, 560, 458), 0) << "the history had the game type screen";
    EXPECT_GT(Marked(season, 240, 100, 400, 320), 500) << "the game types";
    // 8. Records: row 5 chosen, its golfer's name over the statistics.
    const HostImage records = Picture(pictures, "fe-run-records");
    uint16_t fourth = 0, fifth = 0, sixth = 0;
    EXPECT_TRUE(ShowsText(records, "4.", 95, 169, 110, 179, &fourth));
    EXPECT_TRUE(ShowsText(records, "5.", 95, 185, 110, 195, &fifth));
    EXPECT_TRUE(ShowsText(records, "6.", 95, 201, 110, 211, &sixth));
    EXPECT_NE(fifth, fourth) << "row 5 is the chosen one";
    EXPECT_EQ(sixth, fourth);
    EXPECT_GT(Marked(records, 292, 118, 488, 136), 20) << "the chosen golfer's name";
    EXPECT_TRUE(ShowsText(records, "Choose a golfer from the list", 30, 467, 60, 477)) << "the row's hint";

    ExpectPictures(pictures, RUN_SNAPS, std::size(RUN_SNAPS));
}

TEST_F(IconScreensRunTest, AScriptThatDoesNotParseIsAFailedRunBeforeTheFrontEnd)
{
    // The script does not parse: the run is refused before any window, and says where.
    const std::string script = folder + "/broken.txt";
    std::ofstream(script, std::ios::binary) << "soon mousemove 1 1\n";
    environment += " BIRDWOOD_INPUT='" + script + "'";
    const RunnerOutput run = Run("--front-end --fixed", 60);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("holerun: " + script + " line 1: "), std::string::npos) << run.output;
}

}  // namespace
