// The two-line notices drawn over the game view: the ball out of bounds, and the water
// drop while the player places the ball. The caller opens one and draws it each frame.
#pragma once

#include "ingame_ui/kit/panel.h"

class TwoLineNotice : public Panel {
public:
    TwoLineNotice(int line1Text, int line2Text) : line1(line1Text), line2(line2Text) {}
    // Sized to the wider line, centred, near the top of the screen.
    void Open() override;
    void Draw() override;

    int line1, line2;  // in-game text entries of section 29
};

class OutOfBoundsPanel : public TwoLineNotice {
public:
    OutOfBoundsPanel() : TwoLineNotice(28, 29) {}
};

class WaterDropPanel : public TwoLineNotice {
public:
    WaterDropPanel() : TwoLineNotice(30, 31) {}
};

// The notice the flight and the drop show: 0 out of bounds, 1 the water drop. Opening
// one closes the other.
void OpenTwoLineNotice(int kind);
void DrawTwoLineNotice();
void CloseTwoLineNotice();
// The open notice, or null.
const TwoLineNotice* OpenNotice();
