/*
 * Turns raw pointer and key state into aim changes, camera movement and switches between turn
 * panels. The aim panel's update acts as a dispatcher: the meter's centre opens a shot or practice
 * panel, its arc sets the power, and a held camera key hands over to the camera panel. When a
 * panel sees the shot controls change it calls AimFollowUp, which sends through
 * TheSwingPanelCalls, so that table has to be filled before a panel runs. HandleAimInput and
 * UpdateUserCamera are given null on panel changes to drop input left from the previous panel.
 */
#include "ingame_ui/turn/aim_panels.h"

#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/kit/ui_keys.h"
#include "network/network.h"
#include "session/golfer_profile.h"
#include "simulation/swing/aiming.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/swing_meter.h"

SwingPanelCalls TheSwingPanelCalls;

void ResetSwingPanelCalls()
{
    TheSwingPanelCalls = SwingPanelCalls{NetSendShotState};
}

namespace {
// Exists for its initialiser, which fills TheSwingPanelCalls during static initialisation. Without
// it the sender pointer would stay null and AimFollowUp would call through it.
const bool SwingPanelCallsReady = [] {
    ResetSwingPanelCalls();
    return true;
}();

constexpr uint16_t HUD_PANEL_FLAGS = 3 | PanelFlagMenuHotKeys | PanelFlagHudInputOutside | PanelFlagSlideMenu;
constexpr uint16_t FULL_PANEL_FLAGS = 3 | PanelFlagMenuHotKeys | PanelFlagSlideMenu;

// The size is written before PanelFitToScreen so that the fit works on this panel's own numbers.
void OpenAs(Panel* panel, int32_t w, int32_t h, uint16_t flags, uint8_t mode)
{
    PanelInit(panel);
    panel->w = w;
    panel->h = h;
    panel->flags = flags;
    panel->mode = mode;
    PanelFitToScreen(panel);
}

bool CameraHeld(const InputState* input)
{
    return KeyIsHeld(input, HOST_KEY_MOUSE_RIGHT) || KeyIsHeld(input, HOST_KEY_CONTROL);
}

// No movement: the aim input forgets its held keys and the camera is placed for its mode.
void StillAimAndCamera()
{
    HandleAimInput(nullptr);
    UpdateUserCamera(nullptr);
}

}  // namespace

void AimFollowUp()
{
    TheSwingPanelCalls.netSendShotState();
    RunShotPrediction();
    ClassifyShotResult();
    RecomputeCamera();
}

// The range test guards the PanelTable index, so a negative id or one from PANEL_COUNT upward
// leaves the current panel in place.
void SwitchTurnPanel(int id)
{
    if (CurrentTurnMenu && id >= 0 && id < PANEL_COUNT)
        TurnMenuSwitchPanel(CurrentTurnMenu, PanelTable[id]);
}

int CurrentSwingMethod()
{
    const GolferProfile* golfer = ShotGolfer();
    return golfer ? golfer->swingMethod : 0;
}

void AimPanel::Open()
{
    OpenAs(this, 0, 0, HUD_PANEL_FLAGS, PanelModeAim);
}

void AimPanel::Activate()
{
    ShowSwingMeter();
    TheTurnCalls.startGolferAction(GOLFER_TAKE_STANCE);
    HandleAimInput(nullptr);
    ClearInput();
}

void AimPanel::Deactivate()
{
    HandleAimInput(nullptr);
}

void AimPanel::Draw()
{
    PanelDrawWidgets(this);
}

int AimPanel::Update(const InputState* input)
{
    if (!input)
        return 1;
    ShowSwingMeter();
    const int px = input->mouseX, py = input->mouseY;
    const bool leftDown = KeyWentDown(input, HOST_KEY_MOUSE_LEFT);
    const bool rightDown = KeyWentDown(input, HOST_KEY_MOUSE_RIGHT);
    // Tested before CameraHeld, or a right click on the centre would start camera movement instead
    // of practice. Swing methods from 2 upward use the swing panels; if both buttons go down
    // together, the left one wins.
    if ((leftDown || rightDown) && IsPointInMeterCentre(px, py)) {
        const bool mouse = CurrentSwingMethod() >= 2;
        if (leftDown)
            SwitchTurnPanel(mouse ? PANEL_SWING_SHOT : PANEL_TAKE_SHOT);
        else
            SwitchTurnPanel(mouse ? PANEL_SWING_PRACTICE : PANEL_PRACTICE);
        return 1;
    }
    const bool leftHeld = KeyIsHeld(input, HOST_KEY_MOUSE_LEFT);
    // The release counts as well, so the update that ends a click or drag returns here and never
    // reaches the camera test.
    if (leftDown || leftHeld || KeyWentUp(input, HOST_KEY_MOUSE_LEFT)) {
        if (IsPointInsideMeterArc(px, py)) {
            if (leftDown || leftHeld) {
                // The old values are kept so that holding the button still on the arc does not
                // send the shot state and rerun the prediction on each update.
                const int32_t power = TheShotSettings.power;
                const int32_t meterPower = TheShotSettings.meterPower;
                SetPowerFromAngle(px, py);
                if (TheShotSettings.power != power || TheShotSettings.meterPower != meterPower)
                    AimFollowUp();
            }
        } else if (IsPointInMeterButton(px, py)) {
            // The wind panel's button takes the click.
        } else if (HandleAimInput(input)) {
            AimFollowUp();
        }
        return 1;
    }
    if (CameraHeld(input)) {
        SwitchTurnPanel(PANEL_CAMERA_MOVE);
        return 1;
    }
    if (HandleAimInput(input))
        AimFollowUp();
    return 1;
}

void WatchPanel::Open()
{
    OpenAs(this, 0, 0, HUD_PANEL_FLAGS, PanelModeWatch);
}

void WatchPanel::Activate()
{
    HideSwingMeter();
}

int WatchPanel::Update(const InputState* input)
{
    if (CameraHeld(input))
        SwitchTurnPanel(PANEL_CAMERA_MOVE);
    return 1;
}

void CameraMovePanel::Open()
{
    OpenAs(this, 1000, 1000, FULL_PANEL_FLAGS, PanelModeCamera);
}

void CameraMovePanel::Activate()
{
    StillAimAndCamera();
}

void CameraMovePanel::Deactivate()
{
    StillAimAndCamera();
}

void CameraMovePanel::Draw()
{
    PanelDrawWidgets(this);
}

// Returns 1 while the right button or Ctrl is held and 0 once both are up, the same test that
// brought the panel in.
int CameraMovePanel::Update(const InputState* input)
{
    if (!input)
        return 1;
    UpdateUserCamera(input);
    return CameraHeld(input) ? 1 : 0;
}

void ArcMovePanel::Open()
{
    OpenAs(this, 1000, 1000, FULL_PANEL_FLAGS, PanelModeAim);
}

void ArcMovePanel::Activate()
{
    ShowSwingMeter();
    StillAimAndCamera();
}

// Hides the meter on leaving; the aim panel shows it again in both its Activate and its Update.
void ArcMovePanel::Deactivate()
{
    HideSwingMeter();
    StillAimAndCamera();
}

void ArcMovePanel::Draw()
{
    PanelDrawWidgets(this);
}

int ArcMovePanel::Update(const InputState* input)
{
    if (!input)
        return 1;
    if (HandleAimInput(input))
        AimFollowUp();
    return KeyIsHeld(input, HOST_KEY_MOUSE_LEFT) ? 1 : 0;
}
