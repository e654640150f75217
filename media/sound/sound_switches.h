// The sound-effects switch (the speech switch is the streamer's).
#pragma once

// Bit 30 of the sound system := (on != 0); nothing without a sound system.
void EnableEffects(int on);

// Bit 30 of the sound system (0 without one).
int EffectsEnabled();
