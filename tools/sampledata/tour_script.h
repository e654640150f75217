// The headless tour: an input script for the null host (BIRDWOOD_INPUT) that sets up a
// game as a player would: stroke play for two, an opponent in slot 3, hole 3 of the first
// course, PLAY, back from the game, QUIT, Y.
#pragma once

#include <string>

inline constexpr char HEADLESS_TOUR_FILE[] = "headless-tour.txt";

// The script's text.
std::string HeadlessTourScript();

// Writes it into the install folder; 1 on success, else *error says why.
[[nodiscard]] int WriteHeadlessTour(const std::string& install, std::string* error);
