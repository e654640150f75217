// The saved-game and golfer-file loaders, fed the file's bytes as the load screen's
// LoadDataFile hands them over. Beyond not crashing, each run checks what the loaders
// promise: a refused file changes nothing, and an accepted one leaves a state whose
// own save is accepted again, so every checked value is in range.
#include "fuzz/fuzz_target.h"

#include "network/network.h"
#include "platform/core/memory.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/saves/player_file.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"
#include "session/saves/save_files.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"
#include "tools/sampledata/save_files.h"
#include "tools/sampledata/settings_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Everything the loaders touch back at its start value, with Birdwood Links (course 1)
// and a target course (course 3) listed.
void NewSession()
{
    // The resets make a record's outcome independent of the records run before it in the same
    // process.
    ResetGameOptions();
    ResetGolferRoster();
    ResetPlayers();
    ResetCompetitionState();
    ResetGameSetupGlobals();
    ResetRosterBlockReserved();
    ResetWeather();
    ResetBallFlightFlags();
    ResetStrokeRules();
    ResetSessionDriverGlobals();
    ResetTargetStats();
    ResetCourseGlobals();
    // MemNew gives only storage, so CourseListInit has to run before any course is added. Without
    // a list no check would mean anything, hence the abort.
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
    if (!Courses)
        std::abort();
    CourseListInit(Courses);
    CourseListAdd(Courses, CreateCourse("BIRDWOOD", "Birdwood Links", "", COURSE_KIND_NORMAL, 1, 18));
    CourseListAdd(Courses, CreateCourse("TARGETS", "Target Challenge", "", COURSE_KIND_TARGET, 3, 18));
    SlotGolfers[0] = DEFAULT_FIRST_CREATED_GOLFER;
}

// Aborting makes a broken promise count as a crash, which the fuzzer keeps. It does not return, so
// callers need no exit path after it.
void Broken(const char* what)
{
    std::fprintf(stderr, "birdwood fuzz: %s\n", what);
    std::abort();
}

// Takes a snapshot as bytes by joining a competition save and a first-golfer save. Both get the
// same empty name and no extra data each time, so two snapshots differ only if saved state
// differs.
std::vector<uint8_t> WholeState()
{
    std::vector<uint8_t> state = SaveFileBytes(SAVE_KIND_COMPETITION, "", nullptr, 0);
    const std::vector<uint8_t> golfer = SaveFileBytes(SAVE_KIND_FIRST_GOLFER, "", nullptr, 0);
    state.insert(state.end(), golfer.begin(), golfer.end());
    return state;
}

int RunSavedGame(const uint8_t* data, size_t size)
{
    NewSession();
    const std::vector<uint8_t> before = WholeState();
    // ResumingSave is tested on its own beside the snapshot, so a refused file must leave that
    // flag clear too.
    if (LoadGameFileBytes(data, size, nullptr) != SAVE_DONE) {
        if (WholeState() != before || ResumingSave)
            Broken("a refused saved game changed the state");
        return 0;
    }
    // The loader does not report which kind it accepted, so the kind is worked out from the size:
    // the competition size, the game size, and otherwise a roster.
    const int kind = size == static_cast<size_t>(COMPETITION_FILE_SIZE) ? SAVE_KIND_COMPETITION
                     : size == static_cast<size_t>(GAME_FILE_SIZE)      ? SAVE_KIND_GAME
                                                                         : SAVE_KIND_ROSTER;
    const std::vector<uint8_t> saved = SaveFileBytes(kind, "", nullptr, 0);
    // Clears what the first load left, so the second load is judged on the saved bytes alone.
    NewSession();
    // The first load passes no string because refusing fuzzed bytes is normal. A refusal here is a
    // failure, so its reason is printed before the abort.
    std::string why;
    if (LoadGameFileBytes(saved.data(), saved.size(), &why) != SAVE_DONE) {
        std::fprintf(stderr, "birdwood fuzz: %s\n", why.c_str());
        Broken("the save of a loaded game is refused");
    }
    return 0;
}

int RunGolferFile(const uint8_t* data, size_t size)
{
    NewSession();
    const std::vector<uint8_t> before = WholeState();
    if (LoadGolferFileBytes(SAVE_KIND_FIRST_GOLFER, data, size, nullptr) != SAVE_DONE) {
        if (WholeState() != before)
            Broken("a refused golfer file changed the state");
        return 0;
    }
    const std::vector<uint8_t> saved = SaveFileBytes(SAVE_KIND_FIRST_GOLFER, "", nullptr, 0);
    // Unlike the saved-game run, there is no new session in between: the golfer is loaded again
    // over the state the first load left.
    if (LoadGolferFileBytes(SAVE_KIND_FIRST_GOLFER, saved.data(), saved.size(), nullptr) != SAVE_DONE)
        Broken("the save of a loaded golfer is refused");
    return 0;
}

std::vector<FuzzInput> SavedGameSeeds()
{
    // Whole sample files matter because random bytes would seldom have a size the loader accepts,
    // and the size also decides which kind is saved back.
    return {SampleGameSaveBytes(), SampleTourSaveBytes(), SampleSettingsBytes(SampleSettings{})};
}

std::vector<FuzzInput> GolferFileSeeds()
{
    return {SampleGolferFileBytes()};
}

const FuzzTarget TARGETS[] = {
    {"saved_game", RunSavedGame, SavedGameSeeds, nullptr},
    {"golfer_file", RunGolferFile, GolferFileSeeds, nullptr},
};

}  // namespace

std::span<const FuzzTarget> SessionReaderTargets()
{
    return TARGETS;
}
