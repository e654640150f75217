/*
 * Prints a printf-style message and ends the program through std::exit, so registered exit
 * handlers still run.
 */
#include "simulation/course/data_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void EndWithDataError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
    std::exit(1);
}
