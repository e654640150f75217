// What the test screens share: reading keys the way the mode table means them, and
// drawing one line of text through the text state.
#pragma once

#include "platform/core/input.h"

#include <cstdint>

// The key's pressed-this-frame bit; 0 without a record.
int KeyPressed(const InputState* input, int key);

// The current font's text at (x, y), left aligned, as wide as it is.
void DrawTestLine(int x, int y, const char* text);
