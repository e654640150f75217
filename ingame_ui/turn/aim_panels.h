// The panels of a turn that route the raw pointer and keys to aiming and to the camera:
// the aim panel (the default of a local turn, the hub of the shot and practice panels),
// the watch panel (the default while another machine has the turn), the camera
// movement panel (while the right button or Ctrl is held) and the arc movement panel.
// None of them draws a box.
#pragma once

#include "ingame_ui/kit/panel.h"

// Panel ids of the aiming and swinging panels in PanelTable.
inline constexpr int PANEL_AIM = 0;
inline constexpr int PANEL_ARC_MOVE = 11;
inline constexpr int PANEL_CAMERA_MOVE = 12;
inline constexpr int PANEL_WATCH = 13;
inline constexpr int PANEL_TAKE_SHOT = 15;
inline constexpr int PANEL_SWING_SHOT = 16;
inline constexpr int PANEL_PRACTICE = 17;
inline constexpr int PANEL_SWING_PRACTICE = 18;

// The shot state sender of the aim follow-up, real by default; tests put a recorder in
// its place. The panels reach their other neighbours through TheTurnCalls, and the
// practice swing through TheShotCalls.
struct SwingPanelCalls {
    void (*netSendShotState)();
};
extern SwingPanelCalls TheSwingPanelCalls;
void ResetSwingPanelCalls();

// After the shot controls changed: the shot state to the other machines, the predicted
// path, its result class and the camera, in that order.
void AimFollowUp();

// Makes panel id the current panel of the turn being played; nothing between turns.
void SwitchTurnPanel(int id);

// The current player's golfer's swing method; 0 without a golfer.
int CurrentSwingMethod();

class AimPanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;
};

class WatchPanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override {}
    int Update(const InputState* input) override;
};

class CameraMovePanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;
};

class ArcMovePanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;
};
