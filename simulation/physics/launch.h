// Launch and shot shape: turns the shot's controls and the ball's lie into the starting
// values of the ball physics, turns hook/slice and the shaped-shot controls into a
// heading change and a sideways drift, and maps the swing's raw error before a shot.
// Integer arithmetic with the truncations that every machine repeats.
#pragma once

#include <cstdint>

#include "simulation/physics/shot_records.h"

struct ClubTableEntry {
    int32_t loft;            // Angle16; the putter has none
    int32_t launchSpeed;     // 32 for the putter when putting
    int32_t sideStrength;
    int32_t pluggedPercent;
    int32_t sandBand[6];     // factors of bands 1..6
};

struct ShotTypeEntry {
    int32_t loftPercent;
    int32_t launchSpeedPercent;
    int32_t highestPower;
};

extern const ClubTableEntry ClubTables[19];

inline constexpr int CLUB_TABLE_ROWS = 19;
inline constexpr int LIE_TABLE_ROWS = 17;  // lies -1 (a tee spot) to 15
// 1: the shot type may be played with the club (row club id), at the lie (row lie + 1).
extern const uint8_t ShotTypeAllowedByClub[CLUB_TABLE_ROWS][SHOT_TYPE_COUNT];
extern const uint8_t ShotTypeAllowedByLie[LIE_TABLE_ROWS][SHOT_TYPE_COUNT];
// Both tables at once; 0 for a club, lie or type outside them.
int ShotTypeAllowed(int club, int lie, int shotType);
extern const ShotTypeEntry ShotTypeTable[12];
extern const int32_t WEATHER_LOFT_PERCENT[3];
extern const int32_t SAND_THRESHOLDS[7];

// 1 when the last launch was a swing-meter putt shorter than 16 yards.
extern uint8_t ShortPuttFlag;

// Loft percent of a club on a lie (lies 7..9 already read as 6).
int LieLoftPercent(int club, int lie);

// The club id in the current player's golfer's club area at his clubSlot; CLUB_NONE
// (0xFF) for an empty bag slot or a slot or golfer outside their tables.
uint8_t CurrentPlayerClub();

// A computer's putt draws its launch error (launch speed minus 32, -4..4) from this
// machine's random state. The last launch's error is kept (NO_LAUNCH_ERROR: none drawn),
// and a launch takes ForcedPuttLaunchError instead of drawing while it is set, so that
// another machine replays the putt exactly.
inline constexpr int8_t NO_LAUNCH_ERROR = -128;
inline constexpr int8_t MAX_PUTT_LAUNCH_ERROR = 4;
extern int8_t LastPuttLaunchError;
extern int8_t ForcedPuttLaunchError;

// Fills TheBallFlight from TheShotSettings, the ball, the wind and the current player;
// saves the shot state, then applies the shot shape.
void SetupLaunch();

// Turns the heading and sets the spin amount and the sideways spin of TheBallFlight.
void ApplyShotShape();

// value := (value * spin amount) >> 8.
void ScaleBySpinAmount(int32_t& value);

// Swing error curves, in place on TheShotSettings.hookSlice.
void MapFullShotHookSlice();
void MapPuttHookSlice();

// The curves as plain functions of a raw hook/slice.
int32_t FullShotHookSliceCurve(int32_t hookSlice);
int32_t PuttHookSliceCurve(int32_t hookSlice);
