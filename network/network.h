// Network play: the global connection and leaving a network game.
#pragma once

// 0, or 1 when the connection record cannot be allocated.
[[nodiscard]] int InitNetwork();

// Frees the global connection; nothing without one.
void ShutdownNetwork();

// Leaves network play and falls back to one local player; nothing outside network play.
void EndNetworkGame();

// 1 when player n is played on this machine (always outside network games).
int IsPlayerLocal(int n);
