/*
 * Checks the option selector, the check box and the slider by setting the pointer, updating and
 * then reading the value, state, font or pixels that result. Small structs create a control from a
 * fixed record and destroy it at the end of their scope. An update turns a click into a new index,
 * tick or position, and a draw shows it. A slider's value is worked out from its position, so a
 * test may set the position directly and skip the pointer. A pointer setting stays in force over
 * several updates until the next Input replaces it.
 */
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/value_controls.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "tests/frontend/controls/controls_fixture.h"

#include <cstring>
#include <string>

namespace {

using ValueControlsTest = ControlsTest;

const char* const NUMBERS[] = {"ONE", "TWO", "THREE"};
const int32_t NUMBER_VALUES[] = {10, 20, 30};

// A selector at (20, 20), 150 x 40: label width 94, the left arrow at (121, 24), the right
// at (135, 24).
OptionSelectorRecord SelectorRecord(int width = 150)
{
    // The arrow places depend on the width: the label takes 150 - 56 = 94 columns, the left arrow
    // starts 7 after it and the right arrow 14 further on. Normal and focused frames share their
    // numbers, so a frame check cannot tell these two states apart.
    OptionSelectorRecord r{};
    r.x = 20;
    r.y = 20;
    r.width = static_cast<uint16_t>(width);
    r.height = 40;
    std::strcpy(r.label, "NUMBER");
    r.leftEndFrame = 1;
    r.rightEndFrame = 3;
    r.middleFrame = 4;
    r.leftHoverFrame = 7;
    r.leftPressedFrame = 5;
    r.leftNormalFrame = 16;
    r.leftFocusedFrame = 16;
    r.rightHoverFrame = 8;
    r.rightPressedFrame = 6;
    r.rightNormalFrame = 17;
    r.rightFocusedFrame = 17;
    return r;
}

struct Selector {
    OptionSelector control{};
    Selector(const OptionSelectorRecord& record, const char* const* texts, const int32_t* values, int count)
    {
        EXPECT_NE(OptionSelectorCreate(&control, &record, texts, values, count), nullptr);
    }
    ~Selector() { OptionSelectorDestroy(&control); }
};

// Any ink in rows top..bottom - 1 between x0 and x1.
bool Ink(const TestDisplay& screen, int x0, int x1, int top, int bottom, uint32_t colour = 0)
{
    // A colour of 0 asks for any pixel that is not 0, so this cannot be used to look for 0 itself.
    // Column x1 is not searched, just as row bottom is not.
    const std::vector<uint32_t> pixels = screen.Colours();
    for (int y = top; y < bottom; y++)
        for (int x = x0; x < x1; x++) {
            const uint32_t p = pixels[static_cast<size_t>(y) * screen.width + x];
            if (colour ? p == colour : p != 0)
                return true;
        }
    return false;
}

TEST_F(ValueControlsTest, OptionSelectorWrapsAtBothEnds)
{
    Selector s(SelectorRecord(), NUMBERS, NUMBER_VALUES, 3);
    EXPECT_EQ(s.control.arrows.left->x, 121);
    EXPECT_EQ(s.control.arrows.right->x, 135);
    EXPECT_EQ(s.control.arrows.left->y, 24);
    EXPECT_EQ(OptionSelectorGetValue(&s.control), 10);
    // A left click at index 0 goes round to the last option, index 2 with value 30, and the right
    // click after it comes back from 2 to 0.
    Input(125, 28, true);
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.index, 2);
    EXPECT_EQ(s.control.changed, 1u);
    EXPECT_EQ(OptionSelectorGetValue(&s.control), 30);
    Input(139, 28, true);
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.index, 0);
    Input(139, 28);
    OptionSelectorUpdate(&s.control);
    // The pointer is still on the arrow but nothing was clicked, so the flag is cleared: it
    // reports a change only for the update that made it.
    EXPECT_EQ(s.control.changed, 0u);
    EXPECT_EQ(s.control.currentFont, F(FONT7));  // the selector hovered
    EXPECT_EQ(s.control.arrows.rightCurrentFrame, 8);
    Input(0, 0);
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.currentFont, F(FONT9));
}

TEST_F(ValueControlsTest, FocusedSelectorIgnoresItsArrowsAndDrawsInFont11)
{
    Selector s(SelectorRecord(), NUMBERS, NUMBER_VALUES, 3);
    // The hover comes first so that the right arrow holds frame 8 when the focus arrives. The next
    // update then has to switch it to the focused frame 17 and not just leave it alone.
    Input(139, 28);
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.arrows.rightCurrentFrame, 8);
    ControlSetFocused(&s.control);
    Input(125, 28, true);
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.index, 0);
    // The click shows in the selector's own state, but it does not reach the arrow or the index.
    EXPECT_EQ(s.control.state, CONTROL_FOCUSED_PRESSED);
    EXPECT_EQ(s.control.arrows.left->state, CONTROL_FOCUSED);
    EXPECT_EQ(s.control.arrows.leftCurrentFrame, 16);
    EXPECT_EQ(s.control.arrows.rightCurrentFrame, 17);
    EXPECT_EQ(s.control.currentFont, F(FONT11));
    // Without a set only the texts are drawn: the label's "N" stands on y + 16 at x + 8, the
    // value centred on y + 36, both grey.
    OptionSelectorDraw(&s.control, nullptr);
    const uint32_t grey = Shown565(0xA0A0A0);
    EXPECT_EQ(Pixel(28, 32), grey);
    EXPECT_TRUE(Ink(*screen, 90, 125, 49, 56, grey));
    EXPECT_FALSE(Ink(*screen, 0, 320, 56, 240));
}

TEST_F(ValueControlsTest, SelectValueSetCountAndAnEmptySelector)
{
    Selector s(SelectorRecord(), NUMBERS, NUMBER_VALUES, 3);
    OptionSelectorSelectValue(&s.control, 30);
    EXPECT_EQ(s.control.index, 2);
    // 99 is not among the values, and an unknown value leaves the index where it was.
    OptionSelectorSelectValue(&s.control, 99);
    EXPECT_EQ(s.control.index, 2);
    // Fewer options: the next update brings the index into range.
    OptionSelectorSetCount(&s.control, 2);
    Input(0, 0);
    OptionSelectorUpdate(&s.control);
    // Index 2 is out of range for two options and goes to 0, not to the nearest one that fits.
    EXPECT_EQ(s.control.index, 0);
    // More than were given: held at the creation count.
    OptionSelectorSetCount(&s.control, 18);
    EXPECT_EQ(s.control.count, 3);
    OptionSelectorSelectValue(&s.control, 30);
    EXPECT_EQ(s.control.index, 2);

    // No options at all: index 0, value 0, no value drawn, arrows step nothing.
    Selector empty(SelectorRecord(), nullptr, nullptr, 0);
    Input(125, 28, true);
    OptionSelectorUpdate(&empty.control);
    EXPECT_EQ(empty.control.index, 0);
    EXPECT_EQ(OptionSelectorGetValue(&empty.control), 0);
    ClearScreen();
    OptionSelectorDraw(&empty.control, nullptr);
    EXPECT_FALSE(Ink(*screen, 0, 320, 40, 80));
    OptionSelectorSetCount(&s.control, 0);
    // The click on the left arrow is still in force here, so this also shows that a count of 0
    // steps nothing, and the old index 2 falls back to 0.
    OptionSelectorUpdate(&s.control);
    EXPECT_EQ(s.control.index, 0);
    EXPECT_EQ(OptionSelectorGetValue(&s.control), 0);
}

TEST_F(ValueControlsTest, OptionTextsSplitIntoTwoLines)
{
    // The widths are measured in FONT5, and the option text gets the selector's width less 22.
    // Adding 22 to a measured width therefore makes a selector whose field is exactly as wide as
    // that text.
    SetFont(F(FONT5));
    const char* exact[] = {"AB CD"};
    const int w = GetTextWidth(exact[0]);
    const int32_t zero[] = {0};
    {
        // Exactly width - 22 wide: the two-line path, an empty second line.
        Selector s(SelectorRecord(w + 22), exact, zero, 1);
        ClearScreen();
        OptionSelectorDraw(&s.control, nullptr);
        EXPECT_TRUE(Ink(*screen, 0, 320, 49, 56));
        EXPECT_FALSE(Ink(*screen, 0, 320, 56, 240));
    }
    // A long text splits at its last spaces until line 1 fits.
    const char* longText[] = {"ALPHA BETA GAMMA"};
    Selector s(SelectorRecord(GetTextWidth("ALPHA BETA") + 22), longText, zero, 1);
    ClearScreen();
    OptionSelectorDraw(&s.control, nullptr);
    EXPECT_TRUE(Ink(*screen, 0, 320, 49, 56));
    EXPECT_TRUE(Ink(*screen, 0, 320, 69, 76));
    // Line 2 (" GAMMA", centred) is narrower than line 1.
    int left1 = 320, left2 = 320;
    const std::vector<uint32_t> pixels = screen->Colours();
    for (int x = 0; x < 320; x++) {
        for (int y = 49; y < 56; y++)
            if (pixels[static_cast<size_t>(y) * 320 + x] && x < left1)
                left1 = x;
        for (int y = 69; y < 76; y++)
            if (pixels[static_cast<size_t>(y) * 320 + x] && x < left2)
                left2 = x;
    }
    EXPECT_LT(left1, left2);
    // A text without spaces stays on one line however long.
    const char* word[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    // This leaves 60 - 22 = 38 columns for 26 letters, with no space at which the text could be
    // cut.
    Selector narrow(SelectorRecord(60), word, zero, 1);
    ClearScreen();
    OptionSelectorDraw(&narrow.control, nullptr);
    EXPECT_FALSE(Ink(*screen, 0, 320, 69, 76));
}

struct Check {
    CheckBox control{};
    Check()
    {
        // At (20, 60), 140 x 21: the tick covers 21..34 by 61..77, the box 49..159 by 61..80.
        CheckBoxRecord r{};
        r.x = 20;
        r.y = 60;
        r.width = 140;
        r.height = 21;
        r.tickHoverFrame = 3;
        r.tickedFrame = 4;
        r.tickedHoverFrame = 5;
        r.fourthFrame = 2;
        std::strcpy(r.caption, "CAPTION");
        EXPECT_NE(CheckBoxCreate(&control, &r), nullptr);
    }
    ~Check() { CheckBoxDestroy(&control); }
};

TEST_F(ValueControlsTest, CheckBoxTickToggles)
{
    Check box;
    EXPECT_STREQ(box.control.tick->hint, FrontEndTexts[3][21]);
    EXPECT_EQ(box.control.rect->left, 48);
    EXPECT_EQ(box.control.caption->x, 48);
    EXPECT_EQ(box.control.caption->y, 64);
    // Tick and caption are separate targets: x = 27 is on the tick, x = 80 on the caption. A click
    // on the tick also sets the state of the whole box, from which the caption takes its font.
    Input(27, 69, true);
    CheckBoxUpdate(&box.control);
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 1);
    EXPECT_EQ(box.control.state, CONTROL_PRESSED);
    EXPECT_EQ(box.control.caption->currentFont, F(FONT5));
    // The caption only reports the click.
    Input(80, 70, true);
    CheckBoxUpdate(&box.control);
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 1);
    EXPECT_EQ(box.control.state, CONTROL_PRESSED);
    Input(80, 70);
    CheckBoxUpdate(&box.control);
    EXPECT_EQ(box.control.state, CONTROL_HOVER);
    EXPECT_EQ(box.control.caption->currentFont, F(FONT7));
    // Focused: the caption's focused font, the tick left alone.
    ControlSetFocused(&box.control);
    Input(27, 69, true);
    CheckBoxUpdate(&box.control);
    // The click was on the tick itself, so a focused box that still took input would be unticked
    // here.
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 1);
    EXPECT_EQ(box.control.caption->currentFont, F(FONT11));
}

// The box starts unticked and each click has to flip it exactly once, giving 1, 0, 1, 0. A click
// on the tick that counted for the caption as well would flip it twice and leave the value
// unchanged. The hover after the loop flips nothing.
TEST_F(ValueControlsTest, UpdateWithCaptionTogglesOnceEitherWay)
{
    Check box;
    for (auto [x, expected] : {std::pair{80, 1}, std::pair{27, 0}, std::pair{27, 1}, std::pair{100, 0}}) {
        Input(x, 69, true);
        CheckBoxUpdateWithCaption(&box.control);
        EXPECT_EQ(CheckBoxIsChecked(&box.control), expected) << x;
        EXPECT_EQ(box.control.state, CONTROL_PRESSED) << x;
    }
    Input(80, 69);
    CheckBoxUpdateWithCaption(&box.control);
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 0);
    CheckBoxSetChecked(&box.control, 1);
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 1);
    // Only 1 sets the tick in this check; 5 is not taken as true and clears it.
    CheckBoxSetChecked(&box.control, 5);
    EXPECT_EQ(CheckBoxIsChecked(&box.control), 0);
}

// The frame depends on tick and pointer together: 3 for hovered and unticked, 5 for hovered and
// ticked, 4 for ticked without the pointer. The screen is cleared before each later draw so that
// an older frame cannot pass for the new one.
TEST_F(ValueControlsTest, TickHoverFrameOnlyWhileUnticked)
{
    Check box;
    Input(27, 69);
    CheckBoxUpdate(&box.control);
    CheckBoxDraw(&box.control, solid);
    EXPECT_EQ(Pixel(20, 60), Shown565(SolidFrameColour(3)));
    CheckBoxSetChecked(&box.control, 1);
    CheckBoxUpdate(&box.control);
    ClearScreen();
    CheckBoxDraw(&box.control, solid);
    EXPECT_EQ(Pixel(20, 60), Shown565(SolidFrameColour(5)));
    Input(0, 0);
    CheckBoxUpdate(&box.control);
    ClearScreen();
    CheckBoxDraw(&box.control, solid);
    EXPECT_EQ(Pixel(20, 60), Shown565(SolidFrameColour(4)));
    // Filled: frame 18 at the left, 20 at the right end, the panel colour between.
    CheckBoxSetChecked(&box.control, 0);
    ClearScreen();
    // Frames 18 and 20 are not in the record, so the filled form brings its own numbers. Its last
    // row is 60 + 21 - 1 = 80.
    CheckBoxDrawFilled(&box.control, solid);
    EXPECT_EQ(Pixel(25, 62), Shown565(SolidFrameColour(18)));
    EXPECT_EQ(Pixel(145, 62), Shown565(SolidFrameColour(20)));
    EXPECT_EQ(Pixel(120, 62), Shown565(0x171343));
    EXPECT_EQ(Pixel(120, 80), Shown565(0x171343));
    EXPECT_EQ(Pixel(120, 81), 0u);
}

struct SliderFixture {
    Slider control{};
    // At (10, 100), 170 x 40; the track from x + 30, y + 10, 111 long; values 0..255.
    explicit SliderFixture(ControlsTest* test)
    {
        SliderRecord r{};
        r.x = 10;
        r.y = 100;
        r.width = 170;
        r.height = 40;
        r.hoverFont = FrontEndFonts[FONT7];
        r.focusedFont = FrontEndFonts[FONT11];
        r.pressedFont = FrontEndFonts[FONT5];
        r.normalFont = FrontEndFonts[FONT9];
        std::strcpy(r.text, "VOLUME");
        r.backgroundFrame = 1;
        r.knobFrame = 2;
        r.fillFrame = 3;
        r.minimum = 0;
        r.maximum = 255;
        r.trackLength = 111;
        r.trackX = 30;
        r.trackY = 10;
        (void)test;
        EXPECT_NE(SliderCreate(&control, &r), nullptr);
    }
    ~SliderFixture() { SliderDestroy(&control); }
};

// Value and position are converted by whole-number division: 255 * 110 / 111 = 252 and 128 * 111 /
// 255 = 55. Even the last position does not reach 255, and 128 would read back as 126.
TEST_F(ValueControlsTest, SliderValueAndPosition)
{
    SliderFixture s(this);
    s.control.position = 110;
    EXPECT_EQ(SliderGetValue(&s.control), 252);
    SliderSetValue(&s.control, 255);
    // 111 is one past the last position. Setting the value leaves it there, and the next update
    // brings it back to 110.
    EXPECT_EQ(s.control.position, 111);
    Input(0, 0);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.position, 110);
    SliderSetValue(&s.control, -5);
    EXPECT_EQ(s.control.position, 0);
    SliderSetValue(&s.control, 128);
    EXPECT_EQ(s.control.position, 55);
}

TEST_F(ValueControlsTest, SliderDragBandReaches20PixelsPastTheTrack)
{
    SliderFixture s(this);
    // A press on the track starts the drag.
    Input(10 + 30 + 40, 115, false, true, true);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.dragging, 1u);
    EXPECT_EQ(s.control.position, 40);
    // All moves use y = 115, above the arrows that start at 122, so only the drag acts. The band
    // is open at both ends: offsets 11 and 160 still move the knob, 10 and 161 do not. Position 60
    // is set just before those two so that a wrong jump to 0 or 110 would show.
    struct {
        int dx;
        int position;
    } const moves[] = {
        {30 - 19, 0},        // inside the band before the track: 0
        {30 + 111 + 19, 110}, // inside the band past the end: the last position
        {30 + 60, 60},
        {30 - 20, 60},       // the band's edge: no change
        {30 + 131, 60},
    };
    for (auto m : moves) {
        Input(10 + m.dx, 115, false, true);
        SliderUpdate(&s.control);
        EXPECT_EQ(s.control.position, m.position) << m.dx;
    }
    // Leaving the slider's rectangle ends the drag.
    Input(200, 115, false, true);
    SliderUpdate(&s.control);
    // The button is still held, but x = 200 is past the right edge at 180, and that alone ends the
    // drag.
    EXPECT_EQ(s.control.dragging, 0u);
}

// Press and release each step by one and holding does nothing, so the left arrow goes 50, 49, 49,
// 48. The press and release on the right arrow then bring it back through 49 to 50.
TEST_F(ValueControlsTest, SliderArrowClickStepsTwice)
{
    SliderFixture s(this);
    s.control.position = 50;
    // Press, hold, release on the left arrow (x + 11, y + 22, 15 x 23).
    Input(25, 125, false, true, true);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.position, 49);
    Input(25, 125, false, true);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.position, 49);
    Input(25, 125, true);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.position, 48);
    // The right arrow at x + 146.
    Input(160, 125, false, true, true);
    SliderUpdate(&s.control);
    Input(160, 125, true);
    SliderUpdate(&s.control);
    EXPECT_EQ(s.control.position, 50);
}

TEST_F(ValueControlsTest, SliderShowsTheZeroWordAtValueZeroOnly)
{
    SliderFixture s(this);
    const uint32_t gold = Shown565(0xF0A828);
    // Creation leaves the knob at position 0, so this first draw already shows value 0.
    SliderDraw(&s.control, nullptr);
    // Front-end text 5.0 centred at (x + 90, y + 38) in the caption's pressed font.
    EXPECT_TRUE(Ink(*screen, 80, 120, 131, 138, gold));
    ClearScreen();
    s.control.position = 1;  // 255 x 1 / 111 = 2
    SliderDraw(&s.control, nullptr);
    // No colour is given, so the word must be missing altogether and not just be drawn in another
    // font.
    EXPECT_FALSE(Ink(*screen, 60, 140, 131, 138));
    // The caption at (x + 15, y + 4), 12 high: its text stands on y + 16.
    EXPECT_TRUE(Ink(*screen, 25, 60, 109, 116));
    // Knob and fill from the set.
    ClearScreen();
    s.control.position = 20;
    SliderDraw(&s.control, solid);
    // Knob and fill both begin 6 columns left of the place they stand for: the knob at 40 + 20 - 6
    // = 54 for position 20, the fill at 40 - 6 = 34 for the start of the track.
    EXPECT_EQ(Pixel(10 + 30 + 20 - 6, 100 + 10 + 1), Shown565(SolidFrameColour(2)));
    EXPECT_EQ(Pixel(10 + 30 - 6, 100 + 10 + 2 + 9), Shown565(SolidFrameColour(3)));
}

}  // namespace
