#include "simulation/play_shot.h"

// Standing in until the shot sequence is built: its globals only.
uint8_t ShotShownAgain;
uint8_t AfterShotLieState;

void ResetPlayShotGlobals()
{
    ShotShownAgain = 0;
    AfterShotLieState = 0;
}
