// Shot commentary: the record of the shot's commentary and the line-of-sight count.
#pragma once

#include <cstdint>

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

// The number of map objects that block a shot along the line; 0 means a clear line.
int CountObjectsOnLine(int x0, int z0, int x1, int z1);
