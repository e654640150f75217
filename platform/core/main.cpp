// The game program's entry: the arguments, without the program name, joined by single
// spaces, are the command line the game searches for its switches.
#include "platform/core/entry.h"

#include <string>

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(0, 0, commandLine.c_str(), 0);
}
