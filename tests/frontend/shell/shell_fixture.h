// The front-end shell on a 640 x 480 display with the sample install's control sets,
// icon sets, backdrops, fonts and texts, a window and input record fed with host events,
// and stub screens that count their calls.
#pragma once

#include "frontend/shell/front_end_shell.h"
#include "host/window/window.h"
#include "platform/display/main_window.h"
#include "tests/frontend/controls/controls_fixture.h"

#include <functional>
#include <string>
#include <vector>

// A screen that counts its operations and can act in its Update.
class StubScreen : public FrontEndScreen {
public:
    explicit StubScreen(const ScreenDescriptor& d) : FrontEndScreen(d) {}
    void Enter() override;
    void Draw() override { draws++; }
    void Update(char* hint, int hintLength) override;
    void Leave() override { leaves++; }

    int enters = 0, draws = 0, updates = 0, leaves = 0;
    std::string hintText;                 // copied into the hint line by Update
    std::function<void(StubScreen&)> onUpdate;
};

class ShellTest : public ControlsTest {
protected:
    FrontEndShell shell{};
    bool shellBuilt = false;

    int ScreenWidth() const override { return 640; }
    int ScreenHeight() const override { return 480; }
    void SetUp() override;
    void TearDown() override;

    // Builds the shell with stub screens (or the placeholders).
    void Build(bool stubs = true);
    static StubScreen* Stub(FrontEndScreen* screen) { return static_cast<StubScreen*>(screen); }

    // Host events for the next input read.
    static void Key(int key, bool down = true);
    static void Tap(int key);  // down now; up is left to the test
    static void MoveTo(int x, int y);
    static void Click(int x, int y);
    void Advance(uint32_t ms);
    uint32_t now = 10000;
};
