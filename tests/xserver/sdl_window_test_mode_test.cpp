// "-window" under the sdl backend and a virtual X server of its own: while the main
// window is gone a small window of the host keeps the keys, and real keys bring the
// main window back and end the test.
#include "platform/test_modes.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/fixtures/x_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char GAME_TITLE[] = "Quarvel Golf 2";
constexpr int WAIT_MS = 60000;
constexpr int PRESS_AGAIN_MS = 3000;

class SdlWindowTestMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = XServerToolsMissing();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        if (TestBuildDir().empty() || !fs::exists(TestBuildDir() + "/install/birdwood") ||
            !fs::exists(TestBuildDir() + "/registry"))
            GTEST_SKIP() << "no sample install in " << TestBuildDir() << " (make test writes it)";
        fs::copy_file(TestBuildDir() + "/registry", install.registryFile, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(x.Start()) << x.error;
    }

    // The mode looks at what is held now, as a player's press lasts a while.
    void Press(const char* key)
    {
        EXPECT_EQ(x.Xdotool({"keydown", key}), 0);
        PauseMs(150);
        EXPECT_EQ(x.Xdotool({"keyup", key}), 0);
    }

    // Presses the key (when given) until the one window of that title is there and the
    // other title gone, then focuses it; empty when that never comes. A loaded machine
    // can take a press before the window has the keyboard, so the key goes again after a
    // while, as a player would press it again.
    std::string PressUntilOnly(const char* key, const std::string& title, const std::string& gone)
    {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::milliseconds(WAIT_MS);
        auto again = Clock::now();
        while (game.Running() && Clock::now() < until) {
            if (key && Clock::now() >= again) {
                Press(key);
                again = Clock::now() + std::chrono::milliseconds(PRESS_AGAIN_MS);
            }
            const std::vector<std::string> found = x.WindowsNamed(title);
            if (found.size() == 1 && x.WindowsNamed(gone).empty() && x.Focus(found[0]))
                return found[0];
            PauseMs(20);
        }
        return "";
    }

    std::string Output() const
    {
        std::ifstream file(install.folder + "/output");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    XServer x;
    TestInstall install{"sdl-window-mode"};
    ChildProcess game;
};

TEST_F(SdlWindowTestMode, TheKeyWindowStandsInUntilF1AndEscapeHeldWithF1Ends)
{
    const std::vector<std::string> environment = {"BIRDWOOD_HOST=sdl", "BIRDWOOD_REGISTRY=" + install.registryFile,
                                                  "BIRDWOOD_MESSAGES=" + install.messageLog, "DISPLAY=" + x.display};
    ASSERT_TRUE(game.Start({TestBuildDir() + "/install/birdwood", "-window"}, environment,
                           TestBuildDir() + "/install", install.folder + "/output"));
    ASSERT_FALSE(PressUntilOnly(nullptr, GAME_TITLE, WINDOW_TEST_KEY_WINDOW_TITLE).empty())
        << "no main window\n" << Output();
    // Escape while the window is up ends nothing.
    Press("Escape");
    ASSERT_FALSE(PressUntilOnly("F2", WINDOW_TEST_KEY_WINDOW_TITLE, GAME_TITLE).empty())
        << "no key window after F2\n" << Output();
    // Nor does Escape alone while it is gone.
    Press("Escape");
    ASSERT_FALSE(PressUntilOnly("F1", GAME_TITLE, WINDOW_TEST_KEY_WINDOW_TITLE).empty())
        << "F1 did not bring the window back\n" << Output();
    ASSERT_FALSE(PressUntilOnly("F2", WINDOW_TEST_KEY_WINDOW_TITLE, GAME_TITLE).empty())
        << "no key window the second time\n" << Output();
    EXPECT_EQ(x.Xdotool({"keydown", "Escape"}), 0);
    bool ended = false;
    for (int tries = 0; tries < WAIT_MS / PRESS_AGAIN_MS && !ended; ++tries) {
        Press("F1");
        ended = game.Wait(PRESS_AGAIN_MS);
    }
    ASSERT_TRUE(ended) << "Escape held with F1 did not end the test\n" << Output();
    EXPECT_EQ(x.Xdotool({"keyup", "Escape"}), 0);
    EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << "status " << game.status;
    EXPECT_TRUE(x.WindowsNamed(GAME_TITLE).empty());
    EXPECT_TRUE(x.WindowsNamed(WINDOW_TEST_KEY_WINDOW_TITLE).empty());
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

}  // namespace
