// The rounds of a game: what the top of every round prepares (a plain game's scoring
// flags; a competition's new event or next round) and the switch to the next hole.
#pragma once

// Prepares the round; the session has reset the players.
void SetupRound();

// Tears the current hole down and starts the next one.
void SwitchToNextHole();
