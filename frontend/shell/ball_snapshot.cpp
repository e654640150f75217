/*
 * Copies the ball's place and the aim into a placement record; coordinates and height are cast to
 * 16 bits, so they must fit -32768 to 32767.
 */
#include "frontend/shell/ball_snapshot.h"

#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

void SnapshotBallPosition(GolferSpotRecord* spot)
{
    spot->x = static_cast<int16_t>(TheBallPosition.x);
    spot->height = static_cast<int16_t>(GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z));
    spot->z = static_cast<int16_t>(TheBallPosition.z);
    spot->heading = TheShotSettings.aim;
    spot->facing = TheShotSettings.aim;
}
