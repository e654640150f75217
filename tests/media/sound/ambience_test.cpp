/*
 * Runs UpdateAmbience with the game clock standing at 50000 and the random numbers scripted, then
 * reads the buffers' state and the next due times. The count of unused draws shows which sounds
 * took their turn. One-shots, weather and thunder each have their own timer, so a test sets one in
 * the past to make it due or far ahead to keep it quiet. The wind's arithmetic and the restart of
 * the timers are checked directly.
 */
#include "tests/media/sound/manager_fixture.h"

#include "media/sound/session_sounds.h"
#include "platform/core/random.h"
#include "simulation/physics/wind.h"
#include "simulation/view/camera.h"

namespace {

class Ambience : public SoundManagerTest {
protected:
    void SetUp() override
    {
        // The base creates the sound manager, and EnterGame then loads the global and course
        // libraries the tests look into.
        SoundManagerTest::SetUp();
        EnterGame();
        AmbienceActive = 1;
        GameOptions.effectsOn = 1;
        SetGameTime(50000);
    }
    void TearDown() override
    {
        // The scripted numbers live in this fixture's vector, so the script is dropped before the
        // vector goes away.
        ScriptRandomForTest(nullptr, 0);
        ResetWind();
        CameraPosition = CameraPoint{};
        SoundManagerTest::TearDown();
    }
    // Every cell at this ambient level and height range; the camera over cell (10, 10).
    void GiveTiles(uint8_t level, int32_t low, int32_t high, int32_t cameraHeight)
    {
        tiles.assign(64 * 64, MapTile{});
        for (MapTile& t : tiles) {
            t.ambientLevel = level;
            t.lowHeight = low;
            t.highHeight = high;
        }
        map.width = 64;
        map.height = 64;
        // The map only borrows the vector's storage, so the pointer has to be set again after each
        // assign.
        map.tiles = tiles.data();
        // With cells 440 units wide, 4400 is the edge of cell 10 and 220 more reaches its middle.
        CameraPosition = CameraPoint{4400 + 220, cameraHeight, 4400 + 220};
    }
    void Script(std::vector<int> values)
    {
        // The values move into the member first, because the random source is given a pointer to
        // them and reads them after this call returns.
        script = std::move(values);
        ScriptRandomForTest(script.data(), static_cast<int>(script.size()));
    }
    HostSoundBuffer* Local(int i) { return TheSoundManager->localLibrary->table[i].buffer; }
    HostSoundBuffer* Global(int i) { return TheSoundManager->globalLibrary->table[i].buffer; }
    std::vector<MapTile> tiles;
    std::vector<int> script;
};

}  // namespace

TEST_F(Ambience, OneShotsDrawSoundVolumePanAndTime)
{
    // Pans are heard only on buffers without 3D.
    FreeLocalSounds();
    (void)Set3DListener(0);
    TheSoundManager->localLibrary = LoadSampleLibrary("HERON\\AMBSFX");
    // In these rows the sample is the first draw divided by 3 (19 gives 6), and the volume is 127
    // plus the second draw modulo 128 (10 gives 137, 128 gives 127). The third draw is read as a
    // signed byte, so 0x80 is -128 before it is limited. The fourth is the extra delay.
    struct {
        int draws[4];
        int sample, volume, pan;
    } cases[] = {
        {{4, 10, 0x80, 100}, 1, 137, -127},  // a pan of -128 is held at -127
        {{19, 127, 0x7F, 8999}, 6, 254, 127},
        {{0, 128, 0x01, 0}, 0, 127, 1},
    };
    for (auto c : cases) {
        TheSoundManager->nextAmbientTime = 0;
        Script({c.draws[0], c.draws[1], c.draws[2], c.draws[3]});
        UpdateAmbience();
        EXPECT_EQ(ScriptedRandomLeft(), 0);
        EXPECT_EQ(Playing(Local(c.sample)), 1) << c.sample;
        EXPECT_EQ(Volume(Local(c.sample)), SoundAttenuation(c.volume));
        int32_t pan = 0;
        ASSERT_EQ(HostGetSoundPan(Local(c.sample), &pan), DS_OK);
        EXPECT_EQ(pan, SoundPan(c.pan));
        // For the second row this is 50000 + 9000 + 8999 = 67999.
        EXPECT_EQ(TheSoundManager->nextAmbientTime, 50000u + 9000u + static_cast<uint32_t>(c.draws[3] % 9000));
        StopSample(Local(c.sample));
    }
    // Not before its time, and not while the ambience rests.
    Script({0, 0, 0, 0});
    // The last row left the next time at 59000, nine seconds ahead of the clock, so no number may
    // be drawn.
    UpdateAmbience();
    EXPECT_EQ(ScriptedRandomLeft(), 4);
    TheSoundManager->nextAmbientTime = 0;
    AmbienceActive = 0;
    UpdateAmbience();
    EXPECT_EQ(ScriptedRandomLeft(), 4);
}

TEST_F(Ambience, EffectsOffMutesTheLoopsButOneShotsStillPlay)
{
    GiveTiles(200, 0, 1000, 500);
    TheSoundManager->rainLevel = 10;
    SetRainLoopVolume(1);
    GameOptions.effectsOn = 0;
    TheSoundManager->nextAmbientTime = 0;
    Script({0, 0, 0, 0});
    UpdateAmbience();
    EXPECT_EQ(ScriptedRandomLeft(), 0);  // the one-shot, but no weather and no thunder
    EXPECT_EQ(Playing(Local(0)), 1);
    for (HostSoundBuffer* loop : {TheSoundManager->rainLoop, TheSoundManager->windLoop})
        EXPECT_EQ(Volume(loop), -10000);
}

TEST_F(Ambience, WeatherOneShotsFollowTheHolesKind)
{
    GiveTiles(200, 0, 1000, 500);
    // One-shots and thunder are put far ahead, so every scripted draw belongs to the weather.
    TheSoundManager->nextAmbientTime = 1000000;
    TheSoundManager->nextThunderTime = 1000000;
    // Kinds 0 and 1 draw a sample and then a delay; for kind 1 the delay of 500 counts as 0. Kind
    // 2 draws only the delay, as its sample is fixed. Kind 3 draws nothing and leaves its time at
    // 49000.
    struct {
        uint8_t kind;
        std::vector<int> draws;
        int sample;  // -1 none
        uint32_t next;
    } cases[] = {
        {0, {2, 1499}, 42, 50000 + 1250 + 1499},
        {1, {1, 500}, 37, 50000 + 1000 + 0},
        {2, {999}, 35, 50000 + 2000 + 999},
        {3, {}, -1, 49000},
    };
    for (const auto& c : cases) {
        map.ambience = c.kind;
        TheSoundManager->nextWeatherTime = 49000;
        Script(c.draws);
        UpdateAmbience();
        EXPECT_EQ(ScriptedRandomLeft(), 0) << int(c.kind);
        EXPECT_EQ(TheSoundManager->nextWeatherTime, c.next) << int(c.kind);
        if (c.sample >= 0) {
            EXPECT_EQ(Playing(Global(c.sample)), 1) << int(c.kind);
            // The weather volume: the cells' ambient level at the effects volume, unscaled again.
            EXPECT_EQ(Volume(Global(c.sample)), SoundAttenuation((200 * 254) / 255));
            StopSample(Global(c.sample));
        }
    }
    // Its time compares by the sign of the difference: a time just past now waits.
    map.ambience = 2;
    // Equal to the clock, so the difference is zero and the sound is not yet due, while 49000 was
    // due in the rows above.
    TheSoundManager->nextWeatherTime = 50000;
    Script({0});
    UpdateAmbience();
    EXPECT_EQ(ScriptedRandomLeft(), 1);
}

TEST_F(Ambience, WindPansBySectorAndSwellsWithHeightAndStrength)
{
    // The pan grows in a straight line: sector 4, halfway to 8, gives 64, where a sine would give
    // 90. Sector 32 is a full turn and pans like sector 0.
    struct {
        int sector, pan;
    } pans[] = {{0, 0}, {4, 64}, {8, 127}, {16, 0}, {24, -127}, {28, -64}, {32, 0}};
    for (auto c : pans)
        EXPECT_EQ(WindPan(c.sector), c.pan) << c.sector;
    // The level stays within 63 and 255 here: still air and a negative height factor both give the
    // floor of 63.
    struct {
        int32_t strength, factor;
        int level;
    } levels[] = {{0, 255, 63}, {0x10000, 127, 127}, {0x40000, 255, 255}, {0x10000, -500, 63}};
    for (auto c : levels)
        EXPECT_EQ(WindLevel(c.strength, c.factor), c.level) << c.strength << " " << c.factor;
    // Halfway up the range is 500 * 255 / 1000 = 127.5, cut to 127.
    EXPECT_EQ(WindHeightFactor(500, 0, 1000), 127);
    EXPECT_EQ(WindHeightFactor(5, 10, 10), 255);  // a flat cell divides by nothing
    EXPECT_EQ(WindHeightFactor(2000000000, -2000000000, 2000000000), 255);  // in 64 bits

    TheSoundManager->nextAmbientTime = 1000000;
    TheSoundManager->nextWeatherTime = 1000000;
    TheWindState.currentStrength = 0x10000;
    GiveTiles(0, 300, 300, 900);  // flat
    UpdateAmbience();
    // The flat cell counts as full height, so the level is 255 and the volume 254. In the second
    // map the camera is halfway up, which gives level 127 and volume 126.
    EXPECT_EQ(Volume(TheSoundManager->windLoop), SoundAttenuation((255 * 254) / 255));
    GiveTiles(0, 0, 1000, 500);
    UpdateAmbience();
    EXPECT_EQ(Volume(TheSoundManager->windLoop), SoundAttenuation((127 * 254) / 255));
    int32_t pan = 1;
    ASSERT_EQ(HostGetSoundPan(TheSoundManager->windLoop, &pan), DSERR_CONTROLUNAVAIL);  // a 3D buffer has no pan
}

TEST_F(Ambience, ThunderOnlyInFullRainAndOnlyTheFirstEntryFlashes)
{
    TheSoundManager->nextAmbientTime = 1000000;
    // Even draws pick sample 31 and odd ones 30, but only draw 0 also asks for a flash, so draw 2
    // plays the same sample without one.
    struct {
        uint8_t rain;
        int draw;
        int sample;  // -1 none
        uint8_t flash;
    } cases[] = {{10, 0, 31, 1}, {10, 1, 30, 0}, {10, 2, 31, 0}, {10, 5, 30, 0}, {5, 0, -1, 0}, {0, 0, -1, 0}};
    for (auto c : cases) {
        TheSoundManager->rainLevel = c.rain;
        TheSoundManager->nextThunderTime = 0;
        TheSoundManager->flashRequest = 0;
        Script({c.draw, 7});
        UpdateAmbience();
        if (c.sample < 0) {
            // Below full rain neither the choice nor the delay is drawn, although the thunder's
            // time has come.
            EXPECT_EQ(ScriptedRandomLeft(), 2);
            continue;
        }
        EXPECT_EQ(Playing(Global(c.sample)), 1) << c.draw;
        EXPECT_EQ(TheSoundManager->flashRequest, c.flash) << c.draw;
        EXPECT_EQ(TheSoundManager->nextThunderTime, 50000u + 30000u + 7u);
        StopSample(Global(c.sample));
    }
}

TEST_F(Ambience, RestartingTheTimersDrawsThunderWeatherAndOneShot)
{
    // Set beforehand so that the reset to 0 can be seen.
    TheSoundManager->flashRequest = 1;
    // Three different values show the order of the draws: thunder gets 80100, weather 55200 and
    // the one-shot 59300.
    Script({100, 200, 300});
    RestartAmbientTimers();
    EXPECT_EQ(TheSoundManager->flashRequest, 0);
    EXPECT_EQ(TheSoundManager->nextThunderTime, 50000u + 30000u + 100u);
    EXPECT_EQ(TheSoundManager->nextWeatherTime, 50000u + 5000u + 200u);
    EXPECT_EQ(TheSoundManager->nextAmbientTime, 50000u + 9000u + 300u);
}
