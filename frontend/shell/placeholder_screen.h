// Standing in for the menu screens whose own code is still to come: each shows its
// backdrop and title (the shell draws the title) and lets CONTINUE and PLAY through.
#pragma once

#include "frontend/shell/front_end_screen.h"

class PlaceholderScreen : public FrontEndScreen {
public:
    explicit PlaceholderScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}
    void Enter() override;
    void Draw() override {}
    void Update(char*, int) override {}
    void Leave() override {}
};
