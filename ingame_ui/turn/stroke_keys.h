// The stroke keys of the turn menu: hidden keys that set the strokes of the hole, off
// until a front-end code word turns them on for the rest of the run.
#pragma once

#include <cstdint>

extern uint32_t StrokeKeysEnabled;
