// Language files: string tables bound into the program's arrays of texts.
#pragma once

// Loads the in-game language file and binds its texts.
void LoadLanguageStrings();

// Frees the loaded language strings; nothing when none are loaded.
void FreeLanguageStrings();
