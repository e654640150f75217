// One-line boxes sized to their text: the message panel (with the Normal button) and the
// optimising caption (no button, drawn while the 3D library measures its switches).
#pragma once

#include "ingame_ui/kit/panel.h"

class MessagePanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* text = nullptr;  // set by the creator before Open; not owned
};

class OptimisingPanel : public MessagePanel {
public:
    // The caption of in-game text 35.6, one line of font 0 high.
    void Open() override;
};

// Sizes the box to its text in font 0, with the flags of a one-line notice, and fits it
// to the screen.
void MessagePanelFitText(MessagePanel* panel);
