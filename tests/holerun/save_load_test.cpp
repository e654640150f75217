// holerun's --save-at and --load on the sample install: a game saved at the start of a
// turn, then resumed in another process at that turn, same player, same balls, and
// played to its end.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Word(const std::string& line, int n)
{
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i <= n && in >> w; ++i) {
    }
    return w;
}

// The lines after the first without the distance, which the resumed hole works out again.
std::vector<std::string> Balls(std::vector<std::string> block)
{
    block.erase(block.begin());
    for (std::string& line : block)
        line = line.substr(0, line.find(" distance "));
    return block;
}

// The index of the first line at or after `from` that starts with the text; the line
// count when none does.
size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0)
            return i;
    return lines.size();
}

// The strokes recorded before line `end`.
int StrokesBefore(const std::vector<std::string>& lines, size_t end)
{
    int strokes = 0;
    for (size_t i = 0; i < end && i < lines.size(); ++i)
        strokes += lines[i].rfind("stroke ", 0) == 0 ? 1 : 0;
    return strokes;
}

// The lines from index `from` on that start with one of the words.
std::vector<std::string> Lines(const std::vector<std::string>& lines, size_t from, const std::vector<std::string>& words)
{
    std::vector<std::string> found;
    for (size_t i = from; i < lines.size(); ++i)
        for (const std::string& word : words)
            if (lines[i].rfind(word + " ", 0) == 0)
                found.push_back(lines[i]);
    return found;
}

// The holes of the human pair's match from index `from` up to the round's match board:
// each hole's number, winner and standing (the quick strokes of a resumed hole may come
// in another order, the balls of stub strokes staying where they were).
std::vector<std::string> MatchHoles(const std::vector<std::string>& lines, size_t from)
{
    std::vector<std::string> holes;
    for (size_t i = from; i < lines.size() && lines[i].rfind("matchboard ", 0) != 0; ++i)
        if (lines[i].rfind("hole ", 0) == 0)
            holes.push_back(Word(lines[i], 1) + lines[i].substr(lines[i].find(" winner ")));
    return holes;
}

// A game saved by one run and resumed by another.
struct SavedRun {
    RunnerOutput first, second;
    std::vector<std::string> save, resumed;  // the saved and the resumed state
};

// The saves go to a private install, so that parallel tests never take one another's
// file numbers.
class SaveLoadRun : public HolerunProcesses {
protected:
    std::string saved;

    void SetUp() override
    {
        HolerunProcesses::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            UsePrivateInstall();
    }

    // Runs `game` (which saves), then resumes its file in another process with the
    // switches `resume`: both runs end with exit code 0, the save holds `lines` lines
    // after its first (the followers' lines), and the run resumes at the saved course,
    // hole and player with every ball (and match) as it was.
    void SaveAndResume(const std::string& game, const std::string& resume, size_t lines, SavedRun& run,
                       const std::vector<std::string>& followers = {"player"})
    {
        run.first = Run(game);
        ASSERT_EQ(run.first.exitCode, 0) << run.first.output;
        run.save = run.first.Block("saved", followers);
        ASSERT_EQ(run.save.size(), 1 + lines) << run.first.output;
        saved = Word(run.save[0], 1);
        ASSERT_EQ(saved.rfind("GMDATA.", 0), 0u) << run.save[0];
        ASSERT_TRUE(fs::exists(install + "/DATA/" + saved)) << run.save[0];

        run.second = Run("--load " + saved + " " + resume);
        ASSERT_EQ(run.second.exitCode, 0) << run.second.output;
        run.resumed = run.second.Block("resumed", followers);
        ASSERT_EQ(run.resumed.size(), run.save.size()) << run.second.output;
        EXPECT_EQ(run.resumed[0], "resumed" + run.save[0].substr(run.save[0].find(" course ")));
        EXPECT_EQ(Balls(run.resumed), Balls(run.save));
        EXPECT_EQ(run.second.lines.back(), "session over");
    }
};

}  // namespace

TEST_F(SaveLoadRun, AStrokeGameSavedMidNineResumesAtTheSavedTurn)
{
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(
        SaveAndResume("--game stroke --golfers 3,17 --nine 1 --seed 1 --fixed --save-at 48", "--fixed", 2, run));
    EXPECT_EQ(Word(run.save[0], 3), "5") << "kind 5, a game in progress";
    // The nine goes on from the saved hole to its end.
    const int hole = std::stoi(Word(run.save[0], 10));
    int holes = 0;
    for (const std::string& line : run.second.lines) {
        if (line.rfind("hole ", 0) == 0) {
            EXPECT_EQ(std::stoi(Word(line, 1)), hole + holes) << line;
            ++holes;
        }
    }
    EXPECT_EQ(hole + holes - 1, 9) << run.second.output;

    EXPECT_EQ(Run("--load GMDATA.FFFF --fixed").exitCode, 1);
    EXPECT_EQ(Run("--load ../registry --fixed").exitCode, 2);
    EXPECT_EQ(Run("--load " + saved + " --game stroke --golfers 3").exitCode, 2);
}

// A target-challenge game keeps its players and counters: the second player resumes on
// the tee with the first player's ball where it came to rest. Practice plays created
// golfers, whose turns --auto plays as a computer player's.
TEST_F(SaveLoadRun, ATargetChallengeGameResumesWithItsPlayers)
{
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(SaveAndResume("--game practice --course 7 --golfers 3,17 --seed 1 --fixed --auto --save-at 1",
                                          "--fixed --auto", 2, run));
    EXPECT_EQ(run.resumed[0], "resumed course 7 hole 1 player 1");
}

// A tour event saved in its first round (kind 6) resumes at the saved turn, and the
// event goes on through its boards and cut to its final standing. The strokes are the
// runner's quick stand-ins, so the whole event takes seconds.
TEST_F(SaveLoadRun, ATourEventResumesInItsRoundAndEnds)
{
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(
        SaveAndResume("--game tour --event 0 --golfers 84 --quick --seed 1 --save-at 30", "--quick", 2, run));
    EXPECT_EQ(Word(run.save[0], 3), "6") << "kind 6, a competition in progress";
    bool board = false, final = false;
    for (const std::string& line : run.second.lines) {
        board = board || line == "board round 1 places 48";
        final = final || line.rfind("final place 1 ", 0) == 0;
    }
    EXPECT_TRUE(board) << run.second.output;
    EXPECT_TRUE(final) << run.second.output;
}

// A knock-out event (tour event 2) saved in the middle of its second round resumes in
// that round: every match with its holes won as it stood, the human pair's match going on
// hole by hole as in the unbroken run (the quick strokes draw nothing; the simulated
// matches draw from a random sequence no file holds, so they may go otherwise), and the
// bracket goes on through rounds 3 and 4 to the next event.
TEST_F(SaveLoadRun, AKnockOutRoundResumesWithEveryMatchAsItStood)
{
    const std::string event = "--game tour --event 2 --golfers 86 --quick --seed 1 --strokes";
    const RunnerOutput straight = Run(event);
    ASSERT_EQ(straight.exitCode, 0) << straight.output;
    // The save: one stroke each into the eighth hole of round 2.
    size_t hole = Find(straight.lines, "bracket round 2");
    for (int h = 0; h < 7; ++h)
        hole = Find(straight.lines, "hole ", hole + 1);
    ASSERT_LT(hole, Find(straight.lines, "matchboard round 2"))
        << "seed 1 should keep golfer 86's second-round match going past the seventh hole\n"
        << straight.output;
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(SaveAndResume(event + " --save-at " + std::to_string(StrokesBefore(straight.lines, hole) + 2),
                                          "--quick", 2 + 4, run, {"player", "match"}));
    const RunnerOutput& first = run.first;
    const RunnerOutput& second = run.second;
    EXPECT_EQ(Word(run.save[0], 3), "6");
    EXPECT_EQ(Value(run.save[0], "hole"), 8) << run.save[0];
    EXPECT_EQ(run.save[3].substr(run.save[3].find(" holes ")), " holes 7 won 0-7 result 0-0");
    // Saving changes nothing of the game.
    std::vector<std::string> unsaved = first.lines;
    const auto at = std::find(unsaved.begin(), unsaved.end(), run.save[0]);
    unsaved.erase(at, at + static_cast<std::ptrdiff_t>(run.save.size()));
    EXPECT_TRUE(unsaved == straight.lines) << first.output;

    // The round goes on from the saved hole, not from a new bracket.
    const size_t savedAt = Find(first.lines, "saved ");
    const std::vector<std::string> holes = MatchHoles(second.lines, 0);
    ASSERT_FALSE(holes.empty()) << second.output;
    EXPECT_EQ(holes.front().substr(0, 2), "8 ");
    EXPECT_EQ(holes, MatchHoles(first.lines, savedAt));
    const std::vector<std::string> rounds = {"bracket", "matchboard", "competition"};
    const std::vector<std::string> resumedRounds = Lines(second.lines, 0, rounds);
    ASSERT_FALSE(resumedRounds.empty()) << second.output;
    EXPECT_EQ(resumedRounds.front(), "matchboard round 2 matches 4");
    EXPECT_EQ(resumedRounds, Lines(first.lines, savedAt, rounds));
    // The human pair's match board line: the holes won before the save and after it.
    const size_t board = Find(second.lines, "matchboard round 2");
    const size_t unbrokenBoard = Find(first.lines, "matchboard round 2");
    ASSERT_LT(board + 1, second.lines.size());
    ASSERT_LT(unbrokenBoard + 1, first.lines.size());
    EXPECT_EQ(second.lines[board + 1], first.lines[unbrokenBoard + 1]);

    ASSERT_EQ(second.Starting("event").size(), 1u) << second.output;
    EXPECT_EQ(Value(second.Starting("event")[0], "tourevent"), 3);
    const std::vector<std::string> finals = second.Starting("final");
    EXPECT_EQ(finals.size(), 16u) << second.output;
    for (const std::string& line : finals)
        EXPECT_EQ(Value(line, "paid"), Value(line, "prize")) << line;
}

// A stroke-play event whose last round leaves the human golfer tied for the lead with one
// other golfer, saved during the playoff's first extra hole: the resumed playoff plays the
// saved hole from the saved balls, goes on with the base score the two tied on until it is
// decided, and the event ends with the standing, prizes and golfers of the unbroken run.
// (Which hole an extra hole after the save plays is drawn from a random sequence no file
// holds; the quick strokes of an extra hole do not depend on it.) `lastBoard` is the board
// after the last round; the playoff takes `extraHoles`; the field has `places`.
namespace {

class PlayoffResume : public SaveLoadRun {
protected:
    void SaveInThePlayoffAndResume(const std::string& event, const std::string& lastBoard, size_t extraHoles,
                                   size_t places, SavedRun& run)
    {
        const RunnerOutput straight = Run(event);
        ASSERT_EQ(straight.exitCode, 0) << straight.output;
        ASSERT_EQ(straight.Starting("playoff").size(), extraHoles)
            << "the seed should tie the human golfer with one other and play off over " << extraHoles
            << " extra holes\n"
            << straight.output;
        // The save: after the playoff's first stroke.
        const int strokes = StrokesBefore(straight.lines, Find(straight.lines, lastBoard));
        ASSERT_NO_FATAL_FAILURE(SaveAndResume(event + " --save-at " + std::to_string(strokes + 1), "--quick", 2, run));
        const RunnerOutput& first = run.first;
        const RunnerOutput& second = run.second;
        const size_t savedAt = Find(first.lines, "saved ");
        const std::vector<std::string> playoff = Lines(first.lines, savedAt, {"playoff"});
        ASSERT_EQ(playoff.size(), extraHoles) << "the save came during the playoff\n" << first.output;
        EXPECT_EQ(Value(run.save[0], "hole"), Value(playoff[0], "hole")) << run.save[0];

        // Each extra hole: its count, whether it decided, the leader and the base score.
        auto counted = [](const std::vector<std::string>& lines, size_t from) {
            std::vector<std::string> holes = Lines(lines, from, {"playoff"});
            for (std::string& line : holes)
                line = line.substr(line.find(" holes "));
            return holes;
        };
        EXPECT_EQ(counted(second.lines, 0), counted(first.lines, savedAt));
        EXPECT_EQ(second.Starting("hole").front(), Lines(first.lines, savedAt, {"hole"}).front());
        const std::vector<std::string> ending = {"final", "event", "human"};
        EXPECT_EQ(Lines(second.lines, 0, ending), Lines(first.lines, savedAt, ending));

        const std::vector<std::string> decided = second.Starting("playoff");
        ASSERT_EQ(decided.size(), extraHoles) << second.output;
        EXPECT_EQ(Value(decided.back(), "decided"), 1);
        const std::vector<std::string> finals = second.Starting("final");
        ASSERT_EQ(finals.size(), places) << second.output;
        EXPECT_EQ(Value(finals[1], "score"), Value(finals[0], "score")) << "the two tied";
        EXPECT_EQ(Value(finals[0], "golfer"), Value(decided.back(), "leader")) << "the playoff's winner";
    }
};

}  // namespace

// Seed 64 ties golfer 86 after tour event 3's fourth round and halves the first extra hole.
TEST_F(PlayoffResume, ATourPlayoffResumesOnItsHoleAndEndsAsTheUnbrokenEvent)
{
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(SaveInThePlayoffAndResume("--game tour --event 3 --golfers 86 --quick --seed 64 --strokes",
                                                      "board round 4", 2, 32, run));
    const std::vector<std::string> finals = run.second.Starting("final");
    EXPECT_EQ(Value(run.second.Starting("playoff").back(), "base"), Value(finals[0], "score"))
        << "the total the two tied on";
    EXPECT_GT(Value(finals[0], "prize"), Value(finals[1], "prize")) << "the winner's prize";
}

// Seed 47 ties golfer 85 after the championship's round; the playoff's base score counts
// the leader's handicap back in.
TEST_F(PlayoffResume, AChampionshipPlayoffResumesOnItsHoleAndEndsAsTheUnbrokenEvent)
{
    SavedRun run;
    ASSERT_NO_FATAL_FAILURE(SaveInThePlayoffAndResume(
        "--game championship --stage 0 --golfers 85 --quick --seed 47 --strokes", "board round 1", 1, 22, run));
    ASSERT_EQ(run.second.Starting("event").size(), 1u);
    EXPECT_EQ(Value(run.second.Starting("event")[0], "championshipstage"), 1);
}
