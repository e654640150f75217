/*
 * Checks each newly computed path point against the cup and the things standing on the hole, and
 * changes the shared flight state when the ball meets one. The cup side measures the last stretch
 * of path against the pin, then sinks the ball, pulls it sideways or turns its roll into a short
 * hop. The object side tries golfers, then the flagstick, then map objects, and stops at the first
 * hit. Its hit value tells the rebound how central the hit was, while the hit point and object
 * stay in TheBallFlight so that the same contact isn't counted again at the next step.
 */
#include "simulation/physics/cup_collision.h"

#include <cmath>

#include "media/sound/effects.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/course/terrain_cache.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"

namespace {

// Its x and z are filled in just before each test. It must stay one lasting object, because
// lastHitObject keeps its address.
HoleObject Flagstick = [] {
    HoleObject o{};
    o.kind = OBJECT_KIND_FLAGSTICK;
    o.top = 220;
    o.radius = 10;
    return o;
}();

// One object stands in for all the other golfers and is moved to each spot in turn, so to
// lastHitObject they are all the same object.
HoleObject Golfer = [] {
    HoleObject o{};
    o.kind = OBJECT_KIND_GOLFER;
    o.top = 200;
    o.radius = 50;
    return o;
}();

// On false, x and z are left untouched, so the caller must not read them.
bool WalkingGolferSpot(int player, int32_t& x, int32_t& z)
{
    if (player < 0 || player >= MAX_PLAYERS || !WalkingGolfers[player])
        return false;
    GetWalkerPosition(WalkingGolfers[player], x, z);
    return true;
}

// Every hit sound plays at full volume.
constexpr int32_t HIT_VOLUME = 255;

// Within 440 units of the last hit point nothing is hit again.
constexpr uint32_t HIT_GUARD_SQUARED = 440 * 440;

// The ball passes over the object or beside it: no hit, and nothing changes.
inline bool Misses(const HoleObject& object, const BallFlightState& f)
{
    // The hole map bounds every object's top, radius and centre (the flagstick's and the
    // golfer's are constants), so the sums and products below stay inside 32 bits.
    if (object.top + f.ground.height <= f.current.height)
        return true;
    // Comparing squares needs no root, and a ball exactly at the radius counts as a miss. An
    // object of radius 0 is therefore never hit, which also keeps the later division by the radius
    // valid.
    const int64_t dx = static_cast<int64_t>(object.x) - f.current.x;
    const int64_t dz = static_cast<int64_t>(object.z) - f.current.z;
    return dx * dx + dz * dz >= static_cast<int64_t>(object.radius) * object.radius;
}

}  // namespace

GolferSpotQuery OtherGolferSpot = WalkingGolferSpot;

const HoleObject& FlagstickObject() { return Flagstick; }
const HoleObject& GolferObject() { return Golfer; }

// Measures against the stretch between two steps, since a quick ball can cross the cup without
// either point lying in it. With the pin at x 0, z 0, and the ball going from x -12 to x 8 along z
// 3, s is 0.4 and the distance 3, though both end points are more than 8 away.
int32_t PinDistanceToSegment(const TrajectoryPoint& current, const TrajectoryPoint& previous)
{
    const float px = PinPosition.x, ph = PinPosition.height, pz = PinPosition.z;
    const float ax = current.x, ah = current.height, az = current.z;
    const float ex = static_cast<float>(previous.x - current.x);
    const float eh = static_cast<float>(previous.height - current.height);
    const float ez = static_cast<float>(previous.z - current.z);
    const float lengthSquared = ex * ex + eh * eh + ez * ez;
    // Both points the same (the first step of a putt): the nearest point is the point.
    float s = 0.0f;
    if (lengthSquared > 0.0f) {
        s = ((px - ax) * ex + (ph - ah) * eh + (pz - az) * ez) / lengthSquared;
        // s runs from 0 at the current point to 1 at the previous one. Without the clamp, a cup
        // ahead of or behind the stretch would count as crossed.
        s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    }
    const float qx = ax + s * ex - px;
    const float qh = ah + s * eh - ph;
    const float qz = az + s * ez - pz;
    return static_cast<int32_t>(std::sqrt(qx * qx + qh * qh + qz * qz));
}

// The order of the tests decides the result: too far away, then too fast over the middle, then
// holed, then the lip. A slow enough ball is holed even from the air, but the hop and the lip act
// on a rolling ball only.
CupResult CupTest()
{
    Trajectory& tr = TheTrajectory;
    BallFlightState& f = TheBallFlight;
    const int32_t currentIndex = tr.writeIndex;
    const int32_t previousIndex = currentIndex > 0 ? currentIndex - 1 : 0;
    const TrajectoryPoint previousPoint = tr.points[previousIndex];
    const int32_t d = PinDistanceToSegment(tr.points[currentIndex], previousPoint);
    if (d >= CUP_LIP_RADIUS)
        return CupResult::NONE;

    // A speed of exactly 15000 still drops. A faster ball in the air flies on without being holed
    // or hopped.
    if (d < CUP_HOLED_RADIUS && f.speed > CUP_DROP_SPEED) {
        if (!f.rolling)
            return CupResult::NONE;
        HopOverCup();
        return CupResult::HOPPED;
    }

    if (d < CUP_HOLED_RADIUS) {
        // Queued before the count and write index move on, so the sound is timed against the path
        // as it was before the extra point.
        QueueEffect3D(f.speed > 1000 ? 16 : 17, tr.count - 2, HIT_VOLUME, previousPoint.x, previousPoint.height,
                      previousPoint.z);
        // The marker keeps the index of the last point before the drop. The added point lies 20
        // units below the pin, so the path ends inside the cup.
        tr.holedMarker = static_cast<int16_t>(currentIndex);
        tr.count += 1;
        tr.writeIndex += 1;
        const TrajectoryPoint holed{PinPosition.x, static_cast<int16_t>(PinPosition.height - 20), PinPosition.z};
        tr.points[tr.writeIndex] = holed;
        f.current = holed;
        f.launchSpeed = 0.0f;
        f.speed = 0;
        return CupResult::HOLED;
    }

    if (!f.rolling)
        return CupResult::NONE;

    // The lip zone: the same fixed 1024 as the roll's slope drift, not the flight's gravity.
    const int32_t slope = FixedArcTan(((d - 5) * 2048) / 10) << 4;
    // Adding a quarter turn makes the sine a cosine, so the pull is strongest at distance 5, where
    // a full 4096 gives 1024 / 3 = 341, and weakens towards the rim.
    f.lipPull = ((((Sin16(slope + 0x4000) >> 4) * 1024) >> 12)) / 3;
    f.rollValuesSet = 1;

    FloatVector u{static_cast<float>(PinPosition.x - f.current.x), 0.0f, static_cast<float>(PinPosition.z - f.current.z)};
    const int32_t length = NormaliseVector(u);
    // The length is taken from the current point, not from the nearest point of the stretch. It
    // gives 256 at 5 units and 0 at 10, after which the sign changes.
    const int32_t k = 512 - (256 * length) / 5;
    // The pull is added in 16.16 yards because it is less than one game unit: 512 is 1/128 yard,
    // about a third of a unit. The rounded game position is then derived from this sum.
    f.positionX = static_cast<int32_t>(static_cast<double>(f.positionX) + (k * static_cast<double>(u.x)) / 4096.0);
    f.positionZ = static_cast<int32_t>(static_cast<double>(f.positionZ) + (k * static_cast<double>(u.z)) / 4096.0);
    int32_t x, z;
    PackedToWorld(x, z, f.positionX, f.positionZ);
    f.current.x = static_cast<int16_t>(x);
    f.current.z = static_cast<int16_t>(z);
    tr.lipMarker = 1;
    f.windowCounter = 1;
    return CupResult::LIP;
}

// Starts a new flight at the ground point under the ball and keeps the heading. The rolling flag,
// launch point, speeds and angle factors have to change together, since they describe one launch.
void HopOverCup()
{
    BallFlightState& f = TheBallFlight;
    if (!f.rolling)
        return;
    f.sideSpinX = 0;
    f.sideSpinZ = 0;
    // This switches the wind off through a global flag, and nothing here switches it on again.
    WindOnFlight = 0;
    f.rolling = 0;
    f.time = 0;

    TheBallPosition = {f.ground.x, f.ground.height, f.ground.z};
    f.baseGround = f.ground.height;
    // 44 game units make a yard, so x = 88 becomes 131072, which is 2.0 in 16.16.
    f.launchX = static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(f.ground.x) << 16) / 44.0);
    f.launchZ = static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(f.ground.z) << 16) / 44.0);

    if (f.speed > CUP_FAST_HOP_SPEED) {
        f.elevation = 0x900;
        f.speed = 9500;
    } else {
        f.speed >>= 1;
        // Uses the speed already halved: 16000 becomes 8000 and gives 10294 - 3364 = 6930, about
        // 38 degrees. Slower balls hop more steeply, from 7140 just above the drop speed to 6299
        // at 19000.
        f.elevation = 10294 - static_cast<int32_t>((static_cast<int64_t>(23) * f.speed * 256) / 14000);
    }
    f.verticalFactor = Sin16(f.elevation) >> 4;
    // Derived from the new speed by a fixed ratio, whatever the elevation: 9500 gives 2887.
    f.launchSpeed = static_cast<float>((static_cast<int64_t>(f.speed) << 11) / 6738);
    f.positionX = f.launchX;
    f.positionZ = f.launchZ;
    f.headingCos = Cos16(f.heading);
    f.headingSin = Sin16(f.heading);
    f.bounceCount = 1;  // the next landing counts as the second bounce
    TheTrajectory.hopMarker = 2;
    f.time = 4;
    f.rolling = 0;
}

// Packs the spots without gaps, so an index here is not a player number. The shooter is left out,
// or the ball would meet its own golfer at launch.
void FindGolferSpots(GolferSpots& spots)
{
    spots.count = 0;
    const int players = PlayerCount < MAX_PLAYERS ? PlayerCount : MAX_PLAYERS;
    for (int p = 0; p < players; ++p) {
        if (p == CurrentPlayer)
            continue;
        int32_t x, z;
        if (!OtherGolferSpot(p, x, z))
            continue;
        spots.x[spots.count] = x;
        spots.z[spots.count] = z;
        spots.count += 1;
    }
}

int32_t CollideWithObjects()
{
    GolferSpots spots;
    FindGolferSpots(spots);
    return CollideWithObjectsAt(spots, -1);
}

namespace {

// The flagstick and the hole map's objects of CollideWithObjectsAt.
[[gnu::noinline]] int32_t CollideWithFlagstickAndMapObjects(int objectsNear)
{
    const BallFlightState& f = TheBallFlight;
    // Predictions, putts and balls already holed ignore the flagstick, but still go on to the map
    // objects below.
    if (TheShotSettings.club != CLUB_ID_PUTTER && !ShotHoled && PredictionMode == 0) {
        Flagstick.x = PinPosition.x;
        Flagstick.z = PinPosition.z;
        if (const int32_t hit = CollideWithObject(Flagstick))
            return hit;
    }

    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->objects)
        return 0;
    const int32_t cellX = f.current.x / 440;
    const int32_t cellZ = f.current.z / 440;
    // Most steps have no object within a cell: the walk below would find none.
    if (objectsNear == 0 || (objectsNear < 0 && !ObjectsNearCell(cellX, cellZ)))
        return 0;
    // The neighbouring cells are searched too, because an object's radius can reach over the
    // border of its 440-unit cell.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            const MapTile* cell = GetMapCell(cellX + dx, cellZ + dz);
            if (!cell)
                continue;
            for (int i = 0; i < cell->objectCountInCell; ++i) {
                const int index = cell->firstObject + i;
                // A bad index ends the walk of this cell only; the other cells are still searched.
                if (index < 0 || index >= map->objectCount)
                    break;
                if (const int32_t hit = CollideWithObject(map->objects[index]))
                    return hit;
            }
        }
    }
    return 0;
}

}  // namespace

int32_t CollideWithObjectsAt(const GolferSpots& spots, int objectsNear)
{
    BallFlightState& f = TheBallFlight;
    // After a hit the ball is still inside the object's radius, so the following steps would hit
    // it again. The guard lapses once the ball is 440 units away.
    if (f.hitGuard) {
        const int64_t dx = f.current.x - f.hitPointX;
        const int64_t dz = f.current.z - f.hitPointZ;
        // IntSqrt(n) < 440 exactly when n < 440 * 440 (the square root of a 32-bit value
        // is rounded correctly, and 440 * 440 is a square): the same test without waiting
        // for a square root on every step near the hit point.
        if (static_cast<uint32_t>(dx * dx + dz * dz) < HIT_GUARD_SQUARED)
            return 0;
        f.hitGuard = 0;
    }

    for (int i = 0; i < spots.count; ++i) {
        Golfer.x = spots.x[i];
        Golfer.z = spots.z[i];
        if (Misses(Golfer, f))
            continue;
        if (const int32_t hit = CollideWithObject(Golfer))
            return hit;
    }

    // A putt, or a prediction, with nothing near: the common step, kept cheap.
    const bool flagstick = TheShotSettings.club != CLUB_ID_PUTTER && !ShotHoled && PredictionMode == 0;
    if (!flagstick && objectsNear == 0)
        return 0;
    return CollideWithFlagstickAndMapObjects(objectsNear);
}

int32_t CollideWithObject(const HoleObject& object)
{
    BallFlightState& f = TheBallFlight;
    Trajectory& tr = TheTrajectory;
    const int32_t height = f.current.height;
    if (Misses(object, f))
        return 0;
    const int64_t dx = static_cast<int64_t>(object.x) - f.current.x;
    const int64_t dz = static_cast<int64_t>(object.z) - f.current.z;
    const int64_t d2 = dx * dx + dz * dz;
    // Holds even after the guard has lapsed: an object can't be hit again while it is still the
    // last one hit.
    if (&object == f.lastHitObject)
        return 0;

    // Measured from the ground at the object's centre, while the miss test uses the ground under
    // the ball, so the two differ on a slope.
    const int32_t above = height - GroundHeightIfLoaded(object.x, object.z);
    const int32_t distance = IntSqrt(static_cast<uint32_t>(d2));
    int sample;
    uint8_t kind = 0;  // collision kind set by this object, 0 none
    bool leaves = false;
    switch (object.kind) {
    case 0:
        // The upper half of a tree is hit across its whole radius, the lower half only within 15 %
        // of it: 15 units for a radius of 100. Elsewhere the ball passes below the crown and no
        // hit is recorded.
        if (above > (object.top * 50) / 100) {
            sample = 14;
            kind = 1;
        } else if (static_cast<int64_t>(distance) * 100 <= static_cast<int64_t>(object.radius) * 15) {
            sample = 13;  // the trunk
            kind = 2;
        } else {
            return 0;
        }
        leaves = true;
        break;
    case 1:
    case 6: sample = 15; kind = 1; leaves = true; break;
    case 2:
    case 5: sample = 18; kind = 2; break;
    case 3: sample = 19; kind = 2; break;
    case 4: sample = 10; kind = 2; break;
    case 7: sample = 20; break;
    default: return 0;
    }

    QueueEffect3D(sample, tr.count, HIT_VOLUME, f.current.x, height, f.current.z);
    if (leaves) {
        // The mask keeps the value from being negative before the remainder, giving a delay of 0
        // to 19 and a sample from 100 to 102.
        const int keyOffset = (Random() & 0xFFFF) % 20;
        const int leafSample = 100 + (Random() & 0xFFFF) % 3;
        QueueEffect3D(leafSample, tr.count + keyOffset, HIT_VOLUME, f.current.x, height, f.current.z);
    }
    if (tr.collisionKind == 0)
        tr.collisionKind = kind;
    f.hitGuard = 1;
    f.hitPointX = f.current.x;
    f.hitPointZ = f.current.z;
    f.lastHitObject = &object;
    // Runs from 0 at the centre to 255 at the rim. The added 0x8000 keeps a dead-centre hit from
    // reading as no hit: distance 10 at radius 50 gives 51, returned as 32819.
    const int32_t q = (distance << 8) / object.radius;
    return q < 64 ? (q | 0x8000) : q;
}

void ReboundFromObject(int32_t hit)
{
    BallFlightState& f = TheBallFlight;
    const int32_t x = f.current.x;
    const int32_t z = f.current.z;
    f.time = 0;
    const int32_t ballHeight = f.rolling ? f.ground.height : f.current.height;
    TheBallPosition = {x, ballHeight, z};
    // Dividing before multiplying drops low digits: x = 1 gives 1480, not 1489. Another order
    // would shift the path slightly.
    f.launchX = static_cast<int32_t>(((static_cast<int64_t>(x) << 16) / 440) * 10);
    f.launchZ = static_cast<int32_t>(((static_cast<int64_t>(z) << 16) / 440) * 10);
    f.baseGround = static_cast<int16_t>(ballHeight);

    // Aim has 4096 steps to the turn, so this sends the ball back the way it came: 3000 becomes
    // 952.
    if (TheTrajectory.collisionKind == 2)
        TheShotSettings.aim = static_cast<int16_t>((TheShotSettings.aim + 2048) & 4095);
    // Zeroed before the speed is worked out from these deltas, so a rolling ball stops dead here.
    if (f.lastHitObject && f.lastHitObject->kind == 2 && f.rolling) {
        f.stepDeltaX = 0;
        f.stepDeltaHeight = 0;
        f.stepDeltaZ = 0;
    }

    f.previousX = x;
    f.previousHeight = GroundHeightIfLoaded(x, z);
    f.previousZ = z;
    // Taken from the aim after any turn, which drops whatever hook or slice had added to the old
    // heading.
    f.heading = HeadingFromAim(TheShotSettings.aim);

    const int64_t sx = f.stepDeltaX, sh = f.stepDeltaHeight, sz = f.stepDeltaZ;
    int64_t speed = IntSqrt(static_cast<uint32_t>(sx * sx + sh * sh + sz * sz));
    // A step of 44 units gives 6400. With a hit value of 51 the next line keeps 18 % of it, 1152.
    speed = (speed * 50 * 10 * 128) / 440;
    // 10 % of the speed is kept at the rim, 20 % at the centre.
    speed = (speed * (20 - (hit & 0x7FFF) / 25)) / 100;
    f.launchSpeed = static_cast<float>(speed);

    f.speed = static_cast<int32_t>((static_cast<float>(Cos16(f.elevation)) * f.launchSpeed) / 6400.0f);
    f.positionX = f.launchX;
    f.positionZ = f.launchZ;
    f.headingCos = Cos16(f.heading);
    f.headingSin = Sin16(f.heading);
    f.verticalFactor = Sin16(f.elevation) >> 4;
    f.sideSpinX = 0;
    f.sideSpinZ = 0;
    // Cleared last, because the start height and the stop test above still need to know whether
    // the ball was rolling.
    f.rolling = 0;
}

// Looks at TheBallPosition, not the flight's current point, so the resting place must be stored
// there first. It only sets the flags and never clears them.
void CheckBallInWater()
{
    if (LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)) == 3) {
        BallInWater = 1;
        BallVisible = 0;
    }
}
