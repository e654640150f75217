#include "session/cut_bracket_playoff.h"

#include <cstring>

#include "media/commentary.h"
#include "session/competition_state.h"
#include "session/stroke_rules.h"
#include "simulation/course_list.h"

uint8_t MatchPlayoffHistory[PLAYOFF_HISTORY_SIZE] = {255};

// Standing in until the competitions are built: nobody is cut.
void MakeCut()
{
}

// Standing in until the competitions are built: no playoff.
void CheckStrokePlayoff()
{
}

// Standing in until the competitions are built: the bracket stays as it is.
void FinishBracketWithoutHumans()
{
}

void StartPlayoffHole()
{
    HoleNumber = static_cast<uint8_t>(PickNonRepeating(0, 17, MatchPlayoffHistory));
    if (CompetitionState.PlayoffHoles == 0)
        CompetitionState.PlayoffHoles = 1;
    else
        CompetitionState.PlayoffHoles = static_cast<uint8_t>(CompetitionState.PlayoffHoles + 1);
    PlayoffHoleDecided = 0;
}

void ResetPlayoffHistories()
{
    std::memset(MatchPlayoffHistory, 0, sizeof(MatchPlayoffHistory));
    MatchPlayoffHistory[0] = 255;
}
