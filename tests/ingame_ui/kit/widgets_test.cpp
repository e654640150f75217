// Widgets and widget groups: input order, hover, disabled widgets, texts and pictures.
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/widgets.h"
#include "platform/core/input.h"
#include "platform/display/sprite_sets.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ingame_test;

// Supplies the Refresh a text widget needs, with a label of five letters; the hover font test
// counts exactly those five glyphs.
class LabelWidget : public TextWidget {
public:
    void Refresh() override { TextWidgetSetText(this, "Label"); }
};

// Records that input arrived, then leaves the answer to Widget::HandleInput, so clicks are judged
// as for a plain widget.
class CountingWidget : public Widget {
public:
    int HandleInput(const InputState* input) override
    {
        calls++;
        sawInput = input != nullptr;
        return Widget::HandleInput(input);
    }
    int calls = 0;
    bool sawInput = false;
};

// Refresh does nothing, so the picture has no sprite until a test sets one.
class SpriteWidget : public PictureWidget {
public:
    void Refresh() override {}
};

class WidgetsTest : public InGameUiTest {
protected:
    WidgetGroup group;
    // Widgets made with new and put in the group are destroyed here, before the base fixture goes.
    // Tests that keep their widgets on the stack must not add them to the group; it then stays
    // empty.
    void TearDown() override
    {
        WidgetGroupDestroyAll(&group);
        InGameUiTest::TearDown();
    }
};

TEST_F(WidgetsTest, TheFirstOfTwoOverlappingWidgetsTakesTheClick)
{
    NormalButton* first = new NormalButton;
    NormalButton* second = new NormalButton;
    first->Refresh();
    second->Refresh();
    WidgetSetPos(first, 100, 100);
    WidgetSetPos(second, 100, 100);
    // The null pointer ends the list and is not counted, hence a count of 2.
    Widget* const list[] = {first, second, nullptr};
    WidgetGroupCreate(&group, list);
    ASSERT_EQ(group.count, 2u);

    MoveMouse(105, 105);
    // Hovering does not use up the input, so both widgets see the pointer and the group answers 0.
    EXPECT_EQ(WidgetGroupInput(&group, Frame()), 0);  // hovering both, no click
    EXPECT_TRUE(first->flags & WIDGET_HOVERED);
    EXPECT_TRUE(second->flags & WIDGET_HOVERED);

    // The click stops at the first widget. The second was hovered a frame ago, so its flag has to
    // be cleared even though its handler is not reached.
    Press(1);
    EXPECT_EQ(WidgetGroupInput(&group, Frame()), 1);
    EXPECT_TRUE(first->flags & WIDGET_HOVERED);
    EXPECT_FALSE(second->flags & WIDGET_HOVERED);  // it got no input that frame
    EXPECT_EQ(WidgetGroupInput(nullptr, Frame()), 0);
}

TEST_F(WidgetsTest, ADisabledWidgetNeverGetsTheInput)
{
    CountingWidget* disabled = new CountingWidget;
    CountingWidget* after = new CountingWidget;
    disabled->flags |= WIDGET_DISABLED;
    WidgetSetPos(disabled, 100, 100);
    WidgetSetPos(after, 100, 100);
    Widget* const list[] = {disabled, after, nullptr};
    WidgetGroupCreate(&group, list);
    Click(105, 105);
    EXPECT_EQ(WidgetGroupInput(&group, Frame()), 1);  // the enabled one under it took it
    EXPECT_EQ(disabled->calls, 0);
    EXPECT_EQ(after->calls, 1);
    EXPECT_TRUE(after->sawInput);
}

TEST_F(WidgetsTest, TheHoverFontOnlyWhileEnabled)
{
    // Font 6 is the normal one and 7 the hover one. In the last case the disabled flag wins over
    // the hover flag.
    struct {
        uint8_t flags;
        int font;
    } cases[] = {{WIDGET_BOX, 6}, {WIDGET_BOX | WIDGET_HOVERED, 7}, {WIDGET_HOVERED | WIDGET_DISABLED, 6}};
    for (auto c : cases) {
        LabelWidget label;
        label.Refresh();
        label.flags = c.flags;
        ClearRecords();
        label.Draw();
        EXPECT_EQ(GlyphsOf(c.font), 5) << int(c.flags);
        // A quad with texture 0 is the plain box. The last case has no WIDGET_BOX, so its first
        // quad must be a textured glyph.
        EXPECT_EQ(Quads.front().texture == 0, (c.flags & WIDGET_BOX) != 0) << int(c.flags);  // the plain box first
    }
}

TEST_F(WidgetsTest, TextsKeepTheBufferWhenShorterAndAreCutAt255)
{
    LabelWidget label;
    TextWidgetSetText(&label, "Longer text");
    char* const buffer = label.text;
    // Capacity counts characters without the closing zero: "Longer text" has 11.
    EXPECT_EQ(label.capacity, 11u);
    EXPECT_EQ(label.w, (11 * GLYPH_STEP) + (2 * UiLayout[WidgetMargin]));
    EXPECT_EQ(label.h, FONT_SMALL_LINE);
    TextWidgetSetText(&label, "Short");
    EXPECT_EQ(label.text, buffer);
    EXPECT_STREQ(label.text, "Short");
    // The width follows the present text of five glyphs, not the larger buffer that was kept.
    EXPECT_EQ(label.w, (5 * GLYPH_STEP) + (2 * UiLayout[WidgetMargin]));
    TextWidgetSetText(&label, "A longer text than before");
    EXPECT_EQ(label.capacity, 25u);
    EXPECT_STREQ(label.text, "A longer text than before");

    const std::string long300(300, 'x');
    TextWidgetSetText(&label, long300.c_str());
    EXPECT_EQ(label.capacity, 255u);
    EXPECT_EQ(std::string(label.text), std::string(255, 'x'));
    // A null text is accepted and leaves an empty string, not a null pointer.
    TextWidgetSetText(&label, nullptr);
    EXPECT_STREQ(label.text, "");
}

TEST_F(WidgetsTest, AButtonWithAnEmptyLabelIsTwoMarginsWideAndDrawsItsFace)
{
    NormalButton button;
    TextWidgetSetText(&button, "");
    EXPECT_EQ(button.w, 2 * UiLayout[WidgetMargin]);
    button.Draw();
    ASSERT_EQ(Quads.size(), 1u);
    EXPECT_EQ(FrameAt(Quads[0]), 64);  // set A's centre piece alone
}

TEST_F(WidgetsTest, APictureWithoutASpriteDrawsNothingNotEvenTheHighlight)
{
    SpriteWidget picture;
    picture.flags |= WIDGET_HOVERED;
    picture.Draw();
    EXPECT_TRUE(Quads.empty());

    PictureWidgetSetSprite(&picture, InGameSprite(20), nullptr);
    EXPECT_EQ(picture.w, 16);
    // Passing null for the overlay selects frame 106. It is stored but not drawn here: the two
    // quads are the picture, frame 20, and the highlight over it, frame 95, which the hover flag
    // set above calls for.
    EXPECT_EQ(picture.overlay, InGameSprite(106));
    picture.Draw();
    ASSERT_EQ(Quads.size(), 2u);
    EXPECT_EQ(FrameAt(Quads[0]), 20);
    EXPECT_EQ(FrameAt(Quads[1]), 95);
    EXPECT_EQ(Quads[1].keyed, 1);
}

}  // namespace
