#include "network/game_messages.h"

#include <deque>

namespace {

std::deque<int> g_fed;
const ChatLine* g_newestChat = nullptr;
NetSendCounts g_sent{};
std::vector<std::vector<uint8_t>> g_effectMessages;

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

// Standing in until network play is built: the messages of the latest queue are only noted.
void NetSendClearEffects()
{
    g_effectMessages.assign(1, {});
}

void NetSendQueueEffect(const uint8_t* effect)
{
    g_effectMessages.emplace_back(effect, effect + 22);
}

const std::vector<std::vector<uint8_t>>& SentEffectMessagesForTest()
{
    return g_effectMessages;
}

const ChatLine* NewestChatLine()
{
    return g_newestChat;
}

void FeedNetworkEventForTest(int event)
{
    g_fed.push_back(event);
}

void SetNewestChatLineForTest(const ChatLine* line)
{
    g_newestChat = line;
}

NetSendCounts NetSendCountsForTest()
{
    return g_sent;
}

void ResetGameMessagesForTest()
{
    g_fed.clear();
    g_newestChat = nullptr;
    g_sent = NetSendCounts{};
    g_effectMessages.clear();
}
