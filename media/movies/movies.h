// The intro and credits movies.
#pragma once

// Each plays its movie until it ends or the player clicks, then reloads the front-end palette.
void PlayIntroMovie();
void PlayCreditsMovie();
