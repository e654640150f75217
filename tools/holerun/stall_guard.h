// holerun's last guard: a game in which no stroke, hole or result has come for STALL_MS
// of game time (the host clock, virtual or not) will not end by itself. The run then ends
// with exit code 1 and "stalled: waiting for <what>" on standard error, <what> the wait
// the game was in last: a person's screen, the other machines at a barrier, another
// machine's turn. The front end, between games, is not watched.
#pragma once

#include <cstdint>

inline constexpr uint32_t STALL_MS = 120000;
// A network game's waits are bounded by the network's real time (a machine's time-out, the
// rejoin window), and a virtual clock can outrun it many times over while messages wake
// every frame: there a stall also takes this much real time.
inline constexpr uint32_t STALL_NETWORK_REAL_MS = 60000;

// A game starts (the watch begins) or the session returned (it ends).
void StartStallGuard();
void StopStallGuard();
// A stroke was recorded, a hole scored or the session's result reached.
void NoteGameMoved();
// The game waits for something that is not a person's screen, from now on; null when
// that wait is over.
void NoteOtherWait(const char* what);
// More to say on standard error after the stall's line (a network game's seats); null for
// nothing.
void SetStallReport(void (*report)());
// The real time a stall must also last (milliseconds; 0: none), from now on.
void SetStallRealTimeFloor(uint32_t milliseconds);
