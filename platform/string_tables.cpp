#include "platform/string_tables.h"

// Standing in until string tables are built: the built-in texts stay.
void LoadLanguageStrings()
{
}

// Standing in: nothing is loaded.
void FreeLanguageStrings()
{
}
