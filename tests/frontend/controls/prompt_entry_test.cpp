/*
 * Checks the prompt box, the text entry and the selector panel by feeding them pointer positions,
 * key codes and clock times and then reading their state, texts and pixels. A prompt's update
 * writes the shared ControlInput.enabled flag that decides whether other controls react, so the
 * prompt has to be updated before them in a frame. Typed keys go straight to the entry, while
 * Shift takes the way through the host's event queue. Layout and Shift outlast a single call, so
 * the tests that change them put them back.
 */
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/selector_panel.h"
#include "frontend/controls/text_entry.h"
#include "host/window/keyboard_layout.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "tests/frontend/controls/controls_fixture.h"

#include <cstring>
#include <string>

namespace {

// The prompts below reach as far as x = 520, so these tests ask for a larger screen.
class PromptTest : public ControlsTest {
protected:
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }
};

// The screens' prompt record with the shell's quit question in it.
PromptBoxRecord QuitPrompt(int x, int width, uint8_t kind)
{
    PromptBoxRecord r = PromptRecord(x, width, kind);
    std::strcpy(r.lines[0], "QUIT GAME");
    std::strcpy(r.lines[2], "DO YOU REALLY WANT TO QUIT?");
    r.lineCount = 3;
    return r;
}

// The buttons are centred about the middle of the creation record, 170 + 300 / 2 = 320, with YES
// and NO 50 to either side. The wider record has the same middle, 120 + 400 / 2 = 320, so the
// buttons still sit centred in it although they are not moved.
TEST_F(PromptTest, ButtonsArePlacedOnceAtCreation)
{
    const PromptBoxRecord record = QuitPrompt(170, 300, PROMPT_YES_NO);
    PromptBox box{};
    ASSERT_NE(PromptBoxCreate(&box, &record), nullptr);
    EXPECT_EQ(box.shown, 0u);
    EXPECT_EQ(box.height, 110);
    EXPECT_STREQ(box.yesButton->text, FrontEndTexts[12][25]);
    EXPECT_STREQ(box.noButton->text, FrontEndTexts[12][26]);
    EXPECT_STREQ(box.okButton->text, FrontEndTexts[12][33]);
    SetFont(F(FONT9));
    const int yesWidth = GetTextWidth(FrontEndTexts[12][25]);
    EXPECT_EQ(box.yesButton->width, yesWidth);
    EXPECT_EQ(box.yesButton->x, 270 - (yesWidth / 2));
    EXPECT_EQ(box.yesButton->y, 235);
    EXPECT_EQ(box.noButton->x, 370 - (GetTextWidth(FrontEndTexts[12][26]) / 2));
    EXPECT_EQ(box.okButton->x, 320 - (GetTextWidth(FrontEndTexts[12][33]) / 2));
    // Shown wider and further left: the box moves, the buttons stay.
    const PromptBoxRecord wide = QuitPrompt(120, 400, PROMPT_OK);
    PromptBoxShow(&box, &wide);
    EXPECT_EQ(box.x, 120);
    EXPECT_EQ(box.width, 400);
    EXPECT_EQ(box.kind, PROMPT_OK);
    EXPECT_EQ(box.rect->right, 520);
    EXPECT_EQ(box.yesButton->x, 270 - (yesWidth / 2));
    EXPECT_EQ(box.okButton->y, 235);
    PromptBoxDestroy(&box);
}

TEST_F(PromptTest, AShownPromptHoldsBackEveryOtherControl)
{
    const PromptBoxRecord record = QuitPrompt(170, 300, PROMPT_YES_NO);
    PromptBox box{};
    ASSERT_NE(PromptBoxCreate(&box, &record), nullptr);
    HotSpot other{};
    ControlRecord r{};
    r.x = 10;
    r.y = 10;
    r.width = 50;
    r.height = 20;
    ASSERT_NE(HotSpotCreate(&other, &r), nullptr);

    // Hidden: enabled every frame.
    ControlInput.enabled = 0;
    Input(20, 20, true);
    PromptBoxUpdate(&box);
    // The flag was 0 before the update, so a 1 here is the work of the hidden prompt and not a
    // leftover.
    EXPECT_EQ(ControlInput.enabled, 1u);
    HotSpotUpdate(&other);
    EXPECT_EQ(other.state, CONTROL_PRESSED);

    // Shown, the pointer off its buttons: the other control neither hovers nor clicks.
    box.shown = 1;
    // Drops what was recorded while the prompt was hidden, so that the empty list below speaks for
    // the shown prompt alone.
    clicks.clear();
    for (bool released : {false, true}) {
        Input(20, 20, released);
        PromptBoxUpdate(&box);
        EXPECT_EQ(ControlInput.enabled, 0u);
        HotSpotUpdate(&other);
        EXPECT_EQ(other.state, CONTROL_NORMAL);
    }
    EXPECT_TRUE(clicks.empty());
    // On YES: it hovers and the controls stay enabled.
    Input(box.yesButton->x + 2, 240);
    PromptBoxUpdate(&box);
    EXPECT_EQ(box.yesButton->state, CONTROL_HOVER);
    EXPECT_EQ(ControlInput.enabled, 1u);
    Input(box.noButton->x + 2, 240, true);
    PromptBoxUpdate(&box);
    EXPECT_EQ(box.noButton->state, CONTROL_PRESSED);
    // The OK kind updates only OK.
    box.kind = PROMPT_OK;
    Input(box.okButton->x + 2, 240);
    PromptBoxUpdate(&box);
    EXPECT_EQ(box.okButton->state, CONTROL_HOVER);
    EXPECT_EQ(ControlInput.enabled, 1u);
    // Shown again as a question: OK's last state no longer lets the other controls through.
    box.kind = PROMPT_YES_NO;
    // OK is still in its hover state from the step before, and a YES/NO prompt does not update it.
    // Only the buttons of the current kind may decide the flag; counting OK would leave it at 1.
    Input(20, 20, true);
    PromptBoxUpdate(&box);
    EXPECT_EQ(ControlInput.enabled, 0u);
    HotSpotUpdate(&other);
    EXPECT_EQ(other.state, CONTROL_NORMAL);
    HotSpotDestroy(&other);
    PromptBoxDestroy(&box);
}

// The record breaks two limits at once, with an unterminated line and a count of 40. The box keeps
// 254 characters of the line and ten lines, and the draw then works on that cut copy.
TEST_F(PromptTest, LinesAreCutToTheirField)
{
    PromptBoxRecord record = QuitPrompt(170, 300, PROMPT_OK);
    std::memset(record.lines[1], 'W', sizeof record.lines[1]);  // no terminator
    record.lineCount = 40;
    PromptBox box{};
    ASSERT_NE(PromptBoxCreate(&box, &record), nullptr);
    EXPECT_EQ(box.lineCount, 10);
    EXPECT_EQ(std::strlen(box.lines[1]), 254u);
    box.shown = 1;
    PromptBoxDraw(&box, nullptr);
    PromptBoxDestroy(&box);
}

// A layout of our own: '?' on 0x70 with Shift, '&' on 0x71 with Shift, '.' on 0x72, ';'
// only with Shift (so never typed), and the letters and digits on their own keys.
int16_t TestLayout(char c)
{
    // The low byte is the key and 0x100 asks for Shift, so 0x170 is Shift with key 0x70. Letters
    // and digits get -1 and are typed all the same, so the entry does not depend on this function
    // for them.
    switch (c) {
    case '?':
        return 0x170;
    case '&':
        return 0x171;
    case '.':
        return 0x72;
    case ';':
        return 0x173;
    case '\'':
        return 0x74;
    case ':':
        return 0x175;
    default:
        return -1;
    }
}

using TextEntryTest = ControlsTest;

// The record's x is the middle of the entry: 160 with width 200 puts the left edge at 60. A
// maxWidth of 0 sets no width limit.
TextEntryRecord EntryRecord(int maxLength, int maxWidth)
{
    TextEntryRecord r{};
    r.x = 160;
    r.y = 100;
    r.width = 200;
    r.height = 21;
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
    r.leftEndFrame = 13;
    r.rightEndFrame = 15;
    r.middleFrame = 14;
    r.maxLength = static_cast<uint8_t>(maxLength);
    r.maxWidth = static_cast<uint16_t>(maxWidth);
    return r;
}

// Ties an entry to a scope, so that one test can open several with different limits. Keys go in
// one at a time, because each acts on the text and cursor left by the one before.
struct Entry {
    TextEntry control{};
    explicit Entry(const TextEntryRecord& record) { EXPECT_NE(TextEntryCreate(&control, &record), nullptr); }
    ~Entry() { TextEntryDestroy(&control); }
    void Type(std::initializer_list<int> keys)
    {
        for (int key : keys)
            TextEntryHandleKey(&control, key);
    }
};

// TextEntryHandleKey gets only a key code, so Shift has to be made known on the host side. The
// queue is drained here so that the event has been taken in before the next key is typed. Shift
// stays down until the call with false.
void Shift(bool down)
{
    HostEvent e;
    e.kind = down ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP;
    e.key = HOST_KEY_SHIFT;
    HostPushEventForTest(e);
    HostEvent drained;
    while (HostPollEvent(&drained)) {
    }
}

TEST_F(TextEntryTest, AcceptedCharactersOnATestLayout)
{
    SetKeyLayoutForTest(TestLayout);
    Entry entry(EntryRecord(40, 0));
    EXPECT_EQ(entry.control.centreX, 160);
    EXPECT_EQ(entry.control.x, 60);
    // 0x73 gives ';' only with Shift, 0xBE and 0xBA have no character in this layout, and 'a' is
    // the code 0x61, not that of the letter key. These and the last two keys leave the text as it
    // is.
    entry.Type({'A', 'Z', '0', '9', HOST_KEY_SPACE, 0x72, 0x74, 0x73, 0xBE, 0xBA, 'a', 0x60, HOST_KEY_F1});
    EXPECT_STREQ(entry.control.text, "AZ09 .'");
    Shift(true);
    entry.Type({0x70, 0x71, 'A', 0x73, 0x75, 0x72, '1'});
    Shift(false);
    // Shift types only ?&$:() ('A' nothing, nor the Shift+0x73 of ';').
    EXPECT_STREQ(entry.control.text, "AZ09 .'?&:");
    // UsLayoutKeys sets no layout of its own, so the test layout must be gone before it runs.
    ResetWindowForTest();
}

TEST_F(TextEntryTest, UsLayoutKeys)
{
    Entry entry(EntryRecord(40, 0));
    entry.Type({0xBE, 0xDE, 0xBA});
    Shift(true);
    entry.Type({0xBF, '7', '4', 0xBA, '9', '0', 'Q'});
    Shift(false);
    EXPECT_STREQ(entry.control.text, ".';?&$:()");
    ResetWindowForTest();
}

TEST_F(TextEntryTest, LimitsOfLengthAndWidth)
{
    {
        Entry entry(EntryRecord(4, 0));
        // A maxLength of 4 takes three characters. D and E are dropped and do not move the cursor.
        entry.Type({'A', 'B', 'C', 'D', 'E'});
        EXPECT_STREQ(entry.control.text, "ABC");
        EXPECT_EQ(entry.control.cursor, 3);
    }
    SetFont(F(FONT9));
    const int ab = GetTextWidth("AB");
    {
        // Narrower than maxWidth in the cursor font (FONT9): "AB" fits, "ABC" does not.
        Entry entry(EntryRecord(40, ab + 1));
        entry.Type({'A', 'B', 'C'});
        EXPECT_STREQ(entry.control.text, "AB");
    }
    {
        // The width limit is exclusive: "AB" is exactly ab wide, so the B is refused here, while
        // ab + 1 let it in above.
        Entry entry(EntryRecord(40, ab));
        entry.Type({'A', 'B'});
        EXPECT_STREQ(entry.control.text, "A");
    }
}

TEST_F(TextEntryTest, EditingOverwritesAndDeletes)
{
    Entry entry(EntryRecord(40, 0));
    // Typing ABC leaves the cursor at 3 and two steps left bring it to 1, where X replaces B
    // instead of pushing it along. The cursor moves on to 2, and the DELETE that follows removes
    // the C standing there.
    entry.Type({'A', 'B', 'C', HOST_KEY_LEFT, HOST_KEY_LEFT, 'X'});
    EXPECT_STREQ(entry.control.text, "AXC");
    EXPECT_EQ(entry.control.cursor, 2);
    entry.Type({HOST_KEY_DELETE});
    EXPECT_STREQ(entry.control.text, "AX");
    entry.Type({HOST_KEY_DELETE, HOST_KEY_RIGHT, HOST_KEY_RIGHT});  // at the end: nothing
    EXPECT_STREQ(entry.control.text, "AX");
    EXPECT_EQ(entry.control.cursor, 2);
    entry.Type({HOST_KEY_BACKSPACE});
    EXPECT_STREQ(entry.control.text, "A");
    entry.Type({HOST_KEY_LEFT, HOST_KEY_LEFT, HOST_KEY_BACKSPACE});  // at 0: nothing
    EXPECT_STREQ(entry.control.text, "A");
    EXPECT_EQ(entry.control.cursor, 0);

    TextEntryReset(&entry.control, "   ");
    entry.Type({HOST_KEY_RETURN});
    EXPECT_EQ(TextEntryIsConfirmed(&entry.control), 0);
    EXPECT_STREQ(TextEntryGetText(&entry.control), "");
    // A text of spaces alone could not be confirmed, but this one can. TextEntryGetText leaves the
    // trailing spaces out of what it returns, while the entry's own text keeps them.
    TextEntryReset(&entry.control, "AB  ");
    EXPECT_EQ(entry.control.cursor, 0);
    entry.Type({HOST_KEY_RETURN});
    EXPECT_EQ(TextEntryIsConfirmed(&entry.control), 1);
    EXPECT_STREQ(TextEntryGetText(&entry.control), "AB");
    EXPECT_STREQ(entry.control.text, "AB  ");
    // A text longer than the entry's buffer is cut.
    std::string longText(400, 'Q');
    TextEntryReset(&entry.control, longText.c_str());
    EXPECT_EQ(std::strlen(entry.control.text), 255u);
    TextEntryRecord record = EntryRecord(40, 0);
    // Fills the field to its last byte, so there is no terminator to stop at and creation has to
    // make the cut itself.
    std::memset(record.text, 'R', sizeof record.text);
    Entry cut(record);
    EXPECT_EQ(std::strlen(cut.control.text), 255u);
}

TEST_F(TextEntryTest, CursorPlaceAndBlink)
{
    Entry entry(EntryRecord(40, 0));
    entry.Type({'W', 'W', 'W', 'W', HOST_KEY_LEFT, HOST_KEY_LEFT});
    SetFont(F(FONT9));
    const int whole = GetTextWidth("WWWW");
    SetFont(F(FONT5));
    const int before = GetTextWidth("WW");
    // Two fonts take part: the start of the line comes from the whole text in FONT9, centred on
    // 160, and the part before the cursor is measured in FONT5. Two steps left from 4 put the
    // cursor after the second W.
    const int cursorX = 160 - (whole / 2) + before;
    // "I" is one column, from row y + 16 - 7 down.
    At(21200);  // 200 of 1000: the blink font (FONT7, yellow)
    TextEntryDraw(&entry.control);
    EXPECT_EQ(Pixel(cursorX, 112), Shown565(0xFFE040));
    At(21700);  // the cursor font (FONT9, near-white)
    TextEntryDraw(&entry.control);
    EXPECT_EQ(Pixel(cursorX, 112), Shown565(0xE8E8E0));
}

using SelectorPanelTest = ControlsTest;

// The option text has 120 - 22 = 98 columns, and one that needs a second line adds 20 to the
// height of 40. Three clicks go from index 0 to 1, to 2 and back to 0, hence 60, 60, 40: going
// from one long text to another must not add 20 again. The panel takes its place from the
// selector, (20 + 22, 20 + 40), and not from its own record.
TEST_F(SelectorPanelTest, GrowsAndShrinksBy20BetweenLongAndShortTexts)
{
    SelectorPanelRecord record{};
    record.panel = EntryRecord(0, 0);
    OptionSelectorRecord& s = record.selector;
    s.x = 20;
    s.y = 20;
    s.width = 120;
    s.height = 40;
    std::strcpy(s.label, "MODE");
    const char* texts[] = {"SHORT", "A MUCH LONGER OPTION TEXT", "ANOTHER RATHER LONG TEXT"};
    const int32_t values[] = {0, 1, 2};
    SelectorPanel panel{};
    ASSERT_NE(SelectorPanelCreate(&panel, &record, texts, values, 3), nullptr);
    EXPECT_EQ(panel.panel->x, 42);
    EXPECT_EQ(panel.panel->y, 60);
    EXPECT_EQ(panel.panel->width, 98);
    struct {
        int height;
    } const steps[] = {{60}, {60}, {40}};
    EXPECT_EQ(panel.height, 40);
    EXPECT_EQ(panel.rect->bottom, 20 + 60);
    for (auto step : steps) {
        Input(109, 28, true);  // the right arrow at x + 64 + 7 + 14
        SelectorPanelUpdate(&panel);
        EXPECT_EQ(panel.height, step.height) << panel.index;
        EXPECT_EQ(panel.rect->bottom, 20 + step.height + 20) << panel.index;
        // An update without a click follows each step, to show that the height depends on the
        // option and does not change again from frame to frame.
        Input(0, 0);
        SelectorPanelUpdate(&panel);
        EXPECT_EQ(panel.rect->bottom, 20 + step.height + 20) << panel.index;
    }
    // The frame under a two-line text comes from the frame set.
    panel.index = 1;
    SelectorPanelDraw(&panel, nullptr, solid);
    EXPECT_EQ(Pixel(42, 61), Shown565(SolidFrameColour(13)));
    // The frame of the first draw would otherwise still be at (42, 61) and hide that the short
    // text draws none there.
    ClearScreen();
    panel.index = 0;
    SelectorPanelDraw(&panel, nullptr, solid);
    EXPECT_EQ(Pixel(42, 61), 0u);
    SelectorPanelDestroy(&panel);
}

}  // namespace
