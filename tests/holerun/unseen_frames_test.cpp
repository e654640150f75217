// Frames nobody sees are not drawn, and that changes nothing the game does: the same run
// prints the same bytes whether every frame, every fifth, every fortieth or none is
// saved, and a frame saved after unseen ones is the frame of the same number that a run
// seeing more frames saved. A saved frame is 0.9 MB, so only the short run of one shot
// keeps every frame.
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
    // The run with no frames saved, ending on `lastLine`, then once with the frames kept
    // every n-th for each of `everies` in a folder of its own, each printing the same;
    // the folders by n.
    std::map<int, std::string> SameWithAndWithoutFrames(const std::string& arguments, const std::string& more,
                                                        const std::string& lastLine, const std::vector<int>& everies)
    {
        std::map<int, std::string> folders;
        environment = more;
        const RunnerOutput unseen = Run(arguments);
        EXPECT_TRUE(!unseen.lines.empty() && unseen.lines.back() == lastLine) << unseen.output;
        for (int every : everies) {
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

    // Every frame of the sparser folder is byte for byte the frame of the same number in
    // the denser one; at least `atLeast` of them.
    static void SameFrames(const std::string& sparse, const std::string& dense, size_t atLeast)
    {
        size_t compared = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(sparse)) {
            const fs::path twin = fs::path(dense) / entry.path().filename();
            ASSERT_TRUE(fs::exists(twin)) << twin;
            EXPECT_TRUE(FileBytes(entry.path()) == FileBytes(twin)) << entry.path().filename();
            ++compared;
        }
        EXPECT_GE(compared, atLeast) << sparse;
    }
};

TEST_F(UnseenFrames, OneShownShotSavedEveryFrameOrNone)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string space = std::string(source) + "/tests/simulation/shot/scripts/space.txt";
    // A computer's drive on hole 1, its flight shown.
    const std::map<int, std::string> folders =
        SameWithAndWithoutFrames("--course 1 --hole 1 --golfers 15 --shot", "BIRDWOOD_INPUT='" + space + "'",
                                 "shot result 0 points 199 checksum e0bea4d2 rest 14608 14102 lie 5 yards 198 "
                                 "holed 0 oob 0 water 0",
                                 {1, 5, 40});
    SameFrames(folders.at(40), folders.at(1), 2);
    SameFrames(folders.at(5), folders.at(1), 10);
}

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
        SameWithAndWithoutFrames("--load " + file + " --show --strokes", "", "session over", {5, 40});
    SameFrames(folders.at(40), folders.at(5), 10);
}

TEST_F(UnseenFrames, AHumansScriptedTurnIsTheSameWhateverIsSaved)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string script = std::string(source) + "/tests/ingame_ui/turn/scripts/meter_shot.txt";
    // Its own install: the runs must not meet what other tests write meanwhile.
    UsePrivateInstall();
    const std::map<int, std::string> folders =
        SameWithAndWithoutFrames("--game stroke --golfers 84 --strokes --swings", "BIRDWOOD_INPUT='" + script + "'",
                                 "session left", {5, 40});
    SameFrames(folders.at(40), folders.at(5), 10);
}

}  // namespace
