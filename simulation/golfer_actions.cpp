#include "simulation/golfer_actions.h"

// Standing in until the golfer actions are built: no golfer to move, never busy.
void StartGolferAction(int) {}
int UpdateGolferAction(const InputState*) { return 0; }
