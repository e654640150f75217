#include "media/sound/session_sounds.h"

#include "media/sound/sound_manager.h"

uint8_t InTurnFlag = 1;

void RequestWeatherComment()
{
    if (TheSoundManager)
        TheSoundManager->openingCommentRequest = 1;
}
