// Hosting and joining a network game from the lobby: the session, this machine's player
// with its slot as player data, the players' records, and the joiner's handshake.
#pragma once

#include <cstdint>

struct NetSession;

inline constexpr int HOST_GAME_DONE = 0;
inline constexpr int HOST_GAME_FAILED = 1;
inline constexpr int JOIN_GAME_DONE = 0;
inline constexpr int JOIN_GAME_FAILED = 3;
// How long a joiner waits for its slot, ms of game time.
inline constexpr uint32_t JOIN_HANDSHAKE_MS = 3000;

// Creates the session (name, at most players machines) on the open provider and this
// machine's player in slot 0. HOST_GAME_FAILED, with the session closed again, when
// either cannot be made.
[[nodiscard]] int HostGame(const char* name, int players);
// Joins a listed session of the open provider and waits for a slot, then asks for the
// set-up. JOIN_GAME_FAILED, with the session left, when the game is full, the session
// is lost, this machine became host or no slot came in time.
[[nodiscard]] int JoinGame(NetSession* listed);
