// The keyboard layout: which key, with which shift state, types a character. Answered
// in the form the game's text entry compares: the virtual-key code in the low byte and
// bit 8 (0x100) when Shift must be held; -1 when no key types the character.
//
// The layout is a US PC keyboard; a test can install another one.
#pragma once

#include <cstdint>

inline constexpr int HOST_KEY_SCAN_SHIFT = 0x100;

// The key (and shift bit) that types the character, or -1.
int16_t HostKeyForCharacter(char character);

// For tests: a layout of their own (null puts the US layout back).
using HostKeyLayout = int16_t (*)(char character);
void SetKeyLayoutForTest(HostKeyLayout layout);
