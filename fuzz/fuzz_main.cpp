// The libFuzzer program of one target, named at build time.
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTarget* const target = [] {
        const FuzzTarget* found = FindFuzzTarget(BIRDWOOD_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target \"%s\"\n", BIRDWOOD_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return target->run(data, size);
}
