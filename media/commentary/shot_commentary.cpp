#include "media/commentary/shot_commentary.h"

#include <cstring>

#include "platform/little_endian.h"
#include "media/sound/effects.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

ShotCommentaryRecord TheShotCommentary = [] {
    ShotCommentaryRecord r{};
    ResetShotCommentaryClips(r);
    return r;
}();

namespace {

void PutFloat(uint8_t* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteU32(p, bits);
}

float GetFloat(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void PackPoints(const ShotPoints& s, uint8_t* p)
{
    PutFloat(p + 0, s.startX);
    PutFloat(p + 4, s.startHeight);
    PutFloat(p + 8, s.startZ);
    PutFloat(p + 12, s.endX);
    PutFloat(p + 16, s.endHeight);
    PutFloat(p + 20, s.endZ);
    WriteU32(p + 24, static_cast<uint32_t>(s.startLie));
    WriteU32(p + 28, static_cast<uint32_t>(s.endLie));
    WriteU32(p + 32, static_cast<uint32_t>(s.power));
}

void UnpackPoints(const uint8_t* p, ShotPoints& s)
{
    s.startX = GetFloat(p + 0);
    s.startHeight = GetFloat(p + 4);
    s.startZ = GetFloat(p + 8);
    s.endX = GetFloat(p + 12);
    s.endHeight = GetFloat(p + 16);
    s.endZ = GetFloat(p + 20);
    s.startLie = ReadI32(p + 24);
    s.endLie = ReadI32(p + 28);
    s.power = ReadI32(p + 32);
}

}  // namespace

void ResetShotCommentaryClips(ShotCommentaryRecord& record)
{
    record.swingGroup = 4;
    record.firstSwingClip = 0;
    record.finishClip = -1;
    record.retrievalClip = -1;
}

void PackShotCommentary(const ShotCommentaryRecord& r, uint8_t* out)
{
    PackPoints(r.aimed, out + 0);
    PackPoints(r.played, out + 36);
    out[72] = r.shotRating;
    out[73] = r.positionRating;
    out[74] = static_cast<uint8_t>(r.firstCommentator);
    out[75] = static_cast<uint8_t>(r.firstCategory);
    WriteU32(out + 76, static_cast<uint32_t>(r.phraseAtPoint5));
    WriteU32(out + 80, static_cast<uint32_t>(r.phraseInFlight));
    WriteU32(out + 84, static_cast<uint32_t>(r.phraseOnLanding));
    out[88] = r.replyCategory;
    WriteU32(out + 89, static_cast<uint32_t>(r.replyPhrase));
    out[93] = static_cast<uint8_t>(r.secondCommentator);
    out[94] = static_cast<uint8_t>(r.secondCategory);
    WriteU32(out + 95, static_cast<uint32_t>(r.secondPhrase));
    out[99] = r.swingGroup;
    WriteU32(out + 100, static_cast<uint32_t>(r.firstSwingClip));
    WriteU32(out + 104, static_cast<uint32_t>(r.finishClip));
    WriteU32(out + 108, static_cast<uint32_t>(r.retrievalClip));
    WriteU32(out + 112, static_cast<uint32_t>(r.swingPower));
    WriteU32(out + 116, static_cast<uint32_t>(r.swingAccuracy));
    WriteU32(out + 120, r.launchParticles);
    out[124] = r.launchParticleKind;
    WriteU32(out + 125, static_cast<uint32_t>(r.landingParticlePoint));
    out[129] = r.landingParticleKind;
    WriteU32(out + 130, static_cast<uint32_t>(r.hiddenBallPoint));
}

void UnpackShotCommentary(const uint8_t* in, ShotCommentaryRecord& r)
{
    UnpackPoints(in + 0, r.aimed);
    UnpackPoints(in + 36, r.played);
    r.shotRating = in[72];
    r.positionRating = in[73];
    r.firstCommentator = static_cast<int8_t>(in[74]);
    r.firstCategory = static_cast<int8_t>(in[75]);
    r.phraseAtPoint5 = ReadI32(in + 76);
    r.phraseInFlight = ReadI32(in + 80);
    r.phraseOnLanding = ReadI32(in + 84);
    r.replyCategory = in[88];
    r.replyPhrase = ReadI32(in + 89);
    r.secondCommentator = static_cast<int8_t>(in[93]);
    r.secondCategory = static_cast<int8_t>(in[94]);
    r.secondPhrase = ReadI32(in + 95);
    r.swingGroup = in[99];
    r.firstSwingClip = ReadI32(in + 100);
    r.finishClip = ReadI32(in + 104);
    r.retrievalClip = ReadI32(in + 108);
    r.swingPower = ReadI32(in + 112);
    r.swingAccuracy = ReadI32(in + 116);
    r.launchParticles = ReadU32(in + 120);
    r.launchParticleKind = in[124];
    r.landingParticlePoint = ReadI32(in + 125);
    r.landingParticleKind = in[129];
    r.hiddenBallPoint = ReadI32(in + 130);
}

int CountObjectsOnLine(int x0, int z0, int x1, int z1)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles || !map->objects)
        return 0;
    const int32_t dx = (x1 - x0) / 100, dz = (z1 - z0) / 100;
    int32_t x = x0, z = z0;
    const MapTile* last = nullptr;
    int count = 0;
    for (int step = 0; step < 100; ++step) {
        x += dx;
        z += dz;
        const int32_t tx = x / MAP_CELL_SIZE, tz = z / MAP_CELL_SIZE;
        if (x < 0 || z < 0 || tx >= map->width || tz >= map->height)
            continue;
        const MapTile* tile = &map->tiles[(tz * map->width) + tx];
        if (tile == last)
            continue;
        last = tile;
        for (int i = 0; i < tile->objectCountInCell; ++i) {
            const int index = tile->firstObject + i;
            if (index < 0 || index >= map->objectCount)
                break;
            const HoleObject& o = map->objects[index];
            if (o.kind == 0 || o.kind == 3 || (o.kind == 1 && o.top > 400))
                ++count;
        }
    }
    return count;
}

void FillShotAnalysis(int which)
{
    ShotPoints& s = which == 0 ? TheShotCommentary.aimed : TheShotCommentary.played;
    const int count = TheTrajectory.count;
    const TrajectoryPoint& start = TheTrajectory.points[0];
    const TrajectoryPoint& end = TheTrajectory.points[count > 0 && count <= TRAJECTORY_MAX_POINTS ? count - 1 : 0];
    s.startX = start.x;
    s.startHeight = start.height;
    s.startZ = start.z;
    s.endX = end.x;
    s.endHeight = end.height;
    s.endZ = end.z;
    s.startLie = LieAt(start.x, start.z);
    s.endLie = LieAt(end.x, end.z);
    s.power = TheShotSettings.power;
}

void ChooseShotCommentary()
{
    ShotCommentaryRecord& r = TheShotCommentary;
    const int32_t n = TheTrajectory.count;
    r.shotRating = 2;
    r.positionRating = 2;
    r.firstCommentator = -1;
    r.firstCategory = -1;
    r.secondCommentator = -1;
    r.secondCategory = -1;
    r.phraseAtPoint5 = -1;
    r.phraseInFlight = -1;
    r.phraseOnLanding = -1;
    r.replyPhrase = -1;
    r.secondPhrase = -1;
    ResetShotCommentaryClips(r);
    r.launchParticles = 0;
    r.launchParticleKind = 0;
    r.landingParticlePoint = 0;
    r.landingParticleKind = 0;
    r.hiddenBallPoint = n + 100;

    const int endLie = r.played.endLie;
    if (endLie == 3) {
        r.landingParticleKind = IMPACT_WATER;
        r.landingParticlePoint = n - 2;
        r.hiddenBallPoint = n - 2;
    } else if (endLie >= 6 && endLie <= 9 && TheShotSettings.ballLieState != BALL_LIE_SAND) {
        r.landingParticleKind = IMPACT_SAND;
        r.landingParticlePoint = n - 2;
        if (n >= 2) {
            const TrajectoryPoint& p = TheTrajectory.points[n - 2];
            QueueEffect3D(9, n - 1, 255, p.x, p.height, p.z);
        }
    }
    if (n > 0 && n <= TRAJECTORY_MAX_POINTS) {
        const TrajectoryPoint& last = TheTrajectory.points[n - 1];
        if (IsBlockedCell(last.x, last.z))
            r.hiddenBallPoint = n - 2;
    }

    const int startLie = r.played.startLie;
    if (startLie >= 0 && startLie <= 2) {
        r.launchParticles = 1;
        r.launchParticleKind = 2;
    } else if (startLie == -1) {
        r.launchParticles = 1;
        r.launchParticleKind = 3;
    } else if (startLie >= 6 && startLie <= 9) {
        r.launchParticles = 1;
        r.launchParticleKind = TheShotSettings.shotType == 11 ? 6 : 5;
    }

    if (TheTrajectory.holedMarker)
        r.hiddenBallPoint = n - 2;
    // Standing in until the commentary is built: the comments, ratings and reactions.
}

const HoleObject* FindObjectAt(int32_t x, int32_t z)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles || !map->objects)
        return nullptr;
    const int32_t cx = x / MAP_CELL_SIZE, cz = z / MAP_CELL_SIZE;
    for (int32_t tx = cx - 1; tx <= cx + 1; ++tx) {
        for (int32_t tz = cz - 1; tz <= cz + 1; ++tz) {
            if (tx < 0 || tz < 0 || tx >= map->width || tz >= map->height)
                continue;
            const MapTile& tile = map->tiles[(tz * map->width) + tx];
            for (int i = 0; i < tile.objectCountInCell; ++i) {
                const int index = tile.firstObject + i;
                if (index < 0 || index >= map->objectCount)
                    break;
                const HoleObject& o = map->objects[index];
                const int64_t dx = o.x - static_cast<int64_t>(x), dz = o.z - static_cast<int64_t>(z);
                if ((dx * dx) + (dz * dz) < static_cast<int64_t>(o.radius) * o.radius)
                    return &o;
            }
        }
    }
    return nullptr;
}
