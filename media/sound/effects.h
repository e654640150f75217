// Sound effects of the game: the deferred effect queue played back with the flight.
#pragma once

// Appends one effect keyed to a trajectory point; nothing without a sound manager.
void QueueEffect3D(int sample, int key, int volume, int x, int height, int z);
