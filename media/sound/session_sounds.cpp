/*
 * Defines the one byte behind both InTurnFlag and its alias AmbienceActive.
 */
#include "media/sound/session_sounds.h"

uint8_t InTurnFlag = 1;
