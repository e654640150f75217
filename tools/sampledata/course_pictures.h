// The course selection screen's pictures: "gfx2\corslogo" (the logos of courses 1 to 8;
// course 1's drawn from its name, the others numbered badges) and the hole maps
// "gfx2\map\mpCCHH" of every hole of the normal courses, with "map\mp0001" (the target
// course) and "map\mp0002" (the practice course): one 216 x 144 frame each, drawn from
// the hole's own design seen from above, at both depths.
#pragma once

#include "tools/sampledata/canvas.h"

#include <cstdint>
#include <string>

struct HoleDesign;

inline constexpr int COURSE_LOGO_WIDTH = 104;
inline constexpr int COURSE_LOGO_HEIGHT = 80;
inline constexpr int HOLE_MAP_WIDTH = 216;
inline constexpr int HOLE_MAP_HEIGHT = 144;

// Colours of the hole maps, for checks of what was drawn.
inline constexpr uint32_t MAP_FAIRWAY = 0x58B040;
inline constexpr uint32_t MAP_GREEN = 0x80E060;
inline constexpr uint32_t MAP_LIGHT_ROUGH = 0x3C8030;
inline constexpr uint32_t MAP_ROUGH = 0x2C6424;
inline constexpr uint32_t MAP_DEEP_ROUGH = 0x1C4818;
inline constexpr uint32_t MAP_SAND = 0xE0D090;
inline constexpr uint32_t MAP_WATER = 0x2850C0;
inline constexpr uint32_t MAP_TREE = 0x103810;
inline constexpr uint32_t MAP_TEE = 0xF0F0F0;
inline constexpr uint32_t MAP_PIN = 0xE02020;
inline constexpr uint32_t MAP_LABEL = 0x404040;  // no black: 8-bit black is the colour key
inline constexpr uint32_t LOGO_BADGE = 0x204870;

// The hole seen from above, fitted to the map with its number and par in a corner.
Canvas HoleMapPicture(const HoleDesign& design, int holeNumber);
// Course n's logo (1..8).
Canvas CourseLogoPicture(int course, const std::string& name);

// 1 on success, else *error says which file failed.
[[nodiscard]] int WriteCoursePictures(const std::string& install, std::string* error);
// Pieces of it: "corslogo" alone; one hole map under its name ("map\mp0103").
[[nodiscard]] int WriteCourseLogos(const std::string& install, std::string* error);
[[nodiscard]] int WriteHoleMap(const std::string& install, const std::string& name, const HoleDesign& design,
                               int holeNumber, std::string* error);
