/*
 * Works out what is said, heard and shown around one shot and keeps it in TheShotCommentary.
 * FillShotAnalysis stores the aimed and the played path from TheTrajectory. ChooseShotCommentary
 * needs both: it resets the choices, sets particles and crowd sounds, picks the first comment by
 * start lie and passes on to the second comment and the golfer's reaction. Phrases are drawn from
 * lists whose histories last between shots. The record can also be packed into a fixed byte
 * layout, and ShotCommentaryFault is the check to make on such bytes before UnpackShotCommentary
 * reads them.
 */
#include "media/commentary/shot_commentary.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/core/little_endian.h"
#include "media/commentary/commentary.h"
#include "media/commentary/phrase_pick.h"
#include "media/commentary/second_comment.h"
#include "session/game_options.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/flight_watch.h"
#include "media/sound/effects.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

// Built by a lambda so that the clip fields hold their resting values before the first shot. The
// remaining fields start at zero, not at the -1 that ChooseShotCommentary writes for none.
ShotCommentaryRecord TheShotCommentary = [] {
    ShotCommentaryRecord r{};
    ResetShotCommentaryClips(r);
    return r;
}();

namespace {

// Copies the bits with memcpy, which avoids an aliasing cast and lets GetFloat bring back the same
// value.
void PutFloat(uint8_t* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteU32(p, bits);
}

// Any four bytes give some float here, NaN and infinity included. PointsFault tests for those.
float GetFloat(const uint8_t* p)
{
    const uint32_t bits = ReadU32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Nine fields of four bytes make 36, which is why the second block of points starts at offset 36.
// UnpackPoints and PointsFault use the same offsets and have to change with it.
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

// Runs when the record is first built and again in ChooseShotCommentary. A group without a
// reaction case therefore ends with clip 0, and a ball that was not holed ends with a
// retrievalClip of -1.
void ResetShotCommentaryClips(ShotCommentaryRecord& record)
{
    record.swingGroup = 4;
    record.firstSwingClip = 0;
    record.finishClip = -1;
    record.retrievalClip = -1;
}

// Writes 134 bytes without padding, so out must have room for that many. The one-byte fields leave
// later integers at odd offsets such as 89 and 125, where a plain struct copy would not put them.
// A changed offset has to change in UnpackShotCommentary and ShotCommentaryFault too.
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

// Takes the values as they come, so received bytes have to pass ShotCommentaryFault first. The
// int8_t casts bring back the sign, turning a stored 255 into -1.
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

namespace {

// The ranges of a received record:
//   points          finite, within 16 bits: each is a trajectory point, int16 game units
//   lies            -1..255: a tee, or a ground map's type byte
//   power           -49..110, as the shot block's
//   ratings         shot 0..4, position 0..5
//   commentators    -3..2: the by-option, course and trophy codes, the two voices, none
//   categories      -1 (none) or a category of the phrase table; the reply's a category
//   phrases         -1 (none) or below the largest category's count: the saying bounds the
//                   number again by the category current then
//   swing group     0..29: an animation group, or none
//   clips           -1..39: the swing and reaction tables' clips; the swing plays the
//                   first clip + 2 at most, so nothing overflows on a replay
//   swing power     -1003..3264: the meter's raw top (656..3264) or power * 2048 / 100
//   swing accuracy  -1024..3072: 1024 perfect, the meter's 549..1499, or a computer
//                   shot's aim error round 1024, which the hole's diagonal keeps below 2048
//   particles       0..1 on, kinds 0..6
//   particle point  -1..1995 and hidden point -1..2096: a trajectory point, the hidden one
//                   count + 100 when the ball is never hidden
constexpr float POINT_LIMIT = 32767.0f;
constexpr int LIE_LOWEST = -1;
constexpr int LIE_HIGHEST = 255;
constexpr int POWER_LOWEST = -49;
constexpr int POWER_HIGHEST = 110;
constexpr int SHOT_RATING_HIGHEST = 4;
constexpr int POSITION_RATING_HIGHEST = 5;
constexpr int RECORD_COMMENTATOR_LOWEST = -3;
constexpr int RECORD_COMMENTATOR_HIGHEST = 2;
constexpr int SWING_GROUP_HIGHEST = 29;
constexpr int CLIP_LOWEST = -1;
constexpr int CLIP_HIGHEST = 39;
constexpr int SWING_POWER_LOWEST = -1003;
constexpr int SWING_POWER_HIGHEST = 3264;
constexpr int SWING_ACCURACY_LOWEST = 1024 - 2048;
constexpr int SWING_ACCURACY_HIGHEST = 1024 + 2048;
constexpr int PARTICLE_KIND_HIGHEST = 6;
constexpr int HIDDEN_POINT_BEYOND = 100;

// Both ends are included. The 64-bit parameters hold every int32_t and uint32_t value unchanged,
// so nothing wraps in the comparison.
bool Within(int64_t v, int64_t lo, int64_t hi)
{
    return v >= lo && v <= hi;
}

// The lower limit is -32767 - 1, which gives the full int16 range: -32768 passes and 32768 does
// not.
bool PointValue(float v)
{
    return std::isfinite(v) && v >= -POINT_LIMIT - 1.0f && v <= POINT_LIMIT;
}

// Returns the name of the first field group that is out of range, or null when the whole block
// passes.
const char* PointsFault(const uint8_t* p)
{
    for (int i = 0; i < 6; ++i)
        if (!PointValue(GetFloat(p + (i * 4))))
            return "point";
    if (!Within(ReadI32(p + 24), LIE_LOWEST, LIE_HIGHEST) || !Within(ReadI32(p + 28), LIE_LOWEST, LIE_HIGHEST))
        return "lie";
    if (!Within(ReadI32(p + 32), POWER_LOWEST, POWER_HIGHEST))
        return "power";
    return nullptr;
}

// The bound for a phrase tested without regard to its category. If all counts were 0, PhraseValue
// would accept -1 alone.
int LargestPhraseCount()
{
    int largest = 0;
    for (int c = 0; c < PHRASE_CATEGORY_COUNT; ++c)
        largest = PhraseCount(c) > largest ? PhraseCount(c) : largest;
    return largest;
}

bool PhraseValue(int32_t phrase)
{
    return phrase == -1 || Within(phrase, 0, LargestPhraseCount() - 1);
}

bool CategoryValue(int category)
{
    return category == -1 || Within(category, 0, PHRASE_CATEGORY_COUNT - 1);
}

bool ClipValue(int32_t clip)
{
    return Within(clip, CLIP_LOWEST, CLIP_HIGHEST);
}

}  // namespace

// Works on the packed bytes, so a bad record can be refused before any of it reaches a
// ShotCommentaryRecord. The checks stop at the first fault and return a string literal, which the
// caller must not free. Null means that all of them passed.
const char* ShotCommentaryFault(const uint8_t* in)
{
    if (const char* fault = PointsFault(in + 0))
        return fault;
    if (const char* fault = PointsFault(in + 36))
        return fault;
    if (in[72] > SHOT_RATING_HIGHEST || in[73] > POSITION_RATING_HIGHEST)
        return "rating";
    // Read as signed, so a stored 253 counts as -3. The rating bytes above are unsigned and need
    // just an upper bound.
    const int first = static_cast<int8_t>(in[74]);
    const int second = static_cast<int8_t>(in[93]);
    if (!Within(first, RECORD_COMMENTATOR_LOWEST, RECORD_COMMENTATOR_HIGHEST) ||
        !Within(second, RECORD_COMMENTATOR_LOWEST, RECORD_COMMENTATOR_HIGHEST))
        return "commentator";
    // The reply's category is an unsigned byte without a code for none, hence its different test.
    if (!CategoryValue(static_cast<int8_t>(in[75])) || !CategoryValue(static_cast<int8_t>(in[94])) ||
        in[88] >= PHRASE_CATEGORY_COUNT)
        return "phrase category";
    // The offsets of the three first-comment phrases, the reply's and the second comment's in
    // PackShotCommentary's layout.
    for (int offset : {76, 80, 84, 89, 95})
        if (!PhraseValue(ReadI32(in + offset)))
            return "phrase";
    if (in[99] > SWING_GROUP_HIGHEST)
        return "swing group";
    for (int offset : {100, 104, 108})
        if (!ClipValue(ReadI32(in + offset)))
            return "clip";
    if (!Within(ReadI32(in + 112), SWING_POWER_LOWEST, SWING_POWER_HIGHEST))
        return "swing power";
    if (!Within(ReadI32(in + 116), SWING_ACCURACY_LOWEST, SWING_ACCURACY_HIGHEST))
        return "swing accuracy";
    // Read as unsigned, so a negative number turns into a large one and fails the same test.
    if (ReadU32(in + 120) > 1 || in[124] > PARTICLE_KIND_HIGHEST || in[129] > PARTICLE_KIND_HIGHEST)
        return "particles";
    if (!Within(ReadI32(in + 125), -1, TRAJECTORY_MAX_POINTS - 1))
        return "particle point";
    if (!Within(ReadI32(in + 130), -1, TRAJECTORY_MAX_POINTS + HIDDEN_POINT_BEYOND))
        return "hidden point";
    return nullptr;
}

// Walks from the first point to the second in 100 equal steps and counts objects of certain kinds
// in the tiles it meets. Without a map, its tiles or its objects the result is 0.
int CountObjectsOnLine(int x0, int z0, int x1, int z1)
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles || !map->objects)
        return 0;
    // Whole-number steps drop the remainder: a distance of 1050 gives steps of 10, so the walk
    // ends at 1000, and a distance under 100 gives no movement on that axis.
    const int32_t dx = (x1 - x0) / 100, dz = (z1 - z0) / 100;
    int32_t x = x0, z = z0;
    const MapTile* last = nullptr;
    int count = 0;
    for (int step = 0; step < 100; ++step) {
        x += dx;
        z += dz;
        const int32_t tx = x / MAP_CELL_SIZE, tz = z / MAP_CELL_SIZE;
        // The sign is tested on x and z because division rounds toward zero, so a small negative x
        // would give tile 0. Points off the map are skipped and the walk goes on, as the line may
        // still enter the map.
        if (x < 0 || z < 0 || tx >= map->width || tz >= map->height)
            continue;
        const MapTile* tile = &map->tiles[(tz * map->width) + tx];
        // Consecutive steps can fall in the same tile, and its objects must be counted once.
        if (tile == last)
            continue;
        last = tile;
        for (int i = 0; i < tile->objectCountInCell; ++i) {
            const int index = tile->firstObject + i;
            if (index < 0 || index >= map->objectCount)
                break;
            const HoleObject& o = map->objects[index];
            // Kinds 0 and 3 count at any height, kind 1 only when its top is above 400, and other
            // kinds not at all.
            if (o.kind == 0 || o.kind == 3 || (o.kind == 1 && o.top > 400))
                ++count;
        }
    }
    return count;
}

// Has to run for both paths before ChooseShotCommentary, each time with the matching path in
// TheTrajectory: 0 fills aimed and any other value fills played.
void FillShotAnalysis(int which)
{
    ShotPoints& s = which == 0 ? TheShotCommentary.aimed : TheShotCommentary.played;
    const int count = TheTrajectory.count;
    const TrajectoryPoint& start = TheTrajectory.points[0];
    // A count of 0 or one beyond the array's size falls back to point 0, so the index stays in
    // bounds and the end equals the start.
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


namespace {

// Every list a shot comment is drawn from, each with its own history (the values are
// never written: the record is plain so that a test can start it afresh).
struct ShotLists {
    int holeInOne[3] = {78, 79, 80};
    PickHistory<3> holeInOneHistory;
    int nearDraw[3] = {0, 1, 2};
    PickHistory<3> nearDrawHistory;
    int near[2] = {2, 16};
    PickHistory<2> nearHistory;
    int middleGreen[6] = {4, 5, 7, 10, 17, 19};
    PickHistory<6> middleGreenHistory;
    int longUnderPar[4] = {3, 6, 13, 15};
    PickHistory<4> longUnderParHistory;
    int longDraw[5] = {0, 1, 2, 3, 4};
    PickHistory<5> longDrawHistory;
    int longOther[6] = {0, 8, 11, 14, 18, 20};
    PickHistory<6> longOtherHistory;
    int airShot[2] = {75, 76};
    PickHistory<2> airShotHistory;

    int wildRight[3] = {63, 64, 72};
    PickHistory<3> wildRightHistory;
    int wildLeft[3] = {66, 67, 69};
    PickHistory<3> wildLeftHistory;
    int straightLong[9] = {0, 1, 2, 3, 12, 16, 17, 18, 19};
    PickHistory<9> straightLongHistory;
    int straightNormal[2] = {7, 10};
    PickHistory<2> straightNormalHistory;
    int teeShort[5] = {3, 8, 10, 12, 15};
    PickHistory<5> teeShortHistory;
    int fairLong[5] = {4, 5, 6, 11, 15};
    PickHistory<5> fairLongHistory;
    int fairNormal[4] = {53, 54, 55, 56};
    PickHistory<4> fairNormalHistory;
    int offLineShort[6] = {2, 4, 6, 7, 9, 11};
    PickHistory<6> offLineShortHistory;
    int offLineOther[5] = {0, 1, 5, 13, 14};
    PickHistory<5> offLineOtherHistory;
    // One list with two histories, so draws after straight and after fair drives do not influence
    // each other. greenCrowd does the same for rough and sand.
    int teeCrowd[3] = {26, 27, 28};
    PickHistory<3> straightLongCrowdHistory;
    PickHistory<3> fairLongCrowdHistory;

    int lipOut[4] = {77, 81, 82, 84};
    PickHistory<4> lipOutHistory;
    int puttClose[3] = {24, 26, 30};
    PickHistory<3> puttCloseHistory;
    int puttNear[5] = {25, 27, 28, 29, 31};
    PickHistory<5> puttNearHistory;
    int puttRebound[8] = {32, 33, 34, 35, 36, 37, 38, 39};
    PickHistory<8> puttReboundHistory;
    int puttPast[8] = {16, 17, 18, 19, 20, 21, 22, 23};
    PickHistory<8> puttPastHistory;
    int puttGood[12] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    PickHistory<12> puttGoodHistory;
    int puttNeutral[5] = {64, 65, 66, 67, 68};
    PickHistory<5> puttNeutralHistory;
    int puttBad[6] = {40, 41, 42, 43, 44, 45};
    PickHistory<6> puttBadHistory;

    int roughGood[4] = {139, 140, 142, 145};
    PickHistory<4> roughGoodHistory;
    int roughNeutral[4] = {136, 137, 138, 144};
    PickHistory<4> roughNeutralHistory;
    int roughBad[3] = {135, 141, 143};
    PickHistory<3> roughBadHistory;
    int sandGood[6] = {115, 116, 118, 121, 122, 146};
    PickHistory<6> sandGoodHistory;
    int sandNeutral[2] = {112, 113};
    PickHistory<2> sandNeutralHistory;
    int sandBad[4] = {111, 117, 119, 120};
    PickHistory<4> sandBadHistory;
    int otherExcellent[13] = {48, 32, 33, 34, 35, 36, 37, 38, 40, 41, 44, 50, 51};
    PickHistory<13> otherExcellentHistory;
    int otherGood[6] = {42, 43, 45, 46, 47, 49};
    PickHistory<6> otherGoodHistory;
    int otherNeutral[7] = {57, 58, 59, 60, 61, 62, 63};
    PickHistory<7> otherNeutralHistory;
    int otherPoor[8] = {47, 48, 50, 55, 56, 57, 61, 62};
    PickHistory<8> otherPoorHistory;
    int otherBad[5] = {46, 49, 53, 54, 58};
    PickHistory<5> otherBadHistory;
    int greenCrowd[3] = {26, 27, 28};
    PickHistory<3> roughGreenCrowdHistory;
    PickHistory<3> sandGreenCrowdHistory;
};

// The unnamed namespace keeps this apart from the object of the same name in second_comment.cpp,
// and each of the two has its own reset function.
ShotLists Lists;

// The flight moment of a tee phrase: 0 at point 5, 1 during the flight, 2 after landing.
constexpr int TEE_PHRASE_MOMENT[20] = {1, 0, 1, 0, 2, 2, 1, 0, 2, 2, 0, 2, 2, 2, 1, 1, 0, 0, 2, 1};

// Without a crowd, a draw that lands on one of the named values is drawn again.
template <int N, int M>
int PickWithCrowd(const int (&values)[N], PickHistory<N>& history, const int (&needCrowd)[M])
{
    // Loops until an allowed value comes up, so a list must hold at least one value outside
    // needCrowd, or the loop could not end without a crowd. Rejected draws have gone through the
    // history as well.
    for (;;) {
        const int v = PickFrom(values, history);
        bool needs = false;
        for (int c : needCrowd)
            needs = needs || v == c;
        if (!needs || ShotCommentaryOn)
            return v;
    }
}

bool Holds(std::initializer_list<int> values, int v)
{
    for (int c : values)
        if (c == v)
            return true;
    return false;
}

// A second comment set at this stage, for a holed ball or an air shot, makes ChooseShotCommentary
// skip both the first comment and ChooseSecondComment.
void SetSecondComment(ShotCommentaryRecord& r, int category, int phrase)
{
    r.secondCategory = static_cast<int8_t>(category);
    r.secondPhrase = phrase;
}

// Fills one of the three moments and leaves the other two as they were, which is -1 after the
// reset.
void SetFirstComment(ShotCommentaryRecord& r, int category, int moment, int phrase)
{
    r.firstCategory = static_cast<int8_t>(category);
    if (moment == 0)
        r.phraseAtPoint5 = phrase;
    else if (moment == 1)
        r.phraseInFlight = phrase;
    else
        r.phraseOnLanding = phrase;
}

// phrase indexes the moment table unchecked, so it has to be from 0 to 19. The moment goes by the
// number alone: phrase 3 falls at point 5 in category 25 and in category 26.
void SetTeeComment(ShotCommentaryRecord& r, int category, int phrase)
{
    SetFirstComment(r, category, TEE_PHRASE_MOMENT[phrase], phrase);
}

// The stroke being commented on is not counted yet, so 0 means that it was the first on the hole.
// A CurrentPlayer out of range also gives 0.
int StrokesBeforeShot()
{
    if (CurrentPlayer < 0 || CurrentPlayer >= MAX_PLAYERS)
        return 0;
    return Players[CurrentPlayer].strokes;
}

// Without a hole slot par is 0, and the strokes over par are then simply the strokes.
int HolePar()
{
    return CurrentHoleSlot ? CurrentHoleSlot->par : 0;
}

double GroundLength(double x0, double z0, double x1, double z1)
{
    const double dx = x1 - x0, dz = z1 - z0;
    return std::sqrt((dx * dx) + (dz * dz));
}

// The factors reduce to a division by 44, so 44 units make a yard. The result is cut to whole
// yards: 1000 units give 22.
int YardsOf(double length)
{
    return static_cast<int>(((length * 2560.0) / 440.0) / 256.0);
}

// Sets the second comment, the rating and the crowd sample by how far out the ball was holed. The
// first stroke is tested ahead of all distances, and each later branch relies on the nearer ones
// having been ruled out.
void ChooseHoledComment(ShotCommentaryRecord& r, int key, int before)
{
    const int s = StrokesBeforeShot();
    // Counted without the holing stroke: on a par 4 with 4 strokes before it, over is 0 although
    // the hole is finished in 5.
    const int over = s - HolePar();
    // The crowd's sample, one per row.
    int crowd = 0;
    if (s == 0) {
        SetSecondComment(r, 26, PickFrom(Lists.holeInOne, Lists.holeInOneHistory));
        r.shotRating = 0;
        crowd = 25;
    } else if (before < 6) {
        // A drawn 0 gives the special phrase, but only with over above 3. In the other cases a
        // second draw takes a phrase from the normal list.
        const int draw = PickFrom(Lists.nearDraw, Lists.nearDrawHistory);
        if (over > 3 && draw == 0)
            SetSecondComment(r, 41, 1);
        else
            SetSecondComment(r, 41, PickFrom(Lists.near, Lists.nearHistory));
        r.shotRating = 2;
        crowd = 27;
    } else if (before <= 20 && r.played.startLie == 4) {
        // From 6 to 20 yards on the green. The same distance from off the green has one fixed
        // phrase and the better rating of 1.
        SetSecondComment(r, 41, PickWithCrowd(Lists.middleGreen, Lists.middleGreenHistory, {4, 5}));
        r.shotRating = 2;
        crowd = 28;
    } else if (before <= 20) {
        SetSecondComment(r, 25, 52);
        r.shotRating = 1;
        crowd = 26;
    } else if (over < 1) {
        SetSecondComment(r, 41, PickWithCrowd(Lists.longUnderPar, Lists.longUnderParHistory, {3, 6}));
        r.shotRating = 1;
        crowd = 25;
    } else {
        const int draw = PickFrom(Lists.longDraw, Lists.longDrawHistory);
        if (over > 1 && draw == 0)
            SetSecondComment(r, 41, 12);
        else
            SetSecondComment(r, 41, PickFrom(Lists.longOther, Lists.longOtherHistory));
        r.shotRating = 1;
        crowd = 25;
    }
    QueueCrowdReaction(crowd, key);
}

// Judges a tee shot by its length and by how far swingAccuracy is from 1024. Branches that set no
// rating leave the 2 that ChooseShotCommentary put there.
void ChooseTeeComment(ShotCommentaryRecord& r, int key, int length, int before, int after)
{
    const int end = r.played.endLie;
    // A tee shot that ends on neither lie 4 nor lie 5 gets no first comment, which leaves the
    // words to the second one.
    if (end != 4 && end != 5) {
        r.shotRating = 3;
        QueueCrowdReaction(23, key);
        return;
    }
    // Length is judged against the distance to the pin, capped at 235 yards. From 400 yards m is
    // 235, long is above 223 and short is below 185. A ball no nearer the pin than before is short
    // whatever its length, so the two flags cannot both be true.
    const int m = before < 235 ? before : 235;
    const bool isLong = after < before && length > ((m * 95) / 100);
    const bool isShort = after >= before || length < ((m * 79) / 100);
    const int c = r.swingAccuracy;
    // The deviation as a percentage of 475, rounded down. 1499 and 549 both give 100, 1070 gives 9
    // and is straight, 1072 gives 10 and is fair, and 1381 gives 75 and is wild.
    const int d = std::abs(((c - 1024) * 100) / 475);
    if (d >= 75) {
        const int phrase = c > 1024 ? PickFrom(Lists.wildRight, Lists.wildRightHistory)
                                    : PickFrom(Lists.wildLeft, Lists.wildLeftHistory);
        // The moment is passed directly, as these phrase numbers lie beyond the moment table.
        SetFirstComment(r, 26, 1, phrase);
        return;
    }
    // Deviations from 51 to 74 are neither straight nor fair and reach the last two branches.
    const bool straight = d < 10, fair = !straight && d <= 50;
    if (straight && isLong) {
        SetTeeComment(r, 25, PickWithCrowd(Lists.straightLong, Lists.straightLongHistory, {12}));
        r.shotRating = 1;
        // QueueCrowdReaction tests this as well, but testing it before the draw keeps the history
        // unchanged when there is no crowd.
        if (ShotCommentaryOn)
            QueueCrowdReaction(PickFrom(Lists.teeCrowd, Lists.straightLongCrowdHistory), key - 3);
    } else if (straight && !isShort) {
        SetTeeComment(r, 25, PickFrom(Lists.straightNormal, Lists.straightNormalHistory));
    } else if ((straight || fair) && isShort) {
        SetTeeComment(r, 26, PickFrom(Lists.teeShort, Lists.teeShortHistory));
        r.shotRating = 3;
    } else if (fair && isLong) {
        SetTeeComment(r, 25, PickFrom(Lists.fairLong, Lists.fairLongHistory));
        r.shotRating = 1;
        if (ShotCommentaryOn)
            QueueCrowdReaction(PickFrom(Lists.teeCrowd, Lists.fairLongCrowdHistory), key - 3);
    } else if (fair) {
        // Phrases 53 to 56 are past the end of the moment table, so SetTeeComment cannot be used
        // for them.
        SetFirstComment(r, 25, 1, PickFrom(Lists.fairNormal, Lists.fairNormalHistory));
        r.shotRating = 2;
    } else if (isShort) {
        SetTeeComment(r, 26, PickFrom(Lists.offLineShort, Lists.offLineShortHistory));
        r.shotRating = 3;
    } else {
        SetTeeComment(r, 26, PickFrom(Lists.offLineOther, Lists.offLineOtherHistory));
        r.shotRating = 3;
    }
}

// The special cases may each set a phrase along with the rating. If none does, the rating alone
// picks the list at the end.
void ChoosePuttComment(ShotCommentaryRecord& r, int key, int length, int before, int after, int inches)
{
    const int f = before;
    // The lip case goes first and keeps the ladder below from running. With 10 yards before and 2
    // left, 80 percent of 12 is 9, so the length has to be under 9.
    if (TheTrajectory.lipMarker && !TheTrajectory.hopMarker && !TheTrajectory.holedMarker &&
        (((after + f) * 80) / 100) > length) {
        SetFirstComment(r, 26, 2, PickFrom(Lists.lipOut, Lists.lipOutHistory));
        r.shotRating = 3;
        QueueCrowdReaction(24, key);
    }
    if (r.firstCategory == -1) {
        // Doubles keep the fractions of the percentages, which integer arithmetic on a few yards
        // would lose.
        const double F = f, A = after, L = length;
        if (r.played.endLie != 4) {
            r.shotRating = 4;
            QueueCrowdReaction(21, key);
        } else if (after > f) {
            r.shotRating = 4;
            QueueCrowdReaction(23, key);
        } else if (inches < 20) {
            SetFirstComment(r, 26, 2, PickFrom(Lists.puttClose, Lists.puttCloseHistory));
            r.shotRating = 1;
            QueueCrowdReaction(22, key);
        } else if (inches < 50) {
            SetFirstComment(r, 26, 2, PickFrom(Lists.puttNear, Lists.puttNearHistory));
            r.shotRating = 2;
            QueueCrowdReaction(21, key);
        } else if (A < ((F * 15.0) / 100.0)) {
            r.shotRating = 1;
        } else if (((F * 9.0) / 5.0) < (A + L)) {
            // F is the direct way, so the distance left plus the length shows the detour. Above
            // 1.8 times F, as when 10 yards turn into more than 18, the putt is rated poor.
            r.shotRating = 3;
        } else if (TheTrajectory.hopMarker || (L > F && ((F * 3.0) * 0.5) > (A + L) && L < ((F * 125.0) / 100.0))) {
            // Applies to a hop, or to a putt up to a quarter too long that ended near: with 20
            // yards before, 23 of length and 4 left, the sum 27 is under 30 and 23 is under 25.
            SetFirstComment(r, 26, 2, PickFrom(Lists.puttRebound, Lists.puttReboundHistory));
            r.shotRating = 3;
            QueueCrowdReaction(21, key);
        } else if (((F * 7.0) / 5.0) > (A + L) && L > ((F * 75.0) / 100.0)) {
            // More than three quarters of the way with little detour: with 20 yards before, 17 of
            // length and 4 left, the sum 21 is under 28 and 17 is above 15.
            SetFirstComment(r, 26, 2, PickFrom(Lists.puttPast, Lists.puttPastHistory));
            r.shotRating = 3;
            QueueCrowdReaction(22, key);
        } else if (((F * 50.0) / 100.0) > L || ((A * 135.0) / 100.0) > L) {
            r.shotRating = 3;
        }
    }
    // A special case has already spoken. Past this line the record has a rating but no first
    // comment.
    if (r.firstCategory != -1)
        return;
    if (r.shotRating <= 1) {
        // Five of these phrases are held back without a crowd, and drawing one of them also queues
        // a crowd sound.
        const int phrase = PickWithCrowd(Lists.puttGood, Lists.puttGoodHistory, {26, 27, 28, 29, 31});
        SetFirstComment(r, 25, 2, phrase);
        if (Holds({26, 27, 28, 29, 31}, phrase))
            QueueCrowdReaction(24, key);
    } else if (r.shotRating == 2) {
        SetFirstComment(r, 25, 2, PickFrom(Lists.puttNeutral, Lists.puttNeutralHistory));
    } else {
        SetFirstComment(r, 26, 2, PickFrom(Lists.puttBad, Lists.puttBadHistory));
        QueueCrowdReaction(23, key);
    }
}

// Settles shotRating from the end lie and the distances first, then lets the start lie and that
// rating pick the phrase list.
void ChooseOtherShotComment(ShotCommentaryRecord& r, int key, int length, int before, int after)
{
    const int start = r.played.startLie, end = r.played.endLie;
    const bool fromRough = start >= 0 && start <= 2, fromSand = start >= 6 && start <= 9;
    // A ball may end up to 10 percent farther from the pin than it began and still be judged by
    // its length.
    if ((end == 4 || end == 5) && ((before * 110) / 100) >= after) {
        // A shot longer than the distance to the pin that ends on lie 5 gets the worst rating.
        if (end == 5 && length > before) {
            r.shotRating = 4;
        } else {
            // The expected length is capped by start lie. From sand with 300 yards to go m is 115,
            // so on lie 5 a length of 110 beats 109 and rates 0.
            const int cap = fromRough ? 160 : (fromSand ? 115 : 235);
            const int m = before < cap ? before : cap;
            // On the green, under 5 yards left after a shot of more than 40 rates 0, and a shot of
            // 5 yards or less rates 2.
            if (end == 4)
                r.shotRating = (after < 5 && length > 40) ? 0 : (length > 5 ? 1 : 2);
            else if (((m * 95) / 100) < length)
                r.shotRating = 0;
            else if (((m * 79) / 100) > length && r.aimed.startLie == 5)
                r.shotRating = 3;
        }
    } else {
        r.shotRating = 3;
        QueueCrowdReaction(23, key);
    }

    const int rating = r.shotRating;
    int category = 26, phrase = 0;
    // From rough and sand the category stays 26 at every rating. Elsewhere ratings 0 to 2 switch
    // it to 25.
    if (fromRough) {
        phrase = rating <= 1 ? PickFrom(Lists.roughGood, Lists.roughGoodHistory)
               : rating == 2 ? PickFrom(Lists.roughNeutral, Lists.roughNeutralHistory)
                             : PickFrom(Lists.roughBad, Lists.roughBadHistory);
    } else if (fromSand) {
        phrase = rating <= 1 ? PickFrom(Lists.sandGood, Lists.sandGoodHistory)
               : rating == 2 ? PickFrom(Lists.sandNeutral, Lists.sandNeutralHistory)
                             : PickFrom(Lists.sandBad, Lists.sandBadHistory);
    } else if (rating == 0) {
        category = 25;
        phrase = PickWithCrowd(Lists.otherExcellent, Lists.otherExcellentHistory, {48});
    } else if (rating == 1) {
        category = 25;
        phrase = PickFrom(Lists.otherGood, Lists.otherGoodHistory);
    } else if (rating == 2) {
        category = 25;
        phrase = PickFrom(Lists.otherNeutral, Lists.otherNeutralHistory);
    } else if (rating == 3) {
        phrase = PickWithCrowd(Lists.otherPoor, Lists.otherPoorHistory, {48});
    } else {
        phrase = PickFrom(Lists.otherBad, Lists.otherBadHistory);
    }
    SetFirstComment(r, category, 2, phrase);
    // Phrase 48 is in both the excellent and the poor list, under different categories, and the
    // same crowd sample follows either.
    if (!fromRough && !fromSand && phrase == 48)
        QueueCrowdReaction(25, key);
    if ((fromRough || fromSand) && end == 4 && ShotCommentaryOn) {
        PickHistory<3>& h = fromRough ? Lists.roughGreenCrowdHistory : Lists.sandGreenCrowdHistory;
        QueueCrowdReaction(PickFrom(Lists.greenCrowd, h), key);
    }
}

}  // namespace

int StrokesOverParBeforeShot()
{
    return StrokesBeforeShot() - HolePar();
}

void ResetShotCommentaryHistories()
{
    Lists = ShotLists{};
}

// Scales the option to a top of 255: 256 gives 255 and 128 gives 127.
int CrowdEffectVolume()
{
    return (GameOptions.crowdVolume * 255) / 256;
}

// Callers count back from a trajectory index, which can fall below 0 on a short path.
int CrowdKey(int key)
{
    return key < 0 ? 0 : key;
}

// The crowd switch is tested here, so callers with a fixed sample need no test of their own.
void QueueCrowdReaction(int sample, int key)
{
    if (ShotCommentaryOn)
        QueueEffect(sample, CrowdKey(key), CrowdEffectVolume(), 0);
}

// The distances are straight lines over the ground, cut to whole yards. length runs from the aimed
// start to the played end, so a curved path does not make it longer.
ShotDistances MeasureShot(const ShotCommentaryRecord& r)
{
    const double pinX = PinPosition.x, pinZ = PinPosition.z;
    const double afterLength = GroundLength(r.played.endX, r.played.endZ, pinX, pinZ);
    ShotDistances d;
    d.length = YardsOf(GroundLength(r.aimed.startX, r.aimed.startZ, r.played.endX, r.played.endZ));
    d.before = YardsOf(GroundLength(r.aimed.startX, r.aimed.startZ, pinX, pinZ));
    d.after = YardsOf(afterLength);
    return d;
}

void ChooseFirstComment(ShotCommentaryRecord& record, int key, int length, int before, int after)
{
    const int start = record.played.startLie;
    if (start == -1) {
        ChooseTeeComment(record, key, length, before, after);
    } else if (start == 4) {
        // The inches come from the untruncated length, not from the whole yards.
        const double afterLength = GroundLength(record.played.endX, record.played.endZ, PinPosition.x, PinPosition.z);
        // 44 units make 36 inches: a ball 24 units away is at 19 inches, inside the closest putt
        // case, while in whole yards it would read 0.
        ChoosePuttComment(record, key, length, before, after, static_cast<int>((afterLength * 3.0 * 12.0) / 44.0));
    } else {
        ChooseOtherShotComment(record, key, length, before, after);
    }
}

// Takes 100 steps like CountObjectsOnLine, from the aimed end point to the pin, but adds each
// tile's whole object count whatever the kinds. PositionRating takes 0 as a clear way, and a
// missing map gives 0 too.
int CountObjectsToPin()
{
    const HoleMap* map = CurrentHoleMap;
    if (!map || !map->tiles)
        return 0;
    const ShotPoints& a = TheShotCommentary.aimed;
    int32_t x = static_cast<int32_t>(a.endX), z = static_cast<int32_t>(a.endZ);
    const int32_t dx = (PinPosition.x - x) / 100, dz = (PinPosition.z - z) / 100;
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
        count += tile->objectCountInCell;
    }
    return count;
}

// Uses the played end point in TheShotCommentary, so FillShotAnalysis must have filled that path
// first.
const HoleObject* FindObjectAtLanding()
{
    const ShotPoints& p = TheShotCommentary.played;
    return FindObjectAt(static_cast<int32_t>(p.endX), static_cast<int32_t>(p.endZ));
}

// Expects aimed, played and swingAccuracy to be filled already: the reset below leaves them alone,
// and the choosers read them.
void ChooseShotCommentary()
{
    ShotCommentaryRecord& r = TheShotCommentary;
    const int32_t n = TheTrajectory.count;
    // A rating of 2 is the neutral start, and several branches rely on it by setting nothing. The
    // -1 values below mark the comments as unset for the tests further down.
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
    // An index past the end of the trajectory, so the ball stays visible unless a case below pulls
    // it back to n - 2.
    r.hiddenBallPoint = n + 100;

    const int endLie = r.played.endLie;
    if (endLie == 3) {
        r.landingParticleKind = IMPACT_WATER;
        r.landingParticlePoint = n - 2;
        r.hiddenBallPoint = n - 2;
    } else if (endLie >= 6 && endLie <= 9 && TheShotSettings.ballLieState != BALL_LIE_SAND) {
        r.landingParticleKind = IMPACT_SAND;
        r.landingParticlePoint = n - 2;
        // The effect is placed at point n - 2, which needs at least two points.
        if (n >= 2) {
            const TrajectoryPoint& p = TheTrajectory.points[n - 2];
            QueueEffect3D(9, n - 1, 255, p.x, p.height, p.z);
        }
    }
    // Guards the index before the last point is read. A ball that ends in a blocked cell is hidden
    // from n - 2.
    if (n > 0 && n <= TRAJECTORY_MAX_POINTS) {
        const TrajectoryPoint& last = TheTrajectory.points[n - 1];
        if (IsBlockedCell(last.x, last.z))
            r.hiddenBallPoint = n - 2;
    }

    const int startLie = r.played.startLie;
    // Start lies 0 to 2 give particle kind 2, -1 gives 3, and 6 to 9 give 6 for shot type 11 and 5
    // otherwise. Other lies leave the particles off.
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

    const ShotDistances d = MeasureShot(r);
    const int key = TheTrajectory.nearestIndex;
    // Both branches set the second comment, which settles the words. Holed is tested first, so a
    // ball tapped in from under a yard is not taken for an air shot.
    if (TheTrajectory.holedMarker) {
        r.hiddenBallPoint = n - 2;
        ChooseHoledComment(r, key, d.before);
    } else if (d.length < 1) {
        SetSecondComment(r, 26, PickFrom(Lists.airShot, Lists.airShotHistory));
        r.shotRating = 4;
    }

    // Reaching the green from elsewhere earns a sound by length, besides those the comments queue.
    // At 75 yards or less there is none.
    if (r.played.endLie == 4 && r.aimed.startLie != 4 && ShotCommentaryOn) {
        if (d.length > 230)
            QueueCrowdReaction(26, key);
        else if (d.length > 125)
            QueueCrowdReaction(28, key);
        else if (d.length > 75)
            QueueCrowdReaction(d.before < 3 ? 27 : 24, key);
    }

    // Comes before the second comment, because the shotRating set here steers the prospect remark
    // and the exchange.
    if (r.firstCategory == -1 && r.secondCategory == -1)
        ChooseFirstComment(r, key, d.length, d.before, d.after);
    if (r.secondCategory == -1)
        ChooseSecondComment(r, d.length, d.before, d.after);
    // Runs whichever comments were set, and last, since it may change shotRating.
    ChooseGolferReaction(r, d.length);
}

// Returns the first object whose circle contains the point, not the nearest one. The search covers
// the point's cell and its eight neighbours, as a circle can reach over a cell's edge. The pointer
// leads into CurrentHoleMap's objects, so it is good no longer than they are.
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
                // The squares need 64 bits: a difference of 50000 squares to 2500000000, more than
                // an int32_t holds. A point exactly on the edge does not match, nor does an object
                // of radius 0.
                const int64_t dx = o.x - static_cast<int64_t>(x), dz = o.z - static_cast<int64_t>(z);
                if ((dx * dx) + (dz * dz) < static_cast<int64_t>(o.radius) * o.radius)
                    return &o;
            }
        }
    }
    return nullptr;
}
