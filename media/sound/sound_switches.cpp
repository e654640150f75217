#include "media/sound/sound_switches.h"

namespace {
int g_effects = 1;
int g_speech = 1;
}

void EnableEffects(int on)
{
    g_effects = on;
}

void EnableSpeech(int on)
{
    g_speech = on;
}

int EffectsEnabled()
{
    return g_effects;
}

int SpeechEnabled()
{
    return g_speech;
}
