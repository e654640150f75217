#include "media/sound/session_sounds.h"

uint8_t InTurnFlag = 0;

// Standing in until the ambience and the commentary are built: nothing to say or play.
void RequestWeatherComment() {}
void SetRainLoopVolume(int) {}
void ChooseHoleIntroCommentary(int) {}
