/*
 * Checks the hot spot that the other controls build on, then the image, list, text and arrow
 * buttons made from it. The tests follow one pattern: fill a zeroed record, create the control,
 * script the input, update, and compare state, frame, font or pixels. The input is global and
 * persists between updates, so a step that does not set it again repeats the last one. State
 * changes happen in the update calls, while the draw calls show what the last update chose.
 */
#include "frontend/controls/buttons.h"
#include "frontend/controls/hot_spot.h"
#include "host/window/virtual_keys.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "tests/frontend/controls/controls_fixture.h"

#include <cstring>

namespace {

// A hot spot at (10, 20), 30 x 15: inside is 11..39 by 21..34.
struct Spot {
    HotSpot control{};
    // The defaults give the rectangle 10 to 40 by 20 to 35. The border itself does not count as
    // inside, which is what the border rows of the state table test.
    Spot(int x = 10, int y = 20, int w = 30, int h = 15)
    {
        // The record ends with this constructor while the control lives on, so the tests also show
        // that the control does not lean on its record.
        ControlRecord record{};
        record.x = static_cast<int16_t>(x);
        record.y = static_cast<int16_t>(y);
        record.width = static_cast<uint16_t>(w);
        record.height = static_cast<uint16_t>(h);
        record.id = 7;
        SetHint(record, "a hint");
        // An ASSERT returns from the function it is in, which a constructor does not allow, so a
        // failure is noted here and the test goes on.
        EXPECT_NE(HotSpotCreate(&control, &record), nullptr);
    }
    ~Spot() { HotSpotDestroy(&control); }
};

using HotSpotTest = ControlsTest;

// The rectangle is stored as edges: right is 10 + 30 and bottom is 20 + 15. Both triggers start at
// 0, so a new control reacts to the release and not to the press.
TEST_F(HotSpotTest, CreateCopiesTheHeader)
{
    Spot spot;
    EXPECT_EQ(spot.control.state, CONTROL_NORMAL);
    EXPECT_STREQ(spot.control.hint, "a hint");
    EXPECT_EQ(spot.control.rect->left, 10);
    EXPECT_EQ(spot.control.rect->right, 40);
    EXPECT_EQ(spot.control.rect->top, 20);
    EXPECT_EQ(spot.control.rect->bottom, 35);
    EXPECT_EQ(spot.control.rect->id, 7);
    EXPECT_EQ(spot.control.pressTrigger, 0u);
    EXPECT_EQ(spot.control.holdTrigger, 0u);
    // A hint longer than 255 characters is cut.
    ControlRecord record{};
    // Fills the field to its last byte with no terminator, so the create call has to end the copy
    // by itself.
    std::memset(record.hint, 'h', sizeof record.hint);
    HotSpot longHint{};
    ASSERT_NE(HotSpotCreate(&longHint, &record), nullptr);
    EXPECT_EQ(std::strlen(longHint.hint), 255u);
    HotSpotDestroy(&longHint);
}

// Each row is one update from a given state. The plain states are 2 at rest, 4 hovered and 8
// pressed; the focused ones are the same bits moved up by three, 0x10, 0x20 and 0x40. A release
// inside clicks with sample 1, or 0 when focused, while a press or hold that acts through its
// trigger is silent. A disabled control falls back to the rest state of its group.
TEST_F(HotSpotTest, StateMachineTable)
{
    struct Case {
        const char* what;
        uint8_t start;
        int x, y;
        // The rows fill these by position, so a changed order here would silently change the
        // meaning of each row.
        bool released, pressEvent, pressTrigger, held, holdTrigger, enabled;
        uint8_t expected;
        int sample;  // -1 none
    } const cases[] = {
        {"outside", 2, 5, 25, true, false, false, false, false, true, 2, -1},
        {"left border", 2, 10, 25, true, false, false, false, false, true, 2, -1},
        {"right border", 2, 40, 25, true, false, false, false, false, true, 2, -1},
        {"top border", 2, 20, 20, true, false, false, false, false, true, 2, -1},
        {"bottom border", 2, 20, 35, true, false, false, false, false, true, 2, -1},
        {"inside corner", 2, 11, 21, false, false, false, false, false, true, 4, -1},
        {"inside far corner", 2, 39, 34, false, false, false, false, false, true, 4, -1},
        {"released inside", 2, 20, 25, true, false, false, false, false, true, 8, 1},
        {"press without trigger", 2, 20, 25, false, true, false, true, false, true, 4, -1},
        {"press with trigger", 2, 20, 25, false, true, true, true, false, true, 8, -1},
        {"held without trigger", 2, 20, 25, false, false, false, true, false, true, 4, -1},
        {"held with trigger", 2, 20, 25, false, false, false, true, true, true, 8, -1},
        {"held and released", 2, 20, 25, true, false, false, true, true, true, 8, 1},
        {"disabled", 2, 20, 25, true, true, true, true, true, false, 2, -1},
        {"hover from pressed", 8, 20, 25, false, false, false, false, false, true, 4, -1},
        {"focused outside", 0x10, 5, 25, true, false, false, false, false, true, 0x10, -1},
        {"focused inside", 0x10, 20, 25, false, false, false, false, false, true, 0x20, -1},
        {"focused released", 0x10, 20, 25, true, false, false, false, false, true, 0x40, 0},
        {"focused press trigger", 0x10, 20, 25, false, true, true, false, false, true, 0x40, -1},
        {"focused disabled", 0x20, 20, 25, true, false, false, false, false, false, 0x10, -1},
        {"state 0 is focused", 0, 20, 25, false, false, false, false, false, true, 0x20, -1},
    };
    for (const Case& c : cases) {
        // A new control for each row keeps the state of one case from reaching the next.
        Spot spot;
        spot.control.state = c.start;
        // Creation clears the triggers, so they are set afterwards.
        spot.control.pressTrigger = c.pressTrigger ? 1 : 0;
        spot.control.holdTrigger = c.holdTrigger ? 1 : 0;
        // Input takes released, held, pressed, which is not the order of the fields in the table.
        Input(c.x, c.y, c.released, c.held, c.pressEvent);
        // Input does not touch this flag, so it is written for each row; otherwise a disabled row
        // would also disable the rows after it.
        ControlInput.enabled = c.enabled ? 1 : 0;
        clicks.clear();
        HotSpotUpdate(&spot.control);
        EXPECT_EQ(spot.control.state, c.expected) << c.what;
        if (c.sample < 0)
            EXPECT_TRUE(clicks.empty()) << c.what;
        else
            EXPECT_EQ(clicks, std::vector<int>{c.sample}) << c.what;
    }
}

// With both triggers at 0 the place of the press does not matter: a release inside clicks even if
// the button went down elsewhere, and a release outside does nothing.
TEST_F(HotSpotTest, TheReleaseDecides)
{
    Spot spot;
    // Press outside, move in, release inside: clicked.
    Input(5, 25, false, true, true);
    HotSpotUpdate(&spot.control);
    Input(20, 25, false, true);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.state, CONTROL_HOVER);
    Input(20, 25, true);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.state, CONTROL_PRESSED);
    // The pressed state lasts the one frame.
    Input(20, 25);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.state, CONTROL_HOVER);
    // Press inside, move out, release outside: nothing.
    clicks.clear();
    Input(20, 25, false, true, true);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.state, CONTROL_HOVER);
    // x 50 lies beyond the right edge at 40, so the release misses the control and it goes back to
    // rest.
    Input(50, 25, true);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.state, CONTROL_NORMAL);
    EXPECT_TRUE(clicks.empty());
}

// Links are set by slot number but looked up by key code: slot 0 answers to the left key and slot
// 3 to the down key. A key that is not an arrow, or is out of range, finds nothing.
TEST_F(HotSpotTest, NeighboursOnlyForTheFourArrows)
{
    Spot a, b, c;
    NavLinks* links = a.control.links;
    NavSetLink(links, 0, &b.control);
    NavSetLink(links, 3, &c.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_LEFT), &b.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_DOWN), &c.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_RIGHT), nullptr);
    for (int key : {0, HOST_KEY_RETURN, HOST_KEY_HOME, 255, -1, 1000})
        EXPECT_EQ(NavGetLink(links, key), nullptr) << key;
    // The reverse call stores the neighbour under the opposite arrow: left fills right, and up
    // fills down. For the return key it changes nothing, so down still leads to b at the end.
    NavSetReverseLink(links, HOST_KEY_LEFT, &c.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_RIGHT), &c.control);
    NavSetReverseLink(links, HOST_KEY_UP, &b.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_DOWN), &b.control);
    NavSetReverseLink(links, HOST_KEY_RETURN, &a.control);
    EXPECT_EQ(NavGetLink(links, HOST_KEY_DOWN), &b.control);
}

// Needs the larger display because the position is printed at x 500, which is off the default
// 320-pixel screen.
class LayoutDebugTest : public ControlsTest {
protected:
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }

    // Ink anywhere in the band where "x, y" is printed at (500, 30).
    bool PositionPrinted() const
    {
        // Looks at the seven rows above the baseline at 30. Anything that is not black counts, so
        // the area must be empty before the print.
        const std::vector<uint32_t> pixels = screen->Colours();
        for (int y = 23; y < 30; y++)
            for (int x = 500; x < 560; x++)
                if (pixels[static_cast<size_t>(y) * 640 + x] != 0)
                    return true;
        return false;
    }
};

TEST_F(LayoutDebugTest, HoverPrintsThePositionAndARightDragCentresTheControl)
{
    Spot spot(100, 200, 30, 16);
    // The position is printed in the current font, so one is selected before the update.
    SetFont(F(FONTSW));
    Input(110, 210);
    HotSpotUpdate(&spot.control);
    EXPECT_FALSE(PositionPrinted());
    LayoutDebugMode = 1;
    HotSpotUpdate(&spot.control);
    EXPECT_STREQ(TextBuffer, "100, 200");
    EXPECT_TRUE(PositionPrinted());

    // The drag works with the controls disabled too.
    ControlInput.enabled = 0;
    ControlInput.rightHeld = 1;
    // The control is centred on the pointer: 120 - 30 / 2 = 105 and 215 - 16 / 2 = 207. Its
    // rectangle follows, with the bottom at 207 + 16 = 223.
    Input(120, 215);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.x, 105);
    EXPECT_EQ(spot.control.y, 207);
    EXPECT_EQ(spot.control.rect->left, 105);
    EXPECT_EQ(spot.control.rect->bottom, 223);
    EXPECT_EQ(ControlInput.repeatInterval, 0);
    // Not in debug mode: no drag.
    LayoutDebugMode = 0;
    // A drag would now move x to 110. The right button is still held, so it is the debug mode
    // alone that makes the difference.
    Input(125, 215);
    HotSpotUpdate(&spot.control);
    EXPECT_EQ(spot.control.x, 105);
}

using ButtonsTest = ControlsTest;

// The frame numbers are all different, so the current frame tells which field was used.
TEST_F(ButtonsTest, ImageButtonFramesByState)
{
    ImageButtonRecord record{};
    record.x = 10;
    record.y = 20;
    record.width = 30;
    record.height = 15;
    record.hoverFrame = 11;
    record.focusedFrame = 22;
    record.pressedFrame = 3;
    record.normalFrame = 4;
    ImageButton button{};
    ASSERT_NE(ImageButtonCreate(&button, &record), nullptr);
    EXPECT_EQ(button.currentFrame, 4);
    struct {
        int x;
        bool released;
        uint8_t state;
        uint16_t frame;
    } const normal[] = {{20, false, 4, 11}, {20, true, 8, 3}, {5, false, 2, 4}};
    // The steps run on one button without a reset: hover, click, then away, which also shows the
    // way back to the normal frame.
    for (auto c : normal) {
        Input(c.x, 25, c.released);
        ImageButtonUpdate(&button);
        EXPECT_EQ(button.state, c.state);
        EXPECT_EQ(button.currentFrame, c.frame);
    }
    // Focused: the focused frame hovered and clicked alike.
    ControlSetFocused(&button);
    for (bool released : {false, true, false}) {
        Input(20, 25, released);
        ImageButtonUpdate(&button);
        EXPECT_EQ(button.currentFrame, 22);
    }
    EXPECT_EQ(button.state, CONTROL_FOCUSED_HOVER);
    // Moving the pointer away does not end the focus, so it has to be taken off before the normal
    // frame can return.
    ControlSetNormal(&button);
    Input(5, 25);
    ImageButtonUpdate(&button);
    EXPECT_EQ(button.currentFrame, 4);
    ImageButtonDestroy(&button);
}

// The hover frame 2 is set before the focus. Neither a click nor a pointer outside at x 50 changes
// it, until the control is made normal again and the click shows frame 3.
TEST_F(ButtonsTest, ListHotSpotKeepsItsFrameWhileFocused)
{
    ListHotSpotRecord record{};
    record.x = 10;
    record.y = 20;
    record.width = 10;
    record.height = 10;
    record.normalFrame = 1;
    record.hoverFrame = 2;
    record.pressedFrame = 3;
    ListHotSpot spot{};
    ASSERT_NE(ListHotSpotCreate(&spot, &record), nullptr);
    Input(15, 25);
    ListHotSpotUpdate(&spot);
    EXPECT_EQ(spot.currentFrame, 2);
    ControlSetFocused(&spot);
    for (auto [x, released] : {std::pair{15, true}, std::pair{50, false}}) {
        Input(x, 25, released);
        ListHotSpotUpdate(&spot);
        EXPECT_EQ(spot.currentFrame, 2);
    }
    ControlSetNormal(&spot);
    Input(15, 25, true);
    ListHotSpotUpdate(&spot);
    EXPECT_EQ(spot.currentFrame, 3);
    // Drawn from its set at (x, y); a frame the set does not hold draws nothing.
    ListHotSpotDraw(&spot, solid);
    EXPECT_EQ(Pixel(10, 20), Shown565(SolidFrameColour(3)));
    // The draw before left frame 3 at this very pixel, so the screen is cleared to make the
    // missing draws visible. Frame 400 is far beyond the 24 frames of the solid set.
    ClearScreen();
    spot.currentFrame = 400;
    ListHotSpotDraw(&spot, solid);
    ListHotSpotDraw(&spot, nullptr);
    EXPECT_EQ(Pixel(10, 20), 0u);
    ListHotSpotDestroy(&spot);
}

// The button covers 20 to 50 by 40 to 52, so x 25 is inside and x 5 outside at y 45. While it is
// focused, hover and click both leave the font at FONT11.
TEST_F(ButtonsTest, TextButtonFontsByStateAndItsTextOnTheBaseline)
{
    TextButtonRecord record{};
    record.x = 20;
    record.y = 40;
    record.width = 30;
    record.height = 12;
    record.hoverFont = F(FONT7);
    record.focusedFont = F(FONT11);
    record.pressedFont = F(FONT5);
    record.normalFont = F(FONT9);
    std::strcpy(record.text, "I");
    TextButton button{};
    ASSERT_NE(TextButtonCreate(&button, &record), nullptr);
    struct {
        uint8_t start;
        int x;
        bool released;
        int font;
    } const cases[] = {
        {2, 5, false, FONT9}, {2, 25, false, FONT7}, {2, 25, true, FONT5}, {0x10, 25, false, FONT11},
        {0x10, 25, true, FONT11}, {0x10, 5, false, FONT11},
    };
    for (auto c : cases) {
        button.state = c.start;
        Input(c.x, 45, c.released);
        TextButtonUpdate(&button);
        // The state is a byte and would print as a character, so it is turned into an int for the
        // message.
        EXPECT_EQ(button.currentFont, F(c.font)) << int(c.start) << " " << c.x;
    }
    // "I" stands on y + 12: its one-column stem on rows 45 to 51, nothing on rows 44 and 52
    // nor beside it.
    button.state = 2;
    Input(25, 45);
    TextButtonUpdate(&button);
    TextButtonDraw(&button);
    // The ink of FONT7, the hover font, because the pointer rests on the button.
    const uint32_t yellow = Shown565(0xFFE040);
    EXPECT_EQ(Pixel(20, 45), yellow);
    EXPECT_EQ(Pixel(20, 48), yellow);
    EXPECT_EQ(Pixel(20, 51), yellow);
    EXPECT_EQ(Pixel(20, 52), 0u);
    EXPECT_EQ(Pixel(20, 44), 0u);
    EXPECT_EQ(Pixel(21, 48), 0u);

    // A longer text keeps the rectangle the owner gave.
    TextButtonSetText(&button, "A MUCH LONGER TEXT");
    EXPECT_STREQ(button.text, "A MUCH LONGER TEXT");
    // Still 20 + 30: a new text does not change the clickable area, so an owner that wants it to
    // fit has to resize it.
    EXPECT_EQ(button.rect->right, 50);
    TextButtonDestroy(&button);
}

// One record describes both arrows: the left one stands at x and y, the right one at rightX and
// rightY, with the same size and hint. The eight frames are all different, so a mix-up between
// arrows or states shows.
TEST_F(ButtonsTest, ArrowPairSharesItsHintAndMapsEachArrow)
{
    ArrowPairRecord record{};
    record.x = 10;
    record.y = 10;
    record.width = 9;
    record.height = 10;
    SetHint(record, "step");
    record.leftHoverFrame = 1;
    record.leftPressedFrame = 2;
    record.leftNormalFrame = 3;
    record.leftFocusedFrame = 4;
    record.rightHoverFrame = 5;
    record.rightPressedFrame = 6;
    record.rightNormalFrame = 7;
    record.rightFocusedFrame = 8;
    record.rightX = 30;
    record.rightY = 12;
    ArrowPair pair{};
    ASSERT_NE(ArrowPairCreate(&pair, &record), nullptr);
    EXPECT_STREQ(pair.left->hint, "step");
    EXPECT_STREQ(pair.right->hint, "step");
    EXPECT_EQ(pair.right->x, 30);
    EXPECT_EQ(pair.right->width, 9);
    // Inside the right arrow, which covers 30 to 39 by 12 to 22. The left arrow must stay at its
    // normal frame.
    Input(34, 16);
    ArrowPairUpdate(&pair);
    EXPECT_EQ(pair.leftCurrentFrame, 3);
    EXPECT_EQ(pair.rightCurrentFrame, 5);
    Input(14, 14, true);
    ArrowPairUpdate(&pair);
    EXPECT_EQ(pair.leftCurrentFrame, 2);
    EXPECT_EQ(pair.rightCurrentFrame, 7);
    // The input still holds the release over the left arrow, yet after the next update both arrows
    // show their focused frames.
    ArrowPairSetFocused(&pair);
    ArrowPairUpdate(&pair);
    EXPECT_EQ(pair.leftCurrentFrame, 4);
    EXPECT_EQ(pair.rightCurrentFrame, 8);
    ArrowPairDraw(&pair, solid);
    EXPECT_EQ(Pixel(10, 10), Shown565(SolidFrameColour(4)));
    EXPECT_EQ(Pixel(30, 12), Shown565(SolidFrameColour(8)));
    ArrowPairDestroy(&pair);
}

}  // namespace
