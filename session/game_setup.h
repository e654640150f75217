// The kind of game, the competition flags and the session's copies of the rule options
// that the front end's choices set, and the step that turns those choices into the
// session's players.
#pragma once

#include <cstdint>

enum GameTypeValue : uint8_t {
    GameTypePractice = 0,
    GameTypeStrokePlay = 1,
    GameTypeMatchPlay = 2,
    GameTypeSkins = 3,
    GameTypeFourball = 4,
    GameTypeFoursomes = 5,
    GameTypeChampionship = 6,  // front end only: becomes stroke play in championship mode
    GameTypeTour = 7,          // front end only: becomes stroke play in tour mode
};
inline constexpr int GAME_TYPE_COUNT = 8;

extern uint8_t GameType;          // a GameTypeValue
extern uint8_t TourMode;          // 1 while a tour event is played
extern uint8_t ChampionshipMode;  // 1 while a championship is played
extern uint8_t DemoMode;          // the self-running demo
extern uint8_t NineSelection;     // which holes: 0 eighteen, 1 the front nine, 2 the back nine

// Gimme states.
inline constexpr int16_t GIMME_OFF = 0;      // no gimmes
inline constexpr int16_t GIMME_ON = 1;       // gimmes on
inline constexpr int16_t GIMME_OFFERED = 2;  // a gimme is offered for the current ball
inline constexpr int16_t GIMME_TAKEN = 3;    // a gimme was just taken

// Session copies of the rule options.
extern int16_t GimmeState;    // GIMME_* from gimmeOption
extern int16_t MulligansOn;   // from mulliganOption; the session sets 1 at a new game
extern uint8_t ProArcShown;   // 1: the predicted-flight arc is drawn
extern uint8_t MapOn;         // the overhead hole map
extern uint8_t GridMode;      // bit 0 grid away from the green, bit 1 on it

// Turns the front end's choices (game type, slots, options) into PlayerCount, the
// players' golfers and human bits, the rule copies and the competition flags.
// PlayerCount is held to 1..4; a counted player whose slot holds no roster golfer
// gets a created golfer, as in practice.
void ApplyGameSetup();

// For tests: the values at program start.
void ResetGameSetupGlobals();
