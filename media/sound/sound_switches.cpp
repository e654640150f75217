/*
 * Sets and reads the effects bit with atomic operations, since another thread reads the same word
 * and its other bits must survive.
 */
#include "media/sound/sound_switches.h"

#include "media/sound/sound.h"

void EnableEffects(int on)
{
    if (!TheSoundSystem)
        return;
    if (on != 0)
        TheSoundSystem->flags.fetch_or(SOUND_FLAG_EFFECTS);
    else
        TheSoundSystem->flags.fetch_and(~SOUND_FLAG_EFFECTS);
}

int EffectsEnabled()
{
    return (TheSoundSystem && (TheSoundSystem->flags.load() & SOUND_FLAG_EFFECTS)) ? 1 : 0;
}
