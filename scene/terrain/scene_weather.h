// The scene's weather as the game last set it: wind for the moving scenery, rain,
// balloons and fog for the renderer.
#pragma once

struct SceneWeather {
    int windStrength;   // 0..10
    int windDirection;  // 16384 per turn
    int rainLevel;      // 0..10
    int balloons;       // 1 shown
    int fogOn;          // 0 after NoFogging_
    int fogColourA[3];
    int fogColourB[3];
    float fogNear;      // library units
    float fogFar;
};

extern "C" {
// The library's weather entries: wind 0..10 toward a direction of 16384 per turn, rain
// 0..10, balloons on or off, fog between two colours from a near to a far distance.
void SetWindStrength_(int strength, int direction);
void SetRain_(int level);
void EnableBalloons_(int on);
void SetFogging_(int redA, int greenA, int blueA, int redB, int greenB, int blueB, float nearDistance,
                 float farDistance);
void NoFogging_();
}

// The library's weather state; a copy for readers outside the library.
extern "C" SceneWeather SceneWeatherState();

// Back to no wind, no rain, balloons on and no fog, as when the library is loaded.
extern "C" void ResetSceneWeather();

// The renderer's view of the same state.
const SceneWeather& CurrentSceneWeather();
