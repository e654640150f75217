#include "ingame_ui/flow/session_panels.h"

#include "media/sound/ambience.h"
#include "media/sound/session_sounds.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "simulation/view/world_view.h"

// Standing in until the in-game screens are built: nothing is drawn and each returns at
// once, keeping only what the rest of the game relies on.

void HoleIntroScreen()
{
    AmbienceActive = 1;
    RestartAmbientTimers();
    AimAtPinRequest = 0;
    AimFromTeeRequest = 1;
    WeatherChanged = 0;
}

void ShowMatchHoleResult(int) {}

void RunMessagePanel(const char*) {}

