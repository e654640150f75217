// The sound-effects and speech switches.
#pragma once

// Bit 30 of the sound system := (on != 0); nothing without a sound system.
void EnableEffects(int on);
// The speech streamer's switch: on nonzero speaks; 0 also stops speech and empties its queue.
void EnableSpeech(int on);

// Bit 30 of the sound system (0 without one); the last speech switch given, 1 at start.
int EffectsEnabled();
int SpeechEnabled();
