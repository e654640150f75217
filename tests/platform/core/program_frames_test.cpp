// Runs the built game on the sample install under the null host and reads back the
// frames it presented: the driver's logo first, then the legal screen.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tools/sampledata/pictures.h"

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

TEST(ProgramFrames, LogoThenLegalScreen)
{
    const std::string sample = BuildDir() + "/install";
    const std::string registry = BuildDir() + "/registry";
    if (BuildDir().empty() || !fs::exists(sample) || !fs::exists(registry))
        GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
    TestInstall install{"frames"};
    fs::copy_file(registry, install.registryFile, fs::copy_options::overwrite_existing);
    const std::string frames = install.folder + "/frames";
    // Run in the test's own folder (the settings file goes below it); the script closes
    // the window once the front end is up.
    fs::create_directories(install.folder + "/DATA");
    const std::string script = install.folder + "/input";
    std::ofstream(script) << "0 close\n";
    const std::string command = "cd '" + install.folder + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" +
                                script + "' BIRDWOOD_FRAMES='" +
                                frames + "' BIRDWOOD_REGISTRY='" + install.registryFile + "' BIRDWOOD_MESSAGES='" +
                                install.messageLog + "' '" + BuildDir() + "/birdwood' -nosound -nointro >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> files = FrameFiles(frames);
    ASSERT_FALSE(files.empty()) << "no frame was presented";
    const StartScreens start = FindStartScreens(files);
    EXPECT_EQ(start.unreadable, 0);
    EXPECT_GE(start.logo, 0) << "the driver's logo was never shown";
    EXPECT_GT(start.legal, start.logo) << "the legal screen did not follow the logo";
    static_assert(LOGO_DISC == 0x20A040 && LEGAL_BACKGROUND == 0x102040);
}

}  // namespace
