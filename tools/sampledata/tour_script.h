// The headless tour: an input script for the null host (BIRDWOOD_INPUT) that walks the
// front end as a player would: CONTINUE, CONTINUE, PLAY, back from the game, QUIT, Y.
#pragma once

#include <string>

inline constexpr char HEADLESS_TOUR_FILE[] = "headless-tour.txt";

// The script's text.
std::string HeadlessTourScript();

// Writes it into the install folder; 1 on success, else *error says why.
[[nodiscard]] int WriteHeadlessTour(const std::string& install, std::string* error);
