// holerun --pictures on the sample install: a stroke-play tour event, the match-play
// event and a championship won by a scratch amateur, each run's panels answered after
// one frame. Every panel run but the boards of a round's start and each hole leaves a
// picture named by its number and class; the lines about the event, its draws, its
// winner, the rankings and the season's exchange agree with each other, and a few
// pictures are looked at: the human's row of the draw in the highlight yellow, the rows
// past the coming cut in the disabled red, the winner's figure and table at the pin.
#include "tests/holerun/runner_processes.h"

#include "tests/fixtures/frame_files.h"
#include "tools/sampledata/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t HIGHLIGHT_YELLOW = 0xFFE040;  // the sample's small yellow font
constexpr uint32_t DISABLED_RED = 0xB06060;      // its small red font

std::string Word(const std::string& line, int n)
{
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i <= n && in >> w; ++i) {
    }
    return w;
}

int Count(const HostImage& image, uint32_t rgb)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += FramePixel(image, x, y) == FrameColour(rgb) ? 1 : 0;
    return n;
}

class PanelPicturesTest : public HolerunProcesses {
protected:
    // The picture of every `picture` line, by its file name; each must exist.
    std::map<std::string, HostImage> Pictures(const RunnerOutput& run, const std::string& dir)
    {
        std::map<std::string, HostImage> pictures;
        for (const std::string& line : run.Starting("picture")) {
            const std::string name = Word(line, 1) + "-" + Word(line, 3);
            EXPECT_FALSE(Word(line, 3) == "EventLoadingPanel") << line;
            if (Word(line, 3) == "LeaderboardPanel" || Word(line, 3) == "MatchBoardPanel")
                EXPECT_EQ(Value(line, "arg"), 1) << "a board of a round's start or a hole: " << line;
            HostImage image;
            EXPECT_TRUE(ReadFrameFile(dir + "/" + name + ".bmp", &image)) << name;
            EXPECT_TRUE(KeepTestFrame(dir + "/" + name + ".bmp", "holerun-" + name));
            pictures[name] = image;
        }
        return pictures;
    }
    static const HostImage* First(const std::map<std::string, HostImage>& pictures, const std::string& panel)
    {
        for (const auto& [name, image] : pictures)
            if (name.substr(4) == panel)
                return &image;
        return nullptr;
    }
};

}  // namespace

TEST_F(PanelPicturesTest, AStrokePlayEventAMatchPlayEventAndAChampionship)
{
    UsePrivateInstall();
    // Golfer 84 an amateur of handicap 0: his stub rounds are level, so he is promoted.
    SampleSettings settings;
    std::vector<uint8_t> bytes = SampleSettingsBytes(settings);
    const int record = SAMPLE_GOLFERS_OFFSET + (84 * SAMPLE_GOLFER_RECORD_SIZE);
    bytes[record + 10] = 0;  // amateur
    bytes[record + 57] = 0;  // handicap
    ASSERT_EQ(WriteSampleFile(install + "/DATA/OPTIONS.DEF", bytes), 1);
    const std::string p1 = folder + "/p1", p2 = folder + "/p2", p3 = folder + "/p3";
    const std::vector<RunnerOutput> runs =
        Runs({"--game tour --event 3 --golfers 84 --quick --seed 1 --pictures " + p1,
              "--game tour --event 2 --golfers 84 --quick --seed 1 --pictures " + p2,
              "--game championship --stage 0 --golfers 84,85 --quick --seed 1 --pictures " + p3},
             600);
    for (const RunnerOutput& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.lines.back(), "session over");
    }

    // The stroke-play event: its line, 16 pairs at their tee times, the winner first.
    const RunnerOutput& stroke = runs[0];
    const auto strokePictures = Pictures(stroke, p1);
    for (const char* panel : {"TourEventPanel", "PairingsPanel", "LeaderboardPanel", "MissedCutPanel",
                              "DayCompletedPanel", "ProWinnerPanel", "EventResultPanel", "RankingsPanel",
                              "TourCompletedPanel"})
        EXPECT_NE(First(strokePictures, panel), nullptr) << panel;
    ASSERT_EQ(stroke.Starting("tourevent").size(), 1u);
    const std::string event = stroke.Starting("tourevent")[0];
    EXPECT_EQ(Value(event, "tour"), 1);
    EXPECT_EQ(Value(event, "event"), 3);
    EXPECT_EQ(Value(event, "field"), 32);
    EXPECT_EQ(stroke.Starting("golfer").size(), 32u);
    const std::vector<std::string> draws = stroke.Starting("draw");
    ASSERT_FALSE(draws.empty());
    const char* const TIMES[] = {"8:00", "8:15", "8:30", "8:45", "9:00"};
    for (const std::string& line : draws) {
        const long pair = Value(line, "draw");
        if (pair < 5)
            EXPECT_EQ(Word(line, 7), TIMES[pair]) << line;
    }
    EXPECT_EQ(Word(stroke.Block("pairings", {"draw"}).back(), 7), "11:45");  // pair 15
    ASSERT_EQ(stroke.Starting("winner").size(), 1u);
    EXPECT_EQ(Value(stroke.Starting("winner")[0], "golfer"), Value(stroke.Starting("final")[0], "golfer"));
    long lastRank = 0;
    for (const std::string& line : stroke.Starting("rank")) {
        EXPECT_GT(Value(line, "rank"), lastRank) << line;
        lastRank = Value(line, "rank");
    }
    EXPECT_LE(stroke.Starting("cancelled").size(), 6u);
    EXPECT_EQ(stroke.Starting("tourcompleted").size(), 1u);
    const HostImage* pairings = First(strokePictures, "PairingsPanel");
    ASSERT_NE(pairings, nullptr);
    EXPECT_GT(Count(*pairings, HIGHLIGHT_YELLOW), 20) << "golfer 84's row";
    // After round 2 the rows past the coming cut are red.
    bool red = false;
    for (const auto& [name, image] : strokePictures)
        red = red || (name.substr(4) == "LeaderboardPanel" && Count(image, DISABLED_RED) > 50);
    EXPECT_TRUE(red);

    // The match-play event: bracket labels from round 2 on, a result for each of 84's
    // decided matches, sixteen places.
    const RunnerOutput& match = runs[1];
    const auto matchPictures = Pictures(match, p2);
    EXPECT_NE(First(matchPictures, "MatchBoardPanel"), nullptr);
    const std::vector<std::string> firstRound = match.Block("pairings", {"draw"});
    ASSERT_EQ(firstRound.size(), 9u);
    EXPECT_EQ(Word(firstRound[1], 7), "8:00");
    bool quarterFinal = false;
    for (const std::string& line : match.Starting("draw"))
        quarterFinal = quarterFinal || line.find("label QF 1") != std::string::npos;
    EXPECT_TRUE(quarterFinal) << match.output;
    EXPECT_FALSE(match.Starting("matchresult").empty());
    for (const std::string& line : match.Starting("matchresult"))
        EXPECT_TRUE(Value(line, "winner") == 84 || Value(line, "loser") == 84) << line;
    EXPECT_EQ(match.Starting("final").size(), 16u);

    // The championship: handicaps in the draw, the amateur winner, 84 promoted.
    const RunnerOutput& championship = runs[2];
    const auto championshipPictures = Pictures(championship, p3);
    EXPECT_NE(First(championshipPictures, "AmateurWinnerPanel"), nullptr);
    ASSERT_EQ(championship.Starting("tourupdate").size(), 1u) << championship.output;
    EXPECT_EQ(Value(championship.Starting("tourupdate")[0], "golfer"), 84);
    EXPECT_NE(First(championshipPictures, "TourUpdatePanel"), nullptr);
    const HostImage* winner = First(championshipPictures, "AmateurWinnerPanel");
    ASSERT_NE(winner, nullptr);
    // The strip at the top and the winner's box at the bottom over the world.
    EXPECT_GT(Count(*winner, 0xF0F0F0), 100);
}
