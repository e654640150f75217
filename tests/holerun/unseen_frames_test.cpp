// Frames nobody sees are not drawn, and that changes nothing the game does: the same run
// prints the same bytes whether every frame, every fifth or none is saved, and a frame
// saved after unseen ones is the frame a run saving every frame saved under its number.
#include "tests/holerun/runner_processes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<char> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UnseenFrames : public HolerunProcesses {
protected:
    // The run with no frames saved, ending on `lastLine`, then with the frames kept in
    // folders of their own (every: 1 all of them), each printing the same; the folders'
    // names by `every`.
    std::map<int, std::string> SameWithAndWithoutFrames(const std::string& arguments, const std::string& more,
                                                        const std::string& lastLine)
    {
        std::map<int, std::string> folders;
        environment = more;
        const RunnerOutput unseen = Run(arguments);
        EXPECT_TRUE(!unseen.lines.empty() && unseen.lines.back() == lastLine) << unseen.output;
        for (int every : {1, 5, 40}) {
            const std::string frames = folder + "/frames-" + std::to_string(every);
            fs::create_directories(frames);
            environment = more + " BIRDWOOD_FRAMES='" + frames + "' BIRDWOOD_FRAMES_EVERY=" + std::to_string(every);
            const RunnerOutput seen = Run(arguments);
            EXPECT_EQ(seen.output, unseen.output) << "frames kept every " << every;
            EXPECT_EQ(seen.exitCode, unseen.exitCode);
            folders[every] = frames;
        }
        environment.clear();
        return folders;
    }

    // Every frame kept every n-th is byte for byte the frame of the same number that the
    // run keeping them all saved.
    void SameFramesAsSeeingAll(const std::map<int, std::string>& folders, size_t atLeast)
    {
        const std::string all = folders.at(1);
        for (int every : {5, 40}) {
            size_t compared = 0;
            for (const fs::directory_entry& entry : fs::directory_iterator(folders.at(every))) {
                const fs::path twin = fs::path(all) / entry.path().filename();
                ASSERT_TRUE(fs::exists(twin)) << twin;
                EXPECT_TRUE(FileBytes(entry.path()) == FileBytes(twin)) << entry.path().filename() << " every " << every;
                ++compared;
            }
            EXPECT_GE(compared, atLeast) << "every " << every;
        }
    }
};

TEST_F(UnseenFrames, TwoComputerGolfersPlayAShownHoleTheSameWhateverIsSaved)
{
    // The front nine's last hole, from a save at its first turn.
    UsePrivateInstall();
    const RunnerOutput nine = Run("--game stroke --golfers 0,15 --nine 1 --fixed --seed 1");
    ASSERT_EQ(nine.exitCode, 0) << nine.output;
    long before = 0;
    for (const std::string& line : nine.Starting("hole")) {
        if (Value(line, "hole") >= 9)
            continue;
        // "hole H par P strokes s0 s1": both players' strokes.
        std::istringstream words(line.substr(line.find("strokes") + 7));
        for (long strokes = 0; words >> strokes;)
            before += strokes;
    }
    const RunnerOutput save = Run("--game stroke --golfers 0,15 --nine 1 --fixed --seed 1 --save-at " +
                                  std::to_string(before));
    const std::vector<std::string> saved = save.Starting("saved");
    ASSERT_EQ(saved.size(), 1u) << save.output;
    ASSERT_EQ(Value(saved[0], "hole"), 9) << saved[0];
    const std::string file = saved[0].substr(6, saved[0].find(' ', 6) - 6);

    const std::map<int, std::string> folders =
        SameWithAndWithoutFrames("--load " + file + " --show --strokes", "", "session over");
    SameFramesAsSeeingAll(folders, 2);
}

TEST_F(UnseenFrames, AHumansScriptedTurnIsTheSameWhateverIsSaved)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string script = std::string(source) + "/tests/ingame_ui/turn/scripts/meter_shot.txt";
    const std::map<int, std::string> folders =
        SameWithAndWithoutFrames("--game stroke --golfers 84 --strokes --swings", "BIRDWOOD_INPUT='" + script + "'",
                                 "session left");
    SameFramesAsSeeingAll(folders, 2);
}

}  // namespace
