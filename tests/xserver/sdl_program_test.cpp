// The built game on the sample install under the sdl backend and a virtual X server of
// its own: its one window, what reaches the screen, its frame files against the null
// host's, and a message box that a real user answers.
#include "platform/core/install_paths.h"
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/fixtures/x_server.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char GAME_TITLE[] = "Quarvel Golf 2";
constexpr int RUN_TIMEOUT_MS = 120000;

uint16_t ScreenPixel565(const std::vector<uint32_t>& screen, int x, int y)
{
    const uint32_t rgb = screen[static_cast<size_t>(y) * X_SCREEN_WIDTH + x];
    return FrameColour(rgb);
}

bool SameFrame(const std::string& a, const std::string& b)
{
    HostImage first, second;
    return ReadFrameFile(a, &first) && ReadFrameFile(b, &second) && first.width == second.width &&
           first.height == second.height && first.pixels == second.pixels;
}

class SdlProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = XServerToolsMissing();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        if (TestBuildDir().empty() || !fs::exists(TestBuildDir() + "/install/birdwood"))
            GTEST_SKIP() << "no sample install in " << TestBuildDir() << " (make test writes it)";
        ASSERT_TRUE(x.Start()) << x.error;
    }

    // The game's environment on the given host, writing frames to the folder.
    std::vector<std::string> Environment(const char* host, const std::string& frames) const
    {
        std::vector<std::string> environment = {std::string("BIRDWOOD_HOST=") + host,
                                                "BIRDWOOD_REGISTRY=" + install.registryFile,
                                                "BIRDWOOD_MESSAGES=" + install.messageLog,
                                                "BIRDWOOD_FRAMES=" + frames, "DISPLAY=" + x.display};
        if (std::string(host) == "null")
            environment.push_back("BIRDWOOD_CLOCK=virtual");
        return environment;
    }

    XServer x;
    TestInstall install{"sdl-program"};
};

TEST_F(SdlProgram, OneFullScreenWindowShowsTheLogoAndTheLegalScreenAsTheNullHostPresentsThem)
{
    const std::string output = install.folder + "/output";

    // The null host's run first, in a copy of its own: the frames to hold the window's to.
    const std::string nullFrames = install.folder + "/null-frames";
    {
        const std::string game = install.folder + "/null-game";
        ASSERT_TRUE(CopySampleInstall(install, game));
        // The front end waits for the player: the script closes the window at once, so the
        // run ends where the front end starts.
        const std::string script = install.folder + "/close";
        std::ofstream(script) << "0 close\n";
        std::vector<std::string> environment = Environment("null", nullFrames);
        environment.push_back("BIRDWOOD_INPUT=" + script);
        ChildProcess run;
        ASSERT_TRUE(run.Start({game + "/birdwood", "-nosound", "-nointro"}, environment, game, output));
        ASSERT_TRUE(run.Wait(RUN_TIMEOUT_MS)) << "the null host's run did not end";
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    }
    const std::string folder = install.folder + "/sdl-game";
    ASSERT_TRUE(CopySampleInstall(install, folder));

    const std::string sdlFrames = install.folder + "/sdl-frames";
    ChildProcess game;
    ASSERT_TRUE(game.Start({folder + "/birdwood", "-nosound", "-nointro"}, Environment("sdl", sdlFrames), folder, output));
    // Watch the screen while it runs: a pixel of the logo's disc and one of the legal
    // screen's corner, where the 640x480 frames covering the 1024x768 screen show them
    // (a frame pixel is 1.6 screen pixels), then the whole screen and the windows.
    const int discX = LOGO_DISC_X * 8 / 5 + 1, discY = LOGO_DISC_Y * 8 / 5 + 1;
    const int cornerX = LEGAL_CORNER_X * 8 / 5 + 1, cornerY = LEGAL_CORNER_Y * 8 / 5 + 1;
    size_t mostWindows = 0;
    bool logoShown = false, legalShown = false;
    std::vector<uint32_t> logoScreen;
    int windowX = -1, windowY = -1, windowWidth = 0, windowHeight = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(RUN_TIMEOUT_MS);
    while (!legalShown && game.Running() && std::chrono::steady_clock::now() < until) {
        uint32_t disc = 0, corner = 0;
        if (!x.ReadScreenPixel(discX, discY, &disc) || !x.ReadScreenPixel(cornerX, cornerY, &corner))
            continue;
        if (!logoShown && FrameColour(disc) == FrameColour(LOGO_DISC) && corner == 0) {
            std::vector<uint32_t> screen;
            if (x.ReadScreen(&screen) && ScreenPixel565(screen, discX, discY) == FrameColour(LOGO_DISC)) {
                logoShown = true;
                logoScreen = screen;
                const std::vector<std::string> windows = x.WindowsNamed(GAME_TITLE);
                mostWindows = std::max(mostWindows, windows.size());
                if (!windows.empty()) {
                    EXPECT_TRUE(x.WindowGeometry(windows[0], &windowX, &windowY, &windowWidth, &windowHeight));
                    // Alt+F4 long before the front end: it then ends before its first
                    // frame, as the null host's run does, with the pointer where the null
                    // host has it.
                    EXPECT_TRUE(x.Focus(windows[0]));
                    EXPECT_EQ(x.Xdotool({"mousemove", "0", "0"}), 0);
                    EXPECT_EQ(x.Xdotool({"key", "alt+F4"}), 0);
                }
            }
        }
        if (logoShown && FrameColour(corner) == FrameColour(LEGAL_BACKGROUND)) {
            legalShown = true;
            mostWindows = std::max(mostWindows, x.WindowsNamed(GAME_TITLE).size());
        }
        PauseMs(2);
    }
    ASSERT_TRUE(game.Wait(RUN_TIMEOUT_MS)) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << "status " << game.status;
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].caption << ": " << install.Messages()[0].text;

    EXPECT_EQ(mostWindows, 1u) << "windows titled " << GAME_TITLE;
    EXPECT_TRUE(logoShown) << "the screen never showed the driver's logo";
    EXPECT_TRUE(legalShown) << "the screen never showed the legal screen after the logo";
    // Full screen: the window covers the display.
    EXPECT_EQ(windowX, 0);
    EXPECT_EQ(windowY, 0);
    EXPECT_EQ(windowWidth, X_SCREEN_WIDTH);
    EXPECT_EQ(windowHeight, X_SCREEN_HEIGHT);

    // The window's frames are the null host's, screen for screen.
    const std::vector<std::string> nullFiles = FrameFiles(nullFrames);
    const std::vector<std::string> sdlFiles = FrameFiles(sdlFrames);
    const StartScreens nullStart = FindStartScreens(nullFiles);
    const StartScreens sdlStart = FindStartScreens(sdlFiles);
    EXPECT_EQ(sdlStart.unreadable, 0);
    ASSERT_GE(nullStart.logo, 0);
    ASSERT_GT(nullStart.legal, nullStart.logo);
    ASSERT_GE(sdlStart.logo, 0) << "no frame file of the sdl run shows the logo";
    ASSERT_GT(sdlStart.legal, sdlStart.logo) << "no frame file of the sdl run shows the legal screen";
    EXPECT_TRUE(SameFrame(sdlFiles[sdlStart.logo], nullFiles[nullStart.logo]));
    EXPECT_TRUE(SameFrame(sdlFiles[sdlStart.legal], nullFiles[nullStart.legal]));
    EXPECT_TRUE(SameFrame(sdlFiles.back(), nullFiles.back())) << "the last frames differ";

    // And the screen showed the logo's frame, scaled up over all of it.
    if (logoShown) {
        HostImage logo;
        ASSERT_TRUE(ReadFrameFile(sdlFiles[sdlStart.logo], &logo));
        EXPECT_EQ(ScreenMismatches(logoScreen, logo, 0, 0, X_SCREEN_WIDTH, X_SCREEN_HEIGHT), 0);
    }
}

// Without an install key the game says so in a box and ends once the box is answered.
TEST_F(SdlProgram, AMessageBoxWaitsForItsAnswerAndTheGameEndsAfterIt)
{
    const std::string output = install.folder + "/output";
    ChildProcess game;
    ASSERT_TRUE(game.Start({TestBuildDir() + "/install/birdwood", "-nosound", "-nointro"},
                           Environment("sdl", install.folder + "/frames"), install.folder, output));
    const std::string caption = std::string(GAME_TITLE) + " (Version " + VERSION_LABEL + ")";
    std::vector<std::string> boxes;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(RUN_TIMEOUT_MS);
    while (boxes.empty() && game.Running() && std::chrono::steady_clock::now() < until) {
        boxes = x.WindowsNamed(caption);
        PauseMs(20);
    }
    ASSERT_EQ(boxes.size(), 1u) << "no box titled " << caption;
    // The box stays up until it is answered.
    PauseMs(500);
    EXPECT_TRUE(game.Running()) << "the game went on without the box's answer";
    EXPECT_EQ(x.WindowsNamed(caption).size(), 1u);

    // Return answers the box, as a user at the keyboard would.
    EXPECT_TRUE(x.Focus(boxes[0]));
    EXPECT_EQ(x.Xdotool({"key", "Return"}), 0);
    ASSERT_TRUE(game.Wait(RUN_TIMEOUT_MS)) << "the game did not end after the box";
    EXPECT_TRUE(WIFEXITED(game.status)) << "status " << game.status;
    EXPECT_TRUE(x.WindowsNamed(caption).empty());
    EXPECT_TRUE(x.WindowsNamed(GAME_TITLE).empty());
    const std::vector<TestInstall::Message> messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, caption);
    EXPECT_EQ(messages[0].text,
              "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
}

}  // namespace
