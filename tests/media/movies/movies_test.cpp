/*
 * Plays small generated AVI files through the full-screen movie calls and checks how many virtual
 * milliseconds each call takes, or which palette reaches the screen. Every test calls Start first:
 * it makes the folder WriteMovie writes into, the device and its surfaces, and points CdPath at
 * the temporary root. TearDown takes the same state apart again.
 */
#include "media/movies/movies.h"

#include "host/system/clock.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "media/movies/movie_player.h"
#include "platform/display/display.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/small_movies.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The full-screen movies on a display of the null host, the install's root in a
// temporary folder, an input script pressing a key at pressAt (0: none).
class FullScreenMovies : public InputWindowTest {
protected:
    std::string root;
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    HostDrawDevice* device = nullptr;
    char* savedCd = nullptr;

    // Does the work SetUp would do, because the colour depth and the press time differ by test.
    // The input variable is set only around the base SetUp and removed right after it.
    void Start(int bits, uint32_t pressAt)
    {
        // The process id keeps test processes running side by side out of each other's folders.
        root = (fs::temp_directory_path() / ("birdwood-movies-" + std::to_string(getpid()))).string() + "/";
        fs::create_directories(root + "SFX/MMENU/INTRO");
        if (pressAt) {
            // The key is held for 50 ms: a pressAt of 400 writes a keydown at 400 and a keyup at
            // 450. The stream is a temporary, so the file is closed before the base SetUp runs.
            std::ofstream(root + "press.txt") << pressAt << " keydown A\n" << pressAt + 50 << " keyup A\n";
            setenv("BIRDWOOD_INPUT", (root + "press.txt").c_str(), 1);
        } else {
            unsetenv("BIRDWOOD_INPUT");
        }
        InputWindowTest::SetUp();
        unsetenv("BIRDWOOD_INPUT");
        device = HostCreateDrawDevice(640, 480, bits);
        ASSERT_EQ(HostCreateScreenSurfaces(device, &primary, &back), DD_OK);
        TheDisplay->primarySurface = primary;
        TheDisplay->backBuffer = back;
        TheDisplay->directDraw = device;
        TheDisplay->bitsPerPixel = static_cast<uint8_t>(bits);
        savedCd = CdPath;
        CdPath = static_cast<char*>(MemNew(static_cast<uint32_t>(root.size() + 1)));
        std::memcpy(CdPath, root.c_str(), root.size() + 1);
    }
    void SetUp() override {}
    void TearDown() override
    {
        // The display lets go of the surfaces and the device before they are released, so it never
        // points at freed ones.
        if (TheDisplay) {
            TheDisplay->primarySurface = nullptr;
            TheDisplay->backBuffer = nullptr;
            TheDisplay->directDraw = nullptr;
        }
        (void)HostReleaseSurface(primary);
        HostDestroyDrawDevice(device);
        MemFree(CdPath);
        CdPath = savedCd;
        InputWindowTest::TearDown();
        fs::remove_all(root);
    }
    void WriteMovie(const std::string& name)
    {
        const std::vector<uint8_t> bytes = SmallMovieBytes(AviVideoKind::RLE8, false);
        std::ofstream(root + "SFX/MMENU/INTRO/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Virtual milliseconds the call took.
    template <typename F>
    uint32_t Timed(F call)
    {
        // Unsigned subtraction gives the right span even if the tick counter wraps during the
        // call.
        const uint32_t start = PeekVirtualTicksForTest();
        call();
        return PeekVirtualTicksForTest() - start;
    }
};

}  // namespace

TEST_F(FullScreenMovies, TheIntroPlaysToItsEndOrTheFirstPress)
{
    Start(16, 0);
    WriteMovie("INTRO.AVI");
    const uint32_t whole = Timed(PlayIntroMovie);
    // The twelfth frame is due 11 * 100 = 1100 ms after the first, so the bound holds whether or
    // not the last frame is waited out.
    EXPECT_GE(whole, 1100u) << "12 frames at 10 a second";
    EXPECT_LT(whole, 2000u);
}

TEST_F(FullScreenMovies, APressEndsTheIntro)
{
    // The script's times count from the window's first pump, just before the movie.
    Start(16, 400);
    WriteMovie("INTRO.AVI");
    const uint32_t took = Timed(PlayIntroMovie);
    EXPECT_GE(took, 400u);
    EXPECT_LT(took, 600u) << "ended at the press, not at the movie's end";
}

TEST_F(FullScreenMovies, AMissingMovieReturnsAtOnceAndNoDeviceMeansNoCredits)
{
    Start(8, 0);
    // No movie has been written yet, so there is nothing to play.
    EXPECT_LT(Timed(PlayIntroMovie), 100u);
    WriteMovie("CREDIT8.AVI");
    // The file exists by now, so a quick return can only come from the missing device. The last
    // call plays the same file and rules out a wrong name.
    TheDisplay->directDraw = nullptr;
    EXPECT_LT(Timed(PlayCreditsMovie), 100u);
    TheDisplay->directDraw = device;
    EXPECT_GE(Timed(PlayCreditsMovie), 1100u) << "with a device the credits roll";
}

TEST_F(FullScreenMovies, OnEightBitsTheIntroShowsItsOwnColours)
{
    Start(8, 0);
    WriteMovie("INTRO8bt.AVI");
    // The movie's palette goes onto the screen at its first frame.
    MoviePlayer* movie = OpenMovie((root + "SFX/MMENU/INTRO/INTRO8bt.AVI").c_str(), device, 0);
    ASSERT_TRUE(IsMovieReady(movie));
    SetMoviePalette(movie, primary);
    HostPalette* shown = nullptr;
    ASSERT_EQ(HostGetSurfacePalette(primary, &shown), DD_OK);
    HostPaletteEntry entries[256];
    ASSERT_EQ(HostGetPaletteEntries(shown, 0, 256, entries), DD_OK);
    // The mark colour keeps red above its lower 16 bits, hence the shift. Only red is compared.
    EXPECT_EQ(entries[SMALL_MOVIE_MARK].red, SMALL_MOVIE_MARK_RGB >> 16);
    CloseMovie(movie);
}
