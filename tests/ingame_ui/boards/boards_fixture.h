// The boards' tests: the in-game fixture (fonts, sprites, a 640 x 480 display) with a
// competition, roster and players of the test's own making, and what a board's items say.
#pragma once

#include "ingame_ui/boards/column_board.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <string>
#include <vector>

class BoardsTest : public ingame_test::InGameUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Golfer g is named "G<g>".
    static void NameGolfers();
    // Leaderboard place i: golfer, score, holes.
    static void Place(int i, int golfer, int score, int holes);
    // Field entry i.
    static void Entry(int i, int golfer, int holes, int score = 0);
};

// An item as the list draws it: the label, the formatted number, "" for a blank line,
// "<end>" for the end item.
std::string ItemText(ColumnBoard& board, int column, int row);
// A whole column, rows 0 .. rows - 1.
std::vector<std::string> Column(ColumnBoard& board, int column);
bool Highlighted(ColumnBoard& board, int row);  // every item of the row checked
bool Marked(ColumnBoard& board, int row);       // every item of the row disabled
