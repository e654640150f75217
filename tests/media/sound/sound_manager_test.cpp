/*
 * Exercises the sound manager from loading its libraries to playing effects and loops, judged by
 * the state of the buffers in the memory-mixing host. An effect number leads to a sample record in
 * the global or the local library, whose buffer then takes the volume, 3D mode and playing state
 * that the tests read back. The loops are pointers to buffers inside those libraries, so freeing a
 * library has to clear them as well. Menu sounds live in a library of their own beside the
 * manager.
 */
#include "tests/media/sound/manager_fixture.h"

#include "media/sound/session_sounds.h"
#include "platform/core/input.h"
#include "media/sound/sound_switches.h"
#include "session/game_options.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_map.h"


// Numbers 0 to 42 index the global library, and 100 to 107 the local one after 100 is taken off,
// so 107 is local sample 7. Numbers in the gap, past the end or below zero give null.
TEST_F(SoundManagerTest, EffectNumbersNameTheGlobalAndLocalSamples)
{
    EnterGame();
    struct {
        int number;
        HostSoundBuffer* buffer;
    } cases[] = {
        {0, TheSoundManager->globalLibrary->table[0].buffer},   {42, TheSoundManager->globalLibrary->table[42].buffer},
        {43, nullptr},                                           {99, nullptr},
        {100, TheSoundManager->localLibrary->table[0].buffer},  {107, TheSoundManager->localLibrary->table[7].buffer},
        {108, nullptr},                                          {-1, nullptr},
    };
    for (auto c : cases) {
        SampleRecord* r = EffectSample(c.number);
        EXPECT_EQ(r ? r->buffer : nullptr, c.buffer) << c.number;
    }
    PlayEffect(42, 255, 0);
    EXPECT_EQ(Playing(TheSoundManager->globalLibrary->table[42].buffer), 1);
    PlayEffect3D(100, 255, 10, 0, 10);
    EXPECT_EQ(Playing(TheSoundManager->localLibrary->table[0].buffer), 1);
}

TEST_F(SoundManagerTest, TheEffectsVolumeScalesEveryEffect)
{
    EnterGame();
    HostSoundBuffer* b = TheSoundManager->globalLibrary->table[5].buffer;
    // The attenuations are those of volumes 254, 0, 126 and 127. Full option and full volume
    // together still lose one step, which is why the first row expects -1 and not 0.
    struct {
        int option, volume;
        int32_t attenuation;
    } cases[] = {{255, 255, -1}, {0, 255, -10000}, {255, 127, -507}, {128, 255, -500}};
    for (auto c : cases) {
        GameOptions.effectsVolume = static_cast<int16_t>(c.option);
        PlayEffect(5, c.volume, 0);
        EXPECT_EQ(Volume(b), c.attenuation) << c.option << " " << c.volume;
        StopSample(b);
    }
    // 99 is neither of the modes expected below, so a call that writes nothing is noticed.
    uint32_t mode = 99;
    // Deferred 3D settings take effect at the commit, so the mode is read after it.
    ASSERT_EQ(HostCommitDeferredSettings(), DS_OK);
    ASSERT_EQ(HostGet3DMode(b, &mode), DS_OK);
    EXPECT_EQ(mode, DS3DMODE_DISABLE);  // an effect without a place sounds centred
    // The same buffer serves both kinds of play, so a placed effect has to switch its 3D
    // processing back on.
    PlayEffect3D(5, 255, 100, 0, 200);
    ASSERT_EQ(HostCommitDeferredSettings(), DS_OK);
    ASSERT_EQ(HostGet3DMode(b, &mode), DS_OK);
    EXPECT_EQ(mode, DS3DMODE_NORMAL);
}

TEST_F(SoundManagerTest, LibrariesAndLoopsComeAndGoInTheGamesOrder)
{
    LoadMenuSounds();
    ASSERT_NE(MenuSoundLibrary, nullptr);
    EXPECT_EQ(MenuSoundLibrary->table[0].buffer3D, nullptr);  // front-end libraries pan
    ASSERT_EQ(LoadFrontEndSounds(), 0);
    EXPECT_NE(TheSoundManager->localLibrary, nullptr);
    FreeLocalSounds();
    EXPECT_EQ(TheSoundManager->localLibrary, nullptr);

    // Set before EnterGame, because loading chooses the weather loop; kind 0 gives global sample
    // 39.
    map.ambience = 0;
    EnterGame();
    SoundManager* m = TheSoundManager;
    EXPECT_NE(m->globalLibrary->table[0].buffer3D, nullptr);
    // Loops start silent with their 3D processing off.
    for (HostSoundBuffer* loop : {m->rainLoop, m->weatherLoop, m->windLoop}) {
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(Playing(loop), 1);
        EXPECT_EQ(Volume(loop), -10000);
        uint32_t mode = 99;
        ASSERT_EQ(HostGet3DMode(loop, &mode), DS_OK);
        EXPECT_EQ(mode, DS3DMODE_DISABLE);
    }
    EXPECT_EQ(m->rainLoop, m->globalLibrary->table[32].buffer);
    EXPECT_EQ(m->weatherLoop, m->globalLibrary->table[39].buffer);
    EXPECT_EQ(m->windLoop, m->localLibrary->table[7].buffer);
    HostSoundBuffer* weather = m->weatherLoop;
    HostSoundBuffer* wind = m->windLoop;
    // The weather loop is dropped here although its buffer belongs to the global library, since
    // the next hole may have another ambience. The rain loop stays until the global library goes.
    FreeLocalSounds();  // the hole ends
    EXPECT_EQ(m->weatherLoop, nullptr);
    EXPECT_EQ(m->windLoop, nullptr);
    EXPECT_NE(m->rainLoop, nullptr);
    (void)weather;
    (void)wind;
    FreeGlobalSounds();  // the game ends
    EXPECT_EQ(m->rainLoop, nullptr);
    EXPECT_EQ(m->globalLibrary, nullptr);
    EXPECT_EQ(TheSoundSystem->listener, 0);
    DestroySoundManager();
    FreeMenuSounds();
    EXPECT_EQ(TheSoundManager, nullptr);
    EXPECT_EQ(MenuSoundLibrary, nullptr);
}

TEST_F(SoundManagerTest, TheHolesAmbienceKindChoosesTheWeatherLoop)
{
    struct {
        uint8_t kind;
        int sample;  // -1 none
    } cases[] = {{0, 39}, {1, -1}, {2, 34}, {3, -1}};
    (void)Set3DListener(1);
    // The global library stays loaded over all rows. Just the course's sounds are loaded and freed
    // for each, and loading them chooses the loop again from map.ambience.
    ASSERT_EQ(LoadGlobalSounds(), 0);
    for (auto c : cases) {
        map.ambience = c.kind;
        ASSERT_EQ(LoadCourseSounds(), 0);
        HostSoundBuffer* expected = c.sample < 0 ? nullptr : TheSoundManager->globalLibrary->table[c.sample].buffer;
        EXPECT_EQ(TheSoundManager->weatherLoop, expected) << int(c.kind);
        FreeLocalSounds();
    }
}

TEST_F(SoundManagerTest, RainLoopVolumeFollowsTheRainLevel)
{
    EnterGame();
    // Levels 5 and 10 stand for volumes 63 and 127, which the scale of 254/255 takes to 62 and
    // 126. Off silences the loop at level 10, and level 0 silences it while on.
    struct {
        uint8_t level;
        int on;
        int32_t attenuation;
    } cases[] = {{5, 1, SoundAttenuation((63 * 254) / 255)},
                 {10, 1, SoundAttenuation((127 * 254) / 255)},
                 {10, 0, -10000},
                 {0, 1, -10000}};
    for (auto c : cases) {
        TheSoundManager->rainLevel = c.level;
        SetRainLoopVolume(c.on);
        EXPECT_EQ(Volume(TheSoundManager->rainLoop), c.attenuation) << int(c.level) << c.on;
    }
}

TEST_F(SoundManagerTest, WithoutADeviceThereIsNoManagerAndNothingHappens)
{
    // The manager goes before the system it plays on. A missing system is then no error: creation
    // answers 0 but makes nothing, and the calls below have to cope with a null manager.
    DestroySoundManager();
    ShutdownSound();
    EXPECT_EQ(CreateSoundManager(), 0);
    EXPECT_EQ(TheSoundManager, nullptr);
    LoadMenuSounds();
    EXPECT_EQ(LoadGlobalSounds(), 0);
    PlayEffect(1, 255, 0);
    UpdateAmbience();
    SetRainLoopVolume(1);
    EXPECT_EQ(MenuSoundLibrary, nullptr);
}

TEST_F(SoundManagerTest, WithoutASpeechStreamerTheManagerIsStillMade)
{
    DestroySoundManager();
    // Kept and put back at the end, so that teardown finds the system as it was built.
    SpeechStreamer* speech = TheSoundSystem->speech;
    TheSoundSystem->speech = nullptr;
    EXPECT_EQ(CreateSoundManager(), 0);
    EXPECT_NE(TheSoundManager, nullptr);
    TheSoundSystem->speech = speech;
}

TEST_F(SoundManagerTest, MenuSoundsClickOnButtonsAndEnter)
{
    LoadMenuSounds();
    ASSERT_NE(MenuSoundLibrary, nullptr);
    HostSoundBuffer* click = MenuSoundLibrary->table[1].buffer;
    InputState input{};
    PlayMenuSound(&input);
    EXPECT_EQ(Playing(click), 0);
    // The virtual keys of the left and right mouse buttons and Enter. The input is cleared before
    // each and the click stopped after it, so a playing click comes from the key under test.
    for (int key : {1, 2, 0x0D}) {
        input = InputState{};
        input.keys[key].state = KEY_PRESSED | KEY_HELD;
        PlayMenuSound(&input);
        EXPECT_EQ(Playing(click), 1) << key;
        EXPECT_EQ(Volume(click), -1);
        StopSample(click);
    }
    input = InputState{};
    input.keys[1].state = KEY_HELD;  // held, not pressed this frame
    PlayMenuSound(&input);
    EXPECT_EQ(Playing(click), 0);
}
