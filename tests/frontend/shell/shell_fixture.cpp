#include "tests/frontend/shell/shell_fixture.h"

#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "network/game_messages.h"
#include "platform/core/input.h"
#include "session/front_end_texts.h"
#include "tools/sampledata/sprite_files.h"

#include <algorithm>
#include <cstring>

void StubScreen::Enter()
{
    enters++;
    LoadScreenBackdrop(this);
}

void StubScreen::Update(char* hint, int hintLength)
{
    updates++;
    if (!hintText.empty() && hintLength > 0) {
        std::strncpy(hint, hintText.c_str(), static_cast<size_t>(hintLength) - 1);
        hint[hintLength - 1] = '\0';
    }
    if (onUpdate)
        onUpdate(*this);
}

void ShellTest::SetUp()
{
    ControlsTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteFrontEndBackdrops(files->install.hdRoot, &error) && WriteMousePointerSet(files->install.hdRoot, &error))
        << error;
    // The install's window record, which holds the install key.
    ASSERT_EQ(TheAppWindow, &files->record);
    ASSERT_EQ(HostCreateWindow("test", 640, 480, HostWindowMode::WINDOWED), 1);
    files->record.window = 1;
    ASSERT_EQ(InitInput(), 0);
    ResetFrontEndShellGlobalsForTest();
    ResetGameMessagesForTest();
    At(now);
}

void ShellTest::TearDown()
{
    if (shellBuilt)
        DestroyFrontEndShell(&shell);
    SetScreenMakerForTest(nullptr);
    SetFrontEndFrameHookForTest(nullptr);
    ResetFrontEndShellGlobalsForTest();
    ResetGameMessagesForTest();
    ShutdownInput();
    HostDestroyWindow();
    files->record.window = 0;
    files->record.requestFlags = 0;
    ResetWindowForTest();
    ControlsTest::TearDown();
}

void ShellTest::Build(bool stubs)
{
    const ScreenMaker stub = [](const ScreenDescriptor& d, int) -> FrontEndScreen* { return new StubScreen(d); };
    SetScreenMakerForTest(stubs ? stub : nullptr);
    // A test that builds again (a case of a table each) gets a new shell, as the game does
    // at each entry to the front end; the old one is not left behind.
    if (shellBuilt) {
        DestroyFrontEndShell(&shell);
        LoadFrontEndTexts();  // the shell's end frees them; the game reads them again too
    }
    CreateFrontEndShell(&shell);
    shellBuilt = true;
}

void ShellTest::Key(int key, bool down)
{
    HostEvent e;
    e.kind = down ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP;
    e.key = key;
    HostPushEventForTest(e);
}

void ShellTest::Tap(int key)
{
    Key(key, true);
}

void ShellTest::MoveTo(int x, int y)
{
    HostEvent e;
    e.kind = HostEventKind::MOUSE_MOVE;
    e.x = x;
    e.y = y;
    HostPushEventForTest(e);
}

void ShellTest::Click(int x, int y)
{
    MoveTo(x, y);
    Key(HOST_KEY_MOUSE_LEFT, true);
}

void ShellTest::Advance(uint32_t ms)
{
    // Presented frames and reads move the virtual clock too.
    now = std::max(now, PeekVirtualTicksForTest()) + ms;
    At(now);
}
