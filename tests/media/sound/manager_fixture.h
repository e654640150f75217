// The sound manager's tests: the game's libraries in small, a course, a hole map and a
// game clock that stands still until a test moves it.
#pragma once

#include "tests/media/sound/sound_fixture.h"

#include "platform/display/display.h"
#include "session/game_options.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_map.h"

// The game's libraries in small: a global library of 43 samples and a course's of 8.
class SoundManagerTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        ResetGameOptions();
        GameOptions.effectsVolume = 255;
        std::vector<uint32_t> global(43, 8);
        WritePatternLibrary("SFX\\GLOBAL", global, "SFX\\GLOBAL.SMP");
        WritePatternLibrary("SFX\\FeLOCAL", {8, 8}, "SFX\\FeLOCAL.SMP");
        WritePatternLibrary("SFX\\MENU", {8, 8, 8, 8}, "SFX\\MENU.SMP");
        WritePatternLibrary("HERON\\AMBSFX", std::vector<uint32_t>(8, 8), "SFX\\AMBSFX.SMP");
        course = CreateCourse("HERON", "Heron", "", 0, 2, 0);
        CurrentCourse = course;
        MapReset(&map);
        CurrentHoleMap = &map;
        ASSERT_EQ(InitSound(), 0);
        ASSERT_EQ(CreateSoundManager(), 0);
        ASSERT_NE(TheSoundManager, nullptr);
    }
    void TearDown() override
    {
        CurrentHoleMap = nullptr;
        CurrentCourse = nullptr;
        TheDisplay = nullptr;
        DeleteCourse(course);
        ResetGameOptions();
        SoundFixture::TearDown();
    }
    void EnterGame()
    {
        (void)Set3DListener(1);
        ASSERT_EQ(LoadGlobalSounds(), 0);
        ASSERT_EQ(LoadCourseSounds(), 0);
    }
    // Game time stands at ms until moved.
    void SetGameTime(uint32_t ms)
    {
        display.pausedTotal = 0;
        display.pauseStart = ms;
        TheDisplay = &display;
    }
    Course* course = nullptr;
    HoleMap map{};
    Display display{};
};

