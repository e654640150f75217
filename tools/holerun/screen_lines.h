// The runner's lines of the turn's panels and of the screens between turns (--screens):
// which panel became current and when, what the club, option, wind and camera panels
// left behind, each applied option and each search for the fastest display switches;
// each screen that opens, each choice carried out and each shot shown again.
#pragma once

#include <cstdint>

struct PanelRun;

// Starts (or with on false stops) the lines.
void SetScreenLines(bool on);
// The line of a panel run while the lines are on (the runner's panel-run observer calls it).
void ScreenLinesPanelRun(const PanelRun& run);

// The FNV-1a checksum of the trajectory's points as they stand.
uint32_t TrajectoryChecksum();
