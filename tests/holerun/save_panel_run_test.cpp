// The in-game save panel and the hole map through the whole game: holerun's stroke game
// with a human golfer 84 and the scripts of tests/ingame_ui/scripts. One run saves the
// game from the first turn through the save panel, and a second process resumes that
// file and plays it to its end; another opens the hole information beside the map.
#include "tests/fixtures/frame_files.h"
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::set<std::string> Saves(const std::string& data)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().rfind("GMDATA.", 0) == 0)
            names.insert(e.path().filename().string());
    return names;
}

class InGamePanelsRun : public HolerunProcesses {
protected:
    void SetUp() override
    {
        HolerunProcesses::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
        if (!source)
            GTEST_SKIP() << "BIRDWOOD_SOURCE_DIR is not set";
        scripts = std::string(source) + "/tests/ingame_ui/flow/scripts/";
        UsePrivateInstall();
    }

    void TearDown() override
    {
        unsetenv("BIRDWOOD_INPUT");
        unsetenv("BIRDWOOD_FRAMES");
        unsetenv("BIRDWOOD_FRAMES_EVERY");
        HolerunProcesses::TearDown();
    }

    // The run with the script, its frames (every fifth) in their own folder.
    RunnerOutput Scripted(const std::string& script, const std::string& frames, const std::string& arguments)
    {
        fs::create_directories(frames);
        setenv("BIRDWOOD_INPUT", (scripts + script).c_str(), 1);
        setenv("BIRDWOOD_FRAMES", frames.c_str(), 1);
        setenv("BIRDWOOD_FRAMES_EVERY", "5", 1);
        RunnerOutput out = Run(arguments, 300);
        unsetenv("BIRDWOOD_INPUT");
        unsetenv("BIRDWOOD_FRAMES");
        unsetenv("BIRDWOOD_FRAMES_EVERY");
        return out;
    }

    std::string scripts;
};

// The map's window: its dark frame at (0, 120), 160 by 240.
bool ShowsMap(const HostImage& f)
{
    const uint16_t edge = FrameColour(0x202020);
    return FramePixel(f, 0, 120) == edge && FramePixel(f, 159, 359) == edge && FramePixel(f, 80, 120) == edge &&
           FramePixel(f, 160, 240) != edge;
}

// A framed box's face at the centre of the screen.
bool ShowsPanel(const HostImage& f)
{
    return FramePixel(f, 320, 240) == FrameColour(BOX_A.centre) || FramePixel(f, 320, 230) == FrameColour(BOX_A.centre);
}

}  // namespace

TEST_F(InGamePanelsRun, AGameSavedFromTheTurnResumesAtThatTurn)
{
    const std::set<std::string> before = Saves(install + "/DATA");
    const RunnerOutput first =
        Scripted("save_panel.txt", folder + "/save-frames", "--game stroke --golfers 84,3 --nine 1 --seed 1 --strokes");
    ASSERT_FALSE(first.lines.empty()) << first.output;
    EXPECT_EQ(first.lines.back(), "session left") << first.output;
    std::set<std::string> added;
    for (const std::string& name : Saves(install + "/DATA"))
        if (!before.count(name))
            added.insert(name);
    ASSERT_EQ(added.size(), 1u) << "one new save";
    const std::string saved = *added.begin();
    EXPECT_EQ(fs::file_size(install + "/DATA/" + saved), 11958u);

    int mapFrames = 0, panelFrames = 0;
    for (const std::string& file : FrameFiles(folder + "/save-frames")) {
        HostImage image;
        ASSERT_TRUE(ReadFrameFile(file, &image)) << file;
        mapFrames += ShowsMap(image) ? 1 : 0;
        panelFrames += ShowsMap(image) && ShowsPanel(image) ? 1 : 0;
    }
    EXPECT_GT(mapFrames, 10);
    EXPECT_GT(panelFrames, 5) << "the list, the naming, the question and the message over the turn";

    const RunnerOutput second = Run("--load " + saved + " --auto --strokes --fixed", 300);
    ASSERT_GE(second.lines.size(), 4u) << second.output;
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.lines[0], "loaded " + saved + " size 11958");
    EXPECT_EQ(second.lines[1], "description HOLE 1");
    EXPECT_EQ(second.lines[2], "resumed course 1 hole 1 player 0");
    EXPECT_EQ(second.lines[3].rfind("player 0 golfer 84 strokes 0 ball ", 0), 0u) << second.lines[3];
    EXPECT_EQ(second.lines.back(), "session over");
}

TEST_F(InGamePanelsRun, TheHoleInformationOpensBesideTheMap)
{
    const RunnerOutput run =
        Scripted("hole_map.txt", folder + "/map-frames", "--game stroke --golfers 84,3 --seed 1 --strokes");
    ASSERT_FALSE(run.lines.empty()) << run.output;
    EXPECT_EQ(run.lines.back(), "session left") << run.output;
    int mapFrames = 0, infoFrames = 0;
    std::string kept;
    for (const std::string& file : FrameFiles(folder + "/map-frames")) {
        HostImage image;
        ASSERT_TRUE(ReadFrameFile(file, &image)) << file;
        if (!ShowsMap(image))
            continue;
        ++mapFrames;
        // The hole information is wider than the quit menu that follows it.
        if (ShowsPanel(image) && FramePixel(image, 180, 205) == FrameColour(BOX_A.centre)) {
            ++infoFrames;
            if (kept.empty())
                kept = file;
        }
    }
    EXPECT_GT(mapFrames, 10);
    EXPECT_GT(infoFrames, 2);
    if (!kept.empty())
        EXPECT_TRUE(KeepTestFrame(kept, "ingame-hole-info-turn"));
}
