/*
 * Holds the single competition record and the constant tables of the events and prize places. The
 * lookups answer an index outside their table with a fixed row or divisor instead of reading past
 * its end.
 */
#include "session/competition/competition_state.h"

#include "session/golfer_roster.h"

CompetitionRecord CompetitionState;
uint8_t WeatherChanged = 0;

const uint8_t EventFormatTable[EVENT_TABLE_SIZE] = {2, 1, 1, 2, 1};
const int16_t EventFieldSizeTable[EVENT_TABLE_SIZE] = {16, 48, 44, 16, 32};
const uint32_t EventPurseTable[EVENT_TABLE_SIZE] = {4000, 256000, 225000, 305000, 1000000};
const char* const EventPurseTexts[EVENT_TABLE_SIZE] = {"$4000", "$256,000", "$225,000", "$305,000", "$1,000,000"};
const uint8_t PlaceDivisorTable[PLACE_DIVISORS] = {3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const uint8_t InvitationalCourseTable[18] = {5, 1, 3, 4, 2, 1, 5, 4, 1, 3, 8, 5, 2, 3, 4, 8, 2, 5};

int PlaceDivisor(int place)
{
    if (place >= 1 && place <= PLACE_DIVISORS)
        return PlaceDivisorTable[place - 1];
    // Place 0 and negative places end here too, not just 17 and up.
    return 17;
}

int EventTableIndex()
{
    const int index = CompetitionState.TourEvent + 1;
    // Event -1 reads row 0 and event 3 row 4; the fallback 1 is the row of event 0.
    return (index >= 0 && index < EVENT_TABLE_SIZE) ? index : 1;
}

bool IsCreatedGolfer(int golfer)
{
    return golfer >= BuiltInProCount + BuiltInAmateurCount && golfer < ROSTER_SIZE;
}

void ResetCompetitionState()
{
    CompetitionState = CompetitionRecord{};
    WeatherChanged = 0;
}
