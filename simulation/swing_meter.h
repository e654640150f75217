// The two-press swing meter.
#pragma once

// Lays the swing meter out for the in-game display.
void InitSwingMeterLayout();
// Hides the swing meter and the wind meter.
void HideSwingMeter();
