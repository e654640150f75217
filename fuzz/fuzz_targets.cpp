/*
 * Joins the groups' target tables into one list, looks targets up by name, and gives them shared
 * file helpers. The list and the two temporary folders are function-local statics, made on first
 * use and kept to the end of the process. Seeds flow from the sample install through the suffix
 * search into byte vectors. A failure to set up a folder or the install aborts, while a failed
 * WriteFuzzFile is reported to its caller.
 */
#include "fuzz/fuzz_target.h"

#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/scene_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::vector<FuzzTarget> AllTargets()
{
    std::vector<FuzzTarget> all;
    for (auto group : {HostReaderTargets(), GraphicsReaderTargets(), CourseReaderTargets(), LibraryReaderTargets(),
                       SessionReaderTargets(), SoundReaderTargets()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

std::string MakeTemporaryFolder(const char* tag)
{
    std::string pattern = (fs::temp_directory_path() / (std::string("birdwood-fuzz-") + tag + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    if (!mkdtemp(pattern.data())) {
        std::perror("birdwood fuzz: cannot make a temporary folder");
        std::abort();
    }
    return pattern + "/";
}

struct RemovedAtExit {
    std::string folder;
    ~RemovedAtExit()
    {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, hence the unsigned cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::span<const FuzzTarget> FuzzTargets()
{
    // The vector is never changed after this, so pointers handed out by FindFuzzTarget stay valid.
    static const std::vector<FuzzTarget> all = AllTargets();
    return all;
}

const FuzzTarget* FindFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : FuzzTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

const std::string& FuzzScratchFolder()
{
    static const RemovedAtExit scratch{MakeTemporaryFolder("scratch")};
    return scratch.folder;
}

const std::string& FuzzSampleInstall()
{
    static const RemovedAtExit install = [] {
        RemovedAtExit made{MakeTemporaryFolder("install")};
        std::string error;
        if (!WriteSampleCourses(made.folder, &error) || !WriteSampleTextures(made.folder, &error)) {
            std::fprintf(stderr, "birdwood fuzz: cannot write the sample install: %s\n", error.c_str());
            std::abort();
        }
        return made;
    }();
    return install.folder;
}

std::vector<FuzzInput> SampleFilesEndingIn(const std::string& suffix)
{
    return FilesEndingIn(FuzzSampleInstall(), suffix);
}

std::vector<FuzzInput> FilesEndingIn(const std::string& folder, const std::string& suffix)
{
    std::vector<fs::path> paths;
    const std::string wanted = Lower(suffix);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = Lower(entry.path().filename().string());
        // The length test guards the subtraction, which would wrap for a name shorter than the
        // suffix.
        if (entry.is_regular_file() && name.size() >= wanted.size() &&
            name.compare(name.size() - wanted.size(), wanted.size(), wanted) == 0)
            paths.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps seed numbers and SampleHoleMaps' choice
    // stable.
    std::sort(paths.begin(), paths.end());
    std::vector<FuzzInput> files;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::error_code ec;
    // The error is not examined, because fopen fails anyway if the folder is missing.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose comes first so the file is closed even after a short write; its own failure also
    // counts, as buffered bytes may be written only then.
    return std::fclose(file) == 0 && written;
}
