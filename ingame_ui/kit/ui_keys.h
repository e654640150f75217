// This frame's key edges as the in-game interface reads them; a null input has none.
#pragma once

#include "host/window/virtual_keys.h"
#include "platform/core/input.h"

inline bool KeyWentDown(const InputState* input, int key)
{
    return input && (input->keys[key & 0xFF].state & KEY_PRESSED) != 0;
}

inline bool KeyWentUp(const InputState* input, int key)
{
    return input && (input->keys[key & 0xFF].state & KEY_RELEASED) != 0;
}

inline bool KeyIsHeld(const InputState* input, int key)
{
    return input && (input->keys[key & 0xFF].state & KEY_HELD) != 0;
}
