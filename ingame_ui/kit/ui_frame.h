// The per-frame pump of every in-game loop: the ambience, the end of the self-running
// demo on a key or a mouse movement, and the quit menu after Alt+F4 (or the window
// manager's close request).
#pragma once

struct InputState;

// One frame; with a null input it reads the input itself. 1 when it took the frame over
// (demo abort or quit menu): the caller skips its own input handling this frame.
int RunUiFrame(const InputState* input);

// For tests only: after `frames` further calls RunUiFrame answers 1 (when it would have
// answered 0); a negative count never interrupts.
void SetUiFrameInterruptAfter(int frames);
int UiFrameCalls();
