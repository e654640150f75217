/*
 * Builds the install in two passes, folders first and then programs, and stops at the first
 * failure. The result tells which pass failed, and what was already made stays on disk. A repeated
 * run accepts existing folders.
 */
#include "tools/sampledata/install_skeleton.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const std::vector<std::string>& InstallFolders()
{
    // The game writes these with varying case ("GFX2\", "gfx2\"); its path layer finds
    // them without regard to case, so one spelling each is enough.
    static const std::vector<std::string> folders = {
        "GOLFDATA",   "DATA",     "gfx2",     "gfx2/InGame", "gfx2.8",          "gfx2.8/AVI",
        "gfx2.16",    "LANGUAGE", "SFX",      "SFX/COMM",    "SFX/MMENU/INTRO",
    };
    return folders;
}

const std::vector<std::string>& InstallPrograms()
{
    static const std::vector<std::string> programs = {"birdwood", "setup", "hostip", "holerun"};
    return programs;
}

SkeletonResult WriteInstallSkeleton(const std::string& installFolder, const std::string& programFolder,
                                    std::string* error)
{
    const fs::path root = installFolder;
    for (const std::string& folder : InstallFolders()) {
        std::error_code ec;
        // Missing parents are made as well, the root included, so "SFX/MMENU/INTRO" needs no entry
        // for "SFX/MMENU". A folder that exists is no error.
        fs::create_directories(root / folder, ec);
        if (ec) {
            if (error)
                *error = "cannot create " + (root / folder).string() + ": " + ec.message();
            return SkeletonResult::CANNOT_CREATE_FOLDER;
        }
    }
    for (const std::string& program : InstallPrograms()) {
        std::error_code ec;
        // copy_file makes no folders, so the root must exist by now. With ec passed, a failed copy
        // comes back as a code and not as an exception.
        fs::copy_file(fs::path(programFolder) / program, root / program, fs::copy_options::update_existing, ec);
        if (ec) {
            if (error)
                *error = "cannot copy " + (fs::path(programFolder) / program).string() + ": " + ec.message();
            return SkeletonResult::CANNOT_COPY_PROGRAM;
        }
    }
    return SkeletonResult::OK;
}
