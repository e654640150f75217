// Writes a sample install into the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sampledata <install folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "sampledata: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // The programs sit beside this tool in the build folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    for (const char* program : {"birdwood", "setup", "hostip"}) {
        fs::copy_file(self.parent_path() / program, out / program, fs::copy_options::update_existing, ec);
        if (ec) {
            std::fprintf(stderr, "sampledata: cannot copy %s: %s\n", program, ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
