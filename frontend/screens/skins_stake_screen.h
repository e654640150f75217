// The skins stake screen: two arrows raise or lower the value of a skin in steps that
// grow while an arrow is held, and a movie of the prize runs forward while the stake
// rises and backward while it falls.
#pragma once

#include "frontend/shell/front_end_screen.h"

#include <cstddef>
#include <cstdint>

struct MoviePlayer;
struct OptionSelector;
struct SpriteSet;

inline constexpr uint32_t SKINS_STAKE_MAX = 25000;
inline constexpr uint32_t SKINS_FIRST_STEP = 50;
inline constexpr int SKINS_MOVIE_X = 135;
inline constexpr int SKINS_MOVIE_Y = 112;

// The prize movie for the display depth under the graphics root.
void BuildSkinsMovieName(char* out, size_t outSize, const char* root, int bitsPerPixel);

class SkinsStakeScreen : public FrontEndScreen {
public:
    explicit SkinsStakeScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~SkinsStakeScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    uint32_t step = SKINS_FIRST_STEP;  // 50, 100 or 1000 dollars
    uint32_t stepDeadline = 0;         // game ms at which the step grows next
    uint32_t lastStepTime = 0;         // game ms of the last step
    SpriteSet* selectorSprites = nullptr;  // "multisel"
    OptionSelector* stakeSelector = nullptr;
    MoviePlayer* skinsMovie = nullptr;
};
