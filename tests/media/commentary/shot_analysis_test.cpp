// The judgement of a shot: holed balls, air shots, green applause, the first comment of
// tee shots, putts and other shots, and the crowd that reacts only when present.
#include "tests/media/commentary/shot_fixture.h"

namespace {

using ShotAnalysis = ShotFixture;

// Feeds hand-placed shots to the commentary and checks the ratings, categories, phrases and crowd
// samples left in the game's record and the effect queue. Some tests run the whole analysis, which
// has only the placed positions to measure from, while others call the first-comment step directly
// and pass the lengths in. Table tests call SetUp and TearDown around each row, besides the
// framework's own calls, so that phrase histories, queued samples and scripted draws do not leak
// into the next row. Where a phrase is drawn at random, a test accepts a set of phrases, scripts
// the draws or repeats over many seeds.
TEST_F(ShotAnalysis, HoledBallsAreJudgedByDistanceAndScore)
{
    struct Case {
        const char* what;
        // The stroke being judged is not yet counted here, so 0 is holed in 1, and 3 is holed in
        // 4, which is par.
        int strokes;     // before this stroke, par 4
        int startLie;
        int before;
        std::vector<int> script;
        int category;
        std::initializer_list<int> phrases;
        int rating;
        int crowd;
    } cases[] = {
        {"hole in one", 0, -1, 150, {}, 26, {78, 79, 80}, 0, 25},
        {"tap-in well over par, first draw 0", 8, 4, 3, {0}, 41, {1}, 2, 27},
        {"tap-in three over: the first draw is still made", 7, 4, 3, {0, 1}, 41, {16}, 2, 27},
        {"tap-in at par", 3, 4, 3, {2, 0}, 41, {2}, 2, 27},
        {"chip-in from off the green", 2, 5, 15, {}, 25, {52}, 1, 26},
        {"long birdie", 2, 5, 60, {}, 41, {3, 6, 13, 15}, 1, 25},
        {"long bogey holed", 5, 5, 60, {3, 1}, 41, {8}, 1, 25},
    };
    for (const Case& c : cases) {
        SetUp();
        Players[0].strokes = c.strokes;
        // The ball counts as holed because this marker is set, while Place puts its end exactly on
        // the pin.
        TheTrajectory.holedMarker = 12;
        Place(c.startLie, 4, c.before, 0, 0);
        Script(c.script);
        Analyse();
        EXPECT_EQ(record.secondCategory, c.category) << c.what;
        EXPECT_TRUE(OneOf(record.secondPhrase, c.phrases)) << c.what << ": " << record.secondPhrase;
        EXPECT_EQ(record.shotRating, c.rating) << c.what;
        EXPECT_EQ(record.firstCategory, -1) << c.what << ": a holed ball has no first comment";
        // With 60 trajectory points the ball is hidden from point 58 on the record, whatever the
        // kind of holed shot.
        EXPECT_EQ(record.hiddenBallPoint, POINTS - 2) << c.what;
        ASSERT_GE(QueuedEffectCount(), 1) << c.what;
        EXPECT_EQ(QueuedEffectAt(0)->sample, static_cast<uint32_t>(c.crowd)) << c.what;
        // The crowd reacts at the trajectory point nearest the pin, index 40 in the fixture, not
        // at the last point.
        EXPECT_EQ(QueuedEffectAt(0)->key, static_cast<uint32_t>(NEAREST)) << c.what;
        EXPECT_EQ(QueuedEffectAt(0)->volume, CROWD_VOLUME) << c.what;
        EXPECT_EQ(QueuedEffectAt(0)->x, -1) << c.what << ": the crowd is not positional";
        TearDown();
    }
}

TEST_F(ShotAnalysis, ShortHolesOnTheGreenNeedACrowdForTheirLoudestWords)
{
    // SetUp switches the crowd on, so it has to be turned off after that. The phrase set below
    // then holds for every seed tried.
    ShotCommentaryOn = 0;
    // SetUp ran only once, so the phrase histories carry over from seed to seed and the 40 draws
    // also cover repeated choices.
    for (int seed = 1; seed <= 40; ++seed) {
        SetRandomState(static_cast<uint32_t>(seed));
        Players[0].strokes = 2;
        TheTrajectory.holedMarker = 3;
        Place(4, 4, 12, 0, 0);
        Analyse();
        ASSERT_EQ(record.secondCategory, 41);
        EXPECT_TRUE(OneOf(record.secondPhrase, {7, 10, 17, 19})) << record.secondPhrase;
    }
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(ShotAnalysis, AnAirShotIsBadAndGetsItsOwnRemark)
{
    // The start is 100 yards from the pin and the end is placed at the same 100 yards, so the ball
    // has not moved at all.
    Place(5, 5, 100, 0, 100);
    Analyse();
    EXPECT_EQ(record.secondCategory, 26);
    EXPECT_TRUE(OneOf(record.secondPhrase, {75, 76}));
    EXPECT_EQ(record.shotRating, 4);
    EXPECT_EQ(record.firstCategory, -1);
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(ShotAnalysis, ArrivalOnTheGreenIsApplaudedByTheShotsLength)
{
    struct Case {
        // The length alone decides the sample at 240 and 130 yards. At 80 yards the distance
        // before the shot matters too: 2 gives sample 27 and 4 gives 24.
        int length, before, crowd;
    } cases[] = {{240, 2, 26}, {240, 4, 26}, {130, 2, 28}, {130, 4, 28}, {80, 2, 27}, {80, 4, 24}};
    for (const Case& c : cases) {
        SetUp();
        // The ball ends short of the pin on the line of the shot.
        Place(5, 4, c.before, 0, c.before - c.length);
        Analyse();
        // Further samples may follow the applause, so only the first entry is compared. The
        // assertion also keeps the read of entry 0 within the queue.
        ASSERT_GE(QueuedEffectCount(), 1) << c.length << " " << c.before;
        EXPECT_EQ(QueuedEffectAt(0)->sample, static_cast<uint32_t>(c.crowd)) << c.length << " " << c.before;
        TearDown();
    }
    SetUp();
    // Start at 4 and end at 4 - 70 = -66 yards, so the analysis measures a length of 70, below the
    // shortest applauded row of 80.
    Place(5, 4, 4, 0, 4 - 70);
    Analyse();
    EXPECT_TRUE(CrowdSamples() == std::vector<int>{23}) << "70 yards: no applause, only the poor shot's groan";
}

// One row for the tee shot and other-shot tables. Length, before and after are whole yards handed
// straight to ChooseFirstComment, and an accuracy of 1024 is dead straight. Besides the values
// noted at the field, a slot of -2 means the moment is not checked, because it varies with the
// phrase drawn.
struct FirstCase {
    const char* what;
    int startLie, endLie;
    int length, before, after;
    int accuracy;
    int rating;
    int category;
    int slot;  // 0 at point 5, 1 in flight, 2 after landing, -1 no phrase
    std::initializer_list<int> phrases;
    std::vector<int> crowd;  // samples queued, in order
};

// Turns the three phrase fields into one slot number. At most one of them should be filled, and
// two or more give 9, which no row expects, so a phrase written twice fails the comparison.
int SlotOf(const ShotCommentaryRecord& r)
{
    const int set = (r.phraseAtPoint5 != -1) + (r.phraseInFlight != -1) + (r.phraseOnLanding != -1);
    if (set != 1)
        return set == 0 ? -1 : 9;
    return r.phraseAtPoint5 != -1 ? 0 : (r.phraseInFlight != -1 ? 1 : 2);
}

// Takes the first filled field in the order of the shot, and falls through to the landing field,
// which is -1 when no phrase was chosen. It cannot notice a second filled field, so SlotOf has to
// be checked for that.
int PhraseOf(const ShotCommentaryRecord& r)
{
    return r.phraseAtPoint5 != -1 ? r.phraseAtPoint5 : (r.phraseInFlight != -1 ? r.phraseInFlight : r.phraseOnLanding);
}

// Pins the border between off-line and wild: 356 either side of 1024 is the last value tried that
// stays off-line, and 357 becomes wild, with separate phrases for right (above 1024) and left
// (below).
TEST_F(ShotAnalysis, TeeShotsByLineAndLength)
{
    const FirstCase cases[] = {
        {"into the rough", -1, 1, 250, 300, 50, 1024, 3, -1, -1, {}, {23}},
        {"off-line at 356", -1, 5, 250, 300, 50, 1024 + 356, 3, 26, -2, {0, 1, 5, 13, 14}, {}},
        {"wild right at 357", -1, 5, 250, 300, 50, 1024 + 357, 2, 26, 1, {63, 64, 72}, {}},
        {"wild left at 357", -1, 5, 250, 300, 50, 1024 - 357, 2, 26, 1, {66, 67, 69}, {}},
        {"straight and short", -1, 5, 150, 300, 150, 1024, 3, 26, -2, {3, 8, 10, 12, 15}, {}},
        {"straight, normal", -1, 5, 200, 300, 100, 1024, 2, 25, -2, {7, 10}, {}},
        {"fair and normal, in flight", -1, 5, 170, 200, 30, 1124, 2, 25, 1, {53, 54, 55, 56}, {}},
        {"off-line and short", -1, 5, 150, 300, 150, 1024 - 300, 3, 26, -2, {2, 4, 6, 7, 9, 11}, {}},
    };
    for (const FirstCase& c : cases) {
        SetUp();
        Place(c.startLie, c.endLie, c.before, 0, 0);
        // SetUp puts the accuracy back to 1024, so the row's own value must be written after it.
        record.swingAccuracy = c.accuracy;
        // Place always ends this shot at the pin, even in rows with 50 or 150 yards left. The
        // passed distances carry the case, and Place supplies the lies.
        ChooseFirstComment(record, NEAREST, c.length, c.before, c.after);
        EXPECT_EQ(record.shotRating, c.rating) << c.what;
        EXPECT_EQ(record.firstCategory, c.category) << c.what;
        if (c.slot != -2) {
            EXPECT_EQ(SlotOf(record), c.slot) << c.what;
        }
        if (c.category != -1) {
            EXPECT_TRUE(OneOf(PhraseOf(record), c.phrases)) << c.what << ": " << PhraseOf(record);
        }
        EXPECT_EQ(CrowdSamples(), c.crowd) << c.what;
        TearDown();
    }
}

TEST_F(ShotAnalysis, ATeePhraseIsSaidAtItsMomentAndALongDriveCheersAhead)
{
    // Positions 1, 7 and 8 of the straight-long list: phrases 1, 18 and 19.
    struct Case {
        int position, phrase, slot;
    } cases[] = {{1, 1, 0}, {7, 18, 2}, {8, 19, 1}};
    for (const Case& c : cases) {
        SetUp();
        Place(-1, 5, 300, 0, 0);
        // The first scripted value is the position in the phrase list, so 7 yields phrase 18,
        // spoken after landing, and 8 yields 19, spoken in flight.
        Script({c.position, 1});
        ChooseFirstComment(record, NEAREST, 250, 300, 50);
        EXPECT_EQ(record.firstCategory, 25);
        EXPECT_EQ(record.shotRating, 1);
        EXPECT_EQ(PhraseOf(record), c.phrase);
        EXPECT_EQ(SlotOf(record), c.slot) << c.phrase;
        ASSERT_EQ(QueuedEffectCount(), 1);
        EXPECT_EQ(QueuedEffectAt(0)->sample, 27u);
        // The cheer comes three points ahead of the nearest one: 40 - 3 = 37.
        EXPECT_EQ(QueuedEffectAt(0)->key, static_cast<uint32_t>(NEAREST - 3));
        TearDown();
    }
}

TEST_F(ShotAnalysis, ALongDriveCheersAheadAtTheFirstPointAtMost)
{
    for (int key : {0, 1, 2, 3}) {
        SetUp();
        Place(-1, 5, 300, 0, 0);
        Script({1, 1});
        ChooseFirstComment(record, key, 250, 300, 50);
        ASSERT_EQ(QueuedEffectCount(), 1) << key;
        // Keys 0, 1 and 2 would give -3, -2 and -1, which the unsigned key would turn into huge
        // values. They are held at 0, and key 3 reaches 0 by itself.
        EXPECT_EQ(QueuedEffectAt(0)->key, 0u) << key;
        TearDown();
    }
}

// Covers putts from the 20-inch border up to balls left further away than they started. A yard is
// 44 map units and 36 inches, so 23.3 units are about 19.1 inches and 24.5 about 20.0.
TEST_F(ShotAnalysis, PuttsByWhatTheyLeave)
{
    struct Case {
        const char* what;
        double endDz;  // yards past the pin (negative: short)
        // Both inch rows pass 0 for after, since whole yards cannot tell 19 from 20 inches. That
        // difference can come only from the placed end position.
        int length, before, after;
        int lip, hop;
        int rating, category;
        std::initializer_list<int> phrases;
        std::vector<int> crowd;
    } cases[] = {
        {"19 inches", 23.3 / 44.0, 5, 5, 0, 0, 0, 1, 26, {24, 26, 30}, {22}},
        {"20 inches", 24.5 / 44.0, 5, 5, 0, 0, 0, 2, 26, {25, 27, 28, 29, 31}, {21}},
        {"lip-out", 3, 7, 10, 3, 1, 0, 3, 26, {77, 81, 82, 84}, {24}},
        {"lip and hop is no lip-out", 3, 7, 10, 3, 1, 1, 3, 26, {32, 33, 34, 35, 36, 37, 38, 39}, {21}},
        {"past the hole", 2, 12, 10, 2, 0, 0, 3, 26, {32, 33, 34, 35, 36, 37, 38, 39}, {21}},
        {"just short", -2, 9, 10, 2, 0, 0, 3, 26, {16, 17, 18, 19, 20, 21, 22, 23}, {22}},
        {"further away than before", 12, 22, 10, 12, 0, 0, 4, 26, {40, 41, 42, 43, 44, 45}, {23, 23}},
        {"a good lag", 1.5, 20, 21, 1, 0, 0, 1, 25, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, {}},
        {"a plain putt", -4, 10, 14, 4, 0, 0, 2, 25, {64, 65, 66, 67, 68}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(4, 4, c.before, 0, c.endDz);
        // A lip marker alone selects the lip-out phrases and sample 24. With the hop marker set as
        // well, the same putt is treated as an ordinary one past the hole.
        TheTrajectory.lipMarker = static_cast<uint8_t>(c.lip);
        TheTrajectory.hopMarker = static_cast<uint8_t>(c.hop);
        ChooseFirstComment(record, NEAREST, c.length, c.before, c.after);
        EXPECT_EQ(record.shotRating, c.rating) << c.what;
        EXPECT_EQ(record.firstCategory, c.category) << c.what;
        EXPECT_EQ(SlotOf(record), 2) << c.what;
        EXPECT_TRUE(OneOf(PhraseOf(record), c.phrases)) << c.what << ": " << PhraseOf(record);
        std::vector<int> crowd = CrowdSamples();
        // Drops one sample at most, so a second unexpected one still fails against the empty list.
        if (c.category == 25 && c.rating <= 1 && !crowd.empty())
            crowd.pop_back();  // the good lag's cheer depends on the phrase drawn
        EXPECT_EQ(crowd, c.crowd) << c.what;
        TearDown();
    }
    SetUp();
    // Only one yard is left, yet the end lie is no longer the green's 4, and that outweighs the
    // distance.
    Place(4, 5, 10, 0, 1);
    ChooseFirstComment(record, NEAREST, 11, 10, 1);
    EXPECT_EQ(record.shotRating, 4) << "off the green";
    EXPECT_EQ(CrowdSamples().front(), 21);
}

// Checks both sides of each rating border. From lie 5, 96 of 100 yards rates 0 and 95 rates 2.
// From the rough the target is capped at 160, so 153 is 95.6 percent and rates 0, while 152 is
// exactly 95 and rates 2. Sand caps at 115, where 110 is again 95.6 percent. Good shots from rough
// or sand still use category 26, so the category alone does not mean a bad shot.
TEST_F(ShotAnalysis, OtherShotsAreRatedAtTheirEdges)
{
    const FirstCase cases[] = {
        {"close on the green", 5, 4, 41, 45, 4, 1024, 0, 25, 2, {48, 32, 33, 34, 35, 36, 37, 38, 40, 41, 44, 50, 51}, {}},
        {"five yards away", 5, 4, 41, 45, 5, 1024, 1, 25, 2, {42, 43, 45, 46, 47, 49}, {}},
        {"a five-yard chip", 5, 4, 5, 6, 4, 1024, 2, 25, 2, {57, 58, 59, 60, 61, 62, 63}, {}},
        {"through the fairway", 5, 5, 101, 100, 1, 1024, 4, 26, 2, {46, 49, 53, 54, 58}, {}},
        {"95 percent of 100", 5, 5, 96, 100, 4, 1024, 0, 25, 2, {48, 32, 33, 34, 35, 36, 37, 38, 40, 41, 44, 50, 51}, {}},
        {"just 95", 5, 5, 95, 100, 5, 1024, 2, 25, 2, {57, 58, 59, 60, 61, 62, 63}, {}},
        {"short from the fairway", 5, 5, 78, 100, 22, 1024, 3, 26, 2, {47, 48, 50, 55, 56, 57, 61, 62}, {}},
        {"79 from the fairway", 5, 5, 79, 100, 21, 1024, 2, 25, 2, {57, 58, 59, 60, 61, 62, 63}, {}},
        {"rough caps at 160", 1, 5, 153, 200, 47, 1024, 0, 26, 2, {139, 140, 142, 145}, {}},
        {"rough, 152 of 160", 1, 5, 152, 200, 48, 1024, 2, 26, 2, {136, 137, 138, 144}, {}},
        {"sand caps at 115", 6, 5, 110, 200, 90, 1024, 0, 26, 2, {115, 116, 118, 121, 122, 146}, {}},
        {"further than 110 percent", 5, 4, 20, 10, 12, 1024, 3, 26, 2, {47, 48, 50, 55, 56, 57, 61, 62}, {23}},
        {"into the rough", 5, 1, 100, 150, 50, 1024, 3, 26, 2, {47, 48, 50, 55, 56, 57, 61, 62}, {23}},
    };
    for (const FirstCase& c : cases) {
        SetUp();
        Place(c.startLie, c.endLie, c.before, 0, 0);
        ChooseFirstComment(record, NEAREST, c.length, c.before, c.after);
        EXPECT_EQ(record.shotRating, c.rating) << c.what;
        EXPECT_EQ(record.firstCategory, c.category) << c.what;
        EXPECT_EQ(SlotOf(record), c.slot) << c.what;
        EXPECT_TRUE(OneOf(PhraseOf(record), c.phrases)) << c.what << ": " << PhraseOf(record);
        std::vector<int> crowd = CrowdSamples();
        // Phrase 48 can bring its own cheer, sample 25. The sample is tested too because category
        // 26 also has a phrase 48, whose rows may expect a 23 that must stay.
        if (PhraseOf(record) == 48 && !crowd.empty() && crowd.back() == 25)
            crowd.pop_back();
        EXPECT_EQ(crowd, c.crowd) << c.what;
        TearDown();
    }
}

TEST_F(ShotAnalysis, FromTheRoughOntoTheGreenTheCrowdApplauds)
{
    // Same distances as the first row of the table above, but from lie 1 instead of 5. That row
    // expects no applause, while this one expects a single sample.
    Place(1, 4, 45, 0, 0);
    ChooseFirstComment(record, NEAREST, 41, 45, 4);
    ASSERT_EQ(QueuedEffectCount(), 1);
    EXPECT_TRUE(OneOf(static_cast<int>(QueuedEffectAt(0)->sample), {26, 27, 28}));
}

TEST_F(ShotAnalysis, WithoutACrowdNothingIsQueuedAndNoCrowdPhraseIsChosen)
{
    ShotCommentaryOn = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        SetRandomState(static_cast<uint32_t>(seed));
        // The record is a reference to the game's own, so this overwrites it in place. PhraseOf
        // reads the first filled field, and a phrase left from the previous shot could hide the
        // new one.
        record = Fresh();
        Place(-1, 5, 300, 0, 0);
        ChooseFirstComment(record, NEAREST, 250, 300, 50);
        EXPECT_NE(PhraseOf(record), 12) << "straight and long";
        record = Fresh();
        Place(5, 4, 45, 0, 0);
        ChooseFirstComment(record, NEAREST, 41, 45, 4);
        EXPECT_NE(PhraseOf(record), 48) << "an excellent approach";
        record = Fresh();
        Place(4, 4, 21, 0, 1.5);
        ChooseFirstComment(record, NEAREST, 20, 21, 1);
        EXPECT_FALSE(OneOf(PhraseOf(record), {26, 27, 28, 29, 31})) << "a good lag";
        record = Fresh();
        // A 240-yard arrival on the green, which gets sample 26 when the crowd is present.
        Place(5, 4, 4, 0, 4 - 240);
        Analyse();
    }
    // The queue is never cleared in the loop, so one check at the end covers all 60 seeds.
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(ShotAnalysis, CountsTheObjectsOfEachCellToThePinOnce)
{
    // Objects have to be added before LoadHole. The first two share a cell and must both count,
    // but the cell itself only once, hence 2 and not a multiple of it.
    hole.AddObject(1, PIN_X, PIN_Z + 2000, 100, 50);
    hole.AddObject(0, PIN_X + 20, PIN_Z + 2010, 100, 50);  // the same cell
    hole.AddObject(0, PIN_X + 3000, PIN_Z + 3000, 100, 50);  // off the line
    LoadHole();
    // The count runs from the aimed end of the shot to the pin. Seen from 4000 units on the other
    // side, the same objects lie beyond the pin and none is counted.
    TheShotCommentary.aimed.endX = PIN_X;
    TheShotCommentary.aimed.endZ = PIN_Z + 4000;
    EXPECT_EQ(CountObjectsToPin(), 2);
    TheShotCommentary.aimed.endZ = PIN_Z - 4000;
    EXPECT_EQ(CountObjectsToPin(), 0);
}

}  // namespace
