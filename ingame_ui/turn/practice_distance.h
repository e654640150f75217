// The small two-line box at the top of the screen that shows the length of the last
// practice swing; it lives inside the swing practice panel, which opens it again after
// every practice swing.
#pragma once

#include "ingame_ui/kit/panel.h"

class PracticeDistancePanel : public Panel {
public:
    // Label 14.30 and the trajectory's shot length; sized to the wider line, at the top margin.
    void Open() override;
    void Draw() override;

    const char* label = "";
    char value[64] = {};
};
