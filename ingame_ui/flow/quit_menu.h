// The quit menu: leave the program, leave the game, or carry on.
#pragma once

#include "ingame_ui/kit/panel.h"

struct MenuItem;
struct MenuList;

class QuitMenuPanel : public Panel {
public:
    ~QuitMenuPanel() override;
    // Carry on selected; no Normal button; never pumps RunUiFrame.
    void Open() override;
    void Close() override;
    // Shows the mouse cursor and drops pending keys.
    void Activate() override;
    void Draw() override;
    // 0 once an item was chosen (by the list or a hot key), else the base update.
    int Update(const InputState* input) override;

    MenuList* list = nullptr;  // owned
};

// W id 2 leave the program, G id 1 leave the game, N id 0 carry on, then the end item.
inline constexpr int QUIT_MENU_ITEM_COUNT = 4;
extern MenuItem QuitMenuItems[QUIT_MENU_ITEM_COUNT];

// Id 0 goes back to the turn's default panel; 1 and 2 end the turn and set
// QuitGameRequested, 2 also the program's quit bit. Works without a turn menu.
void QuitChoiceCallback(MenuItem* item);

// Runs a quit menu of its own modally.
void RunQuitMenu();
