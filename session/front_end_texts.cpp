/*
 * Replaces the language table: old strings are freed first, and format texts are handled only once
 * bound.
 */
#include "session/front_end_texts.h"

#include "frontend/shell/front_end_texts.h"
#include "platform/text/string_tables.h"

void LoadFrontEndTexts()
{
    FreeLanguageStrings();
    LanguageTable = LoadStringTable("LANGUAGE\\ENG");
    BindStrings(LanguageTable, FrontEndTextBindings);
    KeepFormatsSafe(FrontEndFormatTexts, FRONT_END_FORMAT_TEXT_COUNT);
}
