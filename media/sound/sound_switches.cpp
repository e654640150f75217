#include "media/sound/sound_switches.h"

#include "media/commentary/speech_streamer.h"
#include "media/sound/sound.h"

namespace {
int g_speech = 1;
}

void EnableEffects(int on)
{
    if (!TheSoundSystem)
        return;
    if (on != 0)
        TheSoundSystem->flags.fetch_or(SOUND_FLAG_EFFECTS);
    else
        TheSoundSystem->flags.fetch_and(~SOUND_FLAG_EFFECTS);
}

void EnableSpeech(int on)
{
    g_speech = on;
    if (TheSoundSystem)
        SetStreamerEnabled(TheSoundSystem->speech, on);
}

int EffectsEnabled()
{
    return (TheSoundSystem && (TheSoundSystem->flags.load() & SOUND_FLAG_EFFECTS)) ? 1 : 0;
}

int SpeechEnabled()
{
    return g_speech;
}
