#include "platform/language_texts.h"

namespace {
// Stand-in built-in English texts until the language file is read.
const char* g_createdGolferNames[4] = {"Player 1", "Player 2", "Player 3", "Player 4"};
}

const char** FrontEndTexts[FRONT_END_TEXT_SECTIONS] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    g_createdGolferNames,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

uint8_t LanguageIndex = 0;
