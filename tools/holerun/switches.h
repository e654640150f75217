// holerun's switches: one table of every switch its parsers take, with the value it
// wants, its group and its line of help. The parsers look each argument up here first,
// so a switch the table does not hold is refused, and --help prints the table.
#pragma once

#include <string>

enum class SwitchGroup { ONE_HOLE, WHOLE_GAMES, COMPETITIONS, NETWORK, PICTURES_AND_SOUND, HELP, COUNT };

// Which mode takes a switch (bits).
inline constexpr int MODE_ONE_HOLE = 1;
inline constexpr int MODE_GAME = 2;
inline constexpr int MODE_ANY = MODE_ONE_HOLE | MODE_GAME;

struct SwitchInfo {
    const char* name;   // "--course"
    const char* value;  // what follows it ("C"), or "" when nothing does
    SwitchGroup group;
    int modes;          // MODE_*
    const char* help;   // one line
};

int SwitchCount();
// Entry i of the table (0 <= i < SwitchCount()).
const SwitchInfo& SwitchAt(int i);
// The entry of name that the mode takes, or null.
const SwitchInfo* FindSwitch(const std::string& name, int mode);

// The help: the usage line, then each group's heading and its switches, one a line.
std::string HelpText();
// Its first line.
std::string UsageLine();
// True when an argument is --help or -h.
bool WantsHelp(int argc, char** argv);

// A bad command line: "holerun: <what>" and the usage line on standard error; returns 2.
int UsageError(const std::string& what);
