// The game options screen: the rules and aids (gimmes, mulligans, the pro arc, the hole
// map, computer shots, the green grid and its contours, competition pairing), locked
// where the game type, the players or the course leave no choice, and written into the
// options every frame.
#pragma once

#include "frontend/shell/front_end_screen.h"

struct OptionSelector;
struct SpriteSet;

// 1 when the game is practice on a target-challenge course.
bool TargetPractice();

class GameOptionsScreen : public FrontEndScreen {
public:
    explicit GameOptionsScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~GameOptionsScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    OptionSelector* gimmesSelector = nullptr;
    OptionSelector* mulligansSelector = nullptr;
    OptionSelector* proArcSelector = nullptr;
    OptionSelector* mapSelector = nullptr;
    OptionSelector* computerShotsSelector = nullptr;
    OptionSelector* gridSelector = nullptr;
    OptionSelector* contoursSelector = nullptr;
    OptionSelector* pairingSelector = nullptr;  // drawn and run only in the competitions
};
