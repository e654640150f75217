/*
 * Drives the score card panel with keys, a click and direct drawing, and judges it by the player
 * it shows and by the glyphs it draws in each font. The fixture swaps in a course list, three
 * players and a cleared competition, then opens the card and makes it current; teardown puts the
 * course pointer back. The drawing cases mostly take a glyph count as a baseline, change one piece
 * of global state and draw again, so the difference isolates one part of the card. The card stays
 * open throughout, so a redraw has to pick up the changed globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/window/virtual_keys.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

using namespace ingame_test;

namespace {

class CardTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        // Courses is a global pointer and the list belongs to this fixture, so the old pointer is
        // kept and must be restored before the fixture goes away.
        saved = Courses;
        Courses = &list;
        CourseListInit(&list);
        UseCourse(18);
        PlayerCount = 3;
        for (int i = 0; i < 3; ++i) {
            // Whole records are reset so that scores, strokes and handicaps of an earlier test
            // cannot change the glyph counts.
            Players[i] = PlayerRecord{};
            Players[i].golfer = static_cast<uint8_t>(i);
            GolferRoster[i] = GolferProfile{};
            std::snprintf(GolferRoster[i].name, sizeof GolferRoster[i].name, "Golfer %d", i);
        }
        CurrentPlayer = 1;
        CompetitionState = CompetitionRecord{};
        TourMode = 0;
        // Opened last, once course, players and competition are in place.
        PanelOpen(&card);
        card.Activate();
    }
    void TearDown() override
    {
        // Closed while the course list and the players it shows still exist.
        PanelClose(&card);
        CourseListClear(&list);
        Courses = saved;
        PlayerCount = 0;
        CurrentPlayer = 0;
        CompetitionState = CompetitionRecord{};
        InGameUiTest::TearDown();
    }

    // Course 1 with holes of par 3, 4, 5, 3, 4, 5, ...
    void UseCourse(uint32_t holes)
    {
        // Clearing first leaves one course in the list, which lets a test call this again with
        // another hole count while the card is open.
        CourseListClear(&list);
        Course* course = CreateCourse("C1", "One", "", COURSE_KIND_NORMAL, 1, holes);
        for (uint32_t h = 0; h < holes; ++h)
            course->holes[h].par = static_cast<int16_t>(3 + (h % 3));
        CourseListAdd(&list, course);
        CourseNumber = 1;
    }

    // One full key stroke. The second Frame lets the input see the key released, so the same key
    // can be pressed again in the next call.
    void Key(int key)
    {
        Press(key);
        InputState* in = Frame();
        card.Update(in);
        Release(key);
        Frame();
    }

    // Draws the card once and counts the glyphs in one font. The quads of that drawing stay
    // recorded until the next clear.
    int DrawnGlyphs(int font)
    {
        ClearRecords();
        card.Draw();
        return GlyphsOf(font);
    }

    CourseList list{};
    CourseList* saved = nullptr;
    CardPanel card;
};

}  // namespace

TEST_F(CardTest, LeftAndRightWrapRoundThePlayers)
{
    EXPECT_EQ(card.shownPlayer, 1);
    Key(HOST_KEY_LEFT);
    EXPECT_EQ(card.shownPlayer, 0);
    Key(HOST_KEY_LEFT);
    EXPECT_EQ(card.shownPlayer, 2);
    Key(HOST_KEY_RIGHT);
    EXPECT_EQ(card.shownPlayer, 0);
    // A click on the right arrow steps on too.
    Click(card.rightArrow.x + 1, card.rightArrow.y + 1);
    card.Update(Frame());
    EXPECT_EQ(card.shownPlayer, 1);
    // One player stays.
    PlayerCount = 1;
    card.shownPlayer = 0;
    Key(HOST_KEY_LEFT);
    EXPECT_EQ(card.shownPlayer, 0);
    Key(HOST_KEY_RIGHT);
    EXPECT_EQ(card.shownPlayer, 0);
    // A shown player past the players comes back within them.
    card.shownPlayer = 7;
    Key(HOST_KEY_RIGHT);
    // PlayerCount is still 1, so 0 is the only index in range.
    EXPECT_EQ(card.shownPlayer, 0);
}

TEST_F(CardTest, TheScoreLineWithAndWithoutTheNetScore)
{
    char text[64];
    FormatCardScore(text, sizeof text, 4, false, 0);
    EXPECT_STREQ(text, "+4");
    FormatCardScore(text, sizeof text, -2, false, 0);
    EXPECT_STREQ(text, "-2");
    FormatCardScore(text, sizeof text, 0, false, 0);
    EXPECT_STREQ(text, InGameText(23, 0));
    // The last argument is the net score itself, already 4 - 12 = -8, not the handicap.
    FormatCardScore(text, sizeof text, 4, true, 4 - 12);
    EXPECT_STREQ(text, "+4 (-8)");
    FormatCardScore(text, sizeof text, 12, true, 0);
    EXPECT_EQ(std::string(text), std::string("+12 (") + InGameText(23, 0) + ")");
}

TEST_F(CardTest, StrokesAreColouredAgainstParAndUnplayedHolesShowNone)
{
    const int none5 = DrawnGlyphs(5), none4 = DrawnGlyphs(4);
    EXPECT_EQ(none5, 0);
    EXPECT_EQ(none4, 0);
    const int font3 = DrawnGlyphs(3);
    // Font 5 takes strokes under par, font 4 strokes over par and font 3 strokes at par. Each of
    // the three scores is one digit, so each adds exactly one glyph.
    GolferProfile& g = GolferRoster[1];
    g.holeScores[0] = 2;  // a birdie on the par 3
    g.holeScores[1] = 6;  // a double bogey on the par 4
    g.holeScores[2] = 5;  // par
    EXPECT_EQ(DrawnGlyphs(5), 1);
    EXPECT_EQ(DrawnGlyphs(4), 1);
    EXPECT_EQ(DrawnGlyphs(3), font3 + 1);
    // The strokes stand under their hole's number and par.
    ClearRecords();
    // The birdie on the first hole is the one glyph in font 5, so the loop checks a single quad.
    // Its left edge lies half a glyph left of the hole's centre line, with one glyph advance of
    // tolerance.
    card.Draw();
    for (const Quad& q : Quads)
        if (q.texture == FONT_TEXTURE + 5)
            EXPECT_NEAR(q.x0, card.x + (2 * UiLayout[TextMarginX]) - (GLYPH_ADVANCE / 2), GLYPH_ADVANCE);
}

TEST_F(CardTest, ANineHoleCourseShowsTheBackNinesNumbersOnly)
{
    const int full = DrawnGlyphs(3);
    UseCourse(9);
    GolferRoster[1].holeScores[12] = 3;  // strokes on a hole without a slot are not shown
    // Nine one-digit pars disappear, while the numbers of holes 10 to 18 are still drawn.
    EXPECT_EQ(DrawnGlyphs(3), full - 9);
    EXPECT_EQ(DrawnGlyphs(5) + DrawnGlyphs(4), 0);
}

TEST_F(CardTest, NoNameForNoPlayerAndAGolferOutsideTheRoster)
{
    const int withName = DrawnGlyphs(0);
    Players[1].golfer = 200;
    const int noName = DrawnGlyphs(0);
    EXPECT_EQ(withName - noName, static_cast<int>(std::strlen("Golfer 1")));
    PlayerCount = 0;
    const int none = DrawnGlyphs(0);
    EXPECT_EQ(none, noName);
    // The sudden-death mark in a playoff.
    PlayerCount = 3;
    // The name is back, so any glyphs beyond withName belong to the playoff mark.
    Players[1].golfer = 1;
    CompetitionState.PlayoffHoles = 1;
    EXPECT_GT(DrawnGlyphs(0), withName);
}

TEST_F(CardTest, TheNetScoreOnlyWhereHandicapsCount)
{
    // The shown player's net score is 4 - 12 = -8. It appears once StrokeScoring is set and goes
    // again in the tour, even with StrokeScoring still set.
    Players[1].score = 4;
    GolferRoster[1].handicap = 12;
    const int gross = DrawnGlyphs(3);
    CompetitionState.StrokeScoring = 1;
    EXPECT_EQ(DrawnGlyphs(3), gross + static_cast<int>(std::strlen(" (-8)")));
    TourMode = 1;
    EXPECT_EQ(DrawnGlyphs(3), gross);
}
