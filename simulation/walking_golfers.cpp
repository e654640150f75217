#include "simulation/walking_golfers.h"

// Standing in until the walking golfers are built: no actors exist.
WalkingGolfer* WalkingGolfers[4];

void GetWalkerPosition(const WalkingGolfer*, int32_t& x, int32_t& z)
{
    x = 0;
    z = 0;
}

// Standing in until the walking golfers are built: nobody walks.
void PauseWalkingGolfers(int)
{
}
