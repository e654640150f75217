// The kind of game and the competition flags that the front end's choices set.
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
extern uint8_t NineSelection;     // which holes: 0 eighteen, 2 the back nine
extern uint8_t GridMode;          // low byte of gridBits: bit 0 grid off the green, bit 1 on it
extern uint8_t ProArcShown;       // the predicted arc is shown (proArcOption nonzero)

// For tests: the values at program start.
void ResetGameSetupGlobals();
