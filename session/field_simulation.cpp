#include "session/field_simulation.h"

const int16_t ScoreRowSets[SCORE_ROW_SETS][SCORE_ROWS][SCORE_ROW_RESULTS] = {
    {   // set 1
        { 0,  0,  0,  0, -1,  0,  1,  0,  0,  0},  // grade 0, class 0
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  0},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  1,  0,  0,  1,  0},  // grade 0, class 2
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1},  // grade 0, class 3
        { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2},  // grade 0, class 4
        { 0, -1,  0,  0,  1,  0,  0,  1,  0,  0},  // grade 1, class 0
        { 0,  0,  0, -1,  0,  0,  0,  1,  0,  1},  // grade 1, class 1
        { 0, -1,  0,  1,  0,  0,  0,  0,  1,  0},  // grade 1, class 2
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 3
        { 0,  1,  0,  0,  0,  0,  1,  0, -1,  0},  // grade 1, class 4
        { 1, -1,  0,  1,  0,  1,  0,  2,  0,  0},  // grade 2, class 0
        { 1,  0,  1,  0, -1,  0,  2,  0,  0,  0},  // grade 2, class 1
        { 1,  1,  0,  0,  0,  0,  0,  0,  0,  0},  // grade 2, class 2
        { 1,  1,  1,  0,  0,  1,  0,  0,  2,  0},  // grade 2, class 3
        { 1,  0,  2,  0,  1,  0,  0,  2,  0,  0},  // grade 2, class 4
    },
    {   // set 2
        { 0, -2,  0,  0, -1,  0,  0,  1,  0,  1},  // grade 0, class 0
        { 0,  0, -1,  0,  0,  1,  0,  1,  0, -1},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  0,  0,  0,  1,  0},  // grade 0, class 2
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1},  // grade 0, class 3
        { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2},  // grade 0, class 4
        { 0, -1,  0,  0,  0,  0,  0,  1,  0,  0},  // grade 1, class 0
        { 0,  0,  0, -1,  0,  0,  0,  1,  0,  0},  // grade 1, class 1
        { 0, -1,  0,  1,  0, -1,  0,  0,  1,  0},  // grade 1, class 2
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 3
        { 0,  1,  0,  0,  0,  0,  2,  0,  0,  0},  // grade 1, class 4
        { 0, -1,  0,  1,  0,  0,  0,  2,  0,  0},  // grade 2, class 0
        { 0,  0,  1,  0, -1,  0,  2,  0,  0,  0},  // grade 2, class 1
        { 0,  1,  0,  0,  2,  0,  0,  0,  0,  0},  // grade 2, class 2
        { 0,  1,  1,  0,  0,  1,  0,  0,  2,  0},  // grade 2, class 3
        { 0,  0,  2,  0,  1,  0,  0,  2,  0,  0},  // grade 2, class 4
    },
    {   // set 3
        { 0, -1,  0, -1,  0, -1,  0, -1,  0, -2},  // grade 0, class 0
        { 0, -1,  0,  0, -1,  0,  0, -1,  0, -2},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  0, -1,  0,  1,  0},  // grade 0, class 2
        { 0, -1,  0,  0,  1,  0,  0, -1,  0,  0},  // grade 0, class 3
        { 0,  0, -1,  0,  2,  0,  1,  0,  0,  0},  // grade 0, class 4
        { 0, -1,  0, -1,  0, -2,  0,  0, -1,  0},  // grade 1, class 0
        { 0,  0, -1,  0,  0,  1,  0,  0, -2,  0},  // grade 1, class 1
        { 0, -1,  0,  1,  0,  1,  0, -1,  0,  0},  // grade 1, class 2
        { 0,  1,  0, -1,  0,  0,  0,  0,  0,  0},  // grade 1, class 3
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 4
        { 0,  0,  1,  0,  0,  0, -1,  0,  1,  0},  // grade 2, class 0
        { 0, -1,  0,  0,  1,  0,  0, -1,  0,  1},  // grade 2, class 1
        { 0,  1,  0,  0,  0,  0, -1,  0,  0,  0},  // grade 2, class 2
        { 0,  2,  0, -1,  0,  0,  0,  1,  0,  0},  // grade 2, class 3
        { 0,  2,  0,  0,  2,  0,  0,  0,  1,  0},  // grade 2, class 4
    },
};

// Standing in until the competitions are built: the field stays where it is.
void AdvanceFieldAfterHole()
{
}
