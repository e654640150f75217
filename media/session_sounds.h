// What the game session asks of the ambience and the commentary between turns: the
// turn flag the ambience's random effects wait for, the opening weather remark, the
// rain loop, the hole introduction and the end of a round.
#pragma once

#include <cstdint>

// Set while a turn is played; the ambience's random effects rest while it is clear.
extern uint8_t InTurnFlag;

// The idle commentary starts with the opening weather remarks.
void RequestWeatherComment();
// The rain loop at its volume (on nonzero) or silent.
void SetRainLoopVolume(int on);
// The two end-of-round phrases, then a wait until speech is idle.
void PlayEndOfRoundCommentary();
// Chooses the remark that introduces the shot (0: the current player's turn).
void ChooseHoleIntroCommentary(int flag);
