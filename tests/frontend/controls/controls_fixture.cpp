/*
 * Builds a small but complete front-end environment for each control test and takes it down again.
 * SetUp resets the shared text, input and clock state, writes a sample install to disk, opens a
 * display and loads texts, fonts and a generated set of solid frames. A test then scripts the
 * pointer with Input and the time with At, calls a control's update and draw, and reads back
 * pixels or recorded clicks. Sets loaded through LoadSet are remembered and freed in TearDown.
 */
#include "tests/frontend/controls/controls_fixture.h"

#include "frontend/shell/front_end_texts.h"
#include "host/system/clock.h"
#include "host/window/keyboard_layout.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"
#include "platform/text/string_tables.h"
#include "session/front_end_texts.h"
#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/language_files.h"
#include "tools/sampledata/sample_graphics.h"
#include "tools/sampledata/sprite_files.h"

#include <cstring>

std::vector<int> ControlsTest::clicks;

namespace {

// What the controls read of a sample install: the palettes, the front-end fonts, the
// control sets and the language files (the large pictures are left out: drawing them is
// most of a full install's time).
void WriteControlFiles(const std::string& root)
{
    // The chain stops at the first writer that fails, so the message printed is that writer's own.
    std::string error;
    EXPECT_TRUE(WritePaletteFiles(root, &error) && WriteFrontEndFonts(root, &error) &&
                WriteControlSprites(root, &error) && WriteLanguageFiles(root, &error))
        << error;
}

}  // namespace

// Frame 3 gives red 0x20 + 120 = 0x98, green 0x40 + 84 = 0x94 and blue 8 * 4 = 0x20. Blue is at
// least 8, so a drawn frame differs from a cleared screen.
uint32_t SolidFrameColour(int frame)
{
    // Distinct channels on 5-6-5 steps, never black.
    return (static_cast<uint32_t>(0x20 + ((frame * 40) % 0xC0)) << 16) |
           (static_cast<uint32_t>(0x40 + ((frame * 28) % 0xB0)) << 8) | static_cast<uint32_t>(0x08 * (1 + (frame % 30)));
}

std::vector<std::pair<int, int>> ControlsTest::SolidSizes() const
{
    // Frames 13, 14, 15 sized as a text panel's ends and middle tile.
    std::vector<std::pair<int, int>> sizes(24, {10, 10});
    sizes[13] = sizes[15] = {12, 21};
    sizes[14] = {20, 21};
    return sizes;
}

// The order matters: state left by an earlier test is cleared first, and the files are on disk
// before anything loads them. The virtual size functions can be overridden because this runs after
// construction.
void ControlsTest::SetUp()
{
    ResetTextStateForTest();
    ResetFrontEndTextsForTest();
    ResetControlInputForTest();
    ResetLayoutDebugModeForTest();
    clicks.clear();
    SetControlClickPlayerForTest([](int sample) { clicks.push_back(sample); });
    SetVirtualClockForTest(1);
    SetVirtualTicksForTest(10000);
    files = std::make_unique<GraphicsInstall>("controls", false);
    WriteControlFiles(files->install.hdRoot);
    screen = std::make_unique<TestDisplay>(ScreenWidth(), ScreenHeight(), ScreenDepth());
    LoadFrontEndTexts();
    LoadFrontEndFonts();

    // The solid set: frames side by side on one picture, each its own colour.
    const std::vector<std::pair<int, int>> sizes = SolidSizes();
    // The default sizes add up to 21 * 10 + 12 + 20 + 12 = 254 wide and 21 high.
    int width = 0, height = 1;
    for (const auto& s : sizes) {
        width += s.first;
        height = std::max(height, s.second);
    }
    Canvas picture = MakeCanvas(width, height, 0);
    std::vector<SpriteFrameRecord> frames;
    int x = 0;
    for (size_t i = 0; i < sizes.size(); i++) {
        FillRect(picture, x, 0, sizes[i].first, sizes[i].second, SolidFrameColour(static_cast<int>(i)));
        SpriteFrameRecord f;
        f.left = x;
        f.right = x + sizes[i].first;
        f.bottom = sizes[i].second;
        f.width = static_cast<uint16_t>(sizes[i].first);
        f.height = static_cast<uint16_t>(sizes[i].second);
        frames.push_back(f);
        x += sizes[i].first;
    }
    ASSERT_TRUE(WritePictureAtBothDepths(files->install.hdRoot, "TESTCTL", picture));
    files->Write("gfx2\\TESTCTL.DSL", BuildSpriteSetFile(frames, {"TESTCTL"}));
    solid = LoadSet("gfx2\\TESTCTL");
    ASSERT_NE(solid, nullptr);
    At(10000);
}

// Sets, fonts and strings are freed while the display and the files still exist. The global hooks
// are put back last, so the next test starts clean.
void ControlsTest::TearDown()
{
    for (SpriteSet* set : loaded_)
        FreeSpriteSet(set);
    loaded_.clear();
    FreeFrontEndFonts();
    FreeLanguageStrings();
    ResetFrontEndTextsForTest();
    screen.reset();
    files.reset();
    ResetTextStateForTest();
    ResetControlInputForTest();
    ResetLayoutDebugModeForTest();
    SetControlClickPlayerForTest(nullptr);
    SetKeyLayoutForTest(nullptr);
    ResetClockForTest();
}

// Sets the pointer and the left button alone. The enabled flag and the right button keep what a
// test stored in them, until the reset in SetUp or TearDown.
void ControlsTest::Input(int x, int y, bool released, bool held, bool pressed)
{
    ControlInput.pointerX = static_cast<int16_t>(x);
    ControlInput.pointerY = static_cast<int16_t>(y);
    ControlInput.leftReleased = released ? 1 : 0;
    ControlInput.leftHeld = held ? 1 : 0;
    ControlInput.pressEvent = pressed ? 1 : 0;
}

void ControlsTest::At(uint32_t ms)
{
    // The display record starts with no pauses: game time is the host tick.
    SetVirtualTicksForTest(ms);
}

Font* ControlsTest::F(int slot) const
{
    return FrontEndFonts[slot];
}

SpriteSet* ControlsTest::LoadSet(const char* name)
{
    SpriteSet* set = LoadSpriteSet(name);
    if (set)
        loaded_.push_back(set);
    return set;
}

void SetHint(ControlRecord& record, const char* hint)
{
    // A hint that fills the field leaves its last byte untouched, so the record must have been
    // zeroed for the text to end there.
    std::strncpy(record.hint, hint, sizeof record.hint - 1);
}
