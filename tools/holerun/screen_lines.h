// --screens: a line for each screen between turns that opens, each choice carried out,
// each shot shown again and each camera panel made current and left.
#pragma once

#include <cstdint>

// The FNV-1a checksum of the trajectory's points as they stand.
uint32_t TrajectoryChecksum();

// Starts printing the lines (the flow observer and the replayed shot's line).
void StartScreenLines();
void StopScreenLines();
