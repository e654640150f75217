// Playing a shot: the swing or the computer's aim becomes the ball's path, announced to
// the other machines, analysed for commentary and shown; the same call shows a received
// or replayed shot again without computing anything.
#pragma once

#include <cstdint>

// Set by the caller around a replay or a received shot: nothing is computed, the wind stands.
extern uint8_t ShotShownAgain;

// 0 played or shown, 2 aborted (an interrupted computer aim, the game left in the flight).
extern int16_t ShotResult;

// The view script of the next flight, its copy kept over the flight, and the script of
// shots shown again (0xFF none).
extern uint8_t ViewScriptIndex;
extern uint8_t SavedViewScriptIndex;
extern uint8_t ReplayViewScriptIndex;

// The ball lie state (BALL_LIE_*) as the real run of the shot left it; the stroke
// rules book it as the player's lie.
extern uint8_t AfterShotLieState;

// The shot state as packed for the shot message.
constexpr int SHOT_STATE_BLOCK_SIZE = 56;

// Computer players wait this long with the shot HUD before the swing (game ms).
constexpr uint32_t COMPUTER_SHOT_WAIT_MS = 2000;

// takeSwing nonzero: a human's swing is still to be read here.
void PlayShot(int takeSwing);

// For tests: every global 0.
void ResetPlayShotGlobals();
