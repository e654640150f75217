// The slide-in menu: its timeline, what opens and closes it, and its size.
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/slide_menu.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ingame_test;

// Counts how often a menu item's callback ran. SetUp clears it, so a test can read it as the
// number of choices made since its start.
int Chosen;
void Choose(MenuItem*)
{
    Chosen++;
}

class SlideMenuTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        Chosen = 0;
        Build(3, true);
    }
    // Makes a menu of n rows and a slide around it, replacing what SetUp or an earlier call built.
    // n must be at least 1, as the first item gets the hot key, and at most 128, as the row
    // numbers 0 to n - 1 are stored as int8_t ids.
    void Build(int n, bool withTab)
    {
        items.assign(static_cast<size_t>(n), MenuItem{0, 0, -1, MENU_TEXT, "Item", 0, Choose});
        for (int i = 0; i < n; i++)
            items[static_cast<size_t>(i)].id = static_cast<int8_t>(i);
        items[0].hotKey = 'H';
        // The end marker has to go in before items.data() is handed to the list: push_back may
        // move the vector's storage and leave the list with a stale pointer. For the same reason
        // items is a member and lives as long as list.
        items.push_back(MenuItem{0, 0, -1, MENU_END, nullptr, 0, nullptr});
        MenuListInit(&list, -1, items.data());
        MenuListSetFonts(&list, GameFonts[3], GameFonts[5], GameFonts[4]);
        SlideMenuInit(&slide, &list, withTab ? InGameSprite(FRAME_SLIDE_TAB) : nullptr);
    }
    // One frame at game time ms.
    uint8_t At(uint32_t ms, int hotKeys = 0)
    {
        // The clock is set after Frame(), so nothing that call does to the virtual clock can shift
        // the time the update sees.
        InputState* input = Frame();
        SetVirtualTicksForTest(ms);
        return SlideMenuUpdate(&slide, input, hotKeys);
    }
    // Puts the menu in its open state at once, without playing the 500 ms slide.
    void Shown()
    {
        SlideMenuShow(&slide);
        SlideMenuDraw(&slide);  // gives the list its rectangle
    }

    std::vector<MenuItem> items;
    MenuList list{};
    SlideMenu slide{};
};

TEST_F(SlideMenuTest, InitSizesTheBoxToTheListHidden)
{
    const int margin = UiLayout[TextMarginX];
    EXPECT_EQ(slide.state, SLIDE_HIDDEN);
    EXPECT_EQ(slide.x, 640);
    EXPECT_EQ(slide.y, 30 - UiLayout[TextMarginY]);
    // The label "Item" is four glyphs wide, and three text margins are added to it.
    EXPECT_EQ(slide.w, (2 * margin) + (4 * GLYPH_STEP) + margin);
    // Three rows take 31 pixels and sixty take 601: ten a row and one more.
    EXPECT_EQ(slide.h, (2 * UiLayout[TextMarginY]) + 31);

    Build(60, true);  // 601 pixels of rows
    // 601 pixels of rows do not fit in 480, so the box is cut to leave the same gap below it as
    // above it.
    EXPECT_EQ(slide.h, 480 - (2 * slide.y));
}

TEST_F(SlideMenuTest, SlidesInAndOutOver500msSwallowingTheInput)
{
    const int w = slide.w;
    SlideMenuStartIn(&slide);
    // The offsets below count from the stored start time, since reading the clock again would give
    // a later value.
    const uint32_t start = slide.startTime;
    // Halfway through, at 250 ms, half of the width has come in. At 500 ms the box is in its final
    // place but the state is still SLIDE_IN; a later frame, here at 520 ms, turns it to
    // SLIDE_SHOWN.
    struct {
        uint32_t after;
        int x;
        uint8_t state;
    } in[] = {{0, 640, SLIDE_IN}, {250, 640 - ((w * 250) / 500), SLIDE_IN}, {500, 640 - w, SLIDE_IN},
              {520, 640 - w, SLIDE_SHOWN}};
    for (auto c : in) {
        // The key goes down anew in each pass, so every frame offers the list an Enter it could
        // act on.
        Press(HOST_KEY_RETURN);
        EXPECT_EQ(At(start + c.after), 1) << c.after;
        Release(HOST_KEY_RETURN);
        EXPECT_EQ(slide.x, c.x) << c.after;
        EXPECT_EQ(slide.state, c.state) << c.after;
    }
    EXPECT_EQ(Chosen, 0);  // Enter while sliding chose nothing

    SetVirtualTicksForTest(20000);
    SlideMenuStartOut(&slide);
    const uint32_t out = slide.startTime;
    // Unlike the way in, the way out changes state in the 500 ms frame itself. That frame still
    // answers 1, so its click is swallowed too.
    struct {
        uint32_t after;
        int x;
        uint8_t state;
    } outs[] = {{0, 640 - w, SLIDE_OUT}, {250, 640 - w + ((w * 250) / 500), SLIDE_OUT}, {500, 640, SLIDE_HIDDEN}};
    for (auto c : outs) {
        Click(600, 100);
        EXPECT_EQ(At(out + c.after), 1) << c.after;
        Release(1);
        EXPECT_EQ(slide.x, c.x) << c.after;
        EXPECT_EQ(slide.state, c.state) << c.after;
    }
}

TEST_F(SlideMenuTest, TheTabsBoundsAreExclusive)
{
    // A 16 x 16 tab at (624, 30); marginY 15 puts the band's top at 0.
    struct {
        // Horizontally 625 to 639 hit while 624 and 640 miss; vertically 1 to 45 hit while 0 and
        // 46 miss, 46 being the tab's lower edge, 30 + 16.
        int px, py;
        int hit;
    } cases[] = {{624, 35, 0}, {625, 35, 1}, {639, 35, 1}, {640, 35, 0},
                 {630, 0, 0},  {630, 1, 1},  {630, 45, 1}, {630, 46, 0}};
    for (auto c : cases)
        EXPECT_EQ(SlideMenuTabHit(&slide, c.px, c.py), c.hit) << c.px << "," << c.py;
    // With the tab gone, a point that lay well within its bounds must miss.
    slide.tab = nullptr;
    EXPECT_EQ(SlideMenuTabHit(&slide, 630, 35), 0);
}

TEST_F(SlideMenuTest, WhatOpensTheHiddenMenu)
{
    // Without a tab the pointer opens the menu by touching the last column, 639, with no button
    // down. With a tab the edge and mere hovering do nothing and the tab wants a click. Alt opens
    // it with the pointer anywhere, here at (100, 100).
    struct {
        const char* what;
        bool tab;
        int x, y;
        bool leftDown, rightDown, alt;
        int opens;
    } cases[] = {
        {"edge without a tab", false, 639, 200, false, false, false, 1},
        {"edge with a button down", false, 639, 200, false, true, false, 0},
        {"short of the edge", false, 638, 200, false, false, false, 0},
        {"edge with a tab", true, 639, 200, false, false, false, 0},
        {"tab click", true, 630, 35, true, false, false, 1},
        {"tab hover", true, 630, 35, false, false, false, 0},
        {"Alt", true, 100, 100, false, false, true, 1},
    };
    for (auto c : cases) {
        // A fresh menu for each case, because a case that opens it leaves it sliding in.
        Build(3, c.tab);
        MoveMouse(c.x, c.y);
        if (c.leftDown)
            Press(1);
        if (c.rightDown)
            Press(2);
        if (c.alt)
            Press(HOST_KEY_ALT);
        EXPECT_EQ(At(5000), c.opens) << c.what;
        EXPECT_EQ(slide.state, c.opens ? SLIDE_IN : SLIDE_HIDDEN) << c.what;
        // All three are let go whatever the case pressed, and the extra frame keeps them from
        // carrying over into the next case.
        Release(1);
        Release(2);
        Release(HOST_KEY_ALT);
        Frame();
    }
}

TEST_F(SlideMenuTest, HotKeysWhileHiddenOnlyWhenAsked)
{
    Press('H');
    EXPECT_EQ(At(5000, 0), 0);
    EXPECT_EQ(Chosen, 0);
    Release('H');
    Frame();
    Press('H');
    // With hot keys allowed the choice is made without the menu ever appearing: the callback runs,
    // the input is taken and the state stays SLIDE_HIDDEN.
    EXPECT_EQ(At(5100, 1), 1);
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(slide.state, SLIDE_HIDDEN);
}

TEST_F(SlideMenuTest, TheShownMenuClosesOnAChoiceAClickOutsideAltOrEscape)
{
    Shown();
    // A click inside the box on no item (its top margin row) keeps it shown.
    Click(slide.x + slide.marginX + 2, slide.y + slide.marginY + 1);
    Frame();
    Release(1);
    EXPECT_EQ(At(6000), 1);
    EXPECT_EQ(slide.state, SLIDE_SHOWN);

    // A choice runs its callback and starts the slide out in the same frame.
    MoveMouse(list.x + 2, list.y + 2);
    Frame();
    // The result of the press frame is left unchecked; it is the frame of the release that must
    // answer 1 and start the slide out.
    Press(1);
    At(6100);
    Release(1);
    EXPECT_EQ(At(6200), 1);
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(slide.state, SLIDE_OUT);
    EXPECT_NEAR(slide.startTime, 6200u, 5u);  // each read of the virtual clock adds a millisecond

    // Key 1 is the left mouse button, which needs a pointer position outside the box; the other
    // two close the menu wherever the pointer is.
    for (int key : {1, HOST_KEY_ALT, HOST_KEY_ESCAPE}) {
        // Each pass opens the menu again, since the one before left it sliding out.
        Shown();
        if (key == 1)
            Click(100, 300);
        else
            Press(key);
        EXPECT_EQ(At(7000), 1) << key;
        EXPECT_EQ(slide.state, SLIDE_OUT) << key;
        Release(key);
        Frame();
    }
}

TEST_F(SlideMenuTest, DrawsTheTabAlwaysAndTheBoxUnlessHidden)
{
    SlideMenuDraw(&slide);
    ASSERT_EQ(Quads.size(), 1u);
    EXPECT_EQ(FrameAt(Quads[0]), FRAME_SLIDE_TAB);
    EXPECT_EQ(Quads[0].x0, 640 - 16);
    EXPECT_EQ(Quads[0].y0, 30);
    // Drops the tab's quad recorded above, so the next count covers the second drawing alone.
    ClearRecords();
    Shown();
    EXPECT_GT(Quads.size(), 1u + 9u);
    EXPECT_EQ(list.x, slide.x + slide.marginX + UiLayout[TextMarginX]);
    // slide.marginX comes off the width once but slide.marginY off the height twice: the open box
    // ends at the screen's right edge and has its outer margin on the left only.
    EXPECT_EQ(list.w, slide.w - slide.marginX - (2 * UiLayout[TextMarginX]));
    EXPECT_EQ(list.h, slide.h - (2 * slide.marginY));
}

}  // namespace
