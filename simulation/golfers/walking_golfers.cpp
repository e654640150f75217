// Walking actors. Budgets of movement and turn come from the game time since the
// action last stepped, taken in 64 bits: an actor left alone for minutes still gets a
// sane budget. A paused actor keeps its clock current, so it never jumps on resuming.
#include "simulation/golfers/walking_golfers.h"

#include <cstdlib>
#include <limits>

#include "media/commentary/shot_commentary.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "session/golfer_profile.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

// Moves the golfers who are not playing: each actor stands or walks to a destination, and steps
// aside for objects, other actors and the flight of the ball. The WalkGolfer functions set a
// destination; from then on UpdateWalker does the work once per call. It first plans avoidance,
// which may put a detour target in front of the destination, then steps the action, places the
// model and starts or stops its walking clip. Planning must come before the step, because the step
// uses up the detour flag. Ball, pin, trajectory and shot settings are read from shared globals,
// so their state at the call decides the result.
WalkingGolfer* WalkingGolfers[WALKING_GOLFER_SLOTS];
int32_t WalkingGolferCount = 0;
int16_t TurnBallX = 0, TurnBallZ = 0;

namespace {

constexpr int32_t OFF_GREEN_STEP = 110;
// Together with the step length this limits the search for the green's edge to 25 * 110 = 2750
// units.
constexpr int OFF_GREEN_STEPS = 25;
constexpr int32_t WAIT_DISTANCE = 352;
constexpr int32_t NEAR_ACTOR_SQUARED = 48400;  // 220 units
constexpr int32_t ACTOR_RADIUS = 264;
constexpr int32_t AIM_LINE_DISTANCE = 154;
constexpr int32_t PATH_CORRIDOR = 220;

bool OutsideArea(int32_t x, int32_t z)
{
    return x < 0 || x > WALK_AREA_HIGH || z < 0 || z > WALK_AREA_HIGH;
}

int32_t Distance(int64_t dx, int64_t dz)
{
    // The squares are summed in 64 bits and capped at 32 before the root, so very long distances
    // all come out as about 65535 instead of wrapping to a small number.
    const int64_t sq = (dx * dx) + (dz * dz);
    return IntSqrt(static_cast<uint32_t>(sq > 0xFFFFFFFFll ? 0xFFFFFFFFll : sq));
}

// v scaled to length r, truncated; a zero vector stays zero.
void ScaleTo(int32_t v[2], int32_t r)
{
    const int32_t d = Distance(v[0], v[1]);
    if (d == 0) {
        v[0] = v[1] = 0;
        return;
    }
    // The product is taken in 64 bits before the division. (300, 400) has length 500, so scaled to
    // 110 it becomes (66, 88).
    v[0] = static_cast<int32_t>((static_cast<int64_t>(v[0]) * r) / d);
    v[1] = static_cast<int32_t>((static_cast<int64_t>(v[1]) * r) / d);
}

// A new push is halved unless it cancels the push so far in x, or in z.
void AddPush(int32_t push[2], int32_t n[2])
{
    // A first push of (40, 10) goes in as (20, 5). A following (-20, 8) cancels the x part
    // exactly, so it is added whole and leaves (0, 13). The comparison also holds for zeros: a
    // first push of (40, 0) is not halved. The caller's n is changed as well.
    if (n[0] != -push[0] && n[1] != -push[1]) {
        n[0] /= 2;
        n[1] /= 2;
    }
    push[0] += n[0];
    push[1] += n[1];
}

WalkingGolfer* Walker(int n)
{
    return n >= 0 && n < WALKING_GOLFER_SLOTS ? WalkingGolfers[n] : nullptr;
}

int32_t Model(const WalkingGolfer* w)
{
    return w->golfer ? w->golfer->model : -1;
}

int32_t WalkGroup(const WalkingGolfer* w)
{
    return w->golfer ? w->golfer->walkGroup : -1;
}

void StartWalkingAnimation(const WalkingGolfer* w)
{
    const int32_t model = Model(w), group = WalkGroup(w);
    // Called on each update of a walking actor; starting the clip while it plays would hold the
    // legs at the beginning.
    if (model >= 0 && group >= 0 && !LibraryEntries.GolferAnimationPlaying_(model))
        LibraryEntries.StartGolferAnimation_(model, group, 0, 1, 0x12, 0);
}

void StopWalkingAnimation(const WalkingGolfer* w)
{
    const int32_t model = Model(w);
    if (model < 0)
        return;
    LibraryEntries.StopGolferAnimation_(model);
    // A stopped actor rests on the first frame of clip 1, whereas walking uses clip 0.
    if (WalkGroup(w) >= 0)
        LibraryEntries.SetGolferFrame_(model, WalkGroup(w), 1, 0);
}

void StartWalkTo(WalkingGolfer* w, int32_t x, int32_t z, int32_t heading)
{
    w->action = WALKER_WALK_TO;
    WalkToInit(w->walkTo, x, z, heading);
    StartWalkingAnimation(w);
}

WalkAction& CurrentAction(WalkingGolfer* w)
{
    return w->action == WALKER_WALK_TO ? static_cast<WalkAction&>(w->walkTo) : static_cast<WalkAction&>(w->stand);
}

int32_t HeadingToPin(int32_t x, int32_t z)
{
    return Atan2Angle(PinPosition.x - x, PinPosition.z - z);
}

}  // namespace

// Reports no movement and never reports an end, so a standing actor stays so until a walk is
// started or avoidance moves it.
int StandAction::Step(int32_t&, int32_t&, int32_t&, int32_t& walking)
{
    walking = 0;
    return 0;
}

void WalkToAction::Resume()
{
    lastTime = GetGameTime();
}

// Turns and moves towards the target by what the elapsed time allows. Returns 1 when the walk is
// over, by arrival with the final heading or by being blocked, and UpdateWalker then makes the
// actor stand.
int WalkToAction::Step(int32_t& x, int32_t& z, int32_t& heading, int32_t& walking)
{
    const uint32_t now = GetGameTime();
    const int64_t e = static_cast<int64_t>(now - lastTime);
    // Speed and turn rate are per second and the time is in milliseconds: 50 ms at a speed of 200
    // allow 10 units.
    int64_t m = (e * speed) / 1000;
    int64_t t = (e * turnRate) / 1000;
    const int32_t vx = targetX - x, vz = targetZ - z;
    const int32_t d = Distance(vx, vz);
    // Within 3 units of the target the direction to it says little and could swing about, so the
    // actor turns to the heading wanted there instead.
    const int32_t wanted = (d > 3 ? Atan2Angle(vx, vz) : targetHeading) & 0xFFFF;
    int32_t h = heading & 0xFFFF;
    int32_t diff = AngleDifference(h, wanted);
    // A turn that fits the budget is done at once and costs no movement, because t becomes zero
    // for the slowing below.
    if (std::abs(diff) <= t) {
        h = wanted;
        diff = 0;
        t = 0;
    }
    // A quarter turn or more still to go means turning on the spot. Below that the movement
    // shrinks with the turn made: with t at 0x1000 a budget of 12 units becomes 9. Since t is
    // smaller than diff here, the factor stays positive.
    if (std::abs(diff) < 0x4000)
        m = (m * (0x4000 - t)) / 0x4000;
    else
        m = 0;
    int result = 0;
    bool placed = false;
    if (m >= d) {
        x = targetX;
        z = targetZ;
        placed = true;
    }
    // A detour point stays the target after its flag is gone, until it is reached; only then does
    // the real destination return. While the flag is set, arriving changes nothing, since the
    // avoidance of this frame still holds. The walk ends when place and heading both match, so the
    // last turn is made standing at the destination.
    if (!(flags & WALK_DETOUR) && x == targetX && z == targetZ) {
        targetX = destX;
        targetZ = destZ;
        targetHeading = destHeading;
        if (x == destX && z == destZ && h == (destHeading & 0xFFFF)) {
            heading = h;
            walking = 0;
            lastTime = now;
            flags &= ~WALK_DETOUR;
            return 1;
        }
    }
    int32_t nh = h;
    if (std::abs(diff) > t)
        nh = (h + (diff > 0 ? static_cast<int32_t>(t) : -static_cast<int32_t>(t))) & 0xFFFF;
    int32_t nx = x, nz = z;
    if (!placed && m < d && d > 0) {
        // Moves along the straight line to the target, whatever the current heading, so the path
        // does not curve while the actor is still turning.
        nx = x + static_cast<int32_t>((static_cast<int64_t>(vx) * m) / d);
        nz = z + static_cast<int32_t>((static_cast<int64_t>(vz) * m) / d);
    }
    // A partial step onto lie 3 is refused: the actor keeps its old place and heading, and the
    // walk ends in front of it.
    if (LieAt(static_cast<int16_t>(nx), static_cast<int16_t>(nz)) == 3) {
        walking = 0;
        result = 1;
    } else {
        const int32_t mx = std::abs(nx - x), mz = std::abs(nz - z);
        // Decides whether the walking clip runs. One unit of movement is not enough (9 against 11)
        // but two are (18), and a turn must exceed 182 of 65536, about one degree.
        walking = ((mx * 9) > 11 || (mz * 9) > 11 || std::abs(AngleDifference(heading & 0xFFFF, nh)) > 182) ? 1 : 0;
        x = nx;
        z = nz;
        heading = nh;
    }
    lastTime = now;
    flags &= ~WALK_DETOUR;
    return result;
}

void WalkToInit(WalkToAction& action, int32_t x, int32_t z, int32_t heading)
{
    // One coordinate outside the area sends both to 0, so the target becomes the origin rather
    // than the nearest point inside.
    if (OutsideArea(x, z))
        x = z = 0;
    action.destX = action.targetX = x;
    action.destZ = action.targetZ = z;
    action.destHeading = action.targetHeading = heading;
    action.speed = WALK_SPEED;
    action.turnRate = WALK_TURN_RATE;
    action.lastTime = GetGameTime();
    action.flags &= ~WALK_DETOUR;
}

// Changes the target but not the destination or the clock, so the walk goes on to its old
// destination after the detour and loses no time.
void SetWalkTarget(WalkToAction& action, int32_t x, int32_t z, int32_t heading)
{
    if (OutsideArea(x, z))
        x = z = 0;
    action.targetX = x;
    action.targetZ = z;
    action.targetHeading = heading;
    action.flags |= WALK_DETOUR;
}

void GetWalkTarget(const WalkToAction& action, int32_t& x, int32_t& z)
{
    x = action.targetX;
    z = action.targetZ;
}

// The actor keeps the three pointers and copies nothing: record, player and profile must outlive
// it.
WalkingGolfer* CreateWalkingGolfer(GolferRecord* golfer, const PlayerRecord* player, const GolferProfile* profile)
{
    WalkingGolfer* w = new WalkingGolfer;
    w->golfer = golfer;
    w->player = player;
    w->profile = profile;
    return w;
}

void DestroyWalkingGolfer(int slot)
{
    if (slot < 0 || slot >= WALKING_GOLFER_SLOTS || !WalkingGolfers[slot])
        return;
    delete WalkingGolfers[slot];
    WalkingGolfers[slot] = nullptr;
}

void WalkGolferToBall(int n)
{
    WalkingGolfer* w = Walker(n);
    if (!w || !w->player)
        return;
    // The player's ballY is the ball's z on the ground here, not a height.
    const int32_t bx = w->player->ballX, bz = w->player->ballY;
    StartWalkTo(w, bx, bz, HeadingToPin(bx, bz));
}

void WalkGolferToWaitingSpot(int n)
{
    WalkingGolfer* w = Walker(n);
    if (!w)
        return;
    int32_t x = 0, z = 0;
    ComputeWaitingSpot(w, n, x, z);
    StartWalkTo(w, x, z, HeadingToPin(x, z));
}

// Looks for a point just across the green's edge. A golfer on the green is sent outwards: the
// search starts at the pin and runs through his position until it leaves the green. One who is off
// it starts from his own place towards the pin, and stops at the first point on the green.
void WalkGolferOffGreen(int n)
{
    WalkingGolfer* w = Walker(n);
    if (!w)
        return;
    const bool onGreen = LieAt(static_cast<int16_t>(w->x), static_cast<int16_t>(w->z)) == 4;
    int32_t px = onGreen ? PinPosition.x : w->x, pz = onGreen ? PinPosition.z : w->z;
    int32_t step[2] = {onGreen ? w->x - PinPosition.x : PinPosition.x - w->x,
                       onGreen ? w->z - PinPosition.z : PinPosition.z - w->z};
    // A golfer exactly at the pin gives no direction, so a diagonal one is used.
    if (step[0] == 0 && step[1] == 0) {
        step[0] = OFF_GREEN_STEP;
        step[1] = OFF_GREEN_STEP;
    } else {
        ScaleTo(step, OFF_GREEN_STEP);
    }
    for (int i = 0; i < OFF_GREEN_STEPS; ++i) {
        px += step[0];
        pz += step[1];
        const bool green = LieAt(static_cast<int16_t>(px), static_cast<int16_t>(pz)) == 4;
        // When no sample changes sides, the loop runs out and the last point is taken as it is.
        if (green != onGreen)
            break;
    }
    StartWalkTo(w, px, pz, HeadingToPin(px, pz));
}

void StopGolferWalking(int n)
{
    WalkingGolfer* w = Walker(n);
    if (!w)
        return;
    w->action = WALKER_STAND;
    w->walking = 0;
    StopWalkingAnimation(w);
}

// Finds where golfer n stands while others play: behind the starting point and to one side, seen
// along the way of play. That point is a tee when the hole has any, else the player's ball, else
// the origin.
void ComputeWaitingSpot(const WalkingGolfer* walker, int n, int32_t& x, int32_t& z)
{
    int32_t bx = walker && walker->player ? walker->player->ballX : 0;
    int32_t bz = walker && walker->player ? walker->player->ballY : 0;
    const HoleMap* map = CurrentHoleMap;
    if (map && map->teeCount > 0 && map->tees) {
        if (TargetStatsHolder && *TargetStatsHolder) {
            const TeeRecord& tee = map->tees[(n >= 0 && n < map->teeCount) ? n : 0];
            bx = tee.x;
            bz = tee.z;
        } else {
            const int category = walker && walker->profile ? walker->profile->category : CATEGORY_AMATEUR;
            for (int i = 0; i < map->teeCount; ++i) {
                // Written on each pass, so a hole without a tee of the wanted kind leaves the last
                // tee in use. A golfer without a profile counts as an amateur.
                bx = map->tees[i].x;
                bz = map->tees[i].z;
                if ((category == CATEGORY_PROFESSIONAL && map->tees[i].kind == 1)
                    || (category == CATEGORY_AMATEUR && map->tees[i].kind == 0))
                    break;
            }
        }
    }
    int32_t d[2];
    if (map && map->waypointCount > 0 && map->waypoints) {
        d[0] = map->waypoints[0].x - bx;
        d[1] = map->waypoints[0].z - bz;
    } else {
        d[0] = PinPosition.x - bx;
        d[1] = PinPosition.z - bz;
    }
    ScaleTo(d, WAIT_DISTANCE);
    // The way of play turned by a quarter. With the start at the origin and play along +z, the
    // spots are (-352, -352) for n = 0, (-352, -704) for 1, (352, -352) for 2 and (352, -704) for
    // 3, so four golfers do not share a place.
    int32_t s[2] = {-d[1], d[0]};
    if (n & 1) {
        d[0] *= 2;
        d[1] *= 2;
    }
    if (n > 1) {
        s[0] = -s[0];
        s[1] = -s[1];
    }
    x = bx - d[0] + s[0];
    z = bz - d[1] + s[1];
}

void PlaceGolfersAtWaitingSpots()
{
    for (int i = 0; i < WALKING_GOLFER_SLOTS; ++i) {
        WalkingGolfer* w = WalkingGolfers[i];
        if (!w)
            continue;
        int32_t x = 0, z = 0;
        ComputeWaitingSpot(w, i, x, z);
        w->x = x;
        w->z = z;
        w->action = WALKER_STAND;
        w->walking = 0;
        // Waiting golfers face the way of play.
        int32_t bx = w->player ? w->player->ballX : 0, bz = w->player ? w->player->ballY : 0;
        const HoleMap* map = CurrentHoleMap;
        if (map && map->waypointCount > 0 && map->waypoints)
            w->heading = Atan2Angle(map->waypoints[0].x - x, map->waypoints[0].z - z) & 0xFFFF;
        else
            w->heading = Atan2Angle(PinPosition.x - (map ? x : bx), PinPosition.z - (map ? z : bz)) & 0xFFFF;
        // Places the model too, unless the actor is paused: then the new spot is stored but shows
        // only after the pause. Avoidance is planned here as well, so an actor in the way may
        // start walking at once.
        UpdateWalker(w);
    }
}

// Adds a push round a circle that lies between the actor and its target, and returns 1 if it did.
// From (0, 0) towards (500, 100), with a circle of radius 264 at (100, 0), the push is (-137, 66),
// which AddPush halves to (-68, 33): back from the centre and sideways.
int AvoidCircle(const WalkingGolfer*, int32_t push[2], const int32_t p[2], const int32_t target[2],
                const int32_t centre[2], int32_t radius)
{
    int32_t u[2] = {target[0] - centre[0], target[1] - centre[1]};
    int32_t w[2] = {centre[0] - p[0], centre[1] - p[1]};
    ScaleTo(u, radius);
    ScaleTo(w, radius);
    // Not positive means that the target does not lie beyond the centre, so the way on leads clear
    // of it. An actor exactly at the centre also ends here, since its vector is zero.
    if ((static_cast<int64_t>(w[0]) * u[0]) + (static_cast<int64_t>(w[1]) * u[1]) <= 0)
        return 0;
    int32_t q[2] = {-w[1], w[0]};
    // Of the two sideways directions, the one leaning towards the target is kept, so the detour
    // goes round the shorter side.
    if ((static_cast<int64_t>(q[0]) * u[0]) + (static_cast<int64_t>(q[1]) * u[1]) < 0) {
        q[0] = -q[0];
        q[1] = -q[1];
    }
    int32_t n[2];
    for (int k = 0; k < 2; ++k)
        n[k] = static_cast<int32_t>((centre[k] - (0.9 * w[k]) + (q[k] >> 2)) - p[k]);
    AddPush(push, n);
    return 1;
}

namespace {

// One step of a plain scan: point i replaces the nearest only when strictly nearer.
struct NearestLane {
    int64_t best = std::numeric_limits<int64_t>::max();
    int index = 0;
};

[[gnu::always_inline]] inline void StepLane(NearestLane& lane, const TrajectoryPoint& point, int i, int64_t x, int64_t z)
{
    const int64_t dx = point.x - x, dz = point.z - z;
    const int64_t sq = (dx * dx) + (dz * dz);
    lane.index = sq < lane.best ? i : lane.index;
    lane.best = sq < lane.best ? sq : lane.best;
}

}  // namespace

// Only x and z count; height is ignored. An empty path also answers 0, so the caller must check
// the count before using the index.
int FirstNearestPoint(const TrajectoryPoint* points, int count, int32_t x, int32_t z)
{
    // Every walker asks this every frame of a flight. With the index below the squared
    // distance in one key, the first nearest is simply the smallest key: the nearer
    // wins, and of two as near the lower index. Four lanes of every fourth point keep
    // four comparisons in flight instead of one chain. A squared distance needs at most
    // 2 * (2^24 + 2^15)^2 < 2^50 for a walker within 2^24 of the origin, and 11 bits
    // hold every index of a path.
    constexpr int INDEX_BITS = 11;
    static_assert(TRAJECTORY_MAX_POINTS <= (1 << INDEX_BITS));
    constexpr int32_t REACH = 1 << 24;
    if (count <= 0)
        return 0;
    // Past these limits the index or the shifted square might not fit its part of the key, so a
    // plain scan finds the same point more slowly.
    if (count > (1 << INDEX_BITS) || x < -REACH || x > REACH || z < -REACH || z > REACH) {
        NearestLane lane;
        for (int i = 0; i < count; ++i)
            StepLane(lane, points[i], i, x, z);
        return lane.index;
    }
    const auto key = [x, z](const TrajectoryPoint& point, int i) {
        const int64_t dx = point.x - static_cast<int64_t>(x), dz = point.z - static_cast<int64_t>(z);
        // A squared distance of 25 at index 3 gives 25 * 2048 + 3 = 51203, and the same distance
        // at index 7 gives 51207, so index 3 wins.
        return (static_cast<uint64_t>((dx * dx) + (dz * dz)) << INDEX_BITS) | static_cast<uint64_t>(i);
    };
    uint64_t k0 = UINT64_MAX, k1 = UINT64_MAX, k2 = UINT64_MAX, k3 = UINT64_MAX;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint64_t a = key(points[i], i), b = key(points[i + 1], i + 1);
        const uint64_t c = key(points[i + 2], i + 2), d = key(points[i + 3], i + 3);
        k0 = a < k0 ? a : k0;
        k1 = b < k1 ? b : k1;
        k2 = c < k2 ? c : k2;
        k3 = d < k3 ? d : k3;
    }
    // The last one to three points may all go into the first lane, because each key carries its
    // own index.
    for (; i < count; ++i) {
        const uint64_t a = key(points[i], i);
        k0 = a < k0 ? a : k0;
    }
    const uint64_t low = k0 < k1 ? k0 : k1;
    const uint64_t high = k2 < k3 ? k2 : k3;
    return static_cast<int>((low < high ? low : high) & ((1u << INDEX_BITS) - 1));
}

// Pushes a point out of the corridor round the ball's path and returns 1, or returns 0 and leaves
// push alone when the point is clear or there is no path.
int AvoidShotPath(const WalkingGolfer*, int32_t push[2], const int32_t p[2])
{
    const int count = TheTrajectory.count;
    if (count <= 0)
        return 0;
    const int points = count < TRAJECTORY_MAX_POINTS ? count : TRAJECTORY_MAX_POINTS;
    const int nearest = FirstNearestPoint(TheTrajectory.points, points, p[0], p[1]);
    const TrajectoryPoint& first = TheTrajectory.points[0];
    const TrajectoryPoint& last = TheTrajectory.points[points - 1];
    const int64_t lx = last.x - first.x, lh = last.height - first.height, lz = last.z - first.z;
    const int64_t lsq = (lx * lx) + (lh * lh) + (lz * lz);
    const int32_t length = IntSqrt(static_cast<uint32_t>(lsq > 0xFFFFFFFFll ? 0xFFFFFFFFll : lsq));
    // The corridor widens along the flight, by up to half the straight distance between its ends.
    // With 100 points and a length of 4000, the 50th index gives 220 + 50 * 2000 / 100 = 1220.
    const int32_t r = PATH_CORRIDOR + static_cast<int32_t>((static_cast<int64_t>(nearest) * (length / 2)) / count);
    const TrajectoryPoint& c = TheTrajectory.points[nearest];
    int32_t out[2] = {p[0] - c.x, p[1] - c.z};
    const int32_t d = Distance(out[0], out[1]);
    if (d >= r)
        return 0;
    int32_t n[2];
    // Exactly on a path point there is no outward direction, so the push goes along +x.
    if (d == 0) {
        n[0] = r;
        n[1] = 0;
    } else {
        // The two extra units make up for truncation, so the full push ends outside the corridor
        // rather than just within it.
        ScaleTo(out, r + 2);
        n[0] = (c.x + out[0]) - p[0];
        n[1] = (c.z + out[1]) - p[1];
    }
    AddPush(push, n);
    return 1;
}

// Collects the pushes of everything in the actor's way and turns them into one detour target for
// the coming step. The walker must not be null; UpdateWalker checks that.
void PlanWalkerAvoidance(WalkingGolfer* walker)
{
    int32_t push[2] = {0, 0};
    bool avoid = false;
    const int32_t p[2] = {walker->x, walker->z};
    int32_t target[2];
    GetWalkTarget(walker->walkTo, target[0], target[1]);
    // The walking flag comes from the previous step, so objects and other actors only matter to an
    // actor that has just moved or turned.
    const bool walks = walker->action == WALKER_WALK_TO && walker->walking;
    if (walks) {
        if (const HoleObject* o = FindObjectAt(walker->x, walker->z)) {
            const int32_t c[2] = {o->x, o->z};
            if (AvoidCircle(walker, push, p, target, c, o->radius))
                avoid = true;
        }
        for (int i = 0; i < WALKING_GOLFER_SLOTS; ++i) {
            const WalkingGolfer* other = WalkingGolfers[i];
            if (!other || other == walker)
                continue;
            const int64_t dx = other->x - walker->x, dz = other->z - walker->z;
            if ((dx * dx) + (dz * dz) >= NEAR_ACTOR_SQUARED)
                continue;
            const int32_t c[2] = {other->x, other->z};
            if (AvoidCircle(walker, push, p, target, c, ACTOR_RADIUS))
                avoid = true;
        }
    }
    const bool onTee = TheBallPosition.x == TeeSpot.x && TheBallPosition.z == TeeSpot.z;
    const bool onGreen = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)) == 4;
    if (!onTee && !onGreen) {
        // Builds a line beside the ball, parallel to the aim: with a at 0 it runs along z, 176
        // units to the -x side of the turn's ball and 3520 units each way. Actors closer to it
        // than AIM_LINE_DISTANCE count as being in the way.
        const int32_t a = (TheShotSettings.aim + 0xC00) & 0xFFF;
        const int32_t c = static_cast<int32_t>((static_cast<int64_t>(Cos16(a * 16)) * 176) / 65536);
        const int32_t s = static_cast<int32_t>((static_cast<int64_t>(Sin16(a * 16)) * 176) / 65536);
        const FloatVector from{static_cast<float>(TurnBallX - c + (20 * s)), 0.0f, static_cast<float>(TurnBallZ - s - (20 * c))};
        const FloatVector to{static_cast<float>(TurnBallX - c - (20 * s)), 0.0f, static_cast<float>(TurnBallZ - s + (20 * c))};
        const FloatVector at{static_cast<float>(walker->x), 0.0f, static_cast<float>(walker->z)};
        if (LineDistance(from, to, at) < AIM_LINE_DISTANCE)
            avoid = true;
    }
    if (AvoidShotPath(walker, push, p)) {
        walker->flags |= WALKER_AVOIDING;
        avoid = true;
    } else if ((walker->flags & WALKER_AVOIDING) && walks) {
        // The call is wanted only for its answer on whether the target lies in the corridor. It
        // would also add a push meant for the target, not for the actor, so the earlier sum is put
        // back.
        const int32_t before[2] = {push[0], push[1]};
        if (AvoidShotPath(walker, push, target)) {
            avoid = true;
            push[0] = before[0];
            push[1] = before[1];
        } else {
            walker->flags &= ~WALKER_AVOIDING;
        }
    }
    if (!avoid)
        return;
    if (walker->action == WALKER_STAND) {
        walker->action = WALKER_WALK_TO;
        // The actor's own place becomes the destination, so it returns there after stepping aside.
        // SetWalkTarget must follow, because this call resets both the target and the detour flag.
        WalkToInit(walker->walkTo, walker->x, walker->z, walker->heading);
        SetWalkTarget(walker->walkTo, walker->x + push[0], walker->z + push[1], walker->heading);
        StartWalkingAnimation(walker);
    } else {
        SetWalkTarget(walker->walkTo, walker->x + push[0], walker->z + push[1], walker->walkTo.targetHeading);
    }
}

void UpdateWalker(WalkingGolfer* walker)
{
    if (!walker)
        return;
    if (walker->flags & WALKER_PAUSED) {
        // Nothing else happens during a pause: no avoidance, no placing of the model and no change
        // to its clip.
        ResumeWalkerAction(walker);
        return;
    }
    PlanWalkerAvoidance(walker);
    if (CurrentAction(walker).Step(walker->x, walker->z, walker->heading, walker->walking)) {
        walker->action = WALKER_STAND;
        walker->walking = 0;
    }
    const int32_t model = Model(walker);
    if (model >= 0)
        LibraryEntries.SetGolferPosition_(model, static_cast<float>((walker->x * 8192.0) / 440.0),
                                          static_cast<float>(524288.0 - ((walker->z * 8192.0) / 440.0)),
                                          (((walker->heading & 0xFFFF) + 0x4000) / 4) & 0x3FFF, 2.0f);
    if (walker->walking)
        StartWalkingAnimation(walker);
    else
        StopWalkingAnimation(walker);
}

void ResumeWalkerAction(WalkingGolfer* walker)
{
    if (walker)
        CurrentAction(walker).Resume();
}

void SetWalkerPaused(WalkingGolfer* walker, int on)
{
    if (!walker)
        return;
    if (on)
        walker->flags |= WALKER_PAUSED;
    else
        walker->flags &= ~WALKER_PAUSED;
    // Runs for pausing and for resuming alike, so time since the last step before a pause is
    // dropped too.
    ResumeWalkerAction(walker);
}

// Leaves the action as it is: a walk in progress carries on from the new place, and the model
// follows at the next update.
void SetWalkerPosition(WalkingGolfer* walker, int32_t x, int32_t z)
{
    if (walker) {
        walker->x = x;
        walker->z = z;
    }
}

void GetWalkerPosition(const WalkingGolfer* walker, int32_t& x, int32_t& z)
{
    x = walker ? walker->x : 0;
    z = walker ? walker->z : 0;
}

void SetWalkerHeading(WalkingGolfer* walker, int32_t heading)
{
    if (walker)
        walker->heading = heading;
}

// Takes a direction, not a point: the caller subtracts the actor's position first.
void FaceWalkerTowards(WalkingGolfer* walker, int32_t dx, int32_t dz)
{
    if (walker)
        walker->heading = Atan2Angle(dx, dz) & 0xFFFF;
}

void UpdateWalkingGolfers()
{
    // Empty slots are passed on as null, which UpdateWalker accepts; the loops below rely on the
    // same check in their functions.
    for (WalkingGolfer* w : WalkingGolfers)
        UpdateWalker(w);
}

void PauseWalkingGolfers(int on)
{
    for (WalkingGolfer* w : WalkingGolfers)
        SetWalkerPaused(w, on);
}

void ResumeWalkingGolfers()
{
    for (WalkingGolfer* w : WalkingGolfers)
        ResumeWalkerAction(w);
}

// Deletes the actors only. The golfer records and library models they point to belong to the
// golfer model code and stay.
void ResetWalkingGolfers()
{
    for (int i = 0; i < WALKING_GOLFER_SLOTS; ++i)
        DestroyWalkingGolfer(i);
    WalkingGolferCount = 0;
    TurnBallX = TurnBallZ = 0;
}
