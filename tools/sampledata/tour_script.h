// The headless tour: an input script for the null host (BIRDWOOD_INPUT) that sets up a
// game as a player would: stroke play for two, an opponent in slot 3, hole 3 of the first
// course, PLAY, back from the game, QUIT, Y.
#pragma once

#include "tools/sampledata/movie_files.h"

#include <cstdint>
#include <string>

inline constexpr char HEADLESS_TOUR_FILE[] = "headless-tour.txt";
// The settings tour: skins with a computer golfer, every settings screen of the icon bar
// (swing, weather, audio, display, game options), a $200 stake, a few holes, QUIT, Y.
inline constexpr char SETTINGS_TOUR_FILE[] = "settings-tour.txt";
// The settings look, for `birdwood -nointro` after the tour: each of those five screens in
// turn, QUIT, Y.
inline constexpr char SETTINGS_LOOK_FILE[] = "settings-look.txt";
// The front end's events start a second after the intro has played.
inline constexpr uint32_t TOUR_FRONT_END_START_MS = INTRO_MOVIE_MS + 1000;

// The scripts' texts.
std::string HeadlessTourScript();
std::string SettingsTourScript();
std::string SettingsLookScript();

// Writes the three into the install folder; 1 on success, else *error says why.
[[nodiscard]] int WriteHeadlessTour(const std::string& install, std::string* error);
