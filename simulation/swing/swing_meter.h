// The swing meter: the half-circle gauge in the corner of the play view with which a
// human player swings (two presses: power, then accuracy), with the ball's lie, the wind
// and the preset power; the swing by method; and the accuracy turned into hook/slice.
// Meter positions: 656 the start mark, 1024 perfect accuracy, 3072 full power, 3264 the
// end of the overswing scale; percents are (position - 1024) * 100 / 2048, truncated.
#pragma once

#include <cstdint>

inline constexpr int METER_REST = -18;
inline constexpr int32_t METER_START = 656;
inline constexpr int32_t METER_PERFECT = 1024;
inline constexpr int METER_TABLE_COUNT = 6;

struct SwingMeterLayout {
    int32_t r, cx, cy;                 // radius and centre
    int32_t panelX, panelY, panelW, panelH;  // the wind panel
    int32_t buttonX, buttonY, buttonW, buttonH;  // its hit box
    int32_t arrowX, arrowY, arrowW, arrowH;
    int32_t digitsX, digitsY;
    int32_t sx, sy;                    // digit scale factors
};

struct SwingMeterState {
    int32_t needle;        // percent; METER_REST at rest
    int32_t powerMark;     // percent; METER_REST at rest, -19 waiting for the first press
    int32_t accuracyMark;  // percent; 1 for a perfect 0 so that it still shows
    int32_t accuracyBand;
    int32_t presetMark;
    uint8_t meterVisible;
    uint8_t windometerOn;
    uint8_t needleTable, powerTable, presetTable;
    uint8_t glass[METER_TABLE_COUNT][256];
};

extern SwingMeterLayout MeterLayout;
extern SwingMeterState SwingMeter;

// Swing time (ms) by club id.
extern const int32_t SWING_TIMES[19];

// Position on the meter scale as a percent.
inline int32_t MeterPercent(int32_t position) { return ((position - METER_PERFECT) * 100) / 2048; }

// Lays the meter out for the display's size and makes its colour tables.
void InitSwingMeterLayout();
void ShowSwingMeter();
void HideSwingMeter();
// Needle and power mark at rest, no accuracy, the preset mark at the shot's preset power.
void ResetSwingMeter();

// Drawn by the world view: the meter inside the 3D bracket, its sprites after it.
void DrawSwingMeter();
void DrawSwingMeterMarks();

// The meter's square handed to the library for its timing.
void SetSwingometerTiming();

// 1 when the display driver redraws the whole view every frame.
int DriverRedrawsWholeView();

// Runs the swing with the method (0, 1 meter styles, 2 mouse swing; any other keeps the
// power and swings perfectly), then FinishSwing.
void TakeSwing(int method);
// The two-press swing of meter style 0 or 1 in its own frame loop: leaves power and
// accuracy in the shot (without FinishSwing).
void RunMeterSwing(int style);
// The needle's speed for a swing time, and its backswing position after e ms.
int32_t MeterSpeed(int32_t swingTime);
int32_t BackswingPosition(int32_t elapsed, int32_t swingTime);
// 1 when a press at that needle position fixes the accuracy.
int AcceptsAccuracyPress(int32_t position);
// Turns the shot's accuracy into hook/slice and a loss of power.
void FinishSwing();

// The lie icon frame of the in-game sprites for a lie.
int LieIconFrame(int lie);
// Swing time of the current player's club; the shot's own club when the slot holds none.
int32_t CurrentSwingTime();

void MeterArcPoint(int percent, int ring, int32_t& x, int32_t& y);
int IsPointInMeterCentre(int x, int y);
int IsPointInsideMeterArc(int x, int y);
int IsPointInMeterButton(int x, int y);
void SetPowerFromAngle(int x, int y);
int WindSectorForCamera();
int WindSectorForHole();

// For tests: the state as at program start.
void ResetSwingMeterGlobals();
