// The sprite sets the front-end controls draw from, each on one sheet of its own name
// (images at both depths, colour key 0): "gfx2\namesel" (text panels, lists, the partner
// button), "gfx2\stats" (framed boxes), "gfx2\multisel" (option selectors and check
// boxes), "gfx2\playrnum" (the number spinner), "gfx2\opticon" (the icon bar) and
// "gfx2\mficons" (the history and title icons), "gfx2\clubstil" (the club pictures).
#pragma once

#include "tools/sampledata/canvas.h"

#include <cstdint>
#include <string>

// Colours at known places of the frames, for checks of what was drawn.
inline constexpr uint32_t SAMPLE_CONTROL_PANEL = 0x171343;     // the panel colour (23, 19, 67)
inline constexpr uint32_t SAMPLE_CONTROL_FACE = 0x2C2878;      // button and label faces
inline constexpr uint32_t SAMPLE_CONTROL_BORDER = 0xD0A848;    // frame lines
inline constexpr uint32_t SAMPLE_CONTROL_ARROW = 0xE8E8E0;     // arrows at rest
inline constexpr uint32_t SAMPLE_CONTROL_HOVER = 0xFFE040;     // arrows and ticks under the pointer
inline constexpr uint32_t SAMPLE_CONTROL_PRESSED = 0xF0A828;   // pressed arrows
inline constexpr uint32_t SAMPLE_CONTROL_FOCUSED = 0xA0A0A0;   // latched arrows
// "gfx2\opticon" (the icon bar) and "gfx2\mficons" (history and title icons): faces at (2, 2).
inline constexpr uint32_t SAMPLE_ICON_NORMAL = 0x284878;
inline constexpr uint32_t SAMPLE_ICON_HOVER = 0x4878B0;
inline constexpr uint32_t SAMPLE_ICON_FOCUSED = 0x505050;
inline constexpr uint32_t SAMPLE_HISTORY_ICON = 0x6A3A20;
inline constexpr uint32_t SAMPLE_HISTORY_LIT = 0xB06830;

// The tick box of "multisel" without its tick, its 15 x 18 frame at (x, y): the
// backdrop of a screen whose unticked boxes show no frame of their own draws it.
inline constexpr int TICK_BOX_WIDTH = 15;
inline constexpr int TICK_BOX_HEIGHT = 18;
void DrawEmptyTickBox(Canvas& c, int x, int y, uint32_t outline);

// 1 on success, else *error says which file failed.
[[nodiscard]] int WriteControlSprites(const std::string& install, std::string* error);
