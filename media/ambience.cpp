#include "media/ambience.h"

// Standing in until the ambience is built: no loops, no listener.
void SetSoundListener(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

void UpdateAmbience()
{
}

void MuteAmbientLoops()
{
}
