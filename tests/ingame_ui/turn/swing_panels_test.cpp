/*
 * Drives the take-shot, meter practice, mouse shot and swing practice panels and checks what they
 * play, what they restore and what they leave behind. A test enters a panel through the turn menu,
 * gives Step one input record per frame, then reads the current panel, the menu's done and result,
 * the shot settings and the fixture's Log. Mouse swings also need the virtual clock moved on,
 * which Pull does as it builds each record. The last two tests call the functions that freeze and
 * resume the view directly, without a panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/distance_text.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "platform/display/sprite_sets.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/turn/swing_panels.h"
#include "ingame_ui/turn/swing_view.h"
#include "ingame_ui/turn/turn_calls.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/green_overlay.h"
#include "simulation/swing/mouse_swing.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/physics/wind.h"
#include "tests/ingame_ui/turn/swing_panels_fixture.h"

using namespace swing_test;

namespace {

class SwingPanelTest : public SwingPanelsTest {
protected:
    // A function called Enter in this class would hide the fixture's Enter(int).
    InputState Enter_() { return Pressed(HOST_KEY_RETURN); }
    InputState OnCentre(int key)
    {
        int x, y;
        CentrePoint(x, y);
        return Pressed(key, x, y);
    }
    // A left press in the arc but off the centre disc.
    InputState InArc()
    {
        int x, y;
        ArcPoint(50, x, y);
        return Pressed(HOST_KEY_MOUSE_LEFT, x, y);
    }
    // The same point is the default of Pressed, so Enter_ also has its pointer outside the meter
    // and works by its key alone.
    InputState Outside() { return Pressed(HOST_KEY_MOUSE_LEFT, 100, 100); }

    SwingShotPanel& MouseShot() { return *static_cast<SwingShotPanel*>(PanelTable[PANEL_SWING_SHOT]); }
    SwingPracticePanel& Column() { return *static_cast<SwingPracticePanel*>(PanelTable[PANEL_SWING_PRACTICE]); }

    // One frame of the mouse moved by dy in relative mode, 20 ms after the last.
    InputState Pull(int dy)
    {
        // The clock moves when the record is built, not when it is stepped, so build exactly one
        // record per frame.
        AdvanceVirtualClockForTest(20);
        InputState in{};
        in.deltaY = dy;
        in.mouseMode = 1;
        return in;
    }
    // Back with the mouse pulled toward the player, then through: the frames until the
    // swing ends (or 200).
    int SwingThrough()
    {
        int frames = 0;
        // Fifteen frames of 40 make a backswing of 600 units over 300 ms.
        for (int i = 0; i < 15; ++i, ++frames) {
            const InputState in = Pull(40);
            Step(&in);
        }
        // The cap of 200 frames keeps a swing that never ends from hanging the test.
        while (frames < 200 && !menu.done && LogCount("swingEnded") == 0) {
            const InputState in = Pull(-200);
            Step(&in);
            ++frames;
            // The controller is fetched again after each Step because the step may have changed
            // the panel or dropped its controller; null ends the loop as well.
            if (!(CurrentController() && (CurrentController()->flags & MOUSE_SWING_ACTIVE)))
                break;
        }
        return frames;
    }
    // Each mouse panel holds its own controller, so the answer depends on which one is current. It
    // is null on other panels, and also when a mouse panel could not get one.
    MouseSwingController* CurrentController()
    {
        if (menu.current == &MouseShot())
            return MouseShot().controller;
        if (menu.current == &Column())
            return Column().controller;
        return nullptr;
    }
};

// The text the distance box shows for a length.
std::string DistanceText(int32_t length)
{
    char text[64];
    FormatDistance(length, text, sizeof text);
    return text;
}

}  // namespace

// ---- the take-shot panel

TEST_F(SwingPanelTest, TakeShotByEnterOrTheCentrePlaysOnceAndEndsTheTurn)
{
    for (int by : {0, 1}) {
        SCOPED_TRACE(by);
        // The first pass leaves both set, and the second has to earn them itself.
        menu.done = menu.result = 0;
        // The first pass ends on the take-shot panel, and Enter skips a panel that is already
        // current. The detour through the aim panel makes the second pass a real entry.
        Enter(PANEL_AIM);
        Enter(PANEL_TAKE_SHOT);
        // Raised so that the logged shownAgain(0) proves the panel cleared it before calling
        // PlayShot.
        ShotShownAgain = 1;
        Log.clear();
        const InputState in = by == 0 ? Enter_() : OnCentre(HOST_KEY_MOUSE_LEFT);
        Step(&in);
        EXPECT_EQ(Log, (std::vector<std::string>{"playShot(1)", "shownAgain(0)"}));
        EXPECT_EQ(ShotShownAgain, 0);
        EXPECT_EQ(menu.done, 1);
        EXPECT_EQ(menu.result, 1);
        EXPECT_EQ(CurrentId(), PANEL_TAKE_SHOT);
    }
}

TEST_F(SwingPanelTest, AShotTheGameWasLeftInEndsTheTurnWithoutAStroke)
{
    // Replaces the fixture's recorder with one that sets ShotResult to 2, which has to come out as
    // TURN_LEFT; the turn is still done.
    TheTurnCalls.playShot = [](int) { ShotResult = 2; };
    Enter(PANEL_TAKE_SHOT);
    const InputState in = Enter_();
    Step(&in);
    EXPECT_EQ(menu.done, 1);
    EXPECT_EQ(menu.result, TURN_LEFT);
}

TEST_F(SwingPanelTest, TakeShotLeavesOnAClickOutsideTheArcOnly)
{
    Enter(PANEL_TAKE_SHOT);
    // Three inputs in turn: a press in the arc, the pointer outside without a press, and a press
    // outside. The first two stay on the panel, so it takes both the press and the place to leave.
    InputState in = InArc();
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_TAKE_SHOT);
    in = At(100, 100);
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_TAKE_SHOT);
    in = Outside();
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    EXPECT_EQ(LogCount("playShot(1)"), 0);
    EXPECT_EQ(menu.done, 0);
}

TEST_F(SwingPanelTest, CameraMovesInTheMeterPanelsUnlessTheCameraIsFixed)
{
    for (int fixed : {0, 1}) {
        SCOPED_TRACE(fixed);
        FixedCameraMode = static_cast<uint8_t>(fixed);
        Enter(PANEL_TAKE_SHOT);
        const int16_t yaw = TheCamera.yaw;
        for (int i = 0; i < 5; ++i) {
            InputState in = Held(HOST_KEY_CONTROL);
            in.keys[HOST_KEY_LEFT].state = KEY_HELD;
            Step(&in);
        }
        EXPECT_EQ(TheCamera.yaw != yaw, fixed == 0);
        // The frame the camera moved did nothing else: Enter with Ctrl held plays nothing.
        InputState in = Enter_();
        // Ctrl makes this a camera frame, which swallows Enter. With the camera fixed there is
        // nothing to move, so the same input plays the shot.
        in.keys[HOST_KEY_CONTROL].state = KEY_HELD;
        Log.clear();
        Step(&in);
        EXPECT_EQ(LogCount("playShot(1)"), fixed == 0 ? 0 : 1);
        // The fixed-camera pass has just played a shot and ended the turn; the flag is cleared and
        // the default panel taken so that a further pass would start afresh.
        menu.done = 0;
        TurnMenuSwitchPanel(&menu, menu.defaultPanel);
    }
}

// ---- the meter practice panel

TEST_F(SwingPanelTest, MeterPracticeRestoresThePowerOfEntry)
{
    // 84 differs from the fixture's 100 and from the 109 the recorded swing leaves, so the value
    // read later shows where it came from.
    TheShotSettings.power = 84;
    FixedCameraMode = 1;
    Enter(PANEL_PRACTICE);
    EXPECT_EQ(BallVisible, 0);
    EXPECT_EQ(StaticViewOn, 1);
    EXPECT_EQ(PanelTable[PANEL_PRACTICE]->flags & PanelFlagSlideMenu, PanelFlagSlideMenu);
    InputState in = Enter_();
    Step(&in);
    // The power of the swing stays in place until the next swing starts or the panel is left.
    EXPECT_EQ(TheShotSettings.power, 109);
    // The second swing starts from the saved power, not from 109.
    in = OnCentre(HOST_KEY_MOUSE_LEFT);
    Step(&in);
    EXPECT_EQ(Log, (std::vector<std::string>{"takeSwing(0)", "powerAtSwing(84)", "startGolferAction(8)",
                                             "takeSwing(0)", "powerAtSwing(84)", "startGolferAction(8)"}));
    EXPECT_EQ(CurrentId(), PANEL_PRACTICE);
    in = Outside();
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    // Leaving puts the entry's power back, while the 40 and 656 the recorded swing wrote to
    // hook/slice and accuracy become 0.
    EXPECT_EQ(TheShotSettings.power, 84);
    EXPECT_EQ(TheShotSettings.hookSlice, 0);
    EXPECT_EQ(TheShotSettings.accuracy, 0);
    EXPECT_EQ(BallVisible, 1);
    EXPECT_EQ(StaticViewOn, 0);
    EXPECT_EQ(SwingMeter.needle, METER_REST);
    EXPECT_EQ(menu.done, 0);
    EXPECT_EQ(LogCount("playShot(1)"), 0);
}

TEST_F(SwingPanelTest, MeterPracticeKeepsTheLiveViewWithAMovingCamera)
{
    FixedCameraMode = 0;
    // The method is handed on to TakeSwing, so 1 is logged here where the test above has 0.
    SetMethod(1);
    Enter(PANEL_PRACTICE);
    EXPECT_EQ(StaticViewOn, 0);
    const InputState in = Enter_();
    Step(&in);
    EXPECT_EQ(LogCount("takeSwing(1)"), 1);
}

// ---- the mouse shot panel

TEST_F(SwingPanelTest, MouseShotArmsTheSwingAtOnce)
{
    // Set to 1 beforehand so that the 0 found below is the panel's doing.
    ShowTrail = 1;
    SetMethod(2);
    Enter(PANEL_SWING_SHOT);
    ASSERT_NE(MouseShot().controller, nullptr);
    EXPECT_TRUE(MouseShot().controller->flags & MOUSE_SWING_ACTIVE);
    EXPECT_TRUE(MouseShot().controller->flags & MOUSE_SWING_WAITING);
    EXPECT_EQ(MouseShot().controller->accuracyFactor, 1.0f);
    EXPECT_FLOAT_EQ(MouseShot().controller->gain, 0.12f);
    EXPECT_EQ(TheInput->mouseMode, 1);
    EXPECT_TRUE(TheDisplay->flags & CursorHidden);
    EXPECT_EQ(ShowTrail, 0);
    EXPECT_EQ(StaticViewOn, 1);
    EXPECT_EQ(LogCount("stopSpeech"), 1);
    // The slide menu is off while a swing is active and comes back when the swing is cancelled or
    // has ended.
    EXPECT_EQ(MouseShot().flags & PanelFlagSlideMenu, 0);
}

TEST_F(SwingPanelTest, MouseShotMethodThreeTakesThreeQuartersOfTheAccuracy)
{
    SetMethod(3);
    // Differs from the fixture's 0.12, which shows that the gain is read from the golfer's own
    // setting.
    GolferRoster[0].practiceSetting = 0.3f;
    Enter(PANEL_SWING_SHOT);
    ASSERT_NE(MouseShot().controller, nullptr);
    EXPECT_EQ(MouseShot().controller->accuracyFactor, 0.75f);
    EXPECT_FLOAT_EQ(MouseShot().controller->gain, 0.3f);
}

TEST_F(SwingPanelTest, RightPressDuringTheSwingCancelsIt)
{
    SetMethod(2);
    Enter(PANEL_SWING_SHOT);
    InputState in = Pull(30);
    Step(&in);
    ASSERT_TRUE(MouseShot().controller->flags & MOUSE_SWING_ACTIVE);
    in = Pressed(HOST_KEY_MOUSE_RIGHT);
    Step(&in);
    // Cancelling clears the active flag but keeps the controller and the panel, which is why a
    // click can arm the swing again further down.
    EXPECT_FALSE(MouseShot().controller->flags & MOUSE_SWING_ACTIVE);
    EXPECT_EQ(MouseShot().flags & PanelFlagSlideMenu, PanelFlagSlideMenu);
    EXPECT_EQ(CurrentId(), PANEL_SWING_SHOT);
    EXPECT_EQ(menu.done, 0);
    // The pointer waits on the meter's centre: the next frame reads it there.
    const InputState* read = Frame();
    // Frame returns the input read for a real frame, so the pointer's place can be checked; the
    // records given to Step are made by hand and would not show it.
    EXPECT_EQ(read->mouseX, MeterLayout.cx);
    EXPECT_EQ(read->mouseY, MeterLayout.cy);
    // A click on the centre swings again, with the slide menu off.
    in = OnCentre(HOST_KEY_MOUSE_LEFT);
    Step(&in);
    EXPECT_TRUE(MouseShot().controller->flags & MOUSE_SWING_ACTIVE);
    EXPECT_EQ(MouseShot().flags & PanelFlagSlideMenu, 0);
}

TEST_F(SwingPanelTest, TheEndOfTheMouseSwingPlaysTheShot)
{
    SetMethod(2);
    ShowTrail = 1;
    Enter(PANEL_SWING_SHOT);
    ShotShownAgain = 1;
    SwingThrough();
    ASSERT_EQ(menu.done, 1);
    EXPECT_EQ(menu.result, 1);
    EXPECT_EQ(Log.back(), "shownAgain(0)");
    // The mouse swing has already set the shot, so PlayShot gets 0 here, where the take-shot panel
    // passes 1.
    EXPECT_EQ(LogCount("playShot(0)"), 1);
    EXPECT_EQ(ShowMeterAfterShot, 1);
    EXPECT_GT(TheShotSettings.power, 0);
    EXPECT_EQ(MouseShot().flags & PanelFlagSlideMenu, PanelFlagSlideMenu);
    // The turn ends: the trail stays off, the pointer is given back.
    const int32_t power = TheShotSettings.power;
    // Deactivated by hand to act out the end of the turn; the menu's current panel is then cleared
    // so that it no longer refers to a panel already deactivated.
    MouseShot().Deactivate();
    menu.current = nullptr;
    // After a shot the trail stays off and the swing's power is kept. Leaving without a shot, as
    // in the next test, restores both.
    EXPECT_EQ(ShowTrail, 0);
    EXPECT_EQ(TheShotSettings.power, power);
    EXPECT_EQ(MouseShot().controller, nullptr);
    EXPECT_EQ(TheInput->mouseMode, 0);
    EXPECT_EQ(StaticViewOn, 0);
}

TEST_F(SwingPanelTest, LeavingTheMouseShotWithoutAShotRestores)
{
    SetMethod(2);
    TheShotSettings.power = 77;
    ShowTrail = 1;
    Enter(PANEL_SWING_SHOT);
    InputState in = Pull(30);
    Step(&in);
    in = Pressed(HOST_KEY_MOUSE_RIGHT);
    Step(&in);  // cancelled: power 0
    EXPECT_EQ(TheShotSettings.power, 0);
    in = Outside();
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    // The power comes from the value saved on entry, not from the 0 the cancel left.
    EXPECT_EQ(TheShotSettings.power, 77);
    EXPECT_EQ(TheShotSettings.accuracy, 0);
    EXPECT_EQ(ShowTrail, 1);
    EXPECT_EQ(StaticViewOn, 0);
    EXPECT_EQ(TheInput->mouseMode, 0);
    EXPECT_FALSE(TheDisplay->flags & CursorHidden);
    EXPECT_EQ(MouseShot().controller, nullptr);
    EXPECT_EQ(SwingMeter.meterVisible, 1);  // the aim panel shows it again
    EXPECT_EQ(LogCount("playShot(0)"), 0);
}

TEST_F(SwingPanelTest, NoControllerGivesTheAimPanelBack)
{
    SetMethod(2);
    // Stays set for both mouse panels tried below.
    FailSwingControllerForTest = true;
    Enter(PANEL_SWING_SHOT);
    EXPECT_EQ(MouseShot().controller, nullptr);
    // The panel is current for a while without a controller, so Draw has to cope with null.
    MouseShot().Draw();
    const InputState in = Enter_();
    // Entering does not bounce back by itself; the next frame's input does, even when it is Enter.
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    EXPECT_EQ(TheInput->mouseMode, 0);
    Enter(PANEL_SWING_PRACTICE);
    Column().Draw();
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
}

// ---- the swing practice panel and its column

TEST_F(SwingPanelTest, ColumnStandsLeftOfTheModeButtonAboveTheMeter)
{
    SwingPracticePanel& c = Column();
    // The knob is 16 wide in the test set, "44" 14 in font 3: 16 + 2 made odd.
    EXPECT_EQ(c.w, 19);
    // That is 102 in all: 32 for two buttons, 60 for the space between them and 10 under the
    // bottom one.
    EXPECT_EQ(c.h, 16 + 16 + (4 * 15) + 10);
    EXPECT_EQ(c.flags, 0x12 | PanelFlagMenuHotKeys | PanelFlagHudInputOutside);
    SetMethod(2);
    Enter(PANEL_SWING_PRACTICE);
    EXPECT_EQ(c.x, 600 - 19);
    EXPECT_EQ(c.y, MeterLayout.cy - MeterLayout.r - c.h - 15);
    EXPECT_EQ(c.topButton.y, c.y + 1);
    EXPECT_EQ(c.topButton.x, c.x + 1);
    EXPECT_EQ(c.bottomButton.y, c.y + c.h - 16 - 10);
    // The track is where the knob's middle may go. It starts half a knob, 8, below the top button
    // and is 60 - 16 - 1 = 43 long, so the 16-high knob runs from the top button's lower edge at
    // c.y + 17 to the bottom button's upper edge at c.y + 76.
    EXPECT_EQ(c.track.y, c.topButton.y + 16 + 8);
    EXPECT_EQ(c.track.h, (4 * 15) - 16 - 1);
    EXPECT_EQ(c.track.w, 16);
    EXPECT_EQ(c.knob.x, c.track.x);
    EXPECT_EQ(BallVisible, 0);
    EXPECT_EQ(c.flags & PanelFlagSlideMenu, 0);
    EXPECT_TRUE(c.controller->flags & MOUSE_SWING_PRACTICE);
}

TEST_F(SwingPanelTest, ColumnWidthTakesTheDigitsWhenWiderAndStaysOdd)
{
    SwingPracticePanel& c = Column();
    // The width is worked out in Open, so the panel is closed and opened again around the change
    // of sprites.
    c.Close();
    SpriteSet* const set = InGameSprites;
    InGameSprites = nullptr;  // no pictures: the digits, 14 wide, + 2, made odd
    c.Open();
    EXPECT_EQ(c.w, 17);
    c.Close();
    InGameSprites = set;
}

TEST_F(SwingPanelTest, KnobAndNumberAtTheEnds)
{
    SetMethod(2);
    Enter(PANEL_SWING_PRACTICE);
    SwingPracticePanel& c = Column();
    // 0.40 is the upper end of the range and 0.01 the lower. Values beyond them are held, so 2.0
    // gives the same place as 0.40. The 8 is half the knob's height, since the knob is centred on
    // the track.
    EXPECT_EQ(c.KnobY(0.40f), c.track.y - 8);
    EXPECT_EQ(c.KnobY(0.01f), c.track.y + c.track.h - 8);
    EXPECT_EQ(c.KnobY(2.0f), c.track.y - 8);
    EXPECT_EQ(c.KnobY(-1.0f), c.track.y + c.track.h - 8);
    EXPECT_EQ(PracticeSettingNumber(0.40f), 40);
    EXPECT_EQ(PracticeSettingNumber(0.01f), 1);
    EXPECT_EQ(PracticeSettingNumber(0.12f), 12);
    // Drawn: the knob where KnobY puts it, two digits for 0.40.
    GolferRoster[0].practiceSetting = 0.40f;
    // An idle frame with the pointer away from the column lets the panel take up the new setting
    // before it is drawn.
    const InputState none = At(300, 300);
    Step(&none);
    ClearRecords();
    c.Draw();
    bool knob = false;
    // Frame 103 is the knob's picture. All quads are searched because the column draws other
    // pictures too.
    for (const ingame_test::Quad& q : ingame_test::Quads)
        knob |= ingame_test::FrameAt(q) == 103 && q.y0 == c.track.y - 8;
    EXPECT_TRUE(knob);
    EXPECT_EQ(GlyphsOf(3), 2);
}

TEST_F(SwingPanelTest, ArrowsAndButtonsStepTheSettingAndStopAtTheEnds)
{
    SetMethod(2);
    GolferRoster[0].practiceSetting = 0.38f;
    Enter(PANEL_SWING_PRACTICE);
    SwingPracticePanel& c = Column();
    // The arrow keys work while the swing armed on entry is still active, unlike clicks on the
    // column.
    InputState in = Pressed(HOST_KEY_UP);
    Step(&in);
    // One step is 0.0195, a twentieth of the range of 0.39. From 0.38 the first step gives 0.3995;
    // the second would give 0.419 and is held at 0.40.
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.38f + 0.0195f);
    Step(&in);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.40f);
    // The top button while no swing is in progress: the controller's swing is cancelled first.
    in = Pressed(HOST_KEY_MOUSE_RIGHT);
    Step(&in);
    // With a swing still active the click on the top button would be ignored, and the check for
    // 0.40 would pass without testing the button.
    ASSERT_FALSE(c.controller->flags & MOUSE_SWING_ACTIVE);
    in = Pressed(HOST_KEY_MOUSE_LEFT, c.topButton.x + 2, c.topButton.y + 2);
    Step(&in);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.40f);
    GolferRoster[0].practiceSetting = 0.03f;
    in = Pressed(HOST_KEY_MOUSE_LEFT, c.bottomButton.x + 2, c.bottomButton.y + 2);
    Step(&in);
    // This leaves 0.0105. The Down key that follows would give -0.009, so the setting stops at
    // 0.01.
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.03f - 0.0195f);
    in = Pressed(HOST_KEY_DOWN);
    Step(&in);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.01f);
    // The controller's gain follows the setting at once, so the next swing uses the new value.
    EXPECT_FLOAT_EQ(c.controller->gain, 0.01f);
    EXPECT_EQ(CurrentId(), PANEL_SWING_PRACTICE);
}

TEST_F(SwingPanelTest, TrackClickMapsLinearly)
{
    SetMethod(2);
    Enter(PANEL_SWING_PRACTICE);
    SwingPracticePanel& c = Column();
    // Entry arms a swing; it is cancelled first so that the column takes clicks.
    InputState in = Pressed(HOST_KEY_MOUSE_RIGHT);
    Step(&in);
    // The top of the track is 0.40 and its bottom 0.01. For the middle, 43 / 2 is 21 in whole
    // numbers, so the setting is 0.40 - 21 * 0.39 / 43, about 0.2095 and not exactly half the
    // range.
    struct { int dy; float s; } cases[] = {
        {0, 0.40f}, {c.track.h, 0.01f}, {c.track.h / 2, 0.40f - ((c.track.h / 2) * 0.39f) / c.track.h}};
    for (auto k : cases) {
        in = Pressed(HOST_KEY_MOUSE_LEFT, c.track.x + 1, c.track.y + k.dy);
        Step(&in);
        EXPECT_NEAR(GolferRoster[0].practiceSetting, k.s, 1e-5) << k.dy;
    }
    // While a swing is in progress the column takes no clicks.
    GolferRoster[0].practiceSetting = 0.2f;
    in = Enter_();
    Step(&in);
    ASSERT_TRUE(c.controller->flags & MOUSE_SWING_ACTIVE);
    in = Pressed(HOST_KEY_MOUSE_LEFT, c.track.x + 1, c.track.y);
    Step(&in);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.2f);
}

TEST_F(SwingPanelTest, TrackWithoutLengthChangesNothing)
{
    SwingPracticePanel& c = Column();
    // The track is laid out in Open, so the knob's height has to change while the panel is closed.
    c.Close();
    // A knob as tall as the space between the buttons leaves a track of length -1.
    InGameSprite(103)->height = 60;
    c.Open();
    SetMethod(2);
    GolferRoster[0].practiceSetting = 0.25f;
    Enter(PANEL_SWING_PRACTICE);
    // 60 between the buttons, less 60 for the knob, less 1.
    EXPECT_EQ(c.track.h, -1);
    // With no length to move along, the knob stays centred on the track's start: half of 60 above
    // it.
    EXPECT_EQ(c.KnobY(0.25f), c.track.y - 30);
    InputState in = Pressed(HOST_KEY_MOUSE_RIGHT);
    Step(&in);
    in = Pressed(HOST_KEY_MOUSE_LEFT, c.track.x + 1, c.track.y);
    Step(&in);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.25f);
    EXPECT_FALSE(std::isnan(c.controller->gain));
    c.Draw();
    // The sprite belongs to the shared set, so its height is put back.
    InGameSprite(103)->height = 16;
}

TEST_F(SwingPanelTest, PracticeSettingFromFilesIsHeldInRange)
{
    // Numbers outside the range, infinity included, go to the nearer end. NaN compares false with
    // everything and has no nearer end, so it becomes the default 0.12, as does a missing golfer.
    struct { float in, out; } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.12f}, {5.0f, 0.40f}, {-1.0f, 0.01f},
        {std::numeric_limits<float>::infinity(), 0.40f}, {0.2f, 0.2f}, {0.0f, 0.01f}};
    for (auto k : cases) {
        GolferRoster[0].practiceSetting = k.in;
        EXPECT_FLOAT_EQ(PracticeSettingOf(&GolferRoster[0]), k.out) << k.in;
    }
    EXPECT_FLOAT_EQ(PracticeSettingOf(nullptr), 0.12f);
    // The column writes the held value back every frame.
    SetMethod(2);
    GolferRoster[0].practiceSetting = std::numeric_limits<float>::quiet_NaN();
    Enter(PANEL_SWING_PRACTICE);
    const InputState none = At(300, 300);
    Step(&none);
    EXPECT_FLOAT_EQ(GolferRoster[0].practiceSetting, 0.12f);
    EXPECT_FLOAT_EQ(Column().controller->gain, 0.12f);
}

TEST_F(SwingPanelTest, APracticeSwingShowsItsLengthWithoutWind)
{
    SetMethod(2);
    // Gives the wind enough strength to change the flight, so that leaving it out can be noticed.
    TheWindState.currentStrength = TheWindState.flightStrength = 0x10000;
    TheShotSettings.power = 90;
    Enter(PANEL_SWING_PRACTICE);
    SwingPracticePanel& c = Column();
    // No length is shown until a practice swing has finished.
    EXPECT_EQ(c.distanceShown, 0);
    SwingThrough();
    ASSERT_EQ(c.distanceShown, 1);
    EXPECT_EQ(menu.done, 0);
    EXPECT_EQ(CurrentId(), PANEL_SWING_PRACTICE);
    EXPECT_EQ(c.flags & PanelFlagSlideMenu, PanelFlagSlideMenu);
    EXPECT_EQ(WindOnFlight, 0);
    // Kept now, because the predictions below overwrite the trajectory.
    const int32_t length = TheTrajectory.shotLength;
    EXPECT_GT(length, 0);
    // The same shot predicted again without wind gives the length shown; the wind would
    // have changed it.
    const SavedShotState practised = TheSavedShotState;
    // Wind is switched on for this prediction to show that the length depends on it; otherwise the
    // match without wind would prove nothing.
    WindOnFlight = 1;
    PredictShot();
    RestoreShotState();
    EXPECT_NE(TheTrajectory.shotLength, length);
    // Both predictions have to start from the same saved shot. Otherwise a different length could
    // come from a changed state and not from the wind.
    TheSavedShotState = practised;
    WindOnFlight = 0;
    PredictShot();
    RestoreShotState();
    EXPECT_EQ(TheTrajectory.shotLength, length);
    EXPECT_STREQ(c.distancePanel.value, DistanceText(length).c_str());
    EXPECT_EQ(c.distancePanel.y, 24);
    // Leaving puts the controls back and shows the trail again.
    const InputState out = Outside();
    Step(&out);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    EXPECT_EQ(TheShotSettings.power, 90);
    EXPECT_EQ(ShowTrail, 1);
    EXPECT_EQ(BallVisible, 1);
    EXPECT_EQ(TheInput->mouseMode, 0);
    // A practice swing moves no ball for real: PlayShot is not called, even though a full swing
    // was made.
    EXPECT_EQ(LogCount("playShot(0)"), 0);
}

// ---- freezing the view for a mouse swing

TEST_F(SwingPanelTest, FreezeRule)
{
    // The view freezes, as mode 2 with the meter's square on, when both the swing animation and
    // the driver's whole-view redraw are off. Either one alone is enough to keep mode 0.
    struct { int animation, redraws, mode, squareOn; } cases[] = {
        {0, 0, 2, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
    for (auto k : cases) {
        // The trace shows the two inputs as digits: 10 means animation on and redraws off.
        SCOPED_TRACE(k.animation * 10 + k.redraws);
        GameOptions.swingAnimation = static_cast<int16_t>(k.animation);
        block.drivers[0].redrawWholeView = k.redraws;
        // 7 is neither of the expected results, so the mode found afterwards was written by the
        // call. It also appears in drawGameView(7), which shows that the view is drawn before the
        // mode changes.
        menu.viewMode = 7;
        Log.clear();
        // Presents keeps counting through the cases, so the difference is compared.
        const int presents = ingame_test::Presents;
        FreezeViewForSwing();
        EXPECT_EQ(menu.viewMode, k.mode);
        EXPECT_EQ(ingame_test::Presents - presents, 2);
        // The turn drawn and presented twice, the golfers paused meanwhile.
        std::vector<std::string> expected{"PauseGolf_(1)", "drawGameView(7)", "drawGameView(7)", "PauseGolf_(0)"};
        // In the recorder's notation 2 means the square is turned on. It comes last, after the
        // golfers are released.
        if (k.squareOn)
            expected.push_back("SwingometerTime_(2)");
        EXPECT_EQ(Log, expected);
    }
}

TEST_F(SwingPanelTest, ResumeViewAfterSwing)
{
    menu.viewMode = 2;
    Log.clear();
    ResumeViewAfterSwing();
    // The 0 is logged when all five arguments are zero, which takes the square away; the golfers
    // are released after that.
    EXPECT_EQ(Log, (std::vector<std::string>{"SwingometerTime_(0)", "PauseGolf_(0)"}));
    EXPECT_EQ(menu.viewMode, 0);
}
