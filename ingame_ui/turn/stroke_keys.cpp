/*
 * Holds the switch for the stroke keys, zero at start.
 */
#include "ingame_ui/turn/stroke_keys.h"

uint32_t StrokeKeysEnabled = 0;
