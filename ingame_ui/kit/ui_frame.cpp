/*
 * Does the shared work of one in-game frame and tells the caller whether to drop its input. The
 * demo check comes before the quit menu, so a key that ends the demo wins over a pending close
 * request.
 */
#include "ingame_ui/kit/ui_frame.h"

#include "ingame_ui/flow/quit_menu.h"
#include "media/sound/sound_manager.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "session/game_setup.h"
#include "session/session_driver.h"

namespace {
int InterruptAfter = -1;
int Calls = 0;
}  // namespace

int RunUiFrame(const InputState* input)
{
    ++Calls;
    UpdateAmbience();
    if (!input)
        input = ReadInput();
    if (DemoMode && input && (input->summary & (INPUT_KEY_PRESSED | INPUT_MOUSE_MOVED))) {
        QuitGameRequested = 1;
        return 1;
    }
    if (TheAppWindow && (TheAppWindow->requestFlags & REQUEST_ALT_F4)) {
        QuitMenuPanel menu;
        RunPanel(&menu);
        TheAppWindow->requestFlags &= ~REQUEST_ALT_F4;
        return 1;
    }
    // With a limit of 2, calls one and two answer 0 and the third and later ones answer 1.
    return (InterruptAfter >= 0 && Calls > InterruptAfter) ? 1 : 0;
}

void SetUiFrameInterruptAfter(int frames)
{
    InterruptAfter = frames;
    Calls = 0;
}

int UiFrameCalls()
{
    return Calls;
}
