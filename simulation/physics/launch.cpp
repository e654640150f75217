/*
 * Turns the shot settings, club, lie, weather and wind into the starting state of a flight or a
 * putt. SetupLaunch works out elevation, gravity, speed and heading, saves the settings, and then
 * lets ApplyShotShape bend the heading and add side spin. The save has to come first, because
 * shaping overwrites the spin amount in the settings. The tables are indexed by club id, lie or
 * shot type, and the hook/slice curves rewrite the setting in place before a launch uses it.
 */
#include "simulation/physics/launch.h"

#include <cstdlib>

#include "platform/core/fixed_math.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/weather.h"
#include "simulation/physics/wind.h"

// Loft is an angle with 65536 to the turn, so 1861 is about 10.2 degrees. The six numbers in inner
// braces are speed percentages for sand, one for each band between two neighbouring
// SAND_THRESHOLDS.
const ClubTableEntry ClubTables[19] = {
    {1861, 121, 41, 10, {100, 70, 50, 10, 3, 3}},                        // driver
    {2161, 105, 39, 11, {100, 70, 50, 10, 3, 3}},                        // wood 2
    {2461, 90, 37, 13, {100, 80, 60, 50, 7, 3}},                         // wood 3
    {2761, 76, 32, 16, {100, 80, 60, 50, 7, 3}},                         // wood 4
    {3061, 68, 29, 18, {100, 80, 60, 50, 7, 3}},                         // wood 5
    {3361, 62, 25, 21, {100, 80, 60, 50, 7, 3}},                         // wood 6
    {2661, 99, 30, 15, {100, 80, 70, 50, 7, 3}},                         // iron 1
    {3381, 83, 27, 21, {100, 80, 70, 50, 7, 3}},                         // iron 2
    {4021, 69, 24, 26, {100, 85, 80, 50, 7, 3}},                      // iron 3
    {4741, 61, 20, 32, {100, 85, 80, 50, 7, 3}},                   // iron 4
    {5461, 56, 19, 38, {100, 90, 85, 75, 50, 7}},                  // iron 5
    {6181, 54, 17, 43, {100, 90, 85, 75, 50, 7}},                     // iron 6
    {6946, 53, 15, 50, {100, 90, 85, 75, 50, 7}},                  // iron 7
    {7666, 50, 14, 56, {100, 90, 85, 75, 50, 7}},               // iron 8
    {8386, 47, 13, 61, {100, 100, 95, 80, 70, 25}},             // iron 9
    {8561, 42, 13, 63, {100, 100, 95, 90, 70, 25}},  // sand wedge
    {9106, 46, 11, 67, {100, 100, 95, 90, 70, 25}},             // pitching wedge
    {10186, 40, 9, 75, {100, 100, 95, 90, 70, 25}},       // lob wedge
    {0, 32, 0, 100, {100, 10, 10, 10, 3, 3}},                               // putter
};

// Rows by club id, columns by shot type.
const uint8_t ShotTypeAllowedByClub[CLUB_TABLE_ROWS][SHOT_TYPE_COUNT] = {
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // driver, wood 2
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // woods 3, 4
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // woods 5, 6
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // irons 1, 2
    {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},                                        // iron 3
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // irons 4, 5
    {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},                                        // iron 6
    {1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},                                        // iron 7
    {1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0},  // irons 8, 9
    {1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1},                                        // sand wedge
    {1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0},                                        // pitching wedge
    {1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0},                                        // lob wedge
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                        // putter
};

// Rows by lie + 1 (row 0 the tee spot), columns by shot type.
const uint8_t ShotTypeAllowedByLie[LIE_TABLE_ROWS][SHOT_TYPE_COUNT] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // tee spot, lie 0
    {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1},  // lies 1, 2
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                        // lie 3
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // lies 4, 5
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // lies 6, 7
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // lies 8, 9
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // lies 10, 11
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // lies 12, 13
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},                                        // lie 14
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                        // lie 15
};

// Both tables must agree, and anything out of range is refused. The sand wedge on lie 7 may play
// type 10, but not type 3: the club allows it and the lie doesn't.
int ShotTypeAllowed(int club, int lie, int shotType)
{
    if (club < 0 || club >= CLUB_TABLE_ROWS || shotType < 0 || shotType >= SHOT_TYPE_COUNT)
        return 0;
    if (lie < -1 || lie >= LIE_TABLE_ROWS - 1)
        return 0;
    return (ShotTypeAllowedByClub[club][shotType] && ShotTypeAllowedByLie[lie + 1][shotType]) ? 1 : 0;
}

// Percentages of the club's own figures; row 0 leaves them unchanged.
const ShotTypeEntry ShotTypeTable[12] = {
    {100, 100, 100}, {75, 100, 100}, {150, 50, 100}, {100, 45, 100},
    {75, 53, 100},   {100, 71, 100}, {125, 100, 100}, {125, 100, 100},
    {100, 75, 100},  {100, 100, 100}, {100, 100, 100}, {100, 100, 100},
};

const int32_t WEATHER_LOFT_PERCENT[3] = {100, 95, 90};
// Seven limits enclose the six sand bands. They must keep rising, since the launch divides by the
// difference between neighbours.
const int32_t SAND_THRESHOLDS[7] = {0, 23, 31, 42, 56, 75, 100};

// Set again by every launch, and 1 only for a putt that used the short-putt scale.
uint8_t ShortPuttFlag;
// Difference from the base putt speed of 32, taken before scaling. That makes it fit to be fed
// back as the forced error to repeat the same putt.
int8_t LastPuttLaunchError = NO_LAUNCH_ERROR;
// While set, this replaces the random error. SetupLaunch doesn't clear it, so whoever sets it must
// also reset it.
int8_t ForcedPuttLaunchError = NO_LAUNCH_ERROR;

namespace {

// Loft percent in the three roughs (lies 0, 1, 2) by club.
const int32_t ROUGH_LOFT_PERCENT[19][3] = {
    {81, 71, 56}, {82, 72, 57}, {87, 80, 64}, {88, 81, 64}, {88, 81, 64}, {88, 81, 64},
    {88, 81, 64}, {89, 82, 65}, {90, 86, 68}, {90, 86, 68}, {94, 91, 72}, {94, 91, 72},
    {96, 93, 74}, {96, 93, 74}, {100, 100, 80}, {100, 100, 80}, {100, 100, 80}, {100, 100, 80},
    {100, 100, 100},
};

// About 30 degrees; above this the gravity grows with the elevation.
constexpr int32_t STEEP_ELEVATION = 5460;

// Rises in a straight line from 1024 at the threshold to 2048 at a quarter turn (16384): 10186
// gives 1024 + 443 = 1467.
int32_t SteepGravity(int32_t elevation)
{
    return 1024 + ((elevation - STEEP_ELEVATION) * 1024) / 10924;
}

// 64 bits: a hook/slice from a peer or a saved game may be any 32-bit value.
int64_t Abs(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

}  // namespace

// An unknown club counts as the driver, which keeps the table index in range. Lies without a rule
// of their own, the tee spot included, leave the loft whole.
int LieLoftPercent(int club, int lie)
{
    if (club < 0 || club >= CLUB_COUNT)
        club = CLUB_DRIVER;
    if (club == CLUB_ID_PUTTER)
        return lie == 15 ? 1 : 100;
    if (lie >= 0 && lie <= 2)
        return ROUGH_LOFT_PERCENT[club][lie];
    if ((lie >= 6 && lie <= 9) || lie == 14)
        return 75;
    return 100;
}

// A missing player or golfer and a stored club number out of range all give CLUB_NONE, so a caller
// has one case to handle.
uint8_t CurrentPlayerClub()
{
    const PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();
    if (!player || !golfer)
        return CLUB_NONE;
    const uint8_t club = ClubAreaByte(*golfer, player->clubSlot);
    return club < CLUB_COUNT ? club : CLUB_NONE;
}

// Expects the ball position, shot settings and wind to be set already. The steps depend on each
// other: elevation settles gravity, the heading must exist before it is shaped, and its sine and
// cosine are taken only after shaping.
void SetupLaunch()
{
    ShotSettings& shot = TheShotSettings;
    BallFlightState& f = TheBallFlight;
    const int club = ShotClubIndex();
    const int shotType = ShotTypeIndex();

    int lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    // Lies 6 to 9 share one set of rules, so the sand test further down needs to check only for 6.
    if (lie >= 7 && lie <= 9)
        lie = 6;

    // The default for putts and low shots; only a steep final elevation replaces it.
    f.gravity = 1024;
    shot.putting = (shot.club == CLUB_ID_PUTTER) ? 1 : 0;
    f.rolling = shot.putting;
    if (shot.putting)
        f.elevation = 0;
    f.bounceCount = 0;
    f.previousX = 0;
    f.previousHeight = 0;
    f.previousZ = 0;

    const PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();
    float launchSpeed;
    if (shot.putting) {
        launchSpeed = 32.0f;
        LastPuttLaunchError = NO_LAUNCH_ERROR;
        // A replay takes the shooter's error whatever this machine thinks of the player.
        if (ForcedPuttLaunchError != NO_LAUNCH_ERROR) {
            launchSpeed = static_cast<float>(32 + ForcedPuttLaunchError);
            LastPuttLaunchError = ForcedPuttLaunchError;
        } else if (player && !(player->flags & PLAYER_HUMAN)) {
            const int c = golfer ? golfer->playerClass : 0;
            // Both draws are made for every computer putt, whatever the first one gives, so the
            // number of random values used doesn't depend on the result.
            const int d = RandomBelow(c + 1);
            const int r = RandomBelow(3);
            // Two times in three the putt is too strong, otherwise too weak. Results of 40 or more
            // and of 30 or less fall back to 32, so the error stays between -1 and 7: d = 3 gives
            // 35 when strong, but 32 when weak.
            if (r == 0 || r == 1) {
                launchSpeed = static_cast<float>(32 + d);
                if (32 + d >= 40)
                    launchSpeed = 32.0f;
            } else if (r == 2) {
                launchSpeed = static_cast<float>(32 - d);
                if (32 - d <= 30)
                    launchSpeed = 32.0f;
            }
            LastPuttLaunchError = static_cast<int8_t>(static_cast<int>(launchSpeed) - 32);
        }
        const int64_t dx = static_cast<int64_t>(PinPosition.x) - TheBallPosition.x;
        const int64_t dz = static_cast<int64_t>(PinPosition.z) - TheBallPosition.z;
        const int32_t units = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
        // 44 units make a yard and the fraction is dropped: 703 units count as 15 yards and are
        // short, 704 count as 16 and are not.
        const int32_t yards = ((units * 2560) / 440) >> 8;
        const int swingMethod = golfer ? golfer->swingMethod : 0;
        if (swingMethod < 2 && yards < 16) {
            // The base 32 becomes about 18.1 for a short putt and 30 for other putts, so a small
            // error in it is scaled along with it.
            launchSpeed = static_cast<float>(((launchSpeed / 3) * 170) / 100);
            ShortPuttFlag = 1;
        } else {
            launchSpeed = static_cast<float>(launchSpeed * 0.5 * 30 * 0.0625);
            ShortPuttFlag = 0;
        }
    } else {
        ShortPuttFlag = 0;
        // A plugged ball uses the club's own percentage instead of the lie's, not on top of it.
        const int32_t f0 = (shot.ballLieState == BALL_LIE_PLUGGED) ? ClubTables[club].pluggedPercent
                                                                   : LieLoftPercent(club, lie);
        const int32_t c = (WEATHER_LOFT_PERCENT[WeatherOptionIndex()] * f0) / 100;
        // The percentages are cut to whole numbers on the way: wood 3 from lie 0 in weather 1 has
        // 95 * 87 / 100 = 82, so a loft of 2461 becomes 2018.
        f.elevation = static_cast<int32_t>(
            (static_cast<int64_t>(ClubTables[club].loft) * ShotTypeTable[shotType].loftPercent * c) / 10000);
        launchSpeed = static_cast<float>(ClubTables[club].launchSpeed * ShotTypeTable[shotType].launchSpeedPercent) / 100.0f;

        if (lie == 6) {
            const int64_t h = Abs(shot.hookSlice);
            int i = 1;
            // Stops at the first threshold above the hook/slice, at the latest at 6. A value of 50
            // passes 23, 31 and 42 and stops at 56, so i is 4 and sandBand[3] applies.
            while (i < 6 && h >= SAND_THRESHOLDS[i])
                i += 1;
            const int64_t q = (100 * (h - SAND_THRESHOLDS[i])) / (SAND_THRESHOLDS[i - 1] - SAND_THRESHOLDS[i]);
            const int64_t factor = ClubTables[club].sandBand[i - 1] + (-q) / 100;
            launchSpeed = (static_cast<float>(factor) * launchSpeed) / 100.0f;
        }

        // The club the player holds decides which shot types it allows; an empty slot
        // falls back to the shot's own club.
        uint8_t held = CurrentPlayerClub();
        if (held == CLUB_NONE)
            held = static_cast<uint8_t>(club);
        // A shot type the held club doesn't allow is still played, but at an eighth of the
        // elevation: 2461 becomes 307. The lie table plays no part here.
        if (!ShotTypeAllowedByClub[held < CLUB_TABLE_ROWS ? held : 0][shotType])
            f.elevation >>= 3;
    }

    // Tested after every cut to the elevation, so gravity matches the angle the ball really leaves
    // at.
    if (f.elevation > STEEP_ELEVATION)
        f.gravity = static_cast<int16_t>(SteepGravity(f.elevation));

    double speed = (shot.power * static_cast<double>(launchSpeed) * 255.0) / 100.0;
    // Zero or negative power still gives a launch speed of 1, so the flight never starts with a
    // speed of 0.
    f.launchSpeed = speed <= 0.0 ? 1.0f : static_cast<float>(speed);

    f.launchX = static_cast<int32_t>((static_cast<int64_t>(TheBallPosition.x) << 16) / 44);
    f.launchZ = static_cast<int32_t>((static_cast<int64_t>(TheBallPosition.z) << 16) / 44);
    f.baseGround = static_cast<int16_t>(GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z));
    f.time = 0;

    f.heading = HeadingFromAim(shot.aim);

    // Wrapping sum: the direction wanders unmasked and may come from a peer or a map; the
    // low 16 bits are the same as the plain sum's for every direction that does not overflow.
    const int32_t t = static_cast<int32_t>((static_cast<uint32_t>(TheWindState.currentDirection) + 0xC000u) & 0xFFFFu);
    // The sum above takes a quarter turn off the wind direction. A strength of 1280 leaves 5 units
    // here, and a full cosine of 65536 makes that 2560.
    const int64_t windUnits = TheWindState.flightStrength >> 8;
    f.windX = static_cast<int32_t>((Cos16(t) * windUnits) >> 7);
    f.windZ = static_cast<int32_t>((Sin16(t) * windUnits) >> 7);

    // Must stay before ApplyShotShape. Saved afterwards, the adjusted spin amount would be
    // adjusted once more when the settings are restored and launched again.
    SaveShotState();
    ApplyShotShape();

    // Horizontal part of the launch speed. A putt has no elevation, so its cosine is the full 256.
    if (shot.putting)
        f.speed = static_cast<int32_t>((f.launchSpeed * 256) / 50);
    else
        f.speed = static_cast<int32_t>(static_cast<float>(Cos16(f.elevation) >> 8) * f.launchSpeed) / 50;

    f.positionX = f.launchX;
    f.positionZ = f.launchZ;
    // Taken here and not where the heading is first set, because shaping has turned it since.
    f.headingCos = Cos16(f.heading);
    f.headingSin = Sin16(f.heading);
    f.verticalFactor = Sin16(f.elevation) >> 4;
    f.rollValuesSet = 0;
}

// Without a spin state the hook or slice alone bends the shot; with state 1 or 2 the ball starts
// off to one side and the side spin brings it back. The spin acts a quarter turn from the heading,
// so the heading must be set before the call.
void ApplyShotShape()
{
    ShotSettings& shot = TheShotSettings;
    BallFlightState& f = TheBallFlight;
    const int64_t s = ClubTables[ShotClubIndex()].sideStrength;
    const int32_t hs = shot.hookSlice;
    const int64_t h = (Abs(hs) * 800) >> 8;
    int64_t a = shot.spinAmount;

    int64_t side = s << 8;
    f.sideSpinX = 0;
    f.sideSpinZ = 0;
    // Hook or slice moves the spin amount towards the full 256: 100 with a hook/slice of 30
    // becomes 131, and at 150 it reaches 256.
    if (shot.spinState != 0)
        a = a + ((256 - a) * Abs(hs)) / 150;

    if (shot.spinState == 0) {
        a = 256;
        if (hs == 0) {
            side = 0;
        } else if (hs < 0) {
            // The shift comes before the negation.
            f.heading += shot.putting ? -((h * 1500) >> 8) : -((h * 750) >> 8);
            // Half of h * s, against three quarters for a positive value below. With a hook/slice
            // of 40, h is 125, and at strength 41 that gives 2562 on this side and 3843 on the
            // other.
            const int64_t k = (h * (s << 15)) >> 16;
            side = (h * (s << 15)) >> 8;
            f.sideSpinX = static_cast<int32_t>(((Cos16(f.heading - 0x4000) * k) >> 7) / 50);
            f.sideSpinZ = static_cast<int32_t>(((Sin16(f.heading - 0x4000) * k) >> 7) / 50);
        } else {
            // Only a putt turns its heading for a positive value; a full shot keeps it and bends
            // through side spin alone.
            if (shot.putting)
                f.heading += static_cast<int32_t>((h * 1500) >> 8);
            const int64_t k = (h * s * 192 * 256) >> 16;
            f.sideSpinX = static_cast<int32_t>(((Cos16(f.heading + 0x4000) * k) >> 7) / 50);
            f.sideSpinZ = static_cast<int32_t>(((Sin16(f.heading + 0x4000) * k) >> 7) / 50);
        }
    } else if (shot.spinState == 1 || shot.spinState == 2) {
        // h above 256 (|hook/slice| of 82 or more) makes t and 256 - h negative: kept so.
        const int64_t t = ((256 - h) * 1800) >> 8;
        const int64_t full = s << 16;
        if (shot.spinState == 1) {
            // A negative hook/slice keeps the whole turn and weakens the spin that brings the ball
            // back; a positive one keeps the spin and turns less. At -20, h is 62 and 194/256 of
            // the spin remains; at 20 the turn is 1364 instead of 2560, before the spin amount
            // scales it.
            if (hs == 0) {
                f.heading += static_cast<int32_t>((-2560 * a) >> 8);
                side = full;
            } else if (hs < 0) {
                f.heading += static_cast<int32_t>((-2560 * a) >> 8);
                side = (full * (256 - h)) >> 8;
            } else {
                f.heading += static_cast<int32_t>((-t * a) >> 8);
                side = full;
            }
        } else {
            // The mirror image of state 1: the turn changes sign, and the two signs of hook/slice
            // swap roles.
            if (hs == 0) {
                f.heading += static_cast<int32_t>((2560 * a) >> 8);
                side = full;
            } else if (hs < 0) {
                f.heading += static_cast<int32_t>((t * a) >> 8);
                side = full;
            } else {
                f.heading += static_cast<int32_t>((2560 * a) >> 8);
                side = (full * (256 - h)) >> 8;
            }
        }
        side = (side * a) >> 8;
        // Uses the heading as just turned, so the side spin stands square to the direction the
        // ball really starts in.
        const int32_t towards = (shot.spinState == 1) ? f.heading + 0x4000 : f.heading - 0x4000;
        f.sideSpinX = static_cast<int32_t>(((Cos16(towards) * (side >> 8)) >> 7) / 50);
        f.sideSpinZ = static_cast<int32_t>(((Sin16(towards) * (side >> 8)) >> 7) / 50);
    }
    f.sideStrength = static_cast<int32_t>(side);
    // From here on the setting holds the adjusted amount, which ScaleBySpinAmount reads. Without a
    // spin state it is 256, and scaling changes nothing.
    shot.spinAmount = static_cast<int32_t>(a);
}

// 256 stands for the whole value and 128 for half. The shift rounds down, so -3 at 128 becomes -2.
void ScaleBySpinAmount(int32_t& value)
{
    value = static_cast<int32_t>((static_cast<int64_t>(value) * TheShotSettings.spinAmount) >> 8);
}

// Bends the size and then puts the sign back, so both sides behave alike. From 38 on, each further
// step counts for about two thirds: 100 gives 38 + 41 = 79.
int32_t FullShotHookSliceCurve(int32_t hookSlice)
{
    const int64_t x = Abs(hookSlice);
    const int64_t y = (x < 38) ? 2 * x : 38 + (((x - 38) * 171) >> 8);
    return static_cast<int32_t>(hookSlice < 0 ? -y : y);
}

// Forgives small errors and punishes large ones: up to 111 about a third counts, then every step
// counts three times. The parts meet at 36, and 120 already gives 60.
int32_t PuttHookSliceCurve(int32_t hookSlice)
{
    const int64_t x = Abs(hookSlice);
    const int64_t y = (x < 112) ? ((x * 84) >> 8) : 36 + 3 * (x - 112);
    return static_cast<int32_t>(hookSlice < 0 ? -y : y);
}

// Replaces the setting with its curved value, so a second call would bend it again; one call per
// shot.
void MapFullShotHookSlice()
{
    TheShotSettings.hookSlice = FullShotHookSliceCurve(TheShotSettings.hookSlice);
}

// Also works in place and must run once, for putts instead of the full-shot curve.
void MapPuttHookSlice()
{
    TheShotSettings.hookSlice = PuttHookSliceCurve(TheShotSettings.hookSlice);
}
