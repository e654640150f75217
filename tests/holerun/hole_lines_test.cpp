// The runner's line for a completed hole names the hole's winner, also where the hole's
// scoring leaves the match's result in the rules' winner: the last hole of a round and a
// match ended early.
#include "tools/holerun/hole_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

namespace {

class HoleLines : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        ResetGameOptions();
        ResetGolferRoster();
        ResetPlayers();
        ResetCompetitionState();
        ResetGameSetupGlobals();
        ResetCourseGlobals();
        ResetStrokeRules();
        ResetSessionDriverGlobals();
        ResetHoleLines();
    }
};

TEST_F(HoleLines, WinnerIsTheHolesNotTheMatchs)
{
    struct {
        const char* what;
        uint8_t type;
        uint8_t nine;
        int hole;              // 0-based
        int players;
        int scores[4];         // holes won before the hole
        int strokes[4];        // every player holed
        const char* expected;  // the line from its strokes on
    } cases[] = {
        {"last hole of a front nine won by the trailing player", GameTypeMatchPlay, 1, 8, 2, {3, 1}, {4, 3},
         " strokes 4 3 winner 1 standing 3-2"},
        {"eighteenth won to square the match", GameTypeMatchPlay, 0, 17, 2, {8, 9}, {3, 4},
         " strokes 3 4 winner 0 standing 9-9"},
        {"a halved hole that ends the match early", GameTypeMatchPlay, 1, 4, 2, {5, 0}, {4, 4},
         " strokes 4 4 winner -1 standing 5-0"},
        {"fourball's last hole won on the trailing side", GameTypeFourball, 1, 8, 4, {4, 0, 2, 0}, {4, 4, 4, 3},
         " strokes 4 4 4 3 winner 3 standing 4-3"},
    };
    for (const auto& c : cases) {
        Reset();
        GameType = c.type;
        NineSelection = c.nine;
        HoleNumber = static_cast<uint8_t>(c.hole);
        PlayerCount = static_cast<int16_t>(c.players);
        for (int i = 0; i < c.players; ++i) {
            PlayerRecord& p = Players[i];
            p.golfer = static_cast<uint8_t>(84 + i);
            p.score = static_cast<int16_t>(c.scores[i]);
            p.strokes = c.strokes[i];
            p.distance = 0;
            p.flags = PLAYER_FINISHED;
        }
        CurrentPlayer = static_cast<int16_t>(c.players - 1);
        // The stroke that completes the hole, then the hole's scoring, as the session runs them.
        ASSERT_EQ(DecideMatchHole(), 1) << c.what;
        NoteStrokeForHoleLine(StrokeReport{CurrentPlayer, c.hole, 0, 0, 0, 1, HoleWinner});
        EndOfHoleScoring();
        const std::string line = HoleLine(c.hole);
        EXPECT_EQ(line.rfind("hole " + std::to_string(c.hole + 1) + " par ", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.find(" strokes ")), c.expected) << c.what;
    }
}

}  // namespace
