// The game program's entry: the arguments, without the program name, joined by single
// spaces, are the command line the game searches for its switches.
#include "platform/core/entry.h"

#include "host/window/input_script.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // A damaged input script is refused before any window is made: the run it was written
    // for cannot happen.
    std::string error;
    if (!HostCheckInputScript(error)) {
        std::fprintf(stderr, "birdwood: %s\n", error.c_str());
        return 1;
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(0, 0, commandLine.c_str(), 0);
}
