// The two questions whether the 3D library should pick its fastest switches: one reached
// from the graphics options during a turn, one asked once when a game starts.
#pragma once

#include "ingame_ui/kit/panel.h"

struct MenuItem;
struct MenuList;

inline constexpr int PANEL_OPTIMISE_PROMPT = 21;

class PromptPanel : public Panel {
public:
    ~PromptPanel() override;
    void Close() override;
    void Draw() override;

    const char* lines[3] = {};  // not owned
    MenuList* list = nullptr;   // owned

protected:
    // Yes and No over the table, the three lines of section 35 from firstLine.
    void OpenPrompt(MenuItem* table, int firstLine);
};

class OptimisePromptPanel : public PromptPanel {
public:
    void Open() override;
    int Update(const InputState* input) override;
};

class StartOptimisePromptPanel : public PromptPanel {
public:
    void Open() override;
    // 0 once Yes or No was chosen.
    int Update(const InputState* input) override;
};

// Yes (id 1, Y), No (id 0, N) and the end item.
inline constexpr int PROMPT_ITEM_COUNT = 3;
extern MenuItem OptimisePromptItems[PROMPT_ITEM_COUNT];
extern MenuItem StartOptimisePromptItems[PROMPT_ITEM_COUNT];

// Yes: the search, then the library's switches stored for the driver; then, for both
// answers, back to the graphics options.
void OnOptimiseChoice(MenuItem* item);
// Yes: the search and the switches stored; the prompt then closes.
void OnStartOptimiseChoice(MenuItem* item);

// The library's switches stored for the display driver in use; nothing without one.
void StoreLibraryFlags();
