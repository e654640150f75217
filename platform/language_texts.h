// Language texts: the arrays of text pointers that the language files fill, and the
// language choice. Stands in for the language-file loader until it lands: only the
// front-end section of the created golfers' default names is filled, with built-in
// English texts.
#pragma once

#include <cstdint>

inline constexpr int FRONT_END_TEXT_SECTIONS = 18;
inline constexpr int FRONT_END_SECTION_GOLFER_NAMES = 8;

// FrontEndTexts[s][e] is front-end text s.e; a null section has no texts yet.
extern const char** FrontEndTexts[FRONT_END_TEXT_SECTIONS];

// 0 English, 1 French, 2 German; stays 0.
extern uint8_t LanguageIndex;
