// The swing screen: each human player's swing method, and the swing-animation switch,
// which only matters (and is only shown) while someone swings with the mouse.
#pragma once

#include "frontend/shell/front_end_screen.h"

struct CheckBox;
struct OptionSelector;
struct Spinner;
struct SpriteSet;

// The roster index of human player p's created golfer (p from 1).
int CreatedGolferOf(int player);
// 1 when any human player's created golfer swings with the mouse (method 2 or 3).
int AnyMouseSwingPlayer();

class SwingOptionsScreen : public FrontEndScreen {
public:
    explicit SwingOptionsScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    ~SwingOptionsScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    SpriteSet* digitSprites = nullptr;     // "playrnum"
    OptionSelector* swingSelector = nullptr;
    Spinner* playerSpinner = nullptr;
    CheckBox* swingAnimationBox = nullptr;
    int shownPlayer = 1;  // the player whose method the selector holds
};
