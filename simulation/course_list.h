// The course and hole selection.
#pragma once

#include <cstdint>

extern uint8_t CourseNumber;  // selected course number; 1 at start-up
extern uint8_t HoleNumber;    // current hole, 0-based
