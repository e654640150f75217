/*
 * Puts the game's global state back to a known start and gives a test a private current folder.
 * The two parts are independent: the reset touches globals, while the folder object changes the
 * current folder and one environment variable and puts both back in its destructor. Because both
 * belong to the process, two such objects must be destroyed in the reverse order of their making.
 */
#include "tests/session/session_state.h"

#include "host/system/files.h"
#include "network/network.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

void ResetSessionState()
{
    ResetGameOptions();
    ResetGolferRoster();
    ResetPlayers();
    ResetCompetitionState();
    ResetGameSetupGlobals();
    ResetRosterBlockReserved();
    ResetWeather();
    ResetBallFlightFlags();
    ResetFileSeamsForTest();
    ResetCourseGlobals();
    ResetNetworkForTest();
    ResetStrokeRules();
    ResetSessionDriverGlobals();
    ResetPlayoffHistories();
    ResetTargetStats();
    // A fixed seed makes the random draws repeat from one test to the next.
    SetRandomState(1);
}

TemporaryCurrentFolder::TemporaryCurrentFolder(const fs::path& copyOf)
{
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/session_test_XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    folder_ = fs::canonical(pattern);
    if (!copyOf.empty())
        fs::copy(copyOf, folder_, fs::copy_options::recursive);
    // Does nothing when the copied folder already brought its own DATA.
    fs::create_directories(folder_ / "DATA");
    previous_ = fs::current_path();
    fs::current_path(folder_);
    if (const char* old = std::getenv("BIRDWOOD_MESSAGES")) {
        hadMessages_ = true;
        // Copied into a string at once, because the setenv below may invalidate the pointer from
        // getenv.
        previousMessages_ = old;
    }
    setenv("BIRDWOOD_MESSAGES", (folder_ / "messages.log").c_str(), 1);
}

TemporaryCurrentFolder::~TemporaryCurrentFolder()
{
    fs::current_path(previous_);
    if (hadMessages_)
        setenv("BIRDWOOD_MESSAGES", previousMessages_.c_str(), 1);
    else
        unsetenv("BIRDWOOD_MESSAGES");
    std::error_code ec;
    // The error_code overload reports a failed delete instead of throwing out of the destructor.
    fs::remove_all(folder_, ec);
}

std::string TemporaryCurrentFolder::Messages() const
{
    std::ifstream in(folder_ / "messages.log", std::ios::binary);
    std::stringstream text;
    // With no log file yet the stream inserts nothing, and the result is an empty string.
    text << in.rdbuf();
    return text.str();
}
