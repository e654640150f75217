/*
 * Checks the yes/no prompts about the optimising search and the search's caption by pressing keys
 * or clicking, then comparing the recorded library calls in Calls with an exact list. SetUp puts
 * recorders in place of the search entries, and Optimising_ answers 1 until SearchFrames reaches
 * zero, so a search ends after a known number of polls. The poll that ends it writes the
 * look-ahead switch into LibraryFlags, which GetGolfFlags_ hands back and the tests look for in
 * the saved options and the graphics options panel. Calls, SearchFrames and LibraryFlags are
 * shared, so tests that search more than once refill SearchFrames before each pass.
 */
#include <gtest/gtest.h>

#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/turn_calls.h"
#include "platform/display/fonts.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "tests/fixtures/text_layout.h"
#include "tests/ingame_ui/turn/turn_panels_fixture.h"

using namespace turn_panels_test;

namespace {

// StartOptimise_ does not refill the count, so a second search in the same test would end at its
// first poll unless the test sets it again.
int SearchFrames;  // Optimising_ answers nonzero this many times after StartOptimise_

class OptimisePromptTest : public TurnPanelsTest {
protected:
    void SetUp() override
    {
        TurnPanelsTest::SetUp();
        SearchFrames = 3;
        LibraryEntries.StartOptimise_ = [] { Calls.emplace_back("StartOptimise_"); };
        LibraryEntries.Optimising_ = [] {
            Calls.emplace_back("Optimising_");
            // With SearchFrames at 3 the first three polls answer 1 and the fourth answers 0.
            if (SearchFrames > 0) {
                --SearchFrames;
                return 1;
            }
            // The search chose its switches.
            LibraryFlags.values[GOLF_FLAG_LOOK_AHEAD] = 6;
            return 0;
        };
        LibraryEntries.GetGolfFlags_ = [] {
            Calls.emplace_back("GetGolfFlags_");
            return LibraryFlags;
        };
        TheTurnCalls.startGolferAction = [](int action) { Calls.push_back("startGolferAction(" + std::to_string(action) + ")"); };
    }

    // The calls of one complete search when SearchFrames starts at 3: one start, three polls that
    // answer 1 and the one that answers 0. Changing the 3 in SetUp means changing this list too.
    std::vector<std::string> Search()
    {
        return {"StartOptimise_", "Optimising_", "Optimising_", "Optimising_", "Optimising_"};
    }
};

}  // namespace

TEST_F(OptimisePromptTest, TheTurnsPromptAnswersAndReturnsToTheGraphics)
{
    // Y: the search, the switches stored, then the graphics options with what it chose.
    Enter(PANEL_OPTIMISE_PROMPT);
    // Entering the prompt may record calls of its own; clearing here leaves the answer's calls
    // alone in the comparison.
    Calls.clear();
    PressKey('Y');
    // After the search the flags are read twice: once for the store, and once more when the
    // graphics options open. The N answer below shows that second read by itself.
    std::vector<std::string> expected = Search();
    for (const char* c : {"GetGolfFlags_", "saveDriverOptions(0)", "saved lookAhead=6 ground=1", "GetGolfFlags_"})
        expected.emplace_back(c);
    EXPECT_EQ(Calls, expected);
    EXPECT_EQ(CurrentId(), PANEL_GRAPHICS_OPTIONS);
    EXPECT_EQ(GraphicsOptionsPanelObject()->workingFlags.values[GOLF_FLAG_LOOK_AHEAD], 6);
    // N: straight back to the graphics options.
    Enter(PANEL_OPTIMISE_PROMPT);
    Calls.clear();
    PressKey('N');
    EXPECT_EQ(Calls, std::vector<std::string>{"GetGolfFlags_"});
    EXPECT_EQ(CurrentId(), PANEL_GRAPHICS_OPTIONS);
    // A click outside the box: the turn's default panel, no search.
    Enter(PANEL_OPTIMISE_PROMPT);
    Calls.clear();
    PressKeyAt(HOST_KEY_MOUSE_LEFT, 2, 2);
    EXPECT_TRUE(CallsOf("StartOptimise_").empty());
    EXPECT_EQ(CurrentId(), PANEL_AIM);
}

// A click at the middle of Yes or No as the prompt draws them does what Y or N does.
TEST_F(OptimisePromptTest, AClickOnEachDrawnAnswerDoesWhatItsKeyDoes)
{
    // The list prints each row on the row's bottom line: its fonts stand on the pen, as
    // the game's fonts 0 to 5 do (this fixture's hang from it).
    for (int f = 0; f < 6; ++f)
        for (uint32_t c = 0; c <= GameFonts[f]->lastChar; ++c)
            GameFonts[f]->glyphs[c].baselineOffset = 7;
    // Key and click are compared with each other, not with a fixed list, so this test holds even
    // if the calls behind an answer change.
    for (int key : {'Y', 'N'}) {
        SCOPED_TRACE(static_cast<char>(key));
        std::vector<std::string> byKey, byClick;
        int panelByKey = -1, panelByClick = -1;
        for (bool click : {false, true}) {
            // A Y pass uses the count up. Without the refill the click pass would record a single
            // poll and differ from the key pass.
            SearchFrames = 3;
            Enter(PANEL_OPTIMISE_PROMPT);
            const std::string label = InGameText(27, key == 'Y' ? 0 : 1);
            // Both stay -1 if the label is never drawn, and the assertion below then stops the
            // test before a click is sent to a meaningless point.
            int x = -1, y = -1;
            {
                TextLayoutRecording recording;
                PanelTable[PANEL_OPTIMISE_PROMPT]->Draw();
                for (const LayoutText& t : recording.texts)
                    if (t.text == label) {
                        // The middle of the drawn word: a text from 100 to 140 is clicked at 120.
                        // If the label were drawn twice, the last one would count.
                        x = (t.left + t.right) / 2;
                        y = (t.top + t.bottom) / 2;
                    }
            }
            ASSERT_GE(x, 0) << label << " is not drawn";
            Calls.clear();
            if (click) {
                // The list answers when the button comes up over the word.
                PressKeyAt(HOST_KEY_MOUSE_LEFT, x, y);
                const InputState up = Released(HOST_KEY_MOUSE_LEFT, x, y);
                Step(&up);
            } else
                PressKey(key);
            (click ? byClick : byKey) = Calls;
            (click ? panelByClick : panelByKey) = CurrentId();
        }
        EXPECT_EQ(byClick, byKey);
        EXPECT_EQ(panelByClick, panelByKey);
        EXPECT_EQ(panelByClick, PANEL_GRAPHICS_OPTIONS);
    }
}

TEST_F(OptimisePromptTest, ThePromptsShowTheirLinesOverYesAndNo)
{
    PromptPanel* prompt = static_cast<PromptPanel*>(PanelTable[PANEL_OPTIMISE_PROMPT]);
    // The turn's prompt takes texts 0 to 2 of group 35. The start prompt's first and third lines
    // are texts 3 and 5, and the caption is text 6.
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(prompt->lines[i], InGameText(35, i));
    ASSERT_NE(prompt->list, nullptr);
    EXPECT_EQ(prompt->list->selected, 0);  // Yes
    EXPECT_EQ(OptimisePromptItems[0].id, 1);
    EXPECT_EQ(OptimisePromptItems[0].hotKey, 'Y');
    EXPECT_EQ(OptimisePromptItems[1].id, 0);
    EXPECT_EQ(OptimisePromptItems[1].hotKey, 'N');
    StartOptimisePromptPanel start;
    PanelOpen(&start);
    EXPECT_STREQ(start.lines[0], InGameText(35, 3));
    EXPECT_STREQ(start.lines[2], InGameText(35, 5));
    EXPECT_STREQ(StartOptimisePromptItems[0].label, InGameText(27, 0));
    PanelClose(&start);
}

TEST_F(OptimisePromptTest, TheStartPromptAsksOnceAndStoresTheSwitchesEitherWay)
{
    for (int key : {'Y', 'N'}) {
        SCOPED_TRACE(static_cast<char>(key));
        // The answer clears this option, as checked at the end of the pass, so it is raised again
        // for the second key.
        GameOptions.optimisePrompt = 1;
        SearchFrames = 3;
        Calls.clear();
        // The prompt drops what was pending when it opened: the key comes with its first frame.
        ingame_test::OnPresent = [key](int present) {
            if (present == 1)
                Press(key);
        };
        ingame_test::Presents = 0;
        // The call returns after the prompt has been answered, so the key cannot be pressed from
        // here; the OnPresent hook presses it from inside the call.
        AskOptimiseAtStart();
        ingame_test::OnPresent = nullptr;
        // Both answers begin with the golfer action and end with one read and store of the flags.
        // Y puts a search with a store of its own between them, so Y stores twice and N once.
        std::vector<std::string> expected = {"startGolferAction(1)"};
        if (key == 'Y') {
            for (const std::string& c : Search())
                expected.push_back(c);
            for (const char* c : {"GetGolfFlags_", "saveDriverOptions(0)", "saved lookAhead=6 ground=1"})
                expected.emplace_back(c);
        }
        for (const char* c : {"GetGolfFlags_", "saveDriverOptions(0)"})
            expected.emplace_back(c);
        // No search runs in the N pass, so its number is taken from LibraryFlags as it stands,
        // which the Y pass before it has already written to.
        expected.push_back(key == 'Y' ? "saved lookAhead=6 ground=1" : "saved lookAhead=" +
                                                                         std::to_string(LibraryFlags.values[0]) +
                                                                         " ground=1");
        EXPECT_EQ(Calls, expected);
        EXPECT_EQ(GameOptions.optimisePrompt, 0);
        // The key is let go and a frame run, so that Y is no longer down when the prompt opens for
        // N.
        Release(key);
        Frame();
        Calls.clear();
    }
}

TEST_F(OptimisePromptTest, TheCaptionIsOneLineOfFontZeroWithoutAButton)
{
    OptimisingPanel caption;
    PanelOpen(&caption);
    EXPECT_STREQ(caption.text, InGameText(35, 6));
    EXPECT_EQ(caption.widgets, nullptr);
    // A caption without a button is exactly one text line high; the message panel below has
    // widgets and adds the vertical margin.
    EXPECT_EQ(caption.h, ingame_test::FONT_LARGE_LINE);
    // GetTextWidth takes no font, so its result depends on the selection made here.
    SelectGameFont(-1, 0, 0);
    EXPECT_EQ(caption.w, GetTextWidth(caption.text) + (2 * UiLayout[TextMarginX]));
    // The mask keeps the low twelve bits, so flags above them do not affect the comparison.
    EXPECT_EQ(caption.flags & 0x0FFF, 0xD03);
    PanelClose(&caption);
    MessagePanel message;
    message.text = "Hello";
    PanelOpen(&message);
    EXPECT_NE(message.widgets, nullptr);
    EXPECT_EQ(message.h, ingame_test::FONT_LARGE_LINE + UiLayout[TextMarginY]);
    PanelClose(&message);
    // The search's caption reaches the screen: both buffers before the search starts.
    ingame_test::Presents = 0;
    Calls.clear();
    RunOptimise();
    // The count is read after the whole run, so it also shows that waiting for the search presents
    // nothing more.
    EXPECT_EQ(ingame_test::Presents, 2);
    EXPECT_EQ(Calls.front(), "StartOptimise_");
}
