/*
 * Defines one unsigned 32-bit global that starts at zero.
 */
#include "ingame_ui/stroke_keys.h"

uint32_t StrokeKeysEnabled = 0;
