// Stands in for the data-error ending in the fuzz programs and the replay test: a
// loader that would end the program hands control back to the target instead.
#include "fuzz/fuzz_target.h"
#include "simulation/course/data_error.h"

void EndWithDataError(const char*, ...)
{
    throw FuzzDataErrorExit{};
}
