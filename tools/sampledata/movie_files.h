// The sample install's movies: the maker's logo, the intro and credits, the menu music,
// a fly-by of every hole, the skins screen's coins and the club screen's clubs. Every one
// is drawn here and written by the AVI writer; the same movies every run.
#pragma once

#include "tools/sampledata/avi_writer.h"
#include "tools/sampledata/pictures.h"

#include <cstdint>
#include <string>

// The intro's length: 120 frames at 15 per second.
inline constexpr uint32_t INTRO_MOVIE_MS = 8000;
inline constexpr int INTRO_MOVIE_FRAMES = 120;
inline constexpr int INTRO_MOVIE_WIDTH = 320;
inline constexpr int INTRO_MOVIE_HEIGHT = 240;
inline constexpr int LOGO_MOVIE_WIDTH = 64;
inline constexpr int LOGO_MOVIE_HEIGHT = 48;
inline constexpr int FLYBY_MOVIE_FRAMES = 36;
inline constexpr int CLUB_MOVIE_COUNT = 19;


// The movies by role, as their plans (for tests and seeds).
AviMoviePlan LogoMoviePlan(int eightBits);
AviMoviePlan IntroMoviePlan();
AviMoviePlan CreditsMoviePlan(int eightBits);
AviMoviePlan MenuMusicPlan();
AviMoviePlan SkinsMoviePlan(int eightBits);
AviMoviePlan ClubMoviePlan(int club);
// The club movies' file names (club 0..18).
const char* ClubMovieName(int club);

// Writes every movie into the install; 1 on success, else *error names the file.
[[nodiscard]] int WriteSampleMovies(const std::string& install, std::string* error);
