// Display modes: the front-end (start) display and the in-game display of the 3D library.
#pragma once

// 0 when the display is set, 1 on failure.
[[nodiscard]] int SetStartDisplay();
[[nodiscard]] int SetGameDisplay();
