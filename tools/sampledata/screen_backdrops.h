// The backdrops of the clubs, golfer, records and save screens ("CLUBSCRN", "GOLFRSET",
// "RECSCRN", "SAVELOAD"), drawn for their screens in the front end's layout: a panel
// wherever a screen puts boxes, a list or pictures that draw no frame of their own, and
// the labels a screen leaves to its backdrop. Every place below is where the screen draws.
#pragma once

#include "tools/sampledata/canvas.h"

#include <cstdint>
#include <string>

// 1 for the four names above.
int IsScreenBackdrop(const std::string& name);
// The named screen's backdrop, 640 x 480; the plain layout for any other name.
Canvas ScreenBackdrop(const std::string& name);

// Colours at known places, for checks of what was drawn.
inline constexpr uint32_t SCREEN_PANEL_FACE = 0x1C4030;   // inside every panel
inline constexpr uint32_t SCREEN_PANEL_EDGE = 0x3C6450;   // its edge line and dividers
inline constexpr uint32_t SCREEN_LABEL = 0xB8C8B0;        // labels written on the backdrop
inline constexpr uint32_t SCREEN_SLOT = 0x0A1A10;         // behind a club picture
inline constexpr uint32_t GOLFER_STAGE = 0x304050;        // the whole preview window

// The golfer screen's preview window, all stage.
inline constexpr int GOLFER_STAGE_X = 135;
inline constexpr int GOLFER_STAGE_Y = 100;
inline constexpr int GOLFER_STAGE_WIDTH = 400;
inline constexpr int GOLFER_STAGE_HEIGHT = 300;

// The records screen's statistic labels, left-aligned at x 298 on the value lines: line k's
// glyphs stand on y 162 + 13k, the values end at x 475.
inline constexpr int RECORD_LABEL_COUNT = 12;
inline constexpr int RECORD_LABEL_X = 298;
extern const char* const RECORD_LABELS[RECORD_LABEL_COUNT];
