// The weather of a hole: a pattern (one of 12 kinds of day) and the period of the day
// (1..3) choose the rain, the wetness of the scenery, the wind class and the fog. Outside
// competitions the pair comes from the two weather options; competitions set it
// themselves. The four globals are saved with a game and sent to the other machines.
#pragma once

#include <cstdint>

extern int16_t WeatherPattern;  // 0..11
extern uint8_t DayPeriod;       // 1..3
extern uint8_t Wetness;         // 0 dry, 1 damp, 2 wet (no balloons)
extern uint8_t WindClass;       // 0 light, 1, 2 strong

constexpr int WEATHER_PATTERN_COUNT = 12;
constexpr int WEATHER_OPTION_COUNT = 3;
constexpr int FOG_PRESET_COUNT = 14;
// Entries 3 * pattern + period, 1..36; entry 0 is unused.
constexpr int WEATHER_STATE_COUNT = 3 * WEATHER_PATTERN_COUNT + 1;

struct WeatherChoice {
    int16_t pattern;
    uint8_t period;
};

struct WeatherStateEntry {
    uint8_t rainLevel;  // 0..10
    uint8_t wetness;
    uint8_t windClass;
    uint8_t fogPreset;
};

struct FogPreset {
    uint32_t colourA[3];  // red, green, blue
    uint32_t colourB[3];
    uint32_t nearDistance;  // library units
    uint32_t farDistance;
};

// By 3 * windOption + weatherKind.
extern const WeatherChoice WEATHER_OPTION_TABLE[WEATHER_OPTION_COUNT * WEATHER_OPTION_COUNT];
extern const WeatherStateEntry WEATHER_STATE_TABLE[WEATHER_STATE_COUNT];
extern const FogPreset FOG_PRESETS[FOG_PRESET_COUNT];

// Rain level of the options path by weatherKind.
extern const uint8_t OPTION_RAIN_LEVEL[WEATHER_OPTION_COUNT];

// The weather option (weatherKind) as the physics tables index it: 0..2, anything
// else read as 0.
int WeatherOptionIndex();

// Sets the pair, wetness and wind class from the two weather options and applies rain,
// balloons and fog. Options out of 0..2 count as 0.
void ApplyWeatherOptions();

// Applies the current pair through the weather state table. A pair outside the table
// (a damaged save or a peer's message) is first replaced by pattern 0, period 1.
void ApplyWeatherState();

// Sets the library's fog from the preset of the current pair.
void ApplyFog();

// For tests: the globals as at program start.
void ResetWeather();
