/*
 * Prepares the global game state for the board tests and turns a board's cells into strings they
 * can compare. SetUp builds on InGameUiTest, clears competition, roster and players, and then adds
 * golfer names and fixed English texts; TearDown clears the shared state again before the base
 * class finishes. Tests fill the standings with Place and Entry, and read the result with
 * ItemText, Column, Highlighted and Marked.
 */
#include "tests/ingame_ui/boards/boards_fixture.h"

#include "ingame_ui/kit/ingame_texts.h"
#include "tests/fixtures/commentary_recorder.h"
#include "media/sound/sound_manager.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/session_driver.h"
#include "session/players.h"
#include "session/stroke_rules.h"

#include <cstdio>

void BoardsTest::SetUp()
{
    InGameUiTest::SetUp();
    ResetCompetitionState();
    ResetGolferRoster();
    ResetPlayers();
    ListenToCommentaryForTest();
    CommentaryEnabled = 1;
    GameOptions.commentator = 0;
    Effect3DCallsForTest.clear();
    TourMode = ChampionshipMode = DemoMode = 0;
    GameType = GameTypeStrokePlay;
    NineSelection = 0;
    HoleWinner = -1;
    // Has to follow ResetGolferRoster, so that the names are in place when a test starts.
    NameGolfers();
    // The sample's English for the texts the boards word with.
    InGameTexts[20][5] = "Even";
    InGameTexts[20][10] = "Up";
    InGameTexts[20][11] = "Level";
    InGameTexts[23][0] = "Even";
    InGameTexts[23][1] = "Won";
    InGameTexts[28][8] = "QF";
    InGameTexts[28][9] = "SF";
    InGameTexts[28][10] = "3rd Place";
    InGameTexts[28][11] = "Final";
    InGameTexts[28][12] = "Won";
    // Texts with %d or %s are formats: "Won %d & %d" with 3 and 2 reads "Won 3 & 2". The number
    // and kind of placeholders must stay the same.
    InGameTexts[28][13] = "Won %d Up";
    InGameTexts[28][14] = "Won %d & %d";
    InGameTexts[28][15] = "Runner Up %s";
    InGameTexts[28][16] = "Runners Up";
    InGameTexts[29][10] = "Play-Off";
    InGameTexts[29][12] = "Halved";
    InGameTexts[29][17] = "Sudden Death";
}

void BoardsTest::TearDown()
{
    ResetInGameTextsForTest();
    ResetCompetitionState();
    ResetGolferRoster();
    ResetPlayers();
    TourMode = ChampionshipMode = DemoMode = 0;
    InGameUiTest::TearDown();
}

// Each name carries the golfer's index, so "G7" in a cell identifies roster entry 7. snprintf cuts
// a name at the field's size.
void BoardsTest::NameGolfers()
{
    for (int g = 0; g < ROSTER_SIZE; ++g)
        std::snprintf(GolferRoster[g].name, GOLFER_NAME_SIZE, "G%d", g);
}

// Fills leaderboard row i. The struct holds score before holes, the reverse of a field entry.
void BoardsTest::Place(int i, int golfer, int score, int holes)
{
    CompetitionState.Leaderboard[i] = {static_cast<int16_t>(golfer), static_cast<int16_t>(score),
                                       static_cast<int16_t>(holes)};
}

// Fills field entry i, with holes before score. The golfer is stored in a signed byte, so numbers
// above 127 do not fit.
void BoardsTest::Entry(int i, int golfer, int holes, int score)
{
    CompetitionState.Field[i] = {static_cast<int8_t>(golfer), static_cast<uint8_t>(holes), static_cast<int16_t>(score)};
}

// The text of one cell as a test expects to read it. Results in angle brackets stand for things
// that are not ordinary text: the end marker, a cell outside the board, or an unexpected item
// type.
std::string ItemText(ColumnBoard& board, int column, int row)
{
    // The row just past the last one is read straight from the array, to check that the column is
    // closed by MENU_END.
    if (row == board.rows)
        return board.items[column][row].type == MENU_END ? "<end>" : "<no end>";
    const MenuItem* item = ColumnBoardItem(&board, column, row);
    if (!item)
        return "<outside>";
    char text[32];
    switch (item->type) {
    case MENU_TEXT:
        return item->label ? item->label : "";
    case MENU_VALUE:
        std::snprintf(text, sizeof text, "%d", item->value);
        return text;
    case MENU_SIGNED_VALUE:
        // The sign is always written: 3 gives "+3", 0 gives "+0" and -2 gives "-2".
        std::snprintf(text, sizeof text, "%+d", item->value);
        return text;
    case MENU_MONEY:
        std::snprintf(text, sizeof text, "$%d", item->value);
        return text;
    case MENU_BLANK:
        return "";
    default:
        return "<type " + std::to_string(item->type) + ">";
    }
}

// One column from top to bottom, without the end marker.
std::vector<std::string> Column(ColumnBoard& board, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < board.rows; ++r)
        texts.push_back(ItemText(board, column, r));
    return texts;
}

// True when all cells of the row are checked; one plain cell is enough for false. The row must lie
// on the board, because the item is used without a null test.
bool Highlighted(ColumnBoard& board, int row)
{
    for (int c = 0; c < board.columns; ++c)
        if (!(ColumnBoardItem(&board, c, row)->flags & MENU_ITEM_CHECKED))
            return false;
    // A board without columns passes the loop untested, so it is reported as not highlighted.
    return board.columns > 0;
}

// The same test as Highlighted for the disabled flag, with the same demand on the row.
bool Marked(ColumnBoard& board, int row)
{
    for (int c = 0; c < board.columns; ++c)
        if (!(ColumnBoardItem(&board, c, row)->flags & MENU_ITEM_DISABLED))
            return false;
    return board.columns > 0;
}
