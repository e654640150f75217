// A small front-end display with the sample install's fonts, texts and control sprite
// sets, a scripted ControlInput, the virtual game clock, a recorder of click sounds, and
// a test sprite set whose every frame is one solid colour, so that pixels tell which
// frame was drawn where.
#pragma once

#include "frontend/controls/hot_spot.h"
#include "tests/fixtures/test_display.h"
#include "tests/fixtures/graphics_install.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct Font;
struct SpriteSet;

// The colour of frame i of the test set (exact on a 5-6-5 display).
uint32_t SolidFrameColour(int frame);

class ControlsTest : public ::testing::Test {
protected:
    std::unique_ptr<GraphicsInstall> files;
    std::unique_ptr<TestDisplay> screen;
    SpriteSet* solid = nullptr;  // "gfx2\TESTCTL": frame i of size sizes[i]
    static std::vector<int> clicks;

    // Width and height of the display; the test set's frame sizes.
    virtual int ScreenWidth() const { return 320; }
    virtual int ScreenHeight() const { return 240; }
    virtual int ScreenDepth() const { return 16; }
    virtual std::vector<std::pair<int, int>> SolidSizes() const;

    void SetUp() override;
    void TearDown() override;

    // This frame's input: the pointer and the button edges.
    void Input(int x, int y, bool released = false, bool held = false, bool pressed = false);
    // The game clock reads this time at its next read.
    void At(uint32_t ms);
    uint32_t Pixel(int x, int y) const { return screen->At(x, y); }
    Font* F(int slot) const;
    SpriteSet* LoadSet(const char* name);

private:
    std::vector<SpriteSet*> loaded_;
};

// A record's hint.
void SetHint(ControlRecord& record, const char* hint);
