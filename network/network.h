// Network play: the global connection and leaving a network game.
#pragma once

#include "network/net_wrapper.h"

#include <cstdint>

// Delivery flag of SetPlayerData: the data reaches every machine.
inline constexpr uint32_t NET_DATA_GUARANTEED = 0x1;

// Leaves network play and falls back to one local player; nothing outside network play.
void EndNetworkGame();

// 1 when player n is played on this machine (always outside network games).
int IsPlayerLocal(int n);

// Gives a network player data that every machine of the session sees; the result is
// the transport's code, which callers may ignore. E_FAIL without a transport.
int SetPlayerData(uint32_t playerId, const void* data, uint32_t size, uint32_t flags);

// Game message types the simulation sends.
inline constexpr uint8_t NETMSG_IDLE_ANIMATION = 41;
inline constexpr uint8_t NETMSG_GOLFER_ACTION_STEP = 42;

// Game message types of the after-shot choices.
inline constexpr uint8_t NETMSG_MULLIGAN = 29;
inline constexpr uint8_t NETMSG_GIMMIE = 30;
inline constexpr uint8_t NETMSG_DROP = 31;
inline constexpr uint8_t NETMSG_REHIT = 32;

// A one-byte game message of that type to every other machine; nothing outside a
// network game.
void NetSendSignal(uint8_t type);
// NETMSG_IDLE_ANIMATION with the group and clip; nothing outside a network game.
void NetSendIdleAnimation(int group, int clip);
// NETMSG_SHOT_STATE: the shot controls as they stand now, to every other machine;
// nothing outside a network game.
void NetSendShotState();

// The shared commentary and options. Standing in until network play is built: nothing
// is sent.
void NetSendCurrentCommentator();
void NetSendCommentator(int code);
void NetSendPhraseCategory(int category);
void NetSendSayPhrase(int phrase);
void NetSendSayPlayerName(int golfer);
// NETMSG_APPLY_OPTION: every other machine applies the in-game option.
void NetSendApplyOption(int option);

// For tests: players not played on this machine (bit n for player n; 0 outside
// network games).
void SetRemotePlayersForTest(uint32_t mask);

// For tests: a recorder that receives every SetPlayerData call (null: none), and
// LocalNetPlayer null again.
using SetPlayerDataRecorder = void (*)(uint32_t playerId, const uint8_t* data, uint32_t size, uint32_t flags);
void SetPlayerDataRecorderForTest(SetPlayerDataRecorder recorder);
void ResetNetworkForTest();
