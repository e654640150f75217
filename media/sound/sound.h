// The sound system: device, primary buffer, switches and the 3D listener.
#pragma once

// 0 on success or without a sound device, 1 on failure (after its own box).
[[nodiscard]] int InitSound();

// Releases everything of the sound system; nothing when it never started.
void ShutdownSound();

// The all-sound switch (the effects and speech switches: sound_switches.h).
void EnableSound(int on);

// 1 when the sound system has a device. Standing in until the device is built: none.
int HasSoundSystem();

// 1 enables the 3D listener, 0 releases it.
void Set3DListener(int on);
