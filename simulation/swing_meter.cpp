#include "simulation/swing_meter.h"

// Standing in until the swing meter is built: nothing to lay out.
void InitSwingMeterLayout()
{
}

// Standing in until the swing meter is built: no meter on screen.
void DrawSwingMeter()
{
}

void DrawSwingMeterMarks()
{
}

// Standing in until the swing meter is built: there is none to hide.
void HideSwingMeter()
{
}
