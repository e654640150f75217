// The start of a hole: the hole of CourseNumber and HoleNumber loaded, the tee spot on
// its first tee, the pin of the day with its contour lines, and ball, camera target and
// golfer on the tee. The hole loader refuses a hole without tees or pins, so both exist
// here.
#pragma once

// Loads and sets up the current hole; ends the program when the hole cannot be played.
void PrepareHole();

// The pin of the day: PinIndex chosen at random when not yet chosen (0xFF), then pin
// PinIndex modulo the hole's pin count with its contour set, or none beyond the sets.
void ChoosePin();
