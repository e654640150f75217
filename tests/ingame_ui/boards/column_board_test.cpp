// The column board: rows at one height in every column, the first column's keys moving
// them all, arrows on the first column only, nothing left after Close.
#include "host/window/virtual_keys.h"
#include "ingame_ui/boards/column_board.h"
#include "ingame_ui/kit/panel.h"
#include "platform/display/fonts.h"
#include "tests/ingame_ui/boards/boards_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ingame_test;

class ColumnBoardTest : public BoardsTest {
protected:
    // Twenty rows of "R<row>" in column 0 and numbers in the others, placed short enough
    // to scroll.
    void Build(ColumnBoard& board, int height)
    {
        ColumnBoardCreate(&board, 3, ROWS);
        for (int r = 0; r < ROWS; ++r) {
            labels[r] = "R" + std::to_string(r);
            ColumnBoardSetText(&board, 0, r, labels[r].c_str());
            ColumnBoardSetNumber(&board, 1, r, MENU_VALUE, r);
            if (r % 3 != 2)
                ColumnBoardSetNumber(&board, 2, r, MENU_SIGNED_VALUE, -r);
        }
        ColumnBoardHighlightRow(&board, 4);
        ColumnBoardMarkRow(&board, 7);
        ColumnBoardMakeLists(&board);
        for (int c = 0; c < 3; ++c)
            ColumnBoardPlace(&board, c, 100 + (100 * c), 50, 80, height);
    }
    // The glyph quads' bottom lines, by x band of each column: the rows' heights.
    std::vector<int> RowLines(int column)
    {
        std::vector<int> lines;
        for (const Quad& q : Quads) {
            if (q.texture < FONT_TEXTURE || q.x0 < 100 + (100 * column) || q.x0 >= 180 + (100 * column))
                continue;
            if (lines.empty() || lines.back() != q.y1)
                lines.push_back(q.y1);
        }
        return lines;
    }
    static constexpr int ROWS = 20;
    std::string labels[ROWS];
};

TEST_F(ColumnBoardTest, EveryColumnHoldsItsRowsAndTheRowBits)
{
    ColumnBoard board;
    Build(board, 400);
    EXPECT_EQ(ItemText(board, 0, 3), "R3");
    EXPECT_EQ(ItemText(board, 1, 3), "3");
    EXPECT_EQ(ItemText(board, 2, 3), "-3");
    EXPECT_EQ(ItemText(board, 2, 2), "");
    EXPECT_EQ(ItemText(board, 2, ROWS), "<end>");
    EXPECT_TRUE(Highlighted(board, 4));
    EXPECT_FALSE(Highlighted(board, 5));
    EXPECT_TRUE(Marked(board, 7));
    // The selected row is never drawn highlighted; the checked bit is.
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(board.lists[c]->flags & MENU_LIST_HIGHLIGHT) << c;
    EXPECT_EQ(MenuListFontFor(board.lists[1], &board.items[1][4], false), GameFonts[5]);
    EXPECT_EQ(MenuListFontFor(board.lists[1], &board.items[1][7], false), GameFonts[4]);
    EXPECT_EQ(MenuListFontFor(board.lists[1], &board.items[1][0], true), GameFonts[3]);
    // A write outside the board is ignored.
    ColumnBoardSetText(&board, 3, 0, "x");
    ColumnBoardSetNumber(&board, 0, ROWS, MENU_VALUE, 1);
    EXPECT_EQ(ItemText(board, 0, ROWS), "<end>");
    ColumnBoardClose(&board);
}

TEST_F(ColumnBoardTest, DownPastTheLastVisibleRowScrollsEveryColumnAndRowsStayLevel)
{
    ColumnBoard board;
    Build(board, 8 * FONT_SMALL_LINE);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(board.lists[c]->flags & MENU_LIST_SCROLLING) << c;
    ColumnBoardDraw(&board);
    const int lastVisible = board.lists[0]->lastVisible;
    ASSERT_LT(lastVisible, ROWS - 1);
    Panel panel;
    panel.Open();
    for (int i = 0; i <= lastVisible; ++i) {
        Press(HOST_KEY_DOWN);
        ColumnBoardUpdate(&board, &panel, Frame());
        Release(HOST_KEY_DOWN);
        Frame();
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(board.lists[c]->firstVisible, 1) << c;
    ClearRecords();
    ColumnBoardDraw(&board);
    // Row k stands on one line in all three columns (column 2 has blank rows, so look
    // at rows 1 and 2 of the window: "R2" and "2" and "-2" share a line).
    const std::vector<int> first = RowLines(0), second = RowLines(1), third = RowLines(2);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0], third[0]);
    // Only the first column draws the arrows.
    int arrows = 0;
    for (const Quad& q : Quads)
        if (q.texture == 0 && (FrameAt(q) == 80 || FrameAt(q) == 81))
            arrows += q.x0 < 180 ? 1 : 100;
    EXPECT_EQ(arrows, 2);
    panel.Close();
    ColumnBoardClose(&board);
}

TEST_F(ColumnBoardTest, CloseFreesEverythingAndASecondCloseIsHarmless)
{
    ColumnBoard board;
    Build(board, 400);
    ColumnBoardClose(&board);
    EXPECT_EQ(board.columns, 0);
    EXPECT_EQ(board.rows, 0);
    for (int c = 0; c < BOARD_MAX_COLUMNS; ++c) {
        EXPECT_EQ(board.lists[c], nullptr);
        EXPECT_EQ(board.items[c], nullptr);
    }
    ColumnBoardClose(&board);
    // An empty board: the end item alone.
    ColumnBoardCreate(&board, 2, -5);
    EXPECT_EQ(board.rows, 0);
    EXPECT_EQ(ItemText(board, 1, 0), "<end>");
    ColumnBoardMakeLists(&board);
    ColumnBoardDraw(&board);
    ColumnBoardClose(&board);
}

}  // namespace
