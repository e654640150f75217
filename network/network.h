// Network play: the messages and dispatch in one include, and the player data every
// machine of the session sees.
#pragma once

#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"

#include <cstdint>

// Delivery flag of SetPlayerData: the data reaches every machine.
inline constexpr uint32_t NET_DATA_GUARANTEED = 0x1;

// Gives a network player data that every machine of the session sees; the result is
// the transport's code, which callers may ignore. E_FAIL without a transport.
int SetPlayerData(uint32_t playerId, const void* data, uint32_t size, uint32_t flags);

// For tests: a recorder that receives every SetPlayerData call (null: none), and
// LocalNetPlayer null again.
using SetPlayerDataRecorder = void (*)(uint32_t playerId, const uint8_t* data, uint32_t size, uint32_t flags);
void SetPlayerDataRecorderForTest(SetPlayerDataRecorder recorder);
void ResetNetworkForTest();
