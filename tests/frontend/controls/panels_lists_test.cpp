/*
 * Drives text panels, framed boxes, spinners and list boxes through create, input, update, draw
 * and destroy, and compares the results with worked-out coordinates and pixels. The record helpers
 * give known positions and frame numbers, so the colour of a pixel tells which frame was drawn
 * there. Pointer and clock are set first, an update turns them into control state, and a draw
 * turns that state into pixels. The expected numbers follow from the helper records and have to
 * change along with them.
 */
#include "frontend/controls/list_box.h"
#include "frontend/controls/text_panels.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "tests/frontend/controls/controls_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using PanelsTest = ControlsTest;

// The braces zero the record, so a field not set below reads as 0. The text is copied without a
// length check and must fit the record's text field together with its terminator.
TextPanelRecord PanelRecord(int x, int y, int width, const char* text)
{
    TextPanelRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = static_cast<uint16_t>(width);
    r.height = 21;
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
    std::strcpy(r.text, text);
    r.leftEndFrame = 13;
    r.rightEndFrame = 15;
    r.middleFrame = 14;
    return r;
}

// With ends 12 wide, a panel of width 100 leaves 76 columns between them. Three tiles of 20 cover
// 60, and a fourth is set flush against the right end instead of being cut, so it overlaps the
// third by 4 columns.
TEST_F(PanelsTest, TextPanelTilesItsWidth)
{
    const TextPanelRecord record = PanelRecord(20, 30, 100, "");
    TextPanel panel{};
    ASSERT_NE(TextPanelCreate(&panel, &record), nullptr);
    TextPanelDrawFrame(&panel, solid);
    const uint32_t left = Shown565(SolidFrameColour(13)), middle = Shown565(SolidFrameColour(14)),
                   right = Shown565(SolidFrameColour(15));
    // Left end 20..31, three tiles 32..91, the overlapping tile 88..107 under the right end
    // at 108..119.
    for (int x = 20; x < 32; x++)
        EXPECT_EQ(Pixel(x, 40), left) << x;
    for (int x = 32; x < 108; x++)
        EXPECT_EQ(Pixel(x, 40), middle) << x;
    for (int x = 108; x < 120; x++)
        EXPECT_EQ(Pixel(x, 40), right) << x;
    EXPECT_EQ(Pixel(120, 40), 0u);
    TextPanelDestroy(&panel);
}

// The label sits at the panel's middle, 20 + 100 / 2 = 70, and 4 below its top. Its font is chosen
// in the update, so a change of pointer or focus needs a TextPanelUpdate before the font can be
// checked.
TEST_F(PanelsTest, TextPanelLabelIsCentredAndFollowsTheState)
{
    const TextPanelRecord record = PanelRecord(20, 30, 100, "OK");
    TextPanel panel{};
    ASSERT_NE(TextPanelCreate(&panel, &record), nullptr);
    EXPECT_EQ(panel.label->x, 70);
    EXPECT_EQ(panel.label->y, 34);
    Input(60, 40);
    TextPanelUpdate(&panel);
    EXPECT_EQ(panel.label->currentFont, F(FONT7));
    Input(60, 40, true);
    TextPanelUpdate(&panel);
    EXPECT_EQ(panel.state, CONTROL_PRESSED);
    EXPECT_EQ(panel.label->currentFont, F(FONT5));
    // Focused: the label keeps its font.
    ControlSetFocused(&panel);
    // The pointer is off the panel now. If the update still followed it, the label would change to
    // the normal font, FONT9.
    Input(0, 0);
    TextPanelUpdate(&panel);
    EXPECT_EQ(panel.label->currentFont, F(FONT5));
    ControlSetNormal(&panel);
    TextPanelUpdate(&panel);
    TextPanelDraw(&panel, solid);
    // "OK" centred on 70, standing on 46 (y + 16), over the middle tiles.
    const uint32_t white = Shown565(0xE8E8E0);
    // Both extremes start on the wrong side so that the first inked pixel replaces them. With no
    // ink they stay at 320 and 0, whose middle is 160, so a missing label fails the check as well.
    int inkLeft = 320, inkRight = 0;
    for (int x = 20; x < 120; x++)
        for (int y = 39; y < 46; y++)
            if (Pixel(x, y) == white) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - 70), 1) << inkLeft << " " << inkRight;
    EXPECT_NE(Pixel(65, 46), white);
    TextPanelMove(&panel, 100, 100);
    EXPECT_EQ(panel.label->x, 150);
    EXPECT_EQ(panel.rect->left, 100);
    TextPanelDestroy(&panel);
}

// Corners take 10 columns and 10 rows, so the right ones start at 10 + 65 - 10 = 65 and the bottom
// ones at 70 - 10 = 60. The 45 columns between them are no multiple of 10, which is why the last
// edge tile is pulled back to 55 to cover 60..64.
TEST_F(PanelsTest, FramedBoxCornersEdgesAndFill)
{
    FramedBoxRecord r{};
    r.x = 10;
    r.y = 20;
    r.width = 65;  // not a multiple of 10
    r.topLeftFrame = 2;
    r.topRightFrame = 4;
    r.edgeFrame = 3;
    r.bottomLeftFrame = 6;
    r.bottomRightFrame = 5;
    r.rows = 2;
    FramedBox box{};
    ASSERT_NE(FramedBoxCreate(&box, &r), nullptr);
    EXPECT_EQ(box.height, 50);
    EXPECT_EQ(box.rect->bottom, 70);
    FramedBoxDraw(&box, solid);
    EXPECT_EQ(Pixel(10, 20), Shown565(SolidFrameColour(2)));
    EXPECT_EQ(Pixel(65, 20), Shown565(SolidFrameColour(4)));
    EXPECT_EQ(Pixel(10, 60), Shown565(SolidFrameColour(6)));
    EXPECT_EQ(Pixel(74, 69), Shown565(SolidFrameColour(5)));
    // Edge tiles 20..59 and one more flush with the right corner, 55..64, top and bottom.
    for (int x = 20; x < 65; x++) {
        EXPECT_EQ(Pixel(x, 25), Shown565(SolidFrameColour(3))) << x;
        EXPECT_EQ(Pixel(x, 65), Shown565(SolidFrameColour(3))) << x;
    }
    EXPECT_EQ(Pixel(10, 45), Shown565(0x171343));
    EXPECT_EQ(Pixel(74, 59), Shown565(0x171343));
    EXPECT_EQ(Pixel(75, 45), 0u);
    FramedBoxDestroy(&box);

    // The record is reused with only the column count added, yet the result is 170 x 32 where the
    // plain box was 65 x 50. The grid form does not take the record's width as its own.
    r.columns = 3;
    FramedBox grid{};
    ASSERT_NE(FramedBoxCreateGrid(&grid, &r), nullptr);
    EXPECT_EQ(grid.width, 77 + 93);
    EXPECT_EQ(grid.height, 32);
    FramedBoxDestroy(&grid);
}

SpinnerRecord SpinnerAt(int x, int y)
{
    SpinnerRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = 48;
    r.height = 50;
    SetHint(r, "players");
    r.downHoverFrame = 5;
    r.downPressedFrame = 3;
    r.downNormalFrame = 1;
    r.downFocusedFrame = 11;
    r.upHoverFrame = 6;
    r.upPressedFrame = 4;
    r.upNormalFrame = 2;
    r.upFocusedFrame = 12;
    r.backgroundFrame = 0;
    r.firstDigitFrame = 7;
    return r;
}

// Every case sets both limits and the value again, so none depends on the one before. The update
// applies the step and then brings the result into range: 4 + 1 = 5 goes back to 4, and 1 - 1 = 0
// goes up to the minimum 1.
TEST_F(PanelsTest, SpinnerWrapsThenClamps)
{
    const SpinnerRecord record = SpinnerAt(20, 20);
    Spinner spinner{};
    ASSERT_NE(SpinnerCreate(&spinner, &record), nullptr);
    EXPECT_STREQ(spinner.arrows.left->hint, "players");
    EXPECT_EQ(spinner.arrows.left->y, 45);
    EXPECT_EQ(spinner.arrows.right->y, 20);
    EXPECT_EQ(SpinnerGetValue(&spinner), 1);
    // Down arrow at (69, 45), up arrow at (69, 20), 26 x 21.
    const int downX = 80, downY = 55, upX = 80, upY = 30;
    struct {
        int minimum, maximum, value, x, y, expected;
    } const cases[] = {
        {0, 4, 0, downX, downY, 4},  // 0 - 1 wraps to 255: the maximum
        {1, 4, 1, downX, downY, 1},
        {1, 4, 4, upX, upY, 4},
        {1, 4, 2, upX, upY, 3},
        {1, 3, 2, downX, downY, 1},
        {1, 2, 4, 0, 0, 2},          // set above the maximum: clamped at the update
    };
    for (auto c : cases) {
        SpinnerSetMinimum(&spinner, c.minimum);
        SpinnerSetMaximum(&spinner, c.maximum);
        SpinnerSetValue(&spinner, c.value);
        Input(c.x, c.y, true);
        SpinnerUpdate(&spinner);
        EXPECT_EQ(SpinnerGetValue(&spinner), c.expected) << c.value;
    }
    // Both arrows clicked in one frame: both steps count.
    SpinnerSetMinimum(&spinner, 1);
    SpinnerSetMaximum(&spinner, 4);
    SpinnerSetValue(&spinner, 4);
    // Puts the down arrow on top of the up arrow, so one click hits both: 4 - 1 + 1 = 4, where the
    // down step alone would give 3. It is moved back afterwards because the focus and pixel checks
    // below need it at (69, 45).
    ControlMove(spinner.arrows.left, 69, 20);
    Input(upX, upY, true);
    SpinnerUpdate(&spinner);
    EXPECT_EQ(SpinnerGetValue(&spinner), 4);
    ControlMove(spinner.arrows.left, 69, 45);
    // Focused: no steps.
    SpinnerFocusArrows(&spinner);
    Input(downX, downY, true);
    SpinnerUpdate(&spinner);
    EXPECT_EQ(SpinnerGetValue(&spinner), 4);
    SpinnerUnfocusArrows(&spinner);
    EXPECT_EQ(spinner.arrows.left->state, CONTROL_NORMAL);
    // The digit frame over the background; the arrows beside it.
    SpinnerSetValue(&spinner, 3);
    Input(0, 0);
    SpinnerUpdate(&spinner);
    SpinnerDraw(&spinner, solid);
    EXPECT_EQ(Pixel(20, 20), Shown565(SolidFrameColour(0)));
    // Value 3 draws frame 9 = firstDigitFrame 7 + 3 - 1, so the first digit frame belongs to value
    // 1.
    EXPECT_EQ(Pixel(47, 23), Shown565(SolidFrameColour(9)));
    EXPECT_EQ(Pixel(69, 20), Shown565(SolidFrameColour(2)));
    EXPECT_EQ(Pixel(69, 45), Shown565(SolidFrameColour(1)));
    SpinnerDestroy(&spinner);
}

// The arrow places are offsets from the box's corner: up at (10 + 150, 10 + 2) = (160, 12), down
// at (10 + 160, 10 + 90) = (170, 100).
ListBoxRecord ListRecord(int visibleRows)
{
    ListBoxRecord r{};
    r.x = 10;
    r.y = 10;
    r.width = 200;
    r.height = 5;  // not used
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
    r.topFrame = 1;
    r.bottomFrame = 5;
    r.upNormalFrame = 4;
    r.upPressedFrame = 2;
    r.upHoverFrame = 3;
    r.downNormalFrame = 7;
    r.downPressedFrame = 9;
    r.downHoverFrame = 8;
    r.upX = 150;
    r.upY = 2;
    r.downY = 90;
    r.downX = 160;
    r.visibleRows = static_cast<uint16_t>(visibleRows);
    r.textX = 20;
    return r;
}

// Holds a list box together with its row strings. The pointer array and the record end with the
// constructor, but the strings are still alive when the destructor body runs ListBoxDestroy, since
// members are destroyed only after that body.
struct List {
    ListBox control{};
    std::vector<std::string> texts;
    List(int visibleRows, std::vector<std::string> rows) : texts(std::move(rows))
    {
        std::vector<const char*> p;
        for (const std::string& t : texts)
            p.push_back(t.c_str());
        const ListBoxRecord record = ListRecord(visibleRows);
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow. A failed creation is recorded and the test goes on.
        EXPECT_NE(ListBoxCreate(&control, &record, p.data(), static_cast<int>(p.size())), nullptr);
    }
    ~List() { ListBoxDestroy(&control); }
};

std::vector<std::string> Rows(int n)
{
    std::vector<std::string> rows;
    for (int i = 0; i < n; i++)
        rows.push_back("ROW " + std::to_string(i + 1));
    return rows;
}

using ListBoxTest = ControlsTest;

// The height is 16 for each of the 3 visible rows plus 29 for each of the two end frames, 106 in
// all. The highest top row is 10 - 3 = 7, which keeps the last page full, so a request for 50 ends
// there.
TEST_F(ListBoxTest, GeometryArrowsAndRows)
{
    List list(3, Rows(10));
    EXPECT_EQ(list.control.height, 16 * 3 + 58);
    EXPECT_EQ(list.control.rect->bottom, 10 + 106);
    EXPECT_EQ(list.control.arrows.left->x, 160);
    EXPECT_EQ(list.control.arrows.left->y, 12);
    EXPECT_EQ(list.control.arrows.right->x, 170);
    EXPECT_EQ(list.control.arrows.right->y, 100);
    EXPECT_EQ(list.control.arrows.left->holdTrigger, 1u);
    EXPECT_EQ(list.control.shownRows, 3);
    // GetTextWidth measures in the current font, so the rows' normal font has to be set first.
    SetFont(F(FONT9));
    EXPECT_EQ(list.control.rows[0].width, GetTextWidth("ROW 1"));
    ListBoxSetTopRow(&list.control, 50);
    EXPECT_EQ(list.control.topRow, 7);
    ListBoxSetTopRow(&list.control, 2);
    EXPECT_EQ(list.control.topRow, 2);
}

// Two rows in three slots would make the highest top row 2 - 3 = -1, so it is held at 0 for the
// arrow and for a direct request alike.
TEST_F(ListBoxTest, FewerRowsThanVisibleNeverScrollButFillEverySlot)
{
    List list(3, Rows(2));
    EXPECT_EQ(list.control.shownRows, 2);
    At(20000);
    Input(175, 105, false, true, true);  // the down arrow, held
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.topRow, 0);
    ListBoxSetTopRow(&list.control, 5);
    EXPECT_EQ(list.control.topRow, 0);
    ListBoxDraw(&list.control, solid);
    // The empty third slot is still panel-coloured: y + 29 + 32 .. y + 44 + 32.
    EXPECT_EQ(Pixel(15, 10 + 29 + 32), Shown565(0x171343));
    EXPECT_EQ(Pixel(15, 10 + 43 + 32), Shown565(0x171343));
    EXPECT_EQ(Pixel(15, 10 + 44 + 32), 0u);
    // Top and bottom frames.
    EXPECT_EQ(Pixel(10, 10), Shown565(SolidFrameColour(1)));
    EXPECT_EQ(Pixel(10, 10 + 106 - 29), Shown565(SolidFrameColour(5)));
}

// Plays 250 frames of 20 ms with the button held, and only the first carries the press. With 400
// rows the top row can reach 397, so even one row a frame does not run into the end of the list.
// The time is declared outside the loop because the release goes on from 16000, where the loop
// stops.
TEST_F(ListBoxTest, HeldArrowScrollsFasterTheLongerItIsHeld)
{
    List list(3, Rows(400));
    // The down arrow at (170, 100), 36 x 19, pressed at 11000 and held frame by frame.
    uint32_t t = 11000;
    std::vector<uint32_t> steps;
    for (; t < 16000; t += 20) {
        At(t);
        Input(180, 108, false, true, t == 11000);
        const int before = list.control.topRow;
        ListBoxUpdate(&list.control);
        if (list.control.topRow != before)
            steps.push_back(t);
    }
    ASSERT_GE(steps.size(), 20u);
    EXPECT_EQ(steps[0], 11000u);  // at the press
    // The frame at 11500 comes exactly 500 ms after the press and does not scroll yet. The
    // interval has to be exceeded, which first happens at 11520.
    EXPECT_EQ(steps[1], 11520u);  // then 500 ms later
    // The gaps shrink, then every frame once the interval has run down to 0.
    for (size_t i = 2; i < steps.size(); i++)
        EXPECT_LE(steps[i] - steps[i - 1], steps[i - 1] - steps[i - 2]) << i;
    EXPECT_EQ(steps[steps.size() - 1] - steps[steps.size() - 2], 20u);
    EXPECT_EQ(list.control.stepInterval, 0u);
    // The release scrolls one more row and puts the interval back to 500.
    const int before = list.control.topRow;
    At(t);
    Input(180, 108, true);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.topRow, before + 1);
    EXPECT_EQ(list.control.stepInterval, 500u);
    // Up at the top stays at 0.
    ListBoxSetTopRow(&list.control, 0);
    At(t + 1000);
    Input(170, 20, false, true, true);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.topRow, 0);
}

// The mark splits a row into a left part and a part aligned to the right, ending at 10 + 200 - 10
// = 200. Columns 50..184 lie between the two and stay free of ink, so the mark itself is not drawn
// as a character.
TEST_F(ListBoxTest, ColumnMarkAndNumbers)
{
    List list(3, {std::string("ABC") + LIST_COLUMN_MARK + "12", "PLAIN"});
    list.control.numbered = 1;
    list.control.numberX = 4;
    ListBoxDraw(&list.control, nullptr);
    const uint32_t white = Shown565(0xE8E8E0);
    // Row 0 stands on y + 42 = 52: "ABC" from x + 20, "12" ending at x + width - 10.
    bool leftInk = false, rightInk = false, beyond = false, mark = false;
    for (int y = 45; y < 52; y++) {
        for (int x = 30; x < 45; x++)
            leftInk |= Pixel(x, y) == white;
        for (int x = 190; x < 200; x++)
            rightInk |= Pixel(x, y) == white;
        for (int x = 200; x < 215; x++)
            beyond |= Pixel(x, y) == white;
        for (int x = 50; x < 185; x++)
            mark |= Pixel(x, y) == white;
    }
    EXPECT_TRUE(leftInk);
    EXPECT_TRUE(rightInk);
    EXPECT_FALSE(beyond);
    EXPECT_FALSE(mark);
    // The number "1." at x + numberX.
    bool number = false;
    for (int y = 45; y < 52; y++)
        for (int x = 14; x < 24; x++)
            number |= Pixel(x, y) == white;
    EXPECT_TRUE(number);
}

// Rows are 16 apart and 12 high, so y = 60 falls into row 1 at 56..67 and y = 44 into row 0 at
// 40..51. The clicked flag and the hovered row describe the latest update only, while the chosen
// row is kept.
TEST_F(ListBoxTest, ChosenRowSurvivesThePointerLeaving)
{
    List list(3, Rows(6));
    ListBoxDraw(&list.control, nullptr);  // places the rows
    // Row 1 at (x + 20, y + 30 + 16) = (30, 56), 12 high.
    Input(33, 60, true);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.clicked, 1u);
    EXPECT_EQ(ListBoxChosenRow(&list.control), 1);
    Input(300, 200);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.clicked, 0u);
    EXPECT_EQ(list.control.hoveredRow, -1);
    EXPECT_EQ(ListBoxChosenRow(&list.control), 1);
    Input(33, 44);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(list.control.hoveredRow, 0);
    // Focused: every row focused, nothing clicked.
    ControlSetFocused(&list.control);
    Input(33, 60, true);
    ListBoxUpdate(&list.control);
    EXPECT_EQ(ListBoxChosenRow(&list.control), 1);
    // Row 5 is outside the three visible slots, so focus reaches rows that are not shown as well.
    EXPECT_EQ(list.control.rows[5].state, CONTROL_FOCUSED);
    EXPECT_EQ(list.control.rows[5].currentFont, F(FONT11));
    // Rebuilt with fewer rows: back at the top.
    const char* two[] = {"A", "B"};
    ASSERT_TRUE(ListBoxRebuild(&list.control, two, 2));
    EXPECT_EQ(list.control.count, 2);
    EXPECT_EQ(list.control.shownRows, 2);
    // An empty list is given as a null array with count 0, and the draw after it has to manage
    // without rows.
    ASSERT_TRUE(ListBoxRebuild(&list.control, nullptr, 0));
    EXPECT_EQ(list.control.count, 0);
    ListBoxDraw(&list.control, nullptr);
}

}  // namespace
