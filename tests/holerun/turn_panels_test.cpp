// The turn's own panels through the whole game: holerun with the scripts of
// tests/ingame_ui/turn/scripts/ (club, options, graphics, optimise prompt and card on the
// first tee; the wind editor of the target course; the start prompt answered yes). The
// printed lines, the registry and the saved 640x480x16 frames are checked.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

// The comma list after `word`.
std::vector<int> List(const std::string& line, const std::string& word)
{
    std::istringstream in(line);
    std::string w;
    std::vector<int> out;
    while (in >> w) {
        if (w == word && in >> w) {
            std::stringstream items(w);
            std::string item;
            while (std::getline(items, item, ','))
                out.push_back(std::stoi(item));
        }
    }
    return out;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

struct RunResult {
    std::vector<std::string> lines;
    std::string output;
    std::string registry;  // the registry file's text afterwards
    std::string frames;    // the folder of saved frames
};

class TurnPanelsGame : public ::testing::Test {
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
        std::string pattern = (fs::temp_directory_path() / "holerun-panels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        if (!folder.empty())
            fs::remove_all(folder);
    }

    // holerun with the script; frames kept every `every` frames (0: none).
    RunResult Run(const std::string& args, const std::string& script, int every, const std::string& name)
    {
        RunResult r;
        const std::string registry = folder + "/" + name + ".registry";
        fs::copy_file(build + "/registry", registry, fs::copy_options::overwrite_existing);
        std::string frames;
        if (every > 0) {
            r.frames = folder + "/" + name;
            fs::create_directories(r.frames);
            frames = " BIRDWOOD_FRAMES='" + r.frames + "' BIRDWOOD_FRAMES_EVERY=" + std::to_string(every);
        }
        const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + registry +
                                    "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + source +
                                    "/tests/ingame_ui/turn/scripts/" + script + "'" + frames +
                                    // A run that never ends would keep saving frames: it is stopped.
                                    " timeout -s KILL 900 ./holerun " + args +
                                    " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) {
                std::string line = buffer;
                if (!line.empty() && line.back() == '\n')
                    line.pop_back();
                r.lines.push_back(line);
                r.output += line + "\n";
            }
            pclose(pipe);
        }
        std::ifstream in(registry);
        std::stringstream text;
        text << in.rdbuf();
        r.registry = text.str();
        return r;
    }

    // The 19 values of the driver's stored switches ("DDOptions: ..." value).
    static std::vector<int> StoredFlags(const std::string& registry)
    {
        std::vector<int> out;
        const size_t at = registry.find("\"DDOptions: ");
        if (at == std::string::npos)
            return out;
        std::istringstream line(registry.substr(at, registry.find('\n', at) - at));
        std::string w, hex;
        while (line >> w)
            if (w == "76")
                line >> hex;
        for (size_t i = 0; i + 8 <= hex.size(); i += 8) {
            uint32_t v = 0;
            for (int b = 3; b >= 0; --b)
                v = (v << 8) | static_cast<uint32_t>(std::stoul(hex.substr(i + (2 * b), 2), nullptr, 16));
            out.push_back(static_cast<int32_t>(v));
        }
        return out;
    }

    std::string build, source, folder;
};

// The row through the screen's middle: the first and last pixel of a framed box's centre.
std::pair<int, int> BoxSpan(const HostImage& f, int y = 240)
{
    const uint16_t centre = FrameColour(BOX_A.centre);
    int first = -1, last = -1;
    for (int x = 0; x < f.width; ++x) {
        if (FramePixel(f, x, y) == centre) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

int Differences(const HostImage& a, const HostImage& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += FramePixel(a, x, y) != FramePixel(b, x, y) ? 1 : 0;
    return n;
}

// The predicted arc: the light translucent beam up the middle of the view.
bool ArcShown(const HostImage& f)
{
    const uint16_t p = FramePixel(f, 320, 300);
    return ((p >> 11) << 3) > 120;
}

}  // namespace

TEST_F(TurnPanelsGame, ClubOptionsGraphicsPromptAndCardOnTheFirstTee)
{
    const RunResult r = Run("--game stroke --golfers 84 --strokes --swings --screens", "turn_panels.txt", 10, "turn");
    const std::string& out = r.output;
    // The third club of the bag and the low punch.
    const std::vector<std::string> club = Starting(r.lines, "panel 3 left");
    ASSERT_EQ(club.size(), 1u) << out;
    EXPECT_EQ(Field(club[0], "slot"), 4);
    EXPECT_EQ(Field(club[0], "type"), 1);
    // A, A: the arc off and on.
    EXPECT_EQ(Starting(r.lines, "option 6 result 1").size(), 2u) << out;
    // The game options left alone, the ground shading switched off and committed.
    const std::vector<std::string> game = Starting(r.lines, "panel 4 left");
    ASSERT_EQ(game.size(), 1u) << out;
    EXPECT_EQ(Field(game[0], "committed"), 0);
    const std::vector<std::string> graphics = Starting(r.lines, "panel 5 left");
    ASSERT_GE(graphics.size(), 1u) << out;
    EXPECT_EQ(Field(graphics[0], "committed"), 1);
    const std::vector<int> flags = List(graphics[0], "flags");
    ASSERT_EQ(flags.size(), 19u);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[0], 3);
    EXPECT_EQ(Starting(r.lines, "option 32 result 0").size(), 1u) << out;
    EXPECT_EQ(Starting(r.lines, "panel 21 current").size(), 1u) << out;
    EXPECT_EQ(Starting(r.lines, "panel 7 current").size(), 1u) << out;
    // The stroke with that club and kind of shot.
    const std::vector<std::string> strokes = Starting(r.lines, "stroke ");
    ASSERT_EQ(strokes.size(), 1u) << out;
    EXPECT_EQ(Field(strokes[0], "club"), Field(club[0], "id"));
    EXPECT_EQ(Field(strokes[0], "type"), 1);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), "session left");
    // The driver's stored switches: ground shading off.
    const std::vector<int> stored = StoredFlags(r.registry);
    ASSERT_EQ(stored.size(), 19u) << r.registry;
    EXPECT_EQ(stored, flags);

    // The frames: each panel by its box across the screen's middle, in the order played.
    const std::map<std::pair<int, int>, std::string> boxes = {
        {{218, 420}, "club-select"},  {{248, 391}, "game-options"}, {{233, 406}, "graphics-options"},
        {{243, 395}, "optimise-prompt"}, {{173, 466}, "card"},
    };
    std::vector<std::string> shown;
    std::map<std::string, std::string> first;
    int arcOff = 0, afterClub = -1, beforeGraphics = -1, afterGraphics = -1;
    const std::vector<std::string> files = FrameFiles(r.frames);
    std::vector<HostImage> images(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(ReadFrameFile(files[i], &images[i])) << files[i];
        const auto it = boxes.find(BoxSpan(images[i]));
        const std::string name = it == boxes.end() ? "" : it->second;
        if (shown.empty() || shown.back() != name)
            shown.push_back(name);
        if (!name.empty() && !first.count(name))
            first[name] = files[i];
        // Between the club panel and the game options: the aim panel, the arc off a while.
        if (name.empty() && first.count("club-select") && !first.count("game-options")) {
            afterClub = static_cast<int>(i);
            arcOff += ArcShown(images[i]) ? 0 : 1;
            beforeGraphics = static_cast<int>(i);
        }
        if (name.empty() && first.count("card") == 0 && first.count("graphics-options") && afterGraphics < 0 &&
            shown.size() >= 2 && shown[shown.size() - 2] == "graphics-options")
            afterGraphics = static_cast<int>(i);
    }
    const std::vector<std::string> order = {"",      "club-select", "",          "game-options",    "",
                                            "graphics-options", "", "graphics-options", "optimise-prompt",
                                            "graphics-options", "card", ""};
    ASSERT_GE(shown.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(order.size())), order);
    EXPECT_GT(arcOff, 0);
    ASSERT_GE(afterClub, 0);
    EXPECT_TRUE(ArcShown(images[static_cast<size_t>(beforeGraphics)])) << "the arc back after the second A";
    // The ground: shaded before the graphics panel, flat after it; the sky as it was.
    ASSERT_GE(afterGraphics, 0);
    const HostImage& shaded = images[static_cast<size_t>(beforeGraphics)];
    const HostImage& flat = images[static_cast<size_t>(afterGraphics)];
    EXPECT_GT(Differences(shaded, flat, 0, 200, 640, 470), 1000);
    EXPECT_EQ(Differences(shaded, flat, 0, 20, 300, 150), 0);
    for (const auto& [name, file] : first)
        EXPECT_TRUE(KeepTestFrame(file, "ingame-" + name));
    EXPECT_TRUE(KeepTestFrame(files[static_cast<size_t>(beforeGraphics)], "ingame-ground-shading-on"));
    EXPECT_TRUE(KeepTestFrame(files[static_cast<size_t>(afterGraphics)], "ingame-ground-shading-off"));
}

TEST_F(TurnPanelsGame, TheWindEditorTurnsAndRaisesTheWind)
{
    const std::string args = "--game practice --course 7 --golfers 84 --screens";
    const RunResult base = Run(args, "wind_edit_unchanged.txt", 0, "wind-base");
    const RunResult r = Run(args, "wind_edit.txt", 10, "wind");
    const std::vector<std::string> before = Starting(base.lines, "panel 20 left");
    const std::vector<std::string> after = Starting(r.lines, "panel 20 left");
    ASSERT_EQ(before.size(), 1u) << base.output;
    ASSERT_EQ(after.size(), 1u) << r.output;
    const int strength0 = Field(before[0], "strength"), strength = Field(after[0], "strength");
    EXPECT_NEAR(strength - strength0, 43650, 1500);
    EXPECT_LE(strength, 87381);
    const int turned = Field(before[0], "direction") - Field(after[0], "direction");
    EXPECT_NEAR(turned, 16384, 800) << "a quarter turn back";

    // The editor in its frames, and the meter's wind arrow turned afterwards.
    const std::vector<std::string> files = FrameFiles(r.frames);
    int editor = -1, firstAfter = -1;
    HostImage image, beforeImage, afterImage;
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(ReadFrameFile(files[i], &image));
        const bool shown = BoxSpan(image) == std::pair<int, int>{268, 371};
        if (shown && editor < 0) {
            editor = static_cast<int>(i);
            EXPECT_TRUE(KeepTestFrame(files[i], "ingame-wind-edit"));
        }
        if (editor < 0)
            beforeImage = image;
        if (editor >= 0 && !shown && firstAfter < 0 && BoxSpan(image).first < 0) {
            firstAfter = static_cast<int>(i);
            afterImage = image;
        }
    }
    ASSERT_GE(editor, 0) << "the editor was never shown";
    ASSERT_GE(firstAfter, 0);
    // The arrow in the meter's wind box, left of the meter: (465, 423), 22 by 18 at 640x480.
    EXPECT_GT(Differences(beforeImage, afterImage, 465, 423, 487, 441), 0);
}

TEST_F(TurnPanelsGame, TheStartPromptAnsweredYesKeepsEveryOfferedSwitchOn)
{
    const std::string args = "--game stroke --golfers 84 --ask-optimise --screens";
    // Every other frame: the caption is presented twice, into both buffers.
    const RunResult r = Run(args, "ask_optimise.txt", 2, "optimise");
    const std::vector<std::string> found = Starting(r.lines, "optimise flags ");
    ASSERT_EQ(found.size(), 1u) << r.output;
    const std::vector<int> flags = List(found[0], "flags");
    EXPECT_EQ(flags, (std::vector<int>{6, 1, 1, 1, 1, 1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1, -1, 0}));
    EXPECT_EQ(StoredFlags(r.registry), flags);
    // The prompt, then the caption, in the frames.
    bool prompt = false, caption = false;
    HostImage image;
    for (const std::string& file : FrameFiles(r.frames)) {
        ASSERT_TRUE(ReadFrameFile(file, &image));
        const std::pair<int, int> span = BoxSpan(image);
        if (span == std::pair<int, int>{243, 395} && !prompt) {
            prompt = true;
            EXPECT_TRUE(KeepTestFrame(file, "ingame-start-optimise-prompt"));
        }
        // The event's loading panel before the prompt is as wide as the caption: the
        // caption is the box of that width after the prompt.
        if (span == std::pair<int, int>{256, 383} && prompt && !caption) {
            caption = true;
            EXPECT_TRUE(KeepTestFrame(file, "ingame-optimising"));
        }
    }
    EXPECT_TRUE(prompt);
    EXPECT_TRUE(caption);
    // Alike on a second run.
    const RunResult again = Run(args, "ask_optimise.txt", 0, "optimise-again");
    EXPECT_EQ(Starting(again.lines, "optimise flags "), found);
}
