// Standing in until the sound manager is built: without a sound manager both do nothing.
#include "media/sound_manager.h"

void LoadCourseSounds()
{
}

void FreeLocalSounds()
{
}
