#include "simulation/golfer_models.h"

// Standing in until golfer models are built: none exist.
void DestroyGolfers()
{
}

// Standing in: no animations are loaded.
void RemoveGolferAnimations()
{
}
