// The names of the built-in golfers, one per golfer in roster order (professionals
// first, then amateurs); each at most 17 characters.
#pragma once

inline constexpr int BUILT_IN_GOLFER_COUNT = 84;

extern const char* const BuiltInGolferNames[BUILT_IN_GOLFER_COUNT];
