/*
 * Keeps one weather record that the game's calls write and the renderer reads. Wind, rain,
 * balloons and fog have fields of their own, so their calls may come in any order; between
 * SetFogging_ and NoFogging_ the last one wins. Fog colours and distances are stored as given, and
 * CurrentFog brings them into range.
 */
#include "scene/terrain/scene_weather.h"

namespace {

SceneWeather Weather = {0, 0, 0, 1, 0, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f};

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

const SceneWeather& CurrentSceneWeather()
{
    return Weather;
}

extern "C" SceneWeather SceneWeatherState()
{
    return Weather;
}

extern "C" void ResetSceneWeather()
{
    Weather = SceneWeather{0, 0, 0, 1, 0, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.0f};
}

extern "C" void SetWindStrength_(int strength, int direction)
{
    Weather.windStrength = Clamp(strength, 0, 10);
    // Wraps where the strength clamps: 16384 becomes 0 and -1 becomes 16383.
    Weather.windDirection = direction & 0x3FFF;
}

extern "C" void SetRain_(int level)
{
    Weather.rainLevel = Clamp(level, 0, 10);
}

extern "C" void EnableBalloons_(int on)
{
    Weather.balloons = on ? 1 : 0;
}

extern "C" void SetFogging_(int redA, int greenA, int blueA, int redB, int greenB, int blueB, float nearDistance,
                            float farDistance)
{
    Weather.fogOn = 1;
    Weather.fogColourA[0] = redA;
    Weather.fogColourA[1] = greenA;
    Weather.fogColourA[2] = blueA;
    Weather.fogColourB[0] = redB;
    Weather.fogColourB[1] = greenB;
    Weather.fogColourB[2] = blueB;
    Weather.fogNear = nearDistance;
    Weather.fogFar = farDistance;
}

extern "C" void NoFogging_()
{
    Weather.fogOn = 0;
}
