// The settings file "DATA\OPTIONS.DEF": the options, slots and roster carried from one
// run to the next. Only a file of the settings size is taken, so a saved game copied
// over it never starts a resumed game.
#pragma once

#include <string>

enum class SettingsLoad { MISSING, READ, REFUSED };

inline constexpr char SETTINGS_FILE_NAME[] = "OPTIONS.DEF";

// Reads the settings file over the current settings. REFUSED leaves everything as it
// was and puts the reason, for the player, in *why.
[[nodiscard]] SettingsLoad LoadSettingsFile(std::string* why);
