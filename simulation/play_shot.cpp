#include "simulation/play_shot.h"

// Standing in until the shot sequence is built: its flag only.
uint8_t ShotShownAgain;
