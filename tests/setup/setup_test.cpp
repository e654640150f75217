/*
 * Runs the setup tool against a throwaway folder and registry file, then checks its exit status,
 * its exact console text and the registry it leaves behind. The fixture redirects the registry
 * through BIRDWOOD_REGISTRY and restores that variable and the working directory afterwards, since
 * both belong to the whole process. Most tests call SetupMain in process through RunIn, then read
 * results either through the registry functions or as raw file text. The last test starts the
 * built program instead, which finds the same registry through the inherited environment.
 */
#include "setup/setup.h"

#include "host/system/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Expected outputs start with this text even for refused runs, so the banner has to be printed
// before the checks. Error messages are compared in the same captured stream, so they must go to
// stdout.
const char BANNER[] = "\nQuarvel Golf 2 Registry Config\n\n";
const char DONE[] = "Setup is complete! Enjoy...\n";
const char NOT_HERE[] = "ERROR: You must run SETUP from the directory where Quarvel Golf 2\n"
                        "       is installed into.\n";

// Returns the raw bytes, so two reads can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SetupRun {
    int status;
    std::string output;
};

class SetupTool : public testing::Test {
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/setup_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The tool records its current directory, which the system reports with symbolic links
        // resolved. Without the canonical form, comparisons would fail wherever /tmp is a link.
        folder_ = fs::canonical(pattern);
        registry_ = folder_ / "registry";
        install_ = folder_ / "install";
        fs::create_directories(install_);
        // The tool recognises the install folder by this file. Its contents do not matter here.
        std::ofstream(install_ / "birdwood") << "program";
        if (const char* old = std::getenv("BIRDWOOD_REGISTRY"))
            oldRegistry_ = old;
        // The registry file is not created here, so a test can take its absence after a run as
        // proof that nothing was written.
        setenv("BIRDWOOD_REGISTRY", registry_.c_str(), 1);
        oldDirectory_ = fs::current_path();
    }
    void TearDown() override
    {
        // Clears any forced write failure, so it cannot leak into the next test.
        ResetRegistrySeamsForTest();
        // Leave the temporary folder before it is deleted below.
        fs::current_path(oldDirectory_);
        if (oldRegistry_.empty())
            unsetenv("BIRDWOOD_REGISTRY");
        else
            setenv("BIRDWOOD_REGISTRY", oldRegistry_.c_str(), 1);
        fs::remove_all(folder_);
    }

    // Changes directory for the whole process, so the old directory is restored before returning
    // and no check runs from inside the install folder.
    SetupRun RunIn(const fs::path& directory)
    {
        fs::current_path(directory);
        testing::internal::CaptureStdout();
        const int status = SetupMain();
        // Text still sitting in the stdio buffer would otherwise be absent from the captured
        // output.
        std::fflush(stdout);
        SetupRun run{status, testing::internal::GetCapturedStdout()};
        fs::current_path(oldDirectory_);
        return run;
    }

    RegistryKey OpenInstallKey()
    {
        RegistryKey key;
        EXPECT_EQ(RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY_PATH, &key), RegistryResult::OK);
        return key;
    }

    // A value's type and bytes, or "<missing>".
    std::string Query(const RegistryKey& key, const char* name, RegistryType* type = nullptr)
    {
        // Two calls: the first passes no buffer and only learns the size, the second fills a
        // string of that size. The result therefore includes a string value's closing zero.
        uint32_t size = 0;
        if (RegistryQueryValue(key, name, type, nullptr, &size) != RegistryResult::OK)
            return "<missing>";
        std::string data(size, '\0');
        EXPECT_EQ(RegistryQueryValue(key, name, type, data.data(), &size), RegistryResult::OK);
        return data;
    }

    // The nine values exactly: every one a string whose length counts its zero.
    void ExpectInstallValues(const std::string& directory, bool inTableOrder = true)
    {
        // The stored folder is the directory followed by one backslash, even though the path
        // itself uses forward slashes.
        const std::string folder = directory + "\\";
        struct {
            const char* name;
            std::string data;
        } values[] = {
            {"CDPath", folder}, {"HDPath", folder},   {"PathAVI", "HD"},     {"PathText", "HD"},     {"PathSFX", "HD"},
            {"PathComm", "HD"}, {"PathGFX2", "HD"},   {"PathCourses", "HD"}, {"PathGolfData", "HD"},
        };
        RegistryKey key = OpenInstallKey();
        for (const auto& v : values) {
            // Starts as the wrong type, so STRING can only come from the query.
            RegistryType type = RegistryType::BINARY;
            // The appended character is a real zero byte, so "HD" must come back as 3 bytes.
            // PathGolfData is found although the file spells it PathGolfdata, so this also relies
            // on lookup ignoring case.
            EXPECT_EQ(Query(key, v.name, &type), v.data + '\0') << v.name;
            EXPECT_EQ(type, RegistryType::STRING) << v.name;
        }
        if (!inTableOrder)
            return;
        // Written in the order of the table, under the spelling the tool uses.
        const std::string text = ReadFile(registry_);
        size_t at = 0;
        for (const char* name : {"\"CDPath\"", "\"HDPath\"", "\"PathAVI\"", "\"PathText\"", "\"PathSFX\"",
                                 "\"PathComm\"", "\"PathGFX2\"", "\"PathCourses\"", "\"PathGolfdata\""}) {
            // Each search starts where the previous name was found, so a name placed too early is
            // not found. After a miss the position stays put, and one misplaced name does not make
            // the later ones fail as well.
            const size_t found = text.find(name, at);
            EXPECT_NE(found, std::string::npos) << name << " in order in\n" << text;
            at = found == std::string::npos ? at : found;
        }
    }

    fs::path folder_;
    fs::path registry_;
    fs::path install_;
    fs::path oldDirectory_;
    std::string oldRegistry_;
};

TEST_F(SetupTool, WritesTheNineValues)
{
    const SetupRun run = RunIn(install_);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string(BANNER) + DONE);
    ExpectInstallValues(install_.string());
}

TEST_F(SetupTool, RefusesOutsideTheGameFolder)
{
    fs::remove(install_ / "birdwood");
    SetupRun run = RunIn(install_);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, std::string(BANNER) + NOT_HERE);
    EXPECT_FALSE(fs::exists(registry_)) << "nothing is written";

    // A registry that exists stays byte for byte as it was.
    std::ofstream(install_ / "birdwood") << "program";
    ASSERT_EQ(RunIn(install_).status, 0);
    const std::string before = ReadFile(registry_);
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    run = RunIn(elsewhere);
    EXPECT_EQ(run.output, std::string(BANNER) + NOT_HERE);
    EXPECT_EQ(ReadFile(registry_), before);
}

TEST_F(SetupTool, RunningTwiceWritesTheSameValues)
{
    ASSERT_EQ(RunIn(install_).status, 0);
    const std::string first = ReadFile(registry_);
    const SetupRun again = RunIn(install_);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output, std::string(BANNER) + DONE);
    EXPECT_EQ(ReadFile(registry_), first);
    ExpectInstallValues(install_.string());
}

TEST_F(SetupTool, KeepsTheOtherValuesOfTheKey)
{
    RegistryKey key;
    ASSERT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY_PATH, &key), RegistryResult::OK);
    const char resolution[] = "640x480x16";
    std::string options(76, '\0');
    // Gives a leading zero byte and values above 127, wrapping past 255 (i = 37 gives 259, stored
    // as 3). A store that treated binary data as text would damage it.
    for (size_t i = 0; i < options.size(); ++i)
        options[i] = static_cast<char>(i * 7);
    ASSERT_EQ(RegistrySetValue(key, "DDResGame", RegistryType::STRING, resolution, sizeof resolution),
              RegistryResult::OK);
    ASSERT_EQ(RegistrySetValue(key, "DDOptions: Software", RegistryType::BINARY, options.data(), 76),
              RegistryResult::OK);
    // Same name as CDPath in another case. The 6 bytes are the five characters of the old path
    // plus the zero. The tool must overwrite this entry, not add a second one.
    ASSERT_EQ(RegistrySetValue(key, "cdpath", RegistryType::STRING, "/old\\", 6), RegistryResult::OK);

    ASSERT_EQ(RunIn(install_).status, 0);
    // The value that already existed keeps its place and its spelling.
    ExpectInstallValues(install_.string(), false);
    RegistryType type = RegistryType::BINARY;
    EXPECT_EQ(Query(key, "DDResGame", &type), std::string(resolution, sizeof resolution));
    EXPECT_EQ(type, RegistryType::STRING);
    EXPECT_EQ(Query(key, "DDOptions: Software", &type), options);
    EXPECT_EQ(type, RegistryType::BINARY);
}

TEST_F(SetupTool, CurrentDirectoryOfAtMost254Characters)
{
    // Pad the path with folders of at most 200 characters to the exact lengths.
    auto deepFolder = [&](size_t length) {
        fs::path path = folder_;
        while (path.string().size() < length) {
            // One character is kept for the separator. From a 22-character folder to 254: room is
            // 231, so 200 are added and the path is 223 long; then room is 30, giving 223 + 1 + 30
            // = 254.
            const size_t room = length - path.string().size() - 1;
            path /= std::string(std::min<size_t>(room, 200), 'd');
        }
        fs::create_directories(path);
        std::ofstream(path / "birdwood") << "program";
        return path;
    };
    ASSERT_LT(folder_.string().size(), 60u);

    const fs::path fits = deepFolder(254);
    ASSERT_EQ(fits.string().size(), 254u);
    SetupRun run = RunIn(fits);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string(BANNER) + DONE);
    ExpectInstallValues(fits.string());
    RegistryKey key = OpenInstallKey();
    uint32_t size = 0;
    ASSERT_EQ(RegistryQueryValue(key, "HDPath", nullptr, nullptr, &size), RegistryResult::OK);
    // 254 characters, the added backslash and the closing zero.
    EXPECT_EQ(size, 256u);

    // Removes the result of the successful run, so that the final check proves the refused run
    // wrote nothing.
    fs::remove(registry_);
    const fs::path tooLong = deepFolder(255);
    ASSERT_EQ(tooLong.string().size(), 255u);
    run = RunIn(tooLong);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, std::string(BANNER) + "ERROR: The current directory is longer than 254 characters.\n");
    EXPECT_FALSE(fs::exists(registry_));
}

TEST_F(SetupTool, DamagedRegistryIsLeftAlone)
{
    // Unreadable contents must stop the tool at the key creation step, and must not be replaced by
    // a fresh registry.
    std::ofstream(registry_) << "not a registry\n";
    const SetupRun run = RunIn(install_);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, std::string(BANNER) + "ERROR: Unable to create registry key.\n");
    EXPECT_EQ(ReadFile(registry_), "not a registry\n");
}

TEST_F(SetupTool, FailedWriteIsReportedNotCompleted)
{
    RegistryKey key;
    // The key exists before the failure is armed. The expected message names CDPath, so the
    // failure has to fall on the first value written and not on creating the key.
    ASSERT_EQ(RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY_PATH, &key), RegistryResult::OK);
    const std::string before = ReadFile(registry_);
    SetRegistryStopBeforeRenameForTest(1);
    const SetupRun run = RunIn(install_);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output.find(DONE), std::string::npos) << run.output;
    EXPECT_EQ(run.output, std::string(BANNER) + "ERROR: Unable to write registry value CDPath (" +
                              RegistryResultText(RegistryResult::IO_ERROR) + ") in " + registry_.string() + ".\n");
    // The new contents never reach the real file when the write stops before the rename, so the
    // old registry survives whole.
    EXPECT_EQ(ReadFile(registry_), before);
}

TEST_F(SetupTool, BuiltProgramExitsWithItsResult)
{
    const char* build = std::getenv("BIRDWOOD_BUILD_DIR");
    if (!build)
        GTEST_SKIP() << "BIRDWOOD_BUILD_DIR is not set";
    const std::string program = (fs::path(build) / "setup").string();
    ASSERT_TRUE(fs::exists(program));
    auto run = [&](const fs::path& directory) {
        // The directory change happens inside the shell, so this process stays where it is. The
        // quotes keep paths with spaces in one piece.
        const std::string command = "cd '" + directory.string() + "' && '" + program + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // system returns a wait status, not an exit code. An abnormal end becomes -1, which cannot
        // be mistaken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(install_), 0);
    ExpectInstallValues(install_.string());
    // The parent folder holds no birdwood file, so the program must refuse it.
    EXPECT_NE(run(folder_), 0);
}

}  // namespace
