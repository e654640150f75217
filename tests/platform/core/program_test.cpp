// Runs the built game program as a player would, under the null host.
#include "host/window/message_box.h"
#include "tests/fixtures/install_registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string errors;  // standard error
};

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

// Runs birdwood with the arguments in folder, its registry and message log those of the install.
ProgramRun RunGameProgram(const TestInstall& install, const std::string& folder, const std::string& arguments,
                          const std::string& script = "")
{
    const std::string errors = install.folder + "/stderr";
    const std::string command = "cd '" + folder + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + script + "' BIRDWOOD_REGISTRY='" +
                                install.registryFile + "' BIRDWOOD_MESSAGES='" + install.messageLog + "' '" +
                                BuildDir() + "/birdwood' -nointro " + arguments + " 2>'" + errors + "' >/dev/null";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    run.errors = text.str();
    return run;
}

class ProgramTest : public ::testing::Test {
protected:
    TestInstall install{"program"};

    void SetUp() override
    {
        if (BuildDir().empty() || !fs::exists(BuildDir() + "/birdwood"))
            GTEST_SKIP() << "BIRDWOOD_BUILD_DIR does not hold the built program";
    }
};

TEST_F(ProgramTest, VersionBoxGoesToStandardErrorAndTheLog)
{
    const ProgramRun run = RunGameProgram(install, install.folder, "-version -nosound");
    EXPECT_EQ(run.exitCode, 0);
    const std::regex version("Quarvel Golf 2\nVersion: F1\\.5\nCompiled: \\d\\d:\\d\\d:\\d\\d [A-Z][a-z]{2} [ \\d]\\d \\d{4}\n");
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf 2");
    EXPECT_TRUE(std::regex_match(messages[0].text, version)) << messages[0].text;
    EXPECT_NE(run.errors.find("Version: F1.5"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("Compiled: "), std::string::npos) << run.errors;
}

TEST_F(ProgramTest, WithoutTheInstallKeyItSaysNotInstalled)
{
    const ProgramRun run = RunGameProgram(install, install.folder, "");
    EXPECT_EQ(run.exitCode, 0);
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf 2 (Version F1.5)");
    EXPECT_EQ(messages[0].text,
              "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
    EXPECT_NE(run.errors.find("Not Installed Correctly"), std::string::npos);
}

TEST_F(ProgramTest, WithTheSampleInstallItRunsTheGameAndEndsCleanly)
{
    // The install that `make test` and `make play` write, with the key `setup` wrote for it.
    const std::string sample = BuildDir() + "/install";
    const std::string registry = BuildDir() + "/registry";
    if (!fs::exists(sample) || !fs::exists(registry))
        GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
    // A copy, so that this run's instance lock never meets a `make play` of the same build.
    fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
    // The settings file goes below the folder the game runs in: the test's own, never the
    // shared install. The front end waits for the player: the script closes the window.
    fs::create_directories(install.folder + "/DATA");
    const std::string script = install.folder + "/input";
    std::ofstream(script) << "0 close\n";
    const ProgramRun run = RunGameProgram(install, install.folder, "", script);
    EXPECT_TRUE(fs::exists(install.folder + "/DATA/OPTIONS.DEF"));
    EXPECT_FALSE(fs::exists(sample + "/DATA/OPTIONS.DEF"));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(install.Messages().empty()) << install.Messages()[0].text;
}

} // namespace
