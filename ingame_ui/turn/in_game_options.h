// The in-game options: one number per game option or rendering switch, applied the same
// way whether it comes from a menu, a hot key or another machine. Options that every
// machine must share return 1 and are sent on by the menus.
#pragma once

#include <cstdint>

struct MenuItem;

enum InGameOption : int {
    OptMulligans = 0,
    OptGimmes = 1,
    OptShowComputerShots = 2,
    OptCommentary = 3,
    OptSoundEffects = 4,
    OptWindometer = 5,
    OptShotArc = 6,
    OptProArc = 7,
    OptWindArc = 8,
    OptHoleMap = 9,
    OptCaddie = 10,
    OptFairwayGrid = 11,
    OptGreenGrid = 12,
    OptGridContours = 13,
    OptSwingAnimation = 14,
    OptLookAhead = 15,
    OptGroundGouraud = 16,
    OptWindyTrees = 17,
    OptFogging = 18,
    OptTreeShadows = 19,
    OptTranslucentWater = 20,
    OptTreeReflections = 21,
    OptTreeRipple = 22,
    OptHorizonRipple = 23,
    OptGolferGouraud = 24,
    OptGolferShadow = 25,
    OptRain = 26,
    OptTranslucentTrees = 27,
    OptGroundFilter = 28,
    OptTreeFiltering = 29,
    OptGolferFiltering = 30,
    OptGolferFiltering2 = 31,
    OptOptimise = 32,
    OptFixedCamera = 33,
    IN_GAME_OPTION_COUNT = 34,
};

// Yards of each look-ahead step 1..6 (0 and 7 unused).
extern const int16_t LookAheadYards[8];

// A look-ahead value as a step: 1..6, anything else 1.
int LookAheadStep(int32_t value);

// Applies one option; 1 when every machine of a network game must apply it too, 0 for
// the others, for a refused change and for a number outside 0..33 (nothing changes).
int ApplyOption(int option);

// The item callback of both option lists: ApplyOption with the item's id, and for a
// shared option the game set-up, then the option, to every other machine. An item
// disabled at the last draw is refused.
void OnOptionItem(MenuItem* item);

// Told of every ApplyOption with its result; null for none.
extern void (*ApplyOptionObserver)(int option, int result);
