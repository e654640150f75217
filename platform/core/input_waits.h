// Waits for a person, named by the loops that wait, for the runs nobody watches. A loop
// that waits for a person to act (a menu, a panel, the front end) reads its input with
// ReadInputFor. Once the null host's input script has been played to its end, such a wait
// that goes on for INPUT_ENDED_WAIT_MS of host time can never end: the program ends with
// exit code 1 and "input ended first: waiting for <what>" on standard error. Without a
// script (or with the sdl host) ReadInputFor is ReadInput.
#pragma once

#include <cstdint>

struct InputState;

inline constexpr uint32_t INPUT_ENDED_WAIT_MS = 10000;
inline constexpr int INPUT_WAIT_NAME_MAX = 95;

// ReadInput for a wait for a person to do what names ("the post-shot menu"); the wait
// lasts while the reads name the same.
InputState* ReadInputFor(const char* what);

// A read that is no wait for a person ends the wait (ReadInput calls it).
void EndInputWait();

// The wait the latest input read was for, or null; *last (when not null) the host tick of
// that read.
const char* InputWaitName(uint32_t* last);
