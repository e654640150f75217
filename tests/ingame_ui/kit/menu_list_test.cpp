// The menu list: navigation, scrolling, firing, hot keys, hit tests and drawing.
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/menu_list.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ingame_test;

// Choose counts its calls here and keeps the id of the last item chosen. Both are globals because
// an item's callback is a plain function that receives nothing but the item.
int Chosen;
int ChosenId;
void Choose(MenuItem* item)
{
    Chosen++;
    ChosenId = item->id;
}

// A hot key of -1 means the item has none.
MenuItem Text(int id, const char* label, int16_t hotKey = -1, uint8_t flags = 0)
{
    return MenuItem{static_cast<int8_t>(id), flags, hotKey, MENU_TEXT, label, 0, Choose};
}

// An item with neither label nor hot key. Tests that need a value set it afterwards.
MenuItem Of(uint8_t type, int id = 0)
{
    return MenuItem{static_cast<int8_t>(id), 0, -1, type, nullptr, 0, Choose};
}

class MenuListTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the counters are then cleared so that choices made in an
        // earlier test are not counted. An id of -1 means nothing has been chosen yet.
        InGameUiTest::SetUp();
        Chosen = 0;
        ChosenId = -1;
    }

    // A list of `n` text items over a rectangle at (100, 100) of height h.
    void Build(std::vector<MenuItem> list, int h)
    {
        // The menu points into this vector instead of copying it, so the items live in the
        // fixture. The end item is added before data() is taken, because growing the vector can
        // move its storage.
        items = std::move(list);
        items.push_back(Of(MENU_END));
        MenuListInit(&menu, -1, items.data());
        // The order is normal, highlight, disabled, which is why font 5 comes before font 4.
        MenuListSetFonts(&menu, GameFonts[3], GameFonts[5], GameFonts[4]);
        MenuListSetRect(&menu, 100, 100, 120, h);
        // With 0 the list is laid out but nothing is drawn; with 1 it is drawn too. Tests can
        // therefore count quads after Build without clearing the records.
        MenuListLayoutAndDraw(&menu, 0);
    }
    void TextItems(int n, int h)
    {
        std::vector<MenuItem> list;
        for (int i = 0; i < n; i++)
            list.push_back(Text(i, "Item"));
        Build(list, h);
    }
    // Feeds one frame with the key down to the list and returns its answer, 1 when an item was
    // chosen. The release gets a frame of its own, so the same key counts as a new press on the
    // next call.
    uint8_t Key(int key)
    {
        Press(key);
        const uint8_t r = MenuListHandleInput(&menu, Frame());
        Release(key);
        Frame();
        return r;
    }
    // The input of a frame taken at game time `ms`.
    uint8_t AtTime(uint32_t ms)
    {
        InputState* input = Frame();
        // The clock is set after the frame is taken, so the list reads exactly `ms` when it
        // measures how long the button has been held.
        SetVirtualTicksForTest(ms);
        return MenuListHandleInput(&menu, input);
    }

    std::vector<MenuItem> items;
    MenuList menu{};
};

TEST_F(MenuListTest, InitCountsUpToTheEndItemAndFontsGiveTheCheckWidth)
{
    TextItems(3, 200);
    EXPECT_EQ(menu.count, 3);
    EXPECT_EQ(menu.lastVisible, 2);
    EXPECT_EQ(menu.flags & 0xFF, 0x86);
    EXPECT_EQ(menu.arrowStripHeight, 5);
    EXPECT_EQ(menu.checkWidth, 2 * GLYPH_STEP);  // the check mark and a blank
    EXPECT_EQ(menu.normalFont, GameFonts[3]);
    EXPECT_EQ(menu.highlightFont, GameFonts[5]);
    EXPECT_EQ(menu.disabledFont, GameFonts[4]);
    // Arrows are taken as a pair: with one of them null, neither is kept.
    MenuListSetArrows(&menu, InGameSprite(80), nullptr);
    EXPECT_EQ(menu.upArrow, nullptr);
    MenuListSetArrows(&menu, InGameSprite(80), InGameSprite(81));
    // The strips grow from 5 to the height of the arrow sprites.
    EXPECT_EQ(menu.arrowStripHeight, 16);
    EXPECT_EQ(MenuListMaxWidth(&menu), 4 * GLYPH_STEP);  // "Item"
    Build({Text(0, "A")}, 200);
    // Build initialises the menu afresh, so the arrows have to be set again.
    MenuListSetArrows(&menu, InGameSprite(80), InGameSprite(81));
    EXPECT_EQ(MenuListMaxWidth(&menu), 16);  // at least the up arrow
}

// Empty and blank rows can be selected, but a title stops the move: down from 3 meets the title at
// 4 and stays at 3, and up from 5 stays at 5.
TEST_F(MenuListTest, UpAndDownSkipOnlyTitles)
{
    Build({Text(0, "A"), Of(MENU_EMPTY), Of(MENU_BLANK), Text(3, "B"), Of(MENU_TITLE), Text(5, "C")}, 200);
    struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {0, HOST_KEY_DOWN, 1}, {1, HOST_KEY_DOWN, 2}, {2, HOST_KEY_DOWN, 3}, {3, HOST_KEY_DOWN, 3},
        {5, HOST_KEY_UP, 5},   {3, HOST_KEY_UP, 2},   {1, HOST_KEY_UP, 0},   {0, HOST_KEY_UP, 0},
        {5, HOST_KEY_DOWN, 5},
    };
    for (auto c : cases) {
        // The selection is written directly, so no case depends on where the one before it ended.
        menu.selected = c.from;
        EXPECT_EQ(Key(c.key), 0);
        EXPECT_EQ(menu.selected, c.to) << c.from << " key " << c.key;
    }
}

TEST_F(MenuListTest, HomeEndAndThePageSteps)
{
    // Ten rows of 10 in 51 pixels: strips of 5 leave room for four.
    TextItems(10, 51);
    ASSERT_TRUE(menu.flags & MENU_LIST_SCROLLING);
    EXPECT_EQ(menu.lastVisible, 3);
    // Four of ten rows are visible, so End gives 10 - 4 = 6 as the first row. The page keys move
    // the view by one row, and the selection follows only when it would leave the view: page up
    // from first row 3 shows rows 2 to 5, which pulls 6 back to 5 but leaves 4 alone.
    struct {
        int first, selected;
        int key;
        int wantFirst, wantSelected;
    } cases[] = {
        {0, 0, HOST_KEY_END, 6, 9},        {6, 9, HOST_KEY_HOME, 0, 0},
        {0, 0, HOST_KEY_PAGE_DOWN, 1, 1},  {0, 2, HOST_KEY_PAGE_DOWN, 1, 2},
        {6, 9, HOST_KEY_PAGE_DOWN, 6, 9},  {0, 0, HOST_KEY_PAGE_UP, 0, 0},
        {3, 6, HOST_KEY_PAGE_UP, 2, 5},    {3, 4, HOST_KEY_PAGE_UP, 2, 4},
        {0, 3, HOST_KEY_DOWN, 1, 4},       {2, 2, HOST_KEY_UP, 1, 1},
    };
    for (auto c : cases) {
        menu.firstVisible = c.first;
        menu.selected = c.selected;
        // The first row was written by hand, so the list is laid out again before the key is
        // handled.
        MenuListLayoutAndDraw(&menu, 0);
        Key(c.key);
        EXPECT_EQ(menu.firstVisible, c.wantFirst) << c.first << "/" << c.selected << " key " << c.key;
        EXPECT_EQ(menu.selected, c.wantSelected) << c.first << "/" << c.selected << " key " << c.key;
    }
}

TEST_F(MenuListTest, AnExactFitCountsAsScrolling)
{
    TextItems(3, 30);
    // Three rows of 10 and one more pixel. At height 30 the list therefore scrolls, and 31 is the
    // smallest height at which it does not.
    EXPECT_EQ(MenuListTotalHeight(&menu), 31);
    EXPECT_TRUE(menu.flags & MENU_LIST_SCROLLING);
    MenuListSetRect(&menu, 100, 100, 120, 31);
    // MenuListSetRect updates the flag itself; no layout call is needed in between.
    EXPECT_FALSE(menu.flags & MENU_LIST_SCROLLING);
}

TEST_F(MenuListTest, AHeldButtonFiresAfterMoreThan500msAgainEvery500msAndOnRelease)
{
    TextItems(3, 200);
    // Rows are 10 high and start at y 100, so item 1 covers 110 to 119.
    MoveMouse(110, 115);  // on item 1
    // The pointer gets a frame on the row with the button still up, so the press that follows is a
    // separate event.
    Frame();
    Press(1);
    EXPECT_EQ(AtTime(10000), 0);  // the press itself fires nothing
    struct {
        uint32_t at;
        int fired;
    } held[] = {{10499, 0}, {10500, 0}, {10501, 1}, {11000, 1}, {11001, 1}, {11502, 2}, {11503, 2}};
    for (auto h : held) {
        AtTime(h.at);
        EXPECT_EQ(Chosen, h.fired) << h.at;
    }
    Release(1);
    // The release fires whatever the timer says, here only 2 ms after the last firing.
    EXPECT_EQ(AtTime(11504), 1);
    EXPECT_EQ(Chosen, 3);
    EXPECT_EQ(ChosenId, 1);
    EXPECT_EQ(menu.selected, 1);
}

TEST_F(MenuListTest, EnterChoosesTheSelectedItemUnlessDisabledAndHotKeysChooseDisabledOnes)
{
    Build({Text(0, "A", 'A'), Text(1, "B", 'B', MENU_ITEM_DISABLED), Text(2, "C", 'C')}, 200);
    // With the pointer off the rows, only the keys decide what is chosen.
    MoveMouse(10, 10);  // far from the list
    Frame();
    menu.selected = 2;
    EXPECT_EQ(Key(HOST_KEY_RETURN), 1);
    EXPECT_EQ(ChosenId, 2);
    menu.selected = 1;
    // Enter on a disabled item answers 0 and leaves the count at 1.
    EXPECT_EQ(Key(HOST_KEY_RETURN), 0);
    EXPECT_EQ(Chosen, 1);
    // The hot key path does not look at the disabled flag, so the same item is now chosen.
    EXPECT_EQ(Key('B'), 1);
    EXPECT_EQ(ChosenId, 1);
    EXPECT_EQ(Chosen, 2);
    // The menu reads this very vector, so the change takes effect without another init.
    items[1].callback = nullptr;
    EXPECT_EQ(Key('B'), 0);  // a hot key without a callback
}

TEST_F(MenuListTest, TheHitTestKnowsTheStripsWithAndWithoutArrows)
{
    TextItems(10, 51);  // rows from y 105, the strips above 105 and below 146
    // The answers are a row number, -2 for the upper strip, -3 for the lower one and -1 for a
    // miss. A row is (y - 105) / 10, so 135 gives 3. The four rows end at 144, which makes 145 a
    // miss although it lies above the lower strip.
    struct {
        int px, py;
        int hit;
    } plain[] = {{150, 100, -2}, {150, 104, -2}, {150, 105, 0}, {150, 135, 3}, {150, 147, -3},
                 {150, 151, -3}, {150, 146, -1}, {150, 152, -1}, {99, 120, -1}, {221, 120, -1}, {150, 145, -1}};
    for (auto c : plain)
        EXPECT_EQ(MenuListHitTest(&menu, c.px, c.py), c.hit) << c.px << "," << c.py;

    // 16-pixel arrows centred over the 120-pixel list: x 152..168.
    MenuListSetArrows(&menu, InGameSprite(80), InGameSprite(81));
    // Height 81 less two strips of 16 leaves 49, room for four rows. They start at y 116, so 126
    // is row 1.
    MenuListSetRect(&menu, 100, 100, 120, 81);
    MenuListLayoutAndDraw(&menu, 0);
    // With arrows set, only the arrow's width counts: at y 170, x 160 hits the lower arrow and x
    // 120, beside it, misses.
    struct {
        int px, py;
        int hit;
    } arrows[] = {{152, 110, -2}, {168, 110, -2}, {151, 110, -1}, {169, 110, -1},
                  {160, 170, -3}, {120, 170, -1}, {160, 116, 0},  {160, 126, 1}};
    for (auto c : arrows)
        EXPECT_EQ(MenuListHitTest(&menu, c.px, c.py), c.hit) << c.px << "," << c.py;
}

TEST_F(MenuListTest, TheStripsAreLightGreyOnlyWhereThereIsMoreToSee)
{
    TextItems(10, 51);
    // Light means more rows lie that way. With four of ten visible, 0 is the first position and 6
    // the last, so one strip is dark at each end and both are light at 3.
    struct {
        int first;
        int top, bottom;
    } cases[] = {{0, 0x404040, 0xC0C0C0}, {3, 0xC0C0C0, 0xC0C0C0}, {6, 0xC0C0C0, 0x404040}};
    for (auto c : cases) {
        menu.firstVisible = c.first;
        // The records are emptied so that the two fills, upper strip first, belong to this draw
        // alone.
        ClearRecords();
        MenuListLayoutAndDraw(&menu, 1);
        ASSERT_EQ(Fills.size(), 2u) << c.first;
        EXPECT_EQ(Fills[0].y0, 100);
        EXPECT_EQ(Fills[0].y1, 105);
        EXPECT_EQ(Fills[0].colour, c.top) << c.first;
        // The bottom edge at 151 less the strip height of 5.
        EXPECT_EQ(Fills[1].y0, 146);
        EXPECT_EQ(Fills[1].colour, c.bottom) << c.first;
        // The selected row is drawn in font 5 and the others in font 3, so the sum holds whether
        // or not the selection is in view.
        EXPECT_EQ(GlyphsOf(3) + GlyphsOf(5), 4 * 4) << c.first;  // four rows of "Item"
    }
}

TEST_F(MenuListTest, CheckedItemsShowTheMarkInTheNormalFont)
{
    Build({Text(0, "Ab", -1, MENU_ITEM_CHECKED), Text(1, "Cd")}, 200);
    // Selecting row 1 keeps row 0 out of the highlight font, so its fonts show the effect of the
    // check mark alone.
    menu.selected = 1;
    menu.flags |= MENU_LIST_CHECKS;
    MenuListLayoutAndDraw(&menu, 1);
    // Row 0: the mark at the list's left, the text after the column, both in font 3 and
    // standing on the row's bottom line; row 1 selected in the highlight font.
    ASSERT_EQ(Quads.size(), 5u);
    EXPECT_EQ(Quads[0].texture, FONT_TEXTURE + 3);
    EXPECT_EQ(Quads[0].u0, 16);  // the glyph of 0xF7
    EXPECT_EQ(Quads[0].x0, 100);
    EXPECT_EQ(Quads[1].x0, 100 + menu.checkWidth);
    EXPECT_EQ(Quads[1].texture, FONT_TEXTURE + 3);
    EXPECT_EQ(Quads[3].texture, FONT_TEXTURE + 5);
    // The column counts towards the width even for rows without a mark.
    EXPECT_EQ(MenuListMaxWidth(&menu), (2 * GLYPH_STEP) + menu.checkWidth);

    // Without the column a checked item takes the highlight font instead of a mark.
    menu.flags &= static_cast<uint16_t>(~MENU_LIST_CHECKS);
    ClearRecords();
    MenuListLayoutAndDraw(&menu, 1);
    // Two labels of two glyphs and no mark, with row 0 starting at the list's left edge again.
    ASSERT_EQ(Quads.size(), 4u);
    EXPECT_EQ(Quads[0].texture, FONT_TEXTURE + 5);
    EXPECT_EQ(Quads[0].x0, 100);
}

TEST_F(MenuListTest, ValuesAreFormattedAndItemsAligned)
{
    std::vector<MenuItem> list = {Of(MENU_VALUE), Of(MENU_SIGNED_VALUE), Of(MENU_MONEY)};
    list[0].value = -7;
    list[1].value = 3;
    list[2].value = 250;
    Build(list, 200);
    EXPECT_EQ(MenuListMaxWidth(&menu), 4 * GLYPH_STEP);  // "$250"
    // The item alignment is a two-bit field under the mask 0x30. It is cleared before 1, right
    // alignment, goes in, because an older value would otherwise mix with it.
    menu.flags = static_cast<uint16_t>((menu.flags & ~0x30) | (1 << MENU_LIST_ITEM_ALIGN_SHIFT));
    MenuListLayoutAndDraw(&menu, 1);
    // The rows read "-7", "+3" and "$250": a signed value shows its plus sign.
    ASSERT_EQ(Quads.size(), 2u + 2u + 4u);
    // Quad 1 is the last glyph of the first row. It ends one glyph spacing short of 220 because
    // the spacing after it belongs to the text's width.
    EXPECT_EQ(Quads[1].x1, 100 + 120 - GLYPH_SPACING);  // right-aligned on the list's right edge
    EXPECT_EQ(Quads[0].y0, 100 + FONT_SMALL_LINE);  // the pen on the row's bottom line
}

TEST_F(MenuListTest, AnEmptyListDoesNothing)
{
    // Only the end item is in the list, so there is no row to select.
    Build({}, 100);
    EXPECT_EQ(menu.count, 0);
    for (int key : {HOST_KEY_UP, HOST_KEY_DOWN, HOST_KEY_HOME, HOST_KEY_END, HOST_KEY_PAGE_UP, HOST_KEY_PAGE_DOWN,
                    HOST_KEY_RETURN}) {
        EXPECT_EQ(Key(key), 0);
        // With a count of 0, stepping back from the end would give a negative first row; it has to
        // stay at 0 or above.
        EXPECT_GE(menu.firstVisible, 0);
        EXPECT_EQ(menu.selected, 0);
    }
    MenuListLayoutAndDraw(&menu, 1);
    EXPECT_TRUE(Quads.empty());
    EXPECT_EQ(MenuListHitTest(&menu, 110, 101), -1);
    // Width and height are 1 and not 0 with no rows; the height is the same extra pixel that three
    // rows add to 30.
    EXPECT_EQ(MenuListMaxWidth(&menu), 1);
    EXPECT_EQ(MenuListTotalHeight(&menu), 1);
    EXPECT_EQ(Chosen, 0);
}

TEST_F(MenuListTest, LabelsFindAndClearMarks)
{
    Build({Text(4, nullptr, -1, MENU_ITEM_CHECKED), Of(MENU_BLANK), Text(9, nullptr, -1, MENU_ITEM_DISABLED)}, 200);
    const char* const labels[] = {"First", "Second"};
    // The blank item takes no label, so two labels serve three items. They go by position, not by
    // id, which is why the ids here are 4 and 9.
    MenuItemsAssignLabels(items.data(), labels);
    EXPECT_STREQ(items[0].label, "First");
    EXPECT_STREQ(items[2].label, "Second");
    EXPECT_EQ(MenuListFindItem(&menu, 9), &items[2]);
    EXPECT_EQ(MenuListFindItem(&menu, 5), nullptr);
    // Clears the checked and the disabled mark alike, across the whole list.
    MenuListClearMarks(&menu);
    EXPECT_EQ(items[0].flags, 0);
    EXPECT_EQ(items[2].flags, 0);
}

}  // namespace
