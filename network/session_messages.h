// The game session's messages and waits: the host's announcements of the round, hole,
// pin, current player and money, the shooter's report at the end of a turn, the golfer
// walk messages, the two barriers and the poll. Standing in until network play is built:
// outside a network game every sender does nothing, both barriers return at once and
// the poll reports that nothing happened, so the same session code runs a local game.
#pragma once

#include "network/net_wrapper.h"

#include <cstdint>

// Game message types the session sends with NetSendSignal.
inline constexpr uint8_t NETMSG_END_TURN_LOOP = 28;
inline constexpr uint8_t NETMSG_TURN_DONE = 40;

// What one poll handled and which machine sent it (0: not known).
struct NetEventReport {
    int event;        // a NetEvent; NETEV_NONE when nothing happened
    uint32_t sender;  // the sending machine's network player id
};

// The network id of the machine that plays player n, and the host's; 0 outside network
// play.
uint32_t MachineOfPlayer(int n);
uint32_t HostMachine();

// Senders; dpid 0 sends to every machine.
void NetSendWeather();
void NetSendSkinsState(uint32_t dpid);
void NetSendGameSetup(uint32_t dpid);
void NetSendCourseHole(uint32_t dpid);
void NetSendPinPosition(int16_t x, int16_t height, int16_t z);
void NetSendCurrentPlayer(int player);
void NetSendAllPlayers();
void NetSendRoundState();
void NetSendWalkToBall(int player);
void NetSendWalkToWaitingSpot(int player);
void NetSendWalkOffGreen(int player);
// NETMSG_SHOW_HOLE_RESULT and NETMSG_SHOW_MATCH_RESULT: the other machines show the
// stroke or match hole result.
void NetSendShowHoleResult();
void NetSendShowMatchResult();

// Barrier until the host holds every player's record.
void WaitForPlayerRecords();
// Barrier between steps; with query nonzero the host first asks every machine.
void WaitForPlayersReady(int query);

// Receives and dispatches at most one message.
NetEventReport PollNetwork();

// Clears the chat panel's input line at the start of a game.
void ClearChatInput();
