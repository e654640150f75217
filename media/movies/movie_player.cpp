#include "media/movies/movie_player.h"

#include "platform/memory.h"

#include <new>

namespace {

MoviePlayer* NewUnopenedMovie()
{
    void* block = MemNew(static_cast<uint32_t>(sizeof(MoviePlayer)));
    if (!block)
        return nullptr;
    MoviePlayer* movie = new (block) MoviePlayer{};
    movie->direction = 1;
    return movie;
}

}  // namespace

// Standing in: no decoder, so the movie never opens.
MoviePlayer* OpenMovie(const char*, HostDrawDevice*, uint32_t)
{
    return NewUnopenedMovie();
}

MoviePlayer* OpenMovieWithSound(const char*, HostDrawDevice*, int, int, uint32_t)
{
    return NewUnopenedMovie();
}

MoviePlayer* CreateLogoMovie()
{
    return NewUnopenedMovie();
}

void CloseMovie(MoviePlayer* movie)
{
    MemFree(movie);
}

int IsMovieReady(const MoviePlayer* movie)
{
    return movie ? static_cast<int>(movie->opened) : 0;
}

int IsMovieFinished(const MoviePlayer* movie)
{
    return (movie && movie->opened) ? 0 : 1;
}

void SetMoviePosition(MoviePlayer* movie, int frame)
{
    if (movie && movie->opened)
        movie->currentFrame = frame;
}

void RewindMovie(MoviePlayer* movie)
{
    SetMoviePosition(movie, 0);
}

void PauseMovie(MoviePlayer*) {}

void ResumeMovie(MoviePlayer* movie, int direction)
{
    if (movie)
        movie->direction = direction < 0 ? -1 : 1;
}

void SetMovieVolume(MoviePlayer* movie, int volume)
{
    if (movie)
        movie->volume = volume;
}

void UpdateMovie(MoviePlayer*, HostSurface*, int, int) {}

void StartMovieSound(MoviePlayer*) {}

void StopMovieSound(MoviePlayer*) {}
