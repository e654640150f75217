#include "media/movies/movies.h"

// Standing in until movies are built: nothing plays.
void PlayIntroMovie()
{
}

// Standing in: nothing plays.
void PlayCreditsMovie()
{
}
