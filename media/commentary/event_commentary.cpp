/*
 * Turns the state of the session at fixed points of a round into queued phrases, through
 * SetPhraseCategory followed by SayPhrase or SayPlayerName. The public functions check the
 * players, holes and golfers they index, pick a phrase by table or by a draw from Lists, and queue
 * it. Several of them choose the voice first, which empties the queue, so those that follow other
 * speech wait for it to end. HoleIntroSpoken links a hole's introduction to the turn start after
 * it.
 */
#include "media/commentary/event_commentary.h"

#include "media/commentary/commentary.h"
#include "media/commentary/phrase_pick.h"
#include "network/network.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

uint32_t HoleIntroSpoken = 0;

namespace {

constexpr int HOLES = 18;

// Each size must equal the number of values drawn: roundEnd serves 7..14, eight values, and
// roundReview 0..20, twenty-one. The pick templates take the size from the same numbers, so a
// mismatch does not compile.
struct EventLists {
    PickHistory<2> pairsIntro;
    PickHistory<7> holeIntro;
    PickHistory<2> playoffWon;
    PickHistory<4> playoffHalved;
    PickHistory<5> leaderboard;
    PickHistory<16> leaderAhead;
    PickHistory<2> closeField;
    PickHistory<4> closeFinish;
    PickHistory<6> majorFinish;
    PickHistory<7> plainFinish;
    PickHistory<8> roundEnd;
    PickHistory<21> roundReview;
};

EventLists Lists;

// The category stays set after the call, so each remark sets its own again instead of relying on
// the one before.
void Say(int category, int phrase)
{
    SetPhraseCategory(category);
    SayPhrase(phrase);
}

// Categories 18 and 19 both have 276 phrases, so the same name number is valid in either.
void SayName(int category, int golfer)
{
    SetPhraseCategory(category);
    SayPlayerName(golfer);
}

bool IsRosterGolfer(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

bool IsSessionPlayer(int player)
{
    // Both limits are tested so that a PlayerCount larger than the array still cannot index past
    // it.
    return player >= 0 && player < PlayerCount && player < MAX_PLAYERS;
}

bool IsHoleIndex(int hole)
{
    return hole >= 0 && hole < HOLES;
}

bool Finished(const PlayerRecord& p)
{
    return (p.flags & PLAYER_HOLE_STATE_MASK) != 0;
}

// The field pair of the match being played, or -1 when it lies outside the field.
int CurrentFieldPair()
{
    const int k = CompetitionState.PlayingPair;
    const int size = CompetitionState.FieldSize < FIELD_CAPACITY ? CompetitionState.FieldSize : FIELD_CAPACITY;
    // Pair k occupies entries 2k and 2k + 1, and both must exist: with a field of 5, pair 1 uses
    // entries 2 and 3, while pair 2 would need entry 5 and gives -1.
    return (k >= 0 && ((2 * k) + 1) < size) ? k : -1;
}

int16_t PlayerScoreDifference(int a, int b)
{
    return static_cast<int16_t>(Players[a].score - Players[b].score);
}

// d is the lead of the golfer just named, negative when behind. A lead of 5 gives phrase 6, and -2
// gives phrase 14; from 11 either way only the name is heard.
void SayLead(int d)
{
    constexpr int AHEAD[10] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 12};
    constexpr int BEHIND[10] = {23, 14, 15, 16, 17, 18, 19, 20, 21, 24};
    if (d >= 11 || d <= -11)
        return;
    if (d == 0)
        Say(14, 45);
    else if (d > 0)
        Say(14, AHEAD[d - 1]);
    else
        Say(14, BEHIND[(-d) - 1]);
}

void SayHalvedAllSquare(int d)
{
    // A level match has one phrase per hole, 26 for hole index 0 up to 43 for index 17; otherwise
    // the general halved-hole phrase is used.
    if (d != 0)
        SayHalvedHoleRemark();
    else if (IsHoleIndex(HoleNumber))
        Say(14, HoleNumber + 26);
}

// A negative HoleWinner means the hole was halved. In tour mode the scores come from the pair's
// field entries, otherwise from players 0 and 1, so the winner has to be one of those two.
void MatchPlayRemark()
{
    const int w = HoleWinner;
    const int k = TourMode ? CurrentFieldPair() : 0;
    if (k < 0)
        return;
    const FieldEntry* field = CompetitionState.Field;
    if (w < 0) {
        const int d = TourMode ? field[2 * k].score - field[(2 * k) + 1].score
                               : (PlayerCount >= 2 ? PlayerScoreDifference(0, 1) : 0);
        SayHalvedAllSquare(d);
        return;
    }
    if (!IsSessionPlayer(w) || w > 1 || !IsRosterGolfer(Players[w].golfer))
        return;
    int d = 0;
    if (TourMode) {
        const int a = field[2 * k].score, b = field[(2 * k) + 1].score;
        // The field scores are turned to the winner's side and 1 is added for this hole. If the
        // first golfer has 3 and the second, who won, has 2, d is 2 - 3 + 1 = 0 and the level
        // phrase is spoken.
        d = (Players[w].golfer == field[2 * k].golfer ? a - b : b - a) + 1;
    } else {
        if (PlayerCount < 2)
            return;
        d = PlayerScoreDifference(w, 1 - w);
    }
    SayName(18, Players[w].golfer);
    SayLead(d);
}

void SkinsRemark()
{
    constexpr int HALVED[HOLES] = {1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    // The rows follow NineSelection and count holes from 1, hence the - 1 in the comparisons. With
    // selection 0, hole index 5 adds phrase 22 and index 11 phrase 23; with selection 2, indexes
    // 11 and 14 add 26 and 27. This remark comes after the one on the winner or the halved hole.
    constexpr int VALUE_HOLES[3][2] = {{6, 12}, {3, 6}, {12, 15}};
    const int w = HoleWinner;
    if (w >= 0) {
        if (!IsSessionPlayer(w) || !IsRosterGolfer(Players[w].golfer))
            return;
        SayName(18, Players[w].golfer);
        Say(31, 0);
    } else if (IsHoleIndex(HoleNumber)) {
        Say(31, HALVED[HoleNumber]);
    }
    if (NineSelection > 2 || !IsHoleIndex(HoleNumber))
        return;
    const int* value = VALUE_HOLES[NineSelection];
    const bool eighteen = NineSelection == 0;
    if (HoleNumber == value[0] - 1)
        Say(31, eighteen ? 22 : 26);
    else if (HoleNumber == value[1] - 1)
        Say(31, eighteen ? 23 : 27);
}

void PairsRemark()
{
    const int w = HoleWinner;
    // The scores of players 0 and 2 stand for the two sides, so at least three players must exist.
    if (PlayerCount < 3)
        return;
    if (w < 0) {
        SayHalvedAllSquare(PlayerScoreDifference(0, 2));
        return;
    }
    if (!IsSessionPlayer(w) || !IsRosterGolfer(Players[w].golfer))
        return;
    // Clearing the low bit gives the first player of the winner's side: winner 3 gives side 2 and
    // other 0, winner 1 gives side 0 and other 2.
    const int side = w & ~1, other = 2 - side;
    const int d = PlayerScoreDifference(side, other);
    if (d == 0 || d >= 11 || d <= -11) {
        Say(14, 45);
        return;
    }
    SayName(18, Players[w].golfer);
    // Leads of 1..10 use phrases 0..9 and deficits of 1..10 use 10..19: 3 ahead gives 2, and 2
    // behind gives 11.
    Say(8, d > 0 ? d - 1 : 9 - d);
}

// The remark on the finished round's numbers, or false when there is none to make.
bool LeaderboardStatistics(int n, int margin)
{
    const int r = CompetitionState.CompetitionRound;
    if (r < 1)
        return false;
    const LeaderboardEntry* board = CompetitionState.Leaderboard;
    // Starting at 0 keeps lo at or below 0 and hi at or above it, so lo stays 0 when no score is
    // negative.
    int lo = 0, hi = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
        lo = board[i].score < lo ? board[i].score : lo;
        hi = board[i].score > hi ? board[i].score : hi;
        sum += board[i].score;
    }
    // All three figures are per round and truncate toward zero. The caller passes n of at least 2
    // and r is at least 1, so the divisor is never 0.
    const int avg = sum / (n * r);
    lo /= r;
    hi /= r;
    constexpr int AHEAD[16] = {22, 23, 25, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37, 39, 40, 41};
    constexpr int CLOSE_FIELD[2] = {21, 38};
    constexpr int CLOSE_FINISH[4] = {5, 6, 7, 12};
    constexpr int MAJOR_FINISH[6] = {0, 15, 16, 17, 18, 19};
    constexpr int PLAIN_FINISH[7] = {1, 2, 3, 4, 8, 9, 14};
    const bool major = ChampionshipMode || r == 4;
    int phrase;
    // The first matching test wins. The second asks whether the average lies about three quarters
    // of the way from lo to hi. Scores -8, -2, 0 and 2 after two rounds give avg -1, lo -4 and hi
    // 1; 3 * 4 / 3 = 4 is below 5, so the finish lists decide.
    if (lo >= 0)
        phrase = AHEAD[PickPosition(Lists.leaderAhead)];
    else if ((((avg - lo) * 4) / 3) >= (hi - lo))
        phrase = CLOSE_FIELD[PickPosition(Lists.closeField)];
    else if (major && (margin < 3 || CompetitionState.PlayoffDecided))
        phrase = CLOSE_FINISH[PickPosition(Lists.closeFinish)];
    else if (major)
        phrase = MAJOR_FINISH[PickPosition(Lists.majorFinish)];
    else
        phrase = PLAIN_FINISH[PickPosition(Lists.plainFinish)];
    Say(27, phrase);
    return true;
}

}  // namespace

void ResetEventCommentary()
{
    Lists = EventLists{};
    HoleIntroSpoken = 0;
}

void SayHalvedHoleRemark()
{
    if (IsHoleIndex(HoleNumber))
        Say(42, HoleNumber);
}

void PlayRoundIntroCommentary()
{
    constexpr int COURSE_PHRASE[8] = {4, 5, 6, 3, 2, 0, 1, 9};
    constexpr int GAME_TYPE_PHRASE[6] = {5, 2, 3, 4, 0, 1};
    // The voice comes first because opening its library would discard phrases already queued.
    SetCommentator(-1);
    Say(34, TourMode ? 0 : (ChampionshipMode ? 1 : 2));
    if (TourMode && CompetitionState.TourEvent == INVITATIONAL_EVENT)
        Say(4, 7);
    else if (CourseNumber >= 1 && CourseNumber <= 8)
        Say(4, COURSE_PHRASE[CourseNumber - 1]);
    if (GameType < 6)
        Say(17, GAME_TYPE_PHRASE[GameType]);
}

void ChooseHoleIntroCommentary(int holeStart)
{
    const bool named = IsSessionPlayer(CurrentPlayer) && IsRosterGolfer(Players[CurrentPlayer].golfer);
    const int golfer = named ? Players[CurrentPlayer].golfer : -1;
    if (holeStart == 0) {
        // Only the machine that owns the player speaks and sends the name. The flag is cleared
        // below in either case, so an introduction silences just one turn start.
        if (!HoleIntroSpoken && PlayerCount > 1 && named && IsPlayerLocal(CurrentPlayer)) {
            SetCommentator(-1);
            NetSendCurrentCommentator();
            NetSendPhraseCategory(18);
            NetSendSayPlayerName(golfer);
            SayName(18, golfer);
        }
        HoleIntroSpoken = 0;
        return;
    }
    // Set before the remark is chosen, so it holds even when the choice below says nothing.
    HoleIntroSpoken = 1;
    constexpr int INTRO[7] = {0, 1, 2, 3, 4, 5, 8};
    // Indexed by phrase: 0 says the remark and then the name, 1 the name and then the remark, 2
    // the remark alone, 3 nothing. Position 6 of INTRO gives phrase 8, whose kind 1 puts the name
    // first. Kinds 0 and 1 stay silent without a valid name.
    constexpr int KIND[14] = {0, 0, 0, 1, 0, 2, 1, 1, 1, 1, 0, 0, 1, 3};
    int p;
    if (GameType == GameTypeSkins)
        p = 9;
    else if (GameType == GameTypeFourball || GameType == GameTypeFoursomes)
        p = PickValue<6, 7>(Lists.pairsIntro);
    else if (PlayerCount <= 1)
        p = 13;
    else
        p = INTRO[PickPosition(Lists.holeIntro)];
    const int kind = KIND[p];
    if (kind == 2) {
        Say(32, p);
    } else if (kind != 3 && named) {
        if (kind == 0) {
            Say(32, p);
            SayName(19, golfer);
        } else {
            SayName(18, golfer);
            Say(32, p);
        }
    }
}

void PlayScoreCommentary()
{
    if (!IsSessionPlayer(CurrentPlayer) || !CurrentHoleSlot)
        return;
    const PlayerRecord& player = Players[CurrentPlayer];
    if (!Finished(player) || !IsRosterGolfer(player.golfer))
        return;
    const int16_t d = static_cast<int16_t>(player.strokes - CurrentHoleSlot->par);
    // Chosen only after every check has passed, so a call with nothing to say does not cut off
    // current speech.
    SetCommentator(-1);
    SayName(18, player.golfer);
    constexpr int UNDER[4] = {17, 23, 22, 21};  // -4 or better, -3, -2, -1
    constexpr int OVER[3] = {18, 19, 20};       // +1, +2, +3
    int phrase;
    if (d <= -4)
        phrase = UNDER[0];
    else if (d < 0)
        phrase = UNDER[4 + d];
    else if (d == 0)
        phrase = 15;
    else if (d <= 3)
        phrase = OVER[d - 1];
    else if (d <= 9)
        phrase = d - 1;
    else
        phrase = 9;
    Say(6, phrase);
}

void PlayEndOfHoleCommentary()
{
    // A play-off takes precedence over the game type, and its branch returns even when the winner
    // cannot be named.
    if (CompetitionState.PlayoffHoles != 0) {
        const int w = HoleWinner;
        if (w >= 0) {
            if (!IsSessionPlayer(w) || !IsRosterGolfer(Players[w].golfer))
                return;
            constexpr int WON[2] = {5, 6};
            Say(23, WON[PickPosition(Lists.playoffWon)]);
            SayName(19, Players[w].golfer);
        } else {
            constexpr int HALVED[4] = {7, 8, 9, 10};
            Say(13, HALVED[PickPosition(Lists.playoffHalved)]);
        }
        return;
    }
    if (GameType == GameTypeMatchPlay)
        MatchPlayRemark();
    else if (GameType == GameTypeSkins)
        SkinsRemark();
    else if (GameType == GameTypeFourball || GameType == GameTypeFoursomes)
        PairsRemark();
}

void PlayLeaderboardCommentary()
{
    const int count = PlayerCount < MAX_PLAYERS ? PlayerCount : MAX_PLAYERS;
    for (int i = 0; i < count; ++i)
        if (!Finished(Players[i]))
            return;
    // SetCommentator would cut off the remark still being spoken, so that one is allowed to finish
    // first.
    WaitForIdleCommentary();
    constexpr int OPENING[5] = {0, 1, 3, 4, 5};
    SetCommentator(-1);
    Say(13, OPENING[PickPosition(Lists.leaderboard)]);
    if (GameType != GameTypeStrokePlay)
        return;
    const CompetitionRecord& c = CompetitionState;
    // From round 3 on only the entries that made the cut are counted, limited to the capacity of
    // the table.
    int n = c.CompetitionRound >= 3 ? c.CutCount : c.FieldSize;
    if (n > FIELD_CAPACITY)
        n = FIELD_CAPACITY;
    if (n < 2)
        return;
    int finished = 0;
    for (int i = 0; i < n; ++i)
        finished += c.Leaderboard[i].holes == 18 ? 1 : 0;
    // Positive when the first entry leads, as lower scores are better. Scores of -7 and -4 give 3,
    // which below selects phrase 14; margins of 6 and more share phrase 17, and a tie gets 11.
    const int margin = c.Leaderboard[1].score - c.Leaderboard[0].score;
    if (finished == n && margin != 0) {
        LeaderboardStatistics(n, margin);
        return;
    }
    if (margin > 0) {
        if (!IsRosterGolfer(c.Leaderboard[0].golfer))
            return;
        SayName(19, c.Leaderboard[0].golfer);
        Say(13, 11 + (margin < 6 ? margin : 6));
    } else {
        Say(13, 11);
    }
}

void PlayEndOfRoundCommentary()
{
    SetCommentator(-1);
    Say(23, PickValue<7, 14>(Lists.roundEnd));
    // Without this wait the next SetCommentator would drop the first remark. With the random
    // option the two remarks may come from different voices.
    WaitForIdleCommentary();
    SetCommentator(-1);
    Say(27, PickValue<0, 20>(Lists.roundReview));
    WaitForIdleCommentary();
}
