// The after-shot menu: continue, replay, rehit or drop, gimme, mulligan.
#pragma once

// Runs after a stroke of the current player; 1 when the player took a gimme, else 0.
int PostShotMenu();
