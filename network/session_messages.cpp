#include "network/session_messages.h"

#include "network/game_messages.h"

uint32_t MachineOfPlayer(int)
{
    return 0;
}

uint32_t HostMachine()
{
    return 0;
}

// Standing in until network play is built: there is never another machine to tell.
void NetSendWeather() {}
void NetSendSkinsState(uint32_t) {}
void NetSendGameSetup(uint32_t) {}
void NetSendCourseHole(uint32_t) {}
void NetSendPinPosition(int16_t, int16_t, int16_t) {}
void NetSendCurrentPlayer(int) {}
void NetSendAllPlayers() {}
void NetSendRoundState() {}
void NetSendWalkToBall(int) {}
void NetSendWalkToWaitingSpot(int) {}
void NetSendWalkOffGreen(int) {}
// Standing in until network games are built: nobody else shows the result.
void NetSendShowHoleResult() {}
void NetSendShowMatchResult() {}
void WaitForPlayerRecords() {}
void WaitForPlayersReady(int) {}
void ClearChatInput() {}

NetEventReport PollNetwork()
{
    return {NETEV_NONE, 0};
}
