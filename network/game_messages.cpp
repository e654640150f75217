#include "network/game_messages.h"

#include <deque>

namespace {

std::deque<int> g_fed;
NetSendCounts g_sent{};

}  // namespace

int PollNetworkUntilHandled()
{
    if (g_fed.empty())
        return NETEV_NONE;
    const int event = g_fed.front();
    g_fed.pop_front();
    return event;
}

void NetSendStartGame()
{
    g_sent.startGame++;
}

void NetSendRequestSetup(int)
{
    g_sent.requestSetup++;
}

void NetSendGolferProfile(int)
{
    g_sent.golferProfile++;
}

void FeedNetworkEventForTest(int event)
{
    g_fed.push_back(event);
}

NetSendCounts NetSendCountsForTest()
{
    return g_sent;
}

void ResetGameMessagesForTest()
{
    g_fed.clear();
    g_sent = NetSendCounts{};
}
