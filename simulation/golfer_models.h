// The golfer models of a hole and the store of their animation groups.
#pragma once

#include <cstdint>

// Frees everything the hole's golfer creation made.
void DestroyGolfers();

// Drops the current golfer's groups and returns every golfer to its walking group.
void RemoveGolferAnimations();

// Places the current golfer model: game units, heading at 4096 per turn.
void SetCurrentGolferPosition(int16_t x, int16_t height, int16_t z, int16_t heading);

// Frames of a clip of the current golfer's extra animation group; 1 without one.
int ExtraAnimationFrames(int clip);
