/*
 * Checks how the weather options and the pattern and period globals turn into wetness, wind class,
 * rain, balloons and fog. The fixture puts recording functions into LibraryEntries, so what the
 * weather code hands to the library lands in Seen, and the tests compare Seen and the globals with
 * expected rows. The options choose a pattern and a period, which choose a row of the state table;
 * the options then win over that row for everything but the fog. FOG_PRESETS is shared with the
 * tested code, so the fog checks prove which preset was chosen rather than what it holds.
 */
#include <gtest/gtest.h>

#include "media/sound/sound_manager.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "simulation/physics/weather.h"
#include "tests/fixtures/test_hole.h"

namespace {

// What the game last handed to the library.
struct LibraryWeather {
    // The fields start at -1 so that a call that never came is not mistaken for a reported 0.
    int rain = -1;
    int balloons = -1;
    int fog[6] = {-1, -1, -1, -1, -1, -1};
    float fogNear = -1, fogFar = -1;
    int fogCalls = 0;
};
LibraryWeather Seen;

class Weather : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPhysicsGlobals();
        Seen = LibraryWeather{};
        // The recorders capture nothing and write to Seen at namespace scope, so they hold no
        // pointer to a fixture object, which lives for one test only.
        LibraryEntries.SetRain_ = [](int level) { Seen.rain = level; };
        LibraryEntries.EnableBalloons_ = [](int on) { Seen.balloons = on; };
        LibraryEntries.SetFogging_ = [](int ar, int ag, int ab, int br, int bg, int bb, float n, float f) {
            const int v[6] = {ar, ag, ab, br, bg, bb};
            for (int i = 0; i < 6; ++i)
                Seen.fog[i] = v[i];
            Seen.fogNear = n;
            Seen.fogFar = f;
            ++Seen.fogCalls;
        };
    }
    void TearDown() override
    {
        LibraryEntries.SetRain_ = nullptr;
        LibraryEntries.EnableBalloons_ = nullptr;
        LibraryEntries.SetFogging_ = nullptr;
        // TheOptionTable points this at a SoundManager on its own stack, which is already gone
        // when TearDown runs, so the pointer must not reach the next test.
        TheSoundManager = nullptr;
    }
    void ExpectFog(int preset)
    {
        const FogPreset& p = FOG_PRESETS[preset];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Seen.fog[i], static_cast<int>(p.colourA[i])) << "preset " << preset;
            EXPECT_EQ(Seen.fog[3 + i], static_cast<int>(p.colourB[i])) << "preset " << preset;
        }
        EXPECT_FLOAT_EQ(Seen.fogNear, static_cast<float>(p.nearDistance));
        EXPECT_FLOAT_EQ(Seen.fogFar, static_cast<float>(p.farDistance));
    }
};

TEST_F(Weather, TheOptionTable)
{
    // Each row names the pattern and period that the two options must choose, and the fog preset
    // of that pair. Options 2 and 1 choose pattern 10, period 2, whose state row has wetness 2;
    // the checks below still want Wetness 1 and balloons at 1, which shows the option winning over
    // the row.
    struct {
        int windOption, weatherKind;
        int16_t pattern;
        uint8_t period;
        int fogPreset;
    } cases[] = {
        {0, 0, 0, 1, 0},  {0, 1, 5, 2, 5},  {0, 2, 9, 1, 10},
        {1, 0, 4, 2, 0},  {1, 1, 11, 1, 13}, {1, 2, 8, 2, 9},
        {2, 0, 10, 3, 1}, {2, 1, 10, 2, 9}, {2, 2, 10, 2, 9},
    };
    SoundManager sound{};
    TheSoundManager = &sound;
    for (auto c : cases) {
        GameOptions.windOption = static_cast<int16_t>(c.windOption);
        GameOptions.weatherKind = static_cast<int16_t>(c.weatherKind);
        ApplyWeatherOptions();
        EXPECT_EQ(WeatherPattern, c.pattern) << c.windOption << c.weatherKind;
        EXPECT_EQ(DayPeriod, c.period);
        // Wetness, wind class and rain come from the options, the fog from the state table.
        EXPECT_EQ(Wetness, c.weatherKind);
        EXPECT_EQ(WindClass, c.windOption);
        EXPECT_EQ(Seen.rain, OPTION_RAIN_LEVEL[c.weatherKind]);
        EXPECT_EQ(sound.rainLevel, OPTION_RAIN_LEVEL[c.weatherKind]);
        EXPECT_EQ(Seen.balloons, c.weatherKind == 2 ? 0 : 1);
        ExpectFog(c.fogPreset);
    }
    // Rain 10 for weather 2 even where the state table says 6.
    GameOptions.windOption = 0;
    GameOptions.weatherKind = 2;
    ApplyWeatherOptions();
    EXPECT_EQ(Seen.rain, 10);
    EXPECT_FLOAT_EQ(Seen.fogFar, 32768.0f);
}

TEST_F(Weather, TheStateTableForEveryIndex)
{
    // Rows are patterns 0 to 11, two to a line, and columns are periods 1 to 3, hence the period -
    // 1 below. An entry holds rain, wetness, wind class and fog preset: pattern 5, period 2 is {3,
    // 1, 0, 5}. This is a separate copy, so changing an entry in the tested table fails here.
    const WeatherStateEntry expected[12][3] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},   {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},   {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},   {{0, 0, 0, 0}, {3, 1, 0, 5}, {1, 1, 0, 6}},
        {{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},   {{5, 1, 0, 7}, {3, 1, 0, 7}, {0, 0, 0, 0}},
        {{5, 2, 2, 8}, {3, 2, 1, 9}, {1, 2, 0, 9}},   {{6, 2, 0, 10}, {7, 2, 2, 9}, {9, 2, 0, 11}},
        {{0, 0, 2, 1}, {10, 2, 2, 9}, {0, 0, 2, 1}},  {{2, 1, 1, 13}, {0, 0, 0, 6}, {3, 2, 2, 8}},
    };
    for (int pattern = 0; pattern < 12; ++pattern) {
        for (int period = 1; period <= 3; ++period) {
            const WeatherStateEntry& e = expected[pattern][period - 1];
            WeatherPattern = static_cast<int16_t>(pattern);
            DayPeriod = static_cast<uint8_t>(period);
            ApplyWeatherState();
            EXPECT_EQ(Wetness, e.wetness) << pattern << "/" << period;
            EXPECT_EQ(WindClass, e.windClass) << pattern << "/" << period;
            EXPECT_EQ(Seen.rain, e.rainLevel) << pattern << "/" << period;
            EXPECT_EQ(Seen.balloons, e.wetness == 2 ? 0 : 1);
            ExpectFog(e.fogPreset);
            EXPECT_EQ(WeatherPattern, pattern) << "a good pair is kept";
        }
    }
}

TEST_F(Weather, ValuesFromOutsideAreCheckedBeforeTheyIndex)
{
    struct {
        int16_t pattern;
        uint8_t period;
    } bad[] = {{12, 1}, {-1, 2}, {3, 0}, {3, 4}, {32767, 255}};
    for (auto c : bad) {
        WeatherPattern = c.pattern;
        DayPeriod = c.period;
        ApplyWeatherState();
        // One bad half resets both: {3, 0} has a usable pattern, yet it must end as pattern 0,
        // period 1. The globals themselves are corrected, not just the index made from them.
        EXPECT_EQ(WeatherPattern, 0);
        EXPECT_EQ(DayPeriod, 1);
        EXPECT_EQ(Seen.rain, 0);
        ExpectFog(0);
    }
    // Options outside 0..2 read as 0.
    GameOptions.windOption = 7;
    GameOptions.weatherKind = -3;
    ApplyWeatherOptions();
    EXPECT_EQ(WeatherPattern, 0);
    EXPECT_EQ(DayPeriod, 1);
    EXPECT_EQ(Wetness, 0);
    EXPECT_EQ(WindClass, 0);
    EXPECT_EQ(WeatherOptionIndex(), 0);
}

TEST_F(Weather, ApplyFogAloneAndWithoutALibrary)
{
    // This pair's row is {9, 2, 0, 11}, so ApplyFog must find preset 11 from the globals alone,
    // before ApplyWeatherState has run in this test.
    WeatherPattern = 9;
    DayPeriod = 3;
    ApplyFog();
    EXPECT_EQ(Seen.fogCalls, 1);
    ExpectFog(11);
    LibraryEntries.SetFogging_ = nullptr;
    LibraryEntries.SetRain_ = nullptr;
    LibraryEntries.EnableBalloons_ = nullptr;
    ApplyWeatherState();  // nothing bound: nothing called, nothing breaks
    // Wetness 2 comes from the same row and shows that the state is still applied when there is no
    // library to tell.
    EXPECT_EQ(Wetness, 2);
}

}  // namespace
