// The golfer's action state machine.
#pragma once

#include <cstdint>

struct InputState;

// The current golfer's placement: filled with the ball's point and the aim before an
// address; the actions move the point to where the golfer's origin stands.
struct GolferSpotRecord {
    int16_t x, height, z;  // game units
    int16_t heading;       // the aim, 4096 per turn
    int16_t facing;        // the way the golfer's body faces, 4096 per turn
};

extern GolferSpotRecord GolferSpot;

// Sets the action state machine up for a game.
void InitGolferActions();

// Starts one action (0..11; larger values do nothing).
void StartGolferAction(int action);

// One step with this frame's input or none; 1 while busy, else 0.
int UpdateGolferAction(const InputState* input);
