// The walking actors of the golfers on the hole, one per player slot.
#pragma once

#include <cstdint>

struct WalkingGolfer;

extern WalkingGolfer* WalkingGolfers[4];  // null for a slot without an actor

void GetWalkerPosition(const WalkingGolfer* walker, int32_t& x, int32_t& z);

// Stops (1) or lets go on (0) every walking golfer.
void PauseWalkingGolfers(int on);
