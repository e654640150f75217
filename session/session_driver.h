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

// A saved game in progress was loaded: the session resumes where it was saved.
extern uint8_t ResumingSave;

// Ends the round loop: the session is over.
extern uint8_t SessionOver;

// The last turn ended with a rehit or a mulligan: the same player plays again.
extern int16_t ShotReplayPending;

// Foursomes: the player of side A (0 or 1) and of side B (2 or 3) who played last.
extern uint8_t SideALast;
extern uint8_t SideBLast;

// The byte the saved round keeps for the session; 2 once a turn has started.
extern uint8_t RoundReservedByte;

// Runs the session until it ends or the game is left.
void PlayGameSession();

// For tests: the values at program start.
void ResetSessionDriverGlobals();
