// What the game session asks of the ambience and the commentary between turns: the
// turn flag the ambience's random effects wait for, the opening weather remark, the
// rain loop and the hole introduction.
#pragma once

#include <cstdint>

// Set while a turn is played; the ambience's random effects rest while it is clear.
extern uint8_t InTurnFlag;

// The idle commentary starts with the opening weather remarks.
void RequestWeatherComment();
// The rain loop at its volume (on nonzero) or silent.
void SetRainLoopVolume(int on);
// Chooses the remark that introduces the shot (0: the current player's turn).
void ChooseHoleIntroCommentary(int flag);
