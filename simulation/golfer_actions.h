// The golfer's action state machine.
#pragma once

// Sets the action state machine up for a game.
void InitGolferActions();
