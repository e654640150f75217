// The audio screen: the effects, commentary and menu-music volumes, the commentator, the
// speakers and one further sound switch, written into the options every frame. Moving a
// volume plays a sample at it; choosing speakers reaches the sound device at once.
#pragma once

#include "frontend/shell/front_end_screen.h"

struct OptionSelector;
struct Slider;
struct SpriteSet;

inline constexpr uint16_t SELECTOR_REPEAT_MS = 200;

class AudioOptionsScreen : public FrontEndScreen {
public:
    explicit AudioOptionsScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~AudioOptionsScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    Slider* effectsSlider = nullptr;
    Slider* commentarySlider = nullptr;
    Slider* musicSlider = nullptr;
    OptionSelector* commentatorSelector = nullptr;
    OptionSelector* speakerSelector = nullptr;
    OptionSelector* soundOptionSelector = nullptr;

private:
    // The knob positions and volumes at Enter: a knob not moved keeps its volume exactly
    // (a knob position stands for a range of volumes).
    int16_t enteredPositions[3] = {};
    int16_t enteredVolumes[3] = {};
    int16_t SliderVolume(int slider, const Slider* control) const;
};
