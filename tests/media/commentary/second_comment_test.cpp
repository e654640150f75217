// The second comment: water, objects hit or landed on, the new lie, the prospect of the
// next shot, the exchange of the two commentators, and the golfer's reaction.
#include "tests/media/commentary/shot_fixture.h"

namespace {

using SecondComment = ShotFixture;

// A ball that ends on lie 3 gets a category 12 remark and queues three crowd effects, one at the
// origin and two the same distance out along x and z. Each is keyed three points before the
// trajectory's end, so the crowd is heard just before the ball stops.
TEST_F(SecondComment, WaterGetsItsRemarkAndThreeCrowdsAroundTheHole)
{
    LoadHole();
    Place(5, 3, 150, 0, 20);
    ChooseLandingComment(record, LANDING_BY_PLACE, 130, 150);
    EXPECT_EQ(record.secondCategory, 12);
    EXPECT_TRUE(OneOf(record.secondPhrase, {8, 9, 10, 11, 102}));
    ASSERT_EQ(QueuedEffectCount(), 3);
    struct Where {
        uint32_t sample;
        int32_t x, height, z;
    } expected[] = {{23, 0, 0, 0}, {21, 28160, 0, 0}, {22, 0, 0, 28160}};
    for (int i = 0; i < 3; ++i) {
        const QueuedEffect* e = QueuedEffectAt(i);
        EXPECT_EQ(e->sample, expected[i].sample);
        EXPECT_EQ(e->key, static_cast<uint32_t>(POINTS - 3));
        EXPECT_EQ(e->volume, CROWD_VOLUME);
        EXPECT_EQ(e->x, expected[i].x) << expected[i].sample;
        EXPECT_EQ(e->y, expected[i].height) << expected[i].sample;
        EXPECT_EQ(e->z, expected[i].z) << expected[i].sample;
    }
    ClearQueue();
    // The switch governs the crowd and not the choice of words: the category must still be 12
    // while the queue stays empty.
    ShotCommentaryOn = 0;
    ChooseLandingComment(record, LANDING_BY_PLACE, 130, 150);
    EXPECT_EQ(record.secondCategory, 12);
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(SecondComment, ObjectsHitInFlightAndObjectsAtTheLanding)
{
    // Landing objects in cells far apart; the ball ends on each in turn.
    const int kinds[] = {0, 1, 2, 3, 6, 4};
    // Places object i at x = 3000 + 3000 * i, far enough apart that a ball ending on one is not
    // near the next. The objects are added before LoadHole.
    for (int i = 0; i < 6; ++i)
        hole.AddObject(static_cast<uint8_t>(kinds[i]), 3000 + (i * 3000), 3000, 100, 200);
    LoadHole();
    struct Case {
        const char* what;
        int hitKind;  // -1 none
        int endLie;
        int landingOn;  // index of kinds, -1 nowhere
        int category;
        std::initializer_list<int> phrases;
    } cases[] = {
        {"a tree into the rough", 0, 1, -1, 12, {2}},
        {"a tree into deep rough", 0, 2, -1, 12, {2}},
        {"a tree", 0, 5, -1, 12, {26, 27, 28}},
        {"a bush", 1, 5, -1, 12, {29, 30}},
        {"a building", 2, 5, -1, 26, {147, 148, 149, 150, 151}},
        {"landed by a tree", -1, 5, 0, 26, {170, 169}},
        {"landed by a bush", -1, 5, 1, 26, {157}},
        {"landed by a building", -1, 5, 2, 26, {159, 160, 161, 162, 163}},
        {"landed by a rock", -1, 5, 3, 12, {99, 100}},
        {"landed by kind 6", -1, 5, 4, 12, {104, 105}},
        {"kind 3 hit, kind 4 at the landing: the lie speaks", 3, 1, 5, 12, {13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        record = Fresh();
        HoleObject hit{};
        hit.kind = static_cast<uint8_t>(c.hitKind);
        // Points at a local of this pass, so it is set back to null at the end of the pass before
        // that object goes away. For hitKind -1 the pointer is null and the kind is not looked at.
        TheBallFlight.lastHitObject = c.hitKind >= 0 ? &hit : nullptr;
        // Place takes yards from the pin, while objects are placed in course units, 44 to the
        // yard. Object 1 at x = 6000 therefore becomes (6000 - PIN_X) / 44. With no object the
        // ball ends 30 yards from the pin.
        const double x = c.landingOn >= 0 ? ((3000 + (c.landingOn * 3000)) - PIN_X) / 44.0 : 0.0;
        const double z = c.landingOn >= 0 ? (3000 - PIN_Z) / 44.0 : 30.0;
        Place(2 == c.endLie ? 5 : 2, c.endLie, 200, x, z);
        // Sets the played start to lie 5 whatever Place was given. Rows that also end on lie 5
        // then have no change of lie to remark on, so their phrase must come from the object. The
        // last row ends on lie 1, and there the lie speaks because neither object has a remark.
        record.played.startLie = 5;
        ChooseLandingComment(record, LANDING_BY_OBJECT, 150, 200);
        EXPECT_EQ(record.secondCategory, c.category) << c.what;
        EXPECT_TRUE(OneOf(record.secondPhrase, c.phrases)) << c.what << ": " << record.secondPhrase;
        TheBallFlight.lastHitObject = nullptr;
    }
    // In place mode an object hit says nothing.
    HoleObject tree{};
    // The same kind of hit that gave a tree remark above is ignored in this mode, so the move from
    // lie 5 to the green at lie 4 decides the phrase.
    TheBallFlight.lastHitObject = &tree;
    record = Fresh();
    Place(5, 4, 30, 0, 2);
    ChooseLandingComment(record, LANDING_BY_PLACE, 28, 30);
    EXPECT_EQ(record.secondCategory, 12);
    EXPECT_TRUE(OneOf(record.secondPhrase, {19, 20, 40, 41})) << "onto the green";
}

TEST_F(SecondComment, TheNewLieSpeaksOnlyWhenItChanged)
{
    LoadHole();
    // A remark needs a change of lie, but not every change has one: 5 to 0 and 7 to 9 are silent,
    // while 6 to 9 speaks. For sand at lie 6 the first draw picks the category, 0 for 12 and 1 for
    // 26, and within 26 a plugged ball has its own phrases.
    struct Case {
        int startLie, endLie, plugged;
        std::vector<int> draws;
        int category;
        std::initializer_list<int> phrases;
    } cases[] = {
        {5, 1, 0, {}, 12, {13, 14, 15, 16}},
        {5, 2, 0, {}, 12, {31, 32, 33}},
        {5, 4, 0, {}, 12, {19, 20, 40, 41}},
        {4, 5, 0, {}, 12, {22, 23, 25}},
        {5, 6, 0, {0}, 12, {17, 34, 35, 36, 37, 103}},
        {5, 6, 1, {1}, 26, {86, 88, 89, 92, 93, 95}},
        {5, 6, 0, {1}, 26, {87, 91, 96, 85}},
        {5, 8, 0, {}, 26, {189, 190, 191, 192, 193, 195, 197}},
        {6, 9, 0, {}, 26, {189, 190, 191, 192, 193, 195, 197}},
        {7, 9, 0, {}, -1, {-1}},
        {5, 10, 0, {}, 12, {106, 107}},
        {5, 5, 0, {}, -1, {-1}},
        {5, 0, 0, {}, -1, {-1}},
    };
    for (const Case& c : cases) {
        record = Fresh();
        Place(c.startLie, c.endLie, 100, 0, 20);
        TheShotSettings.ballLieState = c.plugged ? BALL_LIE_PLUGGED : BALL_LIE_NORMAL;
        Script(c.draws);
        ChooseLandingComment(record, LANDING_BY_OBJECT, 80, 100);
        EXPECT_EQ(record.secondCategory, c.category) << c.startLie << " to " << c.endLie;
        EXPECT_TRUE(OneOf(record.secondPhrase, c.phrases)) << c.startLie << " to " << c.endLie << ": " << record.secondPhrase;
        // Drops the script so that draws meant for this row cannot reach the next one.
        ScriptRandomForTest(nullptr, 0);
    }
}

// The position is rated from 0, open to the pin, to 5, blocked or in sand, and 2 brings no remark.
// The shot's rating limits it: after a good shot light rough counts as 2 instead of 3, and after a
// poor one an open lie counts as 2 instead of 0.
TEST_F(SecondComment, TheProspectOfTheNextShot)
{
    // Green round the pin out to 10 yards; one object on the line from the south.
    hole.AddObject(0, PIN_X, PIN_Z + 2200, 100, 50);
    LoadHole();
    // At 44 units to the yard, 440 units make the green 10 yards wide on each side of the pin. The
    // object added above stands 2200 units, or 50 yards, out: a ball at dz 60 has it on the line,
    // while one at dz -60 on the far side has a clear view.
    hole.SetLieRect(PIN_X - 440, PIN_Z - 440, PIN_X + 440, PIN_Z + 440, 4);
    struct Case {
        const char* what;
        int aimedStart, start, end;
        int rating;
        double dx, dz;  // played (and aimed) end, yards from the pin
        int length, before, after;
        int position, category;
        std::initializer_list<int> phrases;
    } cases[] = {
        {"deep rough", 5, 5, 2, 2, 0, 40, 100, 140, 40, 4, 12, {79, 80, 81, 82, 83, 84, 85, 86, 87, 88}},
        {"off the green from it", 4, 4, 5, 2, 0, 4, 10, 14, 4, 4, 12, {79, 80, 81, 82, 83, 84, 85, 86, 87, 88}},
        {"light rough", 5, 5, 1, 2, 0, 40, 100, 140, 40, 3, 12, {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78}},
        {"sand lie 6", 5, 5, 6, 2, 0, 40, 100, 140, 40, 5, 12, {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
        {"on the green", 5, 5, 4, 2, 0, 5, 100, 105, 5, 2, -1, {-1}},
        {"hard ground", 5, 5, 11, 2, 0, 40, 100, 140, 40, 5, 12, {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
        {"past the pin, too far", 5, 5, 5, 2, 40, 0, 130, 100, 40, 3, 12, {1}},
        {"past the pin near the green", 5, 5, 5, 2, 0, -15, 80, 100, 15, 3, 12, {0}},
        {"open to the pin", 5, 5, 5, 2, 0, -60, 40, 100, 60, 0, 12, {54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64}},
        {"blocked by a tree", 5, 5, 5, 2, 0, 60, 40, 100, 60, 5, 12, {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
        {"a good shot cannot leave it awkward", 5, 5, 1, 1, 0, 40, 100, 140, 40, 2, -1, {-1}},
        {"a poor shot cannot leave it open", 5, 5, 5, 3, 0, -60, 40, 100, 60, 2, -1, {-1}},
    };
    for (const Case& c : cases) {
        record = Fresh();
        // A blocked lie can queue a crowd effect, so the queue is emptied for each row along with
        // the record.
        ClearQueue();
        Place(c.start, c.end, c.before, c.dx, c.dz);
        record.aimed.startLie = c.aimedStart;
        record.shotRating = static_cast<uint8_t>(c.rating);
        ChooseProspectComment(record, c.length, c.before, c.after);
        EXPECT_EQ(record.positionRating, c.position) << c.what;
        EXPECT_EQ(record.secondCategory, c.category) << c.what;
        EXPECT_TRUE(OneOf(record.secondPhrase, c.phrases)) << c.what << ": " << record.secondPhrase;
    }
}

TEST_F(SecondComment, SomeProspectRemarksClearTheFirstCommentsLaterPhrases)
{
    LoadHole();
    // The scripted draw selects the phrase by a fixed step in each group: draw 2 on lie 5 gives
    // 55, draw 8 on lie 1 gives 73 and draw 4 on lie 2 gives 83. Neighbouring draws show that
    // clearing belongs to single phrases and not to the whole group.
    struct Case {
        int end;
        double dz;
        int position;  // drawn
        int phrase;
        bool clears;
    } cases[] = {
        {5, -60, 2, 55, true}, {5, -60, 1, 54, false}, {1, 40, 1, 66, true}, {1, 40, 8, 73, false},
        {2, 40, 3, 82, false}, {2, 40, 4, 83, true},
    };
    for (const Case& c : cases) {
        record = Fresh();
        Place(5, c.end, 100, 0, c.dz);
        // Fills the first comment with three different phrases, so the checks can tell which were
        // cleared. The one at point 5 must survive; the two for the flight and the landing become
        // -1 together.
        record.firstCategory = 25;
        record.phraseAtPoint5 = 1;
        record.phraseInFlight = 2;
        record.phraseOnLanding = 3;
        Script({c.position});
        ChooseProspectComment(record, 40, 100, 60);
        EXPECT_EQ(record.secondPhrase, c.phrase);
        EXPECT_EQ(record.phraseAtPoint5, 1);
        EXPECT_EQ(record.phraseInFlight, c.clears ? -1 : 2) << c.phrase;
        EXPECT_EQ(record.phraseOnLanding, c.clears ? -1 : 3) << c.phrase;
    }
}

TEST_F(SecondComment, ABlockedLiesLoudestRemarksNeedTheCrowd)
{
    LoadHole();
    Place(5, 6, 100, 0, 40);
    // Draw 1 gives phrase 90, one of the two that come with a crowd, and so exactly one effect is
    // queued.
    Script({1});
    ChooseProspectComment(record, 60, 100, 40);
    EXPECT_EQ(record.secondPhrase, 90);
    ASSERT_EQ(QueuedEffectCount(), 1);
    EXPECT_EQ(QueuedEffectAt(0)->sample, 29u);
    EXPECT_EQ(QueuedEffectAt(0)->key, static_cast<uint32_t>(POINTS - 3));

    ShotCommentaryOn = 0;
    ClearQueue();
    // With the crowd switched off, phrases 89 and 90 must not be chosen. The draws are free here,
    // so thirty tries are made to give a wrong choice a fair chance to show.
    for (int i = 0; i < 30; ++i) {
        record = Fresh();
        Place(5, 6, 100, 0, 40);
        ChooseProspectComment(record, 60, 100, 40);
        EXPECT_GE(record.secondPhrase, 91);
    }
    EXPECT_EQ(QueuedEffectCount(), 0);
}

// A crowd keyed three points before the end of a trajectory of fewer than three points
// is keyed at its first point: a key below 0 would never be played.
TEST_F(SecondComment, CrowdsOfAShortTrajectoryAreKeyedAtItsFirstPoint)
{
    // The key is the point count less three, held at 0. Three points give 0 exactly; two would
    // give -1 and none -3. Both paths that queue a crowd are tried: water through the landing
    // comment and a blocked lie through the prospect comment.
    struct Case {
        const char* what;
        int points;
        int endLie;
        int expected;  // effects queued
    } cases[] = {
        {"water, two points", 2, 3, 3},
        {"water, no points", 0, 3, 3},
        {"water, three points", 3, 3, 3},
        {"blocked lie, one point", 1, 6, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        LoadHole();
        TheTrajectory.count = c.points;
        if (c.endLie == 3) {
            Place(5, 3, 150, 0, 20);
            ChooseLandingComment(record, LANDING_BY_PLACE, 130, 150);
        } else {
            Place(5, c.endLie, 100, 0, 40);
            Script({1});
            ChooseProspectComment(record, 60, 100, 40);
        }
        // Stops the test if the count is wrong, since the loop below reads an effect at each index
        // up to it.
        ASSERT_EQ(QueuedEffectCount(), c.expected) << c.what;
        for (int i = 0; i < c.expected; ++i)
            EXPECT_EQ(QueuedEffectAt(i)->key, 0u) << c.what;
        TearDown();
    }
}

TEST_F(SecondComment, TheTwoCommentatorsTurnTheCommentsIntoAnExchange)
{
    // Option 2 makes the exchange; 0 and 1 leave the record as it was. The coin picks who speaks
    // first and the other answers. Positions 0 and 1 bring one kind of answer and 3 and 4 another,
    // while 2 and 5 keep the second comment and change only its speaker.
    struct Case {
        int option;
        int coin;  // 0: the first comment to commentator 0
        int rating, position;
        int firstCommentator, firstPhraseBase;  // -1: unchanged
        int secondCommentator, secondCategory, secondPhrase;
    } cases[] = {
        {0, 0, 1, 0, -1, -1, -1, 12, 60},
        {1, 0, 1, 0, -1, -1, -1, 12, 60},
        {2, 0, 1, 0, 0, 2, 1, 16, 42},
        {2, 1, 1, 1, 1, 0, 0, 16, 44},
        {2, 0, 3, 3, 0, 2, 1, 16, 45},
        {2, 1, 4, 4, 1, 0, 0, 16, 47},
        {2, 1, 2, 2, 1, 0, 0, 12, 60},
        {2, 0, 2, 5, 0, 2, 1, 12, 60},
    };
    for (const Case& c : cases) {
        record = Fresh();
        GameOptions.commentator = static_cast<int16_t>(c.option);
        record.firstCategory = 25;
        record.phraseAtPoint5 = 7;
        record.phraseOnLanding = 4;
        record.secondCategory = 12;
        record.secondPhrase = 60;
        record.shotRating = static_cast<uint8_t>(c.rating);
        record.positionRating = static_cast<uint8_t>(c.position);
        Script({c.coin});
        ChooseCommentDialogue(record);
        EXPECT_EQ(record.firstCommentator, c.firstCommentator) << c.option << " " << c.rating;
        if (c.firstCommentator == -1) {
            EXPECT_EQ(record.firstCategory, 25);
            EXPECT_EQ(record.phraseOnLanding, 4);
        } else {
            EXPECT_EQ(record.firstCategory, 16);
            EXPECT_EQ(record.phraseAtPoint5, -1);
            EXPECT_EQ(record.phraseInFlight, -1);
            // In these rows commentator 0 has his version of a category 16 line two phrases above
            // its base, and commentator 1 has his at the base. Taking the offset away lets one
            // list serve both: with rating 1, phrase 35 from commentator 0 is base 33.
            const int base = record.phraseOnLanding - c.firstPhraseBase;
            const std::initializer_list<int> byRating[] = {{12, 15, 51}, {33, 39, 6}, {3, 9, 21, 24}, {36, 48}, {36, 48}};
            EXPECT_TRUE(OneOf(base, byRating[c.rating])) << record.phraseOnLanding;
        }
        EXPECT_EQ(record.secondCommentator, c.secondCommentator);
        EXPECT_EQ(record.secondCategory, c.secondCategory);
        EXPECT_EQ(record.secondPhrase, c.secondPhrase);
        ScriptRandomForTest(nullptr, 0);
    }
    // Only the point-5 phrase: nothing to turn into an exchange.
    record = Fresh();
    // Option 2 is on, so the phrase at point 5 survives because there is no flight or landing
    // phrase to replace, and not because of the option.
    GameOptions.commentator = 2;
    record.firstCategory = 25;
    record.phraseAtPoint5 = 7;
    record.secondPhrase = 60;
    ChooseCommentDialogue(record);
    EXPECT_EQ(record.phraseAtPoint5, 7);
}

TEST_F(SecondComment, ReactionsByGroupAndRating)
{
    // Draw 1 gives group 22 clip 4 at 140 yards but clip 10 at 150, so the length picks the set
    // before the draw picks the clip. Groups 6 and 10 are changed to group 4, and a clip of -1
    // means no reaction.
    struct Case {
        const char* what;
        int group, rating, holed, length;
        std::vector<int> draws;
        int expectGroup;
        std::initializer_list<int> clips;
    } cases[] = {
        {"group 22, 140 yards, draws 10", 22, 2, 0, 140, {1}, 22, {4}},
        {"group 22, 150 yards, draws 10", 22, 2, 0, 150, {1}, 22, {10}},
        {"group 24, short, draws 8", 24, 2, 0, 100, {1}, 24, {2}},
        {"group 6", 6, 0, 0, 100, {}, 4, {0}},
        {"group 10", 10, 4, 0, 100, {}, 4, {0}},
        {"unholed putt, good rating", 13, 0, 0, 5, {}, 13, {6, 12, 18, 21}},
        {"unholed long putt", 14, 1, 0, 25, {}, 14, {12, 27, 24}},
        {"holed putt", 13, 0, 1, 5, {}, 13, {15, 24, 27, 30, 33, 39}},
        {"group 7 bad", 7, 3, 0, 100, {4}, 7, {-1}},
        {"group 9 neutral", 9, 5, 0, 100, {}, 9, {4}},
        {"group 16 bad", 16, 4, 0, 100, {}, 16, {0}},
        {"group 20", 20, 0, 0, 100, {}, 20, {0}},
    };
    for (const Case& c : cases) {
        record = Fresh();
        record.shotRating = static_cast<uint8_t>(c.rating);
        TheTrajectory.holedMarker = static_cast<int16_t>(c.holed);
        Script(c.draws);
        ChooseReactionAnimation(record, c.group, c.length);
        EXPECT_EQ(record.swingGroup, c.expectGroup) << c.what;
        EXPECT_TRUE(OneOf(record.firstSwingClip, c.clips)) << c.what << ": " << record.firstSwingClip;
        ScriptRandomForTest(nullptr, 0);
    }
}

TEST_F(SecondComment, TheCelebrationOfAHoledBallByRatingAndScore)
{
    LoadHole();
    // On this par 4 a holed ball gets celebration 1 for one under with rating 2, the larger set
    // for two under or for rating 0, and 7 for three over or for rating 4. A ball not holed gets
    // none, and its rating of 0 or 1 is set back to 2.
    struct Case {
        int rating, strokes, holed;  // par 4
        std::initializer_list<int> celebration;
        int ratingAfter;
    } cases[] = {
        {2, 3, 1, {1}, 2},
        {2, 7, 1, {7}, 2},
        {2, 2, 1, {0, 2, 3, 4, 5, 6}, 2},
        {0, 3, 1, {0, 2, 3, 4, 5, 6}, 0},
        {4, 4, 1, {7}, 4},
        {1, 3, 0, {-1}, 2},
        {0, 3, 0, {-1}, 2},
    };
    for (const Case& c : cases) {
        record = Fresh();
        record.shotRating = static_cast<uint8_t>(c.rating);
        // Strokes are the score the celebration is judged by, against the hole's par. They are set
        // on player 0, and the holed marker decides whether that score counts at all.
        Players[0].strokes = c.strokes;
        TheTrajectory.holedMarker = static_cast<int16_t>(c.holed);
        ChooseGolferReaction(record, 100);
        EXPECT_TRUE(OneOf(record.retrievalClip, c.celebration)) << c.rating << " " << c.strokes << ": " << record.retrievalClip;
        EXPECT_EQ(record.shotRating, c.ratingAfter);
        EXPECT_EQ(record.finishClip, -1);
    }
}

}  // namespace
