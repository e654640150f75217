#include "ingame_ui/ui_frame.h"

namespace {
int InterruptAfter = -1;
int Calls = 0;
}  // namespace

// Standing in until the in-game interface is built: no screen to pump, interrupted only
// when a test asks for it.
int RunUiFrame(const InputState*)
{
    ++Calls;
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
