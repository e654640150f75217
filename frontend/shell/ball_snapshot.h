// The ball's position taken into a golfer placement record, used in game before the
// golfer addresses the ball.
#pragma once

struct GolferSpotRecord;

// x and z of the ball, the ground height there (0 without a hole), and the current aim
// in both heading fields.
void SnapshotBallPosition(GolferSpotRecord* spot);
