// The network events the polls hand out, the game messages the front end sends, and the
// newest line of the chat log. Standing in until network play is built: no message
// arrives and nothing is sent; tests may feed events and chat lines.
#pragma once

#include <cstdint>
#include <vector>

enum NetEvent : int {
    NETEV_NONE = 0,
    NETEV_START_GAME = 1,
    NETEV_SHOW_MATCH_RESULT = 3,
    NETEV_PLAYER_LOST = 5,
    NETEV_SESSION_LOST = 6,
    NETEV_SHOW_HOLE_RESULT = 7,
    NETEV_SETUP_DONE = 8,
    NETEV_END_TURN_LOOP = 10,
    NETEV_MULLIGAN = 11,
    NETEV_GIMMIE = 12,
    NETEV_DROP = 13,
    NETEV_REHIT = 14,
    NETEV_TURN_DONE = 17,
    NETEV_CHAT = 18,
    NETEV_BECAME_HOST = 19,
};

// The next event of the messages waiting; NETEV_NONE when none produced one.
int PollNetworkUntilHandled();

// The start message to every peer (the host leaves the front end to play).
void NetSendStartGame();
// Asks every peer for the game set-up.
void NetSendRequestSetup(int player);
// The profile of a golfer to every peer (a created golfer made new on the host).
void NetSendGolferProfile(int golfer);

// The effect queue of a shot: the clear message, then one message per queued entry (its
// 22-byte record).
void NetSendClearEffects();
void NetSendQueueEffect(const uint8_t* effect);

// A line of the chat log: who wrote it (a player index) and the text.
struct ChatLine {
    int player;
    const char* text;
};
// The newest line of the chat log (entry 0); null when there is none.
const ChatLine* NewestChatLine();

// For tests: events handed out in order by the poll, a newest chat line (null: none),
// and a count of what was sent.
void FeedNetworkEventForTest(int event);
void SetNewestChatLineForTest(const ChatLine* line);
struct NetSendCounts {
    int startGame;
    int requestSetup;
    int golferProfile;
};
NetSendCounts NetSendCountsForTest();
// The effect messages since the latest clear (an empty entry), in the order sent.
const std::vector<std::vector<uint8_t>>& SentEffectMessagesForTest();
void ResetGameMessagesForTest();
