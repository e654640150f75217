// The audio screen with a sound device that mixes to memory and the front end's local
// sounds: what each control writes, the previews at the new volumes, the speakers
// reaching the device, and the audio icon.
#include "frontend/controls/buttons.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/audio_screen.h"
#include "host/system/backend.h"
#include "host/sound/sound.h"
#include "host/window/virtual_keys.h"
#include "media/movies/movie_player.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"
#include "tools/sampledata/avi_writer.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/movie_files.h"
#include "tools/sampledata/sound_files.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class AudioScreenTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        unsetenv("BIRDWOOD_SOUND");
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        // Two local samples long enough to sound through a test's frames.
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        for (int i = 0; i < 2; i++)
            entries.push_back(AppendSample(data, std::vector<uint8_t>(44100 * 2, static_cast<uint8_t>(40 + i)), 16,
                                           22050));
        std::string error;
        const std::string root = files->install.hdRoot;
        ASSERT_TRUE(WriteBytes(root + "SFX/FeLOCAL.DSL", SampleLibraryFileBytes(entries, "SFX\\FeLOCAL.SMP"), &error) &&
                    WriteBytes(root + "SFX/FeLOCAL.SMP", data, &error))
            << error;
    }
    void TearDown() override
    {
        SetupScreensTest::TearDown();
        DestroySoundManager();
        ShutdownSound();
        ResetSoundForTest();
    }
    void StartSound()
    {
        ASSERT_EQ(InitSound(), 0);
        ASSERT_EQ(CreateSoundManager(), 0);
        ASSERT_EQ(LoadFrontEndSounds(), 0);
    }
    AudioOptionsScreen* Open()
    {
        Build(false);
        EnterScreen(shell.audioScreen);
        Frame();
        return static_cast<AudioOptionsScreen*>(shell.audioScreen);
    }
    static HostSoundBuffer* Local(int i) { return LibrarySample(TheSoundManager->localLibrary, i)->buffer; }
    static bool Playing(HostSoundBuffer* b)
    {
        uint32_t status = 0;
        return b && HostGetSoundStatus(b, &status) == DS_OK && (status & DSBSTATUS_PLAYING);
    }
    static int32_t Volume(HostSoundBuffer* b)
    {
        int32_t v = 1;
        return HostGetSoundVolume(b, &v) == DS_OK ? v : 1;
    }
    // A press on the slider's track at offset along it, then the release.
    void ClickTrack(const Slider* slider, int offset)
    {
        ClickAt(slider->x + 31 + offset, slider->y + 26 + 5);
    }
    void ClickArrow(const OptionSelector* selector, bool right)
    {
        const HotSpot* arrow = right ? selector->arrows.right : selector->arrows.left;
        ClickAt(arrow->x + 4, arrow->y + 5);
    }
};

TEST_F(AudioScreenTest, TheSlidersWriteTheirVolumesAndPreviewThem)
{
    StartSound();
    GameOptions.effectsVolume = 200;
    GameOptions.crowdVolume = 17;
    GameOptions.speechVolume = 100;
    AudioOptionsScreen* s = Open();
    EXPECT_EQ(GameOptions.crowdVolume, GameOptions.effectsVolume) << "the crowd follows the effects at once";
    ClickTrack(s->effectsSlider, 55);
    EXPECT_EQ(GameOptions.effectsVolume, SliderGetValue(s->effectsSlider));
    EXPECT_LT(GameOptions.effectsVolume, 200);
    EXPECT_EQ(GameOptions.crowdVolume, GameOptions.effectsVolume);
    // Resting on the slider: local sample 1 at the new effects volume.
    EXPECT_TRUE(Playing(Local(1)));
    EXPECT_EQ(Volume(Local(1)), SoundAttenuation(EffectsScale()));
    EXPECT_FALSE(Playing(Local(0)));

    ClickTrack(s->commentarySlider, 100);
    EXPECT_EQ(GameOptions.speechVolume, SliderGetValue(s->commentarySlider));
    EXPECT_TRUE(Playing(Local(0)));
    EXPECT_EQ(Volume(Local(0)), SoundAttenuation(GameOptions.speechVolume));

    ClickTrack(s->musicSlider, 55);
    EXPECT_EQ(GameOptions.movieVolume, SliderGetValue(s->musicSlider));
    EXPECT_GT(GameOptions.movieVolume, 1000);
    EXPECT_LT(GameOptions.movieVolume, 1500);
}

TEST_F(AudioScreenTest, ASpeakerChoiceReachesTheDeviceAndTheWords)
{
    StartSound();
    GameOptions.soundSelectorA = DSSPEAKER_STEREO;
    GameOptions.commentator = 0;
    AudioOptionsScreen* s = Open();
    // HEADPHONES, MONO, STEREO, SURROUND, QUAD.
    ClickArrow(s->speakerSelector, false);
    EXPECT_STREQ(OptionSelectorCurrentText(s->speakerSelector), "MONO");
    EXPECT_EQ(GameOptions.soundSelectorA, DSSPEAKER_MONO);
    EXPECT_EQ(HostSpeakerConfig(), DSSPEAKER_MONO);
    ClickArrow(s->commentatorSelector, false);
    EXPECT_STREQ(OptionSelectorCurrentText(s->commentatorSelector), "NONE");
    EXPECT_EQ(GameOptions.commentator, 3);
    MoveTo(5, 5);
    Frame();
    EXPECT_TRUE(SaveTestFrame("fe-audio", screen->Colours(), 640, 480));
}

TEST_F(AudioScreenTest, TheAudioIconNeedsASoundSystem)
{
    struct {
        bool sound;
        bool focused;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        if (c.sound)
            StartSound();
        if (!shellBuilt)
            Build(false);
        EnterScreen(shell.gameTypeScreen);
        Frame();
        ImageButton* icon = shell.iconButtons[ScreenTypeAudio];
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(!InNormalFamily(icon->state), c.focused) << c.sound;
        if (c.sound) {
            ClickAt(icon->x + (icon->width / 2), icon->y + (icon->height / 2));
            EXPECT_EQ(shell.gameTypeScreen->next, shell.audioScreen) << "the icon opens the screen";
        }
        current->Leave();
        current = nullptr;
    }
}

struct MusicSeen {
    int32_t volume;    // the music's attenuation as last set
    int32_t word;      // GameOptions.movieVolume
    uint32_t stopped;  // the music's sound is paused
};
std::vector<MusicSeen> g_musicSeen;

TEST_F(AudioScreenTest, TheMenuMusicFollowsTheMusicVolume)
{
    std::string error;
    const std::string folder = files->install.cdRoot + "SFX/MMENU/INTRO";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteBytes(folder + "/menusnd.AVI", BuildAviFile(MenuMusicPlan()), &error)) << error;
    StartSound();
    Build(false);
    ASSERT_TRUE(IsMovieReady(shell.musicMovie));
    // Through the loop: to the audio screen, its slider near 1000 for a few frames, then at
    // its top, then at the bottom, then at its top again. The screen writes the word from
    // its slider in each frame; each look sees the slider of the three frames before.
    g_musicSeen.clear();
    SetFrontEndFrameHookForTest([](FrontEndShell* shell) {
        static int frame = 0;
        if (shell->currentScreen != shell->audioScreen) {
            frame = 0;
            shell->currentScreen->next = shell->audioScreen;
            return;
        }
        frame++;
        if (frame % 3 == 0)
            g_musicSeen.push_back({shell->musicMovie->volume, GameOptions.movieVolume, shell->musicMovie->soundStopped.load()});
        const int slider = frame < 3 ? 1000 : (frame < 6 || frame >= 9 ? 2500 : 0);
        SliderSetValue(static_cast<AudioOptionsScreen*>(shell->audioScreen)->musicSlider, slider);
        if (frame == 12)
            shell->leaveRequested = 1;
    });
    // Leaving the loop saves the settings below the folder the game runs in: the test's own.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directories(files->install.folder + "/DATA");
    std::filesystem::current_path(files->install.folder);
    (void)RunFrontEndLoop(&shell);
    std::filesystem::current_path(previous);
    const struct {
        int32_t word;
        bool paused;
    } expected[] = {{1000, false}, {2500, false}, {0, true}, {2500, false}};
    ASSERT_EQ(g_musicSeen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(g_musicSeen[i].word, expected[i].word, 25);
        EXPECT_EQ(g_musicSeen[i].stopped != 0, expected[i].paused) << "paused at volume 0 alone";
        if (!expected[i].paused) {
            EXPECT_EQ(g_musicSeen[i].volume, g_musicSeen[i].word - 2500);
        }
    }
}

}  // namespace
