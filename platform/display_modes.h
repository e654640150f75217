// The display driver and mode chosen for the in-game display.
// Stands in until the display-mode code lands: no drivers are known yet.
#pragma once

// The driver named by the install key's game-driver value, else 0.
int GetGameDriver();

// The driver's stored or first usable mode, else -1.
int GetGameMode(int driver);
