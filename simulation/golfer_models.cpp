#include "simulation/golfer_models.h"

// Standing in until golfer models are built: none exist.
void DestroyGolfers()
{
}

// Standing in: no animations are loaded.
void RemoveGolferAnimations()
{
}

// Standing in until golfer models are built: no golfer to place.
void SetCurrentGolferPosition(int16_t, int16_t, int16_t, int16_t)
{
}

// Standing in until the golfer models are built: a clip of one frame.
int ExtraAnimationFrames(int)
{
    return 1;
}
