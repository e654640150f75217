/*
 * Loads and frees the sample libraries, runs the rain, wind and weather loops from them and plays
 * effects at the player's effects volume. An effect number goes through EffectSample to a library
 * record, then to PlaySample with its volume scaled. CreateSoundManager must come first, and the
 * global library before the course's, since the weather loop plays a global sample. A loop has to
 * stop before the library behind it is freed; FreeLocalSounds and FreeGlobalSounds keep that
 * order.
 */
#include "media/sound/sound_manager.h"

#include "host/sound/sound.h"
#include "host/window/virtual_keys.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/core/memory.h"
#include "session/game_options.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_map.h"

#include <algorithm>
#include <cstdio>

SoundManager* TheSoundManager = nullptr;
// Kept outside the manager's record: DestroySoundManager leaves it alone, and FreeMenuSounds
// releases it.
SampleLibrary* MenuSoundLibrary = nullptr;

namespace {

constexpr int GLOBAL_RAIN_LOOP = 32;
constexpr int LOCAL_WIND_LOOP = 7;

void StopLoop(HostSoundBuffer** loop)
{
    StopSample(*loop);
    *loop = nullptr;
}

int Scaled(int volume)
{
    // Volumes out of range are clamped first. With the option at 255 the scale is 254, so volume
    // 128 gives 128 * 254 / 255 = 127.
    return (std::clamp(volume, 0, 255) * EffectsScale()) / 255;
}

}  // namespace

int CreateSoundManager()
{
    if (!TheSoundSystem)
        return 0;
    auto* m = static_cast<SoundManager*>(MemNew(sizeof(SoundManager)));
    if (!m)
        return 1;
    *m = SoundManager{};
    m->commentator = 2;
    m->phraseCategory = 43;
    m->speech = TheSoundSystem->speech;
    // The write pointer at the first entry means an empty queue.
    m->queueWrite = m->queue;
    m->queueEnd = m->queue + EFFECT_QUEUE_SIZE;
    m->openingCommentRequest = 1;
    TheSoundManager = m;
    return 0;
}

void DestroySoundManager()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    m->speech = nullptr;
    // Both calls reach the record through TheSoundManager, so the pointer is cleared after them.
    FreeLocalSounds();
    FreeGlobalSounds();
    TheSoundManager = nullptr;
    MemFree(m);
}

void LoadMenuSounds()
{
    if (!TheSoundManager)
        return;
    (void)Set3DListener(0);
    FreeSampleLibrary(MenuSoundLibrary);
    MenuSoundLibrary = LoadSampleLibrary("SFX\\MENU");
}

void FreeMenuSounds()
{
    FreeSampleLibrary(MenuSoundLibrary);
    MenuSoundLibrary = nullptr;
}

int LoadFrontEndSounds()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return 0;
    FreeLocalSounds();
    (void)Set3DListener(0);
    m->localLibrary = LoadSampleLibrary("SFX\\FeLOCAL");
    return m->localLibrary ? 0 : 1;
}

int LoadGlobalSounds()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return 0;
    FreeGlobalSounds();
    (void)Set3DListener(1);
    m->globalLibrary = LoadSampleLibrary("SFX\\GLOBAL");
    if (!m->globalLibrary)
        return 1;
    // Sample 32 exists from a count of 33 up; a shorter library leaves the rain loop null and
    // still counts as loaded.
    if (m->globalLibrary->head.count > GLOBAL_RAIN_LOOP)
        m->rainLoop = StartSampleLoop(LibrarySample(m->globalLibrary, GLOBAL_RAIN_LOOP));
    return 0;
}

int LoadCourseSounds()
{
    SoundManager* m = TheSoundManager;
    if (!m || !CurrentCourse)
        return 0;
    FreeLocalSounds();
    (void)Set3DListener(1);
    char name[PATH_BUFFER_SIZE];
    std::snprintf(name, sizeof name, "%s%s", CurrentCourse->folder ? CurrentCourse->folder : "", "\\AMBSFX");
    m->localLibrary = LoadSampleLibrary(name);
    if (!m->localLibrary)
        return 1;
    // Without a hole map the kind is 2 and global sample 34 plays; kind 0 plays 39, and other
    // kinds start no weather loop.
    const int kind = CurrentHoleMap ? CurrentHoleMap->ambience : 2;
    if (kind == 0)
        m->weatherLoop = StartSampleLoop(LibrarySample(m->globalLibrary, 39));
    else if (kind == 2)
        m->weatherLoop = StartSampleLoop(LibrarySample(m->globalLibrary, 34));
    if (m->localLibrary->head.count > LOCAL_WIND_LOOP)
        m->windLoop = StartSampleLoop(LibrarySample(m->localLibrary, LOCAL_WIND_LOOP));
    return 0;
}

void FreeLocalSounds()
{
    SoundManager* m = TheSoundManager;
    if (!m || !m->localLibrary)
        return;
    StopLoop(&m->weatherLoop);
    StopLoop(&m->windLoop);
    FreeSampleLibrary(m->localLibrary);
    m->localLibrary = nullptr;
}

void FreeGlobalSounds()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    if (m->globalLibrary) {
        // The weather loop plays a global sample although LoadCourseSounds starts it, so it must
        // stop here too.
        StopLoop(&m->weatherLoop);
        StopLoop(&m->rainLoop);
        FreeSampleLibrary(m->globalLibrary);
        m->globalLibrary = nullptr;
    }
    (void)Set3DListener(0);
}

int EffectsScale()
{
    return (std::clamp(static_cast<int>(GameOptions.effectsVolume), 0, 255) * 255) / 256;
}

SampleRecord* EffectSample(int sample)
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return nullptr;
    if (sample >= 0 && sample <= 42)
        return LibrarySample(m->globalLibrary, sample);
    // Local numbers are offset by 100: 103 is local sample 3. The gap from 43 to 99 names nothing.
    if (sample >= 100 && sample <= 107)
        return LibrarySample(m->localLibrary, sample - 100);
    return nullptr;
}

void PlayEffect(int sample, int volume, int pan)
{
    SampleRecord* r = EffectSample(sample);
    if (!r)
        return;
    // PlayEffect3D may have left this same buffer in positioned mode, which would place the sound
    // in space.
    if (r->buffer3D)
        (void)HostSet3DMode(r->buffer3D, DS3DMODE_DISABLE, DS3D_DEFERRED);
    (void)PlaySample(r, 0, 0, Scaled(volume), pan);
}

std::vector<Effect3DCall> Effect3DCallsForTest;

void PlayEffect3D(int sample, int volume, int x, int y, int z)
{
    // Recorded before the sample lookup, so calls are kept even without a sound manager.
    if (Effect3DCallsForTest.size() < 64)
        Effect3DCallsForTest.push_back({sample, volume, x, y, z});
    SampleRecord* r = EffectSample(sample);
    if (!r)
        return;
    // The height goes to the device as 0; y reaches just the test record.
    if (r->buffer3D) {
        (void)HostSet3DMode(r->buffer3D, DS3DMODE_NORMAL, DS3D_DEFERRED);
        (void)HostSet3DPosition(r->buffer3D, static_cast<float>(x), 0.0f, static_cast<float>(z), DS3D_DEFERRED);
    }
    (void)PlaySample(r, 0, 0, Scaled(volume), 0);
}

void PlayMenuSample(int sample)
{
    (void)PlaySample(LibrarySample(MenuSoundLibrary, sample), 0, 0, EffectsScale(), 0);
}

void PlayMenuSound(const InputState* input)
{
    if (!input)
        return;
    const int keys[] = {1, 2, HOST_KEY_RETURN};
    for (int k : keys)
        if (input->keys[k].state & KEY_PRESSED) {
            // One click per frame, even when two of these keys go down together.
            PlayMenuSample(1);
            return;
        }
}

HostSoundBuffer* StartSampleLoop(SampleRecord* record)
{
    if (!record)
        return nullptr;
    if (record->buffer3D)
        (void)HostSet3DMode(record->buffer3D, DS3DMODE_DISABLE, DS3D_IMMEDIATE);
    return PlaySample(record, 0, 1, 0, 0);
}

