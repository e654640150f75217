#include "media/sound_manager.h"

// Standing in until the sound manager is built: none exists.
SoundManager* TheSoundManager;
