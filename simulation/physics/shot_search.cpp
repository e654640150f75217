/*
 * Finds the aim and power of a shot by trying: each trial launches the ball, simulates its path
 * and measures where it ended. A launch overwrites the saved shot state with the trial's own
 * controls, so a restore brings back that trial and not the shot from before the search; winning
 * values must therefore be written after the last restore. PreviewShot calls PrepareAutoShot,
 * which picks a waypoint and an aim and starts SearchShotPower, and that hands a computer's putt
 * to SearchShotAimAndPower. Both searches run a UI frame between trials and return 1 if it
 * interrupts them, otherwise 0.
 */
#include "simulation/physics/shot_search.h"

#include "ingame_ui/kit/ui_frame.h"
#include "platform/core/fixed_math.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/game_options.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/camera.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/launch.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/shot/waypoints.h"
#include "simulation/view/world_view.h"

// 1 while a search runs its trials; every way out of a search, interruption included, has to clear
// it.
uint8_t Searching;

namespace {

struct Point {
    int32_t x, z;
};

// The differences and squares are taken in 64 bits so that they cannot overflow, but the sum is
// cut to 32 bits before the root, so the result holds for distances below 65536 units.
int32_t Distance(Point a, Point b)
{
    const int64_t dx = static_cast<int64_t>(b.x) - a.x;
    const int64_t dz = static_cast<int64_t>(b.z) - a.z;
    return IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
}

Point Ball() { return {TheBallPosition.x, TheBallPosition.z}; }
Point Pin() { return {PinPosition.x, PinPosition.z}; }
Point Landing() { return {TheTrajectory.landingX, TheTrajectory.landingZ}; }
Point StartPosition() { return {FlightStartPosition.x, FlightStartPosition.z}; }

// The 16-bit ground direction from a to b.
int32_t Direction16(Point a, Point b)
{
    return VectorAngle(IntVector{b.x - a.x, 0, b.z - a.z}) & 0xFFFF;
}

// Dropping the low four bits turns 65536 steps a turn into the 4096 of an aim: 0x4000 becomes
// 0x400, a quarter turn in both.
int16_t AimTowards(Point a, Point b)
{
    return static_cast<int16_t>(Direction16(a, b) >> 4);
}

// False when there is no player, so code behind a true result may use the player's record without
// its own null check.
bool IsComputerPlayer()
{
    const PlayerRecord* player = ShotPlayer();
    return player && !(player->flags & PLAYER_HUMAN);
}

// A computer player far over par plays without wind and slope.
bool FarOverPar()
{
    const PlayerRecord* player = ShotPlayer();
    // On a par 4 this starts with a stroke count of 9.
    return IsComputerPlayer() && player->strokes > CurrentHolePar() + 4;
}

int32_t WaypointCount()
{
    return CurrentHoleMap ? CurrentHoleMap->waypointCount : 0;
}

// Checks neither the map nor the index, so callers first compare the index with WaypointCount,
// which is 0 without a map.
Point WaypointPoint(int index)
{
    const WaypointRecord& w = CurrentHoleMap->waypoints[index];
    return {w.x, w.z};
}

// One trial: the launch saves the shot state with the trial's values, then the run.
void Trial(bool predictionRun)
{
    SetupLaunch();
    SimulateShot(predictionRun);
}

bool Interrupted()
{
    return RunUiFrame(nullptr) != 0;
}

// A landing nearer the ball than this is no shot. On a patch of good lie with every real
// landing in reach on a lie the search does not take, such taps were all it found, and the
// ball crept along its patch stroke after stroke. A tap still turns the search upward, but
// it never becomes the power played.
constexpr int32_t MIN_SEARCH_SHOT = 44;  // one yard

bool IsTap(int32_t dL, int32_t dT)
{
    // The second test spares short shots: with the target 80 units away a landing at 30 still
    // counts, with the target 88 or more away it is a tap.
    return dL < MIN_SEARCH_SHOT && dT >= 2 * MIN_SEARCH_SHOT;
}

}  // namespace

int IsPreferredLandingLie(int16_t x, int16_t z)
{
    switch (LieAt(x, z)) {
    case -1:
    case 4:
    case 5:
    case 10:
    case 14: return 1;
    default: return 0;
    }
}

// Simulates the coming shot for display, then cuts the end of the path back while it lies in
// blocked cells. At least one point stays, and only the count changes, not the recorded landing
// point.
void PredictShot()
{
    ApplyCamera(1);
    SetupLaunch();
    PredictionMode = 1;
    // The rolling flag is read after SetupLaunch because the launch fills the flight record it
    // belongs to.
    SimulateShot(!TheBallFlight.rolling);
    Trajectory& tr = TheTrajectory;
    while (tr.count > 1) {
        const TrajectoryPoint& last = tr.points[tr.count - 1];
        if (!IsBlockedCell(last.x, last.z))
            break;
        tr.count -= 1;
    }
}

// A collision decides the class before any direction is looked at. Otherwise the shot is on line
// if it ended within 10 aim steps of the pin's direction, just under one degree, or passed within
// 10 units of the pin.
void ClassifyShotResult()
{
    Trajectory& tr = TheTrajectory;
    if (tr.collisionKind == 1) {
        tr.resultClass = 2;
        return;
    }
    if (tr.collisionKind != 0) {
        tr.resultClass = 3;
        return;
    }
    const TrajectoryPoint& last = tr.points[tr.count > 0 ? tr.count - 1 : 0];
    const int32_t a = AimTowards(Ball(), Pin());
    const int32_t b = AimTowards(Ball(), Point{last.x, last.z});
    const int32_t turn = (a - b) & 0xFFF;
    // Takes the short way round the circle: aims 4090 and 10 give a turn of 4080, which becomes
    // 16.
    const int32_t shortest = turn > 2048 ? 4096 - turn : turn;
    tr.resultClass = (shortest < 11 || tr.nearestApproach < 10) ? 0 : 1;
}

void PreviewShot()
{
    TheTrajectory.count = 0;
    const uint8_t club = CurrentPlayerClub();
    if (club != CLUB_NONE)
        TheShotSettings.club = club;
    TheShotSettings.hookSlice = 0;
    DrawnBallPosition = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.height),
                         static_cast<int16_t>(TheBallPosition.z)};
    PrepareAutoShot();
    // The search's launches left a trial's power in the saved state, so the chosen shot is saved
    // again before the run; otherwise the restore below would bring the trial back.
    SaveShotState();
    SimulateShot(false);
    RestoreShotState();
    // Works after the restore because the path points and the nearest approach are not part of the
    // saved state.
    ClassifyShotResult();
}

void PrepareAutoShot()
{
    PlayerRecord* player = ShotPlayer();
    const int32_t count = WaypointCount();
    int32_t target = player ? player->waypointIndex : 0;
    if (TheShotSettings.club == CLUB_ID_PUTTER) {
        // An index equal to the count stands for the pin: with three waypoints, 0 to 2 are
        // waypoints and 3 is the pin.
        target = count;
    } else if (player) {
        // Runs from the far end, so the first hit is the farthest reachable target; if none is
        // reachable, the player's present index stays.
        for (int32_t i = count; i >= player->waypointIndex; --i) {
            if (WaypointReachable(static_cast<int16_t>(i), 0)) {
                target = i;
                break;
            }
        }
        if (count < player->waypointIndex)
            target = 1;
        target = PassReachedWaypoint(target);
    }
    if (player)
        player->waypointIndex = static_cast<int16_t>(target);

    // The request is used up by one call. It aims at the chosen waypoint only from the tee spot
    // itself, and at the pin from anywhere else or when no waypoint is left.
    if (AimFromTeeRequest) {
        AimFromTeeRequest = 0;
        Point point = Pin();
        const bool onTee = TheBallPosition.x == TeeSpot.x && TheBallPosition.z == TeeSpot.z;
        if (onTee && count > 0 && target < count)
            point = WaypointPoint(target);
        TheShotSettings.aim = AimTowards(Ball(), point);
    } else {
        TheShotSettings.aim = PinAim;
    }

    UpdateGolferAction(nullptr);
    StartGolferAction(0);
    (void)SearchShotPower(true);
}

// Walks the power down from 100 in tens until the ball lands no farther than the target on a
// preferred lie, then up by ones until it reaches the target on such a lie. If 70 is too long and
// the target needs 64, the trials are 100, 90 and so on to 60, 60 again, then 61 to 64. Without
// any acceptable landing the power stays 100.
int SearchShotPower(bool keepWind)
{
    ShotSettings& shot = TheShotSettings;
    int32_t power = 100;
    int32_t step = 10;
    int32_t bestPower = 100;
    bool goingDown = true;
    bool descended = false;
    bool predictionRun = true;

    if (shot.putting && IsComputerPlayer())
        return SearchShotAimAndPower(keepWind ? 1 : 0);

    ApplyCamera(1);
    FlightStartPosition = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)};
    Searching = 1;

    const PlayerRecord* player = ShotPlayer();
    Point target = Pin();
    if (IsComputerPlayer() && player->waypointIndex < WaypointCount())
        target = WaypointPoint(player->waypointIndex);

    UpdateDistanceToPin();
    // Five yards, taken off when the shot is neither a computer's nor a putt.
    if (!IsComputerPlayer() && !shot.putting)
        TheTrajectory.distanceToPin -= 220;
    if (IsComputerPlayer())
        predictionRun = false;

    const int16_t aim = shot.aim;
    for (;;) {
        if (!keepWind)
            WindOnFlight = 1;
        shot.power = power;
        Trial(predictionRun);
        const TrajectoryPoint& last = TheTrajectory.points[TheTrajectory.count - 1];
        const bool good = IsPreferredLandingLie(last.x, last.z) != 0;
        const int32_t dL = Distance(StartPosition(), Point{last.x, last.z});
        const int32_t dT = Distance(StartPosition(), target);
        // Single steps near the bottom keep the walk from jumping from 10 to 0 and missing the
        // weakest shots.
        if (power <= 11)
            step = 1;
        // Keeps the latest acceptable trial, not the nearest one, so a later failure cannot
        // replace it.
        if (good && !IsTap(dL, dT))
            bestPower = power;

        if (goingDown) {
            if (dL > dT || !good) {
                RestoreShotState();
                power -= step;
                descended = true;
            } else if (!descended) {
                break;  // full power falls short of the target and lands well
            } else {
                // The power is left alone here; the next round repeats this trial under the upward
                // rules.
                RestoreShotState();
                goingDown = false;
            }
        } else {
            if (dL < dT || !good) {
                RestoreShotState();
                power += 1;
            } else {
                break;
            }
        }
        if (power < 1) {
            power = 1;
            break;
        }
        if (power > 100) {
            power = 100;
            break;
        }
        if (Interrupted()) {
            Searching = 0;
            return 1;
        }
    }

    // The loop can end with a trial still in the live records, so they are restored first and the
    // result is written over them.
    RestoreShotState();
    shot.power = bestPower;
    shot.aim = aim;
    Searching = 0;
    return 0;
}

// First finds the power that ends nearest the pin on a straight aim with the roll's slope switched
// off. With powerOnly equal to 1 that is the answer; otherwise the aim is searched too, by
// repeated halving for a professional golfer and by a sweep for the others.
int SearchShotAimAndPower(int powerOnly)
{
    ShotSettings& shot = TheShotSettings;
    shot.aim = AimTowards(Ball(), Pin());
    ApplyCamera(1);
    Searching = 1;
    FlightStartPosition = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)};
    PredictionMode = 1;
    TrackPinDistance = 1;
    SlopeOnRoll = 0;

    int32_t bestDistance = 30000;
    // An impossible power that marks no result; it is cut to 100 below if no trial ends within
    // 30000 units.
    int32_t bestPower = 150;
    for (int32_t power = 100; power >= 1; --power) {
        shot.power = power;
        SetupLaunch();
        SimulateShot(!TheBallFlight.rolling);
        const int32_t d = Distance(Landing(), Pin());
        if (d <= bestDistance) {  // the lower power wins a tie
            bestDistance = d;
            bestPower = power;
        }
        RestoreShotState();
        if (Interrupted()) {
            Searching = 0;
            return 1;
        }
    }
    if (bestPower > 100)
        bestPower = 100;

    if (powerOnly == 1) {
        shot.power = bestPower;
        Searching = 0;
        return 0;
    }

    shot.power = bestPower + 2;
    // This launch puts the pin aim and the raised power into the saved state, from which the
    // restores in both branches below start.
    SetupLaunch();
    if (FarOverPar()) {
        SlopeOnRoll = 0;
        ProArcMode = 0;
    } else {
        SlopeOnRoll = 1;
    }

    const GolferProfile* golfer = ShotGolfer();
    if (golfer && golfer->category == CATEGORY_PROFESSIONAL) {
        int32_t p = bestPower + 2;
        const int32_t a0 = shot.aim;
        int32_t bestAim = a0;
        int32_t best = 10000;
        int32_t bestPassPower = 101;
        const int32_t pinDirection = static_cast<int32_t>(AimTowards(Ball(), Pin())) << 4;
        bool finished = false;
        // Each pass finds the aim for one power, then shifts the power by where the ball stopped.
        // The best pass is kept apart, since a later one can be worse.
        for (int pass = 0; pass < 15 && !finished; ++pass) {
            // A quarter turn to each side. The ends are not wrapped at 0 or 4095, so that the
            // halving works on a plain number line.
            int32_t lo = a0 - 0x400;
            int32_t mid = a0;
            int32_t hi = a0 + 0x400;
            // Signed angle between the pin and where the ball ends for an aim at this pass's
            // power; it restores first so that every trial starts from the same ball.
            auto error = [&](int32_t aim) {
                RestoreShotState();
                shot.aim = static_cast<int16_t>(aim);
                shot.power = p;
                SetupLaunch();
                SimulateShot(!TheBallFlight.rolling);
                return AngleDifference(pinDirection, Direction16(Ball(), Landing()));
            };
            // The bracket of 2048 steps halves each round and is down to 1 after 11, when mid
            // meets lo and the loop ends.
            for (int round = 0; round < 50 && lo != mid && mid != hi; ++round) {
                const int32_t eMid = error(mid);
                if (eMid == 0)
                    break;
                const int32_t eLo = error(lo);
                if (eLo == 0) {
                    mid = lo;
                    break;
                }
                const int32_t eHi = error(hi);
                if (eHi == 0) {
                    mid = hi;
                    break;
                }
                // With errors rising from lo to hi, a negative middle puts the zero in the upper
                // half; the next case mirrors this for falling errors.
                if (eLo <= eMid && eMid <= eHi) {
                    if (eMid < 0) lo = mid; else hi = mid;
                } else if (eHi <= eMid && eMid <= eLo) {
                    if (eMid < 0) hi = mid; else lo = mid;
                } else if (eMid >= eLo && eMid >= eHi) {
                    if (eHi < eLo) hi = mid; else lo = mid;
                } else if (eMid <= eLo && eMid <= eHi) {
                    if (eHi > eLo) hi = mid; else lo = mid;
                }
                mid = lo + ((hi - lo) >> 1);
                if (Interrupted()) {
                    Searching = 0;
                    return 1;
                }
            }

            // The last trial may have been for an end of the bracket, so the chosen aim is run
            // again before its landing is measured.
            RestoreShotState();
            shot.aim = static_cast<int16_t>(mid);
            shot.power = p;
            SetupLaunch();
            SimulateShot(!TheBallFlight.rolling);
            const int32_t d = Distance(Landing(), Pin());
            if (d < best || (d == best && p < bestPassPower)) {
                best = d;
                bestAim = mid;
                bestPassPower = p;
            }
            if (d == 0)
                finished = true;

            const int32_t dB = Distance(Ball(), Landing());
            const int32_t dP = Distance(Ball(), Pin());
            const int32_t dLP = Distance(Landing(), Pin());
            // A ball that stops short gets one percent more. One that runs past by less than the
            // putt's length gets one less: with the pin at 100 and the ball at 120, the landing is
            // 20 from the pin.
            if (dB <= dP)
                p += 1;
            else if (dLP < dP)
                p -= 1;
            else if (dLP < 2 * dP && dLP < dP + dB)
                p += 2;
            else if (dB < dLP + dP)
                p -= 1;
            p = p < 0 ? 0 : (p > 100 ? 100 : p);
        }
        TrackPinDistance = 0;
        RestoreShotState();
        // Still 101 if no pass ended within 10000 units; the straight aim and the first power are
        // used then.
        if (bestPassPower < 101) {
            shot.aim = static_cast<int16_t>(bestAim);
            shot.power = bestPassPower;
        } else {
            shot.aim = static_cast<int16_t>(a0);
            shot.power = bestPower;
        }
    } else {
        RestoreShotState();
        shot.power = bestPower + 2;
        shot.aim = static_cast<int16_t>(shot.aim - 256);
        // The loop's first restore reads this record, so the aim turned back by 256 has to be in
        // it.
        SaveShotState();
        TrackPinDistance = 1;
        int32_t best = 30000;
        int16_t bestAim = shot.aim;
        for (int trial = 0; trial < 255; ++trial) {
            RestoreShotState();
            // The restored aim is the previous trial's, because its launch saved it, so the sweep
            // advances by 2 each time: from 254 steps before the starting aim to 254 after it if
            // all 255 trials run.
            shot.aim = static_cast<int16_t>(shot.aim + 2);
            Trial(!shot.putting);
            const int32_t nearest = TheTrajectory.nearestApproach;
            if (nearest < best) {
                best = nearest;
                bestAim = TheSavedShotState.aim;
                if (nearest == 0)
                    break;
            }
            // With a best approach of 12, the first trial at 43 or more ends the sweep.
            if (best + 30 < nearest)
                break;  // swept past the pin
            if (Interrupted()) {
                Searching = 0;
                return 1;
            }
        }
        TrackPinDistance = 0;
        RestoreShotState();
        shot.aim = bestAim;
        shot.power = bestPower + 2;
    }

    // Set afresh from the options, because the branch for a player far over par may have cleared
    // it.
    ProArcMode = (GameOptions.proArcOption == 1 && !TourMode) ? 1 : 0;
    Searching = 0;
    return 0;
}
