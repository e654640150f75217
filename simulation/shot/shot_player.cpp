/*
 * Turns the current player number and the raw shot settings into checked pointers and table
 * indices; ShotGolfer goes through ShotPlayer, so a player number outside the slots gives a null
 * golfer as well.
 */
#include "simulation/shot/shot_player.h"

#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/shot_records.h"

PlayerRecord* ShotPlayer()
{
    if (CurrentPlayer < 0 || CurrentPlayer >= MAX_PLAYERS)
        return nullptr;
    return &Players[CurrentPlayer];
}

GolferProfile* ShotGolfer()
{
    const PlayerRecord* player = ShotPlayer();
    if (!player || player->golfer >= ROSTER_SIZE)
        return nullptr;
    return &GolferRoster[player->golfer];
}

int ShotClubIndex()
{
    const int club = TheShotSettings.club;
    return club < CLUB_COUNT ? club : CLUB_DRIVER;
}

int ShotTypeIndex()
{
    const int type = TheShotSettings.shotType;
    return (type >= 0 && type < SHOT_TYPE_COUNT) ? type : 0;
}

int CurrentHolePar()
{
    return CurrentHoleSlot ? CurrentHoleSlot->par : 0;
}
