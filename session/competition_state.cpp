/*
 * Holds the one competition record and weather flag, both zeroed together.
 */
#include "session/competition_state.h"

CompetitionRecord CompetitionState;
uint8_t WeatherChanged = 0;

void ResetCompetitionState()
{
    CompetitionState = CompetitionRecord{};
    WeatherChanged = 0;
}
