#include "network/network.h"

namespace {
SetPlayerDataRecorder g_setPlayerDataRecorder = nullptr;
}

// Standing in: never in a network game.
void EndNetworkGame()
{
}

// Standing in: outside network games every player is local.
namespace {
uint32_t RemotePlayers = 0;
}

int IsPlayerLocal(int n)
{
    return (n >= 0 && n < 32 && (RemotePlayers & (1u << n))) ? 0 : 1;
}

void SetRemotePlayersForTest(uint32_t mask)
{
    RemotePlayers = mask;
}

// Standing in until network play is built: outside a network game nobody listens.
void NetSendSignal(uint8_t)
{
}

void NetSendIdleAnimation(int, int)
{
}

// Standing in until network play is built: nobody hears the commentary or the options.
void NetSendCurrentCommentator() {}
void NetSendCommentator(int) {}
void NetSendPhraseCategory(int) {}
void NetSendSayPhrase(int) {}
void NetSendSayPlayerName(int) {}
void NetSendApplyOption(int) {}

void NetSendShotState()
{
}

int SetPlayerData(uint32_t playerId, const void* data, uint32_t size, uint32_t flags)
{
    if (g_setPlayerDataRecorder)
        g_setPlayerDataRecorder(playerId, static_cast<const uint8_t*>(data), size, flags);
    if (!NetworkConnection || !NetworkConnection->directPlay2)
        return E_FAIL_RESULT;
    return NetworkConnection->directPlay2->SetPlayerData(playerId, data, size, flags);
}

void SetPlayerDataRecorderForTest(SetPlayerDataRecorder recorder)
{
    g_setPlayerDataRecorder = recorder;
}

void ResetNetworkForTest()
{
    LocalNetPlayer = nullptr;
    g_setPlayerDataRecorder = nullptr;
    RemotePlayers = 0;
}
