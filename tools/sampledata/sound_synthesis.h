// The sample install's sounds, each made from fixed seeds: the same samples every run.
// Mono, as float -1..1 at the rate asked; effects peak near -2 dBFS with their attack in
// the first millisecond, crowds near -9 dBFS, ambient sounds and loops at -26 dBFS or
// below; loops join their end to their start without a seam.
#pragma once

#include <cstdint>
#include <vector>

using Wave = std::vector<float>;

inline constexpr float EFFECT_PEAK_DB = -2.0f;
inline constexpr float CROWD_PEAK_DB = -9.0f;
inline constexpr float AMBIENT_PEAK_DB = -28.0f;

// Scales to the peak (dBFS).
void NormalizeWave(Wave& wave, float peakDb);
// The peak of a wave in dBFS (-200 for silence).
float WavePeakDb(const Wave& wave);

// The sounds by role; rate in Hz.
enum class CourseBird { GULL, SKYLARK, WOOD_PIGEON };
Wave MenuSound(int index, uint32_t rate);        // 0 focus click, 1 click, 2 soft tick, 3 rising swish
Wave FrontEndSound(int index, uint32_t rate);    // 0 "ah-oh", 1 driver strike
Wave GlobalSound(int index, uint32_t rate);      // 0..42
Wave AmbientSound(int index, CourseBird bird, uint32_t rate);  // 0..7 (7 the wind loop)
Wave SceneChime(uint32_t rate);
// 1 for the global and ambient samples that are loops.
int GlobalSoundLoops(int index);
