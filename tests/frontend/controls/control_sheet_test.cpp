// Every control family drawn from the sample install's sprite sets and fonts on a
// 640x480 front-end display, one sheet per state, and a shown prompt; the sheets are
// saved under BIRDWOOD_TEST_FRAMES for a person to look at.
#include "frontend/controls/list_box.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/controls/selector_panel.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/controls/controls_fixture.h"
#include "tools/sampledata/control_sprites.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// Adds to the shared fixture the four sprite sets the sheets are drawn from and a pixel counter.
// The display has to stay 640 wide, because Count and the pixel checks below use a literal 640 as
// the length of a row.
class FrontEndControls : public ControlsTest {
protected:
    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }

    // The base set-up has to run first: it writes the install's files and opens the display, and
    // LoadSet reads from both. A missing set ends the test here, before a null set can reach a
    // draw call.
    void SetUp() override
    {
        ControlsTest::SetUp();
        namesel = LoadSet("gfx2\\namesel");
        stats = LoadSet("gfx2\\stats");
        multisel = LoadSet("gfx2\\multisel");
        playrnum = LoadSet("gfx2\\playrnum");
        ASSERT_TRUE(namesel && stats && multisel && playrnum);
    }

    // Loaded through LoadSet, so the fixture's TearDown frees them; a test must not free them
    // itself.
    SpriteSet* namesel = nullptr;
    SpriteSet* stats = nullptr;
    SpriteSet* multisel = nullptr;
    SpriteSet* playrnum = nullptr;

    // Pixels of a colour inside (x, y, w, h).
    int Count(const std::vector<uint32_t>& pixels, int x, int y, int w, int h, uint32_t rgb) const
    {
        // The display keeps 16-bit colours, so the wanted colour goes through the same 5-6-5
        // rounding before it is compared with pixels read back. Comparing the raw value could miss
        // ink that is there.
        const uint32_t shown = Shown565(rgb);
        int n = 0;
        // The rectangle excludes x + w and y + h and is not clipped. It has to lie inside 640x480,
        // or the index runs on into the next row or past the end of the vector.
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                n += pixels[static_cast<size_t>(j) * 640 + i] == shown;
        return n;
    }
};

// Gives each state a font of its own. The fonts differ in ink, so the colour of a label tells
// which state the control was drawn in. The panel, slider and list records are passed here too,
// through their button part. The fonts must already be loaded, which SetUp does.
void Fonts(TextButtonRecord& r)
{
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
}

// The inks of FONT9, FONT7, FONT5 and FONT11 in that order, which ties them to the states assigned
// in Fonts. Changing a font there means changing its ink here.
constexpr uint32_t NORMAL_INK = 0xE8E8E0, HOVER_INK = 0xFFE040, PRESSED_INK = 0xF0A828, FOCUSED_INK = 0xA0A0A0;

// The values index sheetNames, inks and arrowInk and also set the order in which the sheets are
// drawn, so those arrays have to follow this order.
enum Sheet { SHEET_NORMAL, SHEET_HOVER, SHEET_PRESSED, SHEET_FOCUSED };

// One control on the sheet: where the pointer goes for it, its update, focus and draw.
struct Entry {
    // Printed when a check fails, and also compared as text to pick the ink exceptions below, so a
    // renamed entry loses its exception.
    const char* name;
    int pointX, pointY;
    // These capture the test's local controls by reference, so the controls must outlive the table
    // and stay where they are.
    std::function<void()> update, focus, draw;
    // The area searched for the ink of the state. A textW of 0 marks a control whose text is not
    // checked.
    int textX, textY, textW, textH;  // where its text must stand
};

// Creates one control of each family, then runs four passes that set the input, update, draw and
// check the pixels. The prompt is drawn last, over the focused sheet, which is still on the
// screen.
TEST_F(FrontEndControls, ControlSheet)
{
    // Text panel, text button, image button, list hot spot.
    TextPanelRecord panelRecord{};
    panelRecord.x = 20;
    panelRecord.y = 20;
    panelRecord.width = 120;
    panelRecord.height = 21;
    Fonts(panelRecord);
    std::strcpy(panelRecord.text, "CONTINUE");
    panelRecord.leftEndFrame = 13;
    panelRecord.rightEndFrame = 15;
    panelRecord.middleFrame = 14;
    TextPanel panel{};
    ASSERT_NE(TextPanelCreate(&panel, &panelRecord), nullptr);

    TextButtonRecord buttonRecord{};
    buttonRecord.x = 20;
    buttonRecord.y = 56;
    buttonRecord.height = 12;
    Fonts(buttonRecord);
    std::strcpy(buttonRecord.text, "QUIT");
    // GetTextWidth measures in the current font, so the button's normal font is selected first.
    // The width then fits the label, and the table's point at x 30 falls on it.
    SetFont(F(FONT9));
    buttonRecord.width = static_cast<uint16_t>(GetTextWidth("QUIT"));
    TextButton button{};
    ASSERT_NE(TextButtonCreate(&button, &buttonRecord), nullptr);

    ImageButtonRecord imageRecord{};
    imageRecord.x = 160;
    imageRecord.y = 20;
    imageRecord.width = 36;
    imageRecord.height = 19;
    // Focused and normal share frame 4, so this button looks the same on those two sheets.
    imageRecord.hoverFrame = 3;
    imageRecord.focusedFrame = 4;
    imageRecord.pressedFrame = 2;
    imageRecord.normalFrame = 4;
    ImageButton image{};
    ASSERT_NE(ImageButtonCreate(&image, &imageRecord), nullptr);

    ListHotSpotRecord partnerRecord{};
    partnerRecord.x = 220;
    partnerRecord.y = 10;
    partnerRecord.width = 41;
    partnerRecord.height = 42;
    // There is no focused frame in this record: a list hot spot keeps the frame it had while
    // focused. That is why the partner check below leaves out the focused sheet.
    partnerRecord.normalFrame = 10;
    partnerRecord.hoverFrame = 11;
    partnerRecord.pressedFrame = 12;
    ListHotSpot partner{};
    ASSERT_NE(ListHotSpotCreate(&partner, &partnerRecord), nullptr);

    // Option selector, check box, slider.
    OptionSelectorRecord selectorRecord{};
    selectorRecord.x = 20;
    selectorRecord.y = 90;
    selectorRecord.width = 200;
    selectorRecord.height = 40;
    std::strcpy(selectorRecord.label, "HOLES");
    selectorRecord.leftEndFrame = 1;
    selectorRecord.rightEndFrame = 3;
    selectorRecord.middleFrame = 4;
    selectorRecord.leftHoverFrame = 7;
    selectorRecord.leftPressedFrame = 5;
    selectorRecord.leftNormalFrame = 16;
    selectorRecord.leftFocusedFrame = 16;
    selectorRecord.rightHoverFrame = 8;
    selectorRecord.rightPressedFrame = 6;
    selectorRecord.rightNormalFrame = 17;
    selectorRecord.rightFocusedFrame = 17;
    // Texts and values are parallel arrays, and the count passed to the create call must not
    // exceed either.
    const char* holes[] = {"18 HOLES", "FRONT NINE", "BACK NINE"};
    const int32_t holeValues[] = {0, 1, 2};
    OptionSelector selector{};
    ASSERT_NE(OptionSelectorCreate(&selector, &selectorRecord, holes, holeValues, 3), nullptr);

    CheckBoxRecord checkRecord{};
    checkRecord.x = 260;
    checkRecord.y = 90;
    checkRecord.width = 180;
    checkRecord.height = 21;
    checkRecord.tickHoverFrame = 14;
    checkRecord.tickedFrame = 15;
    checkRecord.tickedHoverFrame = 10;
    checkRecord.fourthFrame = 2;
    std::strcpy(checkRecord.caption, "MULLIGANS");
    CheckBox check{};
    ASSERT_NE(CheckBoxCreate(&check, &checkRecord), nullptr);

    SliderRecord sliderRecord{};
    sliderRecord.x = 260;
    sliderRecord.y = 125;
    sliderRecord.width = 170;
    sliderRecord.height = 50;
    Fonts(sliderRecord);
    std::strcpy(sliderRecord.text, "MUSIC VOLUME");
    sliderRecord.maximum = 255;
    // The slider's point in the table is counted from these: 260 + 30 + 50 and 125 + 25 give (340,
    // 150), 50 pixels along the 111-pixel track and 5 below trackY. If the track moves, the point
    // has to move with it.
    sliderRecord.trackLength = 111;
    sliderRecord.trackX = 30;
    sliderRecord.trackY = 20;
    Slider slider{};
    ASSERT_NE(SliderCreate(&slider, &sliderRecord), nullptr);

    // Spinner, list box, framed box, text entry, selector panel.
    SpinnerRecord spinnerRecord{};
    spinnerRecord.x = 480;
    spinnerRecord.y = 20;
    // The arrows stand outside this width. It ends at 480 + 48 = 528, while the up arrow is looked
    // for from x 529 and pointed at with (540, 30).
    spinnerRecord.width = 48;
    spinnerRecord.height = 50;
    spinnerRecord.downHoverFrame = 5;
    spinnerRecord.downPressedFrame = 3;
    spinnerRecord.downNormalFrame = 1;
    spinnerRecord.downFocusedFrame = 11;
    spinnerRecord.upHoverFrame = 6;
    spinnerRecord.upPressedFrame = 4;
    spinnerRecord.upNormalFrame = 2;
    spinnerRecord.upFocusedFrame = 12;
    spinnerRecord.firstDigitFrame = 7;
    Spinner spinner{};
    ASSERT_NE(SpinnerCreate(&spinner, &spinnerRecord), nullptr);
    SpinnerSetValue(&spinner, 2);

    ListBoxRecord listRecord{};
    listRecord.x = 20;
    listRecord.y = 200;
    listRecord.width = 279;
    Fonts(listRecord);
    listRecord.topFrame = 1;
    listRecord.bottomFrame = 5;
    listRecord.upNormalFrame = 4;
    listRecord.upPressedFrame = 2;
    listRecord.upHoverFrame = 3;
    listRecord.downNormalFrame = 7;
    listRecord.downPressedFrame = 9;
    listRecord.downHoverFrame = 8;
    listRecord.upX = 121;
    listRecord.upY = 5;
    listRecord.downX = 121;
    // Comes to 80 + 58 - 24 = 114. The 5 is the number of visible rows, so it has to change
    // together with visibleRows.
    listRecord.downY = 16 * 5 + 58 - 24;
    listRecord.visibleRows = 5;
    listRecord.textX = 30;
    listRecord.numbered = 1;
    listRecord.numberX = 8;
    std::vector<std::string> rowTexts;
    // The number is taken from the size before the row is added, so the rows run from ANN with 60
    // to HAL with 67. Eight rows against five visible ones leave the list something to scroll.
    for (const char* name : {"ANN", "BEN", "CARA", "DAN", "EVE", "FINN", "GUS", "HAL"})
        rowTexts.push_back(std::string(name) + LIST_COLUMN_MARK + std::to_string(60 + static_cast<int>(rowTexts.size())));
    // Holds pointers into rowTexts, so it is filled after the last row has been added. A later
    // push_back could move the strings and leave these pointers dangling.
    std::vector<const char*> rows;
    for (const std::string& r : rowTexts)
        rows.push_back(r.c_str());
    ListBox list{};
    ASSERT_NE(ListBoxCreate(&list, &listRecord, rows.data(), static_cast<int>(rows.size())), nullptr);

    FramedBoxRecord boxRecord{};
    boxRecord.x = 340;
    boxRecord.y = 200;
    boxRecord.width = 250;
    boxRecord.topLeftFrame = 2;
    boxRecord.topRightFrame = 4;
    boxRecord.edgeFrame = 3;
    boxRecord.bottomLeftFrame = 6;
    boxRecord.bottomRightFrame = 5;
    boxRecord.rows = 3;
    FramedBox box{};
    ASSERT_NE(FramedBoxCreate(&box, &boxRecord), nullptr);

    TextEntryRecord entryRecord{};
    // Copies just the panel part of the record: fonts, end and middle frames and the height of 21.
    // Position, width and text are replaced below, and the entry's own fields stay zero until set.
    static_cast<TextPanelRecord&>(entryRecord) = panelRecord;
    // This x is the middle of the entry, not its left edge. The table looks for the text from 365,
    // which is 465 less half of the width of 200.
    entryRecord.x = 465;
    entryRecord.y = 300;
    entryRecord.width = 200;
    std::strcpy(entryRecord.text, "GAME NAME");
    entryRecord.maxLength = 20;
    TextEntry entry{};
    ASSERT_NE(TextEntryCreate(&entry, &entryRecord), nullptr);

    SelectorPanelRecord choiceRecord{};
    choiceRecord.panel = panelRecord;
    // Starts from the finished selector record, so the arrow and band frames are the same. Place,
    // width and label are then replaced in the copy.
    choiceRecord.selector = selectorRecord;
    choiceRecord.selector.x = 340;
    choiceRecord.selector.y = 360;
    choiceRecord.selector.width = 150;
    std::strcpy(choiceRecord.selector.label, "DISPLAY");
    const char* modes[] = {"640 X 480 IN HIGH COLOUR MODE", "800 X 600"};
    SelectorPanel choice{};
    // Borrows holeValues for its two modes; the count of 2 means that just the values 0 and 1 are
    // used.
    ASSERT_NE(SelectorPanelCreate(&choice, &choiceRecord, modes, holeValues, 2), nullptr);

    // A point is a spot that puts the control into hover. For the two selectors it depends on the
    // width: 200 goes with the offset 144 and 150 with 94, width less 56 in both, plus 21 + 4. A
    // new width needs a new point.
    const std::vector<Entry> entries = {
        {"panel", 60, 30, [&] { TextPanelUpdate(&panel); }, [&] { ControlSetFocused(&panel); },
         [&] { TextPanelDraw(&panel, namesel); }, 20, 20, 120, 21},
        {"button", 30, 62, [&] { TextButtonUpdate(&button); }, [&] { ControlSetFocused(&button); },
         [&] { TextButtonDraw(&button); }, 20, 56, 40, 12},
        {"image", 170, 28, [&] { ImageButtonUpdate(&image); }, [&] { ControlSetFocused(&image); },
         [&] { DrawControlFrame(namesel, image.currentFrame, image.x, image.y); }, 0, 0, 0, 0},
        {"partner", 240, 30, [&] { ListHotSpotUpdate(&partner); }, [&] { ControlSetFocused(&partner); },
         [&] { ListHotSpotDraw(&partner, namesel); }, 0, 0, 0, 0},
        {"selector", 20 + 144 + 21 + 4, 98, [&] { OptionSelectorUpdate(&selector); },
         [&] { ControlSetFocused(&selector); }, [&] { OptionSelectorDraw(&selector, multisel); }, 20, 90, 200, 40},
        {"check", 267, 99, [&] { CheckBoxUpdate(&check); }, [&] { ControlSetFocused(&check); },
         [&] { CheckBoxDrawFilled(&check, multisel); }, 288, 94, 150, 12},
        {"slider", 260 + 30 + 50, 125 + 25, [&] { SliderUpdate(&slider); }, [&] { ControlSetFocused(&slider); },
         [&] { SliderDraw(&slider, multisel); }, 275, 129, 120, 12},
        {"spinner", 540, 30, [&] { SpinnerUpdate(&spinner); }, [&] { SpinnerFocusArrows(&spinner); },
         [&] { SpinnerDraw(&spinner, playrnum); }, 0, 0, 0, 0},
        {"list", 60, 250, [&] { ListBoxUpdate(&list); }, [&] { ControlSetFocused(&list); },
         [&] { ListBoxDraw(&list, namesel); }, 20, 229, 279, 80},
        {"box", 400, 230, [&] { FramedBoxUpdate(&box); }, [&] { ControlSetFocused(&box); },
         [&] { FramedBoxDraw(&box, stats); }, 0, 0, 0, 0},
        {"entry", 465, 310, [&] { TextPanelUpdate(&entry); }, [&] { ControlSetFocused(&entry); },
         [&] { TextEntryDrawFramed(&entry, namesel); }, 365, 300, 200, 21},
        {"choice", 340 + 94 + 21 + 4, 368, [&] { SelectorPanelUpdate(&choice); },
         [&] { ControlSetFocused(&choice); }, [&] { SelectorPanelDraw(&choice, multisel, namesel); }, 340, 360, 150,
         62},
    };
    const char* const sheetNames[] = {"normal", "hover", "pressed", "focused"};
    const uint32_t inks[] = {NORMAL_INK, HOVER_INK, PRESSED_INK, FOCUSED_INK};
    // The focused sheet has to come last. Nothing in the loop takes the focus away again, and the
    // panel's expected ink there is the pressed one left over from the sheet before.
    for (int sheet = SHEET_NORMAL; sheet <= SHEET_FOCUSED; sheet++) {
        ClearScreen();
        // Gives the sheets fixed times from 30000 to 33000, so that nothing drawn depends on the
        // real clock.
        At(30000 + (sheet * 1000));
        for (const Entry& e : entries) {
            // Focus is set before the update, so that the update starts from the focused state and
            // picks the focused frames and fonts. The pointer still rests on the control, as on
            // the hover sheet.
            if (sheet == SHEET_FOCUSED)
                e.focus();
            // The pointer is shared by all controls, so it is set again before each update. (639,
            // 479) is the last pixel of the screen, clear of every control. The pressed sheet
            // sends release, hold and press together: a release inside is what presses a plain hot
            // spot, and the hold is what lights the slider's caption.
            if (sheet == SHEET_NORMAL)
                Input(639, 479);
            else if (sheet == SHEET_PRESSED)
                Input(e.pointX, e.pointY, true, true, true);
            else
                Input(e.pointX, e.pointY);
            e.update();
            e.draw();
        }
        // Read once all entries are drawn, so the checks also notice a control that painted over
        // another.
        const std::vector<uint32_t> pixels = screen->Colours();
        EXPECT_TRUE(SaveTestFrame(std::string("ControlSheet_") + sheetNames[sheet], pixels, 640, 480));
        // Each family's text stands on its control, in the font of the state.
        for (const Entry& e : entries) {
            if (e.textW == 0)
                continue;
            // Starts from the ink of the sheet; the branches below list the controls whose text
            // follows another rule.
            uint32_t ink = inks[sheet];
            const std::string name = e.name;
            if (name == "entry")
                ink = PRESSED_INK;  // the entry's text font, whatever its state
            else if (name == "slider" && sheet == SHEET_PRESSED)
                ink = HOVER_INK;    // a slider's caption lights while held
            else if (name == "slider" && sheet == SHEET_FOCUSED)
                ink = NORMAL_INK;
            else if (name == "panel" && sheet == SHEET_FOCUSED)
                ink = PRESSED_INK;  // a focused panel's label keeps the font it had
            // More than ten pixels of the right ink show that the label is there in the right
            // font, without fixing the exact shape of its letters.
            EXPECT_GT(Count(pixels, e.textX, e.textY, e.textW, e.textH, ink), 10) << e.name << " " << sheetNames[sheet];
        }
        // The frames come from the sample sets.
        EXPECT_EQ(pixels[(22 * 640) + 30], Shown565(SAMPLE_CONTROL_FACE)) << sheetNames[sheet];        // panel middle
        EXPECT_EQ(pixels[(20 * 640) + 30], Shown565(SAMPLE_CONTROL_BORDER)) << sheetNames[sheet];      // its top line
        // The index is row times 640 plus column, so this is the point (40, 92), two rows below
        // the selector's top.
        EXPECT_EQ(pixels[(92 * 640) + 40], Shown565(SAMPLE_CONTROL_FACE)) << sheetNames[sheet];        // selector label band
        EXPECT_EQ(pixels[(125 * 640) + 40], Shown565(SAMPLE_CONTROL_PANEL)) << sheetNames[sheet];      // its value band
        EXPECT_EQ(pixels[(204 * 640) + 346], Shown565(SAMPLE_CONTROL_BORDER)) << sheetNames[sheet];    // box corner line
        EXPECT_EQ(pixels[(230 * 640) + 460], Shown565(SAMPLE_CONTROL_PANEL)) << sheetNames[sheet];     // box fill
        // The digit is sampled 30 right of and 5 below the spinner's corner at (480, 20).
        EXPECT_EQ(pixels[(25 * 640) + 480 + 30], Shown565(SAMPLE_CONTROL_FACE)) << sheetNames[sheet];  // spinner digit
        EXPECT_EQ(pixels[(200 * 640) + 30], Shown565(SAMPLE_CONTROL_BORDER)) << sheetNames[sheet];     // list top
        // The spinner's up arrow and the partner button show the state's frame.
        const uint32_t arrowInk[] = {SAMPLE_CONTROL_ARROW, SAMPLE_CONTROL_HOVER, SAMPLE_CONTROL_PRESSED,
                                     SAMPLE_CONTROL_FOCUSED};
        // The area is the up arrow alone, 26 by 21 pixels from (529, 20), so ink from the digit or
        // the down arrow cannot satisfy the check.
        EXPECT_GT(Count(pixels, 529, 20, 26, 21, arrowInk[sheet]), 20) << sheetNames[sheet];
        if (sheet != SHEET_FOCUSED) {
            EXPECT_GT(Count(pixels, 220, 10, 41, 42, sheet == SHEET_NORMAL ? SAMPLE_CONTROL_ARROW : arrowInk[sheet]), 20)
                << sheetNames[sheet];
        }
    }
    // A shown prompt over the sheet.
    PromptBoxRecord promptRecord{};
    // Centred across the screen: 170 + 300 / 2 = 320.
    promptRecord.x = 170;
    promptRecord.y = 150;
    promptRecord.width = 300;
    promptRecord.rows = 6;
    promptRecord.topLeftFrame = 2;
    promptRecord.topRightFrame = 4;
    promptRecord.edgeFrame = 3;
    promptRecord.bottomLeftFrame = 6;
    promptRecord.bottomRightFrame = 5;
    promptRecord.hoverFont = F(FONT7);
    promptRecord.focusedFont = F(FONT11);
    promptRecord.pressedFont = F(FONT5);
    promptRecord.normalFont = F(FONT9);
    std::strcpy(promptRecord.lines[0], "QUIT GAME");
    std::strcpy(promptRecord.lines[2], "DO YOU REALLY WANT TO QUIT?");
    std::strcpy(promptRecord.lines[3], "YOUR SETTINGS WILL BE SAVED");
    promptRecord.lineCount = 4;
    promptRecord.kind = PROMPT_YES_NO;
    PromptBox prompt{};
    ASSERT_NE(PromptBoxCreate(&prompt, &promptRecord), nullptr);
    prompt.shown = 1;
    // The create call places the YES button, so its x is read back from it. No button edge is
    // sent, so YES ends up hovered and not clicked.
    Input(prompt.yesButton->x + 3, 241);
    PromptBoxUpdate(&prompt);
    PromptBoxDraw(&prompt, stats);
    const std::vector<uint32_t> pixels = screen->Colours();
    EXPECT_TRUE(SaveTestFrame("ControlSheet_prompt", pixels, 640, 480));
    EXPECT_EQ(pixels[(200 * 640) + 320], Shown565(SAMPLE_CONTROL_PANEL));
    // Six right of and four below the prompt's corner, the same offset as the framed box check at
    // (346, 204); both boxes take frame 2 of the same set for that corner.
    EXPECT_EQ(pixels[(154 * 640) + 176], Shown565(SAMPLE_CONTROL_BORDER));
    EXPECT_GT(Count(pixels, 170, 168, 300, 7, PRESSED_INK), 20);  // the title on y + 25
    EXPECT_GT(Count(pixels, 170, 200, 300, 7, NORMAL_INK), 20);   // line 2 on y + 57
    EXPECT_GT(Count(pixels, 255, 240, 30, 7, HOVER_INK), 5);      // YES hovered, on 247
    EXPECT_GT(Count(pixels, 355, 240, 30, 7, NORMAL_INK), 5);     // NO

    // The controls are released in the reverse order of their creation. The sprite sets and fonts
    // they were drawn with stay loaded until TearDown.
    PromptBoxDestroy(&prompt);
    SelectorPanelDestroy(&choice);
    TextEntryDestroy(&entry);
    FramedBoxDestroy(&box);
    ListBoxDestroy(&list);
    SpinnerDestroy(&spinner);
    SliderDestroy(&slider);
    CheckBoxDestroy(&check);
    OptionSelectorDestroy(&selector);
    ListHotSpotDestroy(&partner);
    ImageButtonDestroy(&image);
    TextButtonDestroy(&button);
    TextPanelDestroy(&panel);
}

}  // namespace
