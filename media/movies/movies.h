// The fixed movies: the maker's logo of the front end, and the intro and credits that
// play full screen, blocking, at start-up and when the program leaves.
#pragma once

#include <cstdint>

struct MoviePlayer;

// The logo player for the front-end shell to keep (null when memory runs out).
[[nodiscard]] MoviePlayer* CreateLogoMovie();
// Each plays its movie at 640 x 480 until it ends or a key or button is pressed. The
// intro reloads the front-end palette afterwards; the credits need a drawing device.
void PlayIntroMovie();
void PlayCreditsMovie();

// The sound ring of each (chunks of ms).
inline constexpr int INTRO_SOUND_CHUNKS = 2;
inline constexpr int INTRO_SOUND_CHUNK_MS = 21000;
inline constexpr int CREDITS_SOUND_CHUNKS = 2;
inline constexpr int CREDITS_SOUND_CHUNK_MS = 49000;
