// holerun's game mode: a whole game of the game's own session, headless. It runs the
// program as birdwood does, the front end replaced by one pass that sets the game up as
// the switches ask and a second that quits, and prints what the session observer hears:
// one line per stroke (with --strokes), one per hole completed, the totals the game
// holds and how the session ended.
#pragma once

// With --front-end the real front end, under the input script, sets up each game instead,
// and the front end comes back after it.
//
// True when the arguments ask for the game mode (--game or --front-end anywhere).
bool WantsGameMode(int argc, char** argv);

// Runs the game mode; the exit code: 0 the session ended, 1 it did not (a player passed
// 40 strokes on a hole, or the game was left), 2 a bad argument. With --front-end: 0 when
// the front end quit, 1 when a game it started got stuck.
int RunGameMode(int argc, char** argv);
