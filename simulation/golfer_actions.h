// The golfer's action state machine.
#pragma once

struct InputState;

// Sets the action state machine up for a game.
void InitGolferActions();

// Starts one action (0..11; larger values do nothing).
void StartGolferAction(int action);

// One step with this frame's input or none; 1 while busy, else 0.
int UpdateGolferAction(const InputState* input);
