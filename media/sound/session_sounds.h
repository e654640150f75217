// What the game session asks of the ambience between turns: the ambience's switch.
#pragma once

#include <cstdint>

// The ambience runs while it is nonzero (1 at start); the turn sets it, the session
// driver clears it after a stroke.
extern uint8_t InTurnFlag;
inline uint8_t& AmbienceActive = InTurnFlag;
