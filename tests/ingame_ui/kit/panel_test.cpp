// The panel framework: PanelInit and fitting, RunPanel's order and ways out, and the
// per-frame pump with the demo abort and the Alt+F4 quit menu.
#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/kit/widgets.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ingame_test;

// The top four bits survive and the lower twelve become 0x903, whatever they held: 0x5012 gives
// 0x5000 + 0x0903 = 0x5903.
TEST(PanelInit, KeepsTheTopBitsSetsTheMenuBitsAndClearsTheRest)
{
    struct {
        uint16_t before, after;
    } cases[] = {
        {0x0000, 0x0903}, {0xFFFF, 0xF903}, {0x0600, 0x0903}, {0x00FC, 0x0903},
        {0x5012, 0x5903}, {0x0400, 0x0903}, {0x8001, 0x8903}, {0x0200, 0x0903},
    };
    for (auto c : cases) {
        Panel panel;
        panel.flags = c.before;
        // Starts from another mode, so the test sees PanelInit change it.
        panel.mode = PanelModeWatch;
        PanelInit(&panel);
        EXPECT_EQ(panel.flags, c.after) << std::hex << c.before;
        EXPECT_EQ(panel.mode, PanelModeMenu);
        EXPECT_EQ(panel.x, 0);
        EXPECT_EQ(panel.y, 0);
        // Wider and higher than the 640 x 480 test screen, so a panel that sets no size of its own
        // is cut to the margins by PanelFitToScreen.
        EXPECT_EQ(panel.w, 1000);
        EXPECT_EQ(panel.h, 1000);
        EXPECT_EQ(panel.widgets, nullptr);
    }
}

class PanelTest : public InGameUiTest {};

TEST_F(PanelTest, FitToScreenCutsToTheMarginsAndCentres)
{
    Panel panel;
    panel.Open();  // the 1000 x 1000 box
    EXPECT_EQ(panel.w, 640 - (2 * UiLayout[MarginX]));
    EXPECT_EQ(panel.h, 480 - (2 * UiLayout[MarginY]));
    EXPECT_EQ(panel.x, UiLayout[MarginX]);
    EXPECT_EQ(panel.y, UiLayout[MarginY]);

    // Odd sizes show the rounding: (640 - 101) / 2 gives 269 and (480 - 51) / 2 gives 214, both
    // rounded down.
    panel.w = 101;
    panel.h = 51;
    PanelFitToScreen(&panel);
    EXPECT_EQ(panel.w, 101);
    EXPECT_EQ(panel.h, 51);
    EXPECT_EQ(panel.x, (640 - 101) / 2);
    EXPECT_EQ(panel.y, (480 - 51) / 2);
}

// Logs its operations; Draw runs the script of the next frame.
class RecordingPanel : public Panel {
public:
    void Open() override
    {
        log.push_back("Open");
        // The base Open comes first because it sets the default flags and the 1000 x 1000 box. The
        // test's own flags and size would be lost if they were set before it.
        Panel::Open();
        flags = static_cast<uint16_t>(flags | extraFlags);
        w = 200;
        h = 100;
        PanelFitToScreen(this);
        // Added after the fit, since the button is placed from the panel's final box.
        if (button)
            PanelAddNormalButton(this);
    }
    void Close() override
    {
        log.push_back("Close");
        Panel::Close();
    }
    void Activate() override
    {
        log.push_back("Activate");
        Panel::Activate();
    }
    void Deactivate() override { log.push_back("Deactivate"); }
    void Draw() override
    {
        log.push_back("Draw");
        Panel::Draw();
    }
    int Update(const InputState* input) override
    {
        log.push_back("Update");
        updates++;
        // Hands the decision to the code under test; the call is still logged and counted.
        if (base)
            return Panel::Update(input);
        // With stopAfter at 3 the first two calls answer 1 and the third 0. At -1 the panel stays
        // open until something else ends it.
        return stopAfter >= 0 && updates >= stopAfter ? 0 : 1;
    }

    std::vector<std::string> log;
    int updates = 0;
    int stopAfter = -1;  // Update answers 0 from this call on
    bool base = false;   // the base update instead
    bool button = false;
    uint16_t extraFlags = 0;
};

std::vector<std::string> Log(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

TEST_F(PanelTest, QuitAlreadyRequestedOpensAndClosesWithoutAFrame)
{
    RecordingPanel panel;
    // Set before RunPanel, so the loop ends before its first frame. The panel still gets its full
    // set of opening and closing calls, with Deactivate before Close.
    QuitGameRequested = 1;
    RunPanel(&panel);
    EXPECT_EQ(panel.log, Log({"Open", "Activate", "Deactivate", "Close"}));
    EXPECT_EQ(Presents, 0);  // no hole: no extra frame either
}

TEST_F(PanelTest, RunsUpdateThenDrawEachFrameUntilUpdateSaysZero)
{
    RecordingPanel panel;
    // The third Update answers 0 and the loop leaves before drawing, hence three updates but two
    // draws and two presents.
    panel.stopAfter = 3;
    RunPanel(&panel);
    EXPECT_EQ(panel.log, Log({"Open", "Activate", "Update", "Draw", "Update", "Draw", "Update", "Deactivate",
                              "Close"}));
    EXPECT_EQ(Presents, 2);  // no hole: the closing frame is not drawn and none follows
    EXPECT_EQ(Clears, 2);    // each drawn frame cleared first
}

TEST_F(PanelTest, EnterAndEscapeCloseEvenWhileUpdateSaysStay)
{
    for (int key : {HOST_KEY_RETURN, HOST_KEY_ESCAPE}) {
        RecordingPanel panel;
        // A key pressed at present 2 is seen in frame 3. Update runs a third time and answers 1,
        // but the loop closes on the key anyway and leaves that frame undrawn.
        OnPresent = [&](int present) {
            if (present == 2)
                Press(key);
        };
        RunPanel(&panel);
        EXPECT_EQ(panel.updates, 3) << key;  // Update saw the key first
        EXPECT_EQ(panel.log.back(), "Close");
        EXPECT_EQ(Presents, 2) << key;
        // Presents has to count from 0 in the next pass, and the release needs a frame so that the
        // next panel does not start with a key held.
        ClearRecords();
        Release(key);
        Frame();
    }
}

TEST_F(PanelTest, TheBaseUpdateClosesOnAClickOutsideOrOnTheButton)
{
    // The panel is 200 x 100 around (320, 240). Its right edge is 100 from the centre and the
    // frame adds 5, so 105 still counts as inside and 106 closes. The button case clicks 2 pixels
    // above the bottom edge.
    struct {
        const char* what;
        bool button;
        int dx, dy;  // from the panel's centre
        bool closes;
    } cases[] = {
        {"outside", false, 0, 200, true},
        {"inside", false, 10, 10, false},
        {"on the frame's edge", false, 100 + 5, 0, false},  // grown by the window frame
        {"just past the frame", false, 100 + 6, 0, true},
        {"on the button", true, 0, 50 - 2, true},
    };
    for (auto c : cases) {
        RecordingPanel panel;
        panel.base = true;
        panel.button = c.button;
        OnPresent = [&](int present) {
            if (present == 1)
                Click(320 + c.dx, 240 + c.dy);
            // A case that stays open is ended here by Escape in frame 4. A case that closes does
            // so in frame 2, right after the click, and does not get this far.
            if (present == 3) {
                Release(1);
                Press(HOST_KEY_ESCAPE);
            }
        };
        RunPanel(&panel);
        EXPECT_EQ(panel.updates, c.closes ? 2 : 4) << c.what;
        ClearRecords();
        // Repeated for the cases that closed before present 3, where the mouse button is still
        // down.
        Release(1);
        Release(HOST_KEY_ESCAPE);
        Frame();
    }
}

TEST_F(PanelTest, APanelWithoutTheUiPumpIgnoresAltF4AndTheDemo)
{
    RecordingPanel panel;
    // Open merges this flag in after the base has set its defaults.
    panel.extraFlags = PanelFlagNoUiPump;
    panel.stopAfter = 4;
    DemoMode = 1;
    OnPresent = [&](int present) {
        if (present == 1)
            Close();
        if (present == 2)
            Press('K');
    };
    RunPanel(&panel);
    // Neither the close request nor the key ends the loop; only stopAfter does.
    EXPECT_EQ(panel.updates, 4);
    EXPECT_EQ(QuitGameRequested, 0);
    // Without the pump nothing takes the request up, so the bit is still set and the test clears
    // it itself.
    EXPECT_TRUE(TheAppWindow->requestFlags & REQUEST_ALT_F4);
    TheAppWindow->requestFlags = 0;
}

TEST_F(PanelTest, TheDemoEndsOnAKeyOrAMouseMoveAndTheFrameIsStillDrawn)
{
    for (int byMouse = 0; byMouse < 2; byMouse++) {
        RecordingPanel panel;
        DemoMode = 1;
        // The first pass leaves this at 1, and RunPanel would then open and close the second panel
        // without a frame.
        QuitGameRequested = 0;
        OnPresent = [&](int present) {
            if (present == 2) {
                if (byMouse)
                    MoveMouse(100, 100);
                else
                    Press('K');
            }
        };
        RunPanel(&panel);
        EXPECT_EQ(QuitGameRequested, 1) << byMouse;
        EXPECT_EQ(panel.updates, 2) << byMouse;  // the pump took the third frame over
        EXPECT_EQ(Presents, 3) << byMouse;       // which is still drawn
        ClearRecords();
        Release('K');
        Frame();
    }
}

// Runs a panel; at present `closeAt` the window is asked to close, and the key is pressed
// in the quit menu's first frame after that.
struct QuitRun {
    int updates;
    int presents;
    uint8_t quit;
    uint32_t requestFlags;
};

class QuitMenuTest : public InGameUiTest {
protected:
    // Opens a panel that would last four updates, asks the window to close, answers the quit menu
    // with `key` and reports what is left. The menu runs inside the panel's own frame, so Presents
    // counts the frames of both.
    QuitRun Run(int key)
    {
        RecordingPanel panel;
        panel.stopAfter = 4;
        OnPresent = [&](int present) {
            if (present == 1)
                Close();
            if (present == 3)
                Press(key);
        };
        RunPanel(&panel);
        // Taken before the clean-up below, which resets the very values being reported.
        QuitRun run{panel.updates, Presents, QuitGameRequested, TheAppWindow->requestFlags};
        ClearRecords();
        Release(key);
        Frame();
        QuitGameRequested = 0;
        TheAppWindow->requestFlags = 0;
        return run;
    }
};

TEST_F(QuitMenuTest, AltF4InsideAPanelOpensTheQuitMenuOnTop)
{
    // Frame 2 of the panel runs the quit menu (its frames 2 and 3); N carries on and the
    // panel goes on to its fourth update.
    const QuitRun carryOn = Run('N');
    EXPECT_EQ(carryOn.quit, 0);
    EXPECT_EQ(carryOn.requestFlags, 0u);  // the Alt+F4 bit cleared
    EXPECT_EQ(carryOn.updates, 4);

    const QuitRun enter = Run(HOST_KEY_RETURN);  // carry on is selected
    EXPECT_EQ(enter.quit, 0);
    EXPECT_EQ(enter.updates, 4);

    // G ends the game but leaves the program running: no quit request for the window is set.
    const QuitRun game = Run('G');
    EXPECT_EQ(game.quit, 1);
    EXPECT_EQ(game.requestFlags, 0u);
    // Only the update before Alt+F4 ran, against four when the player carries on.
    EXPECT_EQ(game.updates, 1);  // the frame the pump took over is drawn, then the loop ends

    // W also ends the game, and in addition asks the whole program to quit.
    const QuitRun program = Run('W');
    EXPECT_EQ(program.quit, 1);
    EXPECT_EQ(program.requestFlags, REQUEST_QUIT);
}

TEST_F(QuitMenuTest, RunQuitMenuRunsOneOfItsOwn)
{
    OnPresent = [&](int present) {
        // The key is read in the third frame, which closes the menu undrawn, so two presents
        // remain.
        if (present == 2)
            Press('G');
    };
    RunQuitMenu();
    EXPECT_EQ(QuitGameRequested, 1);
    EXPECT_EQ(Presents, 2);
    // RunQuitMenu works on a panel of its own, so it can be used without disturbing the one in the
    // table.
    EXPECT_EQ(PanelTable[PANEL_QUIT_MENU]->widgets, nullptr);
    EXPECT_EQ(static_cast<QuitMenuPanel*>(PanelTable[PANEL_QUIT_MENU])->list, nullptr);  // not the table's
}

TEST_F(QuitMenuTest, OpensCentredWithCarryOnSelectedAndNoButton)
{
    // Opened without RunPanel, so the layout can be examined before Close takes the list away.
    QuitMenuPanel menu;
    menu.Open();
    ASSERT_NE(menu.list, nullptr);
    EXPECT_EQ(menu.list->count, 3);
    // This is a position, not an id: carry on stands last in the list but has id 0. Enter
    // therefore picks the harmless choice.
    EXPECT_EQ(menu.list->selected, 2);
    EXPECT_EQ(QuitMenuItems[2].id, 0);
    EXPECT_EQ(menu.widgets, nullptr);
    // The 0x0903 of PanelInit with 0x0400 added.
    EXPECT_EQ(menu.flags, 0x0D03);  // style 3, hot keys, no pump, slide menu
    EXPECT_EQ(menu.x, (640 - menu.w) / 2);
    // The list starts at the second line's offset, and the text margin is what remains below it.
    EXPECT_EQ(menu.h, UiLayout[LineTwoOffset] + UiLayout[TextMarginY] + MenuListTotalHeight(menu.list));
    EXPECT_EQ(menu.list->y, menu.y + UiLayout[LineTwoOffset]);
    menu.Close();
    EXPECT_EQ(menu.list, nullptr);
}

TEST_F(QuitMenuTest, TheChoicesWithATurnMenu)
{
    // With a turn menu active, carrying on must lead from the current panel back to the default
    // one; the two logs show which panel was switched off and which on.
    RecordingPanel aim, quit;
    TurnMenu turn{};
    turn.defaultPanel = &aim;
    turn.current = &quit;
    CurrentTurnMenu = &turn;
    // The items are built by hand because the callback goes by the id: 0 carries on, 1 leaves the
    // game, and 5 stands for an id it does not know.
    MenuItem carryOn{0, 0, 'N', MENU_TEXT, nullptr, 0, QuitChoiceCallback};
    QuitChoiceCallback(&carryOn);
    EXPECT_EQ(turn.current, &aim);
    EXPECT_EQ(quit.log, Log({"Deactivate"}));
    EXPECT_EQ(aim.log, Log({"Activate"}));
    EXPECT_EQ(QuitGameRequested, 0);

    // A value other than 0, so the test sees the callback reset it.
    turn.result = 7;
    MenuItem leave{1, 0, 'G', MENU_TEXT, nullptr, 0, QuitChoiceCallback};
    QuitChoiceCallback(&leave);
    EXPECT_EQ(turn.done, 1);
    EXPECT_EQ(turn.result, 0);
    EXPECT_EQ(QuitGameRequested, 1);
    EXPECT_EQ(TheAppWindow->requestFlags & REQUEST_QUIT, 0u);

    MenuItem other{5, 0, -1, MENU_TEXT, nullptr, 0, QuitChoiceCallback};
    // Both flags go back to 0, so a write by the unknown id would show.
    QuitGameRequested = 0;
    turn.done = 0;
    QuitChoiceCallback(&other);
    EXPECT_EQ(turn.done, 0);
    EXPECT_EQ(QuitGameRequested, 0);
    // The turn menu is local to this test, so the global must not keep pointing at it.
    CurrentTurnMenu = nullptr;
}

TEST(PanelTable, HoldsTheQuitMenuAtNineteenAndNothingAtTwentyThreeAndTwentyFive)
{
    // The two gaps are the panel numbers whose names the text test passes over as well.
    for (int id = 0; id < PANEL_COUNT; id++) {
        if (id == 23 || id == 25)
            EXPECT_EQ(PanelTable[id], nullptr) << id;
        else
            EXPECT_NE(PanelTable[id], nullptr) << id;
    }
    // Checks the real type of the entry, which the static_cast to QuitMenuPanel in
    // RunQuitMenuRunsOneOfItsOwn takes for granted.
    EXPECT_NE(dynamic_cast<QuitMenuPanel*>(PanelTable[PANEL_QUIT_MENU]), nullptr);
}

TEST_F(PanelTest, AStandInPanelShowsItsNameAndClosesOnItsButton)
{
    Panel* card = PanelTable[7];
    // Opened once just to learn where the button lies, then closed so that RunPanel can open it
    // afresh.
    card->Open();
    ASSERT_NE(card->widgets, nullptr);
    ASSERT_EQ(card->widgets->count, 1u);
    const Widget* button = card->widgets->widgets[0];
    EXPECT_EQ(button->y + button->h, card->y + card->h);
    EXPECT_EQ(button->x, card->x + ((card->w - button->w) / 2));
    // Copied out because Close drops the widgets, after which the button pointer can no longer be
    // used.
    const int bx = button->x, by = button->y;  // the same place at the next Open
    OnPresent = [&](int present) {
        if (present == 2)
            Click(bx + 1, by + 1);
    };
    card->Close();
    RunPanel(card);
    // The click at present 2 is handled in the third frame, which closes the panel before it is
    // drawn.
    EXPECT_EQ(Presents, 2);
    EXPECT_EQ(card->widgets, nullptr);
}

}  // namespace
