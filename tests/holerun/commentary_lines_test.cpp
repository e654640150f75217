// What the commentators say in whole games: each shot's commentary record and every
// phrase, the same bytes and the same sound on every run with a sound device, and the
// remarks of the turns, the holes and the match.
#include "tests/holerun/runner_processes.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Plays whole games in child runs of holerun with fixed seeds and judges them by the lines they
// print. Remarks are counted by category from the "comment" lines, and the judgement of each shot
// is read field by field from the "shotcomment" lines. The fixture's environment has to be set
// before the run it is meant for, which is how two runs of one game come to write separate WAV
// files.
class CommentaryLines : public HolerunProcesses {};

std::string FileBytes(const std::string& path)
{
    // Binary mode keeps the sound bytes unaltered. A file that cannot be opened gives an empty
    // string, so two absent files would compare equal.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long Count(const RunnerOutput& run, const std::string& category)
{
    long n = 0;
    // Compared as numbers, so "6" counts category 6 but not 16 or 26.
    for (const std::string& line : run.Starting("comment"))
        n += Value(line, "category") == std::stol(category) ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(CommentaryLines, APracticeHoleSaysTheSameWordsAndSoundsTheSameEachRun)
{
    const std::string args = "--game practice --course 1 --hole 1 --golfers 0 --show --commentary --auto --seed 3";
    environment = "BIRDWOOD_SOUND='" + folder + "/a.wav'";
    const RunnerOutput first = Run(args, 300);
    environment = "BIRDWOOD_SOUND='" + folder + "/b.wav'";
    const RunnerOutput second = Run(args, 300);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    const std::string a = FileBytes(folder + "/a.wav");
    // A plain PCM WAV header takes 44 bytes, so a longer file holds samples too; this also stops
    // two empty files from passing as the same sound.
    EXPECT_GT(a.size(), 44u);
    // A plain truth check, since EXPECT_EQ would print both binary files on a difference.
    EXPECT_TRUE(a == FileBytes(folder + "/b.wav")) << "the two runs' sound differs";

    // The round's opening, then a record and the shot's own words for each stroke.
    ASSERT_FALSE(first.Starting("shotcomment").empty()) << first.output;
    EXPECT_EQ(Count(first, "34"), 1);
    for (const std::string& line : first.Starting("shotcomment")) {
        EXPECT_GE(Value(line, "rating"), 0) << line;
        EXPECT_LE(Value(line, "rating"), 4) << line;
        EXPECT_NE(Value(line, "reaction"), -100000) << line;
        EXPECT_NE(Value(line, "celebration"), -100000) << line;
    }
    EXPECT_GT(Count(first, "25") + Count(first, "26") + Count(first, "41"), 0) << first.output;
    EXPECT_GT(Count(first, "6"), 0) << "the score of the holed ball";

    // Without this the third run would still carry the second run's sound setting.
    environment.clear();
    const RunnerOutput silent = Run(args, 300);
    EXPECT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(silent.lines.back(), "session over");
}

TEST_F(CommentaryLines, ANineHoleGameNamesTheTurnsJudgesEveryStrokeAndBothVoicesSpeak)
{
    const std::vector<RunnerOutput> runs =
        Runs({"--game stroke --golfers 0,15 --nine 1 --seed 11 --show --commentary --commentator 2 --strokes",
              "--game match --golfers 5,35 --seed 11 --show --commentary"},
             600);
    const RunnerOutput& stroke = runs[0];
    ASSERT_EQ(stroke.exitCode, 0) << stroke.output;
    EXPECT_EQ(stroke.lines.back(), "session over");
    EXPECT_EQ(stroke.Starting("shotcomment").size(), stroke.Starting("stroke").size());
    EXPECT_GT(Count(stroke, "18"), 0) << "the turns' names";
    EXPECT_GT(Count(stroke, "16"), 0) << "an exchange of the two commentators";
    // Only the sum is fixed: 2 and 0 pass as well as 1 and 1.
    EXPECT_EQ(Count(stroke, "23") + Count(stroke, "27"), 2) << "the round's end";
    bool otherVoice = false;
    for (const std::string& line : stroke.Starting("shotcomment"))
        otherVoice = otherVoice || Value(line, "second") >= 0;
    EXPECT_TRUE(otherVoice);

    const RunnerOutput& match = runs[1];
    ASSERT_EQ(match.exitCode, 0) << match.output;
    EXPECT_GT(Count(match, "14") + Count(match, "42"), 0) << "the match's hole results";
}
