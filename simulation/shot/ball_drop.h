// The drop of a ball that went into water: a point chosen along the last shot's path,
// short of the water, by the player (mouse or Up and Down, Enter or a click to accept)
// or one step back for a computer player.
#pragma once

// Leaves TheBallPosition at the chosen point; the caller books it for the player.
void PlaceBallManually();

// The last path point whose surroundings hold neither water nor green; 0 without one.
int LastDryPathPoint();
