// The two-press swing meter.
#pragma once

// Lays the swing meter out for the in-game display.
void InitSwingMeterLayout();

// Draws the meter inside the 3D bracket, and its marks after it.
void DrawSwingMeter();
void DrawSwingMeterMarks();

// Hides the swing meter and the wind meter.
void HideSwingMeter();
