#include "simulation/swing_meter.h"

// Standing in until the swing meter is built: nothing to lay out.
void InitSwingMeterLayout()
{
}
