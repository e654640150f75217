// The club screen's movie loading: one worker at a time opens the movie of a club, so
// that opening the file does not stall the screen. The main thread fills the path and
// starts a worker only while no load runs; the worker publishes its movie into
// ClubMovieResult and then clears ClubMovieLoading (release), which the main thread
// reads (acquire). Every movie opened is closed exactly once, by whoever takes it out of
// ClubMovieResult; every worker started is joined exactly once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct HostWorker;
struct MoviePlayer;

inline constexpr size_t CLUB_MOVIE_PATH_SIZE = 256;

extern char ClubMoviePath[CLUB_MOVIE_PATH_SIZE];  // the movie the running worker opens
extern std::atomic<MoviePlayer*> ClubMovieResult;  // published, not yet taken; null when none
extern HostWorker* ClubMovieThread;                // the worker not yet joined; null when none
extern std::atomic<uint32_t> ClubMovieLoading;     // 1 from a start until the worker has published

// The player calls the club screen makes; tests put recording fakes in their place.
struct ClubMoviePlayerCalls {
    MoviePlayer* (*open)(const char* path, uint32_t surfaceCaps);  // placed, on its last frame
    void (*close)(MoviePlayer* movie);
    int (*ready)(const MoviePlayer* movie);
    void (*draw)(MoviePlayer* movie, int x, int y);  // onto the back buffer
};

// The calls in use: the movie player's unless a test replaced them.
const ClubMoviePlayerCalls& ClubMoviePlayer();
// For tests: null puts the movie player's calls back.
void SetClubMoviePlayerForTest(const ClubMoviePlayerCalls* calls);

// "%sGFX2.8\AVI\" with the root, then the file, into out. False (out emptied) when the
// whole path does not fit in outSize - 1 characters.
[[nodiscard]] bool BuildClubMoviePath(char* out, size_t outSize, const char* root, const char* file);

enum ClubMovieStart : int {
    CLUB_MOVIE_STARTED = 0,
    CLUB_MOVIE_BUSY = 1,         // a load runs; nothing done
    CLUB_MOVIE_BAD_PATH = 2,     // the path does not fit; nothing opened
    CLUB_MOVIE_NO_THREAD = 3,    // the worker could not be started; the load counts as finished
};

// Joins a finished worker and closes a movie it published that nobody took, then starts
// one opening path with the surface caps. The caller takes what it publishes with
// TakeClubMovieResult.
[[nodiscard]] ClubMovieStart StartClubMovieLoad(const char* path, uint32_t surfaceCaps);

// The published movie, now the caller's (ClubMovieResult is null after); null when none.
// A finished worker is joined.
[[nodiscard]] MoviePlayer* TakeClubMovieResult();

// Waits for a running load, joins its worker and closes a movie nobody took.
void FinishClubMovieLoad();

// For tests: finishes a load and empties the shared state.
void ResetClubMovieLoader();
