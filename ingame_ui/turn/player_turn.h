// One player's turn: the current player's shot, played here or watched from another
// machine.
#pragma once

// What a turn ended with.
inline constexpr int TURN_ABORTED = 0;  // the game was left, the demo key, an aborted shot
inline constexpr int TURN_STROKE = 1;   // a stroke was played on this machine
// Any other value: the turn ended without a stroke to record here (for a player of
// another machine, the network event that ended it).
inline constexpr int TURN_REMOTE_GO = 2;
inline constexpr int TURN_REMOTE_SHOT = 4;  // a shot of another machine was shown

// Plays the turn of CurrentPlayer.
int RunPlayerTurn();
// Plays the turn of CurrentPlayer, a player of this machine, on a computer player's road
// without touching its record: the swing is whatever the shot calls' takeSwing does.
int RunPlayerTurnAsComputer();
