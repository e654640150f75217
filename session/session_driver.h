// The game session driver: rounds, holes and turns of one game.
#pragma once

#include <cstdint>

// The game is left (quit menu, demo key, lost network session); ends every loop.
extern uint8_t QuitGameRequested;
// Commentary is on for this session.
extern uint8_t CommentaryEnabled;
// The pin position of the day, read as signed: 0xFF (not chosen) at the start of a new
// game, then chosen at the first hole and kept for every hole of the game.
extern uint8_t PinIndex;

// For tests: the session's globals as at program start.
void ResetSessionDriverGlobals();

// Runs the session until it ends or the game is left.
void PlayGameSession();
