#include "media/sound/sound_manager.h"

// Standing in until the sound manager is built: there is none.
int CreateSoundManager()
{
    return 1;
}

// Standing in: no sound manager, nothing to load or free.
void DestroySoundManager()
{
}

// Standing in: no sound manager, nothing to load or free.
void LoadMenuSounds()
{
}

// Standing in: no sound manager, nothing to load or free.
void FreeMenuSounds()
{
}

// Standing in: no sound manager, nothing to load or free.
void LoadFrontEndSounds()
{
}

// Standing in: no sound manager, nothing to load or free.
void LoadGlobalSounds()
{
}

// Standing in: no sound manager, nothing to load or free.
void FreeGlobalSounds()
{
}

// Standing in: no sound manager, nothing to load or free.
void FreeLocalSounds()
{
}

// Standing in: no sound manager, nothing to load.
void LoadCourseSounds()
{
}

// Standing in until the sound manager is built: none exists.
SoundManager* TheSoundManager;

// Standing in until the sound manager is built: the menu sounds are never loaded.
SampleLibrary* MenuSoundLibrary = nullptr;

// Standing in until the sound manager is built: no ambience to play.
void UpdateAmbience()
{
}

// Standing in: no listener and no loops.
void SetSoundListener(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

void MuteAmbientLoops()
{
}

// Standing in until the sound manager is built: no click.
void PlayMenuSound(const InputState*)
{
}

// Standing in until the sound manager is built: no timers.
void RestartAmbientTimers()
{
}

std::vector<Effect3DCall> Effect3DCallsForTest;

// Standing in until the effects are built: the call is only recorded.
void PlayEffect3D(int sample, int volume, int x, int height, int z)
{
    Effect3DCallsForTest.push_back({sample, volume, x, height, z});
}
