// The names of the built-in golfers, one per golfer in roster order (professionals
// first, then amateurs); each at most 17 characters.
#pragma once

#include <cstdint>

inline constexpr int BUILT_IN_GOLFER_COUNT = 84;

extern const char* const BuiltInGolferNames[BUILT_IN_GOLFER_COUNT];

// The speech library's phrase number of built-in golfer i's name.
constexpr uint16_t BuiltInNamePhrase(int i)
{
    if (i < 32)
        return static_cast<uint16_t>(176 + i);
    if (i < 64)
        return static_cast<uint16_t>(i - 28);
    if (i < 74)
        return static_cast<uint16_t>(i + 4);
    return static_cast<uint16_t>(i - 38);
}
