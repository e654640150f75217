/*
 * Holds the session's player state and converts a player record to and from its fixed byte layout.
 * Packing and unpacking go field by field through the same offsets, so a changed field must be
 * changed in both.
 */
#include "session/players.h"

#include "platform/core/little_endian.h"

#include <cstring>

PlayerRecord Players[MAX_PLAYERS];
int16_t CurrentPlayer = 0;
int16_t PlayerCount = 0;
int16_t HumanPlayerCount = 1;
// Each slot is listed because an omitted one would be 0, which is a valid golfer index and not an
// empty slot.
int16_t SlotGolfers[MAX_PLAYERS] = {EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};

// The struct cannot be copied whole, since its padding and pointer size depend on the machine. A
// distance of 150 yards is 150 x 256 = 38400, stored from offset 13 as the bytes 00 96 00 00.
void PackPlayerRecord(const PlayerRecord& r, uint8_t* out)
{
    WriteI16(out + PR_SCORE, r.score);
    WriteI16(out + PR_WAYPOINT_INDEX, r.waypointIndex);
    WriteI16(out + PR_BALL_X, r.ballX);
    WriteI16(out + PR_BALL_Y, r.ballY);
    out[PR_LIE] = r.lie;
    WriteI32(out + PR_PREVIOUS_DISTANCE, r.previousDistance);
    WriteI32(out + PR_DISTANCE, r.distance);
    WriteI32(out + PR_LAST_SHOT_LENGTH, r.lastShotLength);
    WriteI32(out + PR_SKINS_MONEY, r.skinsMoney);
    out[PR_GOLFER] = r.golfer;
    out[PR_CLUB_SLOT] = r.clubSlot;
    WriteI32(out + PR_STROKES, r.strokes);
    out[PR_CAMERA_MODE] = r.cameraMode;
    out[PR_FLAGS] = r.flags;
    out[PR_MULLIGAN_RULE] = r.mulliganRule;
    out[PR_MULLIGANS_ALLOWED] = r.mulligansAllowed;
    out[PR_MULLIGANS_USED] = r.mulligansUsed;
    // A pointer means nothing on another machine or in a later run.
    WriteU32(out + PR_NET_PLAYER, 0);
    out[PR_NET_FLAGS] = r.netFlags;
    std::memcpy(out + PR_RESERVED, r.reserved, sizeof r.reserved);
}

void UnpackPlayerRecord(const uint8_t* in, PlayerRecord& r)
{
    r.score = ReadI16(in + PR_SCORE);
    r.waypointIndex = ReadI16(in + PR_WAYPOINT_INDEX);
    r.ballX = ReadI16(in + PR_BALL_X);
    r.ballY = ReadI16(in + PR_BALL_Y);
    r.lie = in[PR_LIE];
    r.previousDistance = ReadI32(in + PR_PREVIOUS_DISTANCE);
    r.distance = ReadI32(in + PR_DISTANCE);
    r.lastShotLength = ReadI32(in + PR_LAST_SHOT_LENGTH);
    r.skinsMoney = ReadI32(in + PR_SKINS_MONEY);
    r.golfer = in[PR_GOLFER];
    r.clubSlot = in[PR_CLUB_SLOT];
    r.strokes = ReadI32(in + PR_STROKES);
    r.cameraMode = in[PR_CAMERA_MODE];
    r.flags = in[PR_FLAGS];
    r.mulliganRule = in[PR_MULLIGAN_RULE];
    r.mulligansAllowed = in[PR_MULLIGANS_ALLOWED];
    r.mulligansUsed = in[PR_MULLIGANS_USED];
    // The four pointer bytes are not read. A caller with a live network player has to set the
    // pointer again after unpacking.
    r.netPlayer = nullptr;
    r.netFlags = in[PR_NET_FLAGS];
    std::memcpy(r.reserved, in + PR_RESERVED, sizeof r.reserved);
}

void ResetPlayers()
{
    for (PlayerRecord& p : Players)
        p = PlayerRecord{};
    CurrentPlayer = 0;
    PlayerCount = 0;
    // One human, not zero, matching the initial value above.
    HumanPlayerCount = 1;
    for (int16_t& s : SlotGolfers)
        s = EMPTY_SLOT;
}
