// The shell with its real screens on a 640 x 480 display, the sample roster and a small
// course list, driven frame by frame with host events.
#pragma once

#include "tests/frontend/shell/shell_fixture.h"

#include <string>

class SetupScreensTest : public ShellTest {
protected:
    char hint[HINT_LINE_SIZE] = {};

    void SetUp() override;
    void TearDown() override;
    // The screen becomes current and is entered.
    void EnterScreen(FrontEndScreen* screen);
    // One frame: input, the screen's update, its drawing over the backdrop, the shell's controls.
    void Frame();
    // A click at (x, y): pressed in one frame, released in the next.
    void ClickAt(int x, int y);
    // A key typed in one frame.
    void Type(int key);
    FrontEndScreen* current = nullptr;
};
