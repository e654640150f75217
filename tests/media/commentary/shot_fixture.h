// A shot for the commentary to judge: a flat fairway hole with its pin, the two halves
// of the record placed in yards round the pin, the player's strokes and the hole's par,
// the crowd flag and an effect queue to read back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "media/commentary/second_comment.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/effects.h"
#include "media/sound/sound_manager.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"
#include "tests/fixtures/test_hole.h"

class ShotFixture : public ::testing::Test {
protected:
    static constexpr int PIN_X = 14080, PIN_Z = 14080;
    static constexpr int POINTS = 60, NEAREST = 40;
    static constexpr int CROWD_VOLUME = (200 * 255) / 256;

    void SetUp() override
    {
        ResetPhysicsGlobals();
        ResetShotCommentaryHistories();
        ResetSecondCommentHistories();
        GameOptions.crowdVolume = 200;
        ShotCommentaryOn = 1;
        manager.queueWrite = manager.queue;
        manager.queueEnd = manager.queue + EFFECT_QUEUE_SIZE;
        TheSoundManager = &manager;
        slot.par = 4;
        CurrentHoleSlot = &slot;
        TheTrajectory.count = POINTS;
        TheTrajectory.nearestIndex = NEAREST;
        record = Fresh();
    }
    // A record as the analysis starts it: neutral ratings, no comments.
    static ShotCommentaryRecord Fresh()
    {
        ShotCommentaryRecord r{};
        r.shotRating = r.positionRating = 2;
        r.firstCommentator = r.firstCategory = r.secondCommentator = r.secondCategory = -1;
        r.phraseAtPoint5 = r.phraseInFlight = r.phraseOnLanding = r.replyPhrase = r.secondPhrase = -1;
        ResetShotCommentaryClips(r);
        r.swingAccuracy = 1024;
        return r;
    }
    void TearDown() override
    {
        ScriptRandomForTest(nullptr, 0);
        TheSoundManager = nullptr;
        CurrentHoleSlot = nullptr;
        CurrentHoleMap = nullptr;
        ShotCommentaryOn = 0;
        TheBallFlight.lastHitObject = nullptr;
    }
    // Loads the hole (after its objects are added) with the pin at its place.
    void LoadHole(int lie = 5)
    {
        hole.FillLie(lie);
        hole.Load(PIN_X, PIN_Z);
        PinPosition.x = PIN_X;
        PinPosition.z = PIN_Z;
    }
    // The aimed start `before` yards south of the pin, the played end at (dx, dz) yards
    // from the pin; the aimed end is the played end.
    void Place(int startLie, int endLie, double before, double dx, double dz)
    {
        PinPosition.x = PIN_X;
        PinPosition.z = PIN_Z;
        record.aimed.startX = record.played.startX = PIN_X;
        record.aimed.startZ = record.played.startZ = static_cast<float>(PIN_Z + (before * 44.0));
        record.played.endX = record.aimed.endX = static_cast<float>(PIN_X + (dx * 44.0));
        record.played.endZ = record.aimed.endZ = static_cast<float>(PIN_Z + (dz * 44.0));
        record.aimed.startLie = record.played.startLie = startLie;
        record.played.endLie = record.aimed.endLie = endLie;
    }
    // The whole analysis on the fixture's record.
    void Analyse() { ChooseShotCommentary(); }
    std::vector<int> CrowdSamples() const
    {
        std::vector<int> out;
        for (int i = 0; i < QueuedEffectCount(); ++i)
            out.push_back(static_cast<int>(QueuedEffectAt(i)->sample));
        return out;
    }
    void ClearQueue() { manager.queueWrite = manager.queue; }
    void Script(const std::vector<int>& values)
    {
        script = values;
        ScriptRandomForTest(script.data(), static_cast<int>(script.size()));
    }
    static bool OneOf(int v, std::initializer_list<int> set)
    {
        for (int s : set)
            if (s == v)
                return true;
        return false;
    }

    SoundManager manager{};
    HoleSlot slot{};
    TestHole hole;
    // The game's own record, which the map queries of the analysis read.
    ShotCommentaryRecord& record = TheShotCommentary;
    std::vector<int> script;
};
