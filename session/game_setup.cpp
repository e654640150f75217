#include "session/game_setup.h"

uint8_t GameType = GameTypePractice;
uint8_t TourMode = 0;
uint8_t ChampionshipMode = 0;
uint8_t DemoMode = 0;
uint8_t NineSelection = 0;
uint8_t GridMode = 0;
uint8_t ProArcShown = 0;

void ResetGameSetupGlobals()
{
    GameType = GameTypePractice;
    TourMode = 0;
    ChampionshipMode = 0;
    DemoMode = 0;
    NineSelection = 0;
    GridMode = 0;
    ProArcShown = 0;
}
