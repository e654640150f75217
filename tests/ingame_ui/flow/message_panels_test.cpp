// The replay menu and the message panel as the game runs them: a view by its key, no
// view by Escape or the OK button, no menu with the fixed camera; a message sized to
// its text and cut to the screen, and closing the window ignored while it shows.
#include "host/window/virtual_keys.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/widgets.h"
#include "platform/display/main_window.h"
#include "session/session_driver.h"
#include "simulation/shot/play_shot.h"
#include "tests/ingame_ui/flow/flow_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace flow_test;
using namespace ingame_test;

// Runs the replay menu and the message panel through their own loops, with the player's input
// scripted by frame. EachFrame hooks the present callback and counts from the current present, so
// the first frame of a run is 1; the script must be set before the blocking call and hold an input
// that ends it. The outcome is read from the return value, ReplayViewScriptIndex and the window's
// request flags. Layout is checked on panels opened and closed by hand, without a loop.
class MessagePanelsTest : public FlowTest {
protected:
    static void EachFrame(std::function<void(int frame)> f)
    {
        const int base = Presents;
        OnPresent = [f, base](int present) { f(present - base); };
    }
};

TEST_F(MessagePanelsTest, TheReplayMenuTakesAViewByItsKey)
{
    // The start value differs from both the chosen view and REPLAY_VIEW_NONE, so a run that left
    // the index alone would be noticed.
    ReplayViewScriptIndex = 3;
    EachFrame([](int frame) {
        if (frame == 2)
            Tap('3');
    });
    EXPECT_EQ(RunReplayMenu(), 1);
    // Ids start at 12 and keys at '1', so '3' is the third view: 12 + 2 = 14.
    EXPECT_EQ(ReplayViewScriptIndex, 14);
}

TEST_F(MessagePanelsTest, EscapeOrTheOkButtonLeaveWithoutAView)
{
    ReplayViewScriptIndex = 3;
    EachFrame([](int frame) {
        if (frame == 2)
            Tap(HOST_KEY_ESCAPE);
    });
    EXPECT_EQ(RunReplayMenu(), 0);
    EXPECT_EQ(ReplayViewScriptIndex, REPLAY_VIEW_NONE);

    // The panel's OK button: its middle, on the box's bottom edge.
    ReplayMenuPanel probe;
    // The probe is opened just to learn where the button stands, and closed before the real run
    // opens a panel of its own.
    probe.Open();
    ASSERT_NE(probe.widgets, nullptr);
    const Widget* ok = probe.widgets->widgets[0];
    const int okX = ok->x + (ok->w / 2), okY = ok->y + (ok->h / 2);
    probe.Close();
    ReplayViewScriptIndex = 3;
    EachFrame([=](int frame) {
        if (frame == 2)
            Click(okX, okY);
    });
    EXPECT_EQ(RunReplayMenu(), 0);
    EXPECT_EQ(ReplayViewScriptIndex, REPLAY_VIEW_NONE);
}

TEST_F(MessagePanelsTest, TheFixedCameraShowsNoMenu)
{
    FixedCameraMode = 1;
    ReplayViewScriptIndex = 5;
    // The answer is still 1, as if a view had been chosen, and the index set before is kept.
    EXPECT_EQ(RunReplayMenu(), 1);
    EXPECT_EQ(ReplayViewScriptIndex, 5);
    EXPECT_EQ(Presents, 0);
}

TEST_F(MessagePanelsTest, TheReplayViewsByIdAndKey)
{
    ReplayMenuPanel panel;
    panel.Open();
    ASSERT_NE(panel.items, nullptr);
    for (int i = 0; i < REPLAY_VIEW_COUNT; i++) {
        EXPECT_EQ(panel.items[i].id, 12 + i);
        EXPECT_EQ(panel.items[i].hotKey, 0x31 + i);
        EXPECT_EQ(panel.items[i].callback, ReplayViewChosen);
    }
    // The entry after the last view ends the array, so it holds one more than REPLAY_VIEW_COUNT.
    EXPECT_EQ(panel.items[REPLAY_VIEW_COUNT].type, MENU_END);
    panel.Close();
    EXPECT_EQ(panel.items, nullptr);
}

TEST_F(MessagePanelsTest, AMessageFitsItsTextAndAWideOneIsCutToTheScreen)
{
    MessagePanel panel;
    panel.text = "Player left";  // 11 characters of 12-pixel font 0, 77 pixels
    panel.Open();
    EXPECT_EQ(panel.w, 77 + (2 * UiLayout[TextMarginX]));
    EXPECT_EQ(panel.h, FONT_LARGE_LINE + UiLayout[TextMarginY]);
    EXPECT_EQ(panel.x, (640 - panel.w) / 2);
    panel.Close();

    // At 7 pixels a letter this would be 1400 wide, more than twice the screen.
    const std::string wide(200, 'w');
    panel.text = wide.c_str();
    panel.Open();
    EXPECT_EQ(panel.w, 640 - (2 * UiLayout[MarginX]));
    EXPECT_EQ(panel.x, UiLayout[MarginX]);
    ClearRecords();
    panel.Draw();
    int glyphs = 0;
    for (const Quad& q : Quads) {
        if (q.texture != FONT_TEXTURE + 0)
            continue;
        glyphs++;
        EXPECT_GE(q.x0, panel.x);
        // One glyph step is allowed past the right edge, for a letter that begins inside the box
        // and ends beyond it.
        EXPECT_LE(q.x1, panel.x + panel.w + GLYPH_STEP);
    }
    EXPECT_GT(glyphs, 0);
    EXPECT_LT(glyphs, 200);
    panel.Close();

    // No text at all is an empty line.
    panel.text = nullptr;
    panel.Open();
    EXPECT_EQ(panel.w, 2 * UiLayout[TextMarginX]);
    panel.Close();
}

TEST_F(MessagePanelsTest, ClosingTheWindowWaitsWhileAMessageShows)
{
    // The close request comes two frames before Return, so the message has to live through it and
    // end by the key.
    EachFrame([](int frame) {
        if (frame == 2)
            Close();
        if (frame == 4)
            Tap(HOST_KEY_RETURN);
    });
    RunMessagePanel("Player left");
    ASSERT_NE(TheAppWindow, nullptr);
    EXPECT_NE(TheAppWindow->requestFlags & REQUEST_ALT_F4, 0) << "the request stays for the next loop";
    EXPECT_EQ(QuitGameRequested, 0);
    // The window is shared, so a request left standing would be taken up by the next loop that
    // looks for one.
    TheAppWindow->requestFlags &= ~REQUEST_ALT_F4;
}

}  // namespace
