// The golfer models of a hole and the store of their animation groups.
#pragma once

// Frees everything the hole's golfer creation made.
void DestroyGolfers();

// Drops the current golfer's groups and returns every golfer to its walking group.
void RemoveGolferAnimations();
