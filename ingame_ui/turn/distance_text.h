// Distances as the HUD and the boards show them: yards, feet or inches, with short
// distances shown shorter than they are. Distances are in 1/256 yard.
#pragma once

#include <cstddef>
#include <cstdint>

// The shown distance for a true one: unchanged from 100 yards on, halved below 10
// yards, and 10 to 100 yards stretched over 5 to 100.
int32_t MapDisplayDistance(int32_t v);

// "<n> <unit>" of the shown distance into the buffer, cut to its size (nothing for a
// size of 0): yards from 20 yards on, feet above one yard, inches otherwise
// (negative distances always in inches).
void FormatDistance(int32_t v, char* buffer, size_t size);
