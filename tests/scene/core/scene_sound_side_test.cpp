// What the player sees on the right is heard on the right: the listener that the game
// places at its camera, against the display library's own projection of the same view.
#include "host/sound/sound.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "platform/core/install_paths.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "session/game_options.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "tests/fixtures/install_registry.h"
#include "tests/scene/core/scene_fixture.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/sound_files.h"

namespace {

// Sets up a course view and a sound device kept in memory, then checks that the two agree on left
// and right. The fixture writes a small global sound library into a test install and loads it
// through the game's own path. The test hands one camera both to the display library and to the
// sound listener. It then plays an effect at points around the eye and compares the two output
// channels with the side of the screen each point projects to.
class SoundSide : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
        DisplayWindow = {0, 0, 640, 480, 1.0f, 1.0f};
        // ApplyViewWindow reaches the display library through this entry, so it must be set before
        // the test projects a point.
        LibraryEntries.SetDisplayWindow_ = SetDisplayWindow_;
        unsetenv("BIRDWOOD_SOUND");
        ResetSoundForTest();
        AddSoundDeviceForTest("Memory", "test");
        TheAppWindow = &record;
        // The key has to exist before ReadInstallPaths looks for the install.
        install.WriteInstallKey();
        ASSERT_EQ(ReadInstallPaths(), 0);
        // A global library of steady tones.
        std::vector<uint8_t> data;
        std::vector<SampleEntry> entries;
        // Constant bytes give a steady level, so the first rendered values can be compared without
        // regard to a waveform's phase.
        for (int i = 0; i < 43; ++i)
            entries.push_back(AppendSample(data, std::vector<uint8_t>(4000, 0x20), 16, 22050));
        std::string error;
        ASSERT_TRUE(WriteBytes(install.hdRoot + "SFX/GLOBAL.DSL", SampleLibraryFileBytes(entries, "SFX\\G.SMP"), &error));
        ASSERT_TRUE(WriteBytes(install.hdRoot + "SFX/G.SMP", data, &error));
        GameOptions.effectsVolume = 255;
        ASSERT_EQ(InitSound(), 0);
        ASSERT_EQ(CreateSoundManager(), 0);
        ASSERT_EQ(LoadGlobalSounds(), 0);
    }
    void TearDown() override
    {
        DestroySoundManager();
        ShutdownSound();
        ResetSoundForTest();
        CloseInstallKey();
        TheAppWindow = nullptr;
        LibraryEntries.SetDisplayWindow_ = nullptr;
        ResetCameraGlobals();
        ResetGameOptions();
        SceneFixture::TearDown();
    }
    TestInstall install{"sound-side"};
    AppWindow record{};
};

}  // namespace

TEST_F(SoundSide, AnEffectOnTheRightHalfOfTheScreenIsLouderOnTheRight)
{
    const int32_t eyeX = 14000, eyeZ = 14000, eyeH = 300;
    for (int yaw : {0, 700, 1024, 2048, 3300}) {
        TheCamera = {-eyeX, eyeH, -eyeZ, 0, static_cast<int16_t>(yaw), 0};
        CameraPosition = {eyeX, eyeH, eyeZ};
        // A full turn is 4096 in yaw and 65536 here: 1024 becomes 16384, a quarter turn.
        CameraYaw16 = yaw * 16;
        CameraPitch16 = 0;
        ApplyViewWindow(1);
        SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, 0, yaw, 0);
        // Points around the eye: those the library shows are heard on their side.
        int seen = 0;
        // Sixteen steps of 22.5 degrees make a full circle of radius 2000 around the eye.
        for (int k = 0; k < 16; ++k) {
            const double a = k * 3.14159265 / 8;
            const int32_t x = eyeX + static_cast<int32_t>(2000 * std::cos(a));
            const int32_t z = eyeZ + static_cast<int32_t>(2000 * std::sin(a));
            float sx = 0, sy = 0, depth = 0;
            // Game units become library units by 8192 / 440, and Z runs backwards from 524288. A
            // height of 100 gives 1861 after integer division.
            ConvertToScreen_(static_cast<float>((x * 8192) / 440), static_cast<float>(524288 - (z * 8192) / 440),
                             static_cast<float>((100 * 8192) / 440), &sx, &sy, &depth);
            // Points behind the eye, off the screen or within 40 pixels of the centre column have
            // no clear side to test.
            if (depth <= 0 || sx < 0 || sx >= 640 || std::fabs(sx - 320) < 40)
                continue;
            ++seen;
            // Silences the previous point's effect, which would otherwise mix into this one's
            // output.
            for (uint32_t i = 0; i < 43; ++i)
                StopSample(TheSoundManager->globalLibrary->table[i].buffer);
            PlayEffect3D(1, 255, x, 0, z);
            SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, 0, yaw, 0);
            std::vector<int16_t> out;
            RenderSoundForTest(1, out);
            const bool rightHalf = sx > 320;
            ASSERT_NE(out[0], 0);
            EXPECT_EQ(std::abs(out[1]) > std::abs(out[0]), rightHalf)
                << "yaw " << yaw << " point " << x << "," << z << " on screen at " << sx;
        }
        // Keeps a yaw from passing with nearly all its points skipped.
        EXPECT_GT(seen, 1) << "yaw " << yaw;
    }
}
