// The hole information panel: its height and rows for every list kind, the versus line,
// the play-off caption, the shots left of a target course and the current player's row.
#include "ingame_ui/turn/hole_info_panel.h"

#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/core/memory.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "tests/ingame_ui/kit/glyph_runs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ingame_test;

// Text is recognised by its length and position, because the records hold glyphs rather than
// strings. Each test sets the game's globals, calls Draw and then searches the recorded runs, so
// changing the length of a fixture text can make it pass for another one.
class HoleInfoTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        ResetTargetStats();
        ResetPlayers();
        ResetGolferRoster();
        // Names of 2 to 5 characters tell the rows apart; every other text is longer.
        const char* names[4] = {"AA", "BBB", "CCCC", "DDDDD"};
        for (int p = 0; p < 4; ++p) {
            Players[p].golfer = static_cast<uint8_t>(10 + p);
            std::strcpy(GolferRoster[10 + p].name, names[p]);
            // Distances are in 1/256 yard, so this is 100 yards and draws as "100 yds", seven
            // glyphs.
            Players[p].distance = 100 * 256;
            Players[p].strokes = p;
        }
        Text(19, 0, "yds");
        Text(14, 24, "TITLETITLE");
        Text(14, 8, "HOLEHOLE");
        Text(14, 10, "SUDDENDEATH");    // 11
        Text(14, 9, "DISTANCE");
        Text(14, 25, "STROKES");
        Text(36, 15, "SHOTSLEFTNOW");   // 12
        Text(29, 21, "VERSUSVERSUS");   // 12
        for (int k = 0; k < 8; ++k)
            Text(9, k, "TYPETYPE");
    }

    void TearDown() override
    {
        ResetTargetStats();
        ResetPlayers();
        ResetGolferRoster();
        ResetGameSetupGlobals();
        ResetCompetitionState();
        ResetGameOptions();
        // The text table points into strings owned by this fixture, so it is cleared before they
        // are destroyed.
        ResetInGameTextsForTest();
        InGameUiTest::TearDown();
    }

    void Text(int section, int entry, const std::string& text)
    {
        // InGameTexts gets only a raw pointer, so the string is stored in the fixture first. It
        // must not move or change while the panel can still draw it.
        kept.push_back(text);
        InGameTexts[section][entry] = kept.back().c_str();
    }

    void Draw()
    {
        // Reopening makes the panel take its height from the current game type and player count.
        // The records are cleared after that, so they hold the output of a single Draw.
        PanelClose(&panel);
        PanelOpen(&panel);
        ClearRecords();
        panel.Draw();
    }

    // The name rows drawn: player (by the name's length), font and line.
    struct Row {
        int player, font, y;
    };
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        // A name run has 2 to 5 glyphs and starts at the left text margin. Its length less 2 is
        // the player: "AA" gives 0 and "DDDDD" gives 3.
        for (const GlyphRun& r : GlyphRuns())
            if (r.n >= 2 && r.n <= 5 && r.x == panel.x + UiLayout[TextMarginX])
                rows.push_back(Row{r.n - 2, r.font, r.y});
        return rows;
    }

    HoleInfoPanel panel;
    std::vector<std::string> kept = std::vector<std::string>(64);
};

TEST_F(HoleInfoTest, EachListKindHasItsHeightRowsAndVersusLine)
{
    const int l2 = UiLayout[LineTwoOffset], my = UiLayout[TextMarginY];
    // Steps are in units of TextMarginY. Team games leave a gap between the pairs, rows 0 and 1
    // then 3 and 4, and the versus line fills step 2. Match play spaces its two rows as 0 and 2
    // with versus at 1. Two players at stroke play or skins get the same spacing but no versus
    // line.
    struct Case {
        const char* name;
        uint8_t type;
        int16_t players;
        int extra;                  // height past L2 + 5 MY (the button's line), in MY
        std::vector<int> rowSteps;  // each row's line below the first, in MY
        int versusStep;             // the versus line below the first row, in MY; 0 none
    } cases[] = {
        {"stroke play alone", GameTypeStrokePlay, 1, 1, {0}, 0},
        {"stroke play of two", GameTypeStrokePlay, 2, 3, {0, 2}, 0},
        {"stroke play of three", GameTypeStrokePlay, 3, 3, {0, 1, 2}, 0},
        {"match play", GameTypeMatchPlay, 2, 3, {0, 2}, 1},
        {"skins of two", GameTypeSkins, 2, 3, {0, 2}, 0},
        {"skins of three", GameTypeSkins, 3, 3, {0, 1, 2}, 0},
        {"fourball", GameTypeFourball, 4, 5, {0, 1, 3, 4}, 2},
        {"foursomes", GameTypeFoursomes, 4, 5, {0, 1, 3, 4}, 2},
        {"fourball short of a player", GameTypeFourball, 3, 5, {0, 1, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameType = c.type;
        PlayerCount = c.players;
        CurrentPlayer = 0;
        Draw();
        EXPECT_EQ(panel.h, l2 + (5 * my) + (c.extra * my));
        EXPECT_EQ(panel.w, 22 * UiLayout[TextMarginX]);
        ASSERT_NE(panel.widgets, nullptr) << "the Normal button";
        const std::vector<Row> rows = Rows();
        ASSERT_EQ(rows.size(), c.rowSteps.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].player, static_cast<int>(i));
            EXPECT_EQ(rows[i].y - rows[0].y, c.rowSteps[i] * my) << i;
        }
        const std::vector<GlyphRun> versus = RunsOfLength(12);
        if (c.versusStep) {
            ASSERT_EQ(versus.size(), 1u);
            EXPECT_EQ(versus[0].y - rows[0].y, c.versusStep * my);
            // Half of the 12-glyph text is 6 steps, so this point is its middle. The tolerance of
            // 1 absorbs the rounding of halves.
            EXPECT_NEAR(versus[0].x + (6 * GLYPH_STEP), panel.x + (panel.w / 2), 1) << "centred";
        } else {
            EXPECT_TRUE(versus.empty());
        }
    }
}

TEST_F(HoleInfoTest, ThePlayOffHasTheRedCaptionAndTheCurrentRowIsYellow)
{
    GameType = GameTypeStrokePlay;
    PlayerCount = 3;
    CurrentPlayer = 1;
    Draw();
    EXPECT_TRUE(RunsOfLength(11).empty());
    // "HOLEHOLE 1" in the small white font on the second line.
    ASSERT_EQ(RunsOfLength(10).size(), 2u);  // the title too
    // Index 0 is the title, which also has ten glyphs, so the hole line is the second run of that
    // length.
    EXPECT_EQ(RunsOfLength(10)[1].font, 3);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].font, 3);
    EXPECT_EQ(rows[1].font, 5);
    EXPECT_EQ(rows[2].font, 3);

    // One play-off hole is enough to replace the hole number line with the caption, leaving the
    // title as the only run of ten.
    CompetitionState.PlayoffHoles = 1;
    Draw();
    const std::vector<GlyphRun> caption = RunsOfLength(11);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].font, 4);
    EXPECT_EQ(RunsOfLength(10).size(), 1u) << "no hole number line";
}

TEST_F(HoleInfoTest, ATargetCourseCountsTheShotsLeft)
{
    GameType = GameTypePractice;
    PlayerCount = 2;  // the plain list: practice is not a kind of two rows
    GameOptions.targetShots = 50;
    // With 50 shots allowed, 3 and 45 strokes leave 47 and 5. The different digit counts let the
    // check on run lengths tell the two rows apart.
    Players[0].strokes = 3;
    Players[1].strokes = 45;
    // The plain course has to come first, because the target statistics created in the second pass
    // stay in place until TearDown.
    for (int target = 0; target <= 1; ++target) {
        SCOPED_TRACE(target);
        if (target)
            TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 2);
        Draw();
        EXPECT_EQ(RunsOfLength(12).size(), target ? 1u : 0u) << "the shots-left heading";
        EXPECT_EQ(RunsOfLength(8).size(), target ? 2u : 3u) << "the game type, and the distance heading";
        const std::vector<Row> rows = Rows();
        ASSERT_EQ(rows.size(), 2u);
        // The distance column: "47" and "5" on a target course, else "100 yds".
        const int distanceX = panel.x + panel.w - UiLayout[TextMarginX] - (8 * GLYPH_STEP);
        std::vector<int> lengths;
        // Keeps only the values in the distance column: runs starting at its left edge, not on the
        // line of the first run drawn, not in font 0, and no higher than the first name row.
        for (const GlyphRun& r : GlyphRuns())
            if (r.x == distanceX && r.y != GlyphRuns()[0].y && r.font != 0 && r.y > rows[0].y - 1)
                lengths.push_back(r.n);
        EXPECT_EQ(lengths, target ? (std::vector<int>{2, 1}) : (std::vector<int>{7, 7}));
    }
}

}  // namespace
