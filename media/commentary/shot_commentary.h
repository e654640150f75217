// Shot commentary: the record of a shot's commentary, which travels inside the shot
// message (134 bytes, packed little-endian), and the hole-map queries on its objects.
#pragma once

#include <cstdint>

struct HoleObject;

inline constexpr int SHOT_COMMENTARY_SIZE = 134;
inline constexpr int SHOT_POINTS_SIZE = 36;

// A path as the analysis compares it: start and end point (x, height, z), their lies, power.
struct ShotPoints {
    float startX, startHeight, startZ;
    float endX, endHeight, endZ;
    int32_t startLie, endLie;
    int32_t power;
};

struct ShotCommentaryRecord {
    ShotPoints aimed;             // 0: the planned path
    ShotPoints played;            // 36: the real path
    uint8_t shotRating;           // 72: 0 excellent .. 4 bad
    uint8_t positionRating;       // 73: 0..5
    int8_t firstCommentator;      // 74: -1 by the option
    int8_t firstCategory;         // 75: -1 none
    int32_t phraseAtPoint5;       // 76: -1 none
    int32_t phraseInFlight;       // 80
    int32_t phraseOnLanding;      // 84
    uint8_t replyCategory;        // 88
    int32_t replyPhrase;          // 89: -1 none
    int8_t secondCommentator;     // 93
    int8_t secondCategory;        // 94: -1 none
    int32_t secondPhrase;         // 95
    // Offsets 99 to 108 are read after the shot as the golfer's reaction: the group is
    // the reaction's animation group, the first clip the reaction animation, the finish
    // clip is reserved (-1) and the retrieval clip is the holed celebration.
    uint8_t swingGroup;           // 99: animation group of the swing (4 at the start)
    int32_t firstSwingClip;       // 100: +1 the impact clip, +2 the finish
    int32_t finishClip;           // 104: -1 none
    int32_t retrievalClip;        // 108: -1 no retrieval
    int32_t swingPower;           // 112: the meter's raw top, or power x 2048 / 100
    int32_t swingAccuracy;        // 116: 1024 perfect; a computer shot's aim error
    uint32_t launchParticles;     // 120: 0 off
    uint8_t launchParticleKind;   // 124
    int32_t landingParticlePoint; // 125: 0 none
    uint8_t landingParticleKind;  // 129
    int32_t hiddenBallPoint;      // 130: trajectory count + 100 when never
};

extern ShotCommentaryRecord TheShotCommentary;

// The golfer's start values of the swing fields: group 4, clip 0, no finish, no retrieval.
void ResetShotCommentaryClips(ShotCommentaryRecord& record);

// Writes and reads the 134 bytes field by field.
void PackShotCommentary(const ShotCommentaryRecord& record, uint8_t* out);
void UnpackShotCommentary(const uint8_t* in, ShotCommentaryRecord& record);

// The check of a received record before any field of it is used: null when every field lies
// within the tables it indexes (animation groups, clips, commentators, phrase categories and
// their phrases, particle kinds, trajectory points) and the values a real shot gives, else
// the name of the first field that does not. The ranges are listed at the check.
[[nodiscard]] const char* ShotCommentaryFault(const uint8_t* in);

// The start and end of the current path, their lies and the power: 0 the aimed half,
// 1 the played half.
void FillShotAnalysis(int which);

// Fills the rest of the record after a played shot: the particles, the sand-plug sound,
// the point from which the ball is hidden, the ratings, the comments, the crowd's
// reactions (only while ShotCommentaryOn) and the golfer's reaction. Reads the current
// player's strokes before this stroke, the hole's par and the pin.
void ChooseShotCommentary();

// The distances of the analysis, whole yards in the ground plane (truncated).
struct ShotDistances {
    int length;  // L: aimed start to played end
    int before;  // B: aimed start to the pin
    int after;   // A: played end to the pin
};
ShotDistances MeasureShot(const ShotCommentaryRecord& record);

// The first comment (category, phrase and the moment it is said) and the shot rating,
// by the played start lie: tee shots, putts and other shots. key is the flight point
// the crowd reacts at.
void ChooseFirstComment(ShotCommentaryRecord& record, int key, int length, int before, int after);

// The current player's strokes on the hole before this stroke, less the hole's par.
int StrokesOverParBeforeShot();

// The key of a crowd effect: a key counted back from the trajectory's end stays at its
// first point (0) on a short trajectory, so that the effect is still played.
int CrowdKey(int key);
// A crowd sample, non-positional, at the crowd volume (key as CrowdKey); nothing without
// a crowd.
void QueueCrowdReaction(int sample, int key);
// The volume of crowd effects: (crowd volume x 255) / 256.
int CrowdEffectVolume();

// Every map cell's objects between the aimed end point and the pin, each cell once.
int CountObjectsToPin();

// The objects that block a shot along the line (rocks, walls and trees above 400 units,
// each map cell once); 0 means a clear line.
int CountObjectsOnLine(int x0, int z0, int x1, int z1);

// The first object of CurrentHoleMap whose circle strictly holds the point, searching the
// 3 by 3 map cells round the point's cell column by column (cell x - 1 to x + 1, within
// each z - 1 to z + 1) and in each cell in object order; null when none does.
const HoleObject* FindObjectAt(int32_t x, int32_t z);
// FindObjectAt of the played end point.
const HoleObject* FindObjectAtLanding();

// For tests: every phrase list's history as at program start.
void ResetShotCommentaryHistories();
