#include "simulation/golfer_actions.h"

GolferSpotRecord GolferSpot;

// Standing in until golfer actions are built: no state to set up.
void InitGolferActions()
{
}

// Standing in until golfer actions are built: no golfer to move, never busy.
void StartGolferAction(int)
{
}

int UpdateGolferAction(const InputState*)
{
    return 0;
}
