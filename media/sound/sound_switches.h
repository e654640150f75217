// The sound-effects and speech switches.
// Stands in until the sound code lands: the switches are only remembered.
#pragma once

void EnableEffects(int on);
void EnableSpeech(int on);

// The last values set, 1 at start.
int EffectsEnabled();
int SpeechEnabled();
