// The runner's lines of the turn's panels (--screens): which panel became current and
// when, what the club, option and wind panels left behind, each applied option and each
// search for the fastest display switches.
#pragma once

struct PanelRun;

// Starts (or with on false stops) the lines.
void SetScreenLines(bool on);
// The line of a panel run while the lines are on (the runner's panel-run observer calls it).
void ScreenLinesPanelRun(const PanelRun& run);
