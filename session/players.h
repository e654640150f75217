// The up to four players of a session: one record per player slot, each naming a
// golfer of the roster and holding that player's ball, distances, strokes and flags.
// The record travels byte for byte in network messages and saved games, so it has a
// fixed 45-byte little-endian layout; the in-memory copy is read and written through
// PackPlayerRecord / UnpackPlayerRecord only.
#pragma once

#include <cstdint>

struct NetPlayer;

inline constexpr int PLAYER_RECORD_SIZE = 45;
inline constexpr int MAX_PLAYERS = 4;

// Bits of PlayerRecord::flags.
inline constexpr uint8_t PLAYER_HOLE_STATE_MASK = 0x03;  // 1 = finished the hole, 0 = playing
inline constexpr uint8_t PLAYER_FINISHED = 0x01;
inline constexpr uint8_t PLAYER_HUMAN = 0x40;            // the golfer is a created golfer
inline constexpr uint8_t PLAYER_SHOW_SHOT = 0x80;

// Bits of PlayerRecord::netFlags.
inline constexpr uint8_t NET_RECORD_PRESENT = 0x01;
inline constexpr uint8_t NET_SLOT_TAKEN = 0x02;

struct PlayerRecord {
    int16_t score;             // stroke play: strokes against par; pair games: holes won (records 0 and 2)
    int16_t waypointIndex;     // hole waypoint the ball has reached; 0 at the tee
    int16_t ballX;             // game units
    int16_t ballY;             // game units, the hole map's z
    uint8_t lie;               // 0 normal, 1 in sand, 2 plugged in sand
    int32_t previousDistance;  // to the pin before the last stroke, 1/256 yard
    int32_t distance;          // to the pin now, 1/256 yard; 0 when holed
    int32_t lastShotLength;    // 1/256 yard
    int32_t skinsMoney;        // dollars
    uint8_t golfer;            // index into GolferRoster, 0..87
    uint8_t clubSlot;          // index into the golfer's club area; 2 (first bag club) at every tee
    int32_t strokes;           // on the current hole, penalties included
    uint8_t cameraMode;        // for the next shot; 0 at every tee
    uint8_t flags;             // PLAYER_* bits
    uint8_t mulliganRule;      // 0 none, 1 tee shots only, 2 limited per round, 3 unlimited
    uint8_t mulligansAllowed;  // the limit for rule 2
    uint8_t mulligansUsed;     // this round
    NetPlayer* netPlayer;      // this machine's network player for the slot; 0 on file and wire
    uint8_t netFlags;          // NET_* bits
    uint8_t reserved[4];       // zero
};

// Field offsets of the 45-byte layout.
enum PlayerRecordOffset : int {
    PR_SCORE = 0,
    PR_WAYPOINT_INDEX = 2,
    PR_BALL_X = 4,
    PR_BALL_Y = 6,
    PR_LIE = 8,
    PR_PREVIOUS_DISTANCE = 9,
    PR_DISTANCE = 13,
    PR_LAST_SHOT_LENGTH = 17,
    PR_SKINS_MONEY = 21,
    PR_GOLFER = 25,
    PR_CLUB_SLOT = 26,
    PR_STROKES = 27,
    PR_CAMERA_MODE = 31,
    PR_FLAGS = 32,
    PR_MULLIGAN_RULE = 33,
    PR_MULLIGANS_ALLOWED = 34,
    PR_MULLIGANS_USED = 35,
    PR_NET_PLAYER = 36,
    PR_NET_FLAGS = 40,
    PR_RESERVED = 41,
};

// Writes the record's 45 bytes; the network-player field is written as 0.
void PackPlayerRecord(const PlayerRecord& record, uint8_t* out);

// Reads 45 bytes into the record; the network-player pointer becomes null.
void UnpackPlayerRecord(const uint8_t* in, PlayerRecord& record);

// Session globals.
extern PlayerRecord Players[MAX_PLAYERS];  // pair games: 0+1 side A, 2+3 side B
extern int16_t CurrentPlayer;              // whose turn it is
extern int16_t PlayerCount;                // humans plus computers in the session
extern int16_t HumanPlayerCount;           // chosen on the front end, 1..4
inline constexpr int16_t EMPTY_SLOT = 97;
extern int16_t SlotGolfers[MAX_PLAYERS];   // golfer of each front-end slot; EMPTY_SLOT when empty

// For tests: the values at program start (records zero, one human, slots empty).
void ResetPlayers();
