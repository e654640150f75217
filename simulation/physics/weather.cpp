/*
 * Turns a hole's weather into rain, balloons and fog, and into the wetness and wind class kept in
 * globals. ApplyWeatherOptions chooses the pattern and period from the two options, while
 * ApplyWeatherState works from the pair already in the globals. Both finish in ApplyFog, which
 * reads the pair from the globals again, so the pair has to be written before that call. InitWind
 * reads WindClass, so the weather must be applied before the wind is started.
 */
#include "simulation/physics/weather.h"

#include "media/sound/sound_manager.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"

int16_t WeatherPattern;
uint8_t DayPeriod;
uint8_t Wetness;
uint8_t WindClass;

const WeatherChoice WEATHER_OPTION_TABLE[WEATHER_OPTION_COUNT * WEATHER_OPTION_COUNT] = {
    {0, 1},  {5, 2},  {9, 1},   // windOption 0
    {4, 2},  {11, 1}, {8, 2},   // windOption 1
    {10, 3}, {10, 2}, {10, 2},  // windOption 2
};

const uint8_t OPTION_RAIN_LEVEL[WEATHER_OPTION_COUNT] = {0, 5, 10};

const WeatherStateEntry WEATHER_STATE_TABLE[WEATHER_STATE_COUNT] = {
    {0, 0, 0, 0},  // unused: the index starts at period 1
    {0, 0, 0, 0},  {0, 0, 0, 0},  {0, 0, 0, 0},   // pattern 0
    {0, 0, 0, 0},  {0, 0, 0, 0},  {0, 0, 0, 0},   // 1
    {0, 0, 0, 0},  {0, 0, 0, 0},  {0, 0, 0, 0},   // 2
    {0, 0, 0, 0},  {0, 0, 0, 0},  {0, 0, 0, 0},   // 3
    {0, 0, 0, 0},  {0, 0, 1, 0},  {0, 0, 1, 0},   // 4
    {0, 0, 0, 0},  {3, 1, 0, 5},  {1, 1, 0, 6},   // 5
    {0, 0, 1, 0},  {0, 0, 1, 0},  {0, 0, 0, 1},   // 6
    {5, 1, 0, 7},  {3, 1, 0, 7},  {0, 0, 0, 0},   // 7
    {5, 2, 2, 8},  {3, 2, 1, 9},  {1, 2, 0, 9},   // 8
    {6, 2, 0, 10}, {7, 2, 2, 9},  {9, 2, 0, 11},  // 9
    {0, 0, 2, 1},  {10, 2, 2, 9}, {0, 0, 2, 1},   // 10
    {2, 1, 1, 13}, {0, 0, 0, 6},  {3, 2, 2, 8},   // 11
};

const FogPreset FOG_PRESETS[FOG_PRESET_COUNT] = {
    {{255, 255, 255}, {48, 48, 48}, 0, 262144},
    {{128, 128, 128}, {32, 32, 32}, 0, 262144},
    {{128, 128, 128}, {32, 32, 32}, 0, 262144},
    {{0, 0, 0}, {80, 80, 80}, 0, 262144},
    {{0, 0, 0}, {80, 80, 80}, 0, 131072},
    {{0, 0, 0}, {48, 48, 48}, 0, 131072},
    {{160, 160, 160}, {128, 128, 128}, 0, 131072},
    {{112, 112, 112}, {128, 128, 128}, 0, 131072},
    {{64, 64, 64}, {128, 128, 128}, 0, 131072},
    {{48, 48, 48}, {128, 128, 128}, 0, 131072},
    {{80, 80, 80}, {128, 128, 128}, 0, 32768},
    {{48, 48, 48}, {128, 128, 128}, 0, 32768},
    {{0, 0, 0}, {80, 80, 80}, 0, 131072},
    {{255, 255, 255}, {208, 208, 208}, 0, 131072},
};

namespace {

int OptionIndex(int value)
{
    // A value outside 0..2 becomes 0, so the result can index the three-entry tables directly.
    return (value >= 0 && value < WEATHER_OPTION_COUNT) ? value : 0;
}

// The pair comes from saves, settings and peers: a pair outside the table becomes the
// calm first entry rather than an index past it.
void CheckWeatherPair()
{
    if (WeatherPattern < 0 || WeatherPattern >= WEATHER_PATTERN_COUNT || DayPeriod < 1 || DayPeriod > 3) {
        WeatherPattern = 0;
        DayPeriod = 1;
    }
}

void EnableBalloons(int on)
{
    if (LibraryEntries.EnableBalloons_)
        LibraryEntries.EnableBalloons_(on);
}

int StateIndex()
{
    // Pattern 0, period 1 gives 1 and pattern 11, period 3 gives 36, the last entry. The pair must
    // have passed CheckWeatherPair.
    return 3 * WeatherPattern + DayPeriod;
}

void SetRainLevel(int level)
{
    if (LibraryEntries.SetRain_)
        LibraryEntries.SetRain_(level);
    // The sound manager gets the level even when the library has no rain entry.
    if (TheSoundManager)
        TheSoundManager->rainLevel = static_cast<uint8_t>(level);
}

}  // namespace

int WeatherOptionIndex()
{
    return OptionIndex(GameOptions.weatherKind);
}

void ApplyWeatherOptions()
{
    const int kind = OptionIndex(GameOptions.weatherKind);
    const int wind = OptionIndex(GameOptions.windOption);
    // With windOption 1 and weatherKind 2 the index is 5, which gives pattern 8, period 2.
    // ApplyFog then finds state 26 and fog preset 9. Rain on this path is OPTION_RAIN_LEVEL's 10,
    // not the 3 that state 26 holds.
    const WeatherChoice& choice = WEATHER_OPTION_TABLE[3 * wind + kind];
    DayPeriod = choice.period;
    WeatherPattern = choice.pattern;
    Wetness = static_cast<uint8_t>(kind);
    WindClass = static_cast<uint8_t>(wind);
    EnableBalloons(Wetness != 2 ? 1 : 0);
    SetRainLevel(OPTION_RAIN_LEVEL[kind]);
    ApplyFog();
}

void ApplyWeatherState()
{
    CheckWeatherPair();
    const WeatherStateEntry& entry = WEATHER_STATE_TABLE[StateIndex()];
    Wetness = entry.wetness;
    WindClass = entry.windClass;
    EnableBalloons(Wetness != 2 ? 1 : 0);
    SetRainLevel(entry.rainLevel);
    ApplyFog();
}

void ApplyFog()
{
    // Checked here too because ApplyFog can be called on its own; a pair that is already valid
    // passes unchanged.
    CheckWeatherPair();
    const FogPreset& p = FOG_PRESETS[WEATHER_STATE_TABLE[StateIndex()].fogPreset];
    if (!LibraryEntries.SetFogging_)
        return;
    LibraryEntries.SetFogging_(static_cast<int>(p.colourA[0]), static_cast<int>(p.colourA[1]), static_cast<int>(p.colourA[2]),
                   static_cast<int>(p.colourB[0]), static_cast<int>(p.colourB[1]), static_cast<int>(p.colourB[2]),
                   static_cast<float>(p.nearDistance), static_cast<float>(p.farDistance));
}

void ResetWeather()
{
    WeatherPattern = 0;
    // Period 0 lies outside 1..3, so the next ApplyFog or ApplyWeatherState turns it into period
    // 1.
    DayPeriod = 0;
    Wetness = 0;
    WindClass = 0;
}
