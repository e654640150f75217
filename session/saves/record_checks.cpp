/*
 * Decides from the raw bytes of a player record or a golfer profile whether the game can use them,
 * without unpacking or changing them. The two checks are independent of each other and take the
 * golfer limits from the same header as the save blocks. Each stops at the first bad value, so the
 * reason names that one alone.
 */
#include "session/saves/record_checks.h"

#include "platform/core/little_endian.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/block_checks.h"

#include <cstring>

namespace {

constexpr int LAST_LIE = 2;
constexpr int LAST_CAMERA_MODE = 14;
constexpr int LAST_MULLIGAN_RULE = 3;

}  // namespace

// Apart from the waypoint, the values tested are unsigned bytes, so one upper limit is enough: a
// stored -1 reads as 255 and fails it.
int PlayerRecordBytesValid(const uint8_t* r, std::string* why)
{
    // The aim reads the hole's waypoints from this index on; the game only ever counts it up from 0.
    const int waypoint = ReadI16(r + PR_WAYPOINT_INDEX);
    if (waypoint < 0)
        return RefuseValue(why, "a player's waypoint %d is below 0", waypoint);
    if (r[PR_GOLFER] >= ROSTER_SIZE)
        return RefuseValue(why, "a player's golfer %d does not exist", r[PR_GOLFER]);
    if (r[PR_CLUB_SLOT] >= CLUB_AREA_SLOTS)
        return RefuseValue(why, "a player's club slot %d is not 0 to 15", r[PR_CLUB_SLOT]);
    if (r[PR_LIE] > LAST_LIE)
        return RefuseValue(why, "a player's lie %d is not 0 to 2", r[PR_LIE]);
    if (r[PR_CAMERA_MODE] > LAST_CAMERA_MODE)
        return RefuseValue(why, "a player's camera mode %d is not 0 to 14", r[PR_CAMERA_MODE]);
    if (r[PR_MULLIGAN_RULE] > LAST_MULLIGAN_RULE)
        return RefuseValue(why, "a player's mulligan rule %d is not 0 to 3", r[PR_MULLIGAN_RULE]);
    return 1;
}

// No length is passed in, so the caller must supply the whole profile.
int GolferProfileBytesValid(const uint8_t* g, std::string* why)
{
    // The search stays inside the name field. Seventeen characters and a NUL pass; eighteen
    // without one are refused, because reading them as a string would run on into the next field.
    if (!std::memchr(g + GP_NAME, 0, GOLFER_NAME_SIZE))
        return RefuseValue(why, "a golfer's name does not end within its %d bytes", GOLFER_NAME_SIZE);
    if (!ValidClubId(g[GP_SHORT_GAME_CLUB], false))
        return RefuseValue(why, "a golfer's short-game club %d does not exist", g[GP_SHORT_GAME_CLUB]);
    // An empty slot, 0xFF, is accepted here but not for the short-game club. Club 18 passes, 19 is
    // refused.
    for (int s = 0; s < GOLFER_BAG_SIZE; ++s)
        if (!ValidClubId(g[GP_BAG + s], true))
            return RefuseValue(why, "a golfer's bag holds the club %d, which does not exist", g[GP_BAG + s]);
    // Read as signed, so 0xFE is refused and reported as -2.
    const int handicap = static_cast<int8_t>(g[GP_HANDICAP]);
    if (handicap < 0 || handicap > MAX_HANDICAP)
        return RefuseValue(why, "a golfer's handicap %d is not 0 to 28", handicap);
    if (g[GP_PLAYER_CLASS] > MAX_PLAYER_CLASS)
        return RefuseValue(why, "a golfer's class %d is not 0 to 4", g[GP_PLAYER_CLASS]);
    if (g[GP_VIEW_SCRIPT] > LAST_VIEW_SCRIPT)
        return RefuseValue(why, "a golfer's view script %d is not 0 to 27", g[GP_VIEW_SCRIPT]);
    if (g[GP_SWING_METHOD] > LAST_SWING_METHOD)
        return RefuseValue(why, "a golfer's swing method %d is not 0 to 3", g[GP_SWING_METHOD]);
    return 1;
}
