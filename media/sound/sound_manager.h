// The game's sound manager and its sample libraries for the menus, the front end and play.
#pragma once

#include <cstdint>
#include <vector>

struct InputState;
struct SampleLibrary;

// 0, or 1 on failure (the caller goes on without a sound manager).
int CreateSoundManager();
void DestroySoundManager();

void LoadMenuSounds();
void FreeMenuSounds();
void LoadFrontEndSounds();
void LoadGlobalSounds();
void FreeGlobalSounds();
void FreeLocalSounds();
// Loads the ambient sound library of the current course and its loops.
void LoadCourseSounds();

// The fields of the sound manager that the weather and the world view set.
struct SoundManager {
    uint8_t rainLevel;     // 0..10; thunder with a screen flash at 10
    uint8_t flashRequest;  // set with a thunder clap, cleared after the lightning frame
};

// Null while there is no sound manager.
extern SoundManager* TheSoundManager;

// The menu sounds "SFX\MENU" (sample 1 the click); null while there is no sound manager.
extern SampleLibrary* MenuSoundLibrary;

// The per-frame ambience, wind and weather sounds.
void UpdateAmbience();

// Puts the 3D listener at (x, 0, z) facing along the yaw; y, pitch and roll are not used.
void SetSoundListener(int32_t x, int32_t y, int32_t z, int32_t pitch, int32_t yaw, int32_t roll);
// Silences the ambient, weather and rain loops.
void MuteAmbientLoops();
// The click of a menu choice when the frame's input pressed a key or a button.
void PlayMenuSound(const InputState* input);
// The ambience's random effects wait from now again.
void RestartAmbientTimers();

// Plays an effect (0..42 global, 100..107 local) at (x, z) on the ground; the height is
// not used.
void PlayEffect3D(int sample, int volume, int x, int height, int z);

// For tests, while effects stand in: every PlayEffect3D call in order.
struct Effect3DCall {
    int sample, volume, x, height, z;
};
extern std::vector<Effect3DCall> Effect3DCallsForTest;
