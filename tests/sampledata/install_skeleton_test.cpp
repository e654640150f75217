/*
 * Checks that an install tree can be laid out from a folder of built programs, and that a failure
 * is reported by result code and by name. A fresh temporary root for each test holds stub
 * programs, each containing its own name, so a copied file can be matched to its source. The
 * install folder is left uncreated, so the writer has to make it.
 */
#include "tools/sampledata/install_skeleton.h"

#include "host/system/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InstallSkeleton : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/skeleton_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        programs_ = root_ / "build";
        install_ = root_ / "install";
        fs::create_directories(programs_);
        for (const std::string& program : InstallPrograms())
            std::ofstream(programs_ / program) << "built " << program;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path programs_;
    fs::path install_;
};

TEST_F(InstallSkeleton, HoldsTheFoldersTheGameNamesAndThePrograms)
{
    std::string error;
    ASSERT_EQ(WriteInstallSkeleton(install_.string(), programs_.string(), &error), SkeletonResult::OK) << error;
    for (const std::string& program : InstallPrograms())
        EXPECT_EQ(ReadFile(install_ / program), "built " + program);

    // The folders as the game spells them, found by the path layer.
    const std::string base = install_.string() + "\\";
    // Case varies on purpose: gfx2\InGame and GFX2\INGAME must both resolve to a directory, even
    // where the file system tells case apart.
    for (const char* folder : {"GOLFDATA\\", "DATA\\", "GFX2\\", "gfx2\\InGame\\", "GFX2\\INGAME\\", "gfx2.8\\",
                               "GFX2.8\\AVI\\", "gfx2.16\\", "LANGUAGE\\", "SFX\\", "SFX\\COMM\\",
                               "SFX\\MMENU\\INTRO\\"}) {
        const std::string resolved = HostResolvePath((base + folder).c_str());
        EXPECT_TRUE(fs::is_directory(resolved)) << folder << " -> " << resolved;
    }

    // Writing again over an install keeps it whole.
    EXPECT_EQ(WriteInstallSkeleton(install_.string(), programs_.string(), &error), SkeletonResult::OK) << error;
}

TEST_F(InstallSkeleton, ReportsWhatItCannotDo)
{
    fs::remove(programs_ / "hostip");
    std::string error;
    EXPECT_EQ(WriteInstallSkeleton(install_.string(), programs_.string(), &error),
              SkeletonResult::CANNOT_COPY_PROGRAM);
    EXPECT_NE(error.find("hostip"), std::string::npos) << error;

    // A plain file stands where the install root should go. The program removed above is still
    // missing, so this result also shows that folders are made before programs are copied.
    std::ofstream(root_ / "file") << "in the way";
    EXPECT_EQ(WriteInstallSkeleton((root_ / "file").string(), programs_.string(), &error),
              SkeletonResult::CANNOT_CREATE_FOLDER);
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

}  // namespace
