// Writes every target's seeds, from the sample-data writers, into <folder>/<target>/.
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <string>

// Returns 2 for wrong arguments and 1 at the first seed that cannot be written; seeds written
// before that stay on disk.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    for (const FuzzTarget& target : FuzzTargets()) {
        const std::vector<FuzzInput> seeds = target.seeds();
        for (size_t i = 0; i < seeds.size(); ++i) {
            // With the folder "corpus", the first hole map seed goes to corpus/hole_map/seed-0.
            // WriteFuzzFile creates the folders in between.
            const std::string path = std::string(argv[1]) + "/" + target.name + "/seed-" + std::to_string(i);
            if (!WriteFuzzFile(path, seeds[i].data(), seeds[i].size())) {
                std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        std::printf("%-14s %zu seeds\n", target.name, seeds.size());
    }
    return 0;
}
