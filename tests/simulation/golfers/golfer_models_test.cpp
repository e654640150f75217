// The golfer models of a hole and the animation store, against recording library entries;
// the offsets against the real library's clips.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/system/clock.h"
#include "tests/fixtures/commentary_recorder.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/golfers/walking_golfers.h"
#include "tests/fixtures/golfer_library.h"
#include "tests/fixtures/input_window.h"
#include "tests/fixtures/play_view.h"
#include "tests/simulation/golfers/golfer_calls.h"

namespace {

class GolferModelsTest : public InputWindowTest {
protected:
    void SetUp() override
    {
        InputWindowTest::SetUp();
        ResetPlayViewGlobals();
        ResetPlayers();
        ResetGolferRoster();
        ResetStrokeRules();
        ResetCompetitionState();
        ResetLibraryEntries();
        BindGolferRecorders();
    }
    void TearDown() override
    {
        DestroyGolfers();
        ResetGolferModels();
        ResetWalkingGolfers();
        ResetLibraryEntries();
        ResetGameSetupGlobals();
        InputWindowTest::TearDown();
    }

    // A store holding these groups, in this order, with the current golfer set.
    void StoreHolding(std::initializer_list<int> groups)
    {
        CreateAnimationStore(3);
        CurrentGolferModelHandle = 7;
        for (int g : groups)
            RequestAnimationGroup(g);
        Calls.clear();
    }
};

TEST_F(GolferModelsTest, TheStoreTakesAFreeEntryFirstThenTheLastCandidateElseTheLastEntry)
{
    struct Case {
        std::initializer_list<int> held;
        int asked;
        const char* replaced;  // the name removed to make room, null for a free entry
        int entry;
    };
    const Case cases[] = {
        {{GROUP_TW, GROUP_NS}, 5, nullptr, 2},              // a free entry
        {{GROUP_TW, GROUP_NS, GROUP_FS}, 11, "FS", 2},      // PS: all three candidates, the last wins
        {{GROUP_NS, GROUP_ASWING, GROUP_TW}, 26, "TW", 2},  // TRO: only TW
        {{GROUP_NS, GROUP_FS, 7}, GROUP_TW, "HS", 2},       // TW: no candidate, the last entry
        {{GROUP_TW, GROUP_NS, GROUP_ASWING}, 5, "NS", 1},   // FS: TW and NS candidates, NS the last
    };
    for (const Case& c : cases) {
        ResetGolferModels();
        StoreHolding(c.held);
        std::vector<int32_t> before;
        for (int i = 0; i < 3; ++i)
            before.push_back(AnimationStore[i].handle);
        RequestAnimationGroup(c.asked);
        ASSERT_EQ(Loaded().size(), 1u);
        EXPECT_EQ(Loaded()[0], AnimationGroupName(c.asked));
        EXPECT_EQ(AnimationStore[c.entry].group, c.asked);
        EXPECT_EQ(ExtraGroup, c.asked);
        EXPECT_EQ(ExtraHandle, AnimationStore[c.entry].handle);
        if (c.replaced) {
            ASSERT_EQ(Count("RemoveAnimationGroup_"), 1);
            EXPECT_EQ(Calls[0].args[0], before[c.entry]) << c.replaced;
        } else {
            EXPECT_EQ(Count("RemoveAnimationGroup_"), 0);
        }
        DestroyAnimationStore();
    }
}

TEST_F(GolferModelsTest, AStoredGroupOrTheStandardGroupAgainLoadsNothing)
{
    StoreHolding({GROUP_TW, GROUP_NS});
    RequestAnimationGroup(GROUP_NS);
    RequestAnimationGroup(GROUP_TW);
    EXPECT_EQ(Count("LoadAnimationGroup_"), 0);
    EXPECT_EQ(ExtraGroup, GROUP_TW);
    RequestAnimationGroup(GROUP_STD);
    RequestAnimationGroup(GROUP_STD);
    EXPECT_EQ(Loaded(), std::vector<std::string>({"STD"}));
    // A group number above 28 (a peer's message, a shot record) names nothing.
    RequestAnimationGroup(29);
    RequestAnimationGroup(200);
    EXPECT_EQ(Count("LoadAnimationGroup_"), 1);
}

TEST_F(GolferModelsTest, WithoutAStoreEachExtraGroupGoesBeforeTheNextIsLoaded)
{
    // Before the golfers are set up there is no store; a peer's idle animations, one after
    // another, must leave one extra group in the library, not one each.
    CurrentGolferModelHandle = 7;
    const int asked[] = {GROUP_TW, GROUP_NS, GROUP_FS, GROUP_TW};
    for (int g : asked)
        RequestAnimationGroup(g);
    EXPECT_EQ(Count("LoadAnimationGroup_"), 4);
    EXPECT_EQ(Count("RemoveAnimationGroup_"), 3);
    EXPECT_EQ(ExtraGroup, GROUP_TW);
    EXPECT_GE(ExtraHandle, 0);
}

TEST_F(GolferModelsTest, TheLastPlayedGroupIsForgottenWhenItGoes)
{
    StoreHolding({GROUP_TW});
    PlayExtraAnimation(3, 1);
    EXPECT_EQ(LastGroupHandle, ExtraHandle);
    EXPECT_EQ(LastClip, 3);
    EmptyAnimationStore();
    EXPECT_EQ(LastGroupHandle, -1);
    EXPECT_EQ(LastClip, 0);
    // The same when the store gives the entry up for another group.
    StoreHolding({GROUP_NS, GROUP_FS, 7});
    RequestAnimationGroup(7);
    PlayExtraAnimation(2, 1);
    const int32_t played = LastGroupHandle;
    RequestAnimationGroup(GROUP_TW);  // replaces HS, the group just played
    ASSERT_EQ(Count("RemoveAnimationGroup_"), 1);
    for (const Call& c : Calls) {
        if (c.name == "RemoveAnimationGroup_") {
            EXPECT_EQ(c.args[0], played);
        }
    }
    EXPECT_EQ(LastGroupHandle, -1);
    EXPECT_EQ(LastClip, 0);
}

TEST_F(GolferModelsTest, LoadGolferModelEmptiesTheStoreAndTheSpeechWaitGivesUp)
{
    Players[0].golfer = 0;
    Players[1].golfer = 1;
    PlayerCount = 2;
    ASSERT_EQ(CreateGolfers(Players, GolferRoster, 2), 0);
    RequestAnimationGroup(GROUP_TW);
    RequestAnimationGroup(GROUP_NS);
    Calls.clear();
    CurrentPlayer = 1;
    LoadGolferModel();
    EXPECT_EQ(Count("RemoveAnimationGroup_"), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AnimationStore[i].group, GROUP_NONE);
    EXPECT_EQ(CurrentGolferModel(), GolferRecords[1].model);
    // An index outside the records keeps the current golfer.
    SetCurrentGolfer(7);
    EXPECT_EQ(CurrentGolferIndex, 1);

    // Speech that never ends: the load still comes, after 60 s of game time.
    CommentaryForTest.busyPolls = -1;
    const uint32_t start = GetGameTime();
    Calls.clear();
    RequestAnimationGroup(GROUP_FW);
    EXPECT_EQ(Loaded(), std::vector<std::string>({"FW"}));
    EXPECT_GE(GetGameTime() - start, SPEECH_WAIT_LIMIT_MS);
    EXPECT_LT(GetGameTime() - start, SPEECH_WAIT_LIMIT_MS + 1000);
    // Speech that ends after a few polls: the load waits for it and no longer.
    CommentaryForTest.busyPolls = 3;
    const uint32_t again = GetGameTime();
    RequestAnimationGroup(GROUP_GW);
    EXPECT_LT(GetGameTime() - again, 1000u);
    EXPECT_EQ(CommentaryForTest.busyPolls, 0);
}

TEST_F(GolferModelsTest, CreationPicksModelsByLookBitsAndVariantsForTheCeremony)
{
    struct Case {
        uint8_t lookBits, textureBits;
        int model;
    };
    const Case looks[] = {
        {0x10, 0x00, 0}, {0x10, 0x04, 4}, {0x20, 0x08, 9}, {0x30, 0x0C, 11},
        {0x00, 0x00, 1}, {0x00, 0x04, 5}, {0x00, 0x08, 5}, {0x00, 0x0C, 5},
    };
    for (const Case& c : looks) {
        GolferRoster[0].lookBits = c.lookBits;
        GolferRoster[0].textureBits = c.textureBits;
        EXPECT_EQ(GolferModelNumber(GolferRoster[0]), c.model) << int(c.lookBits) << " " << int(c.textureBits);
    }
    GolferRoster[0].lookBits = 0x10;
    GolferRoster[0].textureBits = 0;
    struct Event {
        uint8_t tour, championship;
        int8_t tourEvent;
        uint8_t stage;
        int variant;
    };
    const Event events[] = {
        {1, 0, 0, 0, 1}, {1, 0, 3, 0, 4}, {1, 0, -1, 0, 2}, {0, 1, 0, 1, 2}, {1, 1, 2, 0, 1},
    };
    for (const Event& e : events) {
        Calls.clear();
        RoundFinished = 1;
        TourMode = e.tour;
        ChampionshipMode = e.championship;
        CompetitionState.TourEvent = e.tourEvent;
        CompetitionState.ChampionshipStage = e.stage;
        ASSERT_EQ(CreateGolfers(Players, GolferRoster, 1), 0);
        ASSERT_EQ(Count("CreateAGolfer_"), 1);
        for (const Call& c : Calls) {
            if (c.name == "CreateAGolfer_") {
                EXPECT_EQ(c.args[1], e.variant) << int(e.tourEvent);
            }
        }
        DestroyGolfers();
    }
    RoundFinished = 0;
    TourMode = ChampionshipMode = 0;
}

TEST_F(GolferModelsTest, CreationHoldsFourParksGolferZeroAndFrees)
{
    for (int i = 0; i < 4; ++i)
        Players[i].golfer = static_cast<uint8_t>(i);
    Players[2].golfer = 200;  // outside the roster
    ASSERT_EQ(CreateGolfers(Players, GolferRoster, 9), 0);
    EXPECT_EQ(WalkingGolferCount, 4);
    EXPECT_EQ(Count("CreateGolfer_"), 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(WalkingGolfers[i], nullptr);
    EXPECT_EQ(WalkingGolfers[2]->profile, nullptr) << "no profile: category 0";
    // Golfer 2 (outside the roster) gets model 0 and default looks.
    int seen = 0;
    for (const Call& c : Calls) {
        if (c.name == "CreateGolfer_" && seen++ == 2) {
            EXPECT_EQ(c.args[0], 0);
        }
    }
    // Golfer 0 is current and parked out of sight.
    EXPECT_EQ(CurrentGolferModel(), GolferRecords[0].model);
    bool parked = false;
    for (const Call& c : Calls)
        if (c.name == "SetGolferPosition_" && c.args[0] == GolferRecords[0].model && c.args[1] == 0 && c.args[2] == 524288)
            parked = true;
    EXPECT_TRUE(parked);
    Calls.clear();
    DestroyGolfers();
    EXPECT_EQ(Count("DestroyGolfer_"), 4);
    EXPECT_EQ(Count("RemoveAnimationGroup_"), 4 + 1);  // the walking groups and the standard group
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(WalkingGolfers[i], nullptr);

    // Models that failed to be made are not destroyed, and count as none.
    BindGolferRecorders();
    FailModelsFrom = 997;  // the third and fourth fail
    ASSERT_EQ(CreateGolfers(Players, GolferRoster, 4), 0);
    EXPECT_LT(GolferRecords[2].model, 0);
    EXPECT_LT(GolferRecords[3].model, 0);
    Calls.clear();
    DestroyGolfers();
    EXPECT_EQ(Count("DestroyGolfer_"), 2);
    EXPECT_EQ(Count("DestroyGolferTextureSet_"), 2);
}

TEST_F(GolferModelsTest, OffsetsComeInSecondThirdFirstOrderScaledAndTurned)
{
    float given[3] = {100.0f, 200.0f, 300.0f};
    static float* Given = given;
    LibraryEntries.GetModelEndOfClubOffset_ = [](int, int, int, int, float* a, float* b, float* c) {
        *a = Given[0];
        *b = Given[1];
        *c = Given[2];
    };
    LibraryEntries.GetLowestHandOffset_ = [](int, int, float* a, float* b, float* c) {
        *a = Given[0];
        *b = Given[1];
        *c = Given[2];
    };
    CurrentGolferModelHandle = 5;
    LastGroupHandle = 9;
    const double k = (440.0 / 8192.0) * 2.0;
    // (x, height, z) = (second, third, first) x 440 / 8192 x 2, turned by the game's
    // rotation matrix about the vertical through -(heading + 0x2000).
    const int headings[] = {0x6000, -0x2000, 0x2000, 0x1234, 0xC000};
    for (int heading : headings) {
        const double c = Cos16(-(heading + 0x2000)) / 65536.0, s = Sin16(-(heading + 0x2000)) / 65536.0;
        const double x = 200.0 * k, h = 300.0 * k, z = 100.0 * k;
        float out[3];
        GetClubEndOffset(out, heading);
        EXPECT_NEAR(out[0], (c * x) + (s * z), 1e-4) << heading;
        EXPECT_NEAR(out[1], h, 1e-4);
        EXPECT_NEAR(out[2], (-s * x) + (c * z), 1e-4);
        GetHandOffset(out, heading);
        EXPECT_NEAR(out[0], (c * x) + (s * z), 1e-4);
        EXPECT_NEAR(out[2], (-s * x) + (c * z), 1e-4);
    }
    // Half a turn from -0x2000 negates the ground components.
    float a[3], b[3];
    GetClubEndOffset(a, -0x2000);
    GetClubEndOffset(b, 0x6000);
    EXPECT_NEAR(a[0], 200.0 * k, 1e-4);
    EXPECT_NEAR(b[0], -a[0], 0.01);
    EXPECT_NEAR(b[2], -a[2], 0.02);
    // Without the group played last, or without a model: zero.
    LastGroupHandle = -1;
    float out[3] = {1, 1, 1};
    GetClubEndOffset(out, 0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
}

TEST_F(GolferModelsTest, SetCurrentGolferPositionHandsOverTheModelHeadingAndTheActorsFacing)
{
    Players[0].golfer = 0;
    ASSERT_EQ(CreateGolfers(Players, GolferRoster, 2), 0);
    Calls.clear();
    SetCurrentGolferPosition(440, 44, 880, 1024);
    ASSERT_EQ(Count("SetGolferPositionWithZ_"), 1);
    const Call& c = Calls[0];
    EXPECT_EQ(c.args[1], 8192);
    EXPECT_EQ(c.args[2], 524288 - 16384);
    EXPECT_EQ(c.args[3], 819);
    EXPECT_EQ(c.args[4], (0x2800 - (4 * 1024)) & 0x3FFF);
    int32_t x = 0, z = 0;
    GetWalkerPosition(WalkingGolfers[0], x, z);
    EXPECT_EQ(x, 440);
    EXPECT_EQ(z, 880);
    EXPECT_EQ(WalkingGolfers[0]->heading, (0x4000 - (16 * 1024)) & 0xFFFF);
    // The other actor was updated once: its model was placed.
    EXPECT_EQ(Count("SetGolferPosition_"), 1);
}

}  // namespace
