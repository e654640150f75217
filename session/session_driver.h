// The game session driver: rounds, holes and turns of one game.
#pragma once

#include <cstdint>

// The game is left (quit menu, demo key, lost network session); ends every loop.
extern uint8_t QuitGameRequested;

// Runs the session until it ends or the game is left.
void PlayGameSession();
