/*
 * Drives the weather setters and reads the result back through one shared state. Each test
 * therefore resets that state before it starts and again at its end, so the values it set do not
 * carry over; a reset leaves balloons on and fog off.
 */
#include "scene/terrain/scene_weather.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneWeather, KeepsWhatTheGameLastSet)
{
    ResetSceneWeather();
    EXPECT_EQ(CurrentSceneWeather().balloons, 1);
    EXPECT_EQ(CurrentSceneWeather().fogOn, 0);

    SetWindStrength_(7, 0x1234);
    SetRain_(10);
    EnableBalloons_(0);
    SetFogging_(80, 81, 82, 128, 129, 130, 0.0f, 32768.0f);
    // This copy is taken before NoFogging_, so the checks on it read one moment.
    const SceneWeather w = SceneWeatherState();
    EXPECT_EQ(w.windStrength, 7);
    EXPECT_EQ(w.windDirection, 0x1234);
    EXPECT_EQ(w.rainLevel, 10);
    EXPECT_EQ(w.balloons, 0);
    EXPECT_EQ(w.fogOn, 1);
    EXPECT_EQ(w.fogColourA[1], 81);
    EXPECT_EQ(w.fogColourB[2], 130);
    EXPECT_FLOAT_EQ(w.fogFar, 32768.0f);

    // The loading panels switch the fog off; the next fog setting brings it back.
    NoFogging_();
    EXPECT_EQ(CurrentSceneWeather().fogOn, 0);
    // Switching the fog off clears the flag but leaves the stored colour, still 81.
    EXPECT_EQ(CurrentSceneWeather().fogColourA[1], 81);
    SetFogging_(0, 0, 0, 48, 48, 48, 0.0f, 131072.0f);
    EXPECT_EQ(CurrentSceneWeather().fogOn, 1);
    ResetSceneWeather();
}

TEST(SceneWeather, OutOfRangeValuesAreHeldToTheirRanges)
{
    ResetSceneWeather();
    SetWindStrength_(25, 0x7FFF);
    SetRain_(-3);
    EnableBalloons_(5);
    EXPECT_EQ(CurrentSceneWeather().windStrength, 10);
    EXPECT_EQ(CurrentSceneWeather().windDirection, 0x3FFF);
    EXPECT_EQ(CurrentSceneWeather().rainLevel, 0);
    EXPECT_EQ(CurrentSceneWeather().balloons, 1);
    ResetSceneWeather();
}

}  // namespace
