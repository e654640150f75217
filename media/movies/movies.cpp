/*
 * Picks a fixed movie's 8-bit or deeper file by the display's depth, then either returns a player
 * for the caller to keep or plays the movie to its end before returning. Both full-screen movies
 * share one blocking loop that reads input, draws a due frame into the back buffer and presents
 * it. That loop owns its player from opening to CloseMovie. The display globals are read at each
 * call, so the display must be set up first; without it the full-screen movies are skipped.
 */
#include "media/movies/movies.h"

#include "frontend/shell/front_end_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "host/window/surface.h"
#include "media/movies/movie_player.h"
#include "media/sound/sound.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/dx_result_texts.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/palette.h"

#include <cstdio>

namespace {

// A null root becomes empty text because the result goes straight to a %s, where a null pointer is
// undefined.
const char* Root(int kind)
{
    const char* root = GetDataRoot(kind);
    return root ? root : "";
}

// The display's bits per pixel from its primary surface; 0 when it cannot be read.
int PrimaryBits()
{
    if (!TheDisplay || !TheDisplay->primarySurface)
        return 0;
    HostSurfaceDesc desc{};
    if (!CheckDXResult(HostGetSurfaceDesc(TheDisplay->primarySurface, &desc), 0, "Getting Surface Description"))
        return 0;
    return static_cast<int>(desc.pixelFormat.rgbBitCount);
}

// Plays a full-screen movie until it ends or a press; with ready set, only a movie that
// opened plays.
void PlayFullScreen(const char* eightBitName, const char* otherName, int chunks, int chunkMs, bool onlyWhenReady,
                    bool reloadPalette)
{
    HostDrawDevice* device = TheDisplay ? TheDisplay->directDraw : nullptr;
    const int bits = PrimaryBits();
    if (!device || bits == 0)
        return;
    char path[600];
    std::snprintf(path, sizeof path, bits < 16 ? eightBitName : otherName, Root(DATA_CD));
    MoviePlayer* movie = HasSoundSystem()
                             ? OpenMovieWithSound(path, device, chunks, chunkMs, HOST_SURFACE_VIDEO_MEMORY)
                             : OpenMovie(path, device, HOST_SURFACE_VIDEO_MEMORY);
    if (!movie)
        return;
    // Players load with both loops on; unless they are cleared, the video restarts at its end and
    // the wait below has only a key press to stop it.
    movie->loop = 0;
    movie->loopSound = 0;
    SetMovieSize(movie, 640, 480);
    SetMoviePosition(movie, 0, 0);
    if (!onlyWhenReady || IsMovieReady(movie)) {
        ClearInput();
        InputState* input = ReadInput();
        bool first = true;
        while (!(input && (input->summary & INPUT_KEY_PRESSED)) && !IsMovieFinished(movie)) {
            const int drew = UpdateMovieIfNewFrame(movie, TheDisplay->backBuffer);
            // The palette goes out after the first update because the player takes its colours
            // from a shown frame.
            if (first)
                SetMoviePalette(movie, TheDisplay->primarySurface);
            first = false;
            if (drew)
                PresentFrame();
            input = ReadInput();
        }
    }
    CloseMovie(movie);
    // Clears and presents once more so that the movie's last frame does not stay on screen.
    ClearScreen();
    PresentFrame();
    if (reloadPalette)
        LoadPaletteFile("gfx2\\frontend.pal");
}

}  // namespace

MoviePlayer* CreateLogoMovie()
{
    const bool eightBits = TheDisplay && TheDisplay->bitsPerPixel < 16;
    char path[600];
    std::snprintf(path, sizeof path, eightBits ? "%sGFX2.8\\AVI\\TARNBECK8.AVI" : "%sGFX2.8\\AVI\\TARNBECK.AVI",
                  Root(DATA_GFX2));
    // The frame surface follows the back buffer into system memory, so that drawing the logo stays
    // within one kind of memory.
    const uint32_t caps =
        (TheDisplay && (GetSurfaceCaps(TheDisplay->backBuffer) & HOST_SURFACE_SYSTEM_MEMORY)) ? HOST_SURFACE_SYSTEM_MEMORY
                                                                                            : 0;
    return OpenMovie(path, MovieDirectDraw, caps);
}

void PlayIntroMovie()
{
    // Two chunks of 21000 ms make a ring of 42 seconds.
    PlayFullScreen("%sSFX\\MMENU\\INTRO\\INTRO8bt.AVI", "%sSFX\\MMENU\\INTRO\\INTRO.AVI", INTRO_SOUND_CHUNKS,
                   INTRO_SOUND_CHUNK_MS, false, true);
}

void PlayCreditsMovie()
{
    // Blanks the screen before the file is opened, so the previous picture is gone even when the
    // credits cannot play.
    ClearScreen();
    PresentFrame();
    PlayFullScreen("%sSFX\\MMENU\\INTRO\\CREDIT8.AVI", "%sSFX\\MMENU\\INTRO\\CREDIT16.AVI", CREDITS_SOUND_CHUNKS,
                   CREDITS_SOUND_CHUNK_MS, true, false);
}
