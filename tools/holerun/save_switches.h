// holerun's save switches of the game mode: --save-at n saves the game as the in-game
// save panel does, at the start of the turn after the n-th recorded stroke, and the run
// goes on; --load name starts the run from that file of DATA as the load screen does,
// and the game resumes. Both print what they did.
#pragma once

#include <string>

struct SaveSwitches {
    int saveAt = -1;   // strokes recorded before the save; -1 none
    std::string load;  // the file to resume; empty none
};

// Takes the switch s (with next as its value) when it is one of these. Returns 0 when s
// is not one of them, 1 when it was taken (*used is how many arguments it took), -1 for a
// bad value.
int TakeSaveSwitch(const std::string& s, const char* next, SaveSwitches& switches, int* used);

// True when the arguments hold --load (a resumed run needs no game switches).
bool WantsLoad(int argc, char** argv);

// Loads the file as the load screen does (LoadDataFile of kind 0). 1 when it holds a game
// to resume (and ResumingSave is set); else 0, with the reason printed.
int LoadSavedGameForRun(const SaveSwitches& switches);

// The session observer's calls: count the strokes, and at each turn's start save once
// the count is reached, or print the state a load resumed at its first turn.
void SaveSwitchesStroke(const SaveSwitches& switches);
void SaveSwitchesTurnStarting(const SaveSwitches& switches);

// The front end started a game: when it resumed a save, its first turn prints what
// --load prints there.
void SetFrontEndResumed(bool resumed);

// For a new run.
void ResetSaveSwitches();
