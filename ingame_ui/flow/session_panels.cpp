#include "ingame_ui/flow/session_panels.h"

#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "simulation/view/world_view.h"

// Standing in until the in-game screens are built: nothing is drawn and each returns at
// once, keeping only what the rest of the game relies on.

void HoleIntroScreen()
{
    AimAtPinRequest = 0;
    AimFromTeeRequest = 1;
    WeatherChanged = 0;
}

void ShowMatchHoleResult(int) {}

void RunMessagePanel(const char*) {}

void SetupHoleMap() {}
