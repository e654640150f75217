#include "media/sound/effects.h"

// Standing in until the sound effects are built: there is no sound manager to queue in.
void QueueEffect3D(int, int, int, int, int, int) {}
