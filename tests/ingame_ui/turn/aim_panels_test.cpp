/*
 * Feeds the aim, watch, camera and arc panels one frame of input at a time and checks which panel
 * is current afterwards. A test enters a panel, clears Log, passes an InputState to Step, and then
 * reads the log and globals such as TheShotSettings, TheCamera and SwingMeter. Log is cleared
 * after entering because activating a panel can write to it. In the routing table, places and
 * actions are turned into pointer positions and key states by the two helpers of AimPanelTest; the
 * other tests build their input directly.
 */
#include <gtest/gtest.h>

#include "host/window/virtual_keys.h"
#include "ingame_ui/turn/aim_panels.h"
#include "session/game_options.h"
#include "simulation/view/camera.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "tests/ingame_ui/turn/swing_panels_fixture.h"

using namespace swing_test;

namespace {

// Where the pointer is: on the meter's centre, inside its arc, on the wind panel's button, or away
// from all of them.
enum Place { CENTRE, ARC, BUTTON, ELSEWHERE };
// A press, a hold and a release are separate actions because the panel answers each differently:
// inside the arc the first two set the power and the release does not.
enum Action { LEFT_PRESS, LEFT_HOLD, LEFT_RELEASE, RIGHT_PRESS, CTRL_HELD, ARROW_HELD };

class AimPanelTest : public SwingPanelsTest {
protected:
    // Turns a place into a pointer position. For BUTTON it searches column by column, starting one
    // pixel in from the corner, and stops at the first point outside the arc. If there is none, x
    // and y end at the far edges, and the caller's assertion on the button is there to notice.
    void PlaceAt(Place place, int& x, int& y)
    {
        switch (place) {
        case CENTRE: CentrePoint(x, y); break;
        case ARC: ArcPoint(40, x, y); break;
        case BUTTON:
            // A point of the wind panel's button that lies outside the arc.
            for (x = MeterLayout.buttonX + 1; x < MeterLayout.buttonX + MeterLayout.buttonW; ++x)
                for (y = MeterLayout.buttonY + 1; y < MeterLayout.buttonY + MeterLayout.buttonH; ++y)
                    if (!IsPointInsideMeterArc(x, y))
                        return;
            break;
        case ELSEWHERE: x = 100; y = 100; break;
        }
    }

    InputState Make(Action action, int x, int y)
    {
        switch (action) {
        case LEFT_PRESS: return Pressed(HOST_KEY_MOUSE_LEFT, x, y);
        case LEFT_HOLD: return Held(HOST_KEY_MOUSE_LEFT, x, y);
        case LEFT_RELEASE: return Released(HOST_KEY_MOUSE_LEFT, x, y);
        case RIGHT_PRESS: return Pressed(HOST_KEY_MOUSE_RIGHT, x, y);
        case CTRL_HELD: return Held(HOST_KEY_CONTROL, x, y);
        case ARROW_HELD: return Held(HOST_KEY_LEFT, x, y);
        }
        // Reached only for a value that is none of the six actions: a pointer with no key.
        return At(x, y);
    }
};

}  // namespace

TEST_F(AimPanelTest, OpensAsAPointAtTheScreenCentreWithTheHudGettingInput)
{
    for (int id : {PANEL_AIM, PANEL_WATCH}) {
        const Panel* p = PanelTable[id];
        // Half of 640 by 480. With no width the panel covers nothing, so the pointer is outside it
        // wherever it goes, and PanelFlagHudInputOutside then lets the HUD have the input. The two
        // move panels below lack that flag.
        EXPECT_EQ(p->x, 320) << id;
        EXPECT_EQ(p->y, 240) << id;
        EXPECT_EQ(p->w, 0) << id;
        EXPECT_EQ(p->flags, 3 | PanelFlagMenuHotKeys | PanelFlagHudInputOutside | PanelFlagSlideMenu) << id;
    }
    EXPECT_EQ(PanelTable[PANEL_AIM]->mode, PanelModeAim);
    EXPECT_EQ(PanelTable[PANEL_WATCH]->mode, PanelModeWatch);
    for (int id : {PANEL_CAMERA_MOVE, PANEL_ARC_MOVE}) {
        const Panel* p = PanelTable[id];
        // A border of 24 pixels on each side leaves 592 by 432.
        EXPECT_EQ(p->w, 640 - (2 * 24)) << id;
        EXPECT_EQ(p->h, 480 - (2 * 24)) << id;
        EXPECT_EQ(p->flags, 3 | PanelFlagMenuHotKeys | PanelFlagSlideMenu) << id;
    }
    EXPECT_EQ(PanelTable[PANEL_CAMERA_MOVE]->mode, PanelModeCamera);
    EXPECT_EQ(PanelTable[PANEL_ARC_MOVE]->mode, PanelModeAim);
}

TEST_F(AimPanelTest, RoutesEachPointerAndButton)
{
    // On the centre the method picks the panel: 0 and 1 lead to the take-shot panel, 2 and 3 to
    // the swing one, and the right button to the matching practice panel. Ctrl goes to the camera
    // even over the centre. A state is sent only in the rows where power or aim moves.
    struct Case {
        Place place;
        Action action;
        int method;
        int windometer;
        int panel;       // current afterwards
        int followUps;   // shot states sent
        bool powerMoves;
        bool aimMoves;
    } cases[] = {
        {CENTRE, LEFT_PRESS, 0, 0, PANEL_TAKE_SHOT, 0, false, false},
        {CENTRE, LEFT_PRESS, 1, 0, PANEL_TAKE_SHOT, 0, false, false},
        {CENTRE, LEFT_PRESS, 2, 0, PANEL_SWING_SHOT, 0, false, false},
        {CENTRE, LEFT_PRESS, 3, 0, PANEL_SWING_SHOT, 0, false, false},
        {CENTRE, RIGHT_PRESS, 0, 0, PANEL_PRACTICE, 0, false, false},
        {CENTRE, RIGHT_PRESS, 2, 0, PANEL_SWING_PRACTICE, 0, false, false},
        {ARC, LEFT_PRESS, 0, 0, PANEL_AIM, 1, true, false},
        {ARC, LEFT_HOLD, 2, 0, PANEL_AIM, 1, true, false},
        {ARC, LEFT_RELEASE, 0, 0, PANEL_AIM, 0, false, false},
        {ARC, RIGHT_PRESS, 0, 0, PANEL_CAMERA_MOVE, 0, false, false},
        {BUTTON, LEFT_PRESS, 0, 1, PANEL_AIM, 0, false, false},
        {ELSEWHERE, RIGHT_PRESS, 0, 0, PANEL_CAMERA_MOVE, 0, false, false},
        {ELSEWHERE, CTRL_HELD, 0, 0, PANEL_CAMERA_MOVE, 0, false, false},
        {CENTRE, CTRL_HELD, 2, 0, PANEL_CAMERA_MOVE, 0, false, false},
        {ELSEWHERE, ARROW_HELD, 0, 0, PANEL_AIM, 1, false, true},
        {ELSEWHERE, ARROW_HELD, 2, 1, PANEL_AIM, 1, false, true},
        {ELSEWHERE, LEFT_RELEASE, 0, 0, PANEL_AIM, 0, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        Enter(PANEL_AIM);
        SetMethod(c.method);
        GameOptions.windometerOption = static_cast<int16_t>(c.windometer);
        ShowSwingMeter();
        // Set after Enter, so 100 and 1000 are surely the values the step starts from and any
        // difference is its doing.
        TheShotSettings.power = 100;
        TheShotSettings.aim = 1000;
        Log.clear();
        int x, y;
        PlaceAt(c.place, x, y);
        // Confirms that the chosen point lies where the row claims; a changed meter layout then
        // fails here and not as a puzzling route.
        if (c.place == ARC || c.place == BUTTON)
            ASSERT_TRUE(IsPointInsideMeterArc(x, y) == (c.place == ARC));
        if (c.place == BUTTON)
            ASSERT_TRUE(IsPointInMeterButton(x, y));
        const InputState in = Make(c.action, x, y);
        Step(&in);
        EXPECT_EQ(CurrentId(), c.panel);
        int sent = 0;
        // rfind with position 0 asks whether the entry begins with this text, so other entries,
        // such as golfer actions, are not counted.
        for (const std::string& s : Log)
            sent += s.rfind("netSendShotState", 0) == 0 ? 1 : 0;
        EXPECT_EQ(sent, c.followUps);
        EXPECT_EQ(TheShotSettings.power != 100, c.powerMoves) << TheShotSettings.power;
        EXPECT_EQ(TheShotSettings.aim != 1000, c.aimMoves);
        // A row may end on another panel; going back to the default gives the next one the same
        // start.
        TurnMenuSwitchPanel(&menu, menu.defaultPanel);
    }
}

TEST_F(AimPanelTest, FollowUpSendsBeforeThePredictionAndTheCamera)
{
    Enter(PANEL_AIM);
    // Trajectory and camera are emptied so that the order can be seen: the log entry still says
    // count=0, yet both are filled once the step is over. The state was therefore sent first.
    TheTrajectory.count = 0;
    TheCamera = CameraRecord{};
    Log.clear();
    const InputState in = Held(HOST_KEY_LEFT);
    Step(&in);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0], "netSendShotState count=0");
    EXPECT_GT(TheTrajectory.count, 0);
    EXPECT_NE(TheCamera.x, 0);
}

TEST_F(AimPanelTest, DragInsideTheArcSendsOneStatePerChangedFrame)
{
    Enter(PANEL_AIM);
    int x, y;
    std::vector<int32_t> powers;
    Log.clear();
    // 40 comes twice, so the third frame leaves the power as it was. Five frames then give four
    // log entries.
    const int percents[] = {30, 40, 40, 60, 80};
    for (size_t i = 0; i < std::size(percents); ++i) {
        ArcPoint(percents[i], x, y);
        const InputState in = i == 0 ? Pressed(HOST_KEY_MOUSE_LEFT, x, y) : Held(HOST_KEY_MOUSE_LEFT, x, y);
        Step(&in);
        powers.push_back(TheShotSettings.power);
    }
    EXPECT_LT(powers[0], powers[1]);
    EXPECT_EQ(powers[1], powers[2]);
    EXPECT_LT(powers[2], powers[3]);
    EXPECT_LT(powers[3], powers[4]);
    EXPECT_EQ(Log.size(), 4u);  // the frame that did not move the power sent nothing
    EXPECT_EQ(TheShotSettings.meterPower, powers[4]);
    // The release comes three pixels away from the last point, to show that letting go does not
    // set the power again.
    const InputState up = Released(HOST_KEY_MOUSE_LEFT, x + 3, y + 3);
    Step(&up);
    EXPECT_EQ(TheShotSettings.power, powers[4]);
    EXPECT_EQ(Log.size(), 4u);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
}

TEST_F(AimPanelTest, AFrameWithoutInputStays)
{
    Enter(PANEL_AIM);
    Log.clear();
    Step(nullptr);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
    EXPECT_TRUE(Log.empty());
}

TEST_F(AimPanelTest, ActivateShowsTheMeterAndTakesTheStance)
{
    // Starts from another panel with the meter hidden, so that both the visible meter and the
    // single log entry can only come from entering the aim panel.
    Enter(PANEL_TAKE_SHOT);
    HideSwingMeter();
    Log.clear();
    Enter(PANEL_AIM);
    EXPECT_EQ(SwingMeter.meterVisible, 1);
    EXPECT_EQ(Log, std::vector<std::string>{"startGolferAction(5)"});
}

TEST_F(AimPanelTest, CtrlHandsTheCameraOverUntilTheFrameAfterItsRelease)
{
    for (int home : {PANEL_AIM, PANEL_WATCH}) {
        SCOPED_TRACE(home);
        // The camera panel goes back to the menu's default panel, so that has to be the home panel
        // under test.
        menu.defaultPanel = PanelTable[home];
        Enter(home);
        const CameraRecord before = TheCamera;
        InputState in = Held(HOST_KEY_CONTROL);
        Step(&in);
        ASSERT_EQ(CurrentId(), PANEL_CAMERA_MOVE);
        // Ctrl with the left arrow swings the user camera.
        for (int i = 0; i < 5; ++i) {
            in = Held(HOST_KEY_CONTROL);
            // Adds the arrow to an input that already holds Ctrl; without Ctrl the arrow would not
            // reach the camera.
            in.keys[HOST_KEY_LEFT].state = KEY_HELD;
            Step(&in);
            EXPECT_EQ(CurrentId(), PANEL_CAMERA_MOVE);
        }
        EXPECT_NE(TheCamera.yaw, before.yaw);
        in = Released(HOST_KEY_CONTROL);
        Step(&in);
        EXPECT_EQ(CurrentId(), home);
    }
}

TEST_F(AimPanelTest, WatchPanelHidesTheMeterAndIgnoresAiming)
{
    menu.defaultPanel = PanelTable[PANEL_WATCH];
    // Shown first, so that finding it hidden proves the panel did it.
    ShowSwingMeter();
    Enter(PANEL_WATCH);
    EXPECT_EQ(SwingMeter.meterVisible, 0);
    TheShotSettings.aim = 1000;
    Log.clear();
    for (int key : {HOST_KEY_LEFT, HOST_KEY_UP, HOST_KEY_HOME}) {
        const InputState in = Held(key);
        Step(&in);
    }
    int x, y;
    ArcPoint(60, x, y);
    const InputState drag = Pressed(HOST_KEY_MOUSE_LEFT, x, y);
    Step(&drag);
    EXPECT_EQ(TheShotSettings.aim, 1000);
    // This test never sets the power; 100 is what the setup left.
    EXPECT_EQ(TheShotSettings.power, 100);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(CurrentId(), PANEL_WATCH);
}

TEST_F(AimPanelTest, ArcMovePanelAimsWhileTheLeftButtonIsHeld)
{
    HideSwingMeter();
    Enter(PANEL_ARC_MOVE);
    EXPECT_EQ(SwingMeter.meterVisible, 1);
    TheShotSettings.aim = 1000;
    Log.clear();
    // The left button is what keeps this panel open. The arrow held with it must still move the
    // aim, and that sends exactly one state.
    InputState in = Held(HOST_KEY_MOUSE_LEFT);
    in.keys[HOST_KEY_LEFT].state = KEY_HELD;
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_ARC_MOVE);
    EXPECT_NE(TheShotSettings.aim, 1000);
    EXPECT_EQ(Log.size(), 1u);
    in = Released(HOST_KEY_MOUSE_LEFT);
    Step(&in);
    EXPECT_EQ(CurrentId(), PANEL_AIM);
}
