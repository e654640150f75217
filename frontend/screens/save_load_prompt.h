// What the save and load screen asks and answers in its prompt area, and the file
// action a YES runs. Kept apart from the screen so that each situation's lines and each
// action's flags can be checked without drawing.
#pragma once

#include <string>

enum SaveLoadAction : int {
    SAVE_ACTION_LOAD = 0,
    SAVE_ACTION_SAVE = 1,
    SAVE_ACTION_DELETE = 2,
};

// A result the screen shows beside the file layer's: a player file of an amateur
// refused in a tour.
inline constexpr int SAVE_RESULT_TOUR_REFUSAL = 7;

enum SavePromptButtons : int {
    SAVE_PROMPT_NO_BUTTONS = 0,
    SAVE_PROMPT_YES_NO = 1,
    SAVE_PROMPT_OK = 2,
};

struct SavePromptSituation {
    int action;          // SaveLoadAction
    int games;           // 1: games listed, 0: player files
    int newFile;         // saving to the first row's new file
    int nameConfirmed;   // saving: the description was confirmed
    int result;          // 0 none, else the action's result
    const char* fileName;  // the chosen file, for a damaged file's line
};

struct SavePromptLines {
    std::string first, second;  // the second empty when the entry stands there
    int buttons;                // SavePromptButtons
    int entry;                  // 1: the description entry is the second line
};

// The two lines and the buttons of the prompt in the situation.
SavePromptLines SavePromptFor(const SavePromptSituation& situation);

struct SaveActionRequest {
    int action;              // SaveLoadAction
    int games;               // 1 a game file, 0 player p's file
    int player;              // 1..4
    const char* fileName;    // inside DATA; for a new save ignored
    int newFile;
    const char* description;
};

struct SaveActionOutcome {
    int result = 0;         // SaveResult
    int startRequest = 0;   // a game in progress was loaded
    int backToFirst = 0;    // a roster and settings file was loaded
    std::string writtenName;
};

// Runs the action through the saves layer. A loaded game of 11958 or 13281 bytes asks
// to start it, any other loaded game to go back to the first screen; a load gives player
// p's golfer its name clip again. A refused load's reason goes to standard error.
SaveActionOutcome ExecuteSaveAction(const SaveActionRequest& request);
