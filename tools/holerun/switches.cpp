/*
 * Holds the command-line switches as one constant table and answers questions about it. FindSwitch
 * gives the parsers the entry that fits a name and a mode, while HelpText walks the same table
 * group by group, so a new row reaches both the lookup and the help. UsageError and WantsHelp
 * cover the two ways a command line ends without a game. Nothing here changes after start-up, so
 * calls need no order.
 */
#include "tools/holerun/switches.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// HelpText, UsageLine and UsageError all print this one string. It carries no newline; each
// printer adds its own.
constexpr const char* USAGE =
    "usage: holerun --course C --hole H [switches] | --game T --golfers G[,G...] [switches] | --load GMDATA.n | "
    "--join ADDRESS | --front-end | --help";

// Indexed by the value of SwitchGroup, so the headings must stand in the enum's order. The
// assertion below catches a missing or extra heading, but not two that are swapped.
const char* const GROUP_NAMES[] = {"one hole", "whole games", "competitions", "network", "pictures and sound", "help"};
static_assert(std::size(GROUP_NAMES) == static_cast<size_t>(SwitchGroup::COUNT), "a heading per group");

using G = SwitchGroup;
// A name may stand in several rows as long as their modes differ: --course, --hole, --golfers and
// --fixed each have one row for a single hole and one for whole games, with different meanings or
// defaults. Two rows with the same name and a shared mode bit would hide the later one from
// FindSwitch. Row order within a group is also the order of the help.
const SwitchInfo TABLE[] = {
    {"--course", "C", G::ONE_HOLE, MODE_ONE_HOLE, "the course number (needed)"},
    {"--hole", "H", G::ONE_HOLE, MODE_ONE_HOLE, "the hole, 1-based (needed)"},
    {"--golfers", "G", G::ONE_HOLE, MODE_ONE_HOLE, "the roster index of the one player (0)"},
    {"--human", "", G::ONE_HOLE, MODE_ONE_HOLE, "a human player (else a computer player)"},
    {"--method", "M", G::ONE_HOLE, MODE_ONE_HOLE, "the swing method: 0, 1 the meter, 2 the mouse swing, 3 none"},
    {"--club", "S", G::ONE_HOLE, MODE_ONE_HOLE, "take the club in bag slot S (2..15) and set it up"},
    {"--power", "P", G::ONE_HOLE, MODE_ONE_HOLE, "the preset power, 0..100"},
    {"--swing", "", G::ONE_HOLE, MODE_ONE_HOLE, "swing with the golfer's method"},
    {"--aim", "", G::ONE_HOLE, MODE_ONE_HOLE, "aim until Return; each click prints what it aimed at"},
    {"--shot", "", G::ONE_HOLE, MODE_ONE_HOLE, "play the shot and show its flight"},
    {"--view", "V", G::ONE_HOLE, MODE_ONE_HOLE, "the flight's television view script 0..27 (else the golfer's)"},
    {"--fixed", "", G::ONE_HOLE, MODE_ONE_HOLE, "the fixed camera for the flight"},
    {"--replay", "V", G::ONE_HOLE, MODE_ONE_HOLE, "after the shot, show it again with view script V"},
    {"--drop", "", G::ONE_HOLE, MODE_ONE_HOLE, "after a shot into water, drop the ball"},

    {"--game", "T", G::WHOLE_GAMES, MODE_GAME, "practice, stroke, match, skins, fourball, foursomes, tour, championship"},
    {"--golfers", "i,j,...", G::WHOLE_GAMES, MODE_GAME, "roster indices in slot order (84 to 87 are human players)"},
    {"--course", "N", G::WHOLE_GAMES, MODE_GAME, "the course number (1)"},
    {"--nine", "0|1|2", G::WHOLE_GAMES, MODE_GAME, "eighteen holes, the front nine or the back nine (0)"},
    {"--hole", "H", G::WHOLE_GAMES, MODE_GAME, "the hole of a practice game, 1-based (1)"},
    {"--targets", "N", G::WHOLE_GAMES, MODE_GAME, "the shots of a practice on the target course (the screen's 25)"},
    {"--seed", "S", G::WHOLE_GAMES, MODE_GAME, "the random state right after start-up"},
    {"--show", "", G::WHOLE_GAMES, MODE_GAME, "computer players' shots are shown"},
    {"--strokes", "", G::WHOLE_GAMES, MODE_GAME, "one line per stroke"},
    {"--swings", "", G::WHOLE_GAMES, MODE_GAME, "one line per human swing, before its stroke line"},
    {"--fixed", "", G::WHOLE_GAMES, MODE_GAME, "the fixed-camera setting: no camera flights between shots"},
    {"--auto", "", G::WHOLE_GAMES, MODE_GAME, "this machine's humans play as computer players, on every screen"},
    {"--auto-shots", "", G::WHOLE_GAMES, MODE_GAME, "humans' shots as a computer's; the screens after them wait"},
    {"--quick", "", G::WHOLE_GAMES, MODE_GAME, "every stroke a stub that holes out in about par (tests)"},
    {"--gimmes", "", G::WHOLE_GAMES, MODE_GAME, "the gimme option on"},
    {"--mulligans", "0..5", G::WHOLE_GAMES, MODE_GAME, "the mulligan option"},
    {"--screens", "", G::WHOLE_GAMES, MODE_GAME, "one line per screen, panel, choice, replay and option"},
    {"--ask-optimise", "", G::WHOLE_GAMES, MODE_GAME, "the first tee asks whether to optimise the display"},
    {"--save-at", "N", G::WHOLE_GAMES, MODE_GAME, "save the game at the turn after the N-th stroke, and go on"},
    {"--load", "GMDATA.n", G::WHOLE_GAMES, MODE_GAME, "resume the saved game (no --game, no --golfers)"},
    {"--front-end", "", G::WHOLE_GAMES, MODE_GAME, "the real front end under the input script sets each game up"},

    {"--event", "-1..3", G::COMPETITIONS, MODE_GAME, "--game tour: the event (-1 the invitational)"},
    {"--stage", "0|1", G::COMPETITIONS, MODE_GAME, "--game championship: the stage"},
    {"--pairing", "1|2", G::COMPETITIONS, MODE_GAME, "the pairing option of a competition"},

    {"--host", "NAME", G::NETWORK, MODE_GAME, "host a network game; humans 84, 85... first, one per machine"},
    {"--join", "ADDRESS", G::NETWORK, MODE_GAME, "join the first session found there and play its game"},
    {"--die-after-own-stroke", "", G::NETWORK, MODE_GAME, "end the run (SIGKILL) after this machine's first stroke"},
    {"--die-at-own-turn", "N", G::NETWORK, MODE_GAME, "end the run (SIGKILL) as this machine's N-th turn starts, before its shot"},
    {"--cut-after-own-stroke", "", G::NETWORK, MODE_GAME, "after this machine's first stroke, cut it off the network and play on"},
    {"--sends", "", G::NETWORK, MODE_GAME, "at the game's end, a line of the messages and packets this machine sent"},

    {"--pictures", "DIR", G::PICTURES_AND_SOUND, MODE_GAME, "save the first frame of each board and result panel"},
    {"--commentary", "", G::PICTURES_AND_SOUND, MODE_GAME, "one line per phrase said and per shot's commentary"},
    {"--commentator", "0..3", G::PICTURES_AND_SOUND, MODE_GAME, "the commentator: 0 or 1 that voice, 2 either, 3 none"},

    {"--help", "", G::HELP, MODE_ANY, "this text"},
    {"-h", "", G::HELP, MODE_ANY, "this text"},
};

}  // namespace

int SwitchCount()
{
    return static_cast<int>(std::size(TABLE));
}

// The index is not checked; the caller keeps it within 0 and SwitchCount() - 1.
const SwitchInfo& SwitchAt(int i)
{
    return TABLE[i];
}

// Returns the first row whose name matches exactly and whose mode bits overlap the given ones. For
// --golfers, MODE_GAME passes over the single-hole row and finds the list of indices; MODE_ANY
// would stop at the single-hole row. The pointer leads into the static table, so it stays valid
// and must not be freed.
const SwitchInfo* FindSwitch(const std::string& name, int mode)
{
    for (const SwitchInfo& s : TABLE)
        if ((s.modes & mode) && name == s.name)
            return &s;
    return nullptr;
}

std::string HelpText()
{
    std::string text = std::string(USAGE) + "\n";
    // One pass over the whole table per group, so rows of a group come out together even if they
    // are scattered in the table. COUNT is the end mark, not a group.
    for (int g = 0; g < static_cast<int>(SwitchGroup::COUNT); ++g) {
        text += std::string(GROUP_NAMES[g]) + ":\n";
        for (const SwitchInfo& s : TABLE) {
            if (static_cast<int>(s.group) != g)
                continue;
            // snprintf cuts at 159 characters, and a cut line would lose its newline. The indent,
            // the 24-column head, the space and the newline take 28, which leaves 131 characters
            // for a row's help text.
            char line[160];
            // The space is added only when a value follows: "--hole H", but plain "--human".
            const std::string head = std::string(s.name) + (*s.value ? " " : "") + s.value;
            std::snprintf(line, sizeof line, "  %-24s %s\n", head.c_str(), s.help);
            text += line;
        }
    }
    return text;
}

std::string UsageLine()
{
    return USAGE;
}

// Looks at every argument after the program name, whatever precedes it, so "--host -h" also counts
// as a request for help.
bool WantsHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

// Returns the exit code so that a parser can print and leave in one statement, as in return
// UsageError(...).
int UsageError(const std::string& what)
{
    std::fprintf(stderr, "holerun: %s\n%s\n", what.c_str(), USAGE);
    return 2;
}
