// The wind and weather screen: four selectors for the wind strength, the weather, the
// ball trail and the windometer, written into the options every frame.
#pragma once

#include "frontend/shell/front_end_screen.h"

struct OptionSelector;
struct SpriteSet;

class WeatherScreen : public FrontEndScreen {
public:
    explicit WeatherScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~WeatherScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    OptionSelector* windSelector = nullptr;
    OptionSelector* weatherSelector = nullptr;
    OptionSelector* windArcSelector = nullptr;
    OptionSelector* windometerSelector = nullptr;
};
