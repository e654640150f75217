// The display library's own sound: it loads "SFX\SCENE" through the game's loader when
// the game hands its sound functions over, plays the chime when a cheat goes on, and
// frees the library when powered down or handed new functions.
#include "scene/core/library_interface.h"
#include "scene/core/scene_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::string> calls;
    SampleRecord* chime = reinterpret_cast<SampleRecord*>(0x100);
    SampleRecord* records[1] = {chime};
    SampleLibraryHead head{1, records};
};
Recorder* g_recorder = nullptr;

SampleLibrary* Load(const char* name)
{
    g_recorder->calls.push_back(std::string("load ") + name);
    return reinterpret_cast<SampleLibrary*>(&g_recorder->head);
}

void Free(SampleLibrary* library)
{
    g_recorder->calls.push_back(library ? "free" : "free null");
}

HostSoundBuffer* Play(SampleRecord* record, int, int loop, int volume, int pan)
{
    g_recorder->calls.push_back("play " + std::string(record == g_recorder->chime ? "chime" : "other") + " " +
                                std::to_string(loop) + " " + std::to_string(volume) + " " + std::to_string(pan));
    return nullptr;
}

class SceneSound : public ::testing::Test {
protected:
    void SetUp() override { g_recorder = &recorder; }
    void TearDown() override
    {
        ResetSceneLibraryForTest();
        g_recorder = nullptr;
    }
    Recorder recorder;
};

}  // namespace

TEST_F(SceneSound, ACheatTurnedOnChimesOnce)
{
    SoundFunctions_(Load, Free, Play);
    GolfActivateCheat_(4);
    GolfActivateCheat_(4);  // already on: no chime
    GolfActivateCheat_(-1);
    GolfActivateCheat_(8);
    PowerDown_();
    GolfActivateCheat_(4);  // the library is gone
    const std::vector<std::string> expected = {"load SFX\\SCENE", "play chime 0 255 0", "play chime 0 255 0", "free"};
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(SceneSound, NewFunctionsFreeTheOldLibraryFirst)
{
    SoundFunctions_(Load, Free, Play);
    SoundFunctions_(Load, Free, Play);
    SoundFunctions_(nullptr, nullptr, nullptr);
    GolfActivateCheat_(1);
    const std::vector<std::string> expected = {"load SFX\\SCENE", "free", "load SFX\\SCENE", "free"};
    EXPECT_EQ(recorder.calls, expected);
}
