#include "simulation/golfer_actions.h"

// Standing in until golfer actions are built: no state to set up.
void InitGolferActions()
{
}
