// Starting a network game from the front end: hosting a new session with this machine's
// player in slot 0, and joining a listed session with the handshake that waits for the
// host to give this machine a slot.
#pragma once

#include <cstdint>

inline constexpr uint32_t JOIN_HANDSHAKE_MS = 3000;  // game time the host has to answer
inline constexpr uint32_t LOBBY_WAIT_MS = 10;        // waited for a message between polls

// Creates the session (maximum players, name) and this machine's player; sets up the
// player records for the host. 0 hosted; 1 failed: no session, or no player in it.
[[nodiscard]] int HostGame(int maxPlayers, const char* name);
// Joins session `row` of the selected provider's list and waits for a slot. 0 joined;
// 3 failed, with this machine's player destroyed, the session closed and IsHost 1.
[[nodiscard]] int JoinGame(int row);
// The listed session at row, in list order; null when there is none.
struct NetSession* ListedSession(int row);
// How many sessions the last enumeration listed.
int ListedSessionCount();
