/*
 * Runs the four panels a player swings in: shot and practice, each with the swing meter or with
 * the mouse. Update returns 1 to stay and 0 to leave. The mouse panels own a controller from
 * Activate to Deactivate and step it until StepMouseSwing returns 0, which ends the swing. A
 * finished shot goes to playShot and closes the turn through CurrentTurnMenu; practice puts the
 * saved power back and clears the swing error instead. Ball, trail, view and shot settings are
 * shared globals, so an Activate that changes them relies on the matching Deactivate.
 */
#include "ingame_ui/turn/swing_panels.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/slide_menu.h"
#include "ingame_ui/turn/swing_view.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/cursor.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/display/sprite_sets.h"
#include "session/golfer_profile.h"
#include "simulation/swing/aiming.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/view/green_overlay.h"
#include "simulation/swing/mouse_swing.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/swing_meter.h"

// Makes CreateSwingController return null, as it does when memory runs out.
bool FailSwingControllerForTest;

void ResetSwingPanelGlobals()
{
    ShowMeterAfterShot = 0;
    ModeButtonLeft = 0;
    FailSwingControllerForTest = false;
}

namespace {

// The slide menu flag is left out because SwingShotPanel turns it on and off with the swing; the
// meter panels add it when they open.
constexpr uint16_t SHOT_PANEL_FLAGS = 3 | PanelFlagMenuHotKeys | PanelFlagHudInputOutside;
constexpr uint16_t COLUMN_STYLE = 0x12;  // tiled centre and drop shadow, no frame
constexpr float DEFAULT_PRACTICE_SETTING = 0.12f;
// Must equal PRACTICE_SETTING_MAX minus PRACTICE_SETTING_MIN: KnobY and the click on the track are
// each other's inverse only then.
constexpr float SETTING_SPAN = 0.39f;
constexpr int COLUMN_FONT = 3;

// The column's pictures in the in-game sprite set.
constexpr int FRAME_COLUMN_UP = 100;
constexpr int FRAME_COLUMN_DOWN = 101;
constexpr int FRAME_COLUMN_TRACK = 102;
constexpr int FRAME_COLUMN_KNOB = 103;

// These panels have no box of their own, hence the zero size; their Draw paints no frame.
void OpenShotPanel(Panel* panel, uint16_t flags, uint8_t mode)
{
    PanelInit(panel);
    panel->w = 0;
    panel->h = 0;
    panel->flags = flags;
    panel->mode = mode;
    PanelFitToScreen(panel);
}

bool CameraHeld(const InputState* input)
{
    return KeyIsHeld(input, HOST_KEY_MOUSE_RIGHT) || KeyIsHeld(input, HOST_KEY_CONTROL);
}

// The user camera moves while the right button or Ctrl is held, when allowed; 1 when it
// moved (the frame then does nothing else).
int CameraStep(const InputState* input, bool allowed)
{
    if (allowed && CameraHeld(input)) {
        UpdateUserCamera(input);
        return 1;
    }
    // The camera is updated on idle frames too, with null in place of input.
    UpdateUserCamera(nullptr);
    return 0;
}

// A left press outside the meter's arc leaves; anything else stays.
int LeaveRule(const InputState* input)
{
    // Reads the mouse position, so callers must rule out null input first.
    if (KeyWentDown(input, HOST_KEY_MOUSE_LEFT) && !IsPointInsideMeterArc(input->mouseX, input->mouseY))
        return 0;
    return 1;
}

bool PressOnMeterCentre(const InputState* input, int key)
{
    return KeyWentDown(input, key) && IsPointInMeterCentre(input->mouseX, input->mouseY);
}

bool SwingActive(const MouseSwingController* controller)
{
    return controller && (controller->flags & MOUSE_SWING_ACTIVE) != 0;
}

// A shot the game was left in (ShotResult 2) is no stroke to record.
void EndTurnWithStroke()
{
    if (CurrentTurnMenu) {
        CurrentTurnMenu->done = 1;
        CurrentTurnMenu->result = ShotResult == 2 ? TURN_LEFT : TURN_STROKE;
    }
}

// Lets SwingShotPanel::Deactivate tell a played shot from one the player backed out of.
bool TurnDone()
{
    return CurrentTurnMenu && CurrentTurnMenu->done;
}

void HideTurnSlideMenu()
{
    if (CurrentTurnMenu && CurrentTurnMenu->slide)
        SlideMenuHide(CurrentTurnMenu->slide);
}

void PointerToMeterCentre()
{
    // Leaves the pointer where the next click begins a swing.
    SetCursorPosClient(MeterLayout.cx, MeterLayout.cy);
}

// The static view of a mouse swing: the behind-the-golfer camera held still.
void StaticViewForMouseSwing()
{
    // A view that is already static is left as it is. Otherwise camera mode 0 is set first, so
    // that the view held still is that one.
    if (StaticViewOn)
        return;
    if (CurrentCameraMode != 0)
        SetCameraMode(0);
    SetStaticView(1);
}

// A new controller; null when it cannot be had.
MouseSwingController* CreateSwingController(bool practice)
{
    // The nothrow form turns a failed allocation into null; the panel's Update then returns 0 and
    // leaves.
    MouseSwingController* controller = FailSwingControllerForTest ? nullptr : new (std::nothrow) MouseSwingController;
    if (!controller)
        return nullptr;
    if (practice)
        SetSwingControllerFlag(*controller, 1);
    return controller;
}

// Its reset begins the swing at once; then the golfer's setting.
void ArmSwingController(MouseSwingController* controller, float setting)
{
    if (!controller)
        return;
    controller->ResetMouseSwing();
    // Written after the reset, so that the reset cannot undo it; the same holds for
    // accuracyFactor.
    controller->gain = setting;
    if (CurrentSwingMethod() == 3)
        controller->accuracyFactor = 0.75f;
}

void FreeSwingController(MouseSwingController*& controller)
{
    if (!controller)
        return;
    // Shut down before it is deleted. The pointer is nulled, so Close may call this again after
    // Deactivate.
    controller->ShutdownMouseSwing();
    delete controller;
    controller = nullptr;
}

// The end of every mouse panel: the pointer back as the player left it.
void GiveMouseBack()
{
    ShowMouseCursor(1);
    SetMouseMode(0);
    ResumeViewAfterSwing();
}

void ClearSwingError()
{
    // Power is not touched here; callers put their saved value back themselves.
    TheShotSettings.accuracy = 0;
    TheShotSettings.hookSlice = 0;
}

// Edges included; a rectangle of negative height still takes the line between its ends.
bool InRect(int px, int py, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // With y 20 and h -5 the range runs from 15 to 20. The sensitivity track can have such a
    // height when space is short.
    const int32_t top = h < 0 ? y + h : y, bottom = h < 0 ? y : y + h;
    return px >= x && px <= x + w && py >= top && py <= bottom;
}

void DrawPiece(const ColumnPiece& piece)
{
    if (piece.sprite)
        DrawSpriteStretchedKeyed(piece.sprite, piece.x, piece.y, piece.w, piece.h);
}

}  // namespace

float PracticeSettingOf(const GolferProfile* golfer)
{
    if (!golfer)
        return DEFAULT_PRACTICE_SETTING;
    const float s = golfer->practiceSetting;
    // Tested first, because comparisons with NaN are false and it would pass both limits below.
    if (std::isnan(s))
        return DEFAULT_PRACTICE_SETTING;
    if (s < PRACTICE_SETTING_MIN)
        return PRACTICE_SETTING_MIN;
    if (s > PRACTICE_SETTING_MAX)
        return PRACTICE_SETTING_MAX;
    return s;
}

int PracticeSettingNumber(float setting)
{
    // The fraction is cut off, not rounded: 0.255 shows as 25.
    return static_cast<int>(setting * 100.0f);
}

// ---- the swing meter's shot

void TakeShotPanel::Open()
{
    OpenShotPanel(this, SHOT_PANEL_FLAGS | PanelFlagSlideMenu, PanelModeTakeShot);
}

void TakeShotPanel::Activate()
{
    ShowSwingMeter();
}

void TakeShotPanel::Deactivate()
{
    ShowSwingMeter();
}

void TakeShotPanel::Draw()
{
    PanelDrawWidgets(this);
}

int TakeShotPanel::Update(const InputState* input)
{
    if (!input)
        return 1;
    // A frame that moves the camera ends here, so a press in the same frame starts no shot.
    if (CameraStep(input, !FixedCameraMode))
        return 1;
    if (PressOnMeterCentre(input, HOST_KEY_MOUSE_LEFT) || KeyWentDown(input, HOST_KEY_RETURN)) {
        // Cleared before and after, so that neither an old value nor one set during the shot
        // carries over.
        ShotShownAgain = 0;
        TheTurnCalls.playShot(1);
        ShotShownAgain = 0;
        // Has to follow playShot, as it reads ShotResult.
        EndTurnWithStroke();
        return 1;
    }
    return LeaveRule(input);
}

// ---- the swing meter's practice

void PracticePanel::Open()
{
    OpenShotPanel(this, SHOT_PANEL_FLAGS | PanelFlagSlideMenu, PanelModePractice);
}

void PracticePanel::Activate()
{
    if (FixedCameraMode && !StaticViewOn)
        SetStaticView(1);
    BallVisible = 0;
    ShowSwingMeter();
    // Taken before any practice swing can change it; Update and Deactivate both go back to this
    // value.
    savedPower = TheShotSettings.power;
}

void PracticePanel::Deactivate()
{
    BallVisible = 1;
    ShowSwingMeter();
    // Together with the cleared swing error, this keeps practice swings out of the real shot.
    TheShotSettings.power = savedPower;
    ClearSwingError();
    ResetSwingMeter();
    if (StaticViewOn)
        SetStaticView(0);
}

void PracticePanel::Draw()
{
    PanelDrawWidgets(this);
}

int PracticePanel::Update(const InputState* input)
{
    // Golfer and commentary go on even without input, so these calls stand before the null test.
    TheTurnCalls.updateGolferAction(nullptr);
    TheTurnCalls.idleCommentary(nullptr);
    if (!input)
        return 1;
    if (CameraStep(input, !FixedCameraMode))
        return 1;
    if (PressOnMeterCentre(input, HOST_KEY_MOUSE_LEFT) || KeyWentDown(input, HOST_KEY_RETURN)) {
        // Every practice swing starts from the power the player came in with.
        TheShotSettings.power = savedPower;
        TheShotCalls.takeSwing(CurrentSwingMethod());
        TheTurnCalls.startGolferAction(GOLFER_PRACTICE_SWING);
        return 1;
    }
    return LeaveRule(input);
}

// ---- the mouse swing's shot

SwingShotPanel::~SwingShotPanel()
{
    delete controller;
}

void SwingShotPanel::Open()
{
    // Opens without the slide menu, since the swing begins as soon as the panel becomes current.
    OpenShotPanel(this, SHOT_PANEL_FLAGS, PanelModeTakeShot);
}

void SwingShotPanel::Activate()
{
    ShowTrail = 0;
    TheTurnCalls.stopSpeech();
    HideTurnSlideMenu();
    StaticViewForMouseSwing();
    ShowMouseCursor(0);
    controller = CreateSwingController(false);
    ShowSwingMeter();
    // Saved before the controller is armed, because its reset already starts a swing.
    savedPower = TheShotSettings.power;
    ArmSwingController(controller, PracticeSettingOf(ShotGolfer()));
}

void SwingShotPanel::Deactivate()
{
    HideSwingMeter();
    // Leaving without a shot undoes everything: swing error, power, trail, view and meter. After a
    // played shot the settings stay as they were swung, and the static view is released unless the
    // camera is fixed.
    if (!TurnDone()) {
        ClearSwingError();
        TheShotSettings.power = savedPower;
        ShowTrail = 1;
        if (StaticViewOn)
            SetStaticView(0);
        ResetSwingMeter();
    } else if (!FixedCameraMode && StaticViewOn) {
        SetStaticView(0);
    }
    FreeSwingController(controller);
    GiveMouseBack();
}

void SwingShotPanel::Draw()
{
    if (controller)
        controller->DrawMouseSwingNeedle();
    PanelDrawWidgets(this);
}

int SwingShotPanel::Update(const InputState* input)
{
    if (!controller)
        return 0;
    TheTurnCalls.updateGolferAction(nullptr);
    TheTurnCalls.idleCommentary(nullptr);
    const bool active = SwingActive(controller);
    // Tested before CameraStep, because the right button also steers the camera. The swing is
    // dropped but the panel stays, with its slide menu available again.
    if (active && KeyWentDown(input, HOST_KEY_MOUSE_RIGHT)) {
        flags |= PanelFlagSlideMenu;
        controller->CancelMouseSwing();
        PointerToMeterCentre();
        return 1;
    }
    if (!StaticViewOn && CameraStep(input, true))
        return 1;
    // During a swing a left press anywhere starts it over; otherwise it must hit the meter's
    // centre. Return works in both cases.
    if (KeyWentDown(input, HOST_KEY_RETURN) ||
        (KeyWentDown(input, HOST_KEY_MOUSE_LEFT) && (active || IsPointInMeterCentre(input->mouseX, input->mouseY)))) {
        flags &= static_cast<uint16_t>(~PanelFlagSlideMenu);
        controller->BeginMouseSwing();
        return 1;
    }
    // Zero means the swing is complete.
    if (controller->StepMouseSwing(input) == 0) {
        flags |= PanelFlagSlideMenu;
        if (!FixedCameraMode && StaticViewOn)
            SetStaticView(0);
        ShotShownAgain = 0;
        // The swing is finished here first, then playShot gets 0, where the meter panel passes 1.
        FinishSwing();
        TheTurnCalls.playShot(0);
        ShotShownAgain = 0;
        ShowMeterAfterShot = 1;
        EndTurnWithStroke();
        return 1;
    }
    // A left press during a swing was already taken above, so the leave rule acts only between
    // swings.
    return input ? LeaveRule(input) : 1;
}

// ---- the mouse swing's practice, with the sensitivity column

SwingPracticePanel::~SwingPracticePanel()
{
    delete controller;
}

void SwingPracticePanel::Open()
{
    PanelInit(this);
    topButton.sprite = InGameSprite(FRAME_COLUMN_UP);
    bottomButton.sprite = InGameSprite(FRAME_COLUMN_DOWN);
    track.sprite = InGameSprite(FRAME_COLUMN_TRACK);
    knob.sprite = InGameSprite(FRAME_COLUMN_KNOB);
    topButton.w = InGameSpriteWidth(FRAME_COLUMN_UP);
    topButton.h = InGameSpriteHeight(FRAME_COLUMN_UP);
    bottomButton.w = InGameSpriteWidth(FRAME_COLUMN_DOWN);
    bottomButton.h = InGameSpriteHeight(FRAME_COLUMN_DOWN);
    knob.w = InGameSpriteWidth(FRAME_COLUMN_KNOB);
    knob.h = InGameSpriteHeight(FRAME_COLUMN_KNOB);
    SelectGameFont(-1 - COLUMN_FONT, 0, 0);
    // A sample of two digits, wide enough for the number under the column.
    const int digitsWidth = GetTextWidth("44");
    const int lineHeight = GetLineHeight();
    // An even width is raised by one: a knob of 20 over narrower digits gives 22, then 23.
    w = (knob.w > digitsWidth ? knob.w : digitsWidth) + 2;
    if ((w & 1) == 0)
        ++w;
    h = topButton.h + bottomButton.h + (4 * UiLayout[TextMarginY]) + lineHeight;
    flags = COLUMN_STYLE | PanelFlagMenuHotKeys | PanelFlagHudInputOutside;
    mode = PanelModePractice;
    PanelFitToScreen(this);
}

void SwingPracticePanel::Close()
{
    FreeSwingController(controller);
    distancePanel.Close();
    Panel::Close();
}

// Places the column with its right edge at ModeButtonLeft and its bottom one margin above the
// meter's arc. Called from Activate, after Open has set the sizes.
void SwingPracticePanel::Layout()
{
    SelectGameFont(-1 - COLUMN_FONT, 0, 0);
    const int lineHeight = GetLineHeight();
    x = ModeButtonLeft - w;
    y = MeterLayout.cy - MeterLayout.r - h - UiLayout[TextMarginY];
    topButton.x = x + ((w - topButton.w) / 2);
    topButton.y = y + 1;
    bottomButton.x = topButton.x;
    // One text line stays free below this button for the number.
    bottomButton.y = y + h - bottomButton.h - lineHeight;
    track.x = x + ((w - knob.w) / 2);
    // The track is inset by half a knob at both ends, so the knob stops at the buttons. If the top
    // button ends at 30, the knob is 10 high and the bottom button starts at 130, the track starts
    // at 35 and is 90 long.
    track.y = topButton.y + topButton.h + (knob.h / 2);
    track.w = knob.w;
    track.h = (bottomButton.y - (knob.h / 2)) - track.y;
    knob.x = track.x;
}

void SwingPracticePanel::Activate()
{
    Layout();
    ShowTrail = 0;
    TheTurnCalls.stopSpeech();
    HideTurnSlideMenu();
    // The distance box is opened but stays hidden until a practice swing has been completed.
    distanceShown = 0;
    distancePanel.Open();
    StaticViewForMouseSwing();
    controller = CreateSwingController(true);
    BallVisible = 0;
    ShowSwingMeter();
    savedPower = TheShotSettings.power;
    flags &= static_cast<uint16_t>(~PanelFlagSlideMenu);
    setting = PracticeSettingOf(ShotGolfer());
    ArmSwingController(controller, setting);
}

void SwingPracticePanel::Deactivate()
{
    BallVisible = 1;
    ShowSwingMeter();
    ClearSwingError();
    TheShotSettings.power = savedPower;
    ShowTrail = 1;
    // Must follow the restored power and cleared error, so that the prediction is for the real
    // shot again.
    RunShotPrediction();
    ResetSwingMeter();
    FreeSwingController(controller);
    GiveMouseBack();
    if (StaticViewOn)
        SetStaticView(0);
    distancePanel.Close();
}

// Turns a setting into the knob's top edge, higher settings being further up. With the track at
// 35, 90 long, and a knob of 10, the minimum gives 125 - 5 = 120 and the maximum 35 - 5 = 30.
int32_t SwingPracticePanel::KnobY(float s) const
{
    // A track too short to move along (small fonts, a tall knob) keeps the knob at its top.
    if (track.h <= 0)
        return track.y - (knob.h / 2);
    int32_t k = track.y + static_cast<int32_t>(static_cast<float>(track.h) * (1.0f - ((s - PRACTICE_SETTING_MIN) / SETTING_SPAN)));
    if (k < track.y)
        k = track.y;
    if (k > track.y + track.h)
        k = track.y + track.h;
    return k - (knob.h / 2);
}

void SwingPracticePanel::Draw()
{
    if (distanceShown)
        distancePanel.Draw();
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    DrawPiece(topButton);
    DrawPiece(bottomButton);
    DrawPiece(track);
    // Worked out at every draw, because Update can change the setting in any frame.
    knob.y = KnobY(setting);
    DrawPiece(knob);
    SelectGameFont(-1 - COLUMN_FONT, 0, 0);
    SetTextAlignment(1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", PracticeSettingNumber(setting));
    PrintStringAt(digits, x + (w / 2), bottomButton.y + bottomButton.h + GetLineHeight());
    if (controller)
        controller->DrawMouseSwingNeedle();
    PanelDrawWidgets(this);
}

int SwingPracticePanel::Update(const InputState* input)
{
    if (!controller)
        return 0;
    TheTurnCalls.updateGolferAction(nullptr);
    TheTurnCalls.idleCommentary(nullptr);
    const bool active = SwingActive(controller);
    // The -1 is a filler: without input inBox is false, and no column click follows.
    const int px = input ? input->mouseX : -1, py = input ? input->mouseY : -1;
    const bool inBox = input && PointInFramedBox(px, py, x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    // During a swing the column takes no clicks, so a left press belongs to the swing.
    const bool columnClick = !active && inBox && KeyWentDown(input, HOST_KEY_MOUSE_LEFT);
    bool acted = false;
    GolferProfile* golfer = ShotGolfer();
    // The golfer's stored setting wins; the panel's own copy counts only when there is no golfer.
    float s = golfer ? PracticeSettingOf(golfer) : setting;
    if (columnClick && InRect(px, py, track.x, track.y, track.w, track.h)) {
        // A track too short to move along takes the click and changes nothing.
        if (track.h > 0) {
            // The top of the track is the maximum. A click 45 down a track of 90 gives the maximum
            // less 45 * 0.39 / 90 = 0.195.
            s = PRACTICE_SETTING_MAX - ((static_cast<float>(py - track.y) * SETTING_SPAN) / static_cast<float>(track.h));
            if (s < PRACTICE_SETTING_MIN)
                s = PRACTICE_SETTING_MIN;
            if (s > PRACTICE_SETTING_MAX)
                s = PRACTICE_SETTING_MAX;
        }
        acted = true;
    }
    if (KeyWentDown(input, HOST_KEY_UP) ||
        (columnClick && InRect(px, py, topButton.x, topButton.y, topButton.w, topButton.h))) {
        s += PRACTICE_SETTING_STEP;
        if (s > PRACTICE_SETTING_MAX)
            s = PRACTICE_SETTING_MAX;
        acted = true;
    }
    if (KeyWentDown(input, HOST_KEY_DOWN) ||
        (columnClick && InRect(px, py, bottomButton.x, bottomButton.y, bottomButton.w, bottomButton.h))) {
        s -= PRACTICE_SETTING_STEP;
        if (s < PRACTICE_SETTING_MIN)
            s = PRACTICE_SETTING_MIN;
        acted = true;
    }
    setting = s;
    // Passed on at once, together with the golfer's profile below, so a change needs no
    // confirmation.
    controller->gain = s;
    if (golfer)
        golfer->practiceSetting = s;
    if (!StaticViewOn && CameraStep(input, true))
        acted = true;
    // A frame that changed the setting or moved the camera does not step the swing.
    if (acted)
        return 1;
    if (active && KeyWentDown(input, HOST_KEY_MOUSE_RIGHT)) {
        flags |= PanelFlagSlideMenu;
        distanceShown = 0;
        controller->CancelMouseSwing();
        PointerToMeterCentre();
        return 1;
    }
    // The right button may start a swing too. While one is active it was already taken as a cancel
    // above.
    const bool swingPress = KeyWentDown(input, HOST_KEY_MOUSE_LEFT) || KeyWentDown(input, HOST_KEY_MOUSE_RIGHT);
    // Presses inside the column's box are kept from starting a swing.
    if (input && !inBox &&
        (KeyWentDown(input, HOST_KEY_RETURN) || (swingPress && (active || IsPointInMeterCentre(px, py))))) {
        flags &= static_cast<uint16_t>(~PanelFlagSlideMenu);
        distanceShown = 0;
        controller->BeginMouseSwing();
        return 1;
    }
    if (controller->StepMouseSwing(input) == 0) {
        // The practised shot's length is told without the wind.
        WindOnFlight = 0;
        // Fills the trajectory whose length distancePanel.Open formats, so the box must be opened
        // after it.
        PredictShot();
        RestoreShotState();
        distancePanel.Open();
        distanceShown = 1;
        flags |= PanelFlagSlideMenu;
        PointerToMeterCentre();
        return 1;
    }
    return input ? LeaveRule(input) : 1;
}
