/*
 * Opens one club's movie on a background worker and hands it to the main thread through two
 * atomics. StartClubMovieLoad clears away what the last load left, fills g_job and raises the
 * loading flag before the worker starts; the worker publishes its movie, then lowers the flag.
 * TakeClubMovieResult and FinishClubMovieLoad empty the result by exchange, so one published
 * pointer cannot be taken twice. The player calls go through g_calls, which a test can redirect.
 */
#include "frontend/screens/club_movie_loader.h"

#include "frontend/shell/front_end_shell.h"
#include "host/system/timers.h"
#include "media/movies/movie_player.h"
#include "platform/display/display.h"

#include <cstdio>
#include <cstring>

char ClubMoviePath[CLUB_MOVIE_PATH_SIZE];
std::atomic<MoviePlayer*> ClubMovieResult{nullptr};
HostWorker* ClubMovieThread = nullptr;
std::atomic<uint32_t> ClubMovieLoading{0};

namespace {

constexpr int CLUB_MOVIE_LEFT = 153;
constexpr int CLUB_MOVIE_TOP = 289;

// Runs on the worker. A movie that is not ready is returned too, so that whoever takes it closes
// it. With 60 frames the seek goes to frame 59.
MoviePlayer* OpenClubMovie(const char* path, uint32_t surfaceCaps)
{
    MoviePlayer* movie = OpenMovie(path, MovieDirectDraw, surfaceCaps);
    if (IsMovieReady(movie)) {
        SetMoviePosition(movie, CLUB_MOVIE_LEFT, CLUB_MOVIE_TOP);
        // The movie rests on its last frame, the club facing the player.
        if (movie->frameCount > 0)
            SeekMovie(movie, static_cast<int>(movie->frameCount) - 1);
    }
    return movie;
}

void DrawClubMovie(MoviePlayer* movie, int x, int y)
{
    UpdateMovie(movie, TheDisplay ? TheDisplay->backBuffer : nullptr, x, y);
}

const ClubMoviePlayerCalls MOVIE_PLAYER_CALLS = {OpenClubMovie, CloseMovie, IsMovieReady, DrawClubMovie};
const ClubMoviePlayerCalls* g_calls = &MOVIE_PLAYER_CALLS;

struct WorkerJob {
    char path[CLUB_MOVIE_PATH_SIZE];
    uint32_t surfaceCaps;
};
// Must outlive StartClubMovieLoad, because the worker reads it after that call returns; it is
// rewritten after the previous worker has been joined.
WorkerJob g_job;

void ClubMovieWorker(void* user)
{
    const auto* job = static_cast<const WorkerJob*>(user);
    MoviePlayer* movie = g_calls->open(job->path, job->surfaceCaps);
    ClubMovieResult.store(movie, std::memory_order_release);
    ClubMovieLoading.store(0, std::memory_order_release);
}

void JoinClubMovieWorker()
{
    HostJoinWorker(ClubMovieThread);
    ClubMovieThread = nullptr;
}

}  // namespace

const ClubMoviePlayerCalls& ClubMoviePlayer()
{
    return *g_calls;
}

void SetClubMoviePlayerForTest(const ClubMoviePlayerCalls* calls)
{
    g_calls = calls ? calls : &MOVIE_PLAYER_CALLS;
}

bool BuildClubMoviePath(char* out, size_t outSize, const char* root, const char* file)
{
    if (!out || outSize == 0)
        return false;
    const int n = std::snprintf(out, outSize, "%sGFX2.8\\AVI\\%s", root ? root : "", file ? file : "");
    // snprintf returns the untruncated length: in a 256-byte buffer 255 characters fit, while 256
    // would lose the last one to the terminator.
    if (n < 0 || static_cast<size_t>(n) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

ClubMovieStart StartClubMovieLoad(const char* path, uint32_t surfaceCaps)
{
    if (ClubMovieLoading.load(std::memory_order_acquire))
        return CLUB_MOVIE_BUSY;
    // The last worker has published; it ends without touching the shared state again.
    JoinClubMovieWorker();
    // A movie published after the caller last looked is an earlier club's: nobody will
    // take it once the next worker publishes over it.
    if (MoviePlayer* stale = ClubMovieResult.exchange(nullptr, std::memory_order_acq_rel))
        g_calls->close(stale);
    if (!path || std::strlen(path) >= CLUB_MOVIE_PATH_SIZE || !path[0])
        return CLUB_MOVIE_BAD_PATH;
    std::memcpy(ClubMoviePath, path, std::strlen(path) + 1);
    std::memcpy(g_job.path, ClubMoviePath, sizeof g_job.path);
    g_job.surfaceCaps = surfaceCaps;
    // Raised before the worker exists: a quick worker could otherwise clear the flag first, and
    // this store would then leave it at 1 and later starts refused as busy.
    ClubMovieLoading.store(1, std::memory_order_release);
    ClubMovieThread = HostStartWorker(ClubMovieWorker, &g_job);
    if (!ClubMovieThread) {
        ClubMovieLoading.store(0, std::memory_order_release);
        return CLUB_MOVIE_NO_THREAD;
    }
    return CLUB_MOVIE_STARTED;
}

MoviePlayer* TakeClubMovieResult()
{
    MoviePlayer* movie = ClubMovieResult.exchange(nullptr, std::memory_order_acq_rel);
    // With the flag still up the worker is between its two stores; the join is then left to the
    // next start or finish.
    if (movie && !ClubMovieLoading.load(std::memory_order_acquire))
        JoinClubMovieWorker();
    return movie;
}

void FinishClubMovieLoad()
{
    // Joining waits for the worker's end (on the virtual clock it runs a held one), so
    // the flag is down afterwards.
    JoinClubMovieWorker();
    ClubMovieLoading.store(0, std::memory_order_release);
    if (MoviePlayer* movie = ClubMovieResult.exchange(nullptr, std::memory_order_acq_rel))
        g_calls->close(movie);
}

void ResetClubMovieLoader()
{
    FinishClubMovieLoad();
    ClubMoviePath[0] = '\0';
}
