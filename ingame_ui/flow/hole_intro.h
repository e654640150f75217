// The screen that opens every hole: the camera behind the ball on the tee, the hole's
// HUD, the commentators' introduction, a tour's weather report and a menu of Continue,
// Walk About and Flyby. It waits for a choice whoever plays.
#pragma once

#include <cstdint>

// The in-game entry of section 22 forecasting a weather pattern (0..11) in a day period
// (1..3); values outside those read as pattern 0 in period 1.
int WeatherTextEntry(int pattern, int period);

// Runs the introduction until Continue or the game is left; clears WeatherChanged.
void HoleIntroScreen();

// For the runner: 0 (the game) waits for a choice; n > 0 chooses Continue n game ms
// after the menu is up.
void SetHoleIntroAutoContinue(uint32_t ms);
