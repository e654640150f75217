// Deciding a shot by trying it: the predictor of the expected path, the power search of
// the caddie and the computer players, the computer players' putting search, the
// automatic shot set-up, the preview of a computer player's shot and the classification
// that colours the trail. Each trial is a whole SimulateShot between a save and a
// restore; the searches pump one in-game frame after each trial and stop when asked.
#pragma once

#include <cstdint>

// 1 while a search runs.
extern uint8_t Searching;

// Simulates the shot as it stands (a flight to its first landing, a putt to its end)
// and drops trailing points that lie in blocked cells.
void PredictShot();

// A computer player's or the caddie's shot: chooses club, aim and power, simulates it
// in full and classifies it.
void PreviewShot();

// Sets the target, aim and power of an automatic shot.
void PrepareAutoShot();

// Searches the power that lands short of the target on a good lie. Returns 1 when the
// frame pump asked to stop (the shot state is then as the last trial left it), else 0.
[[nodiscard]] int SearchShotPower(bool keepWind);

// The computer players' putting search; powerOnly 1 stops after the power sweep.
// Returns 1 when the frame pump asked to stop, else 0.
[[nodiscard]] int SearchShotAimAndPower(int powerOnly);

// Writes the trajectory's result class.
void ClassifyShotResult();

// 1 for the landing lies the power search accepts (the tee spot, 4, 5, 10, 14).
int IsPreferredLandingLie(int16_t x, int16_t z);
