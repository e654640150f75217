#include "media/sound/sound.h"

// Standing in until the sound system is built: runs as without a sound device.
int InitSound()
{
    return 0;
}

// Standing in: nothing was started.
void ShutdownSound()
{
}

// Standing in: there is no sound to switch.
void EnableSound(int /*on*/)
{
}

// Standing in: no device.
int HasSoundSystem()
{
    return 0;
}

// Standing in: there is no listener.
void Set3DListener(int /*on*/)
{
}
