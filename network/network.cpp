/*
 * Forwards player data to the open transport and lets tests observe the calls.
 */
#include "network/network.h"

namespace {
SetPlayerDataRecorder g_setPlayerDataRecorder = nullptr;
}

int SetPlayerData(uint32_t playerId, const void* data, uint32_t size, uint32_t flags)
{
    // Runs before the transport check, so a test sees the call even when no transport is open and
    // the result is a failure.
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
    ResetNetDispatchForTest();
}
