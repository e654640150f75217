/*
 * Saves a running game at a chosen turn and resumes one from a file, printing the state each time
 * so that two runs can be compared. TakeSaveSwitch fills the switches, and LoadSavedGameForRun
 * reads the file before play. During play SaveSwitchesStroke counts strokes, and
 * SaveSwitchesTurnStarting acts on that count. The shared g_save makes the resumed state and the
 * save happen once each, until ResetSaveSwitches or, for the resumed state, SetFrontEndResumed.
 */
#include "tools/holerun/save_switches.h"

#include "ingame_ui/flow/save_panel.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"
#include "simulation/course/course_list.h"
#include "tools/holerun/competition_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// The description the runner's saves carry.
const char SAVE_DESCRIPTION[] = "holerun";

struct SaveRun {
    int strokes = 0;
    bool saved = false;
    bool resumedShown = false;
    bool frontEndResumed = false;  // the front end's last game came from a save
};

SaveRun g_save;

// Clamps the count to what the Players table holds, so a negative count lists nobody and a large
// one stays inside the table.
int PlayerCountShown()
{
    return PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
}

// The description the save list shows for the file, "" when it is not listed.
std::string ListedDescription(const char* name)
{
    OwnedPointer holder;
    int count = 0;
    char** list = ListGameSaves(&holder, &count);
    std::string found;
    const SaveDescription* saves = ListedSaves(&holder);
    // Either list may be null, which leaves the description empty. Names are compared without
    // regard to case, and the text is copied into found while holder still exists.
    for (int i = 0; list && saves && i < count; ++i)
        if (strcasecmp(saves[i].fileName, name) == 0)
            found = saves[i].description;
    MemFree(list);
    return found;
}

void PrintPlayers()
{
    for (int i = 0; i < PlayerCountShown(); ++i) {
        const PlayerRecord& p = Players[i];
        std::printf("player %d golfer %d strokes %d ball %d,%d lie %d distance %d\n", i, p.golfer, p.strokes, p.ballX,
                    p.ballY, p.lie, p.distance);
    }
}

}  // namespace

int TakeSaveSwitch(const std::string& s, const char* next, SaveSwitches& switches, int* used)
{
    *used = 0;
    if (s == "--save-at") {
        *used = 1;
        if (!next || !*next)
            return -1;
        char* end = nullptr;
        const long n = std::strtol(next, &end, 10);
        // The whole text must be a number. 0 is allowed and saves at the first turn, before a
        // stroke is counted.
        if (*end != '\0' || n < 0 || n > 100000)
            return -1;
        switches.saveAt = static_cast<int>(n);
        return 1;
    }
    if (s == "--load") {
        *used = 1;
        if (!next || !IsPlainFileName(next))
            return -1;
        switches.load = next;
        return 1;
    }
    return 0;
}

bool WantsLoad(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--load") == 0)
            return true;
    return false;
}

// The file's size decides whether it is a game in progress; a file that loads well but has another
// size is reported and not resumed. The reasons go to standard output as result lines, not to
// standard error.
int LoadSavedGameForRun(const SaveSwitches& switches)
{
    OwnedPointer holder;
    int32_t size = 0;
    std::string why;
    const int result = LoadDataFile(&holder, SAVE_KIND_ROSTER, switches.load.c_str(), &size, &why);
    if (result == SAVE_NOT_FOUND) {
        std::printf("load %s not found\n", switches.load.c_str());
        return 0;
    }
    if (result != SAVE_DONE) {
        std::printf("load %s refused: %s\n", switches.load.c_str(), why.c_str());
        return 0;
    }
    // As the load screen: only a game in progress starts at once.
    if (size != GAME_FILE_SIZE && size != COMPETITION_FILE_SIZE) {
        std::printf("load %s holds no game in progress (%d bytes)\n", switches.load.c_str(), static_cast<int>(size));
        return 0;
    }
    std::printf("loaded %s size %d\n", switches.load.c_str(), static_cast<int>(size));
    std::printf("description %s\n", ListedDescription(switches.load.c_str()).c_str());
    return 1;
}

void SaveSwitchesStroke(const SaveSwitches&)
{
    ++g_save.strokes;
}

void SaveSwitchesTurnStarting(const SaveSwitches& switches)
{
    // Comes before the save, so a run with both --load and --save-at 0 prints the state it resumed
    // first and then saves that same state.
    if ((!switches.load.empty() || g_save.frontEndResumed) && !g_save.resumedShown) {
        g_save.resumedShown = true;
        std::printf("resumed course %d hole %d player %d\n", CourseNumber, HoleNumber + 1, CurrentPlayer);
        PrintPlayers();
        ReportMatches();
    }
    // With --save-at 3, the turns that start after 0, 1 or 2 strokes pass by, and the first one to
    // start with 3 or more saves.
    if (switches.saveAt < 0 || g_save.saved || g_save.strokes < switches.saveAt)
        return;
    // Set before the save is tried, so a failed save is reported once and not tried again at the
    // next turn.
    g_save.saved = true;
    // As the save panel's new-save row with the runner's description.
    SavePanel panel;
    panel.slot = 0;
    std::snprintf(panel.description, sizeof panel.description, "%s", SAVE_DESCRIPTION);
    std::string name;
    const int kind = CurrentGameSaveKind();
    SaveGameNow(&panel, &name);
    const int result = panel.result;
    if (result != SAVE_DONE) {
        std::printf("save failed %d\n", result);
        return;
    }
    std::printf("saved %s kind %d after %d strokes course %d hole %d player %d\n", name.c_str(), kind, g_save.strokes,
                CourseNumber, HoleNumber + 1, CurrentPlayer);
    PrintPlayers();
    ReportMatches();
}

void SetFrontEndResumed(bool resumed)
{
    g_save.frontEndResumed = resumed;
    // Cleared so that each game the front end starts can print its resumed state, even when an
    // earlier one already did.
    g_save.resumedShown = false;
}

void ResetSaveSwitches()
{
    g_save = SaveRun{};
}
