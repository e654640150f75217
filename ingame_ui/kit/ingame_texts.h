// The in-game texts: arrays of text pointers, one per section of the in-game language
// file, filled by InGameTextBindings when the game display is entered. In-game text S.E
// is InGameTexts[S][E]. Built-in values are placeholders ("tmp ..."), empty texts, or
// null for the sections that have none (14, 15, 16, 17).
#pragma once

#include "platform/text/string_tables.h"

#include <cstdint>

inline constexpr int IN_GAME_TEXT_SECTIONS = 41;

// By section; null for the sections no array is bound to (7, 13, 21, 31).
extern const char** InGameTexts[IN_GAME_TEXT_SECTIONS];
// Pointers each section's array holds (0 where there is none).
extern const uint16_t InGameTextCounts[IN_GAME_TEXT_SECTIONS];

// 37 section bindings and the end entry.
extern const StringBinding InGameTextBindings[];

// The in-game texts used as formats: 28.13, 28.14, 28.15, 36.13, 36.14.
inline constexpr int IN_GAME_FORMAT_TEXT_COUNT = 5;
extern const FormatText InGameFormatTexts[IN_GAME_FORMAT_TEXT_COUNT];

// In-game text S.E as every reader takes it: "" for an entry that is null (not bound
// yet, or missing from the file), past its array, or of a section no array is bound to.
const char* InGameText(int section, int entry);

// For tests: every array back to its built-in values.
void ResetInGameTextsForTest();
