#include "media/sound/session_sounds.h"

uint8_t InTurnFlag = 1;

// Standing in until the commentary is built: nothing to say.
void RequestWeatherComment() {}
