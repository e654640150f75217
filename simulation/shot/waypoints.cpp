/*
 * Picks the computer player's target, aim and power for a stroke, then spoils the aim by his
 * skill. ComputerAim tries targets from the pin back to the waypoint stored in the player record,
 * using WaypointReachable as a pure test. Once the power search is done it calls the same function
 * in its second mode, which changes the aim in TheShotSettings.
 */
#include "simulation/shot/waypoints.h"

#include "media/commentary/shot_commentary.h"
#include "platform/core/fixed_math.h"
#include "session/golfer_profile.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/shot_player.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/course/terrain_query.h"

const int16_t CLUB_CARRY_YARDS[5][19] = {
    {250, 230, 200, 170, 159, 145, 240, 220, 185, 177, 160, 155, 140, 130, 115, 90, 105, 75, 140},
    {237, 240, 190, 160, 150, 138, 230, 210, 170, 172, 156, 153, 137, 127, 112, 80, 100, 70, 140},
    {225, 220, 180, 150, 140, 134, 220, 200, 160, 168, 155, 150, 135, 125, 110, 80, 90, 60, 140},
    {213, 200, 170, 140, 130, 130, 210, 190, 150, 164, 152, 148, 132, 122, 107, 70, 90, 60, 140},
    {175, 165, 150, 140, 130, 120, 200, 180, 175, 160, 150, 145, 130, 120, 105, 60, 80, 50, 140},
};

uint8_t WaypointReachable(int16_t index, uint8_t mode)
{
    const int32_t count = CurrentHoleMap ? CurrentHoleMap->waypointCount : 0;
    int32_t tx = PinPosition.x;
    int32_t tz = PinPosition.z;
    if (index < count && index >= 0) {
        tx = CurrentHoleMap->waypoints[index].x;
        tz = CurrentHoleMap->waypoints[index].z;
    }
    const int64_t dx = static_cast<int64_t>(tx) - TheBallPosition.x;
    const int64_t dz = static_cast<int64_t>(tz) - TheBallPosition.z;
    const int32_t d = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
    // Converts 44 units per yard to 1/256 yard: 4400 units give 25600, which is 100 yards.
    const int32_t d256 = (d * 2560) / 440;

    // This test comes before the mode is looked at, so in mode 1 a blocked line leaves the aim
    // without any error.
    if (CountObjectsOnLine(TheBallPosition.x, TheBallPosition.z, tx, tz) != 0)
        return 0;

    const GolferProfile* golfer = ShotGolfer();
    int32_t c = golfer ? golfer->playerClass : 0;
    const int club = TheShotSettings.club;

    if (mode == 0) {
        const int32_t yards = d256 > 0 ? d256 / 256 : 0;
        if (c < 0 || c > 5 || club >= CLUB_COUNT)
            return 0;
        // The carry must exceed the whole yards left: class 0 with club 0 reaches 249 yards but
        // not 250.
        return CLUB_CARRY_YARDS[c == 5 ? 4 : c][club] > yards ? 1 : 0;
    }

    const PlayerRecord* player = ShotPlayer();
    const int32_t score = player ? player->score : 0;
    // From here c is an error factor, no longer a class. Class 1 at score -6 becomes 4, class 4 at
    // score 13 becomes 2, and classes 3 to 5 keep their value for scores 9 to 12.
    if (c >= 0 && c <= 2) {
        if (score < -8)
            c += 5;
        else if (score < -5)
            c += 3;
        else
            c += 2;
    } else if (c >= 3 && c <= 5) {
        if (score > 12)
            c -= 2;
        else if (score <= 8)
            c += 1;
    }

    int32_t error = 0;
    // 85/256 yard is about a foot. Putts up to 8 feet get no error and the length counts up to 38.
    // At 20 feet with c = 2, (12 * 12 * 2) / 100 = 2, so the draw is RandomBelow(6).
    if (club == CLUB_ID_PUTTER) {
        int32_t e = d256 / 85;
        if (e > 38)
            e = 38;
        if (e > 8) {
            e = ((e - 8) * 12 * c) / 100;
            if (e > 0)
                error = RandomBelow(c + e * c);
        }
    } else if (club != CLUB_SAND_WEDGE) {
        if (d256 > 0) {
            // At 150 yards with c = 3, 151 * 3 / 100 = 4 and the draw is RandomBelow(27). Short
            // shots round down to no error.
            const int32_t e = ((d256 / 256 + 1) * c) / 100;
            if (e > 0)
                error = RandomBelow(c + e * 2 * c);
        }
    }

    if (RandomBelow(3) < 2) {
        TheShotSettings.aim = static_cast<int16_t>(TheShotSettings.aim + error);
        TheShotCommentary.swingAccuracy = 1024 + error;
    } else {
        TheShotSettings.aim = static_cast<int16_t>(TheShotSettings.aim - error);
        TheShotCommentary.swingAccuracy = 1024 - error;
    }
    return 1;
}

int32_t PassReachedWaypoint(int32_t target)
{
    // A target at or past the count means the pin and is returned unchanged; passing the last
    // waypoint gives the count, so the pin comes next.
    const int32_t count = CurrentHoleMap ? CurrentHoleMap->waypointCount : 0;
    if (target < 0 || target >= count)
        return target;
    const int64_t dx = static_cast<int64_t>(CurrentHoleMap->waypoints[target].x) - TheBallPosition.x;
    const int64_t dz = static_cast<int64_t>(CurrentHoleMap->waypoints[target].z) - TheBallPosition.z;
    // A ball lying on its waypoint would only nudge itself toward it, stroke after stroke.
    return (dx * dx) + (dz * dz) < static_cast<int64_t>(WAYPOINT_REACHED) * WAYPOINT_REACHED ? target + 1 : target;
}

int ComputerAim()
{
    TheShotSettings.power = 100;
    PlayerRecord* player = ShotPlayer();
    const int32_t count = CurrentHoleMap ? CurrentHoleMap->waypointCount : 0;
    // Saves and peers set the index; one below 0 would read before the waypoints.
    int32_t own = player ? player->waypointIndex : 0;
    if (own < 0)
        own = 0;
    int32_t target = own;
    if (TheShotSettings.club == CLUB_ID_PUTTER) {
        target = count;
    } else {
        bool found = false;
        // Starts at the count, which stands for the pin, so the farthest reachable target wins. It
        // stops at the stored index so that the player does not turn back to an earlier waypoint.
        for (int32_t w = count; w >= own; --w) {
            if (WaypointReachable(static_cast<int16_t>(w), 0)) {
                target = w;
                found = true;
                break;
            }
            // An interruption here leaves the stored waypoint index as it was.
            if (TheShotCalls.runUiFrame(nullptr))
                return 1;
        }
        if (!found)
            target = own;
        target = PassReachedWaypoint(target);
    }
    if (player)
        player->waypointIndex = static_cast<int16_t>(target);
    int32_t tx = PinPosition.x, tz = PinPosition.z;
    if (target < count && target >= 0) {
        tx = CurrentHoleMap->waypoints[target].x;
        tz = CurrentHoleMap->waypoints[target].z;
    }
    // Drops the low 4 bits of a 16-bit angle, giving an aim of 0..4095: 16384 becomes 1024.
    TheShotSettings.aim =
        static_cast<int16_t>((VectorAngle(IntVector{tx - TheBallPosition.x, 0, tz - TheBallPosition.z}) & 65535) >> 4);
    TheShotCalls.fillShotAnalysis(0);
    if (SearchShotPower(false))
        return 1;
    // Comes after the power search, so the search starts from the exact aim to the target.
    WaypointReachable(static_cast<int16_t>(target), 1);
    return 0;
}
