// Display modes: the front-end (start) display and the in-game display of the 3D library,
// and the driver and mode chosen for the in-game display.
// Stands in until the display-mode code lands: no drivers are known yet.
#pragma once

// 0 when the display is set, 1 on failure.
[[nodiscard]] int SetStartDisplay();
[[nodiscard]] int SetGameDisplay();

// The driver named by the install key's game-driver value, else 0.
int GetGameDriver();

// The driver's stored or first usable mode, else -1.
int GetGameMode(int driver);
