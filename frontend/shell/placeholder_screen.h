// A plain screen: its backdrop and title (the shell draws the title), letting CONTINUE
// and PLAY through. Every place of the catalogue has its own screen; this one is what a
// place without one would get.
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
