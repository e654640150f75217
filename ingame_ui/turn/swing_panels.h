// The panels from which a local human player swings: the take-shot and practice panels
// of the swing meter (golfer swing method 0 or 1), and the shot and practice panels of
// the mouse swing (method 2 or 3). A shot panel plays the stroke and ends the turn; a
// practice panel swings without playing the ball and puts the shot controls back when
// it is left. A mouse panel owns its swing controller only while it is current.
#pragma once

#include <cstdint>

#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/practice_distance.h"
#include "ingame_ui/turn/turn_menu.h"

class MouseSwingController;
struct GolferProfile;
struct SpriteFrame;

// ShowMeterAfterShot (turn_menu.h) and ModeButtonLeft (hud_builders.h) are kept by the
// turn menu and the HUD builder.

// The golfer's practice setting as the column and the controller use it: a value that
// is not a number reads 0.12, any other is held within 0.01..0.40; 0.12 without a golfer.
float PracticeSettingOf(const GolferProfile* golfer);

// The number the column shows for a setting: hundredths, cut to an integer.
int PracticeSettingNumber(float setting);

class TakeShotPanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;
};

class PracticePanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    int32_t savedPower = 0;
};

class SwingShotPanel : public Panel {
public:
    ~SwingShotPanel() override;
    void Open() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    int32_t savedPower = 0;
    MouseSwingController* controller = nullptr;  // owned while the panel is current
};

struct ColumnPiece {
    SpriteFrame* sprite;
    int32_t x, y, w, h;
};

class SwingPracticePanel : public Panel {
public:
    ~SwingPracticePanel() override;
    void Open() override;
    void Close() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    // The column just left of the mode button, above the swing meter, and its pieces.
    void Layout();
    // The knob's top for a setting.
    int32_t KnobY(float setting) const;

    PracticeDistancePanel distancePanel;
    uint8_t distanceShown = 0;
    ColumnPiece topButton{}, bottomButton{}, track{}, knob{};  // the knob's y is set at each draw
    MouseSwingController* controller = nullptr;  // owned while the panel is current
    int32_t savedPower = 0;
    float setting = 0.12f;  // of a turn without a golfer
};

// The setting's steps of the column's arrows and buttons, and its ends.
inline constexpr float PRACTICE_SETTING_STEP = 0.0195f;
inline constexpr float PRACTICE_SETTING_MIN = 0.01f;
inline constexpr float PRACTICE_SETTING_MAX = 0.40f;

// For tests: the mouse panels get no controller while set.
extern bool FailSwingControllerForTest;

// For tests: the globals at their start values.
void ResetSwingPanelGlobals();
