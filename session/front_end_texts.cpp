#include "session/front_end_texts.h"

// Stands in until the language-file loader lands: the built-in English texts stay bound.
void LoadFrontEndTexts()
{
}
