// The panels of the game flow, each run modally until it closes. The competition
// boards and result panels also make the changes to the competition that belong to
// them (settling the matches, paying the prizes, the season's promotions).
//
// Each run is also written to a log, in order, and handed to an observer just before
// its panel shows (the headless runner prints the boards from it).
#pragma once

#include <cstdint>

// The score card of a target-challenge course after a player finished.
void RunScoreCardPanel();

// The result of the human pair's tour match, won by side 0 or 1.
void RunMatchResultPanel(int side);

// The leaderboard as the caller built it: flag 0 at the start of a round, 1 after it.
void RunLeaderboard(int flag);

// The knock-out round's matches, settled first: flag 0 at its start, 1 with its results.
void RunMatchBoard(int flag);

// The pairs of the round, read from the field.
void RunPairingsPanel();

// The event's result: in match play the standing is built from the bracket first; the
// prizes are paid before it shows.
void RunEventResultPanel();

void RunMissedCutPanel();
void RunRankingsPanel();
// The season's exchange of professionals and amateurs is made before it shows.
void RunTourCompletedPanel();
// No human golfer is left in the event.
void RunCompetitionOverPanel();
// After a competition round that is not the last.
void RunDayCompletedPanel();
// The start of an event: the opening speech and the event panel.
void RunTourEventPanel();
// The tour update notice; scratch created amateurs turn professional after it.
void RunTourUpdatePanel();
// The end-of-game panel for the game type; always 0.
uint8_t RunFinalResultPanel();
// Drawn into both screen buffers, no input: before each hole is loaded.
void ShowEventLoadingPanel();

// The replay views after a shot: 1 when one was chosen (or at once with the camera
// fixed, ReplayViewScriptIndex unchanged), 0 when the menu closed without one.
uint8_t RunReplayMenu();
// The score card of a one-player stroke-play round, on a card panel of its own; always 0.
uint8_t RunCardPanel();

// The 3D library's search for its fastest switches, with the optimising caption shown
// over the view meanwhile. No input is read.
void RunOptimise();

// At the start of a game: the start prompt, then the library's switches stored for the
// display driver; optimisePrompt is cleared whatever the answer.
void AskOptimiseAtStart();

// How the logged runs end: 0 (the game) when the player closes the panel; n >= 1 after
// the panel has presented n frames, as Enter would. Panels opened inside a run, the quit
// menu, replay menu, messages and optimise prompts are never answered.
void SetPanelRunAnswer(int frames);

// The log of panel runs: name and argument (the flag or side; 0 for the others).
struct PanelRun {
    const char* name;
    int arg;
};
using PanelRunObserver = void (*)(const PanelRun& run);
// Called for each run just before its panel shows; null for none.
void SetPanelRunObserver(PanelRunObserver observer);
int PanelRunCount();
// Run i of the log (0 = first since the reset); {"", 0} outside the log.
PanelRun PanelRunAt(int i);
// Empties the log; the observer stays.
void ResetPanelRunLog();
