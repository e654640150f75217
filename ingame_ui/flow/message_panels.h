// The small modal panels of the game flow: the list of the fifteen replay views offered
// after a shot, and the one-line boxes sized to their text: the message panel (with the
// Normal button) and the optimising caption (no button, drawn while the 3D library
// measures its switches).
#pragma once

#include "ingame_ui/kit/panel.h"

struct MenuItem;
struct MenuList;

inline constexpr int REPLAY_VIEW_COUNT = 15;
inline constexpr int REPLAY_VIEW_FIRST_ID = 12;
inline constexpr uint8_t REPLAY_VIEW_NONE = 0xFF;

class ReplayMenuPanel : public Panel {
public:
    ~ReplayMenuPanel() override;
    // ReplayViewScriptIndex := none; the views' list centred under the title.
    void Open() override;
    void Close() override;
    void Draw() override;
    // 0 once a view is chosen (its callback has stored it).
    int Update(const InputState* input) override;

    MenuItem* items = nullptr;  // owned: the views and the end item
    MenuList* list = nullptr;   // owned
};

// The views' item callback: ReplayViewScriptIndex := the item's id.
void ReplayViewChosen(MenuItem* item);

class MessagePanel : public Panel {
public:
    void Open() override;
    // The box and the text centred in font 0, cut at the box's edges.
    void Draw() override;

    const char* text = nullptr;  // set by the creator before Open; not owned; null shows ""
};

class OptimisingPanel : public MessagePanel {
public:
    // The caption of in-game text 35.6, one line of font 0 high.
    void Open() override;
};

// Sizes the box to its text in font 0, with the flags of a one-line notice (its Alt+F4
// and demo key wait until it closes), and fits it to the screen.
void MessagePanelFitText(MessagePanel* panel);

// Runs a message panel holding the text (null is "") until it closes.
void RunMessagePanel(const char* text);
