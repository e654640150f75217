// The first screen of the front end: the eight game types as a column of text buttons
// and the number of human players on a spinner. The chosen type stays latched; leaving
// fills the player slots again when the type changed since they were last filled.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "session/game_setup.h"

struct Spinner;
struct SpriteSet;
struct TextButton;

class GameTypeScreen : public FrontEndScreen {
public:
    explicit GameTypeScreen(const ScreenDescriptor& descriptor);
    ~GameTypeScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    uint8_t lastGameType = 0xff;  // the type the slots were last filled for
    SpriteSet* digitSprites = nullptr;  // "playrnum"
    Spinner* playerSpinner = nullptr;
    TextButton* typeButtons[GAME_TYPE_COUNT] = {};

private:
    void FreeParts();
};
