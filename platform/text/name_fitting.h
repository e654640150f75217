// Fitting player and golfer names (at most 17 characters) to a pixel width in the
// current font: first names become initials, then the text is cut.
#pragma once

#include <cstdint>

inline constexpr int ABBREVIATED_NAME_SIZE = 60;
inline constexpr int NAME_FIT_CHARACTERS = 17;

// The one shared result; every call overwrites it.
extern char AbbreviatedName[ABBREVIATED_NAME_SIZE];

// The name unchanged when its first 17 characters fit maxWidth, else "J. P. SMITH" cut to
// the longest prefix (at most 17 characters) that fits. Returns AbbreviatedName.
const char* AbbreviateName(const char* name, uint16_t maxWidth);

// Width of the first n characters of text (of all of it when shorter), at most 255.
int TextWidthOfPrefix(const char* text, int n);
