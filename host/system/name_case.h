// Names that the game's Windows-style data treat as one whatever their case: file and
// folder names, registry keys and values. Only ASCII letters fold, as the install's
// names are ASCII.
#pragma once

#include <string_view>

// The lower-case form of an ASCII letter; any other byte as it is.
char HostFoldCase(char c);

// True when a and b are the same name but for the case of ASCII letters.
bool HostSameNameIgnoringCase(std::string_view a, std::string_view b);
