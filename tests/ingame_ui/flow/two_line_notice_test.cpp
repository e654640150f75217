// The two notices of a shot at 640 x 480: the box sized to the wider line, centred
// across the screen and near its top, and both lines centred in it.
#include "ingame_ui/flow/two_line_notice.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace ingame_test;

class TwoLineNoticeTest : public InGameUiTest {
protected:
    void TearDown() override
    {
        CloseTwoLineNotice();
        ResetInGameTextsForTest();
        InGameUiTest::TearDown();
    }
};

TEST_F(TwoLineNoticeTest, BothNoticesSitCentredNearTheTopAt640x480)
{
    struct Case {
        int kind;
        const char* line1;
        const char* line2;
    } cases[] = {
        {0, "OUT OF BOUNDS", "Press a key to play again"},  // the second line is the wider
        {1, "PLACE THE BALL WITH THE MOUSE", "Ball in water"},
    };
    InGameTexts[29][28] = cases[0].line1;
    InGameTexts[29][29] = cases[0].line2;
    InGameTexts[29][30] = cases[1].line1;
    InGameTexts[29][31] = cases[1].line2;
    const int margin = UiLayout[TextMarginX];
    ASSERT_EQ(margin, 15);
    for (const Case& c : cases) {
        const int width1 = static_cast<int>(std::string(c.line1).size()) * GLYPH_STEP;
        const int width2 = static_cast<int>(std::string(c.line2).size()) * GLYPH_STEP;
        const int wide = width1 > width2 ? width1 : width2;
        OpenTwoLineNotice(c.kind);
        const TwoLineNotice* notice = OpenNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->w, wide + 30) << c.line1;
        EXPECT_EQ(notice->h, 75) << c.line1;
        EXPECT_EQ(notice->x, (640 - (wide + 30)) / 2) << c.line1;
        EXPECT_EQ(notice->y, 45) << c.line1;

        ClearRecords();
        DrawTwoLineNotice();
        // The box's centre piece covers the notice.
        bool box = false;
        for (const Quad& q : Quads)
            box = box || (FrameAt(q) == 64 && q.x0 == notice->x && q.y0 == notice->y && q.x1 == notice->x + notice->w &&
                          q.y1 == notice->y + notice->h);
        EXPECT_TRUE(box) << c.line1;
        // Font 0's glyphs in two rows, 2 and 3.5 margins down, each centred on the box.
        std::map<int, std::pair<int, int>> rows;  // top -> leftmost, rightmost
        for (const Quad& q : Quads) {
            if (q.texture != FONT_TEXTURE)
                continue;
            auto found = rows.find(q.y0);
            if (found == rows.end())
                rows[q.y0] = {q.x0, q.x0 + GLYPH_STEP};
            else
                found->second = {std::min(found->second.first, q.x0), std::max(found->second.second, q.x0 + GLYPH_STEP)};
        }
        ASSERT_EQ(rows.size(), 2u) << c.line1;
        const auto first = rows.begin();
        const auto second = std::next(first);
        EXPECT_EQ(second->first - first->first, 52 - 30) << "3.5 margins cut to 52, against 2 margins";
        EXPECT_GE(first->first, notice->y + 30 - FONT_LARGE_LINE);
        EXPECT_LE(first->first, notice->y + 30);
        const int centre = notice->x + (notice->w / 2);
        EXPECT_EQ(first->second.first, centre - (width1 / 2)) << c.line1;
        EXPECT_EQ(second->second.first, centre - (width2 / 2)) << c.line2;
        EXPECT_GE(first->second.first, notice->x + margin);
        EXPECT_LE(second->second.second, notice->x + notice->w - margin);
    }
    // Opening one closes the other.
    OpenTwoLineNotice(0);
    EXPECT_EQ(OpenNotice()->line1, 28);
    OpenTwoLineNotice(1);
    EXPECT_EQ(OpenNotice()->line1, 30);
}

}  // namespace
