// The sprite sets the front-end controls draw from, each on one sheet of its own name
// (images at both depths, colour key 0): "gfx2\namesel" (text panels, lists, the partner
// button), "gfx2\stats" (framed boxes), "gfx2\multisel" (option selectors and check
// boxes) and "gfx2\playrnum" (the number spinner).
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

// 1 on success, else *error says which file failed.
[[nodiscard]] int WriteControlSprites(const std::string& install, std::string* error);
