/*
 * Picks what is said after a shot's first comment and how the golfer reacts, and writes both into
 * a ShotCommentaryRecord. ChooseSecondComment takes either the landing path, which tries water,
 * objects and the new lie in turn, or the prospect path, which rates the next position and may go
 * on to an exchange. A secondCategory of -1 means no remark is set yet, and later steps test for
 * it. ChooseGolferReaction has to come last, because it can change the shotRating the comments are
 * chosen by. Lists and pick histories sit in one object that lasts from shot to shot.
 */
#include "media/commentary/second_comment.h"

#include "media/commentary/phrase_pick.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/effects.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"

namespace {

// The good, neutral and bad reactions of one animation group, each with its history.
template <int G, int N, int B>
struct ReactionRow {
    // Pointers to arrays keep the length in the type, and several rows can share one table while
    // their histories stay separate.
    const int (*good)[G];
    const int (*neutral)[N];
    const int (*bad)[B];
    PickHistory<G> goodHistory{};
    PickHistory<N> neutralHistory{};
    PickHistory<B> badHistory{};
};

constexpr int STANDARD_GOOD[3] = {0, 6, 12}, STANDARD_NEUTRAL[2] = {4, 10}, STANDARD_BAD[3] = {2, 8, 14};
constexpr int G5_GOOD[3] = {0, 4, 10}, G5_NEUTRAL[2] = {8, 2}, G5_BAD[2] = {6, 12};
// There is no neutral table: row g7 points both good and neutral at G7_GOOD. The -1 goes into
// firstSwingClip like any other clip and is within the range ShotCommentaryFault accepts.
constexpr int G7_GOOD[2] = {2, 8}, G7_BAD[5] = {0, 4, 6, 10, -1};
constexpr int G8_GOOD[2] = {2, 6}, G8_BAD[3] = {0, 4, 8};
constexpr int G11_BAD[2] = {2, 6};
constexpr int G13_GOOD[6] = {15, 24, 27, 30, 33, 39}, G13_NEUTRAL[2] = {0, 3}, G13_BAD[4] = {6, 12, 18, 21};
constexpr int G14_GOOD[8] = {9, 15, 18, 21, 30, 33, 36, 39}, G14_NEUTRAL[3] = {0, 3, 6}, G14_BAD[3] = {12, 27, 24};
constexpr int G15_NEUTRAL[3] = {4, 6, 8}, G15_BAD[2] = {2, 10};
constexpr int G17_GOOD[2] = {4, 10}, G17_NEUTRAL[2] = {2, 8}, G17_BAD[3] = {0, 6, 12};
constexpr int G24_GOOD[3] = {0, 4, 10}, G24_NEUTRAL[2] = {2, 8}, G24_BAD[2] = {6, 12};
constexpr int ONE_0[1] = {0}, ONE_2[1] = {2}, ONE_4[1] = {4};

using StandardRow = ReactionRow<3, 2, 3>;

struct SecondLists {
    int water[5] = {8, 9, 10, 11, 102};
    PickHistory<5> waterHistory;
    int hitKind0[3] = {26, 27, 28};
    PickHistory<3> hitKind0History;
    int hitKind1[2] = {29, 30};
    PickHistory<2> hitKind1History;
    int hitKind2[5] = {147, 148, 149, 150, 151};
    PickHistory<5> hitKind2History;
    int atKind0[2] = {170, 169};
    PickHistory<2> atKind0History;
    int atKind2[5] = {159, 160, 161, 162, 163};
    PickHistory<5> atKind2History;
    int atKind3[2] = {99, 100};
    PickHistory<2> atKind3History;
    int atKind6[2] = {104, 105};
    PickHistory<2> atKind6History;
    int lie1[4] = {13, 14, 15, 16};
    PickHistory<4> lie1History;
    int lie2[3] = {31, 32, 33};
    PickHistory<3> lie2History;
    int lie4[4] = {19, 20, 40, 41};
    PickHistory<4> lie4History;
    int lie5[3] = {22, 23, 25};
    PickHistory<3> lie5History;
    int lie6Coin[2] = {0, 1};
    PickHistory<2> lie6CoinHistory;
    int lie6Look[6] = {17, 34, 35, 36, 37, 103};
    PickHistory<6> lie6LookHistory;
    int lie6Plugged[6] = {86, 88, 89, 92, 93, 95};
    PickHistory<6> lie6PluggedHistory;
    int lie6Sitting[4] = {87, 91, 96, 85};
    PickHistory<4> lie6SittingHistory;
    int deepSand[7] = {189, 190, 191, 192, 193, 195, 197};
    PickHistory<7> deepSandHistory;
    int lie10[2] = {106, 107};
    PickHistory<2> lie10History;

    // These have no value list because PickPosition gives a position that is added to a base
    // phrase. The sizes have to match the phrase ranges, 12 from 53, 9 from 44, 14 from 65, 10
    // from 79 and 10 from 89, and the flag tables where there is one.
    PickHistory<12> open;
    PickHistory<9> good;
    PickHistory<14> awkward;
    PickHistory<10> bad;
    PickHistory<10> blocked;

    // Each number is the first of two versions of a line, the other being 2 higher.
    // ChooseCommentDialogue adds the speaker's offset, so a drawn 12 is said as 12 or 14.
    int dialogueExcellent[3] = {12, 15, 51};
    PickHistory<3> dialogueExcellentHistory;
    int dialogueGood[3] = {33, 39, 6};
    PickHistory<3> dialogueGoodHistory;
    int dialogueNeutral[4] = {3, 9, 21, 24};
    PickHistory<4> dialogueNeutralHistory;
    int dialoguePoor[2] = {36, 48};
    PickHistory<2> dialoguePoorHistory;

    int celebration[6] = {0, 2, 3, 4, 5, 6};
    PickHistory<6> celebrationHistory;

    StandardRow g4{&STANDARD_GOOD, &STANDARD_NEUTRAL, &STANDARD_BAD};
    StandardRow g22{&STANDARD_GOOD, &STANDARD_NEUTRAL, &STANDARD_BAD};
    StandardRow g23{&STANDARD_GOOD, &STANDARD_NEUTRAL, &STANDARD_BAD};
    StandardRow g25{&STANDARD_GOOD, &STANDARD_NEUTRAL, &STANDARD_BAD};
    ReactionRow<3, 2, 2> g5{&G5_GOOD, &G5_NEUTRAL, &G5_BAD};
    ReactionRow<2, 2, 5> g7{&G7_GOOD, &G7_GOOD, &G7_BAD};
    ReactionRow<2, 2, 3> g8{&G8_GOOD, &G8_GOOD, &G8_BAD};
    ReactionRow<1, 1, 1> g9{&ONE_0, &ONE_4, &ONE_2};
    ReactionRow<1, 1, 1> g12{&ONE_0, &ONE_4, &ONE_2};
    ReactionRow<1, 1, 1> g18{&ONE_0, &ONE_4, &ONE_2};
    ReactionRow<1, 1, 2> g11{&ONE_0, &ONE_4, &G11_BAD};
    ReactionRow<6, 2, 4> g13{&G13_GOOD, &G13_NEUTRAL, &G13_BAD};
    ReactionRow<8, 3, 3> g14{&G14_GOOD, &G14_NEUTRAL, &G14_BAD};
    ReactionRow<1, 3, 2> g15{&ONE_0, &G15_NEUTRAL, &G15_BAD};
    ReactionRow<1, 1, 1> g16{&ONE_2, &ONE_4, &ONE_0};
    ReactionRow<2, 2, 3> g17{&G17_GOOD, &G17_NEUTRAL, &G17_BAD};
    ReactionRow<1, 1, 1> g19{&ONE_0, &ONE_2, &ONE_2};
    ReactionRow<3, 2, 2> g24{&G24_GOOD, &G24_NEUTRAL, &G24_BAD};
};

SecondLists Lists;

// The flags by drawn position: 1 clears the first comment's later phrases.
constexpr uint8_t OPEN_CLEARS[12] = {1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 1};
constexpr uint8_t AWKWARD_CLEARS[14] = {0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0};
constexpr uint8_t BAD_CLEARS[10] = {1, 1, 1, 0, 1, 1, 1, 1, 0, 1};
constexpr uint8_t BLOCKED_CLEARS[10] = {1, 1, 1, 1, 0, 0, 0, 1, 1, 1};

// A list of one value needs no draw.
template <int N>
int DrawReaction(const int (&values)[N], PickHistory<N>& history)
{
    if constexpr (N == 1)
        return values[0];
    else
        return PickFrom(values, history);
}

enum ReactionColumn { COLUMN_GOOD, COLUMN_NEUTRAL, COLUMN_BAD };

template <int G, int N, int B>
int DrawReaction(ReactionRow<G, N, B>& row, ReactionColumn column)
{
    if (column == COLUMN_GOOD)
        return DrawReaction(*row.good, row.goodHistory);
    if (column == COLUMN_NEUTRAL)
        return DrawReaction(*row.neutral, row.neutralHistory);
    return DrawReaction(*row.bad, row.badHistory);
}

// Note 1: the second neutral entry after a short shot shows the first.
template <int G, int N, int B>
int DrawWithShortShotNote(ReactionRow<G, N, B>& row, ReactionColumn column, int length)
{
    // The draw goes through the history before the swap. With neutral {4, 10}, a drawn 10 becomes
    // 4 at a length of 149 and stays 10 at 150.
    const int v = DrawReaction(row, column);
    if (column == COLUMN_NEUTRAL && v == (*row.neutral)[1] && length < 150)
        return (*row.neutral)[0];
    return v;
}

// Both fields are written together, because other code reads a category of -1 as nothing said. The
// category has to fit a signed byte.
void SetSecond(ShotCommentaryRecord& r, int category, int phrase)
{
    r.secondCategory = static_cast<int8_t>(category);
    r.secondPhrase = phrase;
}

bool LandingByObjectHit(ShotCommentaryRecord& r)
{
    const HoleObject* hit = TheBallFlight.lastHitObject;
    if (!hit)
        return false;
    const int end = r.played.endLie;
    // A kind 0 hit that ends on lie 1 or 2 has a fixed phrase, so this test has to precede the
    // general kind 0 one.
    if (hit->kind == 0 && (end == 1 || end == 2))
        SetSecond(r, 12, 2);
    else if (hit->kind == 0)
        SetSecond(r, 12, PickFrom(Lists.hitKind0, Lists.hitKind0History));
    else if (hit->kind == 1)
        SetSecond(r, 12, PickFrom(Lists.hitKind1, Lists.hitKind1History));
    else if (hit->kind == 2)
        SetSecond(r, 26, PickFrom(Lists.hitKind2, Lists.hitKind2History));
    else
        return false;
    return true;
}

// FindObjectAtLanding looks at the end point in TheShotCommentary, not in r, so r has to be that
// record or hold the same end point. A false return leaves r unchanged for LandingByLie.
bool LandingByObjectAtLanding(ShotCommentaryRecord& r)
{
    const HoleObject* at = FindObjectAtLanding();
    if (!at)
        return false;
    switch (at->kind) {
    case 0: SetSecond(r, 26, PickFrom(Lists.atKind0, Lists.atKind0History)); return true;
    case 1: SetSecond(r, 26, 157); return true;
    case 2: SetSecond(r, 26, PickFrom(Lists.atKind2, Lists.atKind2History)); return true;
    case 3: SetSecond(r, 12, PickFrom(Lists.atKind3, Lists.atKind3History)); return true;
    case 6: SetSecond(r, 12, PickFrom(Lists.atKind6, Lists.atKind6History)); return true;
    default: return false;
    }
}

void LandingByLie(ShotCommentaryRecord& r)
{
    const int start = r.played.startLie, end = r.played.endLie;
    // Lies 7 to 9 count as one surface: a ball played from 7 that ends on 9 gets no remark. Lie 6
    // is kept apart, so going from 6 to 7 does get one.
    const bool deepSand = end >= 7 && end <= 9;
    if (deepSand ? (start >= 7 && start <= 9) : start == end)
        return;
    switch (end) {
    case 1: SetSecond(r, 12, PickFrom(Lists.lie1, Lists.lie1History)); break;
    case 2: SetSecond(r, 12, PickFrom(Lists.lie2, Lists.lie2History)); break;
    case 4: SetSecond(r, 12, PickFrom(Lists.lie4, Lists.lie4History)); break;
    case 5: SetSecond(r, 12, PickFrom(Lists.lie5, Lists.lie5History)); break;
    case 6:
        // The coin is a two-value list with its own history. A 0 gives a category 12 phrase
        // whatever the ball's state, a 1 a category 26 phrase that depends on ballLieState.
        if (PickFrom(Lists.lie6Coin, Lists.lie6CoinHistory) == 0)
            SetSecond(r, 12, PickFrom(Lists.lie6Look, Lists.lie6LookHistory));
        else if (TheShotSettings.ballLieState == BALL_LIE_PLUGGED)
            SetSecond(r, 26, PickFrom(Lists.lie6Plugged, Lists.lie6PluggedHistory));
        else
            SetSecond(r, 26, PickFrom(Lists.lie6Sitting, Lists.lie6SittingHistory));
        break;
    case 7:
    case 8:
    case 9: SetSecond(r, 26, PickFrom(Lists.deepSand, Lists.deepSandHistory)); break;
    case 10: SetSecond(r, 12, PickFrom(Lists.lie10, Lists.lie10History)); break;
    default: break;
    }
}

// Rates the next position from 0 to 5, with a side effect: two of the lie 5 cases also set the
// second comment, which the caller must check for afterwards. The lies are tested first, so the
// distances matter only for a ball that ends on lie 5.
int PositionRating(ShotCommentaryRecord& r, int length, int before, int after)
{
    const int end = r.played.endLie;
    if (end == 2)
        return 4;
    if (r.aimed.startLie == 4 && end != 4)
        return 4;
    if (end == 1)
        return 3;
    if (end == 6)
        return 5;
    if (end == 4)
        return 2;
    if (end != 5)
        return 5;
    // By Pythagoras, the length of a shot whose start and end stand at a right angle as seen from
    // the pin. A longer one ended beyond the pin, a shorter one on the near side. With before 120
    // and after 50 the root is 130: a length of 160 passes the first test (150 < 160, 60 > 50),
    // while 100 passes the distance part of the second (90 < 100, 100 <= 130).
    const int root = IntSqrt(static_cast<uint32_t>((after * after) + (before * before)));
    const bool fromOffGreen = r.played.startLie != 4;
    if (fromOffGreen && ((before * 5) / 4) < length && (before / 2) > after && root <= length) {
        SetSecond(r, 12, 1);
        return 3;
    }
    const int32_t toGreen = DistanceToLieAlongLine(4, static_cast<int32_t>(r.played.endX), static_cast<int32_t>(r.played.endZ),
                                                   PinPosition.x, PinPosition.z);
    // 880 units are 20 yards at the 44 units to a yard of YardsOf, so this remark also needs the
    // green to be close on the line to the pin.
    if (fromOffGreen && ((before * 3) / 4) < length && (before / 2) > after && toGreen < 880 && length <= root) {
        SetSecond(r, 12, 0);
        return 3;
    }
    return CountObjectsToPin() == 0 ? 0 : 5;
}

// Flagged phrases remove the first comment's in-flight and landing phrases but not phraseAtPoint5.
// ChooseCommentDialogue then stands down, as it needs one of the two. position indexes clears
// unchecked and must be below N.
template <int N>
void SayProspect(ShotCommentaryRecord& r, int base, const uint8_t (&clears)[N], int position)
{
    SetSecond(r, 12, base + position);
    if (clears[position]) {
        r.phraseInFlight = -1;
        r.phraseOnLanding = -1;
    }
}

}  // namespace

void ResetSecondCommentHistories()
{
    Lists = SecondLists{};
}

// Stops at the first source that sets a remark. Water comes first, so a ball that hit an object
// and then ended on lie 3 still gets the water phrase. When no source applies, the second comment
// stays unset.
void ChooseLandingComment(ShotCommentaryRecord& r, LandingCommentMode mode, int, int)
{
    if (r.played.endLie == 3) {
        SetSecond(r, 12, PickFrom(Lists.water, Lists.waterHistory));
        // Controls the sound alone, since the phrase is already set. A trajectory of 2 points
        // would give key -1, which CrowdKey raises to 0.
        if (ShotCommentaryOn) {
            // The far crowd stands at the hole's other corner on the ground: its z is the
            // ground's second coordinate, not the height.
            const int key = CrowdKey(TheTrajectory.count - 3), volume = CrowdEffectVolume();
            QueueEffect3D(23, key, volume, 0, 0, 0);
            QueueEffect3D(21, key, volume, HOLE_EXTENT, 0, 0);
            QueueEffect3D(22, key, volume, 0, 0, HOLE_EXTENT);
        }
        return;
    }
    if (mode == LANDING_BY_OBJECT && LandingByObjectHit(r))
        return;
    if (LandingByObjectAtLanding(r))
        return;
    LandingByLie(r);
}

void ChooseProspectComment(ShotCommentaryRecord& r, int length, int before, int after)
{
    int position = PositionRating(r, length, before, after);
    // Keeps the remark in step with the shot: a good shot with a poor position, or the reverse, is
    // moved to 2, which has no remark. Shot rating 1 with position 5 becomes 2, and so does rating
    // 3 with position 0. A comment set by PositionRating is exempt.
    if (r.secondCategory == -1) {
        if (r.shotRating <= 1 && position >= 2)
            position = 2;
        else if (r.shotRating >= 3 && r.shotRating <= 4 && position <= 2)
            position = 2;
    }
    // Stored even when a remark is already set, since ChooseCommentDialogue picks the reply by it.
    r.positionRating = static_cast<uint8_t>(position);
    if (r.secondCategory != -1)
        return;
    switch (position) {
    case 0: SayProspect(r, 53, OPEN_CLEARS, PickPosition(Lists.open)); break;
    case 1: SetSecond(r, 12, 44 + PickPosition(Lists.good)); break;
    case 3: SayProspect(r, 65, AWKWARD_CLEARS, PickPosition(Lists.awkward)); break;
    case 4: SayProspect(r, 79, BAD_CLEARS, PickPosition(Lists.bad)); break;
    case 5: {
        int drawn = PickPosition(Lists.blocked);
        // Positions 0 and 1 go with a crowd sound and are drawn again without a crowd. The loop
        // relies on PickPosition coming to one of the other eight.
        while (!ShotCommentaryOn && drawn <= 1)
            drawn = PickPosition(Lists.blocked);
        SayProspect(r, 89, BLOCKED_CLEARS, drawn);
        if (drawn <= 1)
            QueueCrowdReaction(29, TheTrajectory.count - 3);
        break;
    }
    default: break;
    }
}

void ChooseCommentDialogue(ShotCommentaryRecord& r)
{
    if (GameOptions.commentator != 2 || r.firstCategory == -1 || r.secondPhrase == -1)
        return;
    // The exchange replaces a phrase said in flight or on landing. A first comment with just
    // phraseAtPoint5 left, or with its later phrases cleared by SayProspect, stays as it is.
    if (r.phraseInFlight == -1 && r.phraseOnLanding == -1)
        return;
    r.phraseAtPoint5 = -1;
    r.phraseInFlight = -1;
    r.phraseOnLanding = -1;
    // A coin decides who opens, and the other one answers. If commentator 0 opens after a shot
    // rated 0 with a drawn 15, phraseOnLanding becomes 17 and the reply uses offset 0.
    const int first = (Random() % 2) == 0 ? 0 : 1, second = 1 - first;
    // Commentator 0's lines of an exchange are the second of each pair.
    auto offset = [](int commentator) { return commentator == 0 ? 2 : 0; };
    int phrase = 0;
    switch (r.shotRating) {
    case 0: phrase = PickFrom(Lists.dialogueExcellent, Lists.dialogueExcellentHistory); break;
    case 1: phrase = PickFrom(Lists.dialogueGood, Lists.dialogueGoodHistory); break;
    case 2: phrase = PickFrom(Lists.dialogueNeutral, Lists.dialogueNeutralHistory); break;
    default: phrase = PickFrom(Lists.dialoguePoor, Lists.dialoguePoorHistory); break;
    }
    r.firstCommentator = static_cast<int8_t>(first);
    r.firstCategory = 16;
    r.phraseOnLanding = phrase + offset(first);
    r.secondCommentator = static_cast<int8_t>(second);
    // Position ratings 0 and 1 are answered with 42 or 44, ratings 3 and 4 with 45 or 47. At 2 or
    // 5 the second comment chosen earlier stays and just changes its speaker.
    if (r.positionRating <= 1)
        SetSecond(r, 16, 42 + offset(second));
    else if (r.positionRating <= 4 && r.positionRating >= 3)
        SetSecond(r, 16, 45 + offset(second));
}

void ChooseSecondComment(ShotCommentaryRecord& r, int length, int before, int after)
{
    const int end = r.played.endLie;
    if (TheBallFlight.lastHitObject) {
        ChooseLandingComment(r, LANDING_BY_OBJECT, length, before);
    } else if (end == 3 || end == 4 || end == 6) {
        ChooseLandingComment(r, LANDING_BY_PLACE, length, before);
    } else if ((Random() % 2) == 0) {
        // lastHitObject is null here, so this mode comes down to the object at the end point and
        // the lie, and may leave the second comment unset.
        ChooseLandingComment(r, LANDING_BY_OBJECT, length, before);
    } else {
        ChooseProspectComment(r, length, before, after);
        ChooseCommentDialogue(r);
    }
}

void ChooseReactionAnimation(ShotCommentaryRecord& r, int group, int length)
{
    const int rating = r.shotRating;
    ReactionColumn column = rating <= 1 ? COLUMN_GOOD : ((rating >= 3 && rating <= 4) ? COLUMN_BAD : COLUMN_NEUTRAL);
    // In groups 13 and 14 a ball that was not holed gets a bad reaction whatever its rating.
    if ((group == 13 || group == 14) && !TheTrajectory.holedMarker)
        column = COLUMN_BAD;
    r.swingGroup = static_cast<uint8_t>(group);
    // A group without a case below keeps this clip, although swingGroup has already been changed.
    int clip = r.firstSwingClip;
    switch (group) {
    case 4: clip = DrawWithShortShotNote(Lists.g4, column, length); break;
    case 22: clip = DrawWithShortShotNote(Lists.g22, column, length); break;
    case 23: clip = DrawWithShortShotNote(Lists.g23, column, length); break;
    case 25: clip = DrawWithShortShotNote(Lists.g25, column, length); break;
    case 24: clip = DrawWithShortShotNote(Lists.g24, column, length); break;
    case 5: clip = DrawReaction(Lists.g5, column); break;
    case 6:
    case 10:
        // Overrides the group stored above, so it has to stay after that line.
        r.swingGroup = 4;
        clip = 0;
        break;
    case 7: clip = DrawReaction(Lists.g7, column); break;
    case 8: clip = DrawReaction(Lists.g8, column); break;
    case 9: clip = DrawReaction(Lists.g9, column); break;
    case 12: clip = DrawReaction(Lists.g12, column); break;
    case 18: clip = DrawReaction(Lists.g18, column); break;
    case 11: clip = DrawReaction(Lists.g11, column); break;
    case 13: clip = DrawReaction(Lists.g13, column); break;
    case 14: clip = DrawReaction(Lists.g14, column); break;
    case 15: clip = DrawReaction(Lists.g15, column); break;
    case 16: clip = DrawReaction(Lists.g16, column); break;
    case 17: clip = DrawReaction(Lists.g17, column); break;
    case 19: clip = DrawReaction(Lists.g19, column); break;
    default: break;
    }
    r.firstSwingClip = clip;
}

void ChooseGolferReaction(ShotCommentaryRecord& r, int length)
{
    r.finishClip = -1;
    // For a holed ball the stroke count can override the rating, in a local copy so that the swing
    // reaction still follows r.shotRating. On a par 4, 7 strokes before this one give over 3 and
    // clip 7, while 2 strokes give over -2 and a clip from the celebration list.
    if (TheTrajectory.holedMarker) {
        const int over = StrokesOverParBeforeShot();
        int rating = r.shotRating;
        if (over > 2)
            rating = 3;
        else if (over < -1)
            rating = 1;
        if (rating <= 1)
            r.retrievalClip = PickFrom(Lists.celebration, Lists.celebrationHistory);
        else
            r.retrievalClip = rating == 2 ? 1 : 7;
    } else if (r.shotRating <= 1) {
        // A good shot that was not holed is moved to 2 and so draws from the neutral column. This
        // overwrites the record's rating, which is why the comments have to be chosen before.
        r.shotRating = 2;
    }
    ChooseReactionAnimation(r, ChooseSwingGroup(), length);
}
