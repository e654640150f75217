/*
 * Holds the current shot's commentary record, converts it to and from a packed byte form, and
 * finds the map object that covers a point. Packing and unpacking mirror each other over fixed
 * offsets, so a changed field must be changed in both. The object search is separate from the
 * record and reads only CurrentHoleMap.
 */
#include "media/shot_commentary.h"

#include <cstring>

#include "platform/little_endian.h"
#include "simulation/hole_map.h"

// Zeroing alone is not enough: -1 stands for no finish or retrieval clip, so the clip defaults are
// set on top before the record is first used.
ShotCommentaryRecord TheShotCommentary = [] {
    ShotCommentaryRecord r{};
    ResetShotCommentaryClips(r);
    return r;
}();

namespace {

// Copies the float's bits instead of converting its value, so GetFloat gives back exactly the same
// number.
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

// Fills 36 bytes: six floats at 0 to 20, then three integers at 24 to 32. UnpackPoints reads the
// same offsets.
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

// Touches the four clip fields alone; ratings, phrases and paths keep their values.
void ResetShotCommentaryClips(ShotCommentaryRecord& record)
{
    record.swingGroup = 4;
    record.firstSwingClip = 0;
    record.finishClip = -1;
    record.retrievalClip = -1;
}

// The output needs 134 bytes, the last field taking 130 to 133. Fields follow each other without
// padding, so some integers start at odd offsets such as 89, and a plain copy of the struct would
// not give this layout.
void PackShotCommentary(const ShotCommentaryRecord& r, uint8_t* out)
{
    PackPoints(r.aimed, out + 0);
    PackPoints(r.played, out + 36);
    out[72] = r.shotRating;
    out[73] = r.positionRating;
    // A -1 is stored as byte 255; the cast to int8_t when unpacking turns it back into -1.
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

// Assigns every field, so the record needs no reset beforehand, and values are taken as stored.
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

// Standing in until the commentary is built: a clear line.
int CountObjectsOnLine(int, int, int, int)
{
    return 0;
}

// Searches the point's cell and its eight neighbours, and returns the first object whose circle
// holds the point, which need not be the nearest. An object listed more than one cell away is not
// found, however large its radius. The result points into the map's own array and lasts only as
// long as that array.
const HoleObject* FindObjectAt(int32_t x, int32_t z)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles || !map->objects)
        return nullptr;
    // Division rounds toward zero, so a point just off the low edge still counts as cell 0.
    const int32_t cx = x / MAP_CELL_SIZE, cz = z / MAP_CELL_SIZE;
    for (int32_t tx = cx - 1; tx <= cx + 1; ++tx) {
        for (int32_t tz = cz - 1; tz <= cz + 1; ++tz) {
            // Neighbours off the map are skipped; for cell 0, 0 at most four of the nine remain.
            if (tx < 0 || tz < 0 || tx >= map->width || tz >= map->height)
                continue;
            const MapTile& tile = map->tiles[(tz * map->width) + tx];
            for (int i = 0; i < tile.objectCountInCell; ++i) {
                const int index = tile.firstObject + i;
                // A cell's objects form one rising run of indices, so once the run passes the
                // array's end the rest of it does too.
                if (index < 0 || index >= map->objectCount)
                    break;
                const HoleObject& o = map->objects[index];
                // Squares are compared in 64 bits, since a difference of 50000 already squares to
                // 2500000000, beyond 32-bit signed range. The test is strict: with radius 50, an
                // object 30 and 40 away gives 2500 against 2500 and does not match.
                const int64_t dx = o.x - static_cast<int64_t>(x), dz = o.z - static_cast<int64_t>(z);
                if ((dx * dx) + (dz * dz) < static_cast<int64_t>(o.radius) * o.radius)
                    return &o;
            }
        }
    }
    return nullptr;
}
