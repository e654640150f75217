// Texts for the result codes of the drawing, input and sound interfaces, for the message
// boxes that report their failures.
#pragma once

#include <cstdint>

inline constexpr int DX_RESULT_TEXT_ROWS = 139;

// 1 for result 0. Otherwise a message box with the result's text (a code no row holds
// shows a generic text with its number) and the caller's caption, and 0. The window is
// the owner of the box, as the caller names it.
[[nodiscard]] int CheckDXResult(int32_t result, int window, const char* caption);

// The text CheckDXResult shows for a result (the generic text for one no row holds);
// the generic text lies in a buffer the next call overwrites.
const char* DXResultText(int32_t result);

// The short drawing-result name, or null for 0; a code not in the table gives a generic
// text with its number, in a buffer the next call overwrites.
const char* GetDDErrorText(int32_t result);
