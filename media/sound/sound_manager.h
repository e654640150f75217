// The game's sound manager: the three sample libraries loaded at any time (global effects
// while a game is shown; the front end's or the current course's local library; the menu
// library), effects by number with the effects volume applied, and the state the effect
// queue, the ambience and the commentary keep between calls. One record from program
// start to end; none without a sound device, and then every call does nothing.
#pragma once

#include "media/sound/ambience.h"
#include "media/sound/effects.h"

#include <cstdint>
#include <vector>

struct HostSoundBuffer;
struct InputState;
struct SampleLibrary;
struct SampleRecord;
struct SpeechStreamer;

struct SoundManager {
    SampleLibrary* globalLibrary;  // "SFX\GLOBAL" while a game is shown
    SampleLibrary* localLibrary;   // "SFX\FeLOCAL" or the course's ambience
    uint32_t queueSuppressed;      // nonzero: the effect queue is neither filled nor cleared
    HostSoundBuffer* windLoop;     // local sample 7
    HostSoundBuffer* weatherLoop;  // global sample 39 or 34
    HostSoundBuffer* rainLoop;     // global sample 32
    SpeechStreamer* speech;        // the device layer's; not owned
    int8_t commentator;            // last opened commentator library; 2 none
    uint8_t phraseCategory;        // 43 the empty category
    QueuedEffect queue[EFFECT_QUEUE_SIZE];
    QueuedEffect* queueWrite;      // next free entry
    QueuedEffect* queueEnd;        // one past the last entry
    uint32_t nextAmbientTime;      // game time, ms
    uint32_t nextWeatherTime;
    uint32_t nextThunderTime;
    uint8_t rainLevel;             // 0, 5 or 10; thunder with a screen flash at 10
    uint8_t flashRequest;          // set with a thunder clap, cleared after the lightning frame
    uint8_t openingCommentRequest; // the next idle remark is the opening weather remark
};

// Null while there is no sound manager.
extern SoundManager* TheSoundManager;

// The menu sounds "SFX\MENU" (sample 1 the click); null while not loaded.
extern SampleLibrary* MenuSoundLibrary;

// Makes the manager when a sound device runs (commentary stays silent without a speech
// streamer); 0, or 1 when memory runs out.
int CreateSoundManager();
void DestroySoundManager();

void LoadMenuSounds();
void FreeMenuSounds();
// Each 0, or 1 when its library does not load (the game goes on without it).
int LoadFrontEndSounds();
int LoadGlobalSounds();
// The current course's ambience library, the hole's weather loop and the wind loop.
int LoadCourseSounds();
void FreeGlobalSounds();
void FreeLocalSounds();

// The effects volume: GameOptions' effects volume x 255 / 256, 0..254.
int EffectsScale();
// The library sample an effect number names: 0..42 global, 100..107 local; else null.
SampleRecord* EffectSample(int sample);
// An effect centred (volume scaled by the effects volume) or at the ground point (x, z).
void PlayEffect(int sample, int volume, int pan);
void PlayEffect3D(int sample, int volume, int x, int y, int z);
// Menu sample i at the effects volume, centred.
void PlayMenuSample(int sample);
// The click (menu sample 1) when a mouse button or Enter was pressed this frame.
void PlayMenuSound(const InputState* input);

// Starts a loop silent, its 3D processing off; the playing buffer or null.
HostSoundBuffer* StartSampleLoop(SampleRecord* record);

// For tests: the latest PlayEffect3D calls in order (the first 64 since the last clear).
struct Effect3DCall {
    int sample, volume, x, height, z;
};
extern std::vector<Effect3DCall> Effect3DCallsForTest;
