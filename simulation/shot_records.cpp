/*
 * Holds the two global shot records and zeroes them together.
 */
#include "simulation/shot_records.h"

BallPosition TheBallPosition;
Trajectory TheTrajectory;

void ResetShotRecords()
{
    TheBallPosition = {};
    TheTrajectory = {};
}
