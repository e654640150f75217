// The ending for course and hole data the game cannot go on with: the line is printed
// and the program ends with exit code 1.
#pragma once

[[noreturn]] void EndWithDataError(const char* format, ...) __attribute__((format(printf, 1, 2)));
