/*
 * Holds the selected course and hole, starting at course 1, hole 0.
 */
#include "simulation/course_list.h"

uint8_t CourseNumber = 1;
uint8_t HoleNumber = 0;
