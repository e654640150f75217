// The game messages between the machines of a network game: their types and sizes, the
// shot state block, every sender and what a receiving machine does with each message.
// Byte 0 of a message is its type; the fields follow packed and little-endian, written
// and read field by field. A receiver checks every field before it stores anything.
#pragma once

#include "network/net_dispatch.h"

#include <cstdint>

enum GameMessageType : uint8_t {
    NETMSG_START_GAME = 0,
    NETMSG_REQUEST_PLAYERS = 1,
    NETMSG_JOIN = 2,
    NETMSG_ASSIGN_SLOT = 3,
    NETMSG_GAME_FULL = 4,
    NETMSG_PIN_POSITION = 5,
    NETMSG_SHOT = 6,
    NETMSG_PLAYER_READY = 7,
    NETMSG_SHOT_STATE = 8,
    NETMSG_SHOW_MATCH_RESULT = 9,
    NETMSG_SHOW_HOLE_RESULT = 10,
    NETMSG_GOLFER_PROFILE = 11,
    NETMSG_PLAYER_RECORD = 12,
    // Ours, in a type the game's original messages leave unused (such a machine ignores
    // it): the host tells every machine which machine holds each seat. 1 four u32: the machine of seats 0..3, 0 for a seat
    // the host plays itself (its own and the computer players).
    NETMSG_SEAT_TABLE = 13,
    NETMSG_COURSE_HOLE = 14,
    NETMSG_ROUND_STATE = 17,
    NETMSG_CURRENT_PLAYER = 18,
    NETMSG_SKINS_STATE = 19,
    NETMSG_GAME_SETUP = 20,
    NETMSG_REQUEST_SETUP = 21,
    NETMSG_SETUP_DONE = 22,
    NETMSG_READY_QUERY = 23,
    NETMSG_ALL_READY = 24,
    NETMSG_WEATHER = 25,
    NETMSG_CLEAR_EFFECTS = 26,
    NETMSG_QUEUE_EFFECT = 27,
    NETMSG_END_TURN_LOOP = 28,
    NETMSG_MULLIGAN = 29,
    NETMSG_GIMMIE = 30,
    NETMSG_DROP = 31,
    NETMSG_REHIT = 32,
    NETMSG_WALK_TO_WAITING_SPOT = 33,
    NETMSG_WALK_OFF_GREEN = 34,
    NETMSG_WALK_TO_BALL = 35,
    NETMSG_APPLY_OPTION = 36,
    NETMSG_COMMENTATOR = 37,
    NETMSG_PHRASE_CATEGORY = 38,
    NETMSG_SAY_PHRASE = 39,
    NETMSG_TURN_DONE = 40,
    NETMSG_IDLE_ANIMATION = 41,
    NETMSG_GOLFER_ACTION_STEP = 42,
    NETMSG_COURSE_QUERY = 43,
    NETMSG_COURSE_ANSWER = 44,
    NETMSG_CHAT = 45,
    // Ours, above the original types (a machine that knows only those ignores it): the host tells a
    // joining machine that it lacks the game's course and lets it go. 1 i32 the course.
    NETMSG_COURSE_REFUSED = 46,
};
inline constexpr int GAME_MESSAGE_TYPE_COUNT = 47;

inline constexpr uint32_t CHAT_MESSAGE_MIN_SIZE = 10;
inline constexpr uint32_t CHAT_MESSAGE_MAX_SIZE = 108;
inline constexpr uint32_t CHAT_TEXT_MAX = 98;  // characters; the NUL makes 99
inline constexpr uint32_t SHOT_MESSAGE_SIZE = 191;
inline constexpr uint32_t SEAT_TABLE_SIZE = 17;
inline constexpr uint32_t SHOT_BLOCK_OFFSET = 1;
inline constexpr uint32_t SHOT_COMMENTARY_OFFSET = 57;

// The exact size of a message of the type; 0 for the unused types 15, 16 and above 45; the
// chat's largest size for NETMSG_CHAT (its size lies within 10..108).
uint32_t GameMessageSize(int type);

// The shot state block (56 bytes); byte 0 is left to the caller.
inline constexpr int SHOT_STATE_SIZE = 56;
enum ShotStateOffset : int {
    SS_AIM = 1,
    SS_POWER = 5,
    SS_SWING_POSITION = 9,
    SS_ACCURACY = 13,
    SS_HOOK_SLICE = 17,
    SS_SPIN_AMOUNT = 21,
    SS_SPIN_STATE = 25,
    SS_WIND_CURRENT_STRENGTH = 29,
    SS_WIND_BASE_STRENGTH = 33,
    SS_WIND_BASE_DIRECTION = 37,
    SS_WIND_CURRENT_DIRECTION = 41,
    SS_WIND_FLIGHT_STRENGTH = 45,
    SS_CLUB = 49,
    SS_BAG_CLUB = 50,
    SS_CLUB_SLOT = 51,
    SS_SHOT_TYPE = 52,
    SS_LIE_STATE = 53,
    SS_ROLL_ADJUST = 54,
    SS_FLIGHT_ADJUST = 55,
};

// Fills bytes 1..55 from the shot globals.
void PackShotState(uint8_t* block);
// The one check of a received shot block, for SHOT_STATE and SHOT alike: null when every
// field of bytes 1..55 lies in the range a real shot can have (listed at the check), else
// the name of the first field that does not.
[[nodiscard]] const char* ShotBlockFault(const uint8_t* block);
// 1 when ShotBlockFault finds nothing.
[[nodiscard]] int ShotStateValid(const uint8_t* block);
// Writes bytes 1..55 back; the caller has checked them with ShotStateValid.
void UnpackShotState(const uint8_t* block);

// Senders. Nothing leaves without a transport or a LocalNetPlayer; a DPID 0 sends to
// every other machine; a directed sender sends nothing to a player not in the session.
void NetSendStartGame();
void NetSendRequestPlayers();
void NetSendJoin();
void NetSendAssignSlot(int slot, uint32_t dpid);
// The host's seat table (SEAT_TABLE); nothing on a guest.
void NetSendSeatTable(uint32_t dpid);
void NetSendPinPosition(int32_t x, int32_t height, int32_t z);
// The commentary record and a packed block (null: packed now).
void NetSendShot(const uint8_t* commentary, const uint8_t* block);
void NetSendPlayerReady(int player, uint32_t dpid);
void NetSendShotState();
void NetSendShowMatchResult();
void NetSendShowHoleResult();
void NetSendGolferProfile(int golfer);
void NetSendPlayerRecord(int player);
void NetSendCourseHole(uint32_t dpid);
void NetSendRoundState();
void NetSendCurrentPlayer(int player);
void NetSendSkinsState(uint32_t dpid);
void NetSendGameSetup(uint32_t dpid);
void NetSendRequestSetup(uint32_t dpid);
void NetSendSetupDone(uint32_t dpid);
void NetSendReadyQuery();
void NetSendAllReady();
void NetSendWeather();
void NetSendClearEffects();
// effect: the 22 bytes of one queued effect.
void NetSendQueueEffect(const uint8_t* effect);
void NetSendWalkToWaitingSpot(int player);
void NetSendWalkOffGreen(int player);
void NetSendWalkToBall(int player);
void NetSendApplyOption(int option);
void NetSendCommentator(int commentator);
void NetSendPhraseCategory(int category);
void NetSendSayPhrase(int phrase);
void NetSendIdleAnimation(int group, int clip);
void NetSendCourseQueries(uint32_t dpid);
void NetSendCourseAnswer(int course, uint32_t dpid);
// To that machine only: it lacks the game's course.
void NetSendCourseRefused(int course, uint32_t dpid);
// Nothing for a null text or one of more than 98 characters.
void NetSendChatLine(int recipient, int sender, const char* text);
// A one-byte message of that type.
void NetSendSignal(uint8_t type);

// Built on those.
void NetSendCurrentCommentator();
void NetSendSayPlayerName(int golfer);
void NetSendAllPlayers();
void AnnounceLocalPlayers();
void AnnounceReadyPlayers(uint32_t dpid);

// What this machine does with one message whose size and sender the dispatch has
// checked; the NetEvent, or -1 when a field is out of range: then nothing changed and the
// message was refused (RefuseMessage).
int HandleGameMessage(const uint8_t* bytes, uint32_t size, uint32_t sender);

// For tests: a count of what was sent.
struct NetSendCounts {
    int startGame;
    int requestSetup;
    int golferProfile;
};
NetSendCounts NetSendCountsForTest();
void ResetGameMessagesForTest();
// For tests: the effect messages since the latest clear (an empty entry first), in the
// order the senders built them, whether or not a peer listened.
#include <vector>
const std::vector<std::vector<uint8_t>>& SentEffectMessagesForTest();
