// Shot commentary: the record of the shot's commentary and the line-of-sight count.
#pragma once

#include <cstdint>

struct ShotCommentaryRecord {
    int32_t swingAccuracy;  // 1024 perfect; for a computer shot its aim error (1024 straight)
};

extern ShotCommentaryRecord TheShotCommentary;

// The number of map objects that block a shot along the line; 0 means a clear line.
int CountObjectsOnLine(int x0, int z0, int x1, int z1);
