// The two notices drawn once, without an input loop, while the game loads: the loading
// notice as the game display is entered, and before every hole the notice of the event
// or game type, the course and, on an ordinary course, the hole's number, par and
// length.
#pragma once

#include "ingame_ui/kit/panel.h"

class LoadingPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* text = nullptr;  // a language text, not owned
};

class EventLoadingPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* courseName = nullptr;  // the course list's, not owned
    const char* caption = nullptr;
    const char* loadingText = nullptr;
};

// Fog off and the cursor hidden; the panel opened and drawn into both screen buffers
// (clear, 2D bracket, Draw, present, twice); the base Close; the cursor shown again.
void ShowPanelWithoutInput(Panel* panel);

// The loading notice as the game display is entered.
void ShowLoadingPanel();
