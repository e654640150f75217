// Writes a sample install into the folder named on the command line.
#include "tools/sampledata/install_skeleton.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/save_files.h"
#include "tools/sampledata/sample_graphics.h"
#include "tools/sampledata/scene_files.h"
#include "tools/sampledata/movie_files.h"
#include "tools/sampledata/sound_files.h"
#include "tools/sampledata/speech_library.h"
#include "tools/sampledata/tour_script.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Runs the writers one after another and stops at the first that fails. The exit status is 2 for a
// wrong argument count, 1 for a failed step and 0 once everything is written. Nothing is rolled
// back, so a failed run leaves what the earlier steps wrote.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sampledata <install folder>\n");
        return 2;
    }
    // The programs sit beside this tool in the build folder.
    std::error_code ec;
    // On Linux this link points at the running binary, so the build folder is found whatever the
    // working directory. The error_code form reports failure through ec instead of throwing.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "sampledata: cannot find the build folder: %s\n", ec.message().c_str());
        return 1;
    }
    std::string error;
    if (WriteInstallSkeleton(argv[1], self.parent_path().string(), &error) != SkeletonResult::OK) {
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
        return 1;
    }
    const std::string library = (self.parent_path() / SCENE_LIBRARY_BUILD_NAME).string();
    if (!WriteSceneLibrary(argv[1], library, &error) || !WriteSampleTextures(argv[1], &error)) {
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
        return 1;
    }
    if (!WriteSampleCourses(argv[1], &error)) {
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
        return 1;
    }
    // The || chain stops at the first writer that returns 0, so error still holds that writer's
    // message when it is printed.
    if (!WriteSampleGraphics(argv[1], &error) || !WriteHeadlessTour(argv[1], &error) ||
        !WriteSampleSaves(argv[1], &error) || !WriteSampleSounds(argv[1], &error) ||
        !WriteSampleSpeech(argv[1], &error) || !WriteSampleMovies(argv[1], &error)) {
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
