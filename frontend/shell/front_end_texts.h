// The front-end texts: arrays of text pointers, one per section of "LANGUAGE\ENG",
// filled by FrontEndTextBindings. Front-end text S.E is FrontEndTexts[S][E]. Built-in
// values are placeholders ("tmp 1", "tmp 2", ...) that only show which entry is meant.
#pragma once

#include "platform/text/string_tables.h"

#include <cstdint>

inline constexpr int FRONT_END_TEXT_SECTIONS = 18;
inline constexpr int FRONT_END_SECTION_GOLFER_NAMES = 8;

extern const char** FrontEndTexts[FRONT_END_TEXT_SECTIONS];
// Pointers each section's array holds.
extern const uint16_t FrontEndTextCounts[FRONT_END_TEXT_SECTIONS];

// 18 section bindings and the end entry.
extern const StringBinding FrontEndTextBindings[];

// The front-end texts used as formats: 0.9, 15.14, 15.15.
inline constexpr int FRONT_END_FORMAT_TEXT_COUNT = 3;
extern const FormatText FrontEndFormatTexts[FRONT_END_FORMAT_TEXT_COUNT];

// For tests: every array back to its built-in values.
void ResetFrontEndTextsForTest();
