// The libFuzzer program of one target, named at build time.
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget* Target()
{
    static const FuzzTarget* const target = [] {
        const FuzzTarget* found = FindFuzzTarget(BIRDWOOD_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target \"%s\"\n", BIRDWOOD_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return target;
}

}  // namespace

// Before the first input, outside its time limit: the null host, and the installs the
// target reads, which take long to write under the sanitizers.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("BIRDWOOD_HOST", "null", 0);
    setenv("BIRDWOOD_NET_LOOPBACK", "1", 1);
    if (Target()->prepare)
        Target()->prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Target()->run(data, size);
}
