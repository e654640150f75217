#include "ingame_ui/flow/session_panels.h"

#include "session/game_options.h"

// Standing in until the in-game screens are built: nothing is drawn and each returns at
// once, keeping only what the rest of the game relies on.

void SetupHoleMap() {}
