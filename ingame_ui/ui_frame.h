// The per-frame pump of the in-game screens.
#pragma once

struct InputState;

// One in-game frame; 1 when the current activity is to be interrupted, else 0.
int RunUiFrame(const InputState* input);

// For tests: what the next calls of RunUiFrame answer; after `frames` calls it answers 1.
// A negative count never interrupts.
void SetUiFrameInterruptAfter(int frames);
int UiFrameCalls();
