// The ambience of a hole: random ambient one-shots, the wind loop by height and wind, the
// weather loop and its one-shots by the ground's ambient level and the hole's ambience
// kind, the rain loop, and thunder with a lightning flash at full rain.
#pragma once

#include <cstdint>

struct ThunderEntry {
    uint8_t sample;  // global sample
    uint8_t flash;   // 1: the world view draws a lightning frame
};

// Local ambient samples drawn with equal chance (so weighting the seven sounds).
extern const uint8_t AmbientOneShotTable[20];
extern const ThunderEntry ThunderTable[6];

// Once a frame after the listener is placed: nothing while AmbienceActive is 0 or
// without a local library.
void UpdateAmbience();
// The wind, weather and rain loops (those present) silent and centred.
void MuteAmbientLoops();
// The one-shot, weather and thunder times from now; the flash request cleared.
void RestartAmbientTimers();
// The rain loop at the rain level's volume (on nonzero) or silent.
void SetRainLoopVolume(int on);

// The wind loop's pan for a wind sector (0..31 against the camera) and its level
// (63..255) for a wind strength and height factor; a flat cell's height factor is 255.
int WindPan(int sector);
int WindLevel(int32_t windStrength, int32_t heightFactor);
int32_t WindHeightFactor(int32_t height, int32_t low, int32_t high);
